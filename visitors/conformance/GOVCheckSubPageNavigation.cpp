/*
 * Flags pages whose dictionary holds the key PresSteps, the PDF entry for sub-page navigation. The
 * constructor sets up which object kinds are traversed, ConfigurationCreated picks the message for
 * the record, and CheckPage tests one page at a time, adding an instance and marking the check
 * violated. The class has no settings and no fields of its own, so one page's result does not
 * depend on another's.
 */
#include "visitors/conformance/GOVCheckSubPageNavigation.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checksubpagenavigation {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x0C01FFE0;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494467;
const int32_t kRecordMessage = 4310205;

} // namespace checksubpagenavigation
} // namespace

GOVCheckSubPageNavigation::GOVCheckSubPageNavigation() {
    using namespace checksubpagenavigation;
    // Drops the two content kinds and asks for pages: the answer lies in the page dictionary, so
    // CheckPage needs nothing from the page content.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckSubPageNavigation::GOVCheckSubPageNavigation(const GOVCheckSubPageNavigation& other) =
    default;

GOVCheckSubPageNavigation::~GOVCheckSubPageNavigation() = default;

GOVisitorBase* GOVCheckSubPageNavigation::Clone() const {
    return new GOVCheckSubPageNavigation(*this);
}

int32_t GOVCheckSubPageNavigation::GetVersion() const {
    return checksubpagenavigation::kVersion;
}

void GOVCheckSubPageNavigation::GetName(GString& out) const {
    LookupLocalizedString(checksubpagenavigation::kNameMessage, out);
}

void GOVCheckSubPageNavigation::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckSubPageNavigation::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckSubPageNavigation::CheckPage(GOPage* page) {
    if (!page)
        return;
    const GADict& dict = page->GetPageDict();
    // HasKey is reached only once the dictionary is valid and not null. Presence of the key is
    // enough; its value is not read here.
    if (!dict.IsValid() || dict.IsNull() || !dict.HasKey(GName("PresSteps")))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckSubPageNavigation::ConfigurationCreated() {
    SetMessage(checksubpagenavigation::kRecordMessage);
}

void CreateCheckSubPageNavigation(GOVisitorRegistration&) {
    Register(new GOVCheckSubPageNavigation);
}
