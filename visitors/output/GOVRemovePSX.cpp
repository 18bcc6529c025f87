#include "visitors/output/GOVRemovePSX.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOPSXObject.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVRemovePSXNameMessage = 433180;
// "Removed %ObjectType%" with "embedded PostScript fragments".
const int32_t kGOVRemovePSXRecordMessage = 4308145;
const int32_t kPostScriptText = 4309531;
const uint32_t kGOVRemovePSXFlags = 0x1F000;
const int32_t kGOVRemovePSXPageContentKind = 6;
const int32_t kGOVRemovePSXFormContentKind = 7;
const int32_t kAppearanceContentKind = 81;

} // namespace

GOVRemovePSX::GOVRemovePSX() {
    // Every content the PostScript check looks into, soft masks, patterns and glyphs included:
    // a fragment left there would still be reported after the removal.
    mStrategy.AddKinds(GOObjectKindSet(kGOVRemovePSXPageContentKind) | GOObjectKindSet(kGOVRemovePSXFormContentKind) |
                       GOObjectKindSet(kAppearanceContentKind) |
                       GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(kGOVRemovePSXFlags);
}

GOVRemovePSX::GOVRemovePSX(const GOVRemovePSX& other) = default;

GOVRemovePSX::~GOVRemovePSX() = default;

int32_t GOVRemovePSX::GetID() const {
    return kVisitorID;
}

int32_t GOVRemovePSX::GetActionID() const {
    return kVisitorID;
}

GOVisitorBase* GOVRemovePSX::Clone() const {
    return new GOVRemovePSX(*this);
}

void GOVRemovePSX::GetName(GString& out) const {
    LookupLocalizedString(kGOVRemovePSXNameMessage, out);
}

void GOVRemovePSX::GetDescription(GString& out) const {
    GetName(out);
}

void GOVRemovePSX::WriteSettings(const GOTaggedRecord&) const {}

bool GOVRemovePSX::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVRemovePSX::ConfigurationCreated() {
    SetMessage(kGOVRemovePSXRecordMessage);
    LogStringIDInRecord(GetRecordConfiguration(), GName("ObjectType"), kPostScriptText);
}

int32_t GOVRemovePSX::RemoveInlinePS(GOInlinePS* inlinePs) {
    return RemoveFragment(inlinePs);
}

int32_t GOVRemovePSX::RemovePSXObject(GOPSXObject* psXObject) {
    return RemoveFragment(psXObject);
}

int32_t GOVRemovePSX::RemoveFragment(GOContentObject* fragment) {
    GOContent* content = GOContextStack::TopContent();
    // A fragment in no content cannot be taken out of one: claiming its removal would report a
    // change that never happened.
    if (!content)
        return 0;
    UseUniqueRemovedID();
    AddOwnInstance();
    content->Delete(fragment);
    return kRemoved;
}

void CreateRemovePSX(GOVisitorRegistration&) {
    Register(new GOVRemovePSX);
}
