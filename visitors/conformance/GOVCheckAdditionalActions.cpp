/*
 * Looks for /AA entries in the dictionaries of annotations, pages, the catalog and the form
 * fields, and reports where they were found. Annotations and pages are checked one at a time as
 * the framework passes them in, each giving a record with its place. CheckDocument instead gathers
 * its places, the catalog and the form, into a single record. The calls share no state, and the
 * places are logged under the same key, AALocation.
 */
#include "visitors/conformance/GOVCheckAdditionalActions.h"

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
namespace checkadditionalactions {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 433380;
const int32_t kRecordMessage = 4310485;
// These four ids are the values logged under AALocation; they tell the reader of a report which
// sort of dictionary held the entry.
const int32_t kCatalogPlace = 4310486;
const int32_t kAnnotationPlace = 4310487;
const int32_t kPagePlace = 4310488;
const int32_t kFormPlace = 4310489;

} // namespace checkadditionalactions
} // namespace

GOVCheckAdditionalActions::GOVCheckAdditionalActions() {
    using namespace checkadditionalactions;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    // The three kinds added match the three Check methods below; a new one for another sort of
    // object would need its kind added here too.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind) | GOObjectKindSet(kDocumentKind) |
                                  GOObjectKindSet(kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckAdditionalActions::GOVCheckAdditionalActions(const GOVCheckAdditionalActions& other) =
    default;

GOVCheckAdditionalActions::~GOVCheckAdditionalActions() = default;

GOVisitorBase* GOVCheckAdditionalActions::Clone() const {
    return new GOVCheckAdditionalActions(*this);
}

int32_t GOVCheckAdditionalActions::GetVersion() const {
    return checkadditionalactions::kVersion;
}

void GOVCheckAdditionalActions::GetName(GString& out) const {
    LookupLocalizedString(checkadditionalactions::kNameMessage, out);
}

void GOVCheckAdditionalActions::WriteSettings(const GOTaggedRecord&) const {}

// There are no settings to parse, so reading cannot fail and the record is ignored.
bool GOVCheckAdditionalActions::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckAdditionalActions::CheckAnnotation(GOAnnotation* annotation) {
    // The dictionary must be valid before it is asked for the key, so the order of these tests
    // matters. The presence of /AA is enough; its contents are not examined.
    if (!annotation || !annotation->GetDict().IsValid() ||
        !annotation->GetDict().HasKey(GName("AA")))
        return;
    LogOwnStringID(GName("AALocation"), checkadditionalactions::kAnnotationPlace);
    SetViolated();
}

void GOVCheckAdditionalActions::CheckPage(GOPage* page) {
    if (!page || !page->GetPageDict().IsValid() || !page->GetPageDict().HasKey(GName("AA")))
        return;
    LogOwnStringID(GName("AALocation"), checkadditionalactions::kPagePlace);
    SetViolated();
}

void GOVCheckAdditionalActions::CheckDocument(GODocument* document) {
    using namespace checkadditionalactions;
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    // Places are collected first so that a document with both findings gives one record with two
    // texts, the catalog's before the form's.
    GTable<int32_t> places;
    if (root.HasKey(GName("AA")))
        places.Append(kCatalogPlace);
    const GAObject form = root.Get(GName("AcroForm"));
    // The type test guards the conversion to a dictionary. The helper answers yes or no for the
    // whole form, so many fields with actions still add a single place.
    if (form.GetType() == GAObjectImp::kDict &&
        additionalactionsfields::AnyFieldHasAdditionalActions(GADict(form)))
        places.Append(kFormPlace);
    if (places.GetCount() == 0)
        return;
    // Only the logging depends on a configuration; the document counts as violated without one as
    // well.
    if (HasRecordConfiguration())
        LogStringIDTable(GetRecordConfiguration(), GName("AALocation"), places);
    SetViolated();
}

void GOVCheckAdditionalActions::ConfigurationCreated() {
    SetMessage(checkadditionalactions::kRecordMessage);
}

void CreateCheckAdditionalActions(GOVisitorRegistration&) {
    Register(new GOVCheckAdditionalActions);
}
