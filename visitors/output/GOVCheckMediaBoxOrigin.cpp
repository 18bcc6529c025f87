/*
 * Compares the mX0 and mY0 coordinates of each page's media box with zero and reports the page
 * when either differs. It works on page objects rather than on their contents and has no settings
 * to store.
 */
#include "visitors/output/GOVCheckMediaBoxOrigin.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace checkmediaboxorigin {

const int32_t kName = 494270;
const int32_t kRecordMessage = 4310310;
const uint32_t kFlags = 0x20;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const double kTolerance = 0.001;

} // namespace checkmediaboxorigin

GOVCheckMediaBoxOrigin::GOVCheckMediaBoxOrigin() {
    // The box belongs to the page object, so the default strategy drops page and soft mask
    // contents and takes on the page kind instead.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkmediaboxorigin::kPageContentKind) |
                                     GOObjectKindSet(checkmediaboxorigin::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkmediaboxorigin::kPageKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkmediaboxorigin::kFlags);
}

GOVCheckMediaBoxOrigin::~GOVCheckMediaBoxOrigin() = default;

GOVisitorBase* GOVCheckMediaBoxOrigin::Clone() const {
    return new GOVCheckMediaBoxOrigin(*this);
}

void GOVCheckMediaBoxOrigin::GetName(GString& out) const {
    LookupLocalizedString(checkmediaboxorigin::kName, out);
}

void GOVCheckMediaBoxOrigin::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckMediaBoxOrigin::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckMediaBoxOrigin::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckMediaBoxOrigin::ConfigurationCreated() {
    SetMessage(checkmediaboxorigin::kRecordMessage);
}

void GOVCheckMediaBoxOrigin::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    GRectBase<double> media;
    try {
        media = page->GetBox(GOPage::kMediaBox, false, 0);
    } catch (const GException&) {
        // Runs inside the catch block, while the exception is still the current one. The page is
        // then left unreported, because there is no box to judge.
        GetExceptionHandler().HandleException();
        return;
    }
    // Small rounding differences should not count as an offset. Where the tolerance of 0.001
    // applies, a coordinate of 0.0005 equals zero and one of 0.01 does not.
    const GOVComparator equal(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                              GOVComparator::kTolerance, checkmediaboxorigin::kTolerance);
    // One shifted coordinate is enough, and a page with both shifted still gets a single instance.
    if (!equal.Compare(media.mX0, 0) || !equal.Compare(media.mY0, 0))
        AddOwnInstance();
}

void CreateCheckMediaBoxOrigin(GOVisitorRegistration&) {
    Register(new GOVCheckMediaBoxOrigin());
}
