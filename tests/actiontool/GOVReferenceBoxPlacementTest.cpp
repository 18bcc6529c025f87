/*
 * Checks that a placement written with ToText has the expected lines and reads back through
 * FromText, that FromText refuses incomplete text, and that box and anchor codes map to their
 * display names. Plain Fields values go through Make into a placement, and ExpectFields compares
 * the result with them. Two pieces of process-wide state are involved, the C locale and the
 * display-name tables. ProcessLocale puts the locale back when it leaves scope, and the fixture
 * empties the tables after each test.
 */
#include "actiontool/GOVReferenceBoxPlacement.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const std::string& utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Filled by position in the tables below, so the member order matters: {2, 4, 6, 1.5, -3} means
// box 2, box anchor 4, objects anchor 6, x 1.5 and y -3.
struct Fields {
    int32_t box;
    int32_t boxAnchor;
    int32_t objectsAnchor;
    double x;
    double y;
};

GOVReferenceBoxPlacement Make(const Fields& f) {
    GOVReferenceBoxPlacement placement;
    placement.mReferenceBox = f.box;
    placement.mReferenceBoxAnchor = f.boxAnchor;
    placement.mObjectsAnchor = f.objectsAnchor;
    placement.mXOffset = f.x;
    placement.mYOffset = f.y;
    return placement;
}

// The offsets are compared exactly, without a tolerance. That works because the tests use values a
// double holds exactly, such as 0.25 and -2.5; a value like 0.1 would also depend on how the text
// is rounded.
void ExpectFields(const GOVReferenceBoxPlacement& placement, const Fields& f) {
    EXPECT_EQ(placement.mReferenceBox, f.box);
    EXPECT_EQ(placement.mReferenceBoxAnchor, f.boxAnchor);
    EXPECT_EQ(placement.mObjectsAnchor, f.objectsAnchor);
    EXPECT_EQ(placement.mXOffset, f.x);
    EXPECT_EQ(placement.mYOffset, f.y);
}

// Makes a locale current for the whole process for the life of the object.
class ProcessLocale {
public:
    // A null name only queries the current locale. The answer is copied into a string before the
    // second call, since setlocale may reuse its storage.
    explicit ProcessLocale(const char* name) : mPrevious(std::setlocale(LC_ALL, nullptr)) {
        mActive = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, mPrevious.c_str()); }
    // A copy would restore the old locale a second time, possibly in the middle of another
    // object's life.
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool IsActive() const { return mActive; }

private:
    std::string mPrevious;
    // False when setlocale refused the name; the previous locale then stays current.
    bool mActive = false;
};

// The C library's own "%f" under the current locale.
std::string PrintfF(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

TEST(GOVReferenceBoxPlacementTest, TextHoldsFiveQuotedEntriesAndReadsBackUnderEveryLocale) {
    struct Case {
        Fields fields;
        // The entry lines of the text, without their CR LF.
        std::set<std::string> entries;
    };
    const Case cases[] = {
        {{GOVReferenceBoxPlacement::kTrimBox, GOVReferenceBoxPlacement::kUpperLeft,
          GOVReferenceBoxPlacement::kCenterRight, 10.0, 0.25},
         {"\"ReferenceBox\" \"4\"", "\"ReferenceBoxAnchor\" \"2\"", "\"ObjectsAnchor\" \"7\"",
          "\"XOffset\" \"10\"", "\"YOffset\" \"0.25\""}},
        {{GOVReferenceBoxPlacement::kMediaBox, GOVReferenceBoxPlacement::kCenter,
          GOVReferenceBoxPlacement::kCenterBottom, -2.5, 0.0},
         {"\"ReferenceBox\" \"1\"", "\"ReferenceBoxAnchor\" \"0\"", "\"ObjectsAnchor\" \"8\"",
          "\"XOffset\" \"-2.5\"", "\"YOffset\" \"0\""}},
    };
    for (const char* localeName : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(localeName);
        // Lives for one pass of the loop, so the old locale is back before the next name is tried,
        // also when an assertion leaves the test early.
        const ProcessLocale locale(localeName);
        QZV_NEED(locale.IsActive(), std::string("the locale ") + localeName);
        if (std::string(localeName) != "C") {
            // The locale is one whose decimal separator would corrupt the stored numbers.
            ASSERT_EQ(PrintfF(0.25), "0,250000");
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fields.x);
            GString text;
            Make(c.fields).ToText(text);
            const std::string bytes = Utf8(text);

            std::vector<std::string> lines;
            size_t start = 0;
            // Cuts the text at each CR LF. Afterwards start is just past the last one, so it
            // equals the text's size only if nothing trails it.
            for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
                 start = end + 2)
                lines.push_back(bytes.substr(start, end - start));
            EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
            EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
            // Two markers and five entries. This has to stop the test on a mismatch, because front
            // and back need a non-empty vector.
            ASSERT_EQ(lines.size(), 7u) << bytes;
            EXPECT_EQ(lines.front(), "#BEGINDICT");
            EXPECT_EQ(lines.back(), "#ENDDICT");
            // Compared as a set, so the entries may come in any order. With seven lines fixed
            // above, a repeated entry would leave fewer than five distinct ones and fail.
            EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.end() - 1), c.entries);

            // These starting values differ from both cases in every field, so a field that
            // FromText leaves alone shows up.
            GOVReferenceBoxPlacement back = Make({3, 3, 3, 99, 99});
            ASSERT_TRUE(back.FromText(text));
            ExpectFields(back, c.fields);
        }
    }
}

TEST(GOVReferenceBoxPlacementTest, TextWithoutAllFiveKeysIsRefusedWithoutChange) {
    const std::string entries[] = {
        "\"ReferenceBox\" \"2\"\r\n",  "\"ReferenceBoxAnchor\" \"4\"\r\n",
        "\"ObjectsAnchor\" \"6\"\r\n", "\"XOffset\" \"1.5\"\r\n",
        "\"YOffset\" \"-3\"\r\n",
    };
    const std::string all = entries[0] + entries[1] + entries[2] + entries[3] + entries[4];
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"all five", "#BEGINDICT\r\n" + all + "#ENDDICT\r\n", true},
        {"extra keys, another order, LF line ends",
         "#BEGINDICT\n\"Extra\" \"x\"\n" + entries[4] + entries[3] + entries[2] + entries[1] +
             entries[0] + "\"More\" \"\"\n#ENDDICT\n",
         true},
        {"no YOffset",
         "#BEGINDICT\r\n" + entries[0] + entries[1] + entries[2] + entries[3] + "#ENDDICT\r\n",
         false},
        {"no ReferenceBox",
         "#BEGINDICT\r\n" + entries[1] + entries[2] + entries[3] + entries[4] + "#ENDDICT\r\n",
         false},
        {"empty text", "", false},
        {"no block", "ReferenceBox 2", false},
        {"no end marker", "#BEGINDICT\r\n" + all, false},
        {"value without quotes", "#BEGINDICT\r\n" + all + "\"Extra\" 5\r\n#ENDDICT\r\n", false},
    };
    // Both anchors and both offsets differ from those in the entries. If the text without YOffset
    // were stored as far as it goes, the box anchor would turn from 8 to 4 and the comparison
    // would fail.
    const Fields before{GOVReferenceBoxPlacement::kBleedBox, 8, 1, 7.25, -0.5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVReferenceBoxPlacement placement = Make(before);
        EXPECT_EQ(placement.FromText(Text(c.text)), c.read);
        if (c.read)
            ExpectFields(placement, {2, 4, 6, 1.5, -3});
        else
            ExpectFields(placement, before);
    }
}

class PlacementTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
    // Runs after a failed assertion too, so filled tables don't leak into a later test.
    void TearDown() override { ClearPlacementTextTables(); }
};

TEST_F(PlacementTextsTest, NamesOfBoxesAndAnchorsAfterTheTablesAreFilled) {
    // Codes 1 and 0 are valid, so an empty name here comes from the unfilled tables and not from
    // the range check.
    EXPECT_EQ(Utf8(PageBoxText(1)), "") << "before the tables are filled";
    EXPECT_EQ(Utf8(AnchorText(0)), "") << "before the tables are filled";
    FillPlacementTextTables();
    struct Case {
        GString (*lookup)(int32_t);
        int32_t code;
        const char* text;
    };
    // Each range is tested one step beyond both ends. Box codes run from 1 to 5, so 0 gives an
    // empty name, while anchor codes run from 0 to 8 and 0 is the center.
    const Case cases[] = {
        {PageBoxText, 0, ""},
        {PageBoxText, 1, "media box"},
        {PageBoxText, 2, "crop box"},
        {PageBoxText, 3, "art box"},
        {PageBoxText, 4, "trim box"},
        {PageBoxText, 5, "bleed box"},
        {PageBoxText, 6, ""},
        {AnchorText, -1, ""},
        {AnchorText, 0, "center"},
        {AnchorText, 1, "lower left"},
        {AnchorText, 2, "upper left"},
        {AnchorText, 3, "lower right"},
        {AnchorText, 4, "upper right"},
        {AnchorText, 5, "center left"},
        {AnchorText, 6, "center top"},
        {AnchorText, 7, "center right"},
        {AnchorText, 8, "center bottom"},
        {AnchorText, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lookup == PageBoxText ? "box " : "anchor ") +
                     std::to_string(c.code));
        EXPECT_EQ(Utf8(c.lookup(c.code)), c.text);
    }
    // TearDown clears again after this, so clearing tables that are already empty has to work.
    ClearPlacementTextTables();
    EXPECT_EQ(Utf8(PageBoxText(1)), "") << "after the tables are emptied";
}

} // namespace
