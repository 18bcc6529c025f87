/*
 * Turns each page handed to CheckPage into a finding, leaving the choice of pages to the select
 * visitor installed in the constructor. ConfigurationCreated supplies the message for those
 * findings, and there are no settings to store or read.
 */
#include "visitors/conformance/GOVCheckSeparatedPage.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectSeparatedPage.h"

namespace {
namespace checkseparatedpage {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xC01FFE0;
const int32_t kNameMessage = 492880;
const int32_t kRecordMessage = 4308524;
const int32_t kPageKinds = 3;

} // namespace checkseparatedpage
} // namespace

GOVCheckSeparatedPage::GOVCheckSeparatedPage() {
    using namespace checkseparatedpage;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKinds));
    // CheckPage has no condition of its own, so without this select it would report whatever pages
    // it is given.
    SetSelectVisitor(new GOVSelectSeparatedPage);
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckSeparatedPage::GOVCheckSeparatedPage(const GOVCheckSeparatedPage& other) = default;

GOVCheckSeparatedPage::~GOVCheckSeparatedPage() = default;

GOVisitorBase* GOVCheckSeparatedPage::Clone() const {
    return new GOVCheckSeparatedPage(*this);
}

int32_t GOVCheckSeparatedPage::GetVersion() const {
    return checkseparatedpage::kClassVersion;
}

void GOVCheckSeparatedPage::GetName(GString& out) const {
    LookupLocalizedString(checkseparatedpage::kNameMessage, out);
}

void GOVCheckSeparatedPage::WriteSettings(const GOTaggedRecord&) const {}

// Nothing is stored, so reading succeeds whatever the record holds.
bool GOVCheckSeparatedPage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckSeparatedPage::ConfigurationCreated() {
    SetMessage(checkseparatedpage::kRecordMessage);
}

// Being called is itself the finding, so the page is not examined; the PDF/X state is marked along
// with the instance.
void GOVCheckSeparatedPage::CheckPage(GOPage*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckSeparatedPage(GOVisitorRegistration&) {
    Register(new GOVCheckSeparatedPage);
}
