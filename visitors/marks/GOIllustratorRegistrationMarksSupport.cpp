/*
 * Finds sets of eight equal crosses placed around the trim box. SetSearchAreas lays out eight
 * areas, and FindMarks then takes one cross from each and keeps the combinations that line up. The
 * upper and lower crosses must form one rectangle, the left and right ones another, and the two
 * must sit symmetrically to each other. The areas have to be set before the search, which refers
 * to them by index.
 */
#include "visitors/marks/GOIllustratorRegistrationMarksSupport.h"

#include "core/geometry/GNumericFunctions.h"

namespace {

const double kIllustratorTolerance = 0.002;

bool IllustratorEq(double a, double b) {
    return IsNearlyEqual(a, b, kIllustratorTolerance, false);
}

} // namespace

// Two areas each lie above (0, 1), left (2, 3), below (4, 5) and right (6, 7) of the trim box.
// They reach 28 along its edge from a corner and 10 past the media box. FindMarks relies on this
// order.
void GOIllustratorRegistrationMarksSupport::SetSearchAreas(const GRectBase<double>& t,
                                                           const GRectBase<double>& m) {
    mAreas.clear();
    mAreas.emplace_back(t.mX0, t.mY1, t.mX0 + 28, m.mY1 + 10);
    mAreas.emplace_back(t.mX1 - 28, t.mY1, t.mX1, m.mY1 + 10);
    mAreas.emplace_back(m.mX0 - 10, t.mY1 - 28, t.mX0, t.mY1);
    mAreas.emplace_back(m.mX0 - 10, t.mY0, t.mX0, t.mY0 + 28);
    mAreas.emplace_back(t.mX0, m.mY0 - 10, t.mX0 + 28, t.mY0);
    mAreas.emplace_back(t.mX1 - 28, m.mY0 - 10, t.mX1, t.mY0);
    mAreas.emplace_back(t.mX1, t.mY1 - 28, m.mX1 + 10, t.mY1);
    mAreas.emplace_back(t.mX1, t.mY0, m.mX1 + 10, t.mY0 + 28);
}

// Both ends count: 17 and 19 pass, 19.5 does not.
bool GOIllustratorRegistrationMarksSupport::IsMarkSizeInRange(double length) const {
    return length >= 17 && length <= 19;
}

bool GOIllustratorRegistrationMarksSupport::IsLineWidthInRange(double width) const {
    return width >= 0.2 && width <= 0.5;
}

void GOIllustratorRegistrationMarksSupport::FindMarks(std::vector<GORegistrationMarkSet>& out) {
    out.clear();
    mCombinations = 0;
    if (mHorizontal.size() < 8 || mVertical.size() < 8 || mAreas.size() < 8)
        return;
    std::vector<std::vector<GORegistrationCross>> c;
    if (!ListCrossesByArea(true, c))
        return;
    const auto pair = [](const GORegistrationCross& a, const GORegistrationCross& b) {
        return IllustratorEq(a.h.HorizontalLength(), b.h.HorizontalLength()) &&
               IllustratorEq(a.v.VerticalLength(), b.v.VerticalLength()) &&
               SamePairPaint(a, b, false);
    };
    // Results gather here and reach the caller only at the end, so a search stopped by Try leaves
    // out empty, not partly filled.
    std::vector<GORegistrationMarkSet> found;
    for (const GORegistrationCross& c0 : c[0])
        for (const GORegistrationCross& c1 : c[1]) {
            if (!Try())
                return;
            if (!pair(c0, c1) || !IllustratorEq(c1.h.y0, c0.h.y0))
                continue;
            for (const GORegistrationCross& c4 : c[4]) {
                if (!Try())
                    return;
                if (!pair(c4, c0) || !IllustratorEq(c4.v.x0, c0.v.x0))
                    continue;
                for (const GORegistrationCross& c5 : c[5]) {
                    if (!Try())
                        return;
                    // The fourth corner takes its height from c4 and its x from c1, which closes
                    // the rectangle c0, c1, c4, c5.
                    if (!pair(c4, c5) || !IllustratorEq(c5.h.y0, c4.h.y0) || !pair(c5, c1) ||
                        !IllustratorEq(c5.v.x0, c1.v.x0))
                        continue;
                    // The side crosses are not compared with the first rectangle until c7, so each
                    // rectangle found above runs through these pairs again.
                    for (const GORegistrationCross& c2 : c[2])
                        for (const GORegistrationCross& c3 : c[3]) {
                            if (!Try())
                                return;
                            if (!pair(c3, c2) || !IllustratorEq(c3.h.x0, c2.h.x0))
                                continue;
                            for (const GORegistrationCross& c6 : c[6]) {
                                if (!Try())
                                    return;
                                if (!pair(c2, c6) || !IllustratorEq(c6.h.y0, c2.h.y0))
                                    continue;
                                for (const GORegistrationCross& c7 : c[7]) {
                                    if (!Try())
                                        return;
                                    // Besides closing the second rectangle, c7 ties both together.
                                    // If c0 is 30 higher than c2, c7 must be 30 higher than c5,
                                    // within the tolerance, and likewise for x.
                                    if (!pair(c3, c7) || !IllustratorEq(c7.h.y0, c3.h.y0) ||
                                        !pair(c7, c6) || !IllustratorEq(c7.h.x0, c6.h.x0) ||
                                        !IllustratorEq(c0.h.y0 - c2.h.y0, c7.h.y0 - c5.h.y0) ||
                                        !IllustratorEq(c0.v.x0 - c2.v.x0, c7.v.x0 - c5.v.x0))
                                        continue;
                                    found.push_back(
                                        GORegistrationMarkSet{{c4, c6, c2, c0, c5, c7, c3, c1}});
                                }
                            }
                        }
                }
            }
        }
    out.swap(found);
}
