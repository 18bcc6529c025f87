/*
 * Deletes JavaScript from a document, its pages and its annotations by taking out the dictionary
 * entries that lead to it. Each Change method clears mFound, then hands its object and this
 * visitor to the matching Process function. That search calls back into FoundAction or
 * FoundNameTree, which remove the entry and set mFound. Finish then turns the flag into the return
 * value.
 */
#include "visitors/structure/GOVChangeRemoveJavascript.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovejavascript {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kModificationFlags = 4;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 492871;
const int32_t kRecordMessage = 4308523;

} // namespace changeremovejavascript
} // namespace

GOVChangeRemoveJavascript::GOVChangeRemoveJavascript() : mFound(false) {
    using namespace changeremovejavascript;
    // Page and soft-mask contents are left out of the walk; the document, page and annotation
    // kinds added next match the three Change methods, so a further Change method would need its
    // kind here too.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kPageKind) |
                       GOObjectKindSet(kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveJavascript::GOVChangeRemoveJavascript(const GOVChangeRemoveJavascript& other) =
    default;

GOVChangeRemoveJavascript::~GOVChangeRemoveJavascript() = default;

GOVisitorBase* GOVChangeRemoveJavascript::Clone() const {
    return new GOVChangeRemoveJavascript(*this);
}

int32_t GOVChangeRemoveJavascript::GetVersion() const {
    return changeremovejavascript::kVersion;
}

void GOVChangeRemoveJavascript::GetName(GString& out) const {
    LookupLocalizedString(changeremovejavascript::kNameMessage, out);
}

int32_t GOVChangeRemoveJavascript::ModificationFlags() const {
    return changeremovejavascript::kModificationFlags;
}

void GOVChangeRemoveJavascript::WriteSettings(const GOTaggedRecord&) const {}

// There are no settings, so nothing is written and any record is accepted.
bool GOVChangeRemoveJavascript::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Ends a Change method. Without a find it returns 0; otherwise it adds one instance however many
// entries went, so three actions taken off one page still give a single AddOwnInstance call and
// the result 3.
int32_t GOVChangeRemoveJavascript::Finish() {
    if (!mFound)
        return 0;
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeRemoveJavascript::ChangeAnnotation(GOAnnotation* annotation) {
    mFound = false;
    if (annotation)
        ProcessAnnotationJavaScript(*annotation, *this);
    return Finish();
}

int32_t GOVChangeRemoveJavascript::ChangePage(GOPage* page) {
    mFound = false;
    if (page)
        ProcessPageJavaScript(*page, *this);
    return Finish();
}

int32_t GOVChangeRemoveJavascript::ChangeDocument(GODocument* document) {
    mFound = false;
    if (document)
        ProcessDocumentJavaScript(*document, *this);
    return Finish();
}

void GOVChangeRemoveJavascript::FoundAction(const GADict& container, const GName& key,
                                            const GADict&) {
    // The key leaves the dictionary that refers to the action; the action object itself is not
    // edited.
    if (container.IsValid() && !container.IsNull())
        container.Remove(key);
    mFound = true;
}

void GOVChangeRemoveJavascript::FoundNameTree(const GADict& names, const GName& key,
                                              const GADict&) {
    if (names.IsValid() && !names.IsNull())
        names.Remove(key);
    mFound = true;
}

void GOVChangeRemoveJavascript::ConfigurationCreated() {
    SetMessage(changeremovejavascript::kRecordMessage);
}

void CreateChangeRemoveJavascript(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveJavascript);
}
