// Opens the input bytes as a document and runs the concealed, visible and overlapping-object
// selections in each of their modes over its first pages, as a run walks them: behind a
// select-all, over the document, each page and the document's leave. Self-intersections, NaN and
// huge coordinates, huge matrices, zero-width strokes, deep clipping groups and layers may only
// end in the layers' exceptions or the visitors' handlers: never a crash, a hang or unbounded
// memory, and every run leaves the selection stacks as deep as it found them.
#include "core/containers/GTable.h"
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
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"
#include "visitors/geometry/GOVSelectConcealedObjects.h"
#include "visitors/geometry/GOVSelectOverlappingObjects.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kOverlapMaxPages = 3;
// Objects one page may hold for the map: enough for every seed, bounded for hostile pages.
constexpr int32_t kOverlapMaxObjects = 48;

// The pages whose objects the map may take.
std::vector<GSharedObject<GOPage>> BoundedPages(const std::vector<GSharedObject<GOPage>>& pages) {
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    std::vector<GSharedObject<GOPage>> bounded;
    for (const GSharedObject<GOPage>& page : pages) {
        GTable<ObjectOutline> records;
        bool counted = false;
        visitorfuzz::TryStep([&] {
            page->Process(all);
            GOVGetObjectOutlines outlines(false, false, false, false, &records);
            page->Process(outlines);
            counted = true;
        });
        visitorfuzz::TryStep([&] { page->Process(removeTop); });
        if (counted && records.GetCount() <= kOverlapMaxObjects)
            bounded.push_back(page);
    }
    return bounded;
}

void RunSelections(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
    std::vector<std::unique_ptr<GOVisitorBase>> actions;
    for (int32_t mode : {0, 1})
        for (int32_t source : {0, 1, 2})
            actions.emplace_back(new GOVSelectConcealedObjects(mode, source));
    for (int32_t method : {0, 1, 2, 3})
        actions.emplace_back(new GOVSelectOverlappingObjects(method));
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& action : actions)
        action->ExpandInto(list);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        visitorfuzz::WalkAsRun(*list[i], document, pages);
        delete list[i];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-overlapselections");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        visitorfuzz::WithFuzzedDocument(
            documents, path, kOverlapMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                RunSelections(document, BoundedPages(pages));
            });
    });
    return 0;
}
