// Opens the input bytes as a model document and merges the text lines of its pages (the first
// 8), all text selected: each line is split into characters, held as an editable text with a
// line layout and joined back. Before the merge, characters picked by the input's last bytes are
// typed into an editable text of each page's texts and the edit's table runs over the page. Hostile
// texts (NaN and huge positions, zero widths and font sizes, turned runs, broken fonts) may only
// end in the object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/PageFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kMaxMergedPages = 8;
constexpr size_t kMaxTypedCharacters = 6;

// Types characters picked by the input's last bytes at places picked by the same bytes into an
// editable text of the page's texts, then runs the queued page edits as a run list would.
void TypeInto(GOPage& page, const uint8_t* data, size_t size) {
    GtxTextInfoReport items(0);
    GtxGatherTextItemsVisitor gather(0, &items);
    page.Process(gather);
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    GtxEditText text(items, 0, pageMatrix);
    GOVTable table;
    static const char* const kTyped[] = {"a", " ", "-", "W", "\xc3\xa9", "\xe4\xb8\xad"};
    const size_t typed = std::min(size, kMaxTypedCharacters);
    for (size_t i = 0; i < typed; ++i) {
        const uint8_t pick = data[size - 1 - i];
        const int32_t at = 1 + int32_t(pick) % std::max(1, text.GetGlyphCount() - 1);
        const GString character = GString::FromStdString(kTyped[pick % 6], GUtf8EncodingGet());
        if (!text.InsertCharacter(character, at, page, table))
            break;
    }
    text.Reflow(table);
    text.AddUpdateGlyphs(table);
    GTable<GOVisitorBase*> runList;
    for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
        table.Visitors()[i]->ExpandInto(runList);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < runList.GetCount(); ++i)
        owned.emplace_back(runList[i]);
    for (auto& visitor : owned)
        visitor->PrepareRun();
    for (auto& visitor : owned)
        page.Process(*visitor);
    for (auto& visitor : owned)
        visitor->FinishRun();
}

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
            TryStep([&] { TypeInto(*doc.GetPage(i), data, size); });
            CheckPageContextsLeft();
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
