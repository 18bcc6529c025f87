// Opens the input bytes as a model document and runs the inventories of inks, layers, output
// intents, page boxes and page colour types over it as a run does, into a report database: each
// enters the document, gets the document's layers and its first pages and leaves the document.
// Broken output-intent dictionaries and profiles, boxes, rotations, user units, layer orders,
// configurations and usage dictionaries may only end in the visitor's exception handler: no
// failure leaves the run, nothing crashes or hangs.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVInformInks.h"
#include "visitors/document/GOVInformLayers.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"
#include "visitors/document/GOVInformPageColorType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The layer inventory walks every page to find the layers content uses, and the ink and
// colour-type inventories render each page they get: documents with more pages than this are left
// alone, and only the first pages are handed to the inventories.
constexpr int32_t kMaxPages = 8;
constexpr int32_t kInventoryPages = 2;
constexpr int32_t kMaxLayers = 64;

void StartOnce() {
    static const bool started = [] {
        // The colour settings find the program's default profiles in the resource folder.
        Check(setenv("QZV_FOLDER_23", QZV_ICC_FOLDER, 1) == 0);
        Check(GrLibraryInit());
        Check(GOVLibraryStartup());
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        std::atexit([] { GOVLibraryShutdown(); });
        return true;
    }();
    (void)started;
}

// Every entry takes the document as a run does; none may let a failure out.
void RunInventories(GODocument& document) {
    const int32_t count = document.GetPageCount();
    if (count < 0 || count > kMaxPages)
        return;
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < count && i < kInventoryPages; ++i)
        pages.push_back(document.GetPage(i));
    GTable<GOOCGroup*> groups;
    if (GOOCProperties* properties = document.LoadOptionalContent(false))
        properties->GetOCGroups(groups);
    while (groups.GetCount() > kMaxLayers)
        groups.RemoveAt(groups.GetCount() - 1);

    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    GOVInformOutputIntent intents;
    GOVInformPageBoxes boxes;
    GOVInformLayers layers;
    GOVInformInks inks;
    GOVInformPageColorType colorTypes;
    GOVisitorBase* const entries[] = {&selectAll, &intents, &boxes, &layers, &inks, &colorTypes};
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    document.PushSelection(true);
    try {
        for (GOVisitorBase* entry : entries) {
            if (entry != &selectAll)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            for (const GSharedObject<GOPage>& page : pages) {
                // A page the walk cannot enter (no media box to place it by) fails before the
                // visitor gets it; a run hands that failure to the visitor's handler too.
                try {
                    page->Process(*entry);
                } catch (const GException&) {
                    entry->GetExceptionHandler().HandleException();
                }
            }
            if (entry != &selectAll)
                entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    } catch (const GException&) {
        // Every failure of the inventories belongs in their handlers.
        Check(false);
    }
    document.Pop();
    GOContextStack::Pop(token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-pressinventories");
    StartOnce();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        // Made first, so that it goes last: its slices hold the document until then.
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            const GADoc file = documents.OpenDocument(path, GBuffer(), true);
            GODocument document(file, false);
            bool counted = true;
            try {
                document.ReadPageCount();
            } catch (const GException&) {
                counted = false;
            }
            if (counted)
                RunInventories(document);
        }
        scope.End();
    });
    return 0;
}
