// Opens the input bytes as a model document and searches its pages with the find tool: on each of
// the first 8 pages forward and backward without leaving the page, then once through the whole
// document from the first page in both directions, and the key-phrase selection over each page;
// then each page's occurrences are replaced one after the other (by a text picked by the input:
// empty, shorter, one the page's font may refuse, one holding the search text again), with a
// search back and forth between the replacements, and the edits written back.
// Hostile texts (NaN and huge positions, zero widths and font sizes, broken fonts and encodings)
// may only end in the object layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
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
#include "visitors/textedit/GtxFindTool.h"
#include "visitors/textedit/GtxSelectFindText.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxSearchedPages = 8;
// Enough searches to walk a few pages' hits; a tool that never stops finding ends in the
// fuzzer's time limit.
constexpr int32_t kMaxSearches = 200;
const char* const kSearchTexts[] = {"e", "the", " ", "total amount"};
constexpr int32_t kMaxReplacements = 24;
const char* const kReplacements[] = {"", "x", "\xe4\xb8\xad", "a b", "the e", "total amount!"};

void SearchBothWays(GtxFindTool& tool) {
    for (const bool forward : {true, false}) {
        int32_t searches = 0;
        while (tool.FindNext(forward, true)) {
            GTable<GOObject*> objects;
            tool.CollectFoundObjects(objects);
            Check(tool.HasHit() && tool.GetHitStart() <= tool.GetHitEnd());
            if (++searches == kMaxSearches)
                break;
        }
    }
}

// Replaces every hit on the tool's page, a backward search after every third one.
void ReplaceAll(GtxFindTool& tool) {
    for (int32_t replaced = 0; replaced < kMaxReplacements && tool.FindNext(true, true);
         ++replaced) {
        tool.Replace();
        GTable<GOObject*> objects;
        tool.CollectFoundObjects(objects);
        if (replaced % 3 == 2)
            tool.FindNext(false, true);
    }
    tool.Commit();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-findtool");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    const GString text = GString::FromStdString(kSearchTexts[size % 4], GUtf8EncodingGet());
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxSearchedPages);
        for (int32_t i = 0; i < count; ++i) {
            TryStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                GtxFindTool tool;
                tool.SetPage(page.Get());
                tool.SetStayOnPage(true);
                tool.SetSearchText(text);
                tool.SetCaseSensitive(size % 2 == 0);
                SearchBothWays(tool);
                GtxSelectFindText select(text, false);
                page->Process(select);
                GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
                page->Process(removeTop);
            });
            CheckPageContextsLeft();
            TryStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                GtxFindTool tool;
                tool.SetPage(page.Get());
                tool.SetStayOnPage(true);
                tool.SetSearchText(text);
                tool.SetCaseSensitive(size % 2 == 0);
                tool.SetReplacement(GString::FromStdString(
                    kReplacements[(size / 4 + (size > 0 ? data[size - 1] : 0)) % 6],
                    GUtf8EncodingGet()));
                ReplaceAll(tool);
            });
            CheckPageContextsLeft();
        }
        if (count > 0) {
            TryStep([&] {
                GtxFindTool tool;
                {
                    const GSharedObject<GOPage> first = doc.GetPage(0);
                    tool.SetPage(first.Get());
                }
                tool.SetSearchText(text);
                SearchBothWays(tool);
            });
            CheckPageContextsLeft();
        }
    });
    return 0;
}
