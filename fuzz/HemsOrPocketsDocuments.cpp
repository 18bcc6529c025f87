// Opens the input bytes as a model document and runs the hems-or-pockets action over its first 8
// pages as an action list runs it (behind a select-all), once with its defaults and once with a
// trim margin and the corners off, then writes the pages, saves the document and reads the saved
// file back. Degenerate, inverted or infinite boxes, forms and knockout groups of the input may
// only end in the layers' exceptions: never a crash, a hang or unbounded memory. The seeds are
// pages with and without bleed, turned, with a form and with a box beyond the media box.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/bleed/GOVAddHemsOrPockets.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxHemPages = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-hems");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-hems-saved");
    static const bool started = GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(document.GetPageCount(), kMaxHemPages);
        for (int32_t i = 0; i < count; ++i)
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVAddHemsOrPockets defaults;
            visitorfuzz::RunActionsBehindSelectAll(document, pages, {&defaults});
            GOVAddHemsOrPockets margin;
            margin.SetTrimMargin(3);
            margin.SetHemCorners(false);
            visitorfuzz::RunActionsBehindSelectAll(document, pages, {&margin});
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
    // What the action wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxHemPages);
            for (int32_t i = 0; i < count; ++i)
                visitorfuzz::TryStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
