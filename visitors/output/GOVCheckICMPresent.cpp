/*
 * Supplies an ID, a localized name and empty settings for a check that adds no instances here;
 * what sets it apart is that CanReportFailure answers true.
 */
#include "visitors/output/GOVCheckICMPresent.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kCheckICMPresentNameMessage = 492580;

} // namespace

GOVCheckICMPresent::GOVCheckICMPresent() {
    SetID(kVisitorID);
    SetFlags(0);
}

GOVCheckICMPresent::GOVCheckICMPresent(const GOVCheckICMPresent& other) = default;

GOVCheckICMPresent::~GOVCheckICMPresent() = default;

GOVisitorBase* GOVCheckICMPresent::Clone() const {
    return new GOVCheckICMPresent(*this);
}

void GOVCheckICMPresent::GetName(GString& out) const {
    LookupLocalizedString(kCheckICMPresentNameMessage, out);
}

void GOVCheckICMPresent::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckICMPresent::WriteSettings(const GOTaggedRecord&) const {}

// Success without reading anything, matching WriteSettings, which writes nothing.
bool GOVCheckICMPresent::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A constant answer, independent of the document and of any state.
bool GOVCheckICMPresent::CanReportFailure() const {
    return true;
}

void CreateCheckICMPresent(GOVisitorRegistration&) {
    Register(new GOVCheckICMPresent());
}
