// Fuzzed page-piece dictionaries of a form XObject through the barcode readers and the barcode
// select and check actions: the input is the body of the form's /PieceInfo dictionary in a
// one-page document that paints the form twice (once inside another form). Every reader is
// asked whether or not the form is a barcode, and the type selection and both checks run behind
// a select-all as a run list drives them. Wrong types, loops and missing entries may only end
// in the object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "pdf/native/GADocNativeFactory.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"
#include "visitors/marks/GOVCheckTolvaBarcodeType.h"
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"
#include "visitors/marks/GOVSelectTolvaBarcodeType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxPieceInput = 1 << 16;

std::string PagePieceDocument(const std::string& pieceInfo) {
    const std::string content = "q /F1 Do Q q 1 0 0 1 50 0 cm /F2 Do Q\n";
    const std::string square = "0.5 g 0 0 30 30 re f\n";
    const std::string outer = "/F1 Do\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << "
        "/XObject << /F1 5 0 R /F2 6 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] /PieceInfo << " + pieceInfo +
            " >> /Length " + std::to_string(square.size()) + " >>\nstream\n" + square +
            "\nendstream",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] /Resources << /XObject << /F1 5 0 R "
        ">> >> /Length " +
            std::to_string(outer.size()) + " >>\nstream\n" + outer + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

void AskReaders(GOContent& content, int32_t depth) {
    if (depth > 4)
        return;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        auto* form = dynamic_cast<GOForm*>(content.GetAt(i));
        if (form == nullptr)
            continue;
        visitorfuzz::TryStep([&] {
            GOTolvaBarcodeSupport::IsTolvaBarcode(*form);
            GOTolvaBarcodeSupport::GetLayout(*form);
        });
        // The readers are asked even of forms that are no barcode: they may refuse, not fail.
        visitorfuzz::TryStep([&] { GOTolvaBarcodeSupport::GetBarcodeType(*form); });
        visitorfuzz::TryStep([&] { GOTolvaBarcodeSupport::GetBarcodeTypeName(*form); });
        visitorfuzz::TryStep([&] { GOTolvaBarcodeSupport::GetBarcodeValue(*form); });
        visitorfuzz::TryStep([&] {
            if (GOContent* inner = form->GetContent())
                AskReaders(*inner, depth + 1);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-pagepiecebarcodes");
    static const bool started = GrLibraryInit();
    Check(started);
    if (size > kMaxPieceInput)
        return 0;
    const std::string bytes =
        PagePieceDocument(std::string(reinterpret_cast<const char*>(data), size));
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        for (const GSharedObject<GOPage>& page : pages)
            visitorfuzz::TryStep([&] {
                if (GOContent* content = page->GetContent())
                    AskReaders(*content, 0);
            });
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GOVSelectTolvaBarcodeType select(7, true);
        GOVCheckTolvaBarcodeType typeCheck;
        GOVCheckTolvaBarcodeValue valueCheck;
        valueCheck.mBarcodeValue = GString("(A|B");
        valueCheck.mRegex = (size % 2) == 0;
        valueCheck.mOperation = GOVCheckTolvaBarcodeValue::kContains;
        visitorfuzz::RunActionsBehindSelectAll(document, pages, {&select, &typeCheck, &valueCheck});
        GOContextStack::Pop(token);
    });
    return 0;
}
