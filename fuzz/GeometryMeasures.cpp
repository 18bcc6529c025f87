// Opens the input bytes as a document and runs over its first pages, each after a select-all,
// the page selections by paths, images and nodes and the node check, the path selections and the
// dash-phase selection, check and fix, the size, skew, rotation and mirror selections, the
// outside-mask, overlap, hit and close-to-edge selections, the page-box properties, the line-art
// length (each sub-path and the document total) and the dense-graphics selection with ordinary,
// tiny, zero and negative windows. Not-a-number and huge coordinates, absurd boxes and millions
// of nodes may only end in the layers' exceptions or the visitors' handlers: never a crash, a
// hang or unbounded memory.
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
#include "visitors/document/GOVCheckNumberOfNodesOnPage.h"
#include "visitors/document/GOVNegativeDashPatternPhase.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"
#include "visitors/document/GOVSelectClosedPaths.h"
#include "visitors/document/GOVSelectFlipped.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectOutsideMask.h"
#include "visitors/document/GOVSelectOverlapping.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"
#include "visitors/document/GOVSelectRotated.h"
#include "visitors/document/GOVSelectSize.h"
#include "visitors/document/GOVSelectSkewed.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"
#include "visitors/geometry/GOVPageBoxProps.h"
#include "visitors/geometry/GOVSelectDenseGraphics.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kGeometryMeasuresMaxPages = 4;

std::unique_ptr<GOVisitorBase> Dense(int32_t threshold, double window) {
    auto dense = std::make_unique<GOVSelectDenseGraphics>();
    dense->SetThreshold(threshold);
    dense->SetWindowSize(window);
    return dense;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-geometrymeasures");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        visitorfuzz::WithFuzzedDocument(
            documents, path, kGeometryMeasuresMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                const double nan = std::numeric_limits<double>::quiet_NaN();
                std::vector<std::unique_ptr<GOVisitorBase>> steps;
                steps.push_back(std::make_unique<GOVSelectPageByNumberOfElements>(0, 6, 0));
                steps.push_back(std::make_unique<GOVSelectPageByNumberOfElements>(1, 3, 2));
                steps.push_back(std::make_unique<GOVSelectPageByNumberOfNodes>(6, 10000));
                steps.push_back(std::make_unique<GOVCheckNumberOfNodesOnPage>(1, 10000));
                steps.push_back(std::make_unique<GOVSelectByPathLength>(6, 4));
                steps.push_back(std::make_unique<GOVSelectClosedPaths>());
                steps.push_back(std::make_unique<GOVSelectSubPathsFromPath>());
                steps.push_back(std::make_unique<GOVSelectPathFromSubPath>(true));
                steps.push_back(std::make_unique<GOVSelectNegativeDashPatternPhase>());
                steps.push_back(std::make_unique<GOVCheckNegativeDashPatternPhase>());
                steps.push_back(std::make_unique<GOVChangeNegativeDashPatternPhase>());
                steps.push_back(std::make_unique<GOVSelectSize>());
                steps.push_back(std::make_unique<GOVSelectSkewed>());
                steps.push_back(std::make_unique<GOVSelectRotated>(30, 6, true, true));
                steps.push_back(std::make_unique<GOVSelectFlipped>());
                steps.push_back(std::make_unique<GOVSelectOutsideMask>(true));
                steps.push_back(std::make_unique<GOVSelectOverlapping>());
                steps.push_back(std::make_unique<GOVSelectHitElement>(
                    GRectBase<double>(0, 0, 100, 100), false, false, true));
                steps.push_back(std::make_unique<GOVSelectHitElement>(
                    GRectBase<double>(nan, 0, 1, 1), true, true, false));
                steps.push_back(std::make_unique<GOVSelectCloseToPageEdge>(10, 10, 10, 10, true, 5,
                                                                           3, 3, 3, 3, true, true));
                steps.push_back(std::make_unique<GOVSelectCloseToPageEdge>(
                    10, 10, 10, 10, false, 4, 3, 3, 3, 3, false, false));
                for (int32_t option = 314; option <= 317; ++option)
                    steps.push_back(std::make_unique<GOVCheckPageBoxProps>(option, 5, 4, 3, 1));
                steps.push_back(std::make_unique<GOVCheckLengthOfLineArt>(6, 1, 0));
                steps.push_back(std::make_unique<GOVCheckLengthOfLineArt>(1, 1e300, 1));
                steps.push_back(Dense(100, 10));
                steps.push_back(Dense(1, 1e-9));
                steps.push_back(Dense(0, 0));
                steps.push_back(Dense(-5, -10));
                steps.push_back(Dense(100, nan));
                for (const std::unique_ptr<GOVisitorBase>& step : steps) {
                    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                    visitorfuzz::WalkAsRun(all, document, pages);
                    visitorfuzz::WalkAsRun(*step, document, pages);
                    // The selections grow the stacks: steps back keep them from filling up.
                    for (int32_t i = 0; i < 2; ++i) {
                        GOVSelectOperator pop(GOVSelectOperator::kRemoveTop);
                        visitorfuzz::WalkAsRun(pop, document, pages);
                    }
                }
            });
    });
    return 0;
}
