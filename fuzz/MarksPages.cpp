// Runs the crop-mark select, box setter and check, the registration-mark select and the
// colour-bar select behind a select-all over a one-page document whose content stream is the
// fuzzed input, the page painted in CMYK, gray, a spot colour and the all-colorants Separation;
// then saves the document and reads its page again. Pages of thousands of short lines in the mark
// colours must end in bounded time; nothing may crash or take unbounded memory.
//
// Input: the page's content stream.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/marks/GOVChangeSetBoxFromMarks.h"
#include "visitors/marks/GOVCheckCropMarks.h"
#include "visitors/marks/GOVSelectColorBars.h"
#include "visitors/marks/GOVSelectCropMarks.h"
#include "visitors/marks/GOVSelectRegistrationMarks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 1 catalog, 2 pages, 3 page, 4 contents, 5 and 6 tint transforms.
std::string MarksPagesDocument(const std::string& content) {
    const std::string tint = "{0 exch 0 0}";
    const std::string all = "{dup dup dup}";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /TrimBox [30 30 270 270] "
        "/BleedBox [20 20 280 280] /Contents 4 0 R /Resources << /ColorSpace << /S [/Separation "
        "/Spot /DeviceCMYK 5 0 R] /A [/Separation /All /DeviceCMYK 6 0 R] >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint.size()) + " >>\nstream\n" + tint + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(all.size()) + " >>\nstream\n" + all + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-markspages");
    static const GPathName saved = StartDocumentFuzzing("fuzz-markspages-saved");
    static const bool started = GrLibraryInit();
    Check(started);
    const std::string bytes =
        MarksPagesDocument(std::string(reinterpret_cast<const char*>(data), size));
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        {
            GODocument document{path};
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            std::vector<GSharedObject<GOPage>> pages;
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVSelectCropMarks select;
            GOVChangeSetBoxFromMarks change;
            GOVCheckCropMarks check;
            GOVSelectRegistrationMarks registration;
            GOVSelectColorBars bars(11.3386, 16.5, 2.2);
            visitorfuzz::RunActionsBehindSelectAll(
                document, pages, {&select, &change, &check, &registration, &bars});
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            pages.clear();
            const bool written = visitorfuzz::TrySave(document, saved);
            GOContextStack::Pop(token);
            if (!written)
                return;
        }
        visitorfuzz::ReadFirstPageAgain(saved);
    });
    return 0;
}
