// Opens the input bytes as a model document and runs the font checks and fixes over its first 8
// pages as an action list runs them (behind a select-all): the font-type checks and select, the
// embedding and OpenType checks, the missing characters check, the complete-subset check and the
// embed-font fix (subsets built when the document is left); the document is saved and read back,
// and the saved file goes through the un-embed fix, is saved again and read back once more. The
// installed fonts are those of two small folders, scanned once. Hostile font dictionaries and
// programs may only end in the layers' exceptions: never a crash, a hang or unbounded memory.
// The seeds are fixtures of tests/visitors/fontsimages.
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
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxFontPages = 8;

template <class Step>
void TryFontStep(Step step) {
    try {
        step();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // A refusal of the document model or the font layer that leaves the walk.
    }
}

bool StartFontVisitorFuzzing() {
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

void RunFontActions(GODocument& document, const std::vector<GOVisitorBase*>& actions) {
    std::vector<GSharedObject<GOPage>> pages;
    const int32_t count = std::min(document.GetPageCount(), kMaxFontPages);
    for (int32_t i = 0; i < count; ++i)
        TryFontStep([&] { pages.push_back(document.GetPage(i)); });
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
            TryFontStep([&] { document.Process(*entry); });
            for (const GSharedObject<GOPage>& page : pages)
                TryFontStep([&] { page->Process(*entry); });
            TryFontStep([&] { entry->LeaveDocument(&document); });
        }
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishRun();
        for (const GSharedObject<GOPage>& page : pages)
            TryFontStep([&] { page->CommitContent(true); });
        pages.clear();
        scope.End();
    }
    GOContextStack::Pop(token);
}

void ReadFontDocumentBack(const GPathName& path) {
    GODocument again{path};
    const int32_t count = std::min(again.GetPageCount(), kMaxFontPages);
    for (int32_t i = 0; i < count; ++i)
        TryFontStep([&] { again.GetPage(i)->GetContent(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-fonts");
    static const GPathName embeddedPath = StartDocumentFuzzing("fuzz-fonts-embedded");
    static const GPathName unembeddedPath = StartDocumentFuzzing("fuzz-fonts-unembedded");
    static const bool started = StartFontVisitorFuzzing();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        GOVCheckFontType type1(1, false, false);
        GOVCheckFontType type7(7, true, true);
        GOVSelectFontType selectType(5);
        GOVCheckFontEmbedded embedded(true, false);
        GOVCheckOpenTypeEmbedded openType(true);
        GOVCheckMissingCharacters missing(true);
        GOVCheckFontComplSubset subset(true, true);
        GOVChangeEmbedFont embed(3, true, 2);
        RunFontActions(document, {&type1, &type7, &selectType, &embedded, &openType, &missing,
                                  &embed, &subset});
        document.SetSavePath(embeddedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the embed fix wrote must read back, and go through the un-embed fix.
    if (!saved)
        return 0;
    saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        ReadFontDocumentBack(embeddedPath);
        GODocument document{embeddedPath};
        GOVUnEmbedFont unembed(false);
        GOVChangeEmbedFont complete(0, true, 0);
        GOVUnEmbedFont emulation(true);
        RunFontActions(document, {&unembed, &complete, &emulation});
        document.SetSavePath(unembeddedPath);
        document.Save(nullptr);
        saved = true;
    });
    if (saved)
        RunOnDocuments([&](GADocNativeFactory&) { ReadFontDocumentBack(unembeddedPath); });
    return 0;
}
