/*
 * Deletes the Enforce key from the catalog's ViewerPreferences dictionary and leaves the
 * preferences themselves in place. The document hook does this through a shared catalog helper,
 * logs one finding for a removal and reports the result. There are no settings, so the settings
 * methods have nothing to carry, and the constructor limits the object kinds to what a catalog
 * change needs.
 */
#include "visitors/conformance/GOVChangeRemoveEnforcedViewerPreferences.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/conformance/GOVCatalogEntryRemoval.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveenforcedviewerpreferences {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 476570;
const int32_t kRecordMessage = 4312990;

} // namespace changeremoveenforcedviewerpreferences
} // namespace

GOVChangeRemoveEnforcedViewerPreferences::GOVChangeRemoveEnforcedViewerPreferences() {
    using namespace changeremoveenforcedviewerpreferences;
    // Page content and soft mask content are taken out of the strategy because the change reads
    // only the catalog. The document kind is added after that, so the removal cannot take it away
    // again.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveEnforcedViewerPreferences::GOVChangeRemoveEnforcedViewerPreferences(
    const GOVChangeRemoveEnforcedViewerPreferences& other) = default;

GOVChangeRemoveEnforcedViewerPreferences::~GOVChangeRemoveEnforcedViewerPreferences() = default;

GOVisitorBase* GOVChangeRemoveEnforcedViewerPreferences::Clone() const {
    return new GOVChangeRemoveEnforcedViewerPreferences(*this);
}

int32_t GOVChangeRemoveEnforcedViewerPreferences::GetVersion() const {
    return changeremoveenforcedviewerpreferences::kVersion;
}

void GOVChangeRemoveEnforcedViewerPreferences::GetName(GString& out) const {
    LookupLocalizedString(changeremoveenforcedviewerpreferences::kNameMessage, out);
}

void GOVChangeRemoveEnforcedViewerPreferences::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveEnforcedViewerPreferences::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveEnforcedViewerPreferences::ChangeDocument(GODocument* document) {
    // The helper both looks for the key and removes it, so its answer tells whether the document
    // was changed. Without ViewerPreferences or without Enforce there is no finding and the result
    // is 0.
    if (!catalogentryremoval::RemoveFromCatalogDictionary(document, "ViewerPreferences", "Enforce"))
        return 0;
    // One instance per document, however many preferences the Enforce array listed.
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveEnforcedViewerPreferences::ConfigurationCreated() {
    SetMessage(changeremoveenforcedviewerpreferences::kRecordMessage);
}

void CreateChangeRemoveEnforcedViewerPreferences(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveEnforcedViewerPreferences);
}
