// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// registration targets, the colour bar and the ink names: tint tables of mixed kinds, placement
// texts that do not parse, versions of any number. Reading may end only with the errors of
// malformed header data; what was read is written into a new document and must read back to the
// same settings.
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVAddRegistrationMarks.h"
#include "visitors/marks/GOVAddSeparationNames.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool InkMarksSameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool InkMarksSameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* x = dynamic_cast<const GOVAddRegistrationMarks*>(&a))
        return x->GetMarkStyle() == static_cast<const GOVAddRegistrationMarks&>(b).GetMarkStyle();
    if (const auto* x = dynamic_cast<const GOVAddColorBar*>(&a)) {
        const auto& y = static_cast<const GOVAddColorBar&>(b);
        if (x->mTints.GetCount() != y.mTints.GetCount())
            return false;
        for (int32_t i = 0; i < x->mTints.GetCount(); ++i)
            if (!InkMarksSameNumber(x->mTints[i], y.mTints[i]))
                return false;
        return InkMarksSameNumber(x->mSize, y.mSize) && x->mReferenceBox == y.mReferenceBox &&
               x->mEdge == y.mEdge && InkMarksSameNumber(x->mDistance, y.mDistance) &&
               x->mRepeat == y.mRepeat && x->mExcludeProcess == y.mExcludeProcess &&
               x->mExcludeZero == y.mExcludeZero;
    }
    const auto* x = dynamic_cast<const GOVAddSeparationNames*>(&a);
    const auto& y = static_cast<const GOVAddSeparationNames&>(b);
    // A first-version record keeps only whether the labels stack.
    const bool sameLayout = x->mLayout == y.mLayout ||
                            (x->StoredVersion() == 1 && (x->mLayout == 0) == (y.mLayout == 0));
    // The placement is stored as text with six decimals.
    const auto near = [](double p, double q) {
        return InkMarksSameNumber(p, q) || std::fabs(p - q) <= 1e-6 * (1 + std::fabs(p)) ||
               !std::isfinite(p);
    };
    return sameLayout && x->mColorVisualization == y.mColorVisualization &&
           x->mFontName == y.mFontName && InkMarksSameNumber(x->mFontSize, y.mFontSize) &&
           x->mRotation == y.mRotation && x->mReferenceBox == y.mReferenceBox &&
           x->mReferenceBoxAnchor == y.mReferenceBoxAnchor &&
           x->mObjectsAnchor == y.mObjectsAnchor && near(x->mXOffset, y.mXOffset) &&
           near(x->mYOffset, y.mYOffset) && x->mExcludeProcess == y.mExcludeProcess &&
           x->mExcludeZero == y.mExcludeZero && x->mAddStroke == y.mAddStroke;
}

void InkMarksJudge(const GOVisitorBase& read) {
    DescribeAndValidate(read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    GOVAddRegistrationMarks marks(GOVAddRegistrationMarks::kQuarkXPress);
    GOVAddColorBar bar;
    GOVAddSeparationNames names;
    GOVisitorBase* const prototypes[] = {&marks, &bar, &names};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), InkMarksSameSettings, InkMarksJudge);
    return 0;
}
