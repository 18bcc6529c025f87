// Opens the input bytes as a document and runs over its first pages, as the visitors that build
// them do, the bounding-box collectors (both predicates, with and without the crop box, the
// fixed collector with and without clipping, the per-element boxes, the selected objects and the
// paths), the page-box selections, the selection relations and the un-sharing of clips in both
// modes, each after a select-all. Infinite or absurd boxes, deep form nesting, empty clipping
// groups and damaged contents may only end in the layers' exceptions or the visitors' handlers:
// never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVGetObjectBBoxes.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/document/GOVSelectByPageBoxLayout.h"
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/document/GOVSelectClippedObjects.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kGeometryCollectorsMaxPages = 8;

void GeometryCollect(GOPage& page) {
    for (bool onlySelected : {false, true})
        for (bool clipToPage : {false, true}) {
            GRectBase<double> box;
            GOVGetClippedBoundingBox collector(onlySelected, clipToPage, &box);
            visitorfuzz::TryStep([&] { page.Process(collector); });
        }
    for (bool useClipping : {false, true}) {
        GRectBase<double> unite, intersect;
        GOVGetFixedBoundingBox collector(true, true, &unite, &intersect);
        collector.SetUseClipping(useClipping);
        visitorfuzz::TryStep([&] { page.Process(collector); });
        collector.GetBoundingBox(unite);
        collector.GetIntersectionBox(intersect);
    }
    GTable<GOVObjectBBox> boxes;
    GOVGetObjectBBoxes objectBoxes(&boxes);
    visitorfuzz::TryStep([&] { page.Process(objectBoxes); });
    GOVGetSelectedObjects selected;
    visitorfuzz::TryStep([&] { page.Process(selected); });
    GTable<GOVCollectedPath> paths;
    GOVCollectPaths collect(&paths);
    visitorfuzz::TryStep([&] { page.Process(collect); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-geometrycollectors");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        visitorfuzz::WithFuzzedDocument(
            documents, path, kGeometryCollectorsMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                visitorfuzz::WalkAsRun(all, document, pages);
                for (const GSharedObject<GOPage>& page : pages)
                    GeometryCollect(*page);

                std::vector<std::unique_ptr<GOVisitorBase>> steps;
                for (int32_t purpose : {777, 778, 779})
                    steps.push_back(
                        std::make_unique<GOVSelectByPageBoxLayout>(purpose, 3, 3, 7777, 8));
                for (int32_t action = 0; action <= 4; ++action)
                    steps.push_back(std::make_unique<GOVSelectByPageOrientation>(action, 4));
                steps.push_back(
                    std::make_unique<GOVSelectByPageFormat>(100, 10, 7, 0, true, true, 2));
                steps.push_back(
                    std::make_unique<GOVSelectDiffPageBoxes>(1, 5, GSizeBase<double>(12, 12)));
                steps.push_back(std::make_unique<GOVSelectMediaBoxOrigin>());
                steps.push_back(std::make_unique<GOVSelectPageRotation>(-90));
                steps.push_back(std::make_unique<GOVSelectClippedObjects>());
                steps.push_back(std::make_unique<GOVSelectPageIfObjSel>(false));
                steps.push_back(std::make_unique<GOVSelectObjIfPageSel>());
                steps.push_back(std::make_unique<GOVSelectClipIfObjectSelected>());
                steps.push_back(std::make_unique<GOVChangeIsolateClippaths>(false));
                steps.push_back(std::make_unique<GOVChangeIsolateClippaths>(true));
                for (const std::unique_ptr<GOVisitorBase>& step : steps) {
                    visitorfuzz::WalkAsRun(*step, document, pages);
                    // The selections grow the stacks: a step back keeps them from filling up.
                    GOVSelectOperator pop(GOVSelectOperator::kRemoveTop);
                    visitorfuzz::WalkAsRun(pop, document, pages);
                }
                for (const GSharedObject<GOPage>& page : pages)
                    GeometryCollect(*page);
            });
    });
    return 0;
}
