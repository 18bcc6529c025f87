#include "visitors/structure/GAVChangeExternalStreams.h"

#include "core/containers/GTable.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVStreamFilterEntries.h"
#include "visitors/structure/GAVFileSpecHelpers.h"

namespace {
namespace changeexternalstreams {

// Moves a file-data entry to the key of the stream's own data; a null or absent one is dropped.
void MoveEntry(const GADict& dict, const char* from, const char* to, GAObject& moved) {
    const GName fromKey(from);
    if (!dict.HasKey(fromKey))
        return;
    const GAObject value = dict.Get(fromKey);
    dict.Remove(fromKey);
    if (value.GetType() == GAObjectImp::kNull)
        return;
    moved = value;
    dict.Remove(GName(to));
}

} // namespace changeexternalstreams
} // namespace

GAVChangeExternalStreams::GAVChangeExternalStreams() : mReplacements(5) {}

GAVChangeExternalStreams::~GAVChangeExternalStreams() = default;

void GAVChangeExternalStreams::VisitStream(const GAStream& stream) {
    using namespace changeexternalstreams;
    if (mReplacements.Contains(stream))
        return;
    const GADict dict = stream.GetDict();
    if (!IsExternalStream(dict))
        return;
    const GADoc doc = stream.GetDoc();
    const GPathName documentPath = doc.GetPathName();
    if (documentPath.IsEmpty())
        return;
    GPathName path;
    if (!ResolveExternalFile(dict.Get(GName("F")), documentPath.GetParent(), path) ||
        path.IsEmpty())
        return;
    GFileInStream data(path);

    const GADict copy = GAVStreamFilterEntries::ShallowCopy(dict);
    GAObject filter = copy.Get(GName("Filter"));
    GAObject parms = copy.Get(GName("DecodeParms"));
    MoveEntry(copy, "FFilter", "Filter", filter);
    MoveEntry(copy, "FDecodeParms", "DecodeParms", parms);
    copy.Remove(GName("F"));
    copy.Remove(GName("Filter"));
    copy.Remove(GName("DecodeParms"));
    // The file's bytes are the stream's encoded data; the entries name their filters.
    const GTable<GAFilter> none;
    const GAStream replacement(doc, copy, data, true, none);
    const GADict written = replacement.GetDict();
    if (filter.GetType() != GAObjectImp::kNull)
        written.Put(GName("Filter"), filter);
    if (parms.GetType() != GAObjectImp::kNull)
        written.Put(GName("DecodeParms"), parms);
    mReplacements.Set(stream, replacement);
}
