// Builds a one-page document around a fuzzed font: the options byte chooses a TrueType font over
// a fuzzed font program (/FontFile2) or a Type 3 font over a fuzzed glyph procedure, its text is
// shown through a fuzzed TJ array, filled and as a clip. Text to outlines and the Type 3 box fix
// (or the Type 3 flattening) run over it as a run list does (behind a select-all, the document's leave included) and the
// document is saved and read again. Then a fuzzed record dictionary is read by the font change,
// the consolidation, the substitution (its pair table), text to outlines, the clean-up and the
// Type 3 box fix. Broken fonts, glyph procedures and records may only end in reports or in
// exceptions the visitors' handlers take: never a crash, a hang or unbounded memory.
//
// Options: bit 0 a Type 3 font, bit 1 no outlines of .notdef, bit 2 the Type 3 flattening in
// place of text to outlines.
// Input: one byte of options, then the font program or glyph procedure, a NUL, the body of the TJ
// array, a NUL and the record dictionary's body (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVChangeConsolidateFonts.h"
#include "visitors/editing/GOVChangeFont.h"
#include "visitors/fontsimages/GOVChangeCleanRes.h"
#include "visitors/fontsimages/GOVChangeFlattenType3Fonts.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/fontsimages/GOVChangeTextToOutlines.h"
#include "visitors/fontsimages/GOVChangeType3FontBBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFontInput = 1 << 16;

struct FuzzedFont {
    uint8_t options = 0;
    std::string program;
    std::string shown;
    std::string record;
};

FuzzedFont SplitFontInput(const uint8_t* data, size_t size) {
    FuzzedFont parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1, {&parts.program, &parts.shown, &parts.record});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 the font, 5 its descriptor, 6 the contents, 7 the program or
// glyph procedure, 8 the record dictionary.
std::string BuildFontDocument(const FuzzedFont& parts) {
    const bool type3 = (parts.options & 1) != 0;
    const std::string shown = "[" + parts.shown + "]";
    const std::string content = "BT /F1 24 Tf 10 40 Td " + shown + " TJ ET q BT 7 Tr /F1 24 Tf " +
                                "10 10 Td " + shown + " TJ ET 0 0 1 rg 0 0 100 100 re f Q\n";
    const std::string font =
        type3 ? "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 "
                "0.001 0 0] /CharProcs << /a 7 0 R /b 7 0 R >> /Encoding << /Differences [65 /a "
                "/b] >> /FirstChar 65 /LastChar 66 /Widths [500 500] /Resources << >> >>"
              : "<< /Type /Font /Subtype /TrueType /BaseFont /QzvFuzzed /FirstChar 32 "
                "/LastChar 127 /FontDescriptor 5 0 R /Encoding /WinAnsiEncoding >>";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R "
        "/Resources << /Font << /F1 4 0 R >> >> >>",
        font,
        "<< /Type /FontDescriptor /FontName /QzvFuzzed /Flags 32 /FontBBox [0 0 1000 1000] "
        "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Length " + std::to_string(parts.program.size()) + " >>\nstream\n" + parts.program +
            "\nendstream",
        "<< " + parts.record + " >>",
    };
    std::string file = "%PDF-1.6\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryFontStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

void RunFontActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                    const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->SetReportMode(GrDefaultLogging::kFailureNonCritical);
        TryFontStep([&] { action->ExpandInto(list); });
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TryFontStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryFontStep([&] { page->Process(*entry); });
        TryFontStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

void ReadFontRecords(const GADict& dict) {
    GOTaggedRecord record(dict, false, false);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangeFont());
    readers.emplace_back(new GOVChangeConsolidateFonts());
    readers.emplace_back(new GOVChangeSubstituteFont());
    readers.emplace_back(new GOVChangeTextToOutlines());
    readers.emplace_back(new GOVChangeCleanRes());
    readers.emplace_back(new GOVChangeType3FontBBox());
    readers.emplace_back(new GOVChangeFlattenType3Fonts());
    for (const std::unique_ptr<GOVisitorBase>& reader : readers)
        TryFontStep([&] {
            reader->ReadHeader(record);
            GString why;
            reader->Validate(why);
            GString text;
            reader->GetDescription(text);
            GTable<GOVisitorBase*> list;
            reader->ExpandInto(list);
            for (int32_t i = 0; i < list.GetCount(); ++i)
                delete list[i];
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-fontoutlines");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-fontoutlines-fixed");
    static const bool started = GrLibraryInit() && GOVLibraryStartup();
    Check(started);
    if (size > kMaxFontInput)
        return 0;
    const FuzzedFont parts = SplitFontInput(data, size);
    const std::string bytes = BuildFontDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        (void)token;
        std::vector<GSharedObject<GOPage>> pages;
        TryFontStep([&] { pages.push_back(document.GetPage(0)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVChangeType3FontBBox boxes;
            GOVChangeTextToOutlines outlines;
            if ((parts.options & 2) != 0) {
                outlines.SetSetting(GBuffer("OutlineNotdefChar"),
                                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
                outlines.LoadSettings();
            }
            GOVChangeFlattenType3Fonts flatten;
            std::vector<GOVisitorBase*> actions = {&boxes, &outlines};
            if ((parts.options & 4) != 0)
                actions = {&boxes, &flatten};
            RunFontActions(document, pages, actions);
            for (const GSharedObject<GOPage>& page : pages)
                TryFontStep([&] { page->CommitContent(true); });
        }
        TryFontStep([&] { ReadFontRecords(GADict(document.GetPDFDoc().GetObject(8))); });
        pages.clear();
        TryFontStep([&] {
            document.SetSavePath(fixedPath);
            document.Save(nullptr);
        });
    });
    return 0;
}
