// Builds a one-page document around fuzzed page boxes, a fuzzed page content and a fuzzed form
// (its dictionary entries and content, placed twice, once inside a knockout group form) and runs
// add bleed over it as a run list does, with the switches, margins and options the options
// bytes choose: so the bleed decisions, the extension and the mirror passes (and the clipping
// outline and painted regions they use) meet degenerate and infinite boxes, empty clipping
// groups, nested knockout forms and whatever else the input holds. With one option bit a contour
// service is installed that continues every shape, so that the shape extension runs too. The
// result is saved and read again. Hostile data may only end in reports or in exceptions the
// visitors' handlers take: never a crash, a hang or unbounded memory.
//
// Input: two bytes of options, then the page dictionary's extra entries (boxes, /Rotate), a NUL,
// the page content, a NUL, the form dictionary's extra entries, a NUL and the form content
// (missing parts are empty).
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/bleed/GOVAddBleed.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bounds the work one input may ask for.
constexpr size_t kBleedStepsMaxPart = 1 << 14;

struct FuzzedPage {
    uint8_t options = 0;
    uint8_t more = 0;
    std::string pageEntries;
    std::string content;
    std::string formEntries;
    std::string formContent;
};

FuzzedPage SplitPageInput(const uint8_t* data, size_t size) {
    FuzzedPage parts;
    if (size > 0)
        parts.options = data[0];
    if (size > 1)
        parts.more = data[1];
    if (size > 2)
        SplitAtNulBytes(
            data + 2, size - 2,
            {&parts.pageEntries, &parts.content, &parts.formEntries, &parts.formContent});
    for (std::string* part :
         {&parts.pageEntries, &parts.content, &parts.formEntries, &parts.formContent})
        if (part->size() > kBleedStepsMaxPart)
            part->resize(kBleedStepsMaxPart);
    return parts;
}

std::string Stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// 1 catalog, 2 pages, 3 page, 4 contents, 5 the fuzzed form, 6 a knockout group form holding
// the fuzzed one, 7 an image.
std::string BuildBleedDocument(const FuzzedPage& parts) {
    const std::string content = "q " + parts.content + "\nQ /Fm0 Do /Fm1 Do q 40 0 0 30 5 5 cm " +
                                "/Im0 Do Q 0 g 20 20 200 200 re f\n";
    const std::string outer = "q 0.7 0.7 -0.7 0.7 100 0 cm /Fm0 Do Q\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /TrimBox [20 20 280 280] "
        "/BleedBox [11 11 289 289] " +
            parts.pageEntries +
            " /Contents 4 0 R /Resources << /XObject << /Fm0 5 0 R /Fm1 6 0 R /Im0 7 0 R >> >> "
            ">>",
        Stream("", content),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] " + parts.formEntries,
               parts.formContent),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 300 300] /Group << /S /Transparency "
               "/K true >> /Resources << /XObject << /Fm0 5 0 R >> >>",
               outer),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
               "/ColorSpace /DeviceGray",
               "\x10\x80\xf0\x40"),
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

// A contour service that continues every shape by a square reaching out of the page.
class SquareExtension : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
    bool ComputeExtension(GOVComputerVisionHandle, const CVContourSet*, const CVContourSet*,
                          const CVContourSet*, CVContourSet* result) override {
        if (result == nullptr)
            return false;
        result->MoveTo(-50, -50);
        result->LineTo(60, -50);
        result->LineTo(60, 60);
        result->LineTo(-50, 60);
        result->EndContour();
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-bleedsteps");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-bleedsteps-fixed");
    static const bool started = GrLibraryInit();
    Check(started);
    const FuzzedPage parts = SplitPageInput(data, size);
    const std::string bytes = BuildBleedDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const uint8_t options = parts.options;
    const uint8_t more = parts.more;
    const bool contourService = (more & 0x80) != 0;
    if (contourService)
        GOVComputerVisionContourSupport::SetInstance(new SquareExtension);
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        {
            GODocument document{path};
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            std::vector<GSharedObject<GOPage>> pages;
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
            {
                GrReportDatabase database;
                GrReportDatabaseScope scope;
                GrReportDatabase::Push(&database, scope);
                GOVAddBleed add;
                for (int32_t side = 0; side < 4; ++side) {
                    add.SetSide(side, (options & (1 << side)) != 0);
                    // Margins from none to beyond the page.
                    add.SetMargin(side, ((more >> (side * 2)) & 3) * 70.0 * (side % 2 ? 1 : 0.01));
                }
                add.SetMirrorMargins((options & 0x10) != 0);
                add.SetCorners((options & 0x20) != 0);
                add.SetOnlyMirror((options & 0x40) != 0);
                add.SetAllowMirrorText((options & 0x80) != 0);
                add.SetAllowFillWhenMirroring((more & 0x01) != 0);
                add.SetKeepOKObjectsInBleedArea((more & 0x02) != 0);
                visitorfuzz::RunActionsBehindSelectAll(document, pages, {&add});
            }
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    // The built-in service again: not available.
    if (contourService)
        GOVComputerVisionContourSupport::SetInstance(new GOVComputerVisionContourSupport);
    return 0;
}
