// The texts that replace placeholders of report messages.

#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueFileInfo.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueObjectInfo.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueToTextVisitor.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/values/ReportKindsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using reportkinds::ReportKindsTest;
using reportkinds::UnitScope;
using reportvalues::Utf8;

// Takes raw pointers so that rows can pass new values, shared truth values or the content of
// another handle directly. As in any such builder, the table gets its own handle first and then
// has to keep the elements alive itself.
GrValueRef GrValueToTextTable(std::initializer_list<GrValue*> elements) {
    GrValueTable* table = new GrValueTable();
    GrValueRef handle(table);
    for (GrValue* element : elements)
        table->Append(element);
    return handle;
}

GrValueRef GrValueToTextNum(double value) {
    return GrValueRef(new GrValueNumber(value));
}

// The inner value may be a number, a rectangle or a whole table; the unit applies to everything in
// it.
GrValueRef GrValueToTextUnit(GrValue* inner) {
    return GrValueRef(new GrValueWithUnit(inner));
}

// ValueToText appends to the given text. Starting with a non-empty text lets a row tell a value
// that adds nothing from one that clears what was there.
std::string GrValueToTextShown(const GrValue& value, int32_t precision, const char* before = "") {
    GString out(before);
    ValueToText(value, out, precision);
    return Utf8(out);
}

TEST_F(ReportKindsTest, ValueTexts) {
    // Areas are in square points: 72 times 72 is 5184, which reads as 1 sq in, and 518.4 as 0.1 sq
    // in.
    GTable<GrValueInkCoverage::Ink> inks;
    inks.Append(GrValueInkCoverage::Ink{GString("Cyan"), 5184});
    inks.Append(GrValueInkCoverage::Ink{GString("Black"), 518.4});
    const GADict info = Typed("FileInfo");
    info.Put("DIPath", Text("/jobs/week 12/cover.pdf"));
    // This value gets its content by reading a stored dictionary, so the path must be put there
    // before Read. The expected text is just the last path component, cover.pdf.
    const GrValueRef fileInfo(new GrValueFileInfo());
    fileInfo->Read(info);
    struct Case {
        const char* name;
        GrValueRef value;
        // Index of the user's preferred length unit while the row is converted to text.
        int32_t unit;
        // The number of decimals, or -1 to show no more than the number needs: 2.5 gives "2.500"
        // with 3 and "2.5" with -1.
        int32_t precision;
        const char* before;
        const char* text;
    };
    // Plain numbers ignore the preferred unit, while measures convert from points: 612 by 792 in
    // inches is 8.5 by 11. Ink areas convert without a measure around them. A table of measures
    // gets one suffix at its end, and only nested tables get brackets. The noise row holds 2.99999
    // inches and expects 3.00000 even with five decimals, so the converted value must be rounded
    // more coarsely before it is formatted.
    const Case cases[] = {
        {"whole number", GrValueToTextNum(3.0), reportkinds::kPoints, -1, "", "3"},
        {"fraction", GrValueToTextNum(2.5), reportkinds::kPoints, -1, "", "2.5"},
        {"negative zero", GrValueToTextNum(-0.0), reportkinds::kPoints, -1, "", "0"},
        {"fixed decimals", GrValueToTextNum(2.5), reportkinds::kPoints, 3, "", "2.500"},
        {"negative whole", GrValueToTextNum(-40), reportkinds::kPoints, -1, "", "-40"},
        {"centimetre", GrValueToTextUnit(new GrValueNumber(28.346456692913385)),
         reportkinds::kCentimetres, -1, "", "1 cm"},
        {"conversion noise", GrValueToTextUnit(new GrValueNumber(2.99999 * 72)),
         reportkinds::kInches, 5, "", "3.00000 in"},
        {"points stay", GrValueToTextUnit(new GrValueNumber(72)), reportkinds::kPoints, -1, "",
         "72 pt"},
        {"no unit outside a value with unit", GrValueToTextNum(72), reportkinds::kInches, -1, "",
         "72"},
        {"table", GrValueToTextTable({new GrValueNumber(1), new GrValueNumber(2)}),
         reportkinds::kPoints, -1, "", "1, 2"},
        {"table of tables",
         GrValueToTextTable({GrValueToTextTable({new GrValueNumber(1), new GrValueNumber(2)}).Get(),
                             GrValueToTextTable({new GrValueNumber(3)}).Get()}),
         reportkinds::kPoints, -1, "", "[1, 2], [3]"},
        {"empty table", GrValueToTextTable({}), reportkinds::kPoints, -1, "kept", "kept"},
        {"empty table nested", GrValueToTextTable({GrValueToTextTable({}).Get()}),
         reportkinds::kPoints, -1, "", "[]"},
        {"bool in a table", GrValueToTextTable({GrValueBool::Get(true)}), reportkinds::kPoints, -1,
         "", "true"},
        {"table of units",
         GrValueToTextUnit(
             GrValueToTextTable({new GrValueNumber(72), new GrValueNumber(144)}).Get()),
         reportkinds::kInches, -1, "", "1, 2 in"},
        {"rect, two decimals", GrValueRef(new GrValueRect(0, 0, 612, 792)), reportkinds::kPoints, 2,
         "", "(0.00, 0.00, 612.00, 792.00)"},
        {"rect, automatic", GrValueRef(new GrValueRect(0, 0, 612, 792)), reportkinds::kPoints, -1,
         "", "(0, 0, 612, 792)"},
        {"rect in inches", GrValueToTextUnit(new GrValueRect(0, 0, 612, 792)), reportkinds::kInches,
         -1, "", "(0, 0, 8.5, 11) in"},
        {"size, automatic", GrValueRef(new GrValueSize(595.276, 841.89)), reportkinds::kPoints, -1,
         "", "(595.276, 841.89)"},
        {"comparator", GrValueRef(new GrValueComparator(GrValueComparator::kLessOrEqual)),
         reportkinds::kPoints, -1, "", "less than or equal to"},
        {"false", GrValueRef(GrValueBool::Get(false)), reportkinds::kPoints, -1, "", "false"},
        {"string", GrValueRef(new GrValueString(GString("Helvetica"))), reportkinds::kPoints, -1,
         "", "Helvetica"},
        {"name bytes", GrValueRef(new GrValueBuffer(GBuffer("Spot 1"))), reportkinds::kPoints, -1,
         "", "Spot 1"},
        {"empty", GrValueRef(new GrValueEmpty()), reportkinds::kPoints, -1, "kept", "kept"},
        {"object box", GrValueRef(new GrValueObjectInfo(GRectBase<double>(0, 0, 10.5, 20))),
         reportkinds::kPoints, -1, "", "0 0 10.5 20"},
        {"file name", fileInfo, reportkinds::kPoints, -1, "", "cover.pdf"},
        {"colour space", GrValueRef(new GrValueColorSpace()), reportkinds::kPoints, -1, "",
         "Unknown color space"},
        {"ink coverage", GrValueRef(new GrValueInkCoverage(5184, inks)), reportkinds::kInches, -1,
         "", "Area=1 sq in; Cyan=1 sq in; Black=0.1 sq in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the unit before the text is made and drops the preferences at the end of each pass,
        // so no row sees the unit of the one before. The values were all built earlier, which
        // means that conversion has to happen while the text is written, not when a value is
        // created.
        const UnitScope unit(c.unit);
        // With "kept" as the starting text, the empty value and the empty outer table must leave
        // it unchanged, whereas an empty table inside another shows as "[]".
        EXPECT_EQ(GrValueToTextShown(*c.value, c.precision, c.before), c.text);
    }
}

} // namespace
