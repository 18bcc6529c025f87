/*
 * Checks the numbered table of output conditions in both directions: from a row to its texts, and
 * from identifier plus registry back to a row. The plain getters answer empty text for a row
 * outside the table, while the Or forms and the indexed texts keep empty text for -1 and use the
 * caller's fallback for other outside rows. The fixture registers the texts first, then keeps the
 * registry name of row 0 for the tests to compare with.
 */
#include "graphics/colour/GCOutputConditions.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string COutputConditionsUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The lookups read the texts the colour library registers when it starts; registering them
// again keeps the texts already there.
class GCOutputConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOutputConditionTexts();
        mRegistry = GetOutputConditionRegistryName(0);
        // An empty name here would let later comparisons of two registry names pass on empty text;
        // a fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(mRegistry.IsEmpty());
    }
    GString mRegistry;
};

TEST_F(GCOutputConditionsTest, CountsTheRowsAndReadsThemByNumber) {
    // Rows run from 0 to 84, so 85 is the first number past the end.
    EXPECT_EQ(CountOutputConditions(), 85);
    EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionIdentifier(0)), "CGATS TR 001");
    EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionIdentifier(56)), "FOGRA39");
    EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionIdentifier(84)), "CGATS21-2 CRPC7");
    EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionColorSpace(84)), "CMYK");
    EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionRegistryName(84)),
              COutputConditionsUtf8(mRegistry));
    for (int32_t row : {85, 100, -1, -5}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(GetOutputConditionIdentifier(row).IsEmpty());
        EXPECT_TRUE(GetOutputConditionRegistryName(row).IsEmpty());
        EXPECT_TRUE(GetOutputConditionColorSpace(row).IsEmpty());
    }
}

TEST_F(GCOutputConditionsTest, OrFormsGiveEmptyRowOrFallback) {
    const GString fallback("Custom condition");
    const struct {
        int32_t row;
        const char* identifier;
        bool registryRow;
    } kCases[] = {
        {-1, "", false},
        {0, "CGATS TR 001", true},
        {84, "CGATS21-2 CRPC7", true},
        {85, "Custom condition", false},
        {1000, "Custom condition", false},
        // Any negative row but -1 is no row of the table.
        {-2, "Custom condition", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        // Starting from a filled string shows that row -1 really empties the output instead of
        // leaving it untouched. The registry call below reuses the string, which then holds the
        // identifier's result.
        GString out("stale");
        GetOutputConditionIdentifierOr(c.row, fallback, out);
        EXPECT_EQ(COutputConditionsUtf8(out), c.identifier);
        GetOutputConditionRegistryNameOr(c.row, fallback, out);
        const std::string registry = c.registryRow
                                         ? COutputConditionsUtf8(mRegistry)
                                         : std::string(c.row == -1 ? "" : "Custom condition");
        EXPECT_EQ(COutputConditionsUtf8(out), registry);
    }
}

TEST_F(GCOutputConditionsTest, FindNeedsIdentifierAndRegistryBothEqual) {
    // Matching is exact, including case: FOGRA39 gives 56 and fogra39 gives -1, and the right
    // identifier under another registry gives -1 too. That result, passed on to an Or form, reads
    // as empty text, not as the fallback.
    const struct {
        const char* identifier;
        bool sameRegistry;
        int32_t row;
    } kCases[] = {
        {"FOGRA39", true, 56}, {"CGATS TR 001", true, 0}, {"CGATS21-2 CRPC7", true, 84},
        {"FOGRA10", true, -1}, {"FOGRA39", false, -1},    {"fogra39", true, -1},
        {"", true, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.identifier);
        const GString registry = c.sameRegistry ? mRegistry : GString("http://www.example.org");
        EXPECT_EQ(FindOutputCondition(GString(c.identifier), registry), c.row);
    }
}

// The row rule of the choice lists holds for every field: the empty text for row -1, the row's
// text for a row of the table, the fallback for any other row, rows below -1 included.
TEST_F(GCOutputConditionsTest, IndexedTextsOfEveryField) {
    const GString fallback("Other");
    // The base picks the field and the row picks the entry: row 56 gives FOGRA39 or the long
    // description depending on the base. The last two rows are the limits of int32_t; the lowest
    // is written as a subtraction because 2147483648 itself does not fit in 32 signed bits.
    const struct {
        int32_t row;
        int32_t base;
        const char* text;
    } kCases[] = {
        {0, kGCOutputConditionIdentifierBase, "CGATS TR 001"},
        // Built-in texts keep the platform's line ends in the string tables.
        {0, kGCOutputConditionDescriptionBase,
         "CGATS TR 001 \r\nSWOP (Publication) printing in USA"},
        {56, kGCOutputConditionInfoBase, "FOGRA39"},
        {56, kGCOutputConditionDescriptionBase,
         "OFCOM. ISO 12647-2:2004 / Amd 1, Offset commercial and specialty printing according to "
         "ISO 12647-2, paper type 1 or 2 (gloss or matte coated offset, 115 g/m2), screen "
         "frequency 60/cm."},
        {84, kGCOutputConditionRegistryNameBase, kICCRegistryName},
        {84, kGCOutputConditionColorSpaceBase, "CMYK"},
        {-1, kGCOutputConditionColorSpaceBase, ""},
        {-1, kGCOutputConditionDescriptionBase, ""},
        {85, kGCOutputConditionInfoBase, "Other"},
        {-2, kGCOutputConditionDescriptionBase, "Other"},
        {-100, kGCOutputConditionColorSpaceBase, "Other"},
        {-2147483647 - 1, kGCOutputConditionIdentifierBase, "Other"},
        {2147483647, kGCOutputConditionRegistryNameBase, "Other"},
    };
    for (const auto& c : kCases) {
        // Rows 0, 56, 84 and -1 occur with more than one base, so the trace names both numbers.
        SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.base));
        EXPECT_EQ(COutputConditionsUtf8(IndexedMessageText(c.row, fallback, c.base)), c.text);
    }
    // Every row names the one ICC registry.
    for (int32_t row = 0; row < CountOutputConditions(); ++row)
        EXPECT_EQ(COutputConditionsUtf8(GetOutputConditionRegistryName(row)), kICCRegistryName)
            << row;
}

} // namespace
