/*
 * Checks how stored PDF objects become report values through ReadValue, from the table of type
 * names up to nested containers. Cases are built in memory with the fixture's helpers, passed to
 * the reader and judged by the kind that comes back, some also by content after a downcast. Two
 * outcomes are kept apart: an object that names no dictionary kind reads as an empty value, while
 * a recognised kind whose required entry is missing or mistyped throws. The last test covers the
 * limits on nesting and repeated content, and that a failed read leaves the reader usable.
 */
#include "report/values/GrValueReader.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrMessages.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using reportvalues::ReportValueTest;
using reportvalues::Utf8;

TEST(GrValueTypeNamesTest, CodesAndStoredNames) {
    // The position of a name in this list is the code it must have: "Buffer" stands at index 5, so
    // it has to map to 5 and 5 back to "Buffer". A name inserted in the middle would shift the
    // codes of all names after it.
    const char* const names[] = {
        "Empty",       "Number",     "String",     "StringID", "Bool",
        "Buffer",      "Rect",       "Comparator", "Table",    "Size",
        "ColorSpace",  "ObjInfo",    "FileInfo",   "WithUnit", "ReportItemString",
        "ViewingMode", "InkCoverage"};
    for (int32_t code = 0; code < 17; ++code) {
        SCOPED_TRACE(names[code]);
        EXPECT_EQ(ValueTypeFromName(GBuffer(names[code])), code);
        EXPECT_EQ(ValueTypeName(code), GBuffer(names[code]));
    }
    // Names match exactly, including case and trailing blanks. An unknown name gives 0, which is
    // also the code of "Empty", so the code alone does not tell the two apart.
    for (const char* unknown : {"", "ObjectInfo", "number", "Table "}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(ValueTypeFromName(GBuffer(unknown)), 0);
    }
    // The nearest codes on either side of the range 0 to 16 have no name and give an empty buffer.
    EXPECT_TRUE(ValueTypeName(17).IsEmpty());
    EXPECT_TRUE(ValueTypeName(-1).IsEmpty());
}

TEST_F(ReportValueTest, ReadValueDispatchesOnTheObjectKind) {
    const GADict streamDict = Dict();
    const GAStream stream(mDoc, streamDict, GBuffer("data"), false, GTable<GAFilter>());
    // This would be a valid empty table but for its "Type", which is a text and not a PDF name. It
    // must not be accepted as a table.
    const GADict typeAsText = Dict();
    typeAsText.Put("Type", Text("Table"));
    typeAsText.Put("Values", Array());
    // The kind is not inferred from the other entries: "Values" without a "Type" does not make a
    // table.
    const GADict typeAbsent = Dict();
    typeAbsent.Put("Values", Array());
    // The "Value" entry shows that the kind itself is refused in dictionary form, not that an
    // entry is missing. A number has to be stored as a plain PDF number.
    const GADict numberDict = Typed("Number");
    numberDict.Put("Value", Number(1));

    struct Case {
        const char* name;
        GAObject stored;
        int32_t type;
    };
    const Case cases[] = {
        {"null", GAObject(), GrValue::kEmpty},
        {"array", Array(), GrValue::kEmpty},
        {"stream", stream, GrValue::kEmpty},
        {"boolean", Bool(false), GrValue::kBool},
        {"number", Number(2.5), GrValue::kNumber},
        {"name", Name("Sep"), GrValue::kBuffer},
        {"string", Text("hello"), GrValue::kString},
        // Only the kinds stored as dictionaries are read from a dictionary.
        {"dictionary of type Number", numberDict, GrValue::kEmpty},
        {"dictionary of type String", Typed("String"), GrValue::kEmpty},
        {"dictionary of type Bool", Typed("Bool"), GrValue::kEmpty},
        {"dictionary of type Buffer", Typed("Buffer"), GrValue::kEmpty},
        {"dictionary of type Empty", Typed("Empty"), GrValue::kEmpty},
        {"dictionary of an unknown type", Typed("Whatever"), GrValue::kEmpty},
        {"dictionary whose type is a text", typeAsText, GrValue::kEmpty},
        {"dictionary without a type", typeAbsent, GrValue::kEmpty},
        {"empty dictionary", Dict(), GrValue::kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GrValueRef value = ReadValue(c.stored);
        // Even objects that cannot be read give a value object of kind empty, so the result of
        // ReadValue can be asked for its type without a null test.
        ASSERT_FALSE(value.IsNull());
        EXPECT_EQ(value->GetType(), c.type);
    }

    // The static casts check nothing at run time. They rely on the kinds that the cases above
    // establish for the same inputs.
    EXPECT_EQ(static_cast<GrValueNumber*>(ReadValue(Number(2.5)).Get())->GetValue(), 2.5);
    EXPECT_EQ(static_cast<GrValueBuffer*>(ReadValue(Name("Sep")).Get())->GetBytes(),
              GBuffer("Sep"));
    EXPECT_EQ(Utf8(static_cast<GrValueString*>(ReadValue(Text("h\xc3\xa9llo")).Get())->GetText()),
              "h\xc3\xa9llo");
    // ReadTypedValue gives a null handle where ReadValue gives an empty value for the same
    // dictionaries, so its result has to be tested before use.
    EXPECT_TRUE(ReadTypedValue(Typed("Number")).IsNull());
    EXPECT_TRUE(ReadTypedValue(typeAbsent).IsNull());
}

TEST_F(ReportValueTest, BooleansReadAsTheSharedInstances) {
    // Pointers are compared here, not values: two reads of true must give the very object that
    // GrValueBool::Get(true) returns.
    const GrValueRef first = ReadValue(Bool(true));
    const GrValueRef second = ReadValue(Bool(true));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.Get(), GrValueBool::Get(true));
    EXPECT_EQ(ReadValue(Bool(false)).Get(), GrValueBool::Get(false));
}

TEST_F(ReportValueTest, ReadsTheDictionaryKinds) {
    const GADict stringId = Typed("StringID");
    stringId.Put("StringID", Number(42));
    const GADict values = Typed("Table");
    // Elements of different kinds may share a table, and each is read by the same rules as a value
    // of its own. The order of the array is the order of GetAt.
    const GAArray elements = Array();
    elements.Append(Number(1));
    elements.Append(Text("two"));
    const GADict inner = Typed("Table");
    inner.Put("Values", Array());
    elements.Append(inner);
    values.Put("Values", elements);
    const GADict measure = Typed("WithUnit");
    measure.Put("Value", Number(72));
    // "Value" is set to a null object taken out of an array. In PDF an entry holding null counts
    // as absent, so this must read like the measure without "Value" in the loop below.
    const GADict measureOfNull = Typed("WithUnit");
    const GAArray holder = Array();
    holder.Append(GAObject());
    measureOfNull.Put("Value", holder.Get(0));

    const GrValueRef id = ReadValue(stringId);
    ASSERT_EQ(id->GetType(), GrValue::kStringID);
    EXPECT_EQ(static_cast<GrValueStringID*>(id.Get())->GetID(), 42);

    const GrValueRef table = ReadValue(values);
    // ASSERT, not EXPECT, because the cast that follows is only valid for a table. With a wrong
    // kind the test has to stop here.
    ASSERT_EQ(table->GetType(), GrValue::kTable);
    const GrValueTable& t = static_cast<const GrValueTable&>(*table);
    ASSERT_EQ(t.GetCount(), 3);
    EXPECT_EQ(t.GetAt(0)->GetType(), GrValue::kNumber);
    EXPECT_EQ(t.GetAt(1)->GetType(), GrValue::kString);
    EXPECT_EQ(t.GetAt(2)->GetType(), GrValue::kTable);

    const GrValueRef withUnit = ReadValue(measure);
    ASSERT_EQ(withUnit->GetType(), GrValue::kWithUnit);
    const GrValue* number = static_cast<GrValueWithUnit*>(withUnit.Get())->GetInner();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(static_cast<const GrValueNumber*>(number)->GetValue(), 72);

    // A measure without its number is a valid value, not an error. Its GetInner gives a null
    // pointer, which callers have to expect.
    for (const GADict& empty : {Typed("WithUnit"), measureOfNull}) {
        const GrValueRef noValue = ReadValue(empty);
        ASSERT_EQ(noValue->GetType(), GrValue::kWithUnit);
        EXPECT_EQ(static_cast<GrValueWithUnit*>(noValue.Get())->GetInner(), nullptr);
    }
}

TEST_F(ReportValueTest, ComparatorsReadByOperatorName) {
    struct Case {
        const char* name;
        int32_t code;
    };
    // The whole name has to match: "almost" and "<<" begin like known operators and still give 0,
    // and "=>" is not taken for ">=". An unknown operator still reads as a comparator, with code
    // 0, while a missing one throws.
    const Case cases[] = {
        {"<", 1},  {"<=", 2}, {"=", 3},      {"!=", 4},           {">=", 5},
        {">", 6},  {"!<", 7}, {"!>", 8},     {"almost equal", 9}, {"almost equal or equal to", 10},
        {"=>", 0}, {"", 0},   {"almost", 0}, {"<<", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = Typed("Comparator");
        dict.Put("Comparator", Name(c.name));
        const GrValueRef value = ReadValue(dict);
        ASSERT_EQ(value->GetType(), GrValue::kComparator);
        EXPECT_EQ(static_cast<GrValueComparator*>(value.Get())->GetCode(), c.code);
    }
}

TEST_F(ReportValueTest, EntriesOfTheWrongKindRaiseWrongObjectType) {
    const auto with = [&](const char* type, const char* key, const GAObject& value) {
        const GADict dict = Typed(type);
        dict.Put(key, value);
        return dict;
    };
    struct Case {
        const char* name;
        GADict stored;
    };
    // A required entry that is absent and one of the wrong kind raise the same exception. PDF
    // names and texts are different kinds, so the operator "<" stored as a text is refused
    // although its characters are right.
    const Case cases[] = {
        {"message id without its number", Typed("StringID")},
        {"message id as a text", with("StringID", "StringID", Text("12"))},
        {"table without values", Typed("Table")},
        {"table whose values are a dictionary", with("Table", "Values", Dict())},
        {"comparator without its operator", Typed("Comparator")},
        {"comparator operator as a text", with("Comparator", "Comparator", Text("<"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadValue(c.stored), GAExWrongObjectType);
    }
}

// Every kind stored as a dictionary reads as itself; none is lost as an empty value.
TEST_F(ReportValueTest, EveryDictionaryKindReadsAsItself) {
    RegisterReportMessages();
    const auto numbers = [&](std::initializer_list<double> values) {
        const GAArray array = Array();
        for (const double value : values)
            array.Append(Number(value));
        return array;
    };
    const GADict rect = Typed("Rect");
    rect.Put("Coordinates", numbers({0, 0, 612, 792}));
    const GADict size = Typed("Size");
    size.Put("Coordinates", numbers({10, 20}));
    const GADict ink = Typed("InkCoverage");
    ink.Put("Area", Number(1));
    ink.Put("Names", Array());
    ink.Put("Levels", Array());
    // The "Name" of the colour space is itself a stored value, a typed "StringID" dictionary,
    // while the "ColorSpace" entry beside it is a plain PDF name.
    const GADict name = Typed("StringID");
    name.Put("StringID", Number(5201031));
    const GADict space = Typed("ColorSpace");
    space.Put("ColorSpace", Name("DeviceGray"));
    space.Put("Name", name);
    // The context holds a "StringID" number but no "Type", unlike the typed message id above.
    const GADict context = Dict();
    context.Put("StringID", Number(0));
    const GADict item = Typed("ReportItemString");
    item.Put("Context", context);
    item.Put("VariableGroups", Dict());
    // "ObjInfo" and "FileInfo" read with nothing but their "Type", so they are not in the list of
    // kinds that throw when entries are missing.
    const struct {
        GADict stored;
        int32_t type;
    } cases[] = {
        {rect, GrValue::kRect},
        {size, GrValue::kSize},
        {ink, GrValue::kInkCoverage},
        {space, GrValue::kColorSpace},
        {Typed("ObjInfo"), GrValue::kObjInfo},
        {Typed("FileInfo"), GrValue::kFileInfo},
        {item, GrValue::kReportItemString},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ReadValue(c.stored)->GetType(), c.type);
    }
    // Missing entries are errors, as for the other kinds.
    for (const char* type : {"Rect", "Size", "InkCoverage", "ReportItemString", "ViewingMode"}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(ReadValue(Typed(type)), GAExWrongObjectType);
    }
    // A colour space the model cannot build is the model's error.
    EXPECT_THROW(ReadValue(Typed("ColorSpace")), GException);
    // A stored viewing mode is the object factory's XObject resource of its stream.
    const GADict mode = Typed("ViewingMode");
    mode.Put("ViewingMode", GAStream(mDoc, Dict(), GBuffer("0 0 m"), false, GTable<GAFilter>()));
    const auto read = ReadValue(mode);
    ASSERT_EQ(read->GetType(), GrValue::kViewingMode);
    EXPECT_NE(read->Hash(), 0u);
}

// Stored values come from outside files: nesting, cycles and shared sub-tables that multiply
// end with an error, never a stack overflow, a hang or unbounded memory.
TEST_F(ReportValueTest, HostileNestingEndsWithAnError) {
    const auto table = [&](const GAArray& values, uint32_t creation) {
        const GADict dict(mDoc, creation);
        dict.Put("Type", Name("Table"));
        dict.Put("Values", values);
        return dict;
    };
    // Tables and measures nested far deeper than any report, each level an object of its own.
    GAObject deep = Number(1);
    // Even rounds wrap the value in a table, odd rounds in a measure, giving 500 of each.
    // Alternating them makes the limit cover both ways of nesting, not tables alone.
    for (int32_t i = 0; i < 1000; ++i) {
        const GAArray values = Array();
        values.Append(deep);
        if (i % 2 == 0) {
            deep = table(values, 1);
        } else {
            const GADict measure(mDoc, 1);
            measure.Put("Type", Name("WithUnit"));
            measure.Put("Value", deep);
            deep = measure;
        }
    }
    // A table that lists itself.
    const GAArray selfValues = Array();
    const GADict self = table(selfValues, 1);
    // The array is filled after the table already holds it. This closes the cycle only because
    // selfValues and the "Values" entry refer to the same array.
    selfValues.Append(self);
    // Each level lists the next one twice: 2^40 values from 40 small objects.
    GAObject doubling = table(Array(), 1);
    // The work grows with the number of paths, not of objects: 3 rounds lead to 8 innermost
    // tables, 40 rounds to about 1.1 trillion, while the nesting grows by only one level a round.
    for (int32_t i = 0; i < 40; ++i) {
        const GAArray values = Array();
        values.Append(doubling);
        values.Append(doubling);
        doubling = table(values, 1);
    }
    struct Case {
        const char* name;
        GAObject stored;
    };
    const Case cases[] = {{"deep nesting", deep}, {"cycle", self}, {"doubling", doubling}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever depth or total the reader counts has to be undone when the exception leaves it,
        // or the next read would start with part of its allowance used up.
        EXPECT_THROW(ReadValue(c.stored), GException);
        // The reader is usable again afterwards.
        EXPECT_EQ(ReadValue(Number(3))->GetType(), GrValue::kNumber);
    }

    // Nesting within the bound reads.
    GAObject nested = Number(1);
    // Starting at 1 puts kMaxValueNesting - 1 tables around the number, so the number itself is
    // the last permitted level. With a bound of 4 that would be three tables and the number.
    for (int32_t i = 1; i < kMaxValueNesting; ++i) {
        const GAArray values = Array();
        values.Append(nested);
        nested = table(values, 1);
    }
    EXPECT_EQ(ReadValue(nested)->GetType(), GrValue::kTable);
}

} // namespace
