#pragma once

// Fixture fonts and the outside references of the font tests: small fonts made with fontTools
// once per test binary, the Debian fixture fonts, and running python3 (fontTools) and fc-query
// for the values our results are compared with.

#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GString;

namespace fonttest {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kIPAGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// A Type 1 program (binary eexec section), the same in PFB form, and its metrics.
constexpr const char* kNimbusSansType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
constexpr const char* kNimbusSansPFB = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
constexpr const char* kNimbusSansMetrics =
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm";
// Debian's interpreter, whose fontTools the fixtures and references come from.
constexpr const char* kPython = "/usr/bin/python3";

// The folder of the generated fixture fonts (made on first use, removed at the end).
const std::string& FixtureFolder();
inline std::string Fixture(const std::string& name) {
    return FixtureFolder() + "/" + name;
}

// Runs a python3 snippet (argv[1..] are the arguments) and answers what it printed; the test
// fails when it does not exit with 0.
std::string Python(const std::string& code, const std::string& args = "");
// Runs a shell command; empty output when it fails.
std::string Shell(const std::string& command);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The text as UTF-8.
std::string Utf8(const GString& text);

// The Noto CJK faces whose 'CFF ' tables follow the URW fonts' in ExtractedCFFTables.
inline constexpr const char* kCJKCFFFaces[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"};
// The 'CFF ' tables of the URW base fonts (the OpenType ones, by file name) and then of the
// kCJKCFFFaces, cut out with fontTools into the fixture folder once per test binary.
const std::vector<std::string>& ExtractedCFFTables();

// A scratch path for this process.
std::string ScratchPath(const std::string& name);

} // namespace fonttest
