// Reads a fuzzed stored record of the add-barcode action over the object repository of a one-page
// document (colour entries under the colour tags, a font dictionary under its tag, numbers of
// any type and range under the others), asks for its name, description and validation, runs it
// behind a select-all as a run list does (the built-in encoder makes nothing, so every page is
// reported as failed), and writes it to a new record that a fresh action reads back with the same
// type, placement mode and Data Matrix settings. Nothing may crash, hang or take unbounded memory;
// refusals of the layers beneath are fine answers.
//
// Input: one byte of options, then the record dictionary's body. Option bit 0 names, under the
// first two colour tags, the repository entries of colours written beforehand.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/marks/GOVAddBarcode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxRecordInput = 1 << 16;

// 1 catalog, 2 pages, 3 page, 4 contents, 5 the record dictionary.
std::string AddBarcodeDocument(const std::string& record) {
    const std::string content = "0.5 g 10 10 30 30 re f\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /CropBox [10 10 190 90] "
        "/Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont "
        "/Helvetica >> >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< " + record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

void ReadAndRun(GODocument& document, std::vector<GSharedObject<GOPage>>& pages, const GADict& dict,
                uint8_t options) {
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOTaggedRecord record(dict, false, false);
    record.SetRepository(&repository);
    if ((options & 1) != 0)
        visitorfuzz::TryStep([&] {
            // A record of the defaults stores both colours; its entries are named in the fuzzed
            // one.
            GOVAddBarcode writer;
            GOTaggedRecord written(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect),
                                   false, false);
            written.SetRepository(&repository);
            writer.WriteSettings(written);
            for (int32_t tag = GOVisitorIdentity::kMaxID; tag < GOVisitorIdentity::kMaxID + 2;
                 ++tag) {
                GBuffer entry;
                if (written.ReadString(tag, entry))
                    record.WriteString(tag, entry, true);
            }
        });
    GOVAddBarcode add;
    bool read = false;
    visitorfuzz::TryStep([&] { read = add.ReadSettings(record); });
    if (!read)
        return;
    GString text;
    add.GetDescription(text);
    add.Validate(text);
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        visitorfuzz::RunActionsBehindSelectAll(document, pages, {&add});
    }
    GOTaggedRecord again(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    again.SetRepository(&repository);
    bool written = false;
    visitorfuzz::TryStep([&] {
        add.WriteSettings(again);
        written = true;
    });
    if (!written)
        return;
    GOVAddBarcode back;
    visitorfuzz::TryStep([&] {
        back.ReadSettings(again);
        Check(back.mType == add.mType);
        Check(back.mPositionSizeType == add.mPositionSizeType);
        Check(back.mDataMatrixShape == add.mDataMatrixShape);
        Check(back.mDataMatrixSize == add.mDataMatrixSize);
        Check(back.mCreateBackground == add.mCreateBackground);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-addbarcoderecords");
    static const bool started = GrLibraryInit();
    Check(started);
    if (GOVBarcodeSupport::Instance() == nullptr)
        GOVBarcodeSupport::SetInstance(new GOVBarcodeSupport);
    if (size > kMaxRecordInput)
        return 0;
    const uint8_t options = size > 0 ? data[0] : 0;
    const std::string record =
        size > 1 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : std::string();
    const std::string bytes = AddBarcodeDocument(record);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        visitorfuzz::TryStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(5);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                ReadAndRun(document, pages, GADict(stored), options);
        });
        for (const GSharedObject<GOPage>& page : pages)
            visitorfuzz::TryStep([&] { page->CommitContent(true); });
        GOContextStack::Pop(token);
    });
    return 0;
}
