/*
 * Checks how lists of strings and file paths travel as quoted text tables, how dropped data is
 * turned back into paths, and how a pane holder swaps its child widget. A table is written as
 * UTF-16 text with a byte order mark and read back through a stream; file paths use a mime format
 * that starts with the same mark. Where exact bytes or foreign input matter, the text is encoded
 * by the iconv program, so the code under test does not vouch for itself. Those tests first ask
 * for that tool.
 */
#include "ui/GQUIFileDrop.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIStringTable.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include <memory>

namespace {

// Closing the write channel gives iconv its end of input; without it the program would keep
// waiting for more and the wait below would run into its timeout. If iconv cannot start, the
// result is empty.
QByteArray Iconv(const QByteArray& utf8, const char* target) {
    QProcess process;
    process.start(QStringLiteral("iconv"),
                  {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                   QLatin1String(target)});
    process.write(utf8);
    process.closeWriteChannel();
    process.waitForFinished();
    return process.readAllStandardOutput();
}

// The length is passed along because UTF-16 text contains zero bytes, at which a plain C string
// would end.
QByteArray Bytes(const GBuffer& buffer) {
    return QByteArray(buffer.Data(), buffer.Length());
}

GTable<GString> ReadTable(const QByteArray& bytes) {
    const GBuffer payload(bytes.constData(), bytes.size());
    GMemoryInStream memory(payload);
    GBin2TextStream reader(memory, nullptr);
    GTable<GString> table;
    ReadStringTable(reader, table);
    return table;
}

// With the byte order named in the target, iconv writes no mark, so the two mark bytes are put in
// front here.
QByteArray Utf16Table(const char* utf8) {
    return QByteArray("\xFF\xFE", 2) + Iconv(QByteArray(utf8), "UTF-16LE");
}

TEST(GQUIStringTableTest, ActionIdExampleIsUtf16WithMark) {
    QZV_NEED_TOOLS("iconv");
    GTable<GString> table;
    table.Append(GString("1044"));
    EXPECT_EQ(Utf16Table("#BEGINTABLE\r\n\"1044\"\r\n#ENDTABLE\r\n"),
              Bytes(WriteStringTableBytes(table)));
    GString text;
    WriteStringTable(table, text);
    EXPECT_EQ(GUnicodeEncodingGet(), text.Encoding());
    EXPECT_EQ(Bytes(WriteStringTableBytes(table)), Bytes(text.Bytes()));
}

TEST(GQUIStringTableTest, EveryEntryReadsBackExactly) {
    // These entries hold what the quoting could confuse: quotes, tabs, single and paired line
    // ends, and backslashes that look like escapes. A backslash followed by n has to come back as
    // two characters, while a real line feed comes back as one.
    const char* entries[] = {
        "/tmp/plain.pdf",
        "/tmp/say \"hi\".pdf",
        "/tmp/tab\there.pdf",
        "/tmp/lone\nfeed.pdf",
        "/tmp/lone\rreturn.pdf",
        "/tmp/pair\r\nand\n\rpair.pdf",
        "C:\\Users\\back\\slash\\",
        "\\n is not a line end",
        "/tmp/Ärger – ünïcödé.pdf",
        "",
    };
    GTable<GString> table;
    for (const char* entry : entries)
        table.Append(GStringFromQString(QString::fromUtf8(entry), false));
    // Far longer than any read-ahead buffer.
    const QString longPath = QStringLiteral("/tmp/") + QString(20000, QLatin1Char('x'));
    table.Append(GStringFromQString(longPath, false));
    const QByteArray written = Bytes(WriteStringTableBytes(table));
    const GTable<GString> back = ReadTable(written);
    ASSERT_EQ(table.GetCount(), back.GetCount());
    EXPECT_EQ(longPath, QStringFromGString(back[table.GetCount() - 1]));
    // The long path was appended last and has no counterpart in entries, so the loop stops one
    // short: eleven rows in the table, ten literals to compare.
    for (int32_t i = 0; i < table.GetCount() - 1; ++i) {
        SCOPED_TRACE(entries[i]);
        // Encode gives bytes while fromUtf16 counts 16-bit units, hence the division by 2. The
        // temporary buffers live until the end of the full expression, after fromUtf16 has made
        // its copy.
        EXPECT_EQ(QString::fromUtf8(entries[i]),
                  QString::fromUtf16(reinterpret_cast<const char16_t*>(
                                         back[i].Encode(GUnicodeEncodingGet()).Data()),
                                     back[i].Encode(GUnicodeEncodingGet()).Length() / 2));
    }
}

TEST(GQUIStringTableTest, ReadingOtherWritersText) {
    QZV_NEED_TOOLS("iconv");
    // Reading needs the header line and then takes quoted lines until the first line that is not a
    // complete entry, keeping what it has so far: "a", a blank line and "b" give only "a". In the
    // escape case the input \q\' becomes \q', since the unknown \q keeps its backslash and \'
    // turns into a plain quote.
    struct Case {
        const char* name;
        const char* text;
        std::vector<QString> expected;
    } cases[] = {
        {"line feeds only", "#BEGINTABLE\n\"a\"\n\"b\"\n#ENDTABLE\n", {"a", "b"}},
        {"no end marker", "#BEGINTABLE\r\n\"a\"\r\n", {"a"}},
        {"text after the quote is skipped", "#BEGINTABLE\r\n\"a\" rest\r\n\"b\"\r\n", {"a", "b"}},
        {"blank line ends the entries", "#BEGINTABLE\r\n\"a\"\r\n\r\n\"b\"\r\n", {"a"}},
        {"unclosed quote ends the entries", "#BEGINTABLE\r\n\"a\"\r\n\"b\r\n", {"a"}},
        {"plain lines are no entries", "#BEGINTABLE\r\n/tmp/a.pdf\r\n#ENDTABLE\r\n", {}},
        {"no header", "\"a\"\r\n", {}},
        {"unknown escape kept", "#BEGINTABLE\r\n\"\\q\\'\"\r\n", {"\\q'"}},
        {"blanks before entries", "#BEGINTABLE\r\n  \t\"a\"\r\n", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GTable<GString> table = ReadTable(Utf16Table(c.text));
        ASSERT_EQ(static_cast<int32_t>(c.expected.size()), table.GetCount());
        for (int32_t i = 0; i < table.GetCount(); ++i)
            EXPECT_EQ(c.expected[static_cast<size_t>(i)], QStringFromGString(table[i]));
    }
}

TEST(GQUIFileDropTest, FileTableRoundTripsPathsOnceInOrder) {
    GTable<GPathName> paths;
    // The third path repeats the first and is dropped, so four paths give three, and paths[3]
    // comes back as back[2].
    for (const char* text : {"/tmp/b \"q\".pdf", "/tmp/a\tb.pdf", "/tmp/b \"q\".pdf",
                             "/tmp/c\r\nd\ne.pdf"})
        paths.Append(GPathName(GStringFromQString(QString::fromUtf8(text), false)));
    const std::unique_ptr<QMimeData> data(MakeFileTableMimeData(paths));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("ostrivo/filetable")));
    const QByteArray bytes = data->data(QStringLiteral("ostrivo/filetable"));
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(QByteArray("\xFF\xFE", 2), bytes.left(2));

    GTable<GPathName> back;
    // The old entry must be gone afterwards: reading replaces the list instead of adding to it.
    back.Append(GPathName("/stale"));
    ASSERT_TRUE(ReadDroppedFiles(*data, back));
    ASSERT_EQ(3, back.GetCount());
    EXPECT_EQ(paths[0].GetString(), back[0].GetString());
    EXPECT_EQ(paths[1].GetString(), back[1].GetString());
    EXPECT_EQ(paths[3].GetString(), back[2].GetString());
}

TEST(GQUIFileDropTest, FormatsAndRefusedPayloads) {
    QMimeData both;
    both.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/from-uri.pdf"))});
    {
        // The bytes are copied into the other mime object, so the temporary table may end with
        // this block.
        GTable<GPathName> one;
        one.Append(GPathName("/tmp/from-table.pdf"));
        const std::unique_ptr<QMimeData> table(MakeFileTableMimeData(one));
        both.setData(QStringLiteral("ostrivo/filetable"),
                     table->data(QStringLiteral("ostrivo/filetable")));
    }
    QMimeData web;
    // The web link keeps its place as an empty path, so the local file is still second.
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.pdf")),
                 QUrl::fromLocalFile(QStringLiteral("/tmp/x y.pdf"))});
    QMimeData plain;
    plain.setText(QStringLiteral("/tmp/a.pdf"));
    QMimeData odd;
    // The explicit length of 5 is needed because of the zero byte inside: mark, one full unit for
    // '#', then half a unit.
    odd.setData(QStringLiteral("ostrivo/filetable"), QByteArray("\xFF\xFE#\0B", 5));
    QMimeData huge;
    huge.setData(QStringLiteral("ostrivo/filetable"), QByteArray(kMaxDropPayloadBytes + 2, ' '));

    struct Case {
        const char* name;
        const QMimeData* data;
        bool read;
        std::vector<QString> paths;
    } cases[] = {
        {"file table wins over the URI list", &both, true, {"/tmp/from-table.pdf"}},
        {"web link gives an empty path", &web, true, {"", "/tmp/x y.pdf"}},
        {"plain text is no file list", &plain, false, {}},
        {"odd length is no UTF-16 text", &odd, false, {}},
        {"oversized payload", &huge, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<GPathName> out;
        out.Append(GPathName("/stale"));
        // A refused payload also empties the list, so the stale entry must not survive a false
        // result.
        EXPECT_EQ(c.read, ReadDroppedFiles(*c.data, out));
        ASSERT_EQ(static_cast<int32_t>(c.paths.size()), out.GetCount());
        for (int32_t i = 0; i < out.GetCount(); ++i)
            EXPECT_EQ(c.paths[static_cast<size_t>(i)], QStringFromGPathName(out[i]));
    }
}

TEST(GQUIPaneHolderTest, ExchangesPanesKeepingOrDeletingTheOld) {
    GQUIPaneHolder holder;
    ASSERT_NE(nullptr, holder.GetPane());
    // A QPointer turns null when its widget is deleted, which lets the test tell a deleted pane
    // from a hidden one.
    QPointer<QWidget> first = new QWidget;
    holder.SetPane(first, true);
    EXPECT_EQ(first.data(), holder.GetPane());
    EXPECT_EQ(&holder, first->parentWidget());

    QPointer<QWidget> second = new QWidget;
    // With false the old pane is only hidden and remains a child of the holder, so it can be put
    // back later.
    holder.SetPane(second, false);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(&holder, first->parentWidget());

    // Setting the pane that is already there must not delete it, even though the flag asks for the
    // old one to go.
    holder.SetPane(second, true);
    EXPECT_EQ(second.data(), holder.GetPane());
    holder.SetPane(first, true);
    // No event loop runs in between, so the old pane has to be deleted within SetPane itself. The
    // pane put back must also be unhidden.
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(first->isHidden());
}

} // namespace
