/*
 * Deletes the AlternatePresentations key from the dictionary that the catalog holds under Names.
 * The work is done in the document hook, which leaves the lookup and the removal to a shared
 * catalog helper and turns its answer into a finding and a result code. The rest gives the
 * framework the ID, flags, version, name and message.
 */
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/conformance/GOVCatalogEntryRemoval.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovealtpresentations {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kNameMessage = 476910;
const int32_t kRecordMessage = 4313520;

} // namespace changeremovealtpresentations
} // namespace

GOVChangeRemoveAltPresentations::GOVChangeRemoveAltPresentations() {
    using namespace changeremovealtpresentations;
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveAltPresentations::GOVChangeRemoveAltPresentations(
    const GOVChangeRemoveAltPresentations& other) = default;

GOVChangeRemoveAltPresentations::~GOVChangeRemoveAltPresentations() = default;

GOVisitorBase* GOVChangeRemoveAltPresentations::Clone() const {
    return new GOVChangeRemoveAltPresentations(*this);
}

int32_t GOVChangeRemoveAltPresentations::GetVersion() const {
    return changeremovealtpresentations::kVersion;
}

void GOVChangeRemoveAltPresentations::GetName(GString& out) const {
    LookupLocalizedString(changeremovealtpresentations::kNameMessage, out);
}

void GOVChangeRemoveAltPresentations::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveAltPresentations::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Returns 3 with one finding when the helper reports a removal, and 0 with no finding otherwise,
// so a second run over the same document finds nothing to do.
int32_t GOVChangeRemoveAltPresentations::ChangeDocument(GODocument* document) {
    // The first name picks the dictionary in the catalog, the second the key to drop from it; the
    // other keys of Names are not addressed.
    if (!catalogentryremoval::RemoveFromCatalogDictionary(document, "Names",
                                                          "AlternatePresentations"))
        return 0;
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveAltPresentations::ConfigurationCreated() {
    SetMessage(changeremovealtpresentations::kRecordMessage);
}

void CreateChangeRemoveAltPresentations(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveAltPresentations);
}
