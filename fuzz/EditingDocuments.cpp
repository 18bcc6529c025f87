// Opens the input bytes as a model document and runs the object-editing fixes over its first 8
// pages as an action list runs them (behind a select-all; the object order behind a line-art
// selection): the split in characters, a matrix change, the optimal page scaling factor, open,
// close, reverse, split and combine paths, the object order, image indexing and the ProcSet change,
// then writes the pages, saves the document and reads the saved file back. Hostile content may only
// end in the layers' exceptions: never a crash, a hang or unbounded memory. The seeds are fixtures
// of tests/visitors/editing.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVChangeClosePath.h"
#include "visitors/editing/GOVChangeCombinePaths.h"
#include "visitors/editing/GOVChangeLayering.h"
#include "visitors/editing/GOVChangeOpenPath.h"
#include "visitors/editing/GOVChangeProcSet.h"
#include "visitors/editing/GOVChangeReversePath.h"
#include "visitors/editing/GOVChangeScalingFactor.h"
#include "visitors/editing/GOVChangeSplitPath.h"
#include "visitors/editing/GOVIndexImage.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVChangeSplitInCharacters.h"
#include "visitors/library/GOVSelectType.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxEditingPages = 8;
constexpr int32_t kPathKind = 21;
constexpr int32_t kSubPathKind = 17;

template <class Step>
void TryEditingStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

void RunEditingActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                       const std::vector<GOVisitorBase*>& actions) {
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
        TryEditingStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryEditingStep([&] { page->Process(*entry); });
        TryEditingStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-editing");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-editing-saved");
    static const bool started = GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(document.GetPageCount(), kMaxEditingPages);
        for (int32_t i = 0; i < count; ++i)
            TryEditingStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVChangeOpenPath open;
            GOVChangeClosePath close;
            GOVChangeReversePath reverse;
            GOVChangeSplitPath split;
            GOVChangeCombinePaths combine;
            GOVIndexImage index;
            GOVChangeProcSet procSet(GADocParams::kProcSetByVersion);
            GOVSplitMap splitMap;
            GOVChangeSplitInCharacters characters;
            characters.SetSplitMap(&splitMap);
            GOVChangeMatrix move(GMatrix(0.5, 0.2, -0.2, 0.5, 10, 20), true,
                                 GOVChangeMatrix::kVisitorID);
            GOVChangeScalingFactor factor(1.0, 2.0, GOVChangeScalingFactor::kOptimalFactor, true);
            RunEditingActions(document, pages,
                              {&characters, &move, &factor, &open, &close, &reverse, &split,
                               &combine, &index, &procSet});
            GOVSelectType lineArt(GOObjectKindSet(kPathKind) | GOObjectKindSet(kSubPathKind));
            GOVChangeLayering toFront(GOVChangeLayering::kToFront);
            GOVChangeLayering backward(GOVChangeLayering::kBackward);
            RunEditingActions(document, pages, {&lineArt, &toFront, &lineArt, &backward});
            for (const GSharedObject<GOPage>& page : pages)
                TryEditingStep([&] { page->CommitContent(true); });
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the fixes wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxEditingPages);
            for (int32_t i = 0; i < count; ++i)
                TryEditingStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
