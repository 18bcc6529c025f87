// Builds a one-page document around a fuzzed colour-space resource dictionary and a fuzzed
// pattern dictionary (Separation and DeviceN spaces with their attributes, Indexed tables,
// shading and tiling patterns) and runs over it, as a run list does, the colour-type,
// colour-space, colour-range and ICC-subtype selects, each followed by the colour-type check
// built from the options byte; then a fuzzed record dictionary is read by every one of these
// classes. Broken spaces, values and records may only end in reports or in exceptions the
// visitors' handlers take: never a crash, a hang or unbounded memory.
//
// Input: one byte of options, then the colour-space dictionary's body, a NUL, the pattern
// dictionary's body, a NUL and the record dictionary's body (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FuzzedSelectInput {
    uint8_t options = 0;
    std::string spaces;
    std::string patterns;
    std::string record;
};

FuzzedSelectInput SplitSelectInput(const uint8_t* data, size_t size) {
    FuzzedSelectInput parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1, {&parts.spaces, &parts.patterns, &parts.record});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 the colour spaces, 5 the patterns, 6 the contents, 7 an image in
// /CS0, 8 an image mask, 9 a shading, 10 the record dictionary, 11 a tint transform of one input
// to four outputs the spaces may name.
std::string BuildSelectDocument(const FuzzedSelectInput& parts) {
    const std::string content =
        "/CS0 cs 0.5 scn 0 0 10 10 re f /CS1 CS 0.2 0.3 0.4 0.1 SCN 4 w 0 0 20 20 re S "
        "/CS2 cs 0.7 0.1 scn /CS3 CS 1 SCN 5 5 5 5 re B /CS3 cs 2 sc 1 1 3 3 re f "
        "/Pattern cs /P0 scn 2 2 4 4 re f /CS0 cs 0.3 /P1 scn 6 6 4 4 re f "
        "/Pattern CS /P1 SCN 8 8 4 4 re S 0.5 0.5 0.505 rg 10 10 5 5 re f "
        "0.003 0.003 0.003 1 k 3 3 3 3 re f 0.2 0.2 0.2 0 K 4 4 2 2 re S "
        "q 10 0 0 10 50 50 cm /Im0 Do Q /CS1 cs 0.4 0 0 0 scn q 5 0 0 5 20 20 cm /Im1 Do Q "
        "q /Sh0 sh Q\n";
    const std::string pixels = "\x10\x80\xf0\x40\x00\x7f\x80\xff\x01\x02\x03\x04";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R "
        "/Group << /S /Transparency /CS /DeviceCMYK >> "
        "/Resources << /ColorSpace 4 0 R /Pattern 5 0 R /Shading << /Sh0 9 0 R >> "
        "/XObject << /Im0 7 0 R /Im1 8 0 R >> >> >>",
        "<< " + parts.spaces + " >>",
        "<< " + parts.patterns + " >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
        "/ColorSpace /CS0 /Length " +
            std::to_string(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true /Length 1 >>\n"
        "stream\n\x80\nendstream",
        "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 20 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0 0] /C1 [0 0 1 0] /N 1 >> >>",
        "<< " + parts.record + " >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>",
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
void TrySelectStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

// The actions in list order, page by page.
void RunSelectActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                      const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->SetReportMode(GrDefaultLogging::kFailureNonCritical);
        action->ExpandInto(list);
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TrySelectStep([&] { document.Process(*entry); });
    }
    for (const GSharedObject<GOPage>& page : pages) {
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TrySelectStep([&] { entry->BeginPage(page.Get()); });
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TrySelectStep([&] { page->Process(*entry); });
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TrySelectStep([&] { entry->FinishPage(page.Get()); });
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        TrySelectStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

void ReadSelectRecords(const GADict& dict) {
    GOTaggedRecord record(dict, false, false);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVCheckColorType(0, 0, false, true));
    readers.emplace_back(new GOVSelectColorType(2, 12, false, true));
    readers.emplace_back(new GOVSelectByColorSpace());
    readers.emplace_back(new GOVSelectColorRange());
    readers.emplace_back(new GOVSelectByICCTagSubType());
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        TrySelectStep([&] {
            reader->ReadSettings(record);
            reader->LoadSettings();
            GString why;
            reader->Validate(why);
            GString text;
            reader->GetDescription(text);
        });
    }
}

bool StartSelectColour() {
    if (!StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-colourselects");
    static const bool started = StartSelectColour() && GrLibraryInit();
    Check(started);
    const FuzzedSelectInput parts = SplitSelectInput(data, size);
    const std::string bytes = BuildSelectDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const uint8_t options = parts.options;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        TrySelectStep([&] { pages.push_back(document.GetPage(0)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            const int32_t colourType = options & 15;
            const int32_t elementType = options >> 4 & 3;
            GOVCheckColorType check(elementType, colourType, false, (options & 0x40) != 0);
            check.SetSpecialColorRangeIncludesICC((options & 0x80) != 0);
            GOVSelectColorType select(2, 15 - colourType, true, (options & 0x40) == 0);
            GOVSelectByColorSpace spaces(options % 12, (options & 1) ? -1 : 1 + options % 4,
                                         (options >> 2) % 12, -1, (options >> 4) % 12, -1);
            GOVSelectColorRange cmyk(0, 0.5, 0, 1, 0, 1, 0.2, 1, 3, (options & 2) != 0,
                                     (options & 4) != 0);
            cmyk.SetCheckConvertedValues((options & 8) != 0);
            GOVSelectColorRange spot(0.1, 0.9, 3, (options & 16) != 0, options % 6, GBuffer("A"));
            GOVSelectByICCTagSubType subtype(options % 5, (options >> 3) % 5, (options >> 5) % 5);
            RunSelectActions(document, pages,
                             {&select, &check, &spaces, &cmyk, &spot, &subtype, &check});
        }
        TrySelectStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(10);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                ReadSelectRecords(GADict(stored));
        });
        GOContextStack::Pop(token);
    });
    return 0;
}
