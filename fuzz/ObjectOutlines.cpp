// Opens the input bytes as a document and, after a select-all, collects the object outlines of
// its first pages with the option sets the overlap selections use, builds the overlap-map matrix
// and feeds the outlines through it into a planar map that is computed and released.
// Self-intersections, NaN and huge coordinates, huge matrices, zero-width strokes and deep
// clipping groups may only end in the layers' exceptions or the visitors' handlers: never a
// crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t kObjectOutlinesMaxPages = 4;
// Outlines fed into one map: enough for every seed, bounded for hostile pages.
constexpr int32_t kObjectOutlinesMaxMapped = 64;

template <class Step>
void OutlinesTry(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model, or a stroke the geometry engine cannot outline,
        // that leaves the walk.
    }
}

void OutlinesFeed(GeoMapper::Input::TStack& stack, const GeoMapper::TElementAttribute& attribute,
                  const GOPathSegments* outline, int32_t rule, const GMatrix& matrix) {
    if (outline == nullptr)
        return;
    GeoMapper::Input::TPath* path = stack.NewPath();
    path->FillRule = rule;
    AddOutlineToMapPath(*outline, matrix, *path);
    stack.RootGroup()->AddElement(path, &attribute);
}

void OutlinesOfPage(GOPage& page) {
    bool mappable = false;
    GMatrix matrix;
    OutlinesTry([&] { matrix = GetOverlapMapMatrix(page, &mappable); });
    const bool options[][4] = {
        {true, false, false, true}, {true, true, false, false}, {true, true, true, false}};
    for (const auto& o : options) {
        GTable<ObjectOutline> records;
        GOVGetObjectOutlines outlines(o[0], o[1], o[2], o[3], &records);
        OutlinesTry([&] { page.Process(outlines); });
        if (!mappable)
            continue;
        OutlinesTry([&] {
            GeoMapper::TOpaqueElementAttribute attribute;
            GeoMapper::Input::TStack stack;
            const int32_t count = std::min(records.GetCount(), kObjectOutlinesMaxMapped);
            for (int32_t i = 0; i < count; ++i) {
                OutlinesFeed(stack, attribute, records[i].GetFillOutline(),
                             records[i].fillRule == 2 ? 11 : 10, matrix);
                OutlinesFeed(stack, attribute, records[i].GetStrokeOutline(), 11, matrix);
            }
            GeoMapper::TMap map;
            GeoMapper::ComputeMap(map, stack, nullptr);
            GeoMapper::ReleaseMap(map);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-objectoutlines");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument document(file, false);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        OutlinesTry([&] {
            const int32_t count = std::min(document.GetPageCount(), kObjectOutlinesMaxPages);
            for (int32_t i = 0; i < count; ++i)
                pages.push_back(document.GetPage(i));
        });
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        OutlinesTry([&] {
            all.PrepareRun();
            document.Process(all);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(all);
            all.LeaveDocument(&document);
            all.FinishRun();
        });
        for (const GSharedObject<GOPage>& page : pages)
            OutlinesOfPage(*page);
        pages.clear();
        GOContextStack::Pop(current);
        scope.End();
    });
    return 0;
}
