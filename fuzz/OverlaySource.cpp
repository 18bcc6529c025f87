// Takes the input bytes as the source file of the overlay action, run as an action list over a
// new three-page document: the source is opened (an encrypted one with a wrong password and a
// user who cancels the prompt), its hidden layers are flattened away, and its pages are placed
// on the target pages under a repetition policy, scaling, anchor, opacity and side that the
// input's size chooses. Whatever the file holds may only end in the layers' exceptions or in
// the action's failure reports: never a crash, a hang or unbounded memory. The seeds are pages
// of the overlay and copied-graphics tests: plain, layered, encrypted, with a form, cut short.
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/marks/GOVAddOverlayPDF.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMaxOverlayInput = 1 << 18;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-overlay-source");
    static const bool started = GrLibraryInit();
    Check(started);
    if (size > kMaxOverlayInput)
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document(true);
        for (int32_t i = 0; i < 3; ++i)
            document.InsertNewPage(i, GRectBase<double>(0, 0, 300, 200));
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        try {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            std::vector<GSharedObject<GOPage>> pages;
            for (int32_t i = 0; i < 3; ++i)
                visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(i)); });
            GOVAddOverlayPDF overlay;
            overlay.mSourcePath = path;
            overlay.mPassword = GBuffer("not-the-password");
            overlay.mRepetitionPolicy = int32_t(size % 3);
            overlay.mScalingOption = int32_t(size % 7);
            overlay.mAlignmentOption = int32_t(size % 9);
            overlay.mSourcePageBox = int32_t(size % 5) + 1;
            overlay.mAlphaPercentage = (size % 2) != 0 ? 0.4 : 1.0;
            overlay.mUnderlaySourceContent = (size % 4) >= 2;
            overlay.mAreaEntryStyle = (size % 8) >= 4;
            overlay.mOverlayRegion = GRectBase<double>(10, 10, 150, 90);
            overlay.PublishValues();
            visitorfuzz::RunActionsBehindSelectAll(document, pages, {&overlay});
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
        } catch (...) {
            GOContextStack::Pop(token);
            throw;
        }
        GOContextStack::Pop(token);
    });
    return 0;
}
