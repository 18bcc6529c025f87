// Opens the input bytes as a model document and runs the image checks and selects over its
// first 8 pages as an action list runs them (behind a select-all): the corruption check, which
// decodes every image in full, the compression, filter and bit-depth checks, the image-type,
// filter-type, resolution and size selects, the resolution checks (soft masks followed, and
// ignored), the OPI type and OPI path checks and the OPI removal; the document is then saved and
// read back. Hostile image streams and OPI dictionaries may only end in the layers' exceptions:
// never a crash, a hang or unbounded memory. The seeds are fixtures of tests/visitors/fontsimages.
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
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageCorruption.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/fontsimages/GOVSelectByImageResolution.h"
#include "visitors/fontsimages/GOVSelectByImageSize.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxImagePages = 8;

template <class Step>
void TryImageStep(Step step) {
    try {
        step();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

bool StartImageVisitorFuzzing() {
    Check(GrLibraryInit());
    RegisterVisitorFrameworkMessages();
    GOVLibraryMessageTables();
    GOVInstallFontsImagesVisitors();
    Check(GOVLibraryStartup());
    return true;
}

void RunImageActions(GODocument& document, const std::vector<GOVisitorBase*>& actions) {
    std::vector<GSharedObject<GOPage>> pages;
    const int32_t count = std::min(document.GetPageCount(), kMaxImagePages);
    for (int32_t i = 0; i < count; ++i)
        TryImageStep([&] { pages.push_back(document.GetPage(i)); });
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        for (GOVisitorBase* action : actions) {
            action->SetSeverity(GrDefaultLogging::kWarning);
            action->ExpandInto(list);
        }
        std::vector<std::unique_ptr<GOVisitorBase>> entries;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            entries.emplace_back(list[i]);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            TryImageStep([&] { document.Process(*entry); });
            for (const GSharedObject<GOPage>& page : pages)
                TryImageStep([&] { page->Process(*entry); });
            TryImageStep([&] { entry->LeaveDocument(&document); });
        }
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishRun();
        for (const GSharedObject<GOPage>& page : pages)
            TryImageStep([&] { page->CommitContent(true); });
        pages.clear();
        scope.End();
    }
    GOContextStack::Pop(token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-visitors");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-image-visitors-saved");
    static const bool started = StartImageVisitorFuzzing();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        GOVCheckImageCorruption corruption;
        GOVCheckImageCompression compression(3, 5, 1.0);
        GOVCheckImageCompression anyRatio(4, 4, 0.0);
        GOVCheckImageFilters filters(508, true);
        GOVCheckImageFilters unfiltered(0, false);
        GOVSelectImageByFilterType everyFilter(int32_t(0x80000000u) | 0x3FF, true);
        GOVSelectImageType indexed(5);
        GOVCheckBitsPerChannel bits(16);
        GOVCheckImageResolution below(0, 0, 150, false);
        GOVCheckImageResolution between(1, 5, 72, 300, true);
        GOVSelectByImageResolution notEqual(7, 300, 400, 0);
        GOVSelectByImageSize size64(64, 1);
        GOVCheckOPIType opiType(0);
        GOVCheckCallbackOPI opiPath;
        GOVChangeRemoveOPI removeOPI;
        RunImageActions(document, {&corruption, &compression, &anyRatio, &filters, &unfiltered,
                                   &everyFilter, &indexed, &bits, &below, &between, &notEqual,
                                   &size64, &opiType, &opiPath, &removeOPI});
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    if (saved)
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxImagePages);
            for (int32_t i = 0; i < count; ++i)
                TryImageStep([&] { again.GetPage(i)->GetContent(); });
        });
    return 0;
}
