/*
 * Supplies font files and two ways to look at them: OpenFont loads one through the library, and
 * FontTools asks fontTools about the same file for an independent answer. Show turns a PDF array
 * into text that a test can compare with a literal. Generated fonts depend on FixtureFolder, whose
 * first call runs the script and whose result later calls reuse. QZV_NEED_FONT_FIXTURES belongs
 * before the first use of Fixture, which does not check that the script succeeded.
 */
#pragma once

// Font programs for the font-dictionary tests: fixtures that fontTools and pikepdf write
// (make_font_fixtures.py) into a scratch folder once per test program, and the installed fonts.

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFont.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace fontdicttest {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNimbusOTF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
constexpr const char* kNimbusType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

// The scratch folder with the fixtures; written on first use, skipped without the tools.
inline const std::string& FixtureFolder() {
    // The folder is set before the script runs, so a failed run is not repeated: path stays empty
    // for the rest of the program.
    static std::unique_ptr<scratch::ScratchFolder> folder;
    static std::string path;
    if (!folder) {
        folder = std::make_unique<scratch::ScratchFolder>();
        std::string output;
        if (shellcommand::RunCommand(std::string(kPython) +
                                         " " QZV_SOURCE_DIR "/tests/model/resources/"
                                         "make_font_fixtures.py '" +
                                         folder->Path() + "' 2>&1",
                                     &output) == 0)
            path = folder->Path();
        else
            std::fprintf(stderr, "font fixtures not written: %s\n", output.c_str());
    }
    return path;
}

inline std::string Fixture(const std::string& name) {
    // With an empty folder path this yields "/name", a path at the file system's root.
    return FixtureFolder() + "/" + name;
}

inline GFFont OpenFont(const std::string& path) {
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(path.c_str()), 0);
    // A face that can't be loaded gives a default GFFont instead of a null.
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// The array as PDF writes it: [1 2 500 3 [600]].
inline std::string Show(const GAArray& array) {
    std::ostringstream out;
    out << '[';
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        if (i > 0)
            out << ' ';
        const GAObject item = array.Get(i);
        if (item.GetType() == GAObjectImp::kArray)
            out << Show(GAArray(item));
        else
            out << GANumber(item).GetReal();
    }
    out << ']';
    return out.str();
}

// What a fontTools expression prints for a font file ("f" in the expression).
inline std::string FontTools(const std::string& path, const std::string& expression) {
    std::string output;
    // The exit code is ignored: with 2>&1 a Python traceback becomes the result and shows up in
    // the failed comparison. The expression sits inside shell double quotes, so its own strings
    // need single quotes.
    shellcommand::RunCommand(std::string(kPython) +
                                 " -c \"from fontTools.ttLib import TTFont; f = TTFont('" + path +
                                 "'); print(" + expression + ")\" 2>&1",
                             &output);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

} // namespace fontdicttest

#define QZV_NEED_FONT_FIXTURES()                                                                   \
    QZV_NEED(!::fontdicttest::FixtureFolder().empty(), "python3-fonttools and python3-pikepdf")
