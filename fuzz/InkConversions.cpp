// Builds a one-page document around fuzzed parts (the catalog's XMP packet, a colour-space
// resource dictionary whose DeviceN attributes and Indexed tables the input writes, and an image
// XObject's entries and samples, its colour key among them) and runs over it, as a run list does,
// the ink-schema spot select, the missing-colorant fix and the de-indexing fix, chosen by the
// options byte; the fixed document is saved and read again, and a fuzzed record dictionary is
// read by the three classes. Broken packets, spaces, palettes and keys may only end in reports or
// in exceptions the visitors' handlers take: never a crash, a hang or unbounded memory.
//
// Input: one byte of options, then the XMP packet, a NUL, the colour-space dictionary's body, a
// NUL, the image dictionary's further entries, a NUL, the image's samples, a NUL and the record
// dictionary's body (missing parts are empty).
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/ink/GOVChangeDeIndex.h"
#include "visitors/ink/GOVChangeFixMissingColorants.h"
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FuzzedInks {
    uint8_t options = 0;
    std::string packet;
    std::string spaces;
    std::string imageEntries;
    std::string samples;
    std::string record;
};

FuzzedInks SplitInkInput(const uint8_t* data, size_t size) {
    FuzzedInks parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(
            data + 1, size - 1,
            {&parts.packet, &parts.spaces, &parts.imageEntries, &parts.samples, &parts.record});
    return parts;
}

std::string StreamObject(const std::string& entries, const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data +
           "\nendstream";
}

// 1 catalog, 2 pages, 3 page, 4 the colour spaces, 5 the image in /CS0, 6 the contents, 7 the XMP
// packet, 8 a tint transform of two inputs to four outputs the spaces may name, 9 a Separation
// of the spot "A" the spaces may name, 10 the record dictionary.
std::string BuildInkDocument(const FuzzedInks& parts) {
    const std::string content =
        "/CS0 cs 1 scn 0 0 10 10 re f /CS1 CS 0.2 0.3 SCN 4 w 0 0 20 20 re S "
        "/CS2 cs 0.7 scn 5 5 5 5 re f BT /F0 12 Tf /CS1 cs 0.5 0.5 scn 10 60 Td (Ab) Tj ET "
        "q 10 0 0 10 50 50 cm /Im0 Do Q "
        "q 10 0 0 10 70 70 cm BI /W 2 /H 2 /BPC 8 /CS /CS0 ID \x01\x02\x03\x04 EI Q\n";
    const std::string tint = "{pop dup dup dup 0.5 mul}";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /Metadata 7 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R "
        "/Resources << /ColorSpace 4 0 R /XObject << /Im0 5 0 R >> /Font << /F0 << /Type /Font "
        "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< " + parts.spaces + " >>",
        StreamObject("/Type /XObject /Subtype /Image /Width 4 /Height 2 /BitsPerComponent 8 "
                     "/ColorSpace /CS0 " +
                         parts.imageEntries,
                     parts.samples),
        StreamObject("", content),
        StreamObject("/Type /Metadata /Subtype /XML", parts.packet),
        StreamObject("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", tint),
        "[/Separation /A /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]",
        "<< " + parts.record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

void ReadInkRecords(const GADict& dict) {
    const GOTaggedRecord record(dict, false, false);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVSelectSpotColorFromTolvaNormalizedPDFXMP());
    readers.emplace_back(new GOVChangeFixMissingColorants(false));
    readers.emplace_back(new GOVChangeDeIndex());
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        visitorfuzz::TryStep([&] {
            reader->ReadSettings(record);
            GString why;
            reader->Validate(why);
            GString text;
            reader->GetDescription(text);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-inkconversions");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-inkconversions-fixed");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    const FuzzedInks parts = SplitInkInput(data, size);
    const std::string bytes = BuildInkDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const uint8_t options = parts.options;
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
                GOVSelectSpotColorFromTolvaNormalizedPDFXMP select;
                select.SetFilterByBook((options & 1) != 0, GBuffer("pms1000c"));
                select.SetFilterByMethod((options & 2) != 0, GBuffer("offset"));
                select.SetFilterByAttribute(
                    (options & 4) != 0,
                    GOVSelectSpotColorFromTolvaNormalizedPDFXMP::tInkAttribute(options >> 3 & 3));
                GOVChangeFixMissingColorants colorants((options & 0x20) != 0);
                GOVChangeDeIndex deIndex;
                std::vector<GOVisitorBase*> actions;
                if ((options & 0x40) != 0)
                    actions.push_back(&select);
                actions.push_back(&colorants);
                if ((options & 0x80) != 0)
                    actions.push_back(&deIndex);
                visitorfuzz::RunActionsBehindSelectAll(document, pages, actions);
            }
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            visitorfuzz::TryStep([&] {
                const GAObject stored = document.GetPDFDoc().GetObject(10);
                if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                    ReadInkRecords(GADict(stored));
            });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    return 0;
}
