// Opens a document from the input bytes, saves it in full into memory, reads the saved bytes
// back and compares the two documents. The input's length picks the save's options (plain,
// merged, object streams, the form for readers without object streams), so that every seed is
// tried under each of them as the fuzzer grows and shrinks it. Hostile bytes may only end in the
// layer's exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/pdf/native/DocumentComparer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

GADocSaveParams ParamsFor(size_t size) {
    static const int32_t kFlags[] = {0, GADocSaveParams::kMergeEqualObjects, 0, 0};
    static const int32_t kModes[] = {0, 0, 3, 2};
    GADocSaveParams params(kFlags[size % 4]);
    params.SetObjectStreamMode(kModes[size % 4]);
    return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName input = StartDocumentFuzzing("fuzz-save-in");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-save-out");
    WriteFuzzFile(input, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& factory) {
        const GADoc doc = factory.OpenDocument(input, GBuffer(), false);
        GBuffer saved;
        {
            GMemoryOutStream out(&saved);
            const GADocSaveParams params = ParamsFor(size);
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory()->Save(out, 0, params);
        }
        WriteFuzzFile(savedPath, saved);
        const GADoc copy = factory.OpenDocument(savedPath, GBuffer(), false);
        doccompare::Options options;
        options.allowMerged = true;
        const doccompare::Result result = doccompare::CompareDocuments(doc, copy, options);
        // Damaged input may read differently once saved, so a difference is no crash; to look
        // for faults of the save, QZV_SAVE_FUZZ_REPORT=1 prints each one (replay a corpus).
        static const bool report = std::getenv("QZV_SAVE_FUZZ_REPORT") != nullptr;
        if (report && !result.equal)
            std::fprintf(stderr, "differs %zu: %s at %s: %s\n", size, result.cause.c_str(),
                         result.where.c_str(), result.detail.c_str());
    });
    return 0;
}
