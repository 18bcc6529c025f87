// Opens the input bytes as a model document and runs over its first 8 pages, as an action list
// runs them (behind a select-all), the whole-page scaling, the split in half and the selection
// move; then puts added content on every page: a square through the content-object adder into
// every selected content, the document's first page placed as a form fitted into a rectangle,
// the marks of a two-up sheet and a repeated placement of the square; then imposes the pages
// two-up with a gutter and marks. The pages are written, the document saved and the saved file
// read back. Degenerate page matrices, boxes without width and unbounded boxes may only end in
// the layers' exceptions: never a crash, a hang or unbounded memory. The seeds are fixtures of
// the placement and geometry tests.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVAddContentObject.h"
#include "visitors/document/GOVAddImpositionSpecificMarks.h"
#include "visitors/document/GOVAddPageAsForm.h"
#include "visitors/document/GOVChangeImposeDocument.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/document/GOVPlaceGraphicElements.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVChangeScaleEntirePage.h"
#include "visitors/geometry/GOVChangeSplitPagesInHalf.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxPlacementPages = 8;

template <class Step>
void TryPlacementStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

void RunPlacementActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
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
        TryPlacementStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryPlacementStep([&] { page->Process(*entry); });
        TryPlacementStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

std::unique_ptr<GOPath> PlacementSquare() {
    GOPathSegments segments;
    segments.SetRect(GRectBase<double>(0, 0, 20, 20));
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
    path->SetPaintFill(1);
    return path;
}

void PlaceOnPages(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
    std::unique_ptr<GOPath> square = PlacementSquare();
    GTable<GOContentObject*> objects;
    objects.Append(square.get());
    GOVAddGraphicElementsAndRepeatSupport::RepeatRecord fill;
    fill.repeatType = GOVAddGraphicElementsAndRepeatSupport::kFillRegion;
    fill.distance = 5;
    for (const GSharedObject<GOPage>& page : pages) {
        TryPlacementStep([&] {
            GOVAddPageAsForm form(&document, 0, GRectBase<double>(10, 10, 110, 60), 5,
                                  GOPage::kCropBox, 0, 0.5, true, nullptr);
            GOVAddImpositionSpecificMarks marks(12);
            GOVAdd::AddedObjects added;
            form.AddOnVisitPage(page.Get(), added);
            marks.AddOnVisitPage(page.Get(), added);
        });
        TryPlacementStep([&] {
            GMatrix matrix;
            page->GetPageMatrix(matrix);
            const GRectBase<double> region =
                page->GetBox(GOPage::kCropBox, true, GOPage::kPageMatrixSpace);
            GTable<GOContentObject*> placed;
            int32_t status = 0;
            GOVPlaceGraphicElements::PlaceGraphicElements(*page, objects, matrix, region, true,
                                                          GRectBase<double>(0, 0, 30, 30), true,
                                                          fill, fill, true, 1, 1, placed, status);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-placement");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-placement-saved");
    static const bool started = GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(document.GetPageCount(), kMaxPlacementPages);
        for (int32_t i = 0; i < count; ++i)
            TryPlacementStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVChangeScaleEntirePage scale;
            GOVChangeSplitPagesInHalf split;
            GOVChangeMove move(1, 0, GOPage::kCropBox, true);
            RunPlacementActions(document, pages, {&scale, &split, &move});
            // The split added pages: take them too, up to the limit.
            for (int32_t i = int32_t(pages.size());
                 i < std::min(document.GetPageCount(), kMaxPlacementPages); ++i)
                TryPlacementStep([&] { pages.push_back(document.GetPage(i)); });
            GOVAddContentObject add;
            add.SetObject(PlacementSquare());
            RunPlacementActions(document, pages, {&add});
            PlaceOnPages(document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                TryPlacementStep([&] { page->CommitContent(true); });
            // Then the pages imposed two-up with a gutter and marks; the pages placed go.
            GOVChangeImposeDocument impose;
            impose.SetSetting(GBuffer("GutterWidth"),
                              GSharedObject<GValueImp>(new GConcreteValueImp<double>(10)));
            impose.SetSetting(GBuffer("InsertPrinterMarks"),
                              GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
            impose.LoadSettings();
            RunPlacementActions(document, pages, {&impose});
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the actions wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxPlacementPages);
            for (int32_t i = 0; i < count; ++i)
                TryPlacementStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
