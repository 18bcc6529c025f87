/*
 * Strips associated files in two stages. The hooks for annotations, pages, the catalog and
 * XObjects all pass their dictionary to ChangeDictionary, while ChangeMarkable drops marked
 * content levels tagged AF. EndOfDocument then walks everything reachable from the catalog for the
 * entries those hooks did not meet. Every finding goes through LogFinding, and a result of 3 means
 * that at least one was logged.
 */
#include "visitors/conformance/GOVChangeRemoveAssociatedFiles.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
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
#include "visitors/structure/GAVRemoveAssociatedFiles.h"

namespace {
namespace changeremoveassociatedfiles {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kAllKinds = 82;
const int32_t kExtraKind = 50;
const int32_t kDroppedKind = 17;
const int32_t kNameMessage = 476260;
const int32_t kRecordMessage = 4312490;

} // namespace changeremoveassociatedfiles
} // namespace

GOVChangeRemoveAssociatedFiles::GOVChangeRemoveAssociatedFiles() {
    using namespace changeremoveassociatedfiles;
    mStrategy.AddKinds(GOObjectKindSet(kAllKinds) | GOObjectKindSet(kExtraKind));
    // The removal comes after the additions, so the dropped kind stays out even if one of the
    // added sets contains it.
    mStrategy.RemoveKinds(GOObjectKindSet(kDroppedKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveAssociatedFiles::GOVChangeRemoveAssociatedFiles(
    const GOVChangeRemoveAssociatedFiles& other) = default;

GOVChangeRemoveAssociatedFiles::~GOVChangeRemoveAssociatedFiles() = default;

GOVisitorBase* GOVChangeRemoveAssociatedFiles::Clone() const {
    return new GOVChangeRemoveAssociatedFiles(*this);
}

int32_t GOVChangeRemoveAssociatedFiles::GetVersion() const {
    return changeremoveassociatedfiles::kVersion;
}

void GOVChangeRemoveAssociatedFiles::GetName(GString& out) const {
    LookupLocalizedString(changeremoveassociatedfiles::kNameMessage, out);
}

void GOVChangeRemoveAssociatedFiles::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveAssociatedFiles::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Called once per finding, so UseUniqueObjectID runs again before each instance is added and
// several findings from one dictionary do not rest on a single earlier call.
void GOVChangeRemoveAssociatedFiles::LogFinding() {
    UseUniqueObjectID();
    AddOwnInstance();
}

// Handles the dictionary itself and, at depth 0, its metadata stream. A page with two files in AF
// and one in the AF of its metadata logs three findings and returns 3 once.
int32_t GOVChangeRemoveAssociatedFiles::ChangeDictionary(const GADict& dict, int32_t depth) {
    static const GName kAF("AF");
    int32_t result = 0;
    if (dict.HasKey(kAF)) {
        // The count has to be taken before the removal, as the array can no longer be reached
        // through the dictionary afterwards. A count of 0 still drops the entry, but logs nothing
        // and leaves the result as it was.
        const int32_t count = associatedfilesteps::CountOfArray(dict);
        for (int32_t i = 0; i < count; ++i)
            LogFinding();
        dict.Remove(kAF);
        if (count > 0)
            result = 3;
    }
    GADict metadata;
    // The depth test limits the recursion to one step: the metadata dictionary is visited with
    // depth 1, so metadata of metadata is not followed and a stream that names itself cannot cause
    // a loop.
    if (depth == 0 && associatedfilesteps::MetadataDictOf(dict, metadata) &&
        ChangeDictionary(metadata, depth + 1) == 3)
        result = 3;
    return result;
}

int32_t GOVChangeRemoveAssociatedFiles::ChangeAnnotation(GOAnnotation* annotation) {
    return annotation ? ChangeDictionary(annotation->GetDict(), 0) : 0;
}

int32_t GOVChangeRemoveAssociatedFiles::ChangeMarkable(GOMarkable* markable) {
    if (!markable)
        return 0;
    GOMarkedContentLevels levels = markable->GetMarkedContent();
    bool dropped = false;
    // Runs from the last level to the first, so that RemoveAt shifts only levels already looked
    // at. With the tags AF, AF, Span, index 2 stays and then 1 and 0 go; counting upwards would
    // step over the second AF.
    for (int32_t i = levels.GetCount() - 1; i >= 0; --i) {
        if (levels[i].Get() && levels[i]->GetTag() == GBuffer("AF")) {
            levels.RemoveAt(i);
            LogFinding();
            dropped = true;
        }
    }
    if (!dropped)
        return 0;
    // Written back once after the loop, and only if a level was dropped, so untouched content is
    // not modified.
    markable->ModifyMarkedContent(levels);
    return 3;
}

int32_t GOVChangeRemoveAssociatedFiles::ChangePage(GOPage* page) {
    return page ? ChangeDictionary(page->GetPageDict(), 0) : 0;
}

int32_t GOVChangeRemoveAssociatedFiles::ChangeDocument(GODocument* document) {
    return document ? ChangeDictionary(document->GetPDFDoc().GetRoot(), 0) : 0;
}

int32_t GOVChangeRemoveAssociatedFiles::ChangeXObject(GOXObject* xObject) {
    GADict dict;
    return associatedfilesteps::XObjectDictOf(xObject, dict) ? ChangeDictionary(dict, 0) : 0;
}

int32_t GOVChangeRemoveAssociatedFiles::EndOfDocument(GODocument* document) {
    if (!document)
        return 0;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GAVRemoveAssociatedFiles walker;
    // Entries removed by the earlier hooks are gone by now, so this walk does not count them a
    // second time.
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    for (int32_t i = 0; i < walker.GetTotal(); ++i)
        LogFinding();
    return walker.GetTotal() > 0 ? 3 : 0;
}

void GOVChangeRemoveAssociatedFiles::ConfigurationCreated() {
    SetMessage(changeremoveassociatedfiles::kRecordMessage);
}

void CreateChangeRemoveAssociatedFiles(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveAssociatedFiles);
}
