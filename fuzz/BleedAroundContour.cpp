// Opens the input bytes as a document and, after a select-all, takes the selected line art of
// its first pages as contours: the contours and their bevel-joined outlines at 2 and 8.5 points
// go through the crossing tests (the check of bleed contours), the artwork is clipped to the
// contours and, on the page's trim box, to the trim box, and the band the check of bleed around
// a contour would sample is built (its step, its inner and outer areas). The bleed is added
// around the contours and around the trim box with hooks that say they are there and extend
// every path to the whole outer contour, so the bands and the new paths are built. Contours with
// NaN, self-touching or huge coordinates may only end in the layers' exceptions or the visitors'
// handlers: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/bleed/GOVAddBleedAroundContour.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/bleed/GOVChangeClipBleedAroundContour.h"
#include "visitors/bleed/GOVCheckBleedAroundContour.h"
#include "visitors/bleed/GOVCheckBleedContours.h"
#include "visitors/bleed/GetSelectedContoursVisitor.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kBleedAroundContourMaxPages = 4;

class FuzzRasterHook : public GOVComputerVisionAddBleedAroundContourSupport {
public:
    bool IsAvailable() const override { return true; }
};

// Extends every object to the whole outer contour.
class FuzzContourHook : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
    bool ComputeExtension(GOVComputerVisionHandle, const CVContourSet*, const CVContourSet* bleed,
                          const CVContourSet*, CVContourSet* result) override {
        if (bleed == nullptr || result == nullptr)
            return false;
        for (int32_t k = 0; k < bleed->GetContourCount(); ++k) {
            const std::vector<GPointBase<double>>& points = bleed->GetContour(k);
            for (size_t i = 0; i < points.size(); ++i) {
                if (i == 0)
                    result->MoveTo(points[i].mX, points[i].mY);
                else
                    result->LineTo(points[i].mX, points[i].mY);
            }
            result->EndContour();
        }
        return true;
    }
};

// The run list of the visitor behind a select-all, each entry over every page.
void BleedAroundContourRun(const GOVisitorBase& visitor, GODocument& document,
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

// The selected contours of the page, their crossings and the sampled band of the check of
// bleed around a contour.
void BuildBand(GOPage& page) {
    GTable<GetSelectedContoursVisitor::Compound> contours;
    GOVBleedObjectSet objects;
    GetSelectedContoursVisitor::ProblemList problems;
    CollectPageContours(&page, contours, &objects, problems);
    OwnedCompounds compounds;
    GOVCheckBleedAroundContour::CompoundsFromContours(contours, compounds.Get());
    GTable<GRectBase<double>> self;
    GTable<GRectBase<double>> mutual;
    FindContourCrossings(compounds.Get(), self, mutual);
    ContoursCross(compounds.Get());
    const GOVCheckBleedAroundContour check;
    const double step =
        check.SampleStep(page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace));
    for (int32_t i = 0; i < compounds.Get().GetCount(); ++i) {
        if (compounds.Get()[i] == nullptr)
            continue;
        for (double distance : {-(step + check.GetMargin()), check.GetOffset()}) {
            visitorfuzz::TryStep([&] {
                const GAutoPtr<GpgCompound> offset = compounds.Get()[i]->Offset(distance, 1, 10);
                if (offset.Get())
                    GpgCompound::Simplify(*offset);
            });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-bleedaroundcontour");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    static const bool hooked = [] {
        GOVComputerVisionAddBleedAroundContourSupport::SetInstance(new FuzzRasterHook);
        GOVComputerVisionContourSupport::SetInstance(new FuzzContourHook);
        return true;
    }();
    Check(hooked);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        visitorfuzz::WithFuzzedDocument(
            documents, path, kBleedAroundContourMaxPages,
            [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                for (double offset : {2.0, 8.5}) {
                    GOVCheckBleedContours check;
                    check.SetOffset(offset);
                    BleedAroundContourRun(check, document, pages);
                }
                GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                for (const GSharedObject<GOPage>& page : pages)
                    visitorfuzz::TryStep([&] {
                        page->Process(all);
                        BuildBand(*page);
                    });
                BleedAroundContourRun(GOVCheckBleedAroundContour(), document, pages);
                GOVAddBleedAroundContour add;
                BleedAroundContourRun(add, document, pages);
                add.SetUseTrimBox(true);
                add.SetUseInnerOuter(true);
                BleedAroundContourRun(add, document, pages);
                GOVChangeClipBleedAroundContour clip;
                BleedAroundContourRun(clip, document, pages);
                clip.SetUseTrimBox(true);
                BleedAroundContourRun(clip, document, pages);
            });
    });
    return 0;
}
