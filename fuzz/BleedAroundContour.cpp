// Opens the input bytes as a document and, after a select-all, takes the selected line art of
// its first pages as contours: the contours and their bevel-joined outlines at 2 and 8.5 points
// go through the crossing tests (the check of bleed contours), the artwork is clipped to the
// contours and, on the page's trim box, to the trim box, and the band the check of bleed around
// a contour would sample is built (its step, its inner and outer areas). The bleed is added
// around the contours and around the trim box with hooks that say they are there, extend every
// path to the whole outer contour and hand every rendered region back whole under a full mask,
// so the bands, the new paths and the images of the rendered regions are built. Contours with
// NaN, self-touching or huge coordinates may only end in the layers' exceptions or the visitors'
// handlers: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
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
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBleedAroundContourMaxPages = 4;

// Samples handed back as they were given.
class FuzzImage : public GOVComputerVisionImage {
public:
    FuzzImage(int32_t width, int32_t height, int32_t components, const GBuffer& samples)
        : mWidth(width), mHeight(height), mComponents(components), mSamples(samples) {}
    void Prepare() override {}
    void Encode(GBuffer&) const override {}
    bool GetSamples(int32_t& width, int32_t& height, int32_t& components,
                    GBuffer& out) const override {
        width = mWidth;
        height = mHeight;
        components = mComponents;
        out = mSamples;
        return true;
    }

private:
    int32_t mWidth;
    int32_t mHeight;
    int32_t mComponents;
    GBuffer mSamples;
};

// Gives the rendered region back as the extended image, with a full mask and every channel.
class FuzzRasterHook : public GOVComputerVisionAddBleedAroundContourSupport {
public:
    bool IsAvailable() const override { return true; }
    bool ExtendBleedImage(GInStream& colors, int32_t, int32_t channels,
                          const GRectBase<int32_t>& pixels, const CVContourSet*,
                          const CVContourSet*, int32_t, double, GOVComputerVisionImageHandle& image,
                          GOVComputerVisionImageHandle& mask, GTable<int32_t>& indices) override {
        const int64_t count = int64_t(pixels.mX1 - pixels.mX0) * (pixels.mY1 - pixels.mY0);
        if (channels <= 0 || count <= 0 || count * channels > (int64_t(1) << 26))
            return false;
        GBuffer samples;
        GBuffer chunk;
        while (samples.Length() < count * channels && colors.Read(chunk, 65536) > 0)
            samples += chunk;
        if (samples.Length() != count * channels)
            return false;
        const int32_t width = pixels.mX1 - pixels.mX0;
        const int32_t height = pixels.mY1 - pixels.mY0;
        image = new FuzzImage(width, height, channels, samples);
        const std::string full(size_t(count), '\xff');
        mask = new FuzzImage(width, height, 1, GBuffer(full.data(), int32_t(full.size())));
        for (int32_t c = 0; c < channels; ++c)
            indices.Append(c);
        return true;
    }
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

bool SameOffset(const GpgCompound* a, const GpgCompound* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    const YAGL::CompoundPtr p = a->GetCompound(), q = b->GetCompound();
    if (!p || !q)
        return !p && !q;
    if (p->fillRule != q->fillRule || p->subpaths.size() != q->subpaths.size())
        return false;
    for (size_t i = 0; i < p->subpaths.size(); ++i) {
        const YAGL::Subpath& s = *p->subpaths[i];
        const YAGL::Subpath& t = *q->subpaths[i];
        if (s.closed != t.closed || s.curveRuns != t.curveRuns ||
            s.points.size() != t.points.size())
            return false;
        for (size_t k = 0; k < s.points.size(); ++k)
            if (s.points[k].x != t.points[k].x || s.points[k].y != t.points[k].y)
                return false;
    }
    return true;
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
        const GpgCompound* compound = compounds.Get()[i];
        if (compound == nullptr)
            continue;
        // A clear ring's direct offset must be the general one, point for point.
        const bool clear = IsClearRing(compound);
        for (double distance : {-(step + check.GetMargin()), check.GetOffset()}) {
            visitorfuzz::TryStep([&] {
                const GAutoPtr<GpgCompound> offset =
                    OffsetContour(*compound, clear, distance, 1, 10);
                if (clear)
                    Check(SameOffset(offset.Get(), compound->Offset(distance, 1, 10).Get()));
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
                // Coarse pixels keep the rendered regions small; the pixel limit still holds
                // the huge ones back.
                GOVAddBleedAroundContour add;
                add.SetResolution(24);
                BleedAroundContourRun(add, document, pages);
                add.SetUseTrimBox(true);
                add.SetUseInnerOuter(true);
                add.SetColorSpace(GOVComputerVisionAddBleedAroundContourSupport::kRGB);
                add.SetCompressionType(kGOVImageCompressionFlate);
                add.SetIndexImages(true);
                BleedAroundContourRun(add, document, pages);
                GOVChangeClipBleedAroundContour clip;
                BleedAroundContourRun(clip, document, pages);
                clip.SetUseTrimBox(true);
                BleedAroundContourRun(clip, document, pages);
            });
    });
    return 0;
}
