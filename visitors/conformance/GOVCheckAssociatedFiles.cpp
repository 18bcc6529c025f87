/*
 * Logs associated files in two stages that share mFoundCount. While the document is visited, the
 * hooks for annotations, pages, the catalog and XObjects hand their dictionaries to
 * CheckDictionary, which logs the AF entries and adds them to the count. EndOfDocument then walks
 * the objects from the catalog down and logs the surplus of the walker's total over that count.
 * The count must therefore be reset before a run, and EndOfDocument must come after the other
 * hooks.
 */
#include "visitors/conformance/GOVCheckAssociatedFiles.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOMarkable.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOXObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/conformance/GOVAssociatedFileSteps.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckAssociatedFiles.h"

namespace {
namespace checkassociatedfiles {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kAllKinds = 82;
const int32_t kExtraKind = 50;
const int32_t kDroppedKind = 17;
const int32_t kNameMessage = 476240;
const int32_t kRecordMessage = 4312441;

} // namespace checkassociatedfiles
} // namespace

GOVCheckAssociatedFiles::GOVCheckAssociatedFiles() : mFoundCount(0) {
    using namespace checkassociatedfiles;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllKinds) | GOObjectKindSet(kExtraKind));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kDroppedKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckAssociatedFiles::GOVCheckAssociatedFiles(const GOVCheckAssociatedFiles& other) = default;

GOVCheckAssociatedFiles::~GOVCheckAssociatedFiles() = default;

GOVisitorBase* GOVCheckAssociatedFiles::Clone() const {
    return new GOVCheckAssociatedFiles(*this);
}

int32_t GOVCheckAssociatedFiles::GetVersion() const {
    return checkassociatedfiles::kVersion;
}

void GOVCheckAssociatedFiles::GetName(GString& out) const {
    LookupLocalizedString(checkassociatedfiles::kNameMessage, out);
}

void GOVCheckAssociatedFiles::WriteSettings(const GOTaggedRecord&) const {}

// There is nothing to restore, so any record is accepted.
bool GOVCheckAssociatedFiles::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckAssociatedFiles::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    // The copy constructor carries the count over too. Without this reset a clone or a second run
    // would start too high, and EndOfDocument would log too few findings.
    mFoundCount = 0;
}

void GOVCheckAssociatedFiles::LogFinding() {
    UseUniqueObjectID();
    AddOwnInstance();
    SetViolated();
}

void GOVCheckAssociatedFiles::CheckDictionary(const GADict& dict, int32_t depth) {
    const int32_t count = associatedfilesteps::CountOfArray(dict);
    for (int32_t i = 0; i < count; ++i)
        LogFinding();
    // Counting what was just logged keeps the walk at the end from logging the same number again.
    mFoundCount += count;
    // A metadata stream's own metadata is not looked into.
    GADict metadata;
    // Depth 0 is the dictionary handed in and depth 1 its metadata. The test ends the recursion
    // there, even if a metadata stream refers to itself.
    if (depth == 0 && associatedfilesteps::MetadataDictOf(dict, metadata))
        CheckDictionary(metadata, depth + 1);
}

void GOVCheckAssociatedFiles::CheckAnnotation(GOAnnotation* annotation) {
    if (annotation)
        CheckDictionary(annotation->GetDict(), 0);
}

void GOVCheckAssociatedFiles::CheckMarkable(GOMarkable* markable) {
    if (!markable)
        return;
    const GOMarkedContentLevels& levels = markable->GetMarkedContent();
    for (int32_t i = 0; i < levels.GetCount(); ++i) {
        // These findings are not added to mFoundCount, so a tag in the content does not lower the
        // number logged at the end. Content nested in two AF levels gives two findings.
        if (levels[i].Get() && levels[i]->GetTag() == GBuffer("AF"))
            LogFinding();
    }
}

void GOVCheckAssociatedFiles::CheckPage(GOPage* page) {
    if (page)
        CheckDictionary(page->GetPageDict(), 0);
}

void GOVCheckAssociatedFiles::CheckDocument(GODocument* document) {
    if (document)
        CheckDictionary(document->GetPDFDoc().GetRoot(), 0);
}

void GOVCheckAssociatedFiles::CheckXObject(GOXObject* xObject) {
    GADict dict;
    if (associatedfilesteps::XObjectDictOf(xObject, dict))
        CheckDictionary(dict, 0);
}

void GOVCheckAssociatedFiles::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GAVCheckAssociatedFiles walker;
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // With 3 entries counted by the hooks and 5 by the walker, i takes the values 3 and 4 and two
    // findings are added. A total that does not exceed mFoundCount adds none.
    for (int32_t i = mFoundCount; i < walker.GetCount(); ++i)
        LogFinding();
}

void GOVCheckAssociatedFiles::ConfigurationCreated() {
    SetMessage(checkassociatedfiles::kRecordMessage);
}

void CreateCheckAssociatedFiles(GOVisitorRegistration&) {
    Register(new GOVCheckAssociatedFiles);
}
