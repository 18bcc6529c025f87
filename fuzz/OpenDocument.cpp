// Opens a document from the input bytes (written to a private scratch file, as documents are
// opened from paths), loads every object reachable from the trailer and decodes every stream.
// Hostile bytes may only end in the layer's exceptions: never a crash, a hang or unbounded
// memory.
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPDFLayer.h"
#include "tests/pdf/native/DocumentWalker.h"

#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

GPathName StartOnce() {
    static const GPathName path = [] {
        Check(GAInitializePDFLayer());
        // Small enough that a decompression bomb ends quickly.
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        GPathName scratch(-2);
        Check(!scratch.IsEmpty());
        scratch.AppendText(("fuzz-open-" + std::to_string(getpid()) + ".pdf").c_str());
        return scratch;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const GPathName path = StartOnce();
    {
        GFileOutStream out(path, 1);
        out.Write(GBuffer(data, int32_t(size)));
        out.Close();
    }
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    Check(factory != nullptr);
    // Documents held elsewhere (the scratch document) stay in the table.
    const int32_t held = factory->GetDocumentCount();
    try {
        const GADoc doc = factory->OpenDocument(path, GBuffer(), false);
        docwalk::WalkCounts counts;
        docwalk::Walk(doc, true, counts, [](uint32_t, uint16_t, const GAObject&) {});
        doc.WasRepaired();
        int32_t major = 0;
        int32_t minor = 0;
        doc.GetVersion(major, minor);
    } catch (const GException&) {
        // Refusing the file is a fine answer.
    }
    // The table's reference is the last one now: close and delete the document.
    factory->ReleaseUnusedDocuments();
    Check(factory->GetDocumentCount() == held);
    return 0;
}
