// Imports the pages of the input (opened as a model document) with its form fields and layers:
// into a new empty document, and into a second copy of the input, so that fields of equal names
// are joined and equal layers are reused. Hostile sources may only end in "Could not insert
// page" (or the permission refusal of an encrypted file): never a crash, a hang or unbounded
// memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <cstdio>

namespace {

// Pages imported per run at most: every page copies what it refers to.
constexpr int32_t kMaxImportedPages = 8;

void ImportInto(GODocument& target, GODocument& source, int32_t position) {
    GADeepCloneStrategy strategy;
    try {
        target.InsertPages(position, source, 0, kMaxImportedPages, true, strategy);
    } catch (const GOSimpleException& e) {
        if (e.GetErrorId() != 1119001 && e.GetErrorId() != 1122100)
            std::fprintf(stderr, "import failed with %d\n", e.GetErrorId());
        Check(e.GetErrorId() == 1119001 || e.GetErrorId() == 1122100);
        return;
    }
    // A target whose page count cannot be read answers -1.
    target.ClearCaches(true);
    target.GetPageCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-pageimport");
    static const GPathName second = StartDocumentFuzzing("fuzz-pageimport-target");
    static const bool started = GOLibraryStartup();
    Check(started);
    const GBuffer bytes(data, int32_t(size));
    WriteFuzzFile(path, bytes);
    WriteFuzzFile(second, bytes);
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument source(file, false);
        {
            GODocument empty(true);
            ImportInto(empty, source, 0);
        }
        const GADoc copy = documents.OpenDocument(second, GBuffer(), true);
        GODocument target(copy, false);
        ImportInto(target, source, 1);
        target.ClearCaches(true);
        source.ClearCaches(true);
    });
    return 0;
}
