// Opens a document from the input bytes and saves it as a linearized file into memory: placement,
// numbering, the layout passes, the hint tables and both cross-reference sections run over
// whatever the file holds. Hostile structures may only end in the layer's exceptions: never a
// crash, a hang or unbounded memory. A save that completes writes a file that begins with its
// header, whose linearization dictionary lies in the first 1,024 bytes, and whose L is the
// number of bytes written.
#include "core/files/GPathName.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"

#include <cstdint>
#include <string>

namespace {

// The file length that the linearization dictionary states; -1 when it states none.
int64_t StatedLength(const std::string& file) {
    const std::string head = file.substr(0, 1024);
    const size_t key = head.find("/L ");
    if (key == std::string::npos)
        return -1;
    int64_t value = 0;
    for (size_t at = key + 3; at < head.size() && head[at] >= '0' && head[at] <= '9'; ++at)
        value = value * 10 + (head[at] - '0');
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-linearized-save");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& factory) {
        const GADoc doc = factory.OpenDocument(path, GBuffer(), true);
        GANativeObjectFactory* objects =
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
        GBuffer written;
        {
            GMemoryOutStream out(&written);
            objects->Save(out, 0, GADocSaveParams(GADocSaveParams::kLinearize));
        }
        const std::string file = GBuffer::ToStdString(written);
        Check(file.compare(0, 5, "%PDF-") == 0);
        Check(file.find("/Linearized 1") < 1024);
        Check(StatedLength(file) == static_cast<int64_t>(file.size()));
    });
    return 0;
}
