// Tagged records: the key text of tags, the stored form of every value kind in both value modes
// (written into a PDF file and judged by qpdf, then read back from the reopened file), and the
// rules by which reads answer for absent and mistyped values.
#include "visitors/framework/GOTaggedRecord.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GRange.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {

using recordfile::RecordDocument;

// Stands for an unbounded rectangle edge. Text-valued records spell it PosInf or NegInf.
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Std(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// Goes through UTF-8, so expected literals are compared byte for byte with the UTF-8 form of the
// text.
std::string Std(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Decodes the literal as UTF-8, so a two-byte sequence such as C3 B6 becomes one character before
// the record stores it.
GString Utf8(const char* text) {
    return GString(GBuffer(text), GUtf8EncodingGet(), true);
}

// Turns a range into text so that two ranges can be compared as strings: 1 to 3 plus 5 gives
// "1-3,5".
std::string RangeText(const GRange& range) {
    GString text;
    range.ToText(text, 0, GString(","), GString("-"));
    return Std(text);
}

// Compact keys are base 62 with the lowest digit first and the digits ordered 0-9, A-Z, a-z. Tag
// 100 is 38 + 1*62, and digit 38 is c, hence "c1". Tag 100000 is 56 + 0*62 + 26*3844, hence "u0Q".
// Without compact keys the tag is plain decimal.
TEST(GOTaggedRecordTest, KeyTextOfTags) {
    struct Case {
        int32_t tag;
        bool compact;
        const char* key;
    };
    const Case cases[] = {
        {0, true, "0"},
        {9, true, "9"},
        {10, true, "A"},
        {36, true, "a"},
        {61, true, "z"},
        {62, true, "01"},
        {100, true, "c1"},
        {3843, true, "zz"},
        {100000, true, "u0Q"},
        {100009, true, "31Q"},
        {0, false, "0"},
        {100000, false, "100000"},
        {100004, false, "100004"},
        {2147483647, false, "2147483647"},
        // Negative tags are not used; their compact key is that of the unsigned value, never a
        // digit from outside the table.
        {-1, true, "3CFfg4"},
    };
    // One document serves all cases, which works because each case removes the key it wrote.
    RecordDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + (c.compact ? " compact" : " decimal"));
        const GOTaggedRecord record(doc.Record(), c.compact, false);
        EXPECT_EQ(Std(record.KeyOf(c.tag).Text()), c.key);
        if (c.compact) {
            EXPECT_EQ(Std(GOTaggedRecord::ToKeyName(c.tag).Text()), c.key);
        }
        // KeyOf only reports a key. Writing and then asking the raw dictionary proves that the
        // write and the removal use that same key.
        record.WriteLong(c.tag, 1);
        EXPECT_TRUE(doc.Record().HasKey(GName(c.key)));
        record.Remove(c.tag);
        EXPECT_FALSE(doc.Record().HasKey(GName(c.key)));
    }
}

// One value of every kind, written through the record; then what qpdf finds in the saved file
// and what the record reads back from the reopened one.
struct StoredForms {
    // Selects the value mode of both the writer and the reader. The map beside it holds each key
    // with its leading slash and the value as the qpdf listing prints it.
    bool textValues;
    std::map<std::string, std::string> expected;
};

// The tags and names here are repeated in the two expected maps and in the reads of the test
// below, so a change to one entry has to be made in all of them.
void WriteEveryKind(const GOTaggedRecord& record) {
    record.WriteLong(1, -42);
    // Seven decimals, so that rounding shows in both modes: the PDF number comes out as 0.12346
    // and the text as 0.123457.
    record.WriteDouble(2, 0.1234567);
    record.WriteBool(3, true);
    record.WriteBool(4, false);
    record.WriteMatrix(5, GMatrix(1, 0, 0.5, 1, 10, 20.25));
    // In text mode a pair uses the general number text, unlike a single double: 2 becomes "2.0"
    // and 123456 becomes "1.23456e05".
    record.WriteDoublePair(6, 2, 123456);
    record.WriteRect(7, GRectBase<double>(-kInf, -kInf, kInf, kInf));
    // Writes nothing in text mode, which is why the second expected map has no entry /8.
    record.WriteLongTable(8, GTable<int32_t>{1, 2, 3});
    record.WriteString(9, GBuffer("ab"), true);
    // With false the bytes become a PDF name in number mode, with true a string as for tag 9. In
    // text mode both are strings.
    record.WriteString(10, GBuffer("Abc"), false);
    // Long enough to read clearly in the listing: a compressed stream in number mode, a plain
    // string in text mode.
    record.WriteStringFlagged(11, GBuffer("hello hello hello"),
                              GOTaggedRecord::kBytesAsFlateStream);
    // The literal is split because a hex escape takes as many hex digits as follow it; joined, the
    // final e would become part of \x9F.
    record.WriteText(12, Utf8("Gr\xC3\xB6\xC3\x9F"
                              "e"));
    GRange range;
    range.AddFirstLast(1, 3);
    range.Add(5);
    record.WriteRangeList(13, range);
    // A whole double is stored without a decimal point, as "7" in both modes, and must still read
    // back as a double.
    record.WriteDouble(14, 7);
    record.WriteRect(15, GRectBase<double>(0, 0, 612, 792.5));
    // The ByName forms use the given name as the key, with no conversion from a tag, but follow
    // the same value mode as the tagged forms.
    record.WriteLongByName(GName("Count"), 3);
    record.WriteBoolByName(GName("On"), true);
    record.WriteStringByName(GName("Bytes"), GBuffer("xy"), false);
    record.WriteTextByName(GName("Name"), GString("Plain"));
    // The arguments start with day, month and year, while the stored text starts with the year:
    // D:20261217153005Z.
    record.WriteDateByName(GName("Date"), GDate(17, 12, 2026, 15, 30, 5, 1, 0, 0));
}

// Runs the same round trip once per value mode. The maps are compared whole, so a key too many
// fails the test just as a missing or wrong one does.
TEST(GOTaggedRecordTest, StoredFormsInBothModesAsQpdfSeesThem) {
    QZV_NEED_TOOLS("qpdf", "python3");
    const StoredForms modes[] = {
        {false,
         {{"/1", "-42"},
          // The PDF writer keeps five decimals of a real.
          {"/2", "0.12346"},
          {"/3", "true"},
          {"/4", "false"},
          {"/5", "[1, 0, 0.5, 1, 10, 20.25]"},
          {"/6", "[2, 123456]"},
          {"/8", "R [1, 2, 3]"},
          {"/9", "\"u:ab\""},
          {"/10", "\"/Abc\""},
          {"/11", "S \"/FlateDecode\" hello hello hello"},
          // PDFDocEncoding: o-umlaut F6, sharp s DF; qpdf shows such strings as bytes.
          {"/12", "\"b:4772f6df65\""},
          {"/13", "\"u:1-3,5\""},
          {"/14", "7"},
          {"/15", "[0, 0, 612, 792.5]"},
          {"/Count", "3"},
          {"/On", "true"},
          {"/Bytes", "\"/xy\""},
          {"/Name", "\"u:Plain\""},
          {"/Date", "\"u:D:20261217153005Z\""}}},
        {true,
         {{"/1", "\"u:-42\""},
          {"/2", "\"u:0.123457\""},
          {"/3", "\"u:1\""},
          {"/4", "\"u:0\""},
          {"/5", "\"u:1 0 0.5 1 10 20.25\""},
          {"/6", "\"u:2.0 1.23456e05\""},
          {"/7", "\"u:NegInf NegInf PosInf PosInf\""},
          {"/9", "\"u:ab\""},
          {"/10", "\"u:Abc\""},
          {"/11", "\"u:hello hello hello\""},
          {"/12", "\"b:4772f6df65\""},
          {"/13", "\"u:1-3,5\""},
          {"/14", "\"u:7\""},
          {"/15", "\"u:0 0 612 792.5\""},
          {"/Count", "\"u:3\""},
          {"/On", "\"u:1\""},
          {"/Bytes", "\"u:xy\""},
          {"/Name", "\"u:Plain\""},
          {"/Date", "\"u:D:20261217153005Z\""}}},
    };
    scratch::ScratchFolder folder;
    for (const StoredForms& mode : modes) {
        SCOPED_TRACE(mode.textValues ? "text values" : "PDF values");
        RecordDocument doc;
        // Decimal keys, since the expected maps list the tags as /1 to /15.
        const GOTaggedRecord writer(doc.Record(), false, mode.textValues);
        WriteEveryKind(writer);
        // An infinite edge has no PDF number; the number mode is judged with finite edges (15).
        if (!mode.textValues)
            writer.Remove(7);
        const std::string path = folder.Path(mode.textValues ? "text.pdf" : "values.pdf");
        // The save has to come before the listing below, which reads the file at this path. The
        // reads then work on the reopened dictionary, not on the one that was written.
        const GADict reopened = doc.SaveAndReopen(path);
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), mode.expected);

        // The reader needs the same two flags as the writer: one decides which key is looked up,
        // the other which kind of value is accepted.
        const GOTaggedRecord reader(reopened, false, mode.textValues);
        int32_t number = 0;
        EXPECT_TRUE(reader.ReadLong(1, number));
        EXPECT_EQ(number, -42);
        double real = 0;
        EXPECT_TRUE(reader.ReadDouble(2, real));
        // Neither mode gives back 0.1234567; each returns the value as it was rounded on writing.
        EXPECT_DOUBLE_EQ(real, mode.textValues ? 0.123457 : 0.12346);
        bool flag = false;
        EXPECT_TRUE(reader.ReadBool(3, flag));
        EXPECT_TRUE(flag);
        // The flag is still true from the read above, so finding it false shows that this read
        // really stored its result.
        EXPECT_TRUE(reader.ReadBool(4, flag));
        EXPECT_FALSE(flag);
        GMatrix matrix;
        EXPECT_TRUE(reader.ReadMatrix(5, matrix));
        EXPECT_TRUE(matrix.mA == 1 && matrix.mB == 0 && matrix.mC == 0.5 && matrix.mD == 1 &&
                    matrix.mE == 10 && matrix.mF == 20.25);
        double first = 0;
        double second = 0;
        EXPECT_TRUE(reader.ReadDoublePair(6, first, second));
        EXPECT_EQ(first, 2);
        EXPECT_EQ(second, 123456);
        GRectBase<double> rect;
        // Tag 7 exists only in text mode; in number mode it was removed before the save.
        if (mode.textValues) {
            EXPECT_TRUE(reader.ReadRect(7, rect));
            EXPECT_TRUE(rect.mX0 == -kInf && rect.mY0 == -kInf && rect.mX1 == kInf &&
                        rect.mY1 == kInf);
        }
        EXPECT_TRUE(reader.ReadRect(15, rect));
        EXPECT_TRUE(rect.mX0 == 0 && rect.mY0 == 0 && rect.mX1 == 612 && rect.mY1 == 792.5);
        GTable<int32_t> table;
        // Expected to fail in text mode, where no table was written.
        EXPECT_EQ(reader.ReadLongTable(8, table), !mode.textValues);
        if (!mode.textValues) {
            EXPECT_TRUE(table.GetCount() == 3 && table[0] == 1 && table[2] == 3);
        }
        GBuffer bytes;
        // In number mode tags 9, 10 and 11 hold a string, a name and a stream, yet the one
        // ReadString call returns the plain bytes of each, without the slash and with the stream
        // decoded.
        EXPECT_TRUE(reader.ReadString(9, bytes));
        EXPECT_EQ(Std(bytes), "ab");
        EXPECT_TRUE(reader.ReadString(10, bytes));
        EXPECT_EQ(Std(bytes), "Abc");
        EXPECT_TRUE(reader.ReadString(11, bytes));
        EXPECT_EQ(Std(bytes), "hello hello hello");
        GString text;
        EXPECT_TRUE(reader.ReadText(12, text));
        // Stored as single bytes F6 and DF, the two letters come back as two-byte UTF-8 sequences,
        // so the text was decoded and not just copied.
        EXPECT_EQ(Std(text), "Gr\xC3\xB6\xC3\x9F"
                             "e");
        GRange range;
        EXPECT_TRUE(reader.ReadRangeList(13, range));
        EXPECT_EQ(RangeText(range), "1-3,5");
        EXPECT_TRUE(reader.ReadDouble(14, real));
        EXPECT_EQ(real, 7);
        EXPECT_TRUE(reader.ReadLongByName(GName("Count"), number));
        EXPECT_EQ(number, 3);
        EXPECT_TRUE(reader.ReadBoolByName(GName("On"), flag));
        EXPECT_TRUE(flag);
        EXPECT_TRUE(reader.ReadStringByName(GName("Bytes"), bytes));
        EXPECT_EQ(Std(bytes), "xy");
        EXPECT_TRUE(reader.ReadTextByName(GName("Name"), text));
        EXPECT_EQ(Std(text), "Plain");
        GDate date;
        EXPECT_TRUE(reader.ReadDateByName(GName("Date"), date));
        // The time zone part of the date is not compared here; only the text in the expected maps
        // covers it.
        EXPECT_TRUE(date.GetYear() == 2026 && date.GetMonth() == 12 && date.GetDay() == 17 &&
                    date.GetHour() == 15 && date.GetMinute() == 30 && date.GetSecond() == 5);
    }
}

// The compact key rule in a saved file: qpdf finds the base-62 keys.
TEST(GOTaggedRecordTest, CompactKeysInASavedFile) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), true, false);
    // The constants are checked through their keys: /u0Q is the compact key of 100000 and /31Q
    // that of 100009, so a change to either constant fails here.
    record.WriteLong(GOTaggedRecord::kTagID, 17);
    record.WriteLong(GOTaggedRecord::kTagCustomMessages, 2);
    // The smallest tag that needs two digits, stored as 01 with the low digit first.
    record.WriteLong(62, 3);
    const std::string path = folder.Path("compact.pdf");
    doc.SaveAndReopen(path);
    const std::map<std::string, std::string> expected = {
        {"/u0Q", "17"}, {"/31Q", "2"}, {"/01", "3"}};
    EXPECT_EQ(recordfile::QpdfRecordEntries(path), expected);
}

// Integer, double and bool reads: what they answer for each stored kind, and what they leave
// in the output.
TEST(GOTaggedRecordTest, ScalarReadsAnswerForAbsentAndMistypedValues) {
    enum Reader { kLong, kDouble, kBool };
    struct Case {
        const char* what;
        bool textValues;
        Reader reader;
        std::function<GAObject(const GADoc&)> stored; // null: absent
        bool ok;
        double value; // the output after the read, which starts at 99 (bool: true)
    };
    // Each helper returns a function instead of a finished object, because an object is made for a
    // document and the table is built before any case has its document.
    const auto number = [](double v) {
        return [v](const GADoc& d) { return GAObject(GANumber(d, v, 0)); };
    };
    // Only the pointer is captured, so the argument has to outlive the table; string literals do.
    const auto string = [](const char* s) {
        return [s](const GADoc& d) { return GAObject(GAString(d, GBuffer(s), 0)); };
    };
    const auto name = [](const char* s) {
        return [s](const GADoc& d) { return GAObject(GAName(d, GBuffer(s), 0)); };
    };
    // When a read fails, number mode resets the output to 0 or false, while text mode leaves it
    // alone. In text mode a string always counts as found, even if it does not parse: "abc" gives
    // true with 0, "  -12abc" gives -12, and the word "true" reads as false because it is not "1".
    const Case cases[] = {
        {"absent integer, numbers", false, kLong, nullptr, false, 0},
        {"absent integer, texts", true, kLong, nullptr, false, 99},
        {"integer from a real truncates", false, kLong, number(-7.9), true, -7},
        {"integer from a name", false, kLong, name("7"), false, 0},
        {"integer from a number in text mode", true, kLong, number(7), false, 99},
        {"integer text with blanks and tail", true, kLong, string("  -12abc"), true, -12},
        {"integer text without digits", true, kLong, string("abc"), true, 0},
        {"double from an integer", false, kDouble, number(7), true, 7},
        {"double from text 7", true, kDouble, string("7"), true, 7},
        {"double text that does not parse", true, kDouble, string("x1"), true, 0},
        {"double text with exponent", true, kDouble, string("-1.5e2"), true, -150},
        {"double from a string, numbers", false, kDouble, string("7"), false, 0},
        {"bool text 1", true, kBool, string("1"), true, 1},
        {"bool text true", true, kBool, string("true"), true, 0},
        {"bool text 0", true, kBool, string("0"), true, 0},
        {"bool from a number in text mode", true, kBool, number(1), false, 1},
        {"bool from a number", false, kBool, number(1), false, 0},
        {"absent bool, texts", true, kBool, nullptr, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, c.textValues);
        // A case with an empty function stores nothing, so the read meets an absent key.
        if (c.stored)
            record.Set(5, c.stored(record.GetDoc()));
        double value = 0;
        bool ok = false;
        switch (c.reader) {
        case kLong: {
            // 99 is not an expected result of any successful read, so it tells an untouched output
            // apart from one reset to 0.
            int32_t out = 99;
            ok = record.ReadLong(5, out);
            value = out;
            break;
        }
        case kDouble: {
            double out = 99;
            ok = record.ReadDouble(5, out);
            value = out;
            break;
        }
        case kBool: {
            // Starts as true for the same purpose: 1 after a failed read means untouched, 0 means
            // reset.
            bool out = true;
            ok = record.ReadBool(5, out);
            value = out ? 1 : 0;
            break;
        }
        }
        EXPECT_EQ(ok, c.ok);
        // Exact comparison is fine because the expected values, such as -150 and -12, are whole
        // numbers that a double holds exactly.
        EXPECT_EQ(value, c.value);
    }
}

// Matrix, pair and rectangle reads: a failure always leaves the kind's empty value.
TEST(GOTaggedRecordTest, GeometryReadsFailToTheEmptyValue) {
    enum Reader { kMatrix, kPair, kRect };
    struct Case {
        const char* what;
        bool textValues;
        Reader reader;
        std::function<GAObject(const GADoc&)> stored;
        bool ok;
        std::vector<double> values;
    };
    // Builds an array of numbers with the element at nameAt replaced by a name; -1 matches no
    // index and keeps them all. The vector is captured by value, as the parameter is gone by the
    // time the returned function runs.
    const auto array = [](std::vector<double> numbers, int nameAt) {
        return [numbers, nameAt](const GADoc& d) {
            GAArray a(d, 0);
            for (size_t i = 0; i < numbers.size(); ++i) {
                if (int(i) == nameAt)
                    a.Append(GAName(d, GBuffer("N"), 0));
                else
                    a.Append(GANumber(d, numbers[i], 0));
            }
            return GAObject(a);
        };
    };
    const auto string = [](const char* s) {
        return [s](const GADoc& d) { return GAObject(GAString(d, GBuffer(s), 0)); };
    };
    // The empty value of a matrix is the identity, not six zeros; for pairs and rectangles it is
    // zeros.
    const std::vector<double> identity = {1, 0, 0, 1, 0, 0};
    // The return value and the output are separate answers. In text mode a string gives true even
    // when its content is unusable: "1 2 3" and "1 2  3 4" both return true with a zero rectangle.
    // PosInf as the first edge reads as 0, while the other three edges keep their values.
    const Case cases[] = {
        {"matrix of five numbers", false, kMatrix, array({2, 0, 0, 2, 5}, -1), false, identity},
        {"matrix with a name", false, kMatrix, array({2, 0, 0, 2, 5, 6}, 3), false, identity},
        {"matrix of six", false, kMatrix, array({2, 0, 0, 2, 5, 6}, -1), true, {2, 0, 0, 2, 5, 6}},
        {"matrix from empty text", true, kMatrix, string(""), true, identity},
        {"matrix text", true, kMatrix, string("2 0 0 2 5 6"), true, {2, 0, 0, 2, 5, 6}},
        {"matrix from an array in text mode", true, kMatrix, array({2, 0, 0, 2, 5, 6}, -1), false,
         identity},
        {"pair of three", false, kPair, array({1, 2, 3}, -1), false, {0, 0}},
        {"pair from empty text", true, kPair, string(""), true, {0, 0}},
        {"pair text", true, kPair, string("2.0 1.23456e05"), true, {2, 123456}},
        {"rect with a name", false, kRect, array({1, 2, 3, 4}, 0), false, {0, 0, 0, 0}},
        {"rect text of infinities",
         true,
         kRect,
         string("NegInf NegInf PosInf PosInf"),
         true,
         {-kInf, -kInf, kInf, kInf}},
        {"rect text of three numbers", true, kRect, string("1 2 3"), true, {0, 0, 0, 0}},
        {"rect text with a double blank", true, kRect, string("1 2  3 4"), true, {0, 0, 0, 0}},
        {"rect text with PosInf first", true, kRect, string("PosInf 0 1 1"), true, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, c.textValues);
        // Unlike the scalar test, there is no check for an absent value: each case must supply a
        // function, since calling an empty std::function throws.
        record.Set(5, c.stored(record.GetDoc()));
        std::vector<double> values;
        bool ok = false;
        switch (c.reader) {
        case kMatrix: {
            // The nines appear in no expected result, so an output left untouched by a failed read
            // would show up in the comparison.
            GMatrix out(9, 9, 9, 9, 9, 9);
            ok = record.ReadMatrix(5, out);
            values = {out.mA, out.mB, out.mC, out.mD, out.mE, out.mF};
            break;
        }
        case kPair: {
            double first = 9;
            double second = 9;
            ok = record.ReadDoublePair(5, first, second);
            values = {first, second};
            break;
        }
        case kRect: {
            GRectBase<double> out(9, 9, 9, 9);
            ok = record.ReadRect(5, out);
            values = {out.mX0, out.mY0, out.mX1, out.mY1};
            break;
        }
        }
        EXPECT_EQ(ok, c.ok);
        // Vector equality also compares lengths, so a case must list six, two or four values
        // according to its reader. Infinite edges compare equal to themselves.
        EXPECT_EQ(values, c.values);
    }
}

// Two records share one dictionary and the same decimal keys but differ in value mode, so what one
// writes can be read through the other.
TEST(GOTaggedRecordTest, TablesBytesAndTextFollowTheirKindRules) {
    RecordDocument doc;
    const GOTaggedRecord numbers(doc.Record(), false, false);
    const GOTaggedRecord texts(doc.Record(), false, true);
    const GADoc& d = numbers.GetDoc();

    // The name in third place ends the read: 1 and 2 are kept, the 4 behind it is not reached, and
    // the call reports failure with the partial table.
    GAArray mixed(d, 0);
    mixed.Append(GANumber(d, 1, 0));
    mixed.Append(GANumber(d, 2, 0));
    mixed.Append(GAName(d, GBuffer("N"), 0));
    mixed.Append(GANumber(d, 4, 0));
    numbers.Set(1, mixed);
    GTable<int32_t> table{9};
    EXPECT_FALSE(numbers.ReadLongTable(1, table));
    EXPECT_TRUE(table.GetCount() == 2 && table[0] == 1 && table[1] == 2);
    // A value that is no array at all fails before the table is touched, so the 9 stays.
    numbers.Set(2, GANumber(d, 5, 0));
    table = GTable<int32_t>{9};
    EXPECT_FALSE(numbers.ReadLongTable(2, table));
    EXPECT_TRUE(table.GetCount() == 1 && table[0] == 9);
    // An empty array is a valid table: the read succeeds and clears the old 9.
    numbers.Set(3, GAArray(d, 0));
    EXPECT_TRUE(numbers.ReadLongTable(3, table));
    EXPECT_EQ(table.GetCount(), 0);

    // A table is an indirect array; matrix, pair and rectangle arrays are direct.
    numbers.WriteLongTable(4, GTable<int32_t>{1});
    numbers.WriteMatrix(5, GMatrix());
    numbers.WriteDoublePair(6, 1, 2);
    numbers.WriteRect(7, GRectBase<double>(0, 0, 1, 1));
    EXPECT_FALSE(doc.Record().Get(GName("4")).IsDirect());
    for (const char* key : {"5", "6", "7"})
        EXPECT_TRUE(doc.Record().Get(GName(key)).IsDirect()) << key;
    // A text-valued record has no table form and leaves the key alone.
    texts.WriteLongTable(4, GTable<int32_t>{7, 8});
    // Still the single 1 written through the number record, which shows that the text record's
    // write changed nothing.
    EXPECT_TRUE(numbers.ReadLongTable(4, table));
    EXPECT_TRUE(table.GetCount() == 1 && table[0] == 1);
    EXPECT_FALSE(texts.ReadLongTable(4, table));

    // Stored as a name, which the two modes treat differently below: number mode reads it as bytes
    // and as text, text mode refuses both.
    numbers.WriteString(8, GBuffer("Nm"), false);
    EXPECT_EQ(doc.Record().Get(GName("8")).GetType(), GAObjectImp::kName);
    GBuffer bytes("keep");
    // A failed ReadString keeps the old bytes, whereas a failed ReadText a few lines down empties
    // its output. Callers cannot rely on a default surviving in both.
    EXPECT_FALSE(texts.ReadString(8, bytes));
    EXPECT_EQ(Std(bytes), "keep");
    EXPECT_TRUE(numbers.ReadString(8, bytes));
    EXPECT_EQ(Std(bytes), "Nm");
    GString text("keep");
    EXPECT_TRUE(numbers.ReadText(8, text));
    EXPECT_EQ(Std(text), "Nm");
    text = GString("keep");
    EXPECT_FALSE(texts.ReadText(8, text));
    EXPECT_TRUE(text.IsEmpty());
    // With text values on every form of bytes is a string.
    texts.WriteStringFlagged(9, GBuffer("s"), GOTaggedRecord::kBytesAsFlateStream);
    EXPECT_EQ(doc.Record().Get(GName("9")).GetType(), GAObjectImp::kString);

    GRange range;
    // The same key is rewritten for each case. Empty text and an unknown part such as x fail the
    // read, while blanks around numbers and the part R1 are accepted.
    numbers.WriteText(10, GString(""));
    EXPECT_FALSE(numbers.ReadRangeList(10, range));
    numbers.WriteText(10, GString("1-3,x"));
    EXPECT_FALSE(numbers.ReadRangeList(10, range));
    numbers.WriteText(10, GString(" 2 - 4 ,R1"));
    EXPECT_TRUE(numbers.ReadRangeList(10, range));
    GDate date;
    // Written by tag and read by name: with decimal keys tag 11 and the name "11" are the same
    // entry. The text is present but is no date, so the read fails.
    numbers.WriteText(11, GString("no date"));
    EXPECT_FALSE(numbers.ReadDateByName(GName("11"), date));
}

TEST(GOTaggedRecordTest, StoringNullRemovesTheKey) {
    RecordDocument doc;
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "decimal");
        const GOTaggedRecord record(doc.Record(), compact, false);
        // A large tag, so the two passes use clearly different keys: "21Q" when compact and
        // "100008" when decimal.
        record.WriteLong(100008, 1);
        EXPECT_TRUE(record.Has(100008));
        GAObject object;
        EXPECT_TRUE(record.Get(100008, object));
        // A default-made object is null, and storing it deletes the entry instead of keeping a
        // null value under the key.
        record.Set(100008, GAObject());
        EXPECT_FALSE(record.Has(100008));
        // The object still holds the value from the first Get, so the null check after this shows
        // that a failed Get also clears its output.
        EXPECT_FALSE(record.Get(100008, object));
        EXPECT_TRUE(object.IsNull());
        record.WriteBoolByName(GName("K"), true);
        record.SetByName(GName("K"), GAObject());
        EXPECT_FALSE(record.HasName(GName("K")));
    }
    // Both passes worked on this one dictionary, so a key left behind by either would show in the
    // count.
    EXPECT_EQ(doc.Record().GetCount(), 0);
}

// A record made without a dictionary works once one is attached.
TEST(GOTaggedRecordTest, AttachedLater) {
    RecordDocument doc;
    // With no dictionary given, the arguments are just the two flags: decimal keys and text
    // values.
    GOTaggedRecord record(false, true);
    record.SetDict(doc.Record());
    record.WriteLong(3, 12);
    // Read from the raw dictionary: key "3" holding the string "12" shows that the flags set at
    // construction apply to a dictionary attached afterwards.
    EXPECT_EQ(Std(GAString(doc.Record().Get(GName("3"))).GetBytes()), "12");
    EXPECT_TRUE(record.GetDoc() == doc.Record().GetDoc());
}

// The number texts of text-valued records; the rounded cases agree with Python's
// decimal.Decimal(x).quantize(Decimal('0.000001'), ROUND_HALF_UP).
TEST(GOTaggedRecordTest, NumberTexts) {
    // The double text rounds to six decimals, drops trailing zeros and never uses an exponent, so
    // -0.0000001 becomes "0" without a sign and 1e20 is written out in full. The general text
    // keeps more digits, always shows a decimal point for finite values and changes to an exponent
    // for large and small ones: 99999.5 stays as it is, 100000 becomes "1.0e05" and 0.00025
    // becomes "2.5e-04".
    struct Case {
        double value;
        const char* doubleText;
        const char* generalText;
    };
    // Listed with both signs, because the sign of a NaN is kept in the text.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {7, "7", "7.0"},
        {2.5, "2.5", "2.5"},
        {0.1234567, "0.123457", "0.1234567"},
        {-0.0000001, "0", "-1.0e-07"},
        {0.0078125, "0.007813", "0.0078125"},
        {9.9999996, "10", "9.999999600000001"},
        {-2.25, "-2.25", "-2.25"},
        {0.25, "0.25", "0.25"},
        {123456, "123456", "1.23456e05"},
        {0.00025, "0.00025", "2.5e-04"},
        {0, "0", "0.0"},
        {99999.5, "99999.5", "99999.5"},
        {100000, "100000", "1.0e05"},
        {1e20, "100000000000000000000", "1.0e20"},
        {nan, "nan", "nan"},
        {-nan, "-nan", "-nan"},
        {kInf, "inf", "inf"},
        {-kInf, "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubleText);
        GBuffer text;
        GOTaggedRecord::FormatDoubleText(c.value, text);
        EXPECT_EQ(Std(text), c.doubleText);
        // Reuses the buffer that still holds the first text, so the check below also shows that
        // formatting replaces the content and does not append to it.
        GOTaggedRecord::FormatGeneralNumberText(c.value, text);
        EXPECT_EQ(Std(text), c.generalText);
    }
}

} // namespace
