/*
 * Reports broken XML metadata streams in two passes that share mReportedCount. The Check methods
 * hand the dictionary of the visited document, page, annotation, image or form to CheckDictionary,
 * which files a broken stream under that object and raises the count. EndOfDocument then walks
 * deep from the catalog and reports only the surplus over that count, so it has to run after the
 * visits of the same document.
 */
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckMetadataWellFormed.h"

namespace {
namespace checkmetadatawellformed {

const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kNameMessage = 433250;
const int32_t kRecordMessage = 4310352;

} // namespace checkmetadatawellformed
} // namespace

GOVCheckMetadataWellFormed::GOVCheckMetadataWellFormed() : mReportedCount(0) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkmetadatawellformed::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkmetadatawellformed::kWorkflowFlags);
}

GOVCheckMetadataWellFormed::GOVCheckMetadataWellFormed(const GOVCheckMetadataWellFormed& other) =
    default;

GOVCheckMetadataWellFormed::~GOVCheckMetadataWellFormed() = default;

GOVisitorBase* GOVCheckMetadataWellFormed::Clone() const {
    return new GOVCheckMetadataWellFormed(*this);
}

int32_t GOVCheckMetadataWellFormed::GetVersion() const {
    return 1;
}

void GOVCheckMetadataWellFormed::GetName(GString& out) const {
    LookupLocalizedString(checkmetadatawellformed::kNameMessage, out);
}

void GOVCheckMetadataWellFormed::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckMetadataWellFormed::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckMetadataWellFormed::ConfigurationCreated() {
    SetMessage(checkmetadatawellformed::kRecordMessage);
}

// Takes the dictionary that owns the Metadata entry, since IsWellFormedMetadata is given that
// dictionary and not the stream. The type is tested before a GAStream is built from the entry. A
// missing entry, a value of another type or a stream that is not XML metadata passes without a
// report.
void GOVCheckMetadataWellFormed::CheckDictionary(const GADict& dict) {
    const GAObject metadata = dict.Get("Metadata");
    if (metadata.GetType() != GAObjectImp::kStream || !IsXMLMetadataStream(GAStream(metadata)) ||
        IsWellFormedMetadata(dict))
        return;
    // EndOfDocument of an earlier document may have switched to unique object ids; clearing that
    // files the instance under the visited object.
    ClearUniqueObjectID();
    AddOwnInstance();
    SetViolated();
    ++mReportedCount;
}

// Images and forms carry their metadata in the dictionary of their own stream, reached through the
// XObject's resource. A null object makes the dynamic_cast null too and ends here, so CheckImage
// and CheckForm need no test of their own.
void GOVCheckMetadataWellFormed::CheckResourceOf(GOObject* object) {
    auto* xobject = dynamic_cast<GOXObject*>(object);
    GOResource* resource = xobject ? xobject->GetResource() : nullptr;
    if (!resource)
        return;
    const GAObject& stream = resource->GetPDFObject();
    if (stream.IsValid() && stream.GetType() == GAObjectImp::kStream)
        CheckDictionary(GAStream(stream).GetDict());
}

void GOVCheckMetadataWellFormed::CheckAnnotation(GOAnnotation* annotation) {
    if (annotation)
        CheckDictionary(annotation->GetDict());
}

void GOVCheckMetadataWellFormed::CheckImage(GOImage* image) {
    CheckResourceOf(image);
}

void GOVCheckMetadataWellFormed::CheckPage(GOPage* page) {
    if (page)
        CheckDictionary(page->GetPageDict());
}

void GOVCheckMetadataWellFormed::CheckDocument(GODocument* document) {
    if (document)
        CheckDictionary(document->GetPDFDoc().GetRoot());
}

void GOVCheckMetadataWellFormed::CheckForm(GOForm* form) {
    CheckResourceOf(form);
}

void GOVCheckMetadataWellFormed::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    GAVCheckMetadataWellFormed walker;
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // With 3 reports made during the visits and 5 streams counted by the walker, i takes the
    // values 3 and 4 and two instances are added. If the visits reported as many or more, none is
    // added.
    for (int32_t i = mReportedCount; i < walker.GetCount(); ++i) {
        UseUniqueObjectID();
        AddOwnInstance();
        SetViolated();
    }
    // The next document counts its own reports.
    mReportedCount = 0;
}

void CreateCheckMetadataWellFormed(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataWellFormed);
}
