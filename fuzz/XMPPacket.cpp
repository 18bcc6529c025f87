// Hands the input bytes to the XMP metadata as a packet: parses them, walks every leaf and every
// top-level name, serialises the tree and parses the result again; then runs every packet check
// and repair on them, bare and as the /Metadata stream of a dictionary. Hostile packets
// (truncated, huge, deeply nested, in any encoding) may only make the parse fail or the checks
// answer false: never a crash, a hang or unbounded memory.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>

namespace {

void Walk(const GOXMPMetadata& metadata, bool topLevelNames) {
    for (GOXMPPropertyIterator it = metadata.BeginAll(topLevelNames);
         it != GOXMPPropertyIterator::End(); it.Next()) {
        Check(!it.AtEnd());
    }
}

GADict WithMetadata(const GADoc& doc, const GBuffer& packet) {
    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    streamDict.Put("Type", GAName(doc, GBuffer("Metadata"), GAObjectImp::kCreateDirect));
    streamDict.Put("Subtype", GAName(doc, GBuffer("XML"), GAObjectImp::kCreateDirect));
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("Metadata", GAStream(doc, streamDict, packet, false, GTable<GAFilter>()));
    return dict;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-xmppacket");
    static const bool started = GOLibraryStartup();
    Check(started);
    const GBuffer packet(data, int32_t(size));

    GOXMPMetadata metadata(packet);
    Walk(metadata, false);
    Walk(metadata, true);
    GBuffer written;
    metadata.Serialize(written);
    // What the toolkit wrote it reads again.
    Check(GOXMPMetadata(written).IsParsed());

    GMemoryInStream in(packet);
    const bool wellFormed = IsWellFormedXMPPacket(in);
    GBuffer utf8;
    ReadPacketAsUTF8(in, utf8);
    GTable<GBuffer> names;
    CollectPropertyNames(in, names);
    GTable<GOXMPNamespacePair> namespaces;
    CollectDescriptionNamespaces(in, namespaces);
    GetDeprecatedXMPProperties(true);

    GADoc doc(GAMakeInMemoryDocument());
    try {
        const GADict dict = WithMetadata(doc, packet);
        Check(IsWellFormedMetadata(dict) == wellFormed);
        RepairMetadata(dict);
        RemoveMalformedMetadata(dict);
        Check(!dict.HasKey("Metadata") || IsWellFormedMetadata(dict));
    } catch (const GException&) {
    }
    doc.Close();
    return 0;
}
