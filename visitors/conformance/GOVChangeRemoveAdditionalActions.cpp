/*
 * Deletes AA entries through three hooks: one for annotation dictionaries, one for page
 * dictionaries, and a document hook that covers both the catalog and the fields under AcroForm. A
 * hook that removed something reports the place under AALocation and returns 3; otherwise it
 * returns 0. The hooks share no state of their own, so none of them relies on another having run
 * first.
 */
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/conformance/GAdditionalActionsFields.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveadditionalactions {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kPageKind = 3;
const int32_t kNameMessage = 476930;
const int32_t kRecordMessage = 4313540;
const int32_t kCatalogPlace = 4310486;
const int32_t kAnnotationPlace = 4310487;
const int32_t kPagePlace = 4310488;
const int32_t kFormPlace = 4310489;

} // namespace changeremoveadditionalactions
} // namespace

GOVChangeRemoveAdditionalActions::GOVChangeRemoveAdditionalActions() {
    using namespace changeremoveadditionalactions;
    mStrategy.AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveAdditionalActions::GOVChangeRemoveAdditionalActions(
    const GOVChangeRemoveAdditionalActions& other) = default;

GOVChangeRemoveAdditionalActions::~GOVChangeRemoveAdditionalActions() = default;

GOVisitorBase* GOVChangeRemoveAdditionalActions::Clone() const {
    return new GOVChangeRemoveAdditionalActions(*this);
}

int32_t GOVChangeRemoveAdditionalActions::GetVersion() const {
    return changeremoveadditionalactions::kVersion;
}

void GOVChangeRemoveAdditionalActions::GetName(GString& out) const {
    LookupLocalizedString(changeremoveadditionalactions::kNameMessage, out);
}

void GOVChangeRemoveAdditionalActions::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveAdditionalActions::ReadSettings(const GOTaggedRecord&) {
    // WriteSettings stores nothing, so there is nothing to read back and any record counts as
    // read.
    return true;
}

int32_t GOVChangeRemoveAdditionalActions::ChangeAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return 0;
    const GADict& dict = annotation->GetDict();
    if (!dict.IsValid() || !dict.HasKey(GName("AA")))
        return 0;
    // Remove works through a const reference because GADict is a handle: the constness covers the
    // handle, not the PDF dictionary behind it.
    dict.Remove(GName("AA"));
    LogOwnStringID(GName("AALocation"), changeremoveadditionalactions::kAnnotationPlace);
    return 3;
}

int32_t GOVChangeRemoveAdditionalActions::ChangePage(GOPage* page) {
    if (!page)
        return 0;
    const GADict& dict = page->GetPageDict();
    if (!dict.IsValid() || !dict.HasKey(GName("AA")))
        return 0;
    dict.Remove(GName("AA"));
    LogOwnStringID(GName("AALocation"), changeremoveadditionalactions::kPagePlace);
    return 3;
}

// Collects the places first and logs them in one call. A document with AA in its catalog and in a
// form field gives the table 4310486, 4310489 and a single result of 3.
int32_t GOVChangeRemoveAdditionalActions::ChangeDocument(GODocument* document) {
    using namespace changeremoveadditionalactions;
    if (!document)
        return 0;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return 0;
    GTable<int32_t> places;
    if (root.HasKey(GName("AA"))) {
        root.Remove(GName("AA"));
        places.Append(kCatalogPlace);
    }
    const GAObject form = root.Get(GName("AcroForm"));
    // The removal happens inside this condition. The type test has to stay in front, since it
    // keeps GADict from being built on a missing or non-dictionary AcroForm.
    if (form.GetType() == GAObjectImp::kDict &&
        additionalactionsfields::RemoveFieldAdditionalActions(GADict(form)))
        places.Append(kFormPlace);
    if (places.GetCount() == 0)
        return 0;
    // Only the logging depends on a record configuration; the entries are already gone, so the
    // result is 3 either way.
    if (HasRecordConfiguration())
        LogStringIDTable(GetRecordConfiguration(), GName("AALocation"), places);
    return 3;
}

void GOVChangeRemoveAdditionalActions::ConfigurationCreated() {
    SetMessage(changeremoveadditionalactions::kRecordMessage);
}

void CreateChangeRemoveAdditionalActions(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveAdditionalActions);
}
