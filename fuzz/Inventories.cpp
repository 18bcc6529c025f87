// Opens the input bytes as a model document and runs the inventories of fonts, images, colours
// and OPI over its first pages as a run list does (a select-all, then each inventory into the
// document, over the pages and out of it), reporting into a report database. Broken fonts,
// images, colour spaces and OPI dictionaries may only end in a report or in exceptions the
// visitors' handlers take: never a crash, a hang or unbounded memory. Afterwards the global
// comparison tolerance is as it was and the fonts of the run are forgotten.
#include "core/files/GPathName.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"
#include "visitors/document/GOVInformOPI.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kMaxInventoryPages = 8;

template <class Step>
void TryInventoryStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A failure of the document model that leaves the walk.
    }
}

void RunInventory(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                  GOVisitorBase& inventory) {
    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    inventory.SetSeverity(GrDefaultLogging::kWarning);
    inventory.SetReportMode(GrDefaultLogging::kFailureNonCritical);
    inventory.PrepareRun();
    inventory.PrepareRecordConfiguration();
    document.PushSelection(true);
    for (const GSharedObject<GOPage>& page : pages)
        TryInventoryStep([&] { page->Process(selectAll); });
    TryInventoryStep([&] { document.Process(inventory); });
    for (const GSharedObject<GOPage>& page : pages)
        TryInventoryStep([&] { page->Process(inventory); });
    TryInventoryStep([&] { inventory.LeaveDocument(&document); });
    inventory.FinishRun();
    document.Pop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-inventories");
    static const bool started = [] {
        Check(GOLibraryStartup());
        Check(GrLibraryInit());
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        return true;
    }();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument document(file, false);
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        TryInventoryStep([&] {
            const int32_t count = std::min(document.GetPageCount(), kMaxInventoryPages);
            for (int32_t i = 0; i < count; ++i)
                pages.push_back(document.GetPage(i));
        });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVInformFonts fonts;
            GOVInformImages images;
            GOVInformColors colors;
            GOVInformOPI opi;
            for (GOVisitorBase* inventory :
                 {static_cast<GOVisitorBase*>(&fonts), static_cast<GOVisitorBase*>(&images),
                  static_cast<GOVisitorBase*>(&colors), static_cast<GOVisitorBase*>(&opi)})
                RunInventory(document, pages, *inventory);
            Check(GOVInformFonts::ReportedFontCount() == 0);
            Check(GOVInformFonts::DuplicateFontCount() == 0);
            Check(GComparisonTolerance::GetTolerance() == GComparisonTolerance::kDefaultTolerance);
            Check(!GComparisonTolerance::GetRelative());
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
    });
    return 0;
}
