/*
 * One class answers for five features, and mKind, fixed at construction, decides which of its
 * select methods can say yes. Document features are looked up in the PDF catalog, thumbnails in
 * the page dictionary, and marked content in the levels attached to each content object. Calls
 * that do not fit the kind return false, apart from the marks tagged as optional content, which
 * SelectMark passes on to SelectContentObject.
 */
#include "visitors/structure/GOVSelectMetaData.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOMark.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"

namespace {
namespace selectmetadata {

const uint32_t kWorkflowFlags = 0xE3FE0000;

bool IsOptionalContentTag(const GBuffer& tag) {
    return tag == GBuffer("OC");
}

} // namespace selectmetadata
} // namespace

GOVSelectMetaData::GOVSelectMetaData(int32_t kind) : mKind(kind) {
    SetFlags(selectmetadata::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectMetaData::GOVSelectMetaData(const GOVSelectMetaData& other) = default;

GOVSelectMetaData::~GOVSelectMetaData() = default;

GOVisitorBase* GOVSelectMetaData::Clone() const {
    return new GOVSelectMetaData(*this);
}

void GOVSelectMetaData::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectMetaData::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectMetaData::DecideDocument(GODocument* document) {
    mDocumentSelected = SelectsDocument(document);
    return mDocumentSelected;
}

bool GOVSelectMetaData::SelectsDocument(GODocument* document) const {
    if (!document)
        return false;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return false;
    switch (mKind) {
    case kFormFields:
        return root.HasKey(GName("AcroForm"));
    case kBookmarks:
        return root.HasKey(GName("Outlines"));
    // An empty Threads array does not count as having threads, whereas for the two kinds above the
    // presence of the key is enough.
    case kArticleThreads: {
        const GAObject threads = root.Get(GName("Threads"));
        return threads.GetType() == GAObjectImp::kArray && GAArray(threads).GetCount() > 0;
    }
    // Thumbnails and marked content land here, as they are judged per page or per object.
    default:
        return false;
    }
}

bool GOVSelectMetaData::SelectPage(GOPage* page) {
    if (mKind != kThumbnails || !page)
        return false;
    const GADict& dict = page->GetPageDict();
    if (!dict.IsValid() || dict.IsNull())
        return false;
    const GAObject thumb = dict.Get(GName("Thumb"));
    return thumb.IsValid() && !thumb.IsNull();
}

bool GOVSelectMetaData::SelectContentObject(GOContentObject* object) {
    if (mKind != kMarkedContent || !object)
        return false;
    const GOMarkedContentLevels& levels = object->GetMarkedContent();
    GODocument* document = GOContextStack::CurrentDocument();
    const bool hasLayers = document && document->GetOptionalContent();
    // Without optional content in the document, every level counts, even one tagged "OC".
    if (!hasLayers)
        return levels.GetCount() > 0;
    // With layers present, one level that is not "OC" is enough: levels "OC" and "Span" select the
    // object, "OC" alone does not. Null levels are skipped.
    for (int32_t i = 0; i < levels.GetCount(); ++i)
        if (!levels[i].IsNull() && !selectmetadata::IsOptionalContentTag(levels[i]->GetTag()))
            return true;
    return false;
}

bool GOVSelectMetaData::SelectMark(GOMark* mark) {
    if (!mark)
        return false;
    // An "OC" mark does not count by its own tag, so the levels around it decide. Any other mark
    // is itself marked content.
    if (selectmetadata::IsOptionalContentTag(mark->GetTag()))
        return SelectContentObject(mark);
    return mKind == kMarkedContent;
}
