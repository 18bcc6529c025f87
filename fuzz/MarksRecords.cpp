// Reads a fuzzed stored record of the crop-mark actions and of the registration-mark select over
// the object repository of a one-page document that carries trim marks and registration crosses
// in a spot colour, runs a valid reader over the page behind a select-all, and writes its
// settings to a new record that a fresh visitor reads back with the same flags. Colour entries
// that name missing objects, objects of the wrong kind or a square of the wrong paint must leave
// the extra colour off; nothing may crash, hang or take unbounded memory.
//
// Input: one byte of options, then the record dictionary's body. Options: bit 0 names the
// repository entry of a spot colour written beforehand under the colour entry's tag; bits 1-2
// choose the reader: the crop-mark select, the box setter, the check, the registration select.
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
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/marks/GOVChangeSetBoxFromMarks.h"
#include "visitors/marks/GOVCheckCropMarks.h"
#include "visitors/marks/GOVSelectCropMarks.h"
#include "visitors/marks/GOVSelectRegistrationMarks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1 catalog, 2 pages, 3 page, 4 contents, 5 a tint transform, 6 the record dictionary.
std::string MarksRecordsDocument(const std::string& record) {
    std::string content = "/S CS 1 SCN 0.25 w ";
    const char* lines[] = {"79 100 m 94 100 l S",   "100 79 m 100 94 l S",
                           "206 100 m 221 100 l S", "200 79 m 200 94 l S",
                           "79 200 m 94 200 l S",   "100 206 m 100 221 l S",
                           "206 200 m 221 200 l S", "200 206 m 200 221 l S",
                           "140 285 m 160 285 l S", "150 275 m 150 295 l S"};
    for (const char* line : lines)
        content += std::string(line) + " ";
    const std::string tint = "{0 exch 0 0}";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /TrimBox [30 30 270 270] "
        "/Contents 4 0 R /Resources << /ColorSpace << /S [/Separation /Spot /DeviceCMYK 5 0 R] "
        ">> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint.size()) + " >>\nstream\n" + tint + "\nendstream",
        "<< " + record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

// The page's spot colour, written by a crop-mark select into the repository; the entry's name.
GBuffer MarksRecordsWriteSpot(GODocument& document, const GSharedObject<GOPage>& page,
                              GOObjectRepository& repository) {
    GTable<GOVCollectedPath> paths;
    GOVCollectPaths collect(&paths);
    page->Process(collect);
    GBuffer entry;
    if (paths.GetCount() == 0)
        return entry;
    GOVSelectCropMarks writer;
    writer.GetSupport().SetExtraColor(true, paths[0].path->GetStrokeColor());
    GOTaggedRecord written(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                           false);
    written.SetRepository(&repository);
    writer.WriteSettings(written);
    written.ReadString(GOVisitorIdentity::kMaxID, entry);
    return entry;
}

std::unique_ptr<GOVisitorBase> MarksRecordsReader(int32_t kind) {
    switch (kind) {
    case 0:
        return std::make_unique<GOVSelectCropMarks>();
    case 1:
        return std::make_unique<GOVChangeSetBoxFromMarks>();
    case 2:
        return std::make_unique<GOVCheckCropMarks>();
    default:
        return std::make_unique<GOVSelectRegistrationMarks>();
    }
}

// The extra colour's flag, and that a colour with a space stands behind it.
bool MarksRecordsExtraFlag(const GOVisitorBase& visitor) {
    if (const auto* s = dynamic_cast<const GOVSelectCropMarks*>(&visitor)) {
        Check(!s->GetSupport().GetDetectExtraColor() ||
              s->GetSupport().GetExtraColor().HasColorSpace());
        return s->GetSupport().GetDetectExtraColor();
    }
    if (const auto* c = dynamic_cast<const GOVChangeSetBoxFromMarks*>(&visitor)) {
        Check(!c->GetSupport().GetDetectExtraColor() ||
              c->GetSupport().GetExtraColor().HasColorSpace());
        return c->GetSupport().GetDetectExtraColor();
    }
    if (const auto* k = dynamic_cast<const GOVCheckCropMarks*>(&visitor)) {
        Check(!k->GetSupport().GetDetectExtraColor() ||
              k->GetSupport().GetExtraColor().HasColorSpace());
        return k->GetSupport().GetDetectExtraColor();
    }
    const auto& r = dynamic_cast<const GOVSelectRegistrationMarks&>(visitor);
    const bool flag = r.GetCenter().GetDetectExtraColor();
    Check(flag == r.GetIllustrator().GetDetectExtraColor());
    Check(flag == r.GetTombo().GetDetectExtraColor());
    Check(!flag || r.GetCenter().GetExtraColor().HasColorSpace());
    return flag;
}

void MarksRecordsReadAndRun(GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
                            const GADict& dict, uint8_t options) {
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GBuffer entry;
    if (!pages.empty())
        visitorfuzz::TryStep(
            [&] { entry = MarksRecordsWriteSpot(document, pages[0], repository); });
    GOTaggedRecord record(dict, false, false);
    record.SetRepository(&repository);
    if ((options & 1) != 0 && entry.Length() > 0)
        visitorfuzz::TryStep([&] { record.WriteString(GOVisitorIdentity::kMaxID, entry, true); });
    const int32_t kind = (options >> 1) & 3;
    std::unique_ptr<GOVisitorBase> reader = MarksRecordsReader(kind);
    bool read = false;
    visitorfuzz::TryStep([&] { read = reader->ReadSettings(record); });
    if (!read)
        return;
    const bool extra = MarksRecordsExtraFlag(*reader);
    GString why;
    GString text;
    reader->GetDescription(text);
    if (reader->Validate(why)) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        visitorfuzz::RunActionsBehindSelectAll(document, pages, {reader.get()});
    }
    GOTaggedRecord again(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    again.SetRepository(&repository);
    bool written = false;
    visitorfuzz::TryStep([&] {
        reader->WriteSettings(again);
        written = true;
    });
    if (!written)
        return;
    std::unique_ptr<GOVisitorBase> back = MarksRecordsReader(kind);
    visitorfuzz::TryStep([&] {
        back->ReadSettings(again);
        Check(MarksRecordsExtraFlag(*back) == extra);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-marksrecords");
    static const bool started = GrLibraryInit();
    Check(started);
    const uint8_t options = size > 0 ? data[0] : 0;
    const std::string record =
        size > 1 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : std::string();
    const std::string bytes = MarksRecordsDocument(record);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        visitorfuzz::TryStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(6);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                MarksRecordsReadAndRun(document, pages, GADict(stored), options);
        });
        pages.clear();
        GOContextStack::Pop(token);
    });
    return 0;
}
