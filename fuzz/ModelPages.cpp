// Opens the input bytes as a model document and hands out every page (the first 64), reading
// each page's boxes, rotation, page matrix and orientation, follows a few destinations, then
// inserts, deletes and moves a page. Hostile page trees (loops through /Kids or /Parent, false
// /Count values, leaves of other types) may only end in the object layer's or the model's
// exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxPages = 64;

void ReadPage(GOPage& page) {
    GMatrix matrix;
    page.GetPageMatrix(matrix);
    page.GetRotate();
    page.GetUserUnit();
    for (int32_t code = GOPage::kMediaBox; code <= GOPage::kBleedBox; ++code) {
        try {
            page.HasBox(code);
            page.GetBox(code, true, GOPage::kPageMatrixSpace);
        } catch (const GException&) {
        }
    }
    page.GetOrientation(GOPage::kCropBox);
}

template <class Step>
void Try(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-modelpages");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            Try([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                ReadPage(*page);
            });
        }
        // Destinations: the open action, and names looked up in the name tree or /Dests.
        Try([&] { doc.GetDestinationPage(file.GetRoot().Get("OpenAction")); });
        for (const char* name : {"a", "m", "z", "Chap"}) {
            Try([&] {
                doc.GetDestinationPage(GAString(file, GBuffer(name), GAObjectImp::kCreateDirect));
            });
            Try([&] {
                doc.GetDestinationPage(GAName(file, GBuffer(name), GAObjectImp::kCreateDirect));
            });
        }
        Try([&] { doc.InsertNewPage(count / 2, GRectBase<double>(0, 0, 100, 200)); });
        Try([&] { doc.DeletePage(0); });
        Try([&] { doc.MovePage(0, std::max(1, doc.GetPageCount()) - 1); });
        Try([&] {
            const GSharedObject<GOPage> page = doc.GetPage(0);
            page->SetRotate(-90);
            page->SetBox(GOPage::kTrimBox, GRectBase<double>(-5, -5, 50, 50), true);
            ReadPage(*page);
        });
    });
    return 0;
}
