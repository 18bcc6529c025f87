// Action ids carried through drag and drop: the payload a library drag writes, and what a drop
// reads from hostile or damaged payloads.

#include "ui/actionlisteditor/GmvActionIDDrag.h"

#include "core/streams/GBin2TextStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIFileDrop.h"
#include "ui/GQUIStringTable.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kType = QStringLiteral("ostrivo/actionidtable");

// Copies the table into a vector, so that EXPECT_EQ can compare whole lists, order included, and
// print both on a mismatch.
std::vector<int32_t> IDs(const GTable<int32_t>& table) {
    return std::vector<int32_t>(table.GetElements(), table.GetElements() + table.GetCount());
}

// UTF-16LE with its mark, as the drag sources write it.
QByteArray Utf16(const std::u16string& text, bool mark = true) {
    QByteArray bytes;
    if (mark)
        bytes.append("\xff\xfe", 2);
    // Each unit is split by hand, low byte first, so the bytes are the same whatever the host's
    // byte order: '#' (U+0023) becomes 23 00.
    for (char16_t unit : text) {
        bytes.append(char(unit & 0xff));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

TEST(GmvActionIDDragTest, PayloadIsTheStringTableText) {
    GTable<int32_t> ids;
    // 1163 is given twice on purpose: the payload must hold it once, at its first position, so
    // three ids become two entries.
    for (int32_t id : {1163, 1044, 1163})
        ids.Append(id);
    std::unique_ptr<QMimeData> data(MakeActionIDMimeData(ids));
    EXPECT_EQ(data->formats(), QStringList{kType});
    // python3: ('\ufeff#BEGINTABLE\r\n"1163"\r\n"1044"\r\n#ENDTABLE\r\n').encode('utf-16-le').hex()
    const QByteArray expected = QByteArray::fromHex(
        "fffe230042004500470049004e005400410042004c0045000d000a002200310031003600330022000d000a00"
        "2200310030003400340022000d000a00230045004e0044005400410042004c0045000d000a00");
    EXPECT_EQ(data->data(kType), expected);
    // The same text the widget library writes for the file table.
    GTable<GString> texts;
    // Only the two distinct ids, in the order of their first appearance; the bytes must match in
    // full, mark and line ends included.
    texts.Append(GString("1163"));
    texts.Append(GString("1044"));
    const GBuffer library = WriteStringTableBytes(texts);
    EXPECT_EQ(data->data(kType), QByteArray(library.Data(), library.Length()));
    GTable<int32_t> back;
    ASSERT_TRUE(ReadActionIDs(*data, back));
    EXPECT_EQ(IDs(back), (std::vector<int32_t>{1163, 1044}));
}

// Damaged text is mostly not an error: the read succeeds with the entries found up to the damage,
// or with none. Of these payloads, only the one with an odd byte count, which cannot be whole
// UTF-16 units, makes it return false.
TEST(GmvActionIDDragTest, MalformedDrops) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        QByteArray payload;
        bool read;
        std::vector<int32_t> ids;
    };
    // Utf16() writes low bytes first, so this payload is built here with the bytes swapped: '7'
    // (U+0037) becomes 00 37.
    QByteArray bigEndian("\xfe\xff", 2);
    for (char16_t unit : std::u16string(u"#BEGINTABLE\r\n\"7\"\r\n#ENDTABLE\r\n")) {
        bigEndian.append(char(unit >> 8));
        bigEndian.append(char(unit & 0xff));
    }
    // The flag is the expected return value and the list is what the table must hold afterwards.
    // Numbers are read as a leading prefix: "  -12x" gives -12 and "3.9" gives 3, while "- 4"
    // gives 0 because a blank parts the sign from the digit. Values out of range stop at the
    // nearest 32-bit limit instead of wrapping.
    const Case cases[] = {
        {"empty payload", QByteArray(), true, {}},
        {"odd byte count", Utf16(u"#BEGINTABLE\r\n") + "x", false, {}},
        {"no header", Utf16(u"\"12\"\r\n#ENDTABLE\r\n"), true, {}},
        {"wrong header", Utf16(u"#BEGIN\r\n\"12\"\r\n"), true, {}},
        {"no trailer", Utf16(u"#BEGINTABLE\r\n\"12\"\r\n\"13\""), true, {12, 13}},
        {"unclosed quote ends the table",
         Utf16(u"#BEGINTABLE\r\n\"12\"\r\n\"13\r\n\"14\"\r\n"),
         true,
         {12}},
        {"blank line ends the entries", Utf16(u"#BEGINTABLE\r\n\"1\"\r\n\r\n\"2\"\r\n"), true, {1}},
        {"text after the quote is skipped",
         Utf16(u"#BEGINTABLE\r\n\"5\" junk\r\n\"6\"\r\n"),
         true,
         {5, 6}},
        {"not a number", Utf16(u"#BEGINTABLE\r\n\"abc\"\r\n\"\"\r\n"), true, {0, 0}},
        {"blanks, signs and trailing text",
         Utf16(u"#BEGINTABLE\r\n\"  -12x\"\r\n\"+7\"\r\n\"3.9\"\r\n\"- 4\"\r\n"),
         true,
         {-12, 7, 3, 0}},
        {"beyond 32 bits",
         Utf16(u"#BEGINTABLE\r\n\"99999999999\"\r\n\"-99999999999\"\r\n"),
         true,
         {kMax, kMin}},
        {"32-bit limits",
         Utf16(u"#BEGINTABLE\r\n\"2147483647\"\r\n\"-2147483648\"\r\n"),
         true,
         {kMax, kMin}},
        {"no byte-order mark", Utf16(u"#BEGINTABLE\r\n\"9\"\r\n", false), true, {9}},
        {"big-endian mark", bigEndian, true, {7}},
        {"lone LF line ends", Utf16(u"#BEGINTABLE\n\"1\"\n\"2\"\n#ENDTABLE\n"), true, {1, 2}},
        {"digits outside ASCII are no digits",
         Utf16(u"#BEGINTABLE\r\n\"\u0661\u0662\"\r\n"),
         true,
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(kType, c.payload);
        GTable<int32_t> ids;
        // No case expects 42, so a read that appended to the table, or left it as it was on
        // failure, would be caught.
        ids.Append(42);
        EXPECT_EQ(ReadActionIDs(data, ids), c.read);
        EXPECT_EQ(IDs(ids), c.ids);
    }
}

TEST(GmvActionIDDragTest, OversizedOrMissingPayloadsAreRefusedUnread) {
    struct Case {
        const char* name;
        const char* type;
        QByteArray payload;
    };
    // The quote stays open, so the digits that follow form one single entry. Each '1' is then
    // replaced by the two bytes 31 00; the explicit length 2 keeps the zero byte, which would
    // otherwise end the literal.
    QByteArray longLine = Utf16(u"#BEGINTABLE\r\n\"");
    // One entry beyond the text reader's limit, inside the drop limit.
    longLine.append(
        QByteArray(GBin2TextStream::kMaxTextBytes + 64, '1').replace('1', QByteArray("1\0", 2)));
    // The first payload is well formed and fails only for its type. In the second, the blanks
    // alone fill the drop limit, and the mark and header line add 28 bytes (2 + 13 * 2) to pass
    // it.
    const Case cases[] = {
        {"other type only", "ostrivo/filetable", Utf16(u"#BEGINTABLE\r\n\"1\"\r\n")},
        {"over the drop limit", "ostrivo/actionidtable",
         Utf16(u"#BEGINTABLE\r\n") + QByteArray(kMaxDropPayloadBytes, ' ')},
        {"an entry beyond the reader's limit", "ostrivo/actionidtable", longLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(QString::fromLatin1(c.type), c.payload);
        GTable<int32_t> ids;
        ids.Append(42);
        EXPECT_FALSE(ReadActionIDs(data, ids));
        // A refusal also empties the table, so the 42 put in beforehand must be gone.
        EXPECT_EQ(ids.GetCount(), 0);
    }
}

} // namespace
