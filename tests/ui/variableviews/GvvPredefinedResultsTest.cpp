// The conversions of predefined results and the drag payload, whose bytes are compared with what
// Qt's own data stream writes, and whose reader meets damaged and foreign payloads.
#include "ui/variableviews/GvvPredefinedResults.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDataStream>
#include <QIODevice>

#include <string>

namespace {

using vvtest::Text;

// Shortens the tables below by turning a plain literal into the label.
GvvPredefinedResult Entry(const GvValue& value, const char* label) {
    return GvvPredefinedResult(value, Text(label));
}

// Writes each item as "kind:value/label;", for example "2:12/twelve;". The kind appears as its
// enumerator's number, so the text "12" and a number 12 stay distinct, and one string comparison
// covers count, order, kinds, values and labels.
std::string GvvPredefinedResultsDescribe(const GvvPredefinedList& list) {
    std::string out;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        out += std::to_string(int(list[i].GetValue().GetKind())) + ":" +
               QStringFromGString(list[i].GetValue().ToString()).toStdString() + "/" +
               QStringFromGString(list[i].GetLabel()).toStdString() + ";";
    }
    return out;
}

} // namespace

// Every case goes from QVariant to GvValue and back, so a kind that is mapped in one direction
// only shows up here.
TEST(GvvPredefinedResultsTest, VariantsMapBothWaysByKind) {
    struct Case {
        QVariant qt;
        GvValueKind kind;
        const char* text;
    };
    // The integer 3000000000 exceeds the 32-bit range and so needs the 64-bit kind. An unsigned 5
    // would fit either integer kind but is outside the mapping all the same.
    const Case cases[] = {
        {QVariant(true), kGvBoolean, "true"},
        {QVariant(int(-7)), kGvInteger, "-7"},
        {QVariant(qlonglong(3000000000LL)), kGvInteger64, "3000000000"},
        {QVariant(2.5), kGvReal, "2.5"},
        {QVariant(QStringLiteral("A4")), kGvText, "A4"},
        {QVariant(), kGvEmpty, ""},
        // Types outside the mapping are empty.
        {QVariant(QColor(Qt::red)), kGvEmpty, ""},
        {QVariant(uint(5)), kGvEmpty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GvValue value = GvVariantFromQVariant(c.qt);
        EXPECT_EQ(value.GetKind(), c.kind);
        EXPECT_EQ(QStringFromGString(value.ToString()), QString::fromUtf8(c.text));
        // A colour or an unsigned number is lost on the way in and cannot come back equal, so for
        // the empty kind only an invalid QVariant is expected.
        if (c.kind != kGvEmpty)
            EXPECT_EQ(QVariantFromGvVariant(value), c.qt);
        else
            EXPECT_FALSE(QVariantFromGvVariant(value).isValid());
    }
}

TEST(GvvPredefinedResultsTest, TrimTextValueCutsTrailingBlanksOfTextsOnly) {
    // The run of blank, tab, carriage return, line feed and vertical tab goes from the end; the
    // leading blank and the one between the letters stay.
    EXPECT_EQ(QStringFromGString(TrimTextValue(GvValue(Text(" a b \t\r\n\v"))).GetText()),
              QStringLiteral(" a b"));
    // A form feed is not among the characters that are cut, so the text comes back unchanged.
    EXPECT_EQ(TrimTextValue(GvValue(Text("x\f"))).GetText(), Text("x\f"));
    EXPECT_EQ(TrimTextValue(GvValue(2.5)).GetKind(), kGvReal);
}

// Covers result types 0 to 4: the first two are numbers, then string, boolean and variant.
TEST(GvvPredefinedResultsTest, ConvertFitsTheListToTheResultType) {
    struct Case {
        const char* name;
        int32_t resultType;
        GvvPredefinedList given;
        const char* expected;
    };
    // In the first case "small" has no number in it, so it becomes a 0 named "small", while the
    // text "12" can be read as a number and stays a text of kind 2. If a word already has a name,
    // as "big" has "Large", that name wins over the word. Type 4 does not even trim.
    const Case cases[] = {
        {"number turns a word into 0 named by it",
         0,
         {Entry(GvValue(Text("small")), ""), Entry(GvValue(Text("12")), "twelve  "),
          Entry(GvValue(), "")},
         "0:0/small;2:12/twelve;5:/;"},
        {"number keeps the name of a word",
         1,
         {Entry(GvValue(Text("big")), "Large")},
         "0:0/Large;"},
        {"string takes names as values",
         2,
         {Entry(GvValue(1.5), "Small"), Entry(GvValue(Text("b  ")), "")},
         "2:Small/;2:b/;"},
        {"boolean empties", 3, {Entry(GvValue(true), "yes")}, ""},
        {"variant keeps", 4, {Entry(GvValue(Text("x ")), "y ")}, "2:x /y ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conversion works in place and the cases are const, so it gets a copy.
        GvvPredefinedList list = c.given;
        ConvertPredefinedResults(list, c.resultType);
        EXPECT_EQ(GvvPredefinedResultsDescribe(list), c.expected);
    }
}

TEST(GvvPredefinedResultsTest, PayloadIsQtsDataStreamFormatAndReadsBack) {
    // Holds one item of each of the six kinds, so a wrong type number or width in the writer for a
    // single kind breaks the byte comparison.
    const GvvPredefinedList list{
        Entry(GvValue(12.0), "twelve"),      Entry(GvValue(), ""),
        Entry(GvValue(int32_t(3)), "three"), Entry(GvValue(int64_t(3000000000LL)), ""),
        Entry(GvValue(true), "on"),          Entry(GvValue(Text("A4")), "")};
    // What Qt writes for the same values is the reference.
    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        // The payload starts with the item count as a 32-bit number; after it come the value and
        // the label of each item in turn. QDataStream writes a null string differently from an
        // empty one, so the kind of label matters for the bytes.
        stream << qint32(6);
        stream << QVariant(12.0) << QStringLiteral("twelve");
        stream << QVariant() << QString::fromLatin1("");
        stream << QVariant(int(3)) << QStringLiteral("three");
        stream << QVariant(qlonglong(3000000000LL)) << QString::fromLatin1("");
        stream << QVariant(true) << QStringLiteral("on");
        stream << QVariant(QStringLiteral("A4")) << QString::fromLatin1("");
    }
    EXPECT_EQ(WritePredefinedPayload(list), expected);
    GvvPredefinedList read;
    // Reads the bytes Qt wrote, not the writer's own, so a mistake shared by writer and reader
    // cannot cancel itself out.
    ASSERT_TRUE(ReadPredefinedPayload(expected, read));
    EXPECT_EQ(GvvPredefinedResultsDescribe(read), GvvPredefinedResultsDescribe(list));
}

// A refused payload must leave the target list as it was, not half filled.
TEST(GvvPredefinedResultsTest, DamagedOrForeignPayloadsInsertNothing) {
    const GvvPredefinedList one{Entry(GvValue(1.0), "one")};
    const QByteArray good = WritePredefinedPayload(one);
    QByteArray twoAnnounced = good;
    // QDataStream writes big-endian, so byte 3 is the lowest byte of the count: 00 00 00 01
    // becomes 00 00 00 02 while the data still holds one item.
    twoAnnounced[3] = 2;
    QByteArray foreignType;
    {
        QDataStream stream(&foreignType, QIODevice::WriteOnly);
        // Qt can write and read this variant without trouble; the reader has to refuse it because
        // a colour has no counterpart among the value kinds.
        stream << qint32(1) << QVariant(QColor(Qt::red)) << QStringLiteral("red");
    }
    QByteArray hugeString;
    {
        QDataStream stream(&hugeString, QIODevice::WriteOnly);
        // Spells out a variant by hand: type number, null flag, then a string length of almost 2
        // GB with no bytes behind it. The reader has to compare the length with what is left
        // before it reserves memory.
        stream << qint32(1) << quint32(10) << qint8(0) << quint32(0x7FFFFFF0u);
    }
    QByteArray oddString;
    {
        QDataStream stream(&oddString, QIODevice::WriteOnly);
        // A QString is stored as UTF-16, two bytes per unit, so a length of 3 is impossible. All
        // three bytes are present, which leaves the odd count as the sole reason for refusal.
        stream << qint32(1) << QVariant() << quint32(3) << qint8(0) << qint8(65) << qint8(0);
    }
    QByteArray negativeCount;
    {
        QDataStream stream(&negativeCount, QIODevice::WriteOnly);
        // Read as unsigned, -1 is 4294967295 items, while the data holds one.
        stream << qint32(-1) << QVariant(1.0) << QStringLiteral("x");
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        bool accepted;
        int32_t count;
    };
    const Case cases[] = {
        {"whole", good, true, 1},
        {"two announced, one held", twoAnnounced, false, 0},
        {"cut in the label", good.left(good.size() - 2), false, 0},
        {"empty", QByteArray(), false, 0},
        {"a colour", foreignType, false, 0},
        {"a string longer than the bytes", hugeString, false, 0},
        {"a string of an odd byte count", oddString, false, 0},
        {"a negative count read as unsigned", negativeCount, false, 0},
        {"zero items", QByteArray(4, '\0'), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with one entry to show what a call does to it. Refusal keeps that entry,
        // so the count is 1; success replaces it, so the whole payload gives 1 and not 2, and the
        // payload of zero items gives 0.
        GvvPredefinedList read{Entry(GvValue(Text("kept")), "")};
        EXPECT_EQ(ReadPredefinedPayload(c.bytes, read), c.accepted);
        EXPECT_EQ(read.GetCount(), c.accepted ? c.count : 1);
    }
}
