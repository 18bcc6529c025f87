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
#include "fuzz/VisitorRunFuzzSupport.h"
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
    visitorfuzz::TryStep([&] { matrix = GetOverlapMapMatrix(page, &mappable); });
    const bool options[][4] = {
        {true, false, false, true}, {true, true, false, false}, {true, true, true, false}};
    for (const auto& o : options) {
        GTable<ObjectOutline> records;
        GOVGetObjectOutlines outlines(o[0], o[1], o[2], o[3], &records);
        visitorfuzz::TryStep([&] { page.Process(outlines); });
        if (!mappable)
            continue;
        visitorfuzz::TryStep([&] {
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
        visitorfuzz::WithFuzzedDocument(
            documents, path, kObjectOutlinesMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                visitorfuzz::WalkAsRun(all, document, pages);
                for (const GSharedObject<GOPage>& page : pages)
                    OutlinesOfPage(*page);
            });
    });
    return 0;
}
