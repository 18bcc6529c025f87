// Converting the 35 URW base fonts (Type 1, fonts-urw-base35) to CFF programs with Type 2
// charstrings, FreeType's parsing of each Type 1 program included, against FontForge
// (fontforge-nox) generating a CFF program from each of the same files in one process.
#include "bench/pdf/QuietProcess.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFReport.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both benchmarks take the same sorted list of font files from URWFonts and skip themselves unless
// it holds exactly 35 names. Ours reads every file into memory first, so its timed loop covers
// FreeType's parsing, the conversion and the writing of the CFF bytes, but no disk reads. The
// FontForge side prepares a scratch folder with a script and copies of the fonts, then times whole
// runs of the program, its start-up and file access included.
constexpr const char* kURWFolder = "/usr/share/fonts/type1/urw-base35";

// Each file given is opened and generated as a bare CFF program (the extension picks the form).
constexpr const char* kFontForgeScript = "i = 1\n"
                                         "while (i < $argc)\n"
                                         "  Open($argv[i])\n"
                                         "  Generate($argv[i] + \".cff\")\n"
                                         "  Close()\n"
                                         "  i++\n"
                                         "endloop\n";

// A folder that cannot be opened gives an empty list, which the callers' check for 35 turns into a
// skipped run.
std::vector<std::string> URWFonts() {
    std::vector<std::string> out;
    if (DIR* dir = opendir(kURWFolder)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test comes first because the offset is unsigned: for "." the subtraction
            // 1 - 3 would wrap and compare would throw.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".t1") == 0)
                out.push_back(std::string(kURWFolder) + "/" + name);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting gives both benchmarks the fonts in the same sequence.
    std::sort(out.begin(), out.end());
    return out;
}

void BM_Type1ToCFF_URW35_Ours(benchmark::State& state) {
    const std::vector<std::string> fonts = URWFonts();
    if (fonts.size() != 35) {
        state.SkipWithError("fonts-urw-base35 is missing");
        return;
    }
    // FreeType reads a memory face from the caller's bytes without copying them, so these strings
    // must stay unchanged until the last face is closed.
    std::vector<std::string> programs;
    for (const std::string& path : fonts) {
        std::ifstream in(path, std::ios::binary);
        programs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    int64_t written = 0;
    for (auto _ : state) {
        for (const std::string& program : programs) {
            FT_Face face = nullptr;
            if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                                   FT_Long(program.size()), 0, &face) != 0) {
                state.SkipWithError("FreeType did not open a font");
                break;
            }
            GFType1ToCFF converter(face);
            GFReport report;
            std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, true, false);
            std::unique_ptr<GBuffer> bytes;
            // The null test must stand first, since the writer is built from *set; bytes is read
            // only after WriteFontSet succeeds.
            if (!set || !GFCFFToCFF(*set).WriteFontSet(bytes, &report)) {
                state.SkipWithError("a font did not convert");
                FT_Done_Face(face);
                break;
            }
            written += bytes->Length();
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    state.counters["fonts"] = 35;
    // The sum runs over all iterations, so it is divided back to one pass over the fonts:
    // 3,145,728 bytes in 3 iterations give 1,024 KiB.
    state.counters["written_KiB"] = double(written) / 1024 / double(state.iterations());
}

void BM_Type1ToCFF_URW35_FontForge(benchmark::State& state) {
    const std::vector<std::string> fonts = URWFonts();
    if (fonts.size() != 35) {
        state.SkipWithError("fonts-urw-base35 is missing");
        return;
    }
    // Copies in a scratch folder, so that FontForge writes its programs beside them.
    const std::string folder = "/tmp/qzv-bench-t1-" + std::to_string(long(getpid()));
    const std::string script = folder + "/generate.pe";
    std::vector<std::string> args = {"fontforge", "-lang=ff", "-script", script};
    benchprocess::RunQuietly({"mkdir", "-p", folder});
    {
        // The inner block closes the stream, so the script is complete on disk before fontforge
        // reads it.
        std::ofstream out(script);
        out << kFontForgeScript;
    }
    for (const std::string& path : fonts) {
        // The substring keeps its slash, so ".../urw-base35/a.t1" becomes folder + "/a.t1".
        const std::string copy = folder + path.substr(path.rfind('/'));
        benchprocess::RunQuietly({"cp", path, copy});
        args.push_back(copy);
    }
    for (auto _ : state) {
        // One process handles all the copies, and each iteration writes to the same ".t1.cff"
        // names as the one before.
        if (benchprocess::RunQuietly(args) != 0) {
            state.SkipWithError("fontforge failed");
            break;
        }
    }
    // A failed run leaves the loop by break, not return, so the folder is removed in that case
    // too.
    benchprocess::RunQuietly({"rm", "-rf", folder});
    state.counters["fonts"] = 35;
}

BENCHMARK(BM_Type1ToCFF_URW35_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Type1ToCFF_URW35_FontForge)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
