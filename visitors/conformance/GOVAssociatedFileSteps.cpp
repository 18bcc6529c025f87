/*
 * Answers small lookups on PDF dictionaries and XObjects, testing each object's type before it is
 * wrapped as an array or stream, so that an entry of another kind gives 0 or false.
 */
#include "visitors/conformance/GOVAssociatedFileSteps.h"

#include "core/text/GName.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace associatedfilesteps {

int32_t CountOfArray(const GADict& dict) {
    const GAObject files = dict.Get(GName("AF"));
    return files.GetType() == GAObjectImp::kArray ? GAArray(files).GetCount() : 0;
}

bool MetadataDictOf(const GADict& dict, GADict& out) {
    const GAObject metadata = dict.Get(GName("Metadata"));
    // The order matters: the stream is built for the XML test only once the type is known. On
    // false, out keeps what it held.
    if (metadata.GetType() != GAObjectImp::kStream || !IsXMLMetadataStream(GAStream(metadata)))
        return false;
    out = GAStream(metadata).GetDict();
    return true;
}

bool XObjectDictOf(GOXObject* xObject, GADict& out) {
    GOResource* resource = xObject ? xObject->GetResource() : nullptr;
    if (!resource)
        return false;
    const GAObject& stream = resource->GetPDFObject();
    // A resource can stand on something other than a stream, which has no stream dictionary to
    // give.
    if (!stream.IsValid() || stream.GetType() != GAObjectImp::kStream)
        return false;
    out = GAStream(stream).GetDict();
    return true;
}

} // namespace associatedfilesteps
