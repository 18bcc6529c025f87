// Opens the input bytes as a document and, after a select-all, runs the gap closing over its
// first pages twice: as the fix (results left open put back) and with an undo record, whose undo
// then runs over the same pages; then the contour selection, with and without gaps closed, takes
// the selected paths as its contour, and the offset path grows every path by a copy and shrinks
// it in place. Paths with NaN or huge coordinates, ends in one point, curves
// doubling back and deep forms may only end in the layers' exceptions or the visitors'
// handlers: never a crash, a hang or unbounded memory. After the undo the record is empty.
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
#include "visitors/bleed/CloseGapsUndoRecord.h"
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"
#include "visitors/bleed/GOVChangeOffsetPath.h"
#include "visitors/bleed/GOVChangeUndoCloseGapsInContour.h"
#include "visitors/bleed/GOVSelectInContour.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kCloseGapsMaxPages = 4;

// The run list of the visitor behind a select-all, each entry over every page.
void CloseGapsRun(const GOVisitorBase& visitor, GODocument& document,
                  const std::vector<GSharedObject<GOPage>>& pages) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    visitor.ExpandInto(list);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        GOVisitorBase& entry = *list[i];
        visitorfuzz::TryStep([&] {
            entry.PrepareRun();
            entry.PrepareRecordConfiguration();
            document.Process(entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(entry);
            entry.LeaveDocument(&document);
            entry.FinishRun();
        });
    }
    list.DeleteAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-closegaps");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        visitorfuzz::WithFuzzedDocument(
            documents, path, kCloseGapsMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                CloseGapsRun(GOVChangeCloseGapsInContour(10, true, nullptr, false), document,
                             pages);
                {
                    CloseGapsUndoRecord undo;
                    CloseGapsRun(GOVChangeCloseGapsInContour(25, false, &undo, true), document,
                                 pages);
                    GOVChangeUndoCloseGapsInContour restore(&undo);
                    for (const GSharedObject<GOPage>& page : pages)
                        visitorfuzz::TryStep([&] { page->Process(restore); });
                    Check(undo.IsEmpty());
                }
                CloseGapsRun(GOVSelectInContour(GOVSelectInContour::kPartlyInside, true, 10),
                             document, pages);
                CloseGapsRun(GOVSelectInContour(GOVSelectInContour::kCovering, false, 10), document,
                             pages);
                GOVChangeOffsetPath grow;
                grow.SetDistance(4);
                grow.SetJoinType(GOVChangeOffsetPath::kRoundJoin);
                CloseGapsRun(grow, document, pages);
                GOVChangeOffsetPath shrink;
                shrink.SetDistance(-2);
                shrink.SetCreateCopy(false);
                CloseGapsRun(shrink, document, pages);
            });
    });
    return 0;
}
