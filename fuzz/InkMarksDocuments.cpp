// Opens the input bytes as a model document and runs the ink-mark actions over its first 8 pages
// as an action list runs them (behind a select-all): the colour bar with repeat and two tints,
// the ink names with patches and coloured labels in DejaVu Sans, and the registration targets;
// then writes the pages, saves the document and reads the saved file back. Colorant names of any
// bytes, DeviceN spaces of many colorants, Indexed spaces over DeviceN, boxes without width or
// far out may only end in the layers' exceptions: never a crash, a hang or unbounded memory. The
// seeds are pages of such inks and boxes.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVAddRegistrationMarks.h"
#include "visitors/marks/GOVAddSeparationNames.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxInkMarkPages = 8;

// The label font comes from the system's DejaVu folder.
void InstallInkMarkFonts() {
    static std::unique_ptr<GFParsedStreamManagerFiles> manager = [] {
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName("/usr/share/fonts/truetype/dejavu"));
        return std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
    }();
    GOObjectFactory::Instance()->SetParsedStreamManager(manager.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-ink-marks");
    static const GPathName savedPath = StartDocumentFuzzing("fuzz-ink-marks-saved");
    static const bool started = GrLibraryInit();
    Check(started);
    InstallInkMarkFonts();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(document.GetPageCount(), kMaxInkMarkPages);
        for (int32_t i = 0; i < count; ++i)
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(i)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVAddColorBar bar;
            bar.mTints.Append(0.5);
            bar.mExcludeZero = false;
            GOVAddSeparationNames names;
            names.mFontName = GString("DejaVuSans");
            names.mColorVisualization = {true, true};
            names.mRotation = 90;
            GOVAddRegistrationMarks marks(GOVAddRegistrationMarks::kQuarkXPress);
            visitorfuzz::RunActionsBehindSelectAll(document, pages, {&bar, &names, &marks});
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            pages.clear();
            scope.End();
        }
        GOContextStack::Pop(token);
        document.SetSavePath(savedPath);
        document.Save(nullptr);
        saved = true;
    });
    // What the actions wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{savedPath};
            const int32_t count = std::min(again.GetPageCount(), kMaxInkMarkPages);
            for (int32_t i = 0; i < count; ++i)
                visitorfuzz::TryStep([&] { again.GetPage(i)->GetContent(); });
        });
    }
    return 0;
}
