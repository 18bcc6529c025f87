// Opens the input bytes as a model document and runs find and replace over its first 8 pages as
// an action list runs it (behind a select-all, with the select, remove and pop it expands into,
// page by page):
// a longer replacement, a deletion, a case-folded one and the removal of spaces, then writes the
// pages, saves the document and reads the saved file back. Hostile texts (NaN and huge positions,
// zero font sizes, vertical and turned runs, broken ToUnicode maps, fonts without programs or
// glyphs) may only end in the layers' exceptions: never a crash, a hang or unbounded memory. The
// seeds are the fixtures of tests/visitors/textedit (make_find_replace.py) and hostile seeds of
// the text-lines target.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/textedit/GtxFindAndReplaceText.h"
#include "visitors/textedit/GtxModule.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxReplacePages = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-findreplace");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-findreplace-saved");
    static const bool started = GrLibraryInit() && GtxModuleStart();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(document.GetPageCount(), kMaxReplacePages);
        for (int32_t i = 0; i < count; ++i)
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GtxFindAndReplaceText longer(GString("fox"), GString("wolves"), false);
            GtxFindAndReplaceText deletion(GString("a"), GString(), true);
            GtxFindAndReplaceText folded(GString("E"), GString(" e e "), false);
            GtxFindAndReplaceText spaces(GString(" "), GString(), true);
            for (GtxFindAndReplaceText* action : {&longer, &deletion, &folded, &spaces})
                visitorfuzz::RunActionsBehindSelectAll(document, pages, {action});
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the replacements wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxReplacePages);
            for (int32_t i = 0; i < count; ++i)
                visitorfuzz::TryStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
