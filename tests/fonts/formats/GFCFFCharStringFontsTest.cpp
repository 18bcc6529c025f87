// Interprets every glyph of real CFF programs (the URW base fonts and Noto CJK faces, cut out
// with fontTools) and compares the tracked subroutines and the Encodings with fontTools.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharStringChecker2.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFEncodingMap.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names of the source fonts; the encoding test appends ".cff" to reach the table cut out of each.
const char* const kSymbolFonts[] = {"StandardSymbolsPS.otf", "D050000L.otf"};

// The leading space separates the interpreter from the script path; callers append the script's
// arguments, again starting with a space.
std::string Script(const char* name) {
    return std::string(fonttest::kPython) + " " QZV_SOURCE_DIR "/tests/fonts/" + name;
}

// Keeps the file contents next to the set read from them. Members are destroyed in reverse order,
// so the set goes before the bytes; keep the two in this order.
struct LoadedFont {
    std::string bytes;
    std::unique_ptr<GFCFFFontSet> set;
};

// The reader gets pointers into font.bytes, so the string must be filled first and not changed
// afterwards. Errors are checked with EXPECT because ASSERT cannot be used in a function that
// returns a value; a caller that needs the set checks it itself.
LoadedFont Load(const std::string& path) {
    LoadedFont font;
    font.bytes = fonttest::ReadWholeFile(path);
    const auto* start = reinterpret_cast<const uint8_t*>(font.bytes.data());
    GFReport report;
    GFCFFObjectReader reader(start, start + font.bytes.size(), false, -1);
    reader.ReadFontSet(font.set, &report);
    EXPECT_FALSE(report.HasErrors());
    return font;
}

// Stops after five messages to keep the output of a failed test short.
std::string Joined(const GTable<GLocalizedMessage>& messages) {
    std::string out;
    for (int32_t i = 0; i < messages.GetCount() && i < 5; ++i)
        out += fonttest::Utf8(messages[i].GetText()) + "\n";
    return out;
}

TEST(GFCFFCharStringFontsTest, EveryGlyphInterpretsAndChecks) {
    const std::vector<std::string>& files = fonttest::ExtractedCFFTables();
    // The exact count keeps the loop from passing on an empty or partly extracted folder.
    ASSERT_EQ(files.size(), 37u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LoadedFont font = Load(file);
        ASSERT_TRUE(font.set);
        GFCFFCharStringChecker2 checker(font.set.get());
        GFReport report;
        EXPECT_TRUE(checker.ProcessAllGlyphs(&report));
        EXPECT_FALSE(report.HasErrors()) << Joined(report.GetErrors());
        // Other warnings are tolerated in published fonts. These two are not: they would mean that
        // a Type 2 operator was taken for a Type 1 one, or that the stems were counted differently
        // from the mask bytes.
        for (int32_t i = 0; i < report.GetWarnings().GetCount(); ++i) {
            const std::string text = fonttest::Utf8(report.GetWarnings()[i].GetText());
            EXPECT_EQ(text.find("Type 1 charstring only operator"), std::string::npos) << text;
            EXPECT_EQ(text.find("mask data length does not match"), std::string::npos) << text;
        }
    }
}

// Gives "3,5,8" without spaces and an empty string for an empty table, because the result is
// compared literally with the script's output.
std::string Listed(const GTable<int32_t>& numbers) {
    std::string out;
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        out += (i ? "," : "") + std::to_string(numbers[i]);
    return out;
}

TEST(GFCFFCharStringFontsTest, TrackedSubroutinesMatchFontTools) {
    for (const std::string& file : fonttest::ExtractedCFFTables()) {
        SCOPED_TRACE(file);
        const std::string expected =
            fonttest::Shell(Script("charstring_reference.py") + " subrs '" + file + "' 97");
        // An empty answer would make the loop below run zero times and the final comparison of two
        // empty strings succeed.
        ASSERT_FALSE(expected.empty());
        LoadedFont font = Load(file);
        std::string ours;
        std::istringstream lines(expected);
        for (std::string line; std::getline(lines, line);) {
            // std::stoi reads the glyph number at the start of the line and ignores the rest, so
            // the script decides which glyphs are tracked.
            const int32_t glyph = std::stoi(line);
            // One tracker for each glyph, so that the lists hold only the subroutines this glyph
            // uses.
            GFCFFCharStringTracker tracker(font.set.get());
            GFReport report;
            EXPECT_TRUE(tracker.TrackGlyph(glyph, &report)) << glyph;
            int32_t fontDict = -1;
            ASSERT_TRUE(tracker.GetFontDictIndex(glyph, fontDict));
            GTable<int32_t> locals;
            GFReport lookup;
            // The lookup below runs outside TrackGlyph and gets a report of its own. lookup is
            // declared after tracker and destroyed before it, so the target is cleared again once
            // the lookup is done.
            tracker.SetTarget(&lookup);
            // Without local subroutines the pointer is null and the list stays empty, which prints
            // as "L:" with nothing behind it.
            if (const GFCFFIndex* subrs = tracker.GetLocalSubrs(fontDict))
                tracker.GetUsedIndexes(subrs, locals);
            tracker.SetTarget(nullptr);
            GTable<int32_t> globals;
            tracker.GetUsedIndexes(&font.set->globalSubrs, globals);
            ours += std::to_string(glyph) + " L:" + Listed(locals) + " G:" + Listed(globals) + "\n";
        }
        EXPECT_EQ(ours, expected);
    }
}

TEST(GFCFFCharStringFontsTest, SymbolFontEncodingsMatchFontTools) {
    size_t codesSeen = 0;
    for (const char* name : kSymbolFonts) {
        SCOPED_TRACE(name);
        const std::string file = fonttest::FixtureFolder() + "/" + name + ".cff";
        // Comes before the script and Load open the file, and ends the test when there are no
        // extracted tables.
        ASSERT_FALSE(fonttest::ExtractedCFFTables().empty());
        // StandardSymbolsPS holds an empty custom Encoding (format 0, no codes).
        const std::string expected =
            fonttest::Shell(Script("charstring_reference.py") + " encoding '" + file + "'");
        // Adds up the length of the answers, not the number of codes; only whether the sum is zero
        // matters at the end.
        codesSeen += expected.size();
        LoadedFont font = Load(file);
        GFReport report;
        GFCFFEncodingMap map(*font.set, 0, &report);
        EXPECT_FALSE(report.HasErrors()) << Joined(report.GetErrors());
        std::string ours;
        const GTable<int>& codes = map.GetCodeToGlyph();
        for (int32_t code = 0; code < codes.GetCount(); ++code) {
            // Codes that lead to glyph 0 or to a negative value count as not encoded and get no
            // line.
            if (codes[code] > 0)
                ours += std::to_string(code) + " " + std::to_string(codes[code]) + "\n";
        }
        EXPECT_EQ(ours, expected);
    }
    // One font may rightly give an empty answer, so emptiness is judged over both: if the script
    // failed each time, the comparisons alone could pass.
    EXPECT_GT(codesSeen, 0u);
}

} // namespace
