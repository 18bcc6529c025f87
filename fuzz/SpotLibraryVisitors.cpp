// Loads fuzzed colour-library files as the process's colour libraries and runs over a one-page
// document of spot colours in faulty library forms, as a run list does, the library-name
// normalising fix, the two library remap fixes and the library check, with options taken from
// the input; the fixed document is saved and read again. Damaged libraries are left out by the
// loader or end in the readers' exceptions, which the visitors' handlers take; nothing may crash,
// hang or grow without bound.
//
// Input: two option bytes, the first library file's length (two bytes, big-endian), that many
// bytes of the first library file and the rest as the second.
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryRemapPair.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"
#include "visitors/ink/GOVChangeNormalizePantoneLibraryNames.h"
#include "visitors/ink/GOVChangeRemapAllPantoneLibraryColors.h"
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct FuzzedLibraries {
    uint8_t options = 0;
    uint8_t normalize = 0;
    std::string first;
    std::string second;
};

FuzzedLibraries SplitLibraryInput(const uint8_t* data, size_t size) {
    FuzzedLibraries parts;
    if (size < 4)
        return parts;
    parts.options = data[0];
    parts.normalize = data[1];
    const size_t length = std::min<size_t>(size_t(data[2]) << 8 | data[3], size - 4);
    parts.first.assign(reinterpret_cast<const char*>(data + 4), length);
    parts.second.assign(reinterpret_cast<const char*>(data + 4 + length), size - 4 - length);
    return parts;
}

std::string Stream(const std::string& entries, const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data +
           "\nendstream";
}

std::string Separation(const char* name, const char* c1) {
    return "[/Separation /" + std::string(name) +
           " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + c1 + "] /N 1 >>]";
}

// 1 catalog, 2 pages, 3 page, 4 the colour spaces, 5 an image in /CS3, 6 the contents, 7 a
// DeviceN tint transform, 8 a Lab-alternate Separation, 9 a shading in /CS0.
std::string BuildSpotDocument() {
    const std::string content =
        "/CS0 cs 1 scn 0 0 10 10 re f /CS1 CS 1 SCN 4 w 0 0 20 20 re S "
        "/CS2 cs 0.5 0.25 0.1 scn 5 5 5 5 re f BT /F0 12 Tf /CS4 cs 0.5 scn 10 60 Td (Ab) Tj ET "
        "/CS5 cs 0.7 scn 30 30 5 5 re f /CS6 cs 0.3 0.6 scn 40 40 5 5 re f "
        "/CS7 cs 1 scn 50 50 5 5 re f q 10 0 0 10 50 50 cm /Im0 Do Q "
        "q 0 0 100 10 re W n /Sh0 sh Q\n";
    const std::string spaces =
        "/CS0 " + Separation("pantone185c", "0 0.9 0.8 0") + " /CS1 " +
        Separation("PMS#20186#20C", "0 1 0.8 0") + " /CS2 [/DeviceN [/PANTONE#20185#20C " +
        "/PANTONE#20186#20C /Cyan] /DeviceCMYK 7 0 R << /Colorants << /PANTONE#20185#20C " +
        Separation("PANTONE#20185#20C", "0 0.91 0.76 0") + " >> >>] /CS3 " +
        Separation("#20#20PANTONE#20#20300#20C#20", "1 0.44 0 0") + " /CS4 8 0 R /CS5 " +
        "[/Indexed " + Separation("PANTONE#20185", "0 0.5 0.5 0") + " 1 <00ff>] /CS6 " +
        "[/DeviceN [/PMS#20185#20C /PANTONE#20185#20C] /DeviceCMYK 7 0 R] /CS7 " +
        Separation("PANTONE#20185#20U", "0 0.8 0.6 0");
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R "
        "/Resources << /ColorSpace 4 0 R /XObject << /Im0 5 0 R >> /Shading << /Sh0 9 0 R >> "
        "/Font << /F0 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< " + spaces + " >>",
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
               "/ColorSpace /CS3",
               std::string("\x10\x80\xc0\xff", 4)),
        Stream("", content),
        Stream("/FunctionType 4 /Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
               "{pop pop 0.5 mul 0.2 0.3 4 -1 roll}"),
        "[/Separation /PANTONE#20300#20C [/Lab << /WhitePoint [0.9642 1 0.8249] >>] "
        "<< /FunctionType 2 /Domain [0 1] /C0 [100 0 0] /C1 [45 -9 -55] /N 1 >>]",
        "<< /ShadingType 2 /ColorSpace /CS0 /Coords [0 0 100 0] /Function << /FunctionType 2 "
        "/Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

// The fuzzed files as the process's libraries, in a folder of the process's own.
void LoadLibraries(const FuzzedLibraries& parts) {
    static const std::string folder = [] {
        const std::string path = fuzzscratch::Folder() + "/libraries";
        ::mkdir(path.c_str(), 0700);
        return path;
    }();
    const std::string files[] = {folder + "/first.oclbin", folder + "/second.oclbin"};
    const std::string* contents[] = {&parts.first, &parts.second};
    for (int i = 0; i < 2; ++i) {
        std::ofstream out(files[i], std::ios::binary | std::ios::trunc);
        out.write(contents[i]->data(), std::streamsize(contents[i]->size()));
    }
    GCColorLibraries& shared = GCColorLibraries::GetProcessList();
    shared.RemoveAll();
    LoadColorLibraryFolder(GPathName(folder.c_str()));
}

GString LibraryName(int32_t index) {
    const GCColorLibraries& shared = GCColorLibraries::GetProcessList();
    GString name;
    visitorfuzz::TryStep([&] {
        if (index < shared.GetCount())
            name = shared.GetAt(index)->GetName();
    });
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 18))
        return 0;
    static const GPathName path = StartDocumentFuzzing("fuzz-spotlibraries");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-spotlibraries-fixed");
    static const bool started = GOLibraryStartup() && GrLibraryInit();
    Check(started);
    static const std::string bytes = BuildSpotDocument();
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const FuzzedLibraries parts = SplitLibraryInput(data, size);
    LoadLibraries(parts);
    const uint8_t o = parts.options;
    const uint8_t n = parts.normalize;
    GOVChangeNormalizePantoneLibraryNames::Options options;
    options.normalizePMS = (n & 1) != 0;
    options.uppercase = (n & 2) != 0;
    options.addSuffix = (n & 4) != 0;
    options.fixSpaces = (n & 8) != 0;
    options.addSpaces = (n & 0x10) != 0;
    options.upperAndLowerCase = (n & 0x20) != 0;
    // Indexes outside the suffix list too.
    options.suffix = (n >> 6) * 3 - 1;
    const GString first = LibraryName(0);
    const GString second = LibraryName(1);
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
                GOVChangeNormalizePantoneLibraryNames normalize(options);
                GOVChangeRemapPantoneLibraryColors remap(
                    GCLibraryRemapPair(first, o & 3, second, o >> 2 & 3));
                GOVChangeRemapAllPantoneLibraryColors remapAll(
                    GCLibraryColorName((o & 0x10) != 0 ? second : first, o >> 2 & 3));
                GOVCheckSpotByPantoneLibrary check(GCLibraryColorName(first, o & 3),
                                                   (o & 0x20) != 0, (o & 0x40) != 0,
                                                   (o & 0x80) == 0);
                std::vector<GOVisitorBase*> actions = {&check, &normalize, &remap, &remapAll,
                                                       &check};
                for (GOVisitorBase* action : actions) {
                    GString why;
                    action->Validate(why);
                }
                visitorfuzz::RunActionsBehindSelectAll(document, pages, actions);
            }
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    GCColorLibraries::GetProcessList().RemoveAll();
    return 0;
}
