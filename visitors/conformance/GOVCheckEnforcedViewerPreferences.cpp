/*
 * Flags a document when the ViewerPreferences dictionary in its catalog holds an Enforce entry
 * that is an array. The constructor sets the object kinds, identifiers and flags,
 * ConfigurationCreated attaches the message of the finding, and CheckDocument reads the catalog
 * and reports. The class adds no fields of its own, so the default copy behind Clone is enough.
 */
#include "visitors/conformance/GOVCheckEnforcedViewerPreferences.h"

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
namespace checkenforcedviewerpreferences {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 476560;
const int32_t kRecordMessage = 4312710;

} // namespace checkenforcedviewerpreferences
} // namespace

GOVCheckEnforcedViewerPreferences::GOVCheckEnforcedViewerPreferences() {
    using namespace checkenforcedviewerpreferences;
    // The answer comes from the catalog, so the page and soft mask content kinds are taken out and
    // the document kind is put in.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckEnforcedViewerPreferences::GOVCheckEnforcedViewerPreferences(
    const GOVCheckEnforcedViewerPreferences& other) = default;

GOVCheckEnforcedViewerPreferences::~GOVCheckEnforcedViewerPreferences() = default;

GOVisitorBase* GOVCheckEnforcedViewerPreferences::Clone() const {
    return new GOVCheckEnforcedViewerPreferences(*this);
}

int32_t GOVCheckEnforcedViewerPreferences::GetVersion() const {
    return checkenforcedviewerpreferences::kVersion;
}

void GOVCheckEnforcedViewerPreferences::GetName(GString& out) const {
    LookupLocalizedString(checkenforcedviewerpreferences::kNameMessage, out);
}

void GOVCheckEnforcedViewerPreferences::WriteSettings(const GOTaggedRecord&) const {}

// Accepts whatever record it gets, since WriteSettings stores nothing that could be missing.
bool GOVCheckEnforcedViewerPreferences::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckEnforcedViewerPreferences::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    const GAObject preferences = root.Get(GName("ViewerPreferences"));
    // The type test stands left of the || so that GADict is built only from a dictionary. Just the
    // type of Enforce counts: an empty array is reported too, while a name or a number is not.
    if (preferences.GetType() != GAObjectImp::kDict ||
        GADict(preferences).Get(GName("Enforce")).GetType() != GAObjectImp::kArray)
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckEnforcedViewerPreferences::ConfigurationCreated() {
    SetMessage(checkenforcedviewerpreferences::kRecordMessage);
}

void CreateCheckEnforcedViewerPreferences(GOVisitorRegistration&) {
    Register(new GOVCheckEnforcedViewerPreferences);
}
