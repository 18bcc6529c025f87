/*
 * Checks which code and CID pairs a GFCMapCIDWalk lists, in what order, and when it refuses to
 * list them. Most cases parse a small program made by CIDProgram and compare the whole walk as one
 * "code:cid" string, while refusals are compared as the font exception codes that ThrownFontCode
 * returns. The last test walks the published files, found through a RecordingManager so that used
 * CMaps are resolved, and holds the result against pdfminer's reading.
 */
#include "fonts/management/GFCMapCIDWalk.h"

#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFException.h"
#include "tests/TestTools.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/PdfminerCMapReadings.h"
#include "tests/fonts/PublishedCMaps.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace cmaptest;

namespace {

// "code:cid" pairs in the order the walk hands them out.
std::string Walked(const GFCMapCID& cmap, int32_t mode) {
    GFCMapCIDWalk walk(cmap, mode, true);
    std::string pairs;
    while (walk.Next())
        pairs += (pairs.empty() ? "" : " ") + enctest::Hex(walk.GetCode()) + ":" +
                 std::to_string(walk.GetCID());
    // These checks run after Next has returned false: a finished walk holds no code and the CID
    // -1, so neither can be mistaken for the last pair.
    EXPECT_TRUE(walk.GetCode().IsEmpty());
    EXPECT_EQ(walk.GetCID(), -1);
    // The end stays the end.
    EXPECT_FALSE(walk.Next());
    EXPECT_EQ(walk.GetCID(), -1);
    return pairs;
}

// The used CMap is attached by hand, not named in the program by usecmap, so no manager has to
// find it. An empty parent program leaves the CMap on its own.
GFCMapCID WithParent(const std::string& program, const std::string& parentProgram) {
    GFCMapCID cmap = CIDCMap(program);
    if (!parentProgram.empty())
        cmap.SetUseCMap(CIDCMap(parentProgram));
    return cmap;
}

// The section texts go into CIDProgram, and empty parentSections mean no used CMap. As the rows
// show, mode 0 lists the CID mappings, mode 2 the notdef mappings, and mode 1 both, notdef first.
struct WalkCase {
    const char* name;
    std::string sections;
    std::string parentSections;
    int32_t mode;
    const char* expected;
};

TEST(GFCMapCIDWalkTest, WalksMappingsInCodeOrder) {
    const std::string threeByteSpace =
        "1 begincodespacerange\n<000000> <FFFFFF>\nendcodespacerange\n";
    // The first row writes 0020 before 21 and 20, yet the walk gives 20, 21, 0020: length sorts
    // before value. In the mode 1 row, code 41 stands in both kinds of section but is listed once,
    // with its notdef CID 1 and not 7. That row's notdef range also counts up, giving 38:4 and
    // 39:5.
    const std::vector<WalkCase> cases = {
        {"shorter codes first",
         "2 begincidchar\n<0020> 3\n<21> 2\nendcidchar\n1 begincidchar\n<20> 1\nendcidchar\n", "",
         0, "20:1 21:2 0020:3"},
        {"own mapping overrides the used CMap's", "1 begincidchar\n<41> 7\nendcidchar\n",
         "2 begincidchar\n<41> 5\n<42> 6\nendcidchar\n", 0, "41:7 42:6"},
        {"empty CMap", "", "", 0, ""},
        {"mode 0 leaves notdef out",
         "1 begincidchar\n<41> 7\nendcidchar\n1 beginnotdefrange\n<40> <41> 1\nendnotdefrange\n",
         "", 0, "41:7"},
        {"notdef first in mode 1",
         "1 begincidchar\n<41> 7\nendcidchar\n1 beginnotdefchar\n<41> 1\nendnotdefchar\n"
         "1 beginnotdefrange\n<38> <39> 4\nendnotdefrange\n",
         "", 1, "38:4 39:5 41:1"},
        {"notdef only in mode 2",
         "1 begincidchar\n<42> 7\nendcidchar\n1 beginnotdefchar\n<41> 1\nendnotdefchar\n", "", 2,
         "41:1"},
        {"two-byte ranges ascend", "1 begincidrange\n<8140> <8142> 100\nendcidrange\n", "", 0,
         "8140:100 8141:101 8142:102"},
    };
    for (const WalkCase& row : cases) {
        SCOPED_TRACE(row.name);
        const GFCMapCID cmap = WithParent(
            CIDProgram("Test-H", row.sections),
            row.parentSections.empty() ? "" : CIDProgram("Parent-H", row.parentSections));
        EXPECT_EQ(Walked(cmap, row.mode), row.expected);
    }
    // Codes of three bytes come from the range table, the CID counting up.
    const GFCMapCID three =
        CIDCMap(CIDProgram("Three-H", "1 begincidrange\n<000100> <000102> 10\nendcidrange\n",
                           "Adobe", "Test", threeByteSpace));
    EXPECT_EQ(Walked(three, 0), "000100:10 000101:11 000102:12");
}

TEST(GFCMapCIDWalkTest, RefusesHandlesThatHoldNoCIDMap) {
    // An empty handle and a handle on a ToUnicode CMap must raise different codes, so a caller can
    // tell missing data from data of the wrong kind.
    EXPECT_EQ(ThrownFontCode([] { GFCMapCIDWalk walk(GFCMapCID(), 0, true); }),
              GFException::kNoData);
    EXPECT_EQ(ThrownFontCode([] {
                  GFCMapCIDWalk walk(
                      GFCMapCID(enctest::ToUnicodeCMap({"<00> <FF>"}, {"<41> <0041>"})), 0, true);
              }),
              GFException::kCMapNotCID);
}

// Ranges of three-byte codes that claim millions of codes: the walk stops with an error long
// before it has listed them, while CMaps of the published size walk to the end.
TEST(GFCMapCIDWalkTest, StopsAtHostileRangeSizes) {
    const std::string space = "1 begincodespacerange\n<000000> <FFFFFF>\nendcodespacerange\n";
    // Forty ranges over the same 16,777,216 codes claim about 671 million entries, though the
    // program itself is only a few lines long.
    std::string many = "40 begincidrange\n";
    for (int i = 0; i < 40; ++i)
        many += "<000000> <FFFFFF> " + std::to_string(i) + "\n";
    many += "endcidrange\n";
    // The first range claims 0x210000 codes, 2,162,688, and must be refused. The last claims
    // 0x40000, 262,144, and must pass; its 0 means that nothing was raised. The limit has to stay
    // between these two sizes.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"1 begincidrange\n<000000> <20FFFF> 0\nendcidrange\n", GFException::kCMapNotSupported},
        {many, GFException::kCMapNotSupported},
        {"1 begincidrange\n<000000> <03FFFF> 0\nendcidrange\n", 0},
    };
    for (const auto& row : cases) {
        const GFCMapCID cmap = CIDCMap(CIDProgram("Big-H", row.first, "Adobe", "Test", space));
        // Next is not called, so the error has to come from the constructor.
        EXPECT_EQ(ThrownFontCode([&] { GFCMapCIDWalk walk(cmap, 0, false); }), row.second)
            << row.first.substr(0, 40);
    }
}

// Every published code-to-CID CMap, usecmap chain included, lists the pairs pdfminer reads.
TEST(GFCMapCIDWalkTest, PublishedCMapsWalkToPdfminersPairs) {
    QZV_NEED_TOOLS(fonttest::kPython);
    const std::vector<std::string> files = fonttest::PublishedCMapFiles();
    QZV_NEED(!files.empty(), "the CMap files of poppler-data");
    std::map<std::string, std::string> reference;
    fonttest::SplitCMapReadings(fonttest::PdfminerCMapReadings(files), nullptr, &reference);
    // Each file must have its own entry, even one without CID pairs, or the lookup by file below
    // would quietly insert an empty string as the expected text.
    ASSERT_EQ(reference.size(), files.size());
    RecordingManager manager;
    int32_t walked = 0;
    for (const std::string& file : files) {
        const std::string name = file.substr(file.rfind('/') + 1);
        // A chain that leads to a CMap of the other kind (B5pc-UCS2 uses a Unicode CMap) is not
        // followed; pdfminer takes no CID pairs from such a CMap either. The manager finds
        // code-to-CID CMaps only, so the file is read again only when it finds none.
        GFParsedStream found;
        if (!manager.FindCMapCID(GBuffer(name.c_str()), found)) {
            const GFParsedStream stream(GPathName(file.c_str()));
            if (GFCMap(stream).GetImp()->GetMapKind() != GFCMapImp::kToCID)
                continue;
            found = stream;
        }
        SCOPED_TRACE(file);
        GFCMapCIDWalk walk(GFCMapCID(found), 0, true);
        std::string pairs;
        while (walk.Next())
            pairs += enctest::Hex(walk.GetCode()) + " " + std::to_string(walk.GetCID()) + "\n";
        const std::string& expected = reference[file];
        // The strings are compared by hand because EXPECT_EQ would print both complete listings,
        // which can run to thousands of lines.
        if (pairs != expected) {
            size_t at = 0;
            while (at < pairs.size() && at < expected.size() && pairs[at] == expected[at])
                ++at;
            // Steps back to the start of the line that differs. For "20 1\n21 2\n" against "20
            // 1\n21 3\n" the first difference is at 8, the newline before it at 4, so both
            // excerpts begin at 5 with "21".
            const size_t line =
                pairs.rfind('\n', at) == std::string::npos ? 0 : pairs.rfind('\n', at) + 1;
            ADD_FAILURE() << "differs at: ours '" << pairs.substr(line, 30) << "' pdfminer '"
                          << expected.substr(line, 30) << "'";
        }
        ++walked;
    }
    // Skipped files are not counted, so this floor keeps the test from passing when nearly every
    // file was skipped.
    EXPECT_GT(walked, 150);
}

} // namespace
