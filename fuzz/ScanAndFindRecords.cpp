// Fuzzed action-list records of the barcode scan check and the find-image check: a record
// dictionary whose entries (version list, numbers, texts, range texts, format entries) come from
// the input, with a fuzzed stream for the visual content (any filter, any bytes). Reading,
// describing, validating and writing back may only end in settings or in exceptions of the
// document layer: never a crash, a hang or unbounded memory.
//
// Input: the record dictionary's body, a NUL, the stream dictionary's body, a NUL and the
// stream's data. The record may point at the stream as 5 0 R.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVCheckFindImage.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxRecordInput = 1 << 14;

std::vector<std::string> SplitRecordInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(3);
    SplitAtNulBytes(data, size, {&parts[0], &parts[1], &parts[2]});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 the record, 5 the stream.
std::string BuildRecordDocument(const std::vector<std::string>& parts) {
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
        "<< " + parts[0] + " >>",
        "<< " + parts[1] + " /Length " + std::to_string(parts[2].size()) + " >>\nstream\n" +
            parts[2] + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

void ReadWithEach(const GADict& dict) {
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVCheckScanBarcode());
    readers.emplace_back(new GOVCheckFindImage());
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        try {
            const GOTaggedRecord record(dict, false, false);
            reader->ReadHeader(record);
            GString text;
            reader->GetDescription(text);
            GString why;
            reader->Validate(why);
            reader->LoadSettings();
            const GOTaggedRecord written(dict, false, false);
            reader->WriteSettings(written);
            std::unique_ptr<GOVisitorBase> copy(reader->Clone());
            copy->ReadSettings(written);
        } catch (const GException&) {
            // The document layer refusing a broken object.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-scanandfindrecords");
    static const bool started = GrLibraryInit() && GOVLibraryStartup();
    Check(started);
    if (size > kMaxRecordInput)
        return 0;
    const std::string bytes = BuildRecordDocument(SplitRecordInput(data, size));
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), false);
        ReadWithEach(GADict(file.GetObject(4)));
    });
    return 0;
}
