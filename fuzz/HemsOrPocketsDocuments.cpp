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
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/bleed/GOVAddHemsOrPockets.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxHemPages = 8;

template <class Step>
void TryHemStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

void RunHems(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
             GOVisitorBase& action) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    action.SetSeverity(GrDefaultLogging::kWarning);
    action.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TryHemStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryHemStep([&] { page->Process(*entry); });
        TryHemStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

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
            TryHemStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVAddHemsOrPockets defaults;
            RunHems(document, pages, defaults);
            GOVAddHemsOrPockets margin;
            margin.SetTrimMargin(3);
            margin.SetHemCorners(false);
            RunHems(document, pages, margin);
            for (const GSharedObject<GOPage>& page : pages)
                TryHemStep([&] { page->CommitContent(true); });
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
                TryHemStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
