// Opens a document from the input bytes, saves it in full into memory, reads the saved bytes
// back and compares the two documents. The input's length picks the save's options (plain,
// merged, object streams, the form for readers without object streams), so that every seed is
// tried under each of them as the fuzzer grows and shrinks it. Hostile bytes may only end in the
// layer's exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAPDFLayer.h"
#include "tests/pdf/native/DocumentComparer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Paths {
    GPathName input;
    GPathName saved;
};

const Paths& StartOnce() {
    static const Paths paths = [] {
        Check(GAInitializePDFLayer());
        // Small enough that a decompression bomb ends quickly.
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        GPathName scratch(-2);
        Check(!scratch.IsEmpty());
        Paths made{scratch, scratch};
        const std::string pid = std::to_string(getpid());
        made.input.AppendText(("fuzz-save-in-" + pid + ".pdf").c_str());
        made.saved.AppendText(("fuzz-save-out-" + pid + ".pdf").c_str());
        return made;
    }();
    return paths;
}

void WriteFile(const GPathName& path, const GBuffer& bytes) {
    GFileOutStream out(path, 1);
    out.Write(bytes);
    out.Close();
}

GADocSaveParams ParamsFor(size_t size) {
    static const int32_t kFlags[] = {0, GADocSaveParams::kMergeEqualObjects, 0, 0};
    static const int32_t kModes[] = {0, 0, 3, 2};
    GADocSaveParams params(kFlags[size % 4]);
    params.SetObjectStreamMode(kModes[size % 4]);
    return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Paths& paths = StartOnce();
    WriteFile(paths.input, GBuffer(data, int32_t(size)));
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    Check(factory != nullptr);
    // Documents held elsewhere (the scratch document) stay in the table.
    const int32_t held = factory->GetDocumentCount();
    try {
        const GADoc doc = factory->OpenDocument(paths.input, GBuffer(), false);
        GBuffer saved;
        {
            GMemoryOutStream out(&saved);
            const GADocSaveParams params = ParamsFor(size);
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory()->Save(out, 0, params);
        }
        WriteFile(paths.saved, saved);
        const GADoc copy = factory->OpenDocument(paths.saved, GBuffer(), false);
        doccompare::Options options;
        options.allowMerged = true;
        const doccompare::Result result = doccompare::CompareDocuments(doc, copy, options);
        // Damaged input may read differently once saved, so a difference is no crash; to look
        // for faults of the save, QZV_SAVE_FUZZ_REPORT=1 prints each one (replay a corpus).
        static const bool report = std::getenv("QZV_SAVE_FUZZ_REPORT") != nullptr;
        if (report && !result.equal)
            std::fprintf(stderr, "differs %zu: %s at %s: %s\n", size, result.cause.c_str(),
                         result.where.c_str(), result.detail.c_str());
    } catch (const GException&) {
        // Refusing the file, or refusing to save it, is a fine answer.
    }
    // The table's references are the last ones now: close and delete both documents.
    factory->ReleaseUnusedDocuments();
    Check(factory->GetDocumentCount() == held);
    return 0;
}
