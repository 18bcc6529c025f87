/*
 * Both check callbacks end in the same report step, so an inline operator and an XObject count
 * alike. The type selection decides which objects get that far; it is installed at construction
 * and again each time settings are read. The check has no values of its own, so its record stays
 * empty.
 */
#include "visitors/document/GOVCheckPS.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"

namespace {

const int32_t kGOVCheckPSNameMessage = 410505;
const int32_t kGOVCheckPSRecordMessage = 4301050;
const uint32_t kGOVCheckPSFlags = 0x1F000;
// Inline PostScript and PostScript XObjects.
const int32_t kInlinePSKind = 15;
const int32_t kPSXObjectKind = 30;

} // namespace

GOVCheckPS::GOVCheckPS() {
    SetID(kVisitorID);
    SetFlags(kGOVCheckPSFlags);
    // Fragments in forms, glyphs, patterns, soft masks and appearances are found too.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    InstallSelectVisitor();
}

GOVCheckPS::GOVCheckPS(const GOVCheckPS& other) = default;

GOVCheckPS::~GOVCheckPS() = default;

GOVisitorBase* GOVCheckPS::Clone() const {
    return new GOVCheckPS(*this);
}

void GOVCheckPS::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPSNameMessage, out);
}

void GOVCheckPS::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckPS::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckPS::ReadSettings(const GOTaggedRecord&) {
    InstallSelectVisitor();
    return true;
}

void GOVCheckPS::ConfigurationCreated() {
    SetMessage(kGOVCheckPSRecordMessage);
}

void GOVCheckPS::CheckInlinePS(GOInlinePS*) {
    ReportFragment();
}

void GOVCheckPS::CheckPSXObject(GOPSXObject*) {
    ReportFragment();
}

void GOVCheckPS::InstallSelectVisitor() {
    // The two sets are united, so an object of either kind passes. A handler for a further kind
    // needs that kind added here as well.
    SetSelectVisitor(
        new GOVSelectType(GOObjectKindSet(kInlinePSKind) | GOObjectKindSet(kPSXObjectKind)));
}

// Shared by both callbacks so that neither can list a fragment without also marking the check
// violated.
void GOVCheckPS::ReportFragment() {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckPS(GOVisitorRegistration&) {
    Register(new GOVCheckPS);
}
