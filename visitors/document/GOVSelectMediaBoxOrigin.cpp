/*
 * Tests the lower-left corner of a page's media box and selects the page when that corner is off
 * the origin. SelectPage makes the whole decision from the page alone. The other methods give the
 * visitor its identity, version and texts, and since there are no settings, a clone or a reloaded
 * visitor behaves just like a new one.
 */
#include "visitors/document/GOVSelectMediaBoxOrigin.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectMediaBoxOriginName = 494490;
const int32_t kGOVSelectMediaBoxOriginVersion = 2;
const uint32_t kGOVSelectMediaBoxOriginFlags = 0x20;

} // namespace

GOVSelectMediaBoxOrigin::GOVSelectMediaBoxOrigin() {
    SetID(kVisitorID);
    SetFlags(kGOVSelectMediaBoxOriginFlags);
}

GOVSelectMediaBoxOrigin::GOVSelectMediaBoxOrigin(const GOVSelectMediaBoxOrigin& other) = default;

GOVSelectMediaBoxOrigin::~GOVSelectMediaBoxOrigin() = default;

GOVisitorBase* GOVSelectMediaBoxOrigin::Clone() const {
    return new GOVSelectMediaBoxOrigin(*this);
}

int32_t GOVSelectMediaBoxOrigin::GetVersion() const {
    return kGOVSelectMediaBoxOriginVersion;
}

void GOVSelectMediaBoxOrigin::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectMediaBoxOriginName, out);
}

void GOVSelectMediaBoxOrigin::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectMediaBoxOrigin::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectMediaBoxOrigin::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectMediaBoxOrigin::SelectPage(GOPage* page) {
    const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
    const GOVComparator equal(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                              GOVComparator::kTolerance, 0.001);
    // One coordinate off zero is enough. A corner at (0, 0.0005) passes both comparisons and the
    // page is left out, while (0, 10) fails the second and the page is selected.
    return !(equal.Compare(media.mX0, 0) && equal.Compare(media.mY0, 0));
}

void CreateSelectMediaBoxOrigin(GOVisitorRegistration&) {
    Register(new GOVSelectMediaBoxOrigin());
}
