/*
 * Tests the constant operator, the operator that keeps unknown data, and the range operator. For
 * the first two, XML is parsed, read into an operator with a data version, and written out again,
 * so the tests fix both the text and the version that come back. Data that an operator does not
 * fully understand is kept and written back as it was, while understood data is written anew from
 * the fields. The range tests run the operator on lists of operands and check its bracket syntax
 * directly.
 */
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"

#include "tests/variables/OperatorTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"
#include "tests/variables/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Item = GvOperatorConstant::Item;
using vtest::Text;
using vtest::Utf8;

// Returns what the operator writes within an open element and passes out the data version it
// reports. Callers set version to 0 first, so a version that was not set shows up in their
// comparison.
std::string WriteData(const GvOperator& op, int32_t& version) {
    return vtest::WriteInsideElement(
        [&](xmlTextWriter* writer) { op.WriteDataTo(writer, version); });
}

TEST(GvOperatorConstantTest, WrittenData) {
    GTable<Item> items;
    items.Append(Item(GvValue(int32_t(3)), Text("three")));
    // An item with empty text and no label is written with its ValueType alone, as the predefined
    // case below expects.
    items.Append(Item(GvValue(""), GString()));
    struct Case {
        const char* name;
        GvOperatorConstant constant;
        bool hasData;
        const char* data;
        int32_t version;
    };
    // Version 1 is enough for a value and its type; keyboard input switched off or predefined
    // values switched on raise it to 2. Settings that have their default are left out, so
    // "keyboard off alone" writes a single element. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so its digits show that the integer is not written by way of a double.
    const Case cases[] = {
        {"new constant", GvOperatorConstant(), false, "", 1},
        {"boolean", GvOperatorConstant(GvValue(true), true, false, {}), true,
         "<Value>true</Value><ValueType>Boolean</ValueType>", 1},
        {"empty text", GvOperatorConstant(GvValue(""), true, false, {}), true,
         "<ValueType>String</ValueType>", 1},
        {"real in shortest form", GvOperatorConstant(GvValue(1e-7), true, false, {}), true,
         "<Value>1e-07</Value><ValueType>Number</ValueType>", 1},
        {"integer64", GvOperatorConstant(GvValue(int64_t(9007199254740993LL)), true, false, {}),
         true, "<Value>9007199254740993</Value><ValueType>Number</ValueType>", 1},
        {"text escaped", GvOperatorConstant(GvValue("a<b & c"), true, false, {}), true,
         "<Value>a&lt;b &amp; c</Value><ValueType>String</ValueType>", 1},
        {"predefined without keyboard", GvOperatorConstant(GvValue(2.5), false, true, items), true,
         "<Value>2.5</Value><ValueType>Number</ValueType>"
         "<AllowKeyboardInput>false</AllowKeyboardInput><AllowPredefined>true</AllowPredefined>"
         "<Predefined><Item><Value>3</Value><ValueType>Number</ValueType><Label>three</Label>"
         "</Item><Item><ValueType>String</ValueType></Item></Predefined>",
         2},
        {"keyboard off alone", GvOperatorConstant(GvValue(), false, false, {}), true,
         "<AllowKeyboardInput>false</AllowKeyboardInput>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.constant.HasData(), c.hasData);
        EXPECT_EQ(c.constant.HasDataToWrite(), c.hasData);
        int32_t version = 0;
        EXPECT_EQ(WriteData(c.constant, version), c.data);
        EXPECT_EQ(version, c.version);
    }
}

TEST(GvOperatorConstantTest, ReadData) {
    struct Case {
        const char* name;
        const char* data;
        int32_t version;
        GvValueKind kind;
        const char* text;
        bool keyboard;
        bool predefined;
        int32_t items;
        bool understood;
    };
    // Without a ValueType the kind follows from the text: " 12 " is an integer and " TRUE " a
    // boolean, but "12 apples" stays text. With a ValueType the kind is fixed and the text is
    // fitted to it: as Number, "12kg" gives 12 and "kg" gives 0; as Boolean, "yes" gives false.
    // The flag elements are stricter about case than values, so True for AllowKeyboardInput reads
    // as false. Among the predefined values, elements other than Item are skipped, and an Item
    // without a Value still counts.
    const Case cases[] = {
        {"number with blanks", "<Value> 12 </Value>", 1, kGvInteger, "12", true, false, 0, true},
        {"real", "<Value>2.5</Value>", 1, kGvReal, "2.5", true, false, 0, true},
        {"text", "<Value>12 apples</Value>", 1, kGvText, "12 apples", true, false, 0, true},
        {"TRUE with blanks", "<Value> TRUE </Value>", 1, kGvBoolean, "true", true, false, 0, true},
        {"string keeps blanks", "<Value> abc </Value><ValueType>String</ValueType>", 1, kGvText,
         " abc ", true, false, 0, true},
        {"empty string", "<ValueType>String</ValueType>", 1, kGvText, "", true, false, 0, true},
        {"length type", "<Value>3</Value><ValueType>Length</ValueType>", 1, kGvEmpty, "", true,
         false, 0, true},
        {"number type with text", "<Value>12kg</Value><ValueType> Number\n</ValueType>", 1,
         kGvInteger, "12", true, false, 0, true},
        {"number type, no number", "<Value>kg</Value><ValueType>Number</ValueType>", 1, kGvInteger,
         "0", true, false, 0, true},
        {"boolean type", "<Value>yes</Value><ValueType>Boolean</ValueType>", 1, kGvBoolean, "false",
         true, false, 0, true},
        {"beyond 2^53 exactly", "<Value>9007199254740993</Value>", 1, kGvInteger64,
         "9007199254740993", true, false, 0, true},
        {"keyboard false with blanks", "<AllowKeyboardInput> false\n</AllowKeyboardInput>", 2,
         kGvEmpty, "", false, false, 0, true},
        {"keyboard True", "<AllowKeyboardInput>True</AllowKeyboardInput>", 2, kGvEmpty, "", false,
         false, 0, true},
        {"predefined",
         "<AllowPredefined>true</AllowPredefined><Predefined><Item><Value>1</Value>"
         "</Item><Other/><Item><Label>x</Label></Item></Predefined>",
         2, kGvEmpty, "", true, true, 2, true},
        {"newer version", "<Value>4</Value>", 3, kGvInteger, "4", true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vtest::XmlDoc doc =
            vtest::ParseXml(std::string("<OperatorData>") + c.data + "</OperatorData>");
        ASSERT_TRUE(doc);
        // The constant starts with a value and an item of its own, so anything left over from
        // before the read is noticed. Data without a Value must leave the value empty, and data
        // without Predefined must leave no items.
        GvOperatorConstant constant(GvValue("old"), true, false, {Item(GvValue(1.0), GString())});
        // A false result does not mean that nothing was read: for version 3 the value 4 is still
        // taken over.
        EXPECT_EQ(constant.ReadDataFrom(vtest::Root(doc), c.version), c.understood);
        EXPECT_EQ(constant.GetValue().GetKind(), c.kind);
        EXPECT_EQ(Utf8(constant.GetValue().ToString()), c.text);
        EXPECT_EQ(constant.AllowsKeyboardInput(), c.keyboard);
        EXPECT_EQ(constant.AllowsPredefined(), c.predefined);
        EXPECT_EQ(constant.GetPredefined().GetCount(), c.items);
    }
}

// Data of a newer version, or of an unknown operator, is written back exactly as it was read,
// version included.
TEST(GvOperatorConstantTest, KeptDataIsWrittenBackUnchanged) {
    // Whitespace, a comment, an escaped attribute, a CDATA section and a processing instruction
    // are included because each is easily lost or rewritten when XML is rebuilt from parsed
    // values.
    const char* const data = "<OperatorData a=\"1\">\n  <Value>4</Value><!-- note -->"
                             "<Future x=\"&lt;\"><![CDATA[<raw>]]>t&amp;t</Future><?pi data?>"
                             "</OperatorData>";
    const vtest::XmlDoc doc = vtest::ParseXml(data);
    ASSERT_TRUE(doc);
    GvOperatorConstant constant;
    // The constant reports version 3 as not understood, whereas the unknown operator below accepts
    // version 7, since it only keeps its data.
    EXPECT_FALSE(constant.ReadDataFrom(vtest::Root(doc), 3));
    EXPECT_FALSE(constant.IsDataUnderstood());
    GvOperatorUnknown unknown(GName("com.example.operator.z"));
    EXPECT_TRUE(unknown.ReadDataFrom(vtest::Root(doc), 7));
    // The casts give both pointers one common type, which the braced list needs.
    for (const GvOperator* op :
         {static_cast<const GvOperator*>(&constant), static_cast<const GvOperator*>(&unknown)}) {
        EXPECT_TRUE(op->HasDataToWrite());
        int32_t version = 0;
        // The attribute belongs to the enclosing element, so the expected text includes that
        // element here; where there are no attributes, the tests expect its content only.
        EXPECT_EQ(WriteData(*op, version),
                  "<OperatorData a=\"1\">\n  <Value>4</Value><!-- note --><Future x=\"&lt;\">"
                  "<![CDATA[<raw>]]>t&amp;t</Future><?pi data?></OperatorData>");
        EXPECT_EQ(version, op == &constant ? 3 : 7);
    }
}

TEST(GvOperatorConstantTest, EntityReferencesInKeptDataAreWrittenAsText) {
    // The entity is declared in the document's own DTD, which is not part of the written data. A
    // reference kept as &co; would have no meaning there, so its text is written instead, with the
    // ampersand escaped again.
    const vtest::XmlDoc doc =
        vtest::ParseXml("<!DOCTYPE OperatorData [<!ENTITY co \"Ostrivo &amp; Co\">]>"
                        "<OperatorData><Future>&co;!</Future></OperatorData>");
    ASSERT_TRUE(doc);
    GvOperatorUnknown unknown(GName("com.example.operator.z"));
    unknown.ReadDataFrom(vtest::Root(doc), 1);
    int32_t version = 0;
    EXPECT_EQ(WriteData(unknown, version), "<Future>Ostrivo &amp; Co!</Future>");
}

TEST(GvOperatorConstantTest, AnOperatorTypeInTheDataMakesItWrittenFromTheFields) {
    const vtest::XmlDoc doc = vtest::ParseXml(
        "<OperatorData><Value>5</Value><OperatorType>x</OperatorType><Extra/></OperatorData>");
    GvOperatorConstant constant;
    EXPECT_TRUE(constant.ReadDataFrom(vtest::Root(doc), 1));
    int32_t version = 0;
    // Extra is gone and a ValueType has been added, which shows that the text comes from the
    // fields and not from the kept data.
    EXPECT_EQ(WriteData(constant, version), "<Value>5</Value><ValueType>Number</ValueType>");
}

TEST(GvOperatorConstantTest, CloneAndEvaluate) {
    GvOperatorConstant constant(GvValue("v"), false, true, {Item(GvValue(1.0), Text("one"))});
    GAutoPtr<GvOperator> clone = constant.Clone();
    const auto* copy = dynamic_cast<const GvOperatorConstant*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Utf8(copy->GetValue().ToString()), "v");
    // The source has keyboard input off, predefined values on and one item. The clone takes over
    // the value only and otherwise has the settings of a new constant.
    EXPECT_TRUE(copy->AllowsKeyboardInput());
    EXPECT_FALSE(copy->AllowsPredefined());
    EXPECT_EQ(copy->GetPredefined().GetCount(), 0);
    const GvResultValue result =
        vtest::RunOperator(GName("com.ostrivo.operator.constant"), {}); // registry prototype
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(result.GetDimension(), 0);
    // The integer 1 and the text "1" count as equal values, so only the label separates the next
    // pair.
    EXPECT_TRUE(Item(GvValue(int32_t(1)), Text("a")) == Item(GvValue("1"), Text("a")));
    EXPECT_FALSE(Item(GvValue(int32_t(1)), Text("a")) == Item(GvValue("1"), Text("b")));
}

TEST(GvOperatorInRangeTest, Ranges) {
    struct Case {
        const char* name;
        std::vector<vtest::Operand> operands;
        bool expected;
    };
    // The first operand is the number to look for and the others are ranges, of which one match is
    // enough: 7 misses [1,3] but lies in [6,9]. Bounds are inclusive and may come in either order.
    // Spaces inside the brackets are ignored, but a tab, a semicolon, round brackets or an empty
    // piece make the range match nothing. An upper bound too large for a double still lies above
    // 5.
    const Case cases[] = {
        {"second range after spaces", {7, "[1,3]", "[ 6 , 9 ]"}, true},
        {"reversed bounds", {7, "[9,6]"}, true},
        {"bounds included", {6, "[6,9]"}, true},
        {"round brackets", {7, "(6,9)"}, false},
        {"empty piece", {7, "[6,,9]"}, false},
        {"semicolon", {7, "[6;9]"}, false},
        {"one argument", {7}, false},
        {"text number", {"7.5", "[7.4,7.6]"}, true},
        {"bound beyond the doubles", {5, "[3, 9.4E8189]"}, true},
        {"bound below the doubles", {5, "[1e-999,3]"}, false},
        {"exponents", {150, "[1e2,2E2]"}, true},
        {"tab is not a space", {7, "[6,\t9]"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GvResultValue result =
            vtest::RunOperator(GName("com.ostrivo.operator.inrange"), c.operands);
        // The result is a boolean even when a range cannot be read or there is no range at all.
        EXPECT_EQ(result.GetKind(), kGvBoolean);
        EXPECT_EQ(result.ToBool(), c.expected);
    }
    // The first matching range ends the walk.
    GvOperatorInRange inRange;
    vtest::NoEnvironment environment;
    // 2 lies in [1,3], so the failing third operand must not be evaluated.
    vtest::ListArguments arguments({2, "[1,3]", vtest::Operand::Failing()});
    GvResultValue result;
    EXPECT_NO_THROW(inRange.Evaluate(result, environment, arguments));
}

TEST(GvOperatorInRangeTest, FormatAndParse) {
    EXPECT_EQ(Utf8(GvOperatorInRange::FormatRange(2, 5.5).ToString()), "[2,5.5]");
    // The bounds are put in order when formatted, so (5, 2) gives [2,5], and parsing it below
    // yields 2 as the lower bound and 5 as the upper.
    EXPECT_EQ(Utf8(GvOperatorInRange::FormatRange(5, 2).ToString()),
              Utf8(GvOperatorInRange::FormatRange(2, 5).ToString()));
    double lower = 0;
    double upper = 0;
    EXPECT_TRUE(GvOperatorInRange::ParseRange(GvOperatorInRange::FormatRange(5, 2), lower, upper));
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 5);
    // Brackets with no bounds between them and a lone closing bracket are both refused.
    EXPECT_FALSE(GvOperatorInRange::ParseRange(GvValue("[]"), lower, upper));
    EXPECT_FALSE(GvOperatorInRange::ParseRange(GvValue("]"), lower, upper));
}

} // namespace
