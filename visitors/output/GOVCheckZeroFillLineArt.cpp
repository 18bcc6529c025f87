/*
 * Finds sub-paths that would be filled or used for clipping but have no extent to cover.
 * CheckSubPath first decides from the owning path whether the sub-path matters, then
 * EnclosesNoArea replays its segments into an Outline. The Outline drops repeated and retraced
 * points as they arrive, so a shape without area shrinks to one point by the time it is closed.
 * The result depends only on the segments, and the check keeps no state between sub-paths.
 */
#include "visitors/output/GOVCheckZeroFillLineArt.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <vector>

namespace {
namespace checkzerofilllineart {

const int32_t kNameMessage = 476250;
const int32_t kRecordMessage = 4312300;
const uint32_t kFlags = 0xC01F080;
const int32_t kSubPathKind = 17;
const int32_t kClipPathKind = 22;

struct Point {
    GPointBase<double> mPoint;
    // Marks a curve's control point. It keeps a control point that lies on an earlier outline
    // point from being taken for a return to that point, which would cancel a curve that really
    // bulges.
    bool mControl;
};

// The outline's points with a segment that goes out and straight back cancelled.
class Outline {
public:
    void Add(const GPointBase<double>& point, bool control) {
        const size_t n = mPoints.size();
        if (n >= 1 && Same(mPoints[n - 1], point, control))
            return;
        // The new point equals the one before the last, so the last was a detour and goes. The new
        // point is then already at the end and is not added. For A, B, C, B, A the list grows to A
        // B C, then shrinks to A B and to A.
        if (n >= 2 && Same(mPoints[n - 2], point, control)) {
            mPoints.pop_back();
            return;
        }
        mPoints.push_back(Point{point, control});
    }
    size_t Count() const { return mPoints.size(); }

private:
    static bool Same(const Point& p, const GPointBase<double>& point, bool control) {
        // Points are compared with a tolerance, so tiny coordinate differences still count as a
        // return.
        return p.mControl == control && p.mPoint.IsNearlyEqual(point);
    }
    std::vector<Point> mPoints;
};

} // namespace checkzerofilllineart
} // namespace

namespace czfla = checkzerofilllineart;

GOVCheckZeroFillLineArt::GOVCheckZeroFillLineArt() {
    SetID(kVisitorID);
    SetFlags(czfla::kFlags);
    // Both kinds are needed because CheckSubPath handles sub-paths of painted paths and of clip
    // paths.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(czfla::kClipPathKind) |
                                  GOObjectKindSet(czfla::kSubPathKind));
}

GOVCheckZeroFillLineArt::GOVCheckZeroFillLineArt(const GOVCheckZeroFillLineArt& other) = default;

GOVCheckZeroFillLineArt::~GOVCheckZeroFillLineArt() = default;

GOVisitorBase* GOVCheckZeroFillLineArt::Clone() const {
    return new GOVCheckZeroFillLineArt(*this);
}

void GOVCheckZeroFillLineArt::GetName(GString& out) const {
    LookupLocalizedString(czfla::kNameMessage, out);
}

void GOVCheckZeroFillLineArt::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckZeroFillLineArt::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckZeroFillLineArt::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckZeroFillLineArt::ConfigurationCreated() {
    SetMessage(czfla::kRecordMessage);
}

bool GOVCheckZeroFillLineArt::EnclosesNoArea(const GOPathSegments& segments) {
    czfla::Outline outline;
    GPointBase<double> start{0, 0};
    GPointBase<double> current{0, 0};
    bool started = false;
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            current = reader.GetPoint();
            // Only the first point becomes the start; a later move adds its point to the outline
            // but leaves the start alone.
            if (!started) {
                start = current;
                started = true;
            }
            outline.Add(current, false);
            break;
        case GOPathSegmentReader::kRect: {
            const GPointBase<double> corner = reader.GetPoint();
            const GPointBase<double> size = reader.GetRectSize();
            if (!started) {
                start = corner;
                started = true;
            }
            outline.Add(corner, false);
            outline.Add(GPointBase<double>{corner.mX + size.mX, corner.mY}, false);
            outline.Add(GPointBase<double>{corner.mX + size.mX, corner.mY + size.mY}, false);
            // The edge back to the corner comes from the closing step after the loop. A rectangle
            // at 0,0 of width 10 and height 0 gives 0,0 and 10,0, drops the repeated 10,0, and
            // cancels 10,0 when 0,0 returns, which leaves one point.
            outline.Add(GPointBase<double>{corner.mX, corner.mY + size.mY}, false);
            current = corner;
            break;
        }
        case GOPathSegmentReader::kLineTo:
            current = reader.GetPoint();
            outline.Add(current, false);
            break;
        case GOPathSegmentReader::kCurveTo: {
            GPointBase<double> c1, c2, end;
            reader.GetCurvePoints(c1, c2, end);
            // Adding both control points lets a curve cancel only against one that runs back
            // through the same controls in reverse order.
            outline.Add(c1, true);
            outline.Add(c2, true);
            outline.Add(end, false);
            current = end;
            break;
        }
        case GOPathSegmentReader::kCurveToV: {
            GPointBase<double> c2, end;
            reader.GetTwoPoints(c2, end);
            // The implied first control point is the current point.
            outline.Add(current, true);
            // Writing the short form out in full, with its implied point, lets it cancel against a
            // kCurveToY segment that runs back the same way.
            outline.Add(c2, true);
            outline.Add(end, false);
            current = end;
            break;
        }
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1, end;
            reader.GetTwoPoints(c1, end);
            // The implied second control point is the end point.
            outline.Add(c1, true);
            // Added twice, once as control point and once as outline point; the differing flags
            // keep the second from being dropped as a repeat.
            outline.Add(end, true);
            outline.Add(end, false);
            current = end;
            break;
        }
        default:
            break;
        }
    }
    // Closes the outline as a fill does, so a single line from A to B becomes A, B, A and
    // collapses. A triangle keeps four points. With no segments at all, only this point is present
    // and the result is true.
    outline.Add(start, false);
    return outline.Count() == 1;
}

void GOVCheckZeroFillLineArt::CheckSubPath(GOSubPath* subPath) {
    GOPathBase* owner = subPath->GetOwnerPath();
    if (const auto* path = dynamic_cast<const GOPath*>(owner)) {
        // A stroke would leave a visible mark even without area, so stroked paths are passed over,
        // as are unfilled ones.
        if (!path->IsFilled() || path->IsStroked())
            return;
    } else if (!dynamic_cast<const GOClipPath*>(owner)) {
        // An owner that is neither a painted path nor a clip path is ignored; a clip path goes on
        // without a fill or stroke test.
        return;
    }
    if (EnclosesNoArea(subPath->GetSegments()))
        AddOwnInstance();
}

void CreateCheckZeroFillLineArt(GOVisitorRegistration&) {
    Register(new GOVCheckZeroFillLineArt());
}
