// Takes the input bytes as the content stream of a one-page document (its page 200 x 200, a
// form /Fm1 holding the same content once more) and runs the line-art fixes over it as an action
// list runs them, behind a select-all: making and releasing masks, cropping line art to clips,
// page box and forms (with and without knockout groups and copies), every line-art combination
// and the stroke conversion, then writes the page, saves the document and reads it back. Fuzzed
// geometry (huge coordinates, degenerate curves, empty sub-paths, odd dashes and widths) may only
// end in the layers' exceptions: never a crash, a hang or unbounded memory. The seeds are
// content streams of such paths.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"
#include "visitors/editing/GOVChangeMakeClip.h"
#include "visitors/editing/GOVChangeReleaseClip.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxLineArtInput = 1 << 14;

// A file of four objects: catalog, pages, the page and its content, and the form.
std::string LineArtDocument(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /TrimBox [10 10 190 190] "
        "/Resources << /XObject << /Fm1 5 0 R >> /ExtGState << /GS1 << /CA 0.5 >> >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size() + 12) + " >>\nstream\n" + content +
            "\nq /Fm1 Do Q\nendstream",
        "<< /Type /XObject /Subtype /Form /BBox [20 20 180 180] /Matrix [0.5 0 0 0.5 50 50] "
        "/Length " +
            std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string file = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        std::string number = std::to_string(offset);
        file += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryLineArtStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model, or a stroke the geometry engine cannot outline,
        // that leaves the walk.
    }
}

void RunLineArtActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                       const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->ExpandInto(list);
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TryLineArtStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryLineArtStep([&] { page->Process(*entry); });
        TryLineArtStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxLineArtInput)
        return 0;
    static const GPathName path = StartDocumentFuzzing("fuzz-lineart");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-lineart-saved");
    static const bool started = GrLibraryInit() && GOVEditVisitorsStartup();
    Check(started);
    const std::string file = LineArtDocument(data, size);
    WriteFuzzFile(path, GBuffer(file.data(), int32_t(file.size())));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        TryLineArtStep([&] { pages.push_back(document.GetPage(0)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVChangeConvertStrokeToFill toFill;
            GOVChangeConvertStrokeToFill toFillCopy;
            toFillCopy.mUseKnockoutGroup = false;
            toFillCopy.mCreateCopy = true;
            GOVChangeCropLineArtToClip crop;
            GOVChangeCropLineArtToClip cropCopy(true, true, 4, true, false, true);
            RunLineArtActions(document, pages, {&toFillCopy, &cropCopy});
            for (int32_t operation = GOVChangeCombineLineArt::kUnite;
                 operation <= GOVChangeCombineLineArt::kDivide; ++operation) {
                // Only the first keeps its sources, so that the runs' results do not pile up.
                GOVChangeCombineLineArt combine(operation,
                                                operation == GOVChangeCombineLineArt::kUnite);
                RunLineArtActions(document, pages, {&combine});
            }
            GOVChangeMakeClip makeClip;
            GOVChangeReleaseClip releaseClip;
            RunLineArtActions(document, pages, {&makeClip, &releaseClip, &crop, &toFill});
            GOVChangeCombineLineArt unite(GOVChangeCombineLineArt::kUnite, false);
            RunLineArtActions(document, pages, {&unite});
            for (const GSharedObject<GOPage>& page : pages)
                TryLineArtStep([&] { page->CommitContent(true); });
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the fixes wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            if (again.GetPageCount() > 0)
                TryLineArtStep([&] { again.GetPage(0)->GetContent(); });
        });
    }
    return 0;
}
