// Converts the 35 URW base fonts (Type 1) to CFF with Type 2 charstrings and the check, and
// compares the written programs with the Type 1 originals through FreeType and fontTools.
#include "tests/fonts/formats/Type1TestSupport.h"

#include <dirent.h>

#include <algorithm>
#include <sstream>

namespace {

constexpr const char* kURWFolder = "/usr/share/fonts/type1/urw-base35";

// Lists the full paths of the .t1 files. A missing folder gives an empty list, which the count
// check in the test then reports. readdir promises no order, so sorting keeps the index in the
// scratch file names tied to the same font from run to run.
std::vector<std::string> URWType1Fonts() {
    std::vector<std::string> out;
    if (DIR* dir = opendir(kURWFolder)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test comes first so that the subtraction can't wrap around for names
            // shorter than the ending.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".t1") == 0)
                out.push_back(std::string(kURWFolder) + "/" + name);
        }
        closedir(dir);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GFType1ToCFFFontsTest, URWFontsConvertAndDrawAsTheirType1Originals) {
    const std::vector<std::string> fonts = URWType1Fonts();
    ASSERT_EQ(fonts.size(), 35u);
    std::string pairs;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const std::string& path = fonts[i];
        SCOPED_TRACE(path);
        t1test::Face type1;
        ASSERT_TRUE(type1.OpenFile(path));
        GFType1ToCFF converter(type1.Get());
        GFReport report;
        std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, true, true);
        ASSERT_TRUE(set) << t1test::Messages(report);
        // Warnings count as failures too: these fonts are expected to convert with nothing to
        // report.
        EXPECT_EQ(report.GetErrors().GetCount() + report.GetWarnings().GetCount(), 0)
            << t1test::Messages(report);
        const std::string cff = t1test::WriteCFF(*set);
        ASSERT_FALSE(cff.empty());
        t1test::Face converted;
        ASSERT_TRUE(converted.OpenMemory(cff));
        // Makes sure that FreeType opened the written program with its CFF driver before the
        // outlines are compared.
        EXPECT_STREQ(FT_Get_Font_Format(converted.Get()), "CFF");
        EXPECT_EQ(t1test::CompareOutlines(type1.Get(), converted.Get()), "");
        const std::string out = fonttest::ScratchPath("urw" + std::to_string(i) + ".cff");
        fonttest::WriteWholeFile(out, cff);
        // Original and conversion alternate, one path per line. The script splits at white space
        // and pairs even with odd entries, so a path must not contain a space.
        pairs += path + "\n" + out + "\n";
    }
    // fontTools reads every program, and its charset holds the Type 1 glyph names in the
    // order FreeType gives them (.notdef first), as fontTools reads them from the Type 1 file.
    const std::string list = fonttest::ScratchPath("urw-pairs.txt");
    fonttest::WriteWholeFile(list, pairs);
    // One Python run handles all the pairs, which saves starting the interpreter and loading
    // fontTools 35 times.
    const std::string result = fonttest::Python(R"(
import sys
from fontTools.cffLib import CFFFontSet
from fontTools.t1Lib import T1Font
lines = open(sys.argv[1]).read().split()
for t1, cff in zip(lines[0::2], lines[1::2]):
    font = T1Font(t1)
    font.parse()
    # The program's order, with .notdef and the first glyph swapped as FreeType does.
    names = list(font['CharStrings'].keys())
    at = names.index('.notdef')
    names[0], names[at] = names[at], names[0]
    s = CFFFontSet()
    s.decompile(open(cff, 'rb'), None)
    top = s[s.fontNames[0]]
    charset = top.charset
    if charset != names:
        print('charset differs', t1)
    if s.fontNames[0] != font['FontName']:
        print('name differs', t1, s.fontNames[0])
    for name in charset[:20]:
        top.CharStrings[name].decompile()
print('done')
)",
                                                list);
    // A difference prints its own line before "done", and an exception prevents "done" altogether,
    // so either one breaks the equality.
    EXPECT_EQ(result, "done\n");
}

} // namespace
