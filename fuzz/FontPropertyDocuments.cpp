// Opens the input bytes as a model document and runs the font property visitors over its first
// 8 pages as an action list runs them (behind a select-all): the subset, standard-14 and
// emulation selects, the artificial bold, italic and outline checks (whose bold select measures
// every glyph of a page), the x-height select and check, the licence and safe type zone
// selects, the parent-content select, the glyph-set removal and the word splitting (TJ arrays
// and spaces cut into new texts); the document is saved and read back. The installed fonts are
// those of two small folders, scanned once. Hostile content, font dictionaries and programs may
// only end in the layers' exceptions: never a crash, a hang or unbounded memory. The seeds are
// fixtures of tests/visitors/fontsimages.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"
#include "visitors/fontsimages/GOVChangeSplitInWords.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontLicense.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxFontPropertyPages = 8;

template <class Step>
void TryFontPropertyStep(Step step) {
    try {
        step();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // A refusal of the document model or the font layer that leaves the walk.
    }
}

bool StartFontPropertyFuzzing() {
    Check(GrLibraryInit());
    RegisterVisitorFrameworkMessages();
    GOVLibraryMessageTables();
    GOVInstallFontsImagesVisitors();
    Check(GOVLibraryStartup());
    auto files = std::make_unique<GFFileManager>();
    files->AddFolder(GPathName("/usr/share/fonts/truetype/dejavu"));
    files->AddFolder(GPathName("/usr/share/fonts/truetype/liberation2"));
    files->FinishAll();
    // Lives as long as the process: the factory keeps using it.
    static GFParsedStreamManagerFiles manager(std::move(files));
    GOObjectFactory::Instance()->SetParsedStreamManager(&manager);
    return true;
}

void RunFontPropertyActions(GODocument& document, const std::vector<GOVisitorBase*>& actions) {
    std::vector<GSharedObject<GOPage>> pages;
    const int32_t count = std::min(document.GetPageCount(), kMaxFontPropertyPages);
    for (int32_t i = 0; i < count; ++i)
        TryFontPropertyStep([&] { pages.push_back(document.GetPage(i)); });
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
            TryFontPropertyStep([&] { document.Process(*entry); });
            for (const GSharedObject<GOPage>& page : pages)
                TryFontPropertyStep([&] { page->Process(*entry); });
            TryFontPropertyStep([&] { entry->LeaveDocument(&document); });
        }
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishRun();
        for (const GSharedObject<GOPage>& page : pages)
            TryFontPropertyStep([&] { page->CommitContent(true); });
        pages.clear();
        scope.End();
    }
    GOContextStack::Pop(token);
}

void ReadFontPropertyDocumentBack(const GPathName& path) {
    GODocument again{path};
    const int32_t count = std::min(again.GetPageCount(), kMaxFontPropertyPages);
    for (int32_t i = 0; i < count; ++i)
        TryFontPropertyStep([&] { again.GetPage(i)->GetContent(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-font-properties");
    static const GPathName splitPath = StartDocumentFuzzing("fuzz-font-properties-split");
    static const bool started = StartFontPropertyFuzzing();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        GOVSelectFontSubsetted subsetted;
        GOVSelectFontStandard14 standard14;
        GOVSelectFontCanBeEmulated emulated;
        GOVCheckFontArtificial bold(1);
        GOVCheckFontArtificial italic(2);
        GOVCheckFontArtificial outline(3);
        GOVSelectFontXHeight xHeight(6, 4.0, true);
        GOVCheckFontXHeight checkXHeight(5, 4.0);
        GOVSelectFontLicense licence(true, true, true, true);
        GOVSelectNotInSafeTypeZone zone(2, 10, 20, 5, 5, true, false);
        GOVSelectParentContentObject parent;
        GOVChangeRemoveGlyphSet glyphSets;
        GOVChangeSplitInWords split;
        RunFontPropertyActions(document, {&subsetted, &standard14, &emulated, &bold, &italic,
                                          &outline, &xHeight, &checkXHeight, &licence, &zone,
                                          &parent, &glyphSets, &split});
        document.SetSavePath(splitPath);
        document.Save(nullptr);
        saved = true;
    });
    if (saved)
        RunOnDocuments([&](GADocNativeFactory&) { ReadFontPropertyDocumentBack(splitPath); });
    return 0;
}
