#pragma once

// Type 1 fixtures made from the URW fonts with t1utils and FontForge, once per test binary:
//   hex.pfa            NimbusSans-Regular as PFA with a hexadecimal eexec section (t1ascii)
//   Albertus.pfb       NimbusSans-Regular renamed to a family whose embedding is restricted
//   runint-ccrun.pfb   its Private dictionary with /RunInt /CCRun
//   runint-empty.pfb   with /RunInt / (an empty name)
//   runint-other.pfb   with /RunInt /SfntRunInt
//   matrix2000.pfb     FontMatrix 0.0005 (2000 units per em), glyphs unchanged
//   NimbusSans-Regular.pfb/.pfm  the font and the PFM that FontForge writes for it, with the
//                      kerning pairs of the URW AFM file
// and the CIDFonts and the multiple master font of make_type1_font_fixtures.py (see there).

#include "tests/fonts/FontTestSupport.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fonttest {

constexpr const char* kURWType1Folder = "/usr/share/fonts/type1/urw-base35";
constexpr const char* kURWPFBFolder = "/usr/share/fonts/X11/Type1";

inline const std::string& Type1FixtureFolder() {
    static const std::string folder = [] {
        const std::string out = ScratchPath("type1");
        const std::string source = std::string(kURWType1Folder) + "/NimbusSans-Regular.t1";
        const std::string pfb = std::string(kURWPFBFolder) + "/NimbusSans-Regular.pfb";
        const std::string script =
            "set -e; mkdir -p '" + out + "'; cd '" + out + "'; t1ascii '" + pfb +
            "' > hex.pfa; t1disasm '" + source +
            "' > plain.txt; "
            "sed 's#^/FontName /NimbusSans-Regular def#/FontName /Albertus def#' plain.txt "
            "| t1asm -b > Albertus.pfb; "
            "sed '/^dup \\/Private/a /RunInt /CCRun def' plain.txt | t1asm -b > runint-ccrun.pfb; "
            "sed '/^dup \\/Private/a /RunInt / def' plain.txt | t1asm -b > runint-empty.pfb; "
            "sed '/^dup \\/Private/a /RunInt /SfntRunInt def' plain.txt "
            "| t1asm -b > runint-other.pfb; "
            "sed 's#^/FontMatrix \\[0.001 0.0 0.0 0.001 0.0 0.0\\]#/FontMatrix [0.0005 0 0 0.0005 "
            "0 "
            "0]#' plain.txt | t1asm -b > matrix2000.pfb; "
            "cp '" +
            source +
            "' source.t1; "
            "fontforge -lang=ff -c 'Open($1); MergeKern($2); Generate($3, \"\", 2)' source.t1 '" +
            std::string(kURWType1Folder) +
            "/NimbusSans-Regular.afm' NimbusSans-Regular.pfb >/dev/null 2>&1; rm source.t1; "
            "test -s NimbusSans-Regular.pfm && " +
            kPython + " " QZV_SOURCE_DIR "/tests/fonts/make_type1_font_fixtures.py .";
        const std::string answer = Shell(script);
        EXPECT_NE(answer.find("ok"), std::string::npos) << "Type 1 fixtures not made";
        return out;
    }();
    return folder;
}

inline std::string Type1Fixture(const std::string& name) {
    return Type1FixtureFolder() + "/" + name;
}

// The 35 URW fonts' base names (without ".t1"), sorted.
inline std::vector<std::string> URWType1Names() {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(kURWType1Folder)) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".t1") == 0)
                names.push_back(name.substr(0, name.size() - 3));
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fonttest
