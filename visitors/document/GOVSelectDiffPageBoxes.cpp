/*
 * Compares the sizes of two page boxes and selects the page when their difference is not the
 * expected one in width or in height. SelectPage does the measuring and keeps its answer in
 * mLastResult, which SelectObject then repeats for the objects, so a page has to be visited before
 * what lies on it. The expected difference and the two box kinds travel between members, tagged
 * record and settings table.
 */
#include "visitors/document/GOVSelectDiffPageBoxes.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectDiffPageBoxesVersion = 1;
const uint32_t kGOVSelectDiffPageBoxesFlags = 0x20;
const double kGOVSelectDiffPageBoxesTolerance = 0.001;

const GBuffer kGOVSelectDiffPageBoxesDifferenceKey("Difference");
const GBuffer kGOVSelectDiffPageBoxesFirstKey("PageBoxType1");
const GBuffer kGOVSelectDiffPageBoxesSecondKey("PageBoxType2");

GSharedObject<GValueImp> DiffPageBoxesSizeValue(const GSizeBase<double>& size) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GSizeBase<double>>(size));
}

} // namespace

GOVSelectDiffPageBoxes::GOVSelectDiffPageBoxes(int32_t firstBox, int32_t secondBox,
                                               const GSizeBase<double>& difference)
    : mDifference(difference), mFirstBox(firstBox), mSecondBox(secondBox), mLastResult(false) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVSelectDiffPageBoxesFlags);
}

// The copy also takes over mLastResult, which stays in force until the copy's own SelectPage
// replaces it.
GOVSelectDiffPageBoxes::GOVSelectDiffPageBoxes(const GOVSelectDiffPageBoxes& other) = default;

GOVSelectDiffPageBoxes::~GOVSelectDiffPageBoxes() = default;

GOVisitorBase* GOVSelectDiffPageBoxes::Clone() const {
    return new GOVSelectDiffPageBoxes(*this);
}

int32_t GOVSelectDiffPageBoxes::GetVersion() const {
    return kGOVSelectDiffPageBoxesVersion;
}

void GOVSelectDiffPageBoxes::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDoublePair(kDifferenceTag, mDifference.mWidth, mDifference.mHeight);
    record.WriteLong(kFirstBoxTag, mFirstBox);
    record.WriteLong(kSecondBoxTag, mSecondBox);
}

bool GOVSelectDiffPageBoxes::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDoublePair(kDifferenceTag, mDifference.mWidth, mDifference.mHeight);
    record.ReadLong(kFirstBoxTag, mFirstBox);
    record.ReadLong(kSecondBoxTag, mSecondBox);
    // The settings table has to follow the members here, because a later LoadSettings copies the
    // table back over them.
    PublishValues();
    return true;
}

void GOVSelectDiffPageBoxes::PublishDefaults() {
    DeclareSetting(kGOVSelectDiffPageBoxesDifferenceKey, DiffPageBoxesSizeValue(mDifference));
    DeclareSetting(kGOVSelectDiffPageBoxesFirstKey, pageboxselect::LongValue(mFirstBox));
    DeclareSetting(kGOVSelectDiffPageBoxesSecondKey, pageboxselect::LongValue(mSecondBox));
}

void GOVSelectDiffPageBoxes::PublishValues() {
    SetSetting(kGOVSelectDiffPageBoxesDifferenceKey, DiffPageBoxesSizeValue(mDifference));
    SetSetting(kGOVSelectDiffPageBoxesFirstKey, pageboxselect::LongValue(mFirstBox));
    SetSetting(kGOVSelectDiffPageBoxesSecondKey, pageboxselect::LongValue(mSecondBox));
}

void GOVSelectDiffPageBoxes::LoadSettings() {
    // A setting that is missing or holds another type gives a null pointer, and the present
    // difference is kept.
    if (const GSizeBase<double>* size =
            GetValueAs<GSizeBase<double>>(GetSetting(kGOVSelectDiffPageBoxesDifferenceKey).Get()))
        mDifference = *size;
    pageboxselect::LoadLong(*this, kGOVSelectDiffPageBoxesFirstKey, mFirstBox);
    pageboxselect::LoadLong(*this, kGOVSelectDiffPageBoxesSecondKey, mSecondBox);
}

bool GOVSelectDiffPageBoxes::SelectPage(GOPage* page) {
    // Cleared first, so that an exception further down cannot leave the previous page's answer
    // standing for this page's objects.
    mLastResult = false;
    const GRectBase<double> first = page->GetBox(mFirstBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> second = page->GetBox(mSecondBox, true, GOPage::kPageMatrixSpace);
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    pageboxselect::BoxExtent(first.mX0, first.mY0, first.mX1, first.mY1, w1, h1);
    pageboxselect::BoxExtent(second.mX0, second.mY0, second.mX1, second.mY1, w2, h2);
    const GOVComparator differs(GComparatorBase::kNotEqual, GOVComparator::kCoordinatesUnit,
                                GOVComparator::kTolerance, kGOVSelectDiffPageBoxesTolerance);
    // The differences are signed, first box minus second. With boxes of 630 x 810 and 612 x 792
    // and an expected 18 x 18, both comparisons find equality and the page is not selected; with
    // the two kinds swapped the result is -18 x -18 and it is. One deviating dimension is enough.
    mLastResult = differs.Compare(w1 - w2, mDifference.mWidth) ||
                  differs.Compare(h1 - h2, mDifference.mHeight);
    return mLastResult;
}

bool GOVSelectDiffPageBoxes::SelectObject(GOObject*) {
    return mLastResult;
}

void CreateSelectDiffPageBoxes(GOVisitorRegistration&) {
    // The prototype compares the media box with itself, so the difference is 0 x 0 as expected and
    // it selects nothing until it is configured.
    Register(
        new GOVSelectDiffPageBoxes(GOPage::kMediaBox, GOPage::kMediaBox, GSizeBase<double>(0, 0)));
}
