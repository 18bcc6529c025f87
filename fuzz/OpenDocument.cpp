// Opens a document from the input bytes (written to a private scratch file, as documents are
// opened from paths), loads every object reachable from the trailer and decodes every stream.
// Hostile bytes may only end in the layer's exceptions: never a crash, a hang or unbounded
// memory.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "tests/pdf/native/DocumentWalker.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-open");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& factory) {
        const GADoc doc = factory.OpenDocument(path, GBuffer(), false);
        docwalk::WalkCounts counts;
        docwalk::Walk(doc, true, counts, [](uint32_t, uint16_t, const GAObject&) {});
        doc.WasRepaired();
        int32_t major = 0;
        int32_t minor = 0;
        doc.GetVersion(major, minor);
    });
    return 0;
}
