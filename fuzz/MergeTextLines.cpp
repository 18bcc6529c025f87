// Opens the input bytes as a model document and merges the text lines of its pages (the first
// 8), all text selected: each line is split into characters, held as an editable text with a
// line layout and joined back. Hostile texts (NaN and huge positions, zero widths and font
// sizes, turned runs, broken fonts) may only end in the object layer's or the model's
// exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/PageFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxMergedPages = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-mergetextlines");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxMergedPages);
        for (int32_t i = 0; i < count; ++i) {
            TryStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
                page->Process(selectAll);
                GtxMergeIntoTextLinesVisitor merge;
                merge.VisitPage(page.Get());
                GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
                page->Process(removeTop);
            });
            CheckPageContextsLeft();
        }
    });
    return 0;
}
