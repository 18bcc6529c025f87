/*
 * Checks the conversions between the core's strings, buffers, names and paths and Qt's strings,
 * and the lookup of localized texts. Towards the widgets, line breaks become single LFs and the
 * text ends at the first NUL; in the other direction each UTF-16 unit is kept. The localization
 * fixture registers its small string tables once for the suite. Its tests then depend on the
 * current language, a program-wide setting that is put back to the default after each of them.
 */
#include "ui/GQUIStringConversion.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GString Utf16Text(const std::u16string& units) {
    // The length is in bytes, two for each UTF-16 unit. Passing it explicitly lets a NUL inside
    // the text through to the conversion under test.
    return GString(units.data(), static_cast<int>(units.size() * 2), GUnicodeEncodingGet(), false);
}

TEST(GQUIStringConversionTest, CoreTextsReachWidgetsWithSingleLineFeedsAndCutAtNul) {
    // In "CR CR LF" the first CR is a break by itself and the CR LF is the second, hence two LFs.
    // The NUL case gives its length, 6 + 1 + 5 = 12 units, because a plain literal would already
    // end at the NUL.
    struct Case {
        const char* name;
        std::u16string core;
        QString widget;
    } cases[] = {
        {"CR LF", u"one\r\ntwo", QStringLiteral("one\ntwo")},
        {"lone CR", u"one\rtwo\r", QStringLiteral("one\ntwo\n")},
        {"CR CR LF", u"a\r\r\nb", QStringLiteral("a\n\nb")},
        {"LF kept", u"a\nb", QStringLiteral("a\nb")},
        {"NUL cuts", std::u16string(u"before\0after", 12), QStringLiteral("before")},
        {"non-Latin", u"Gr\u00f6\u00dfe \u6587\u5b57", QString::fromUtf8("Größe 文字")},
        {"empty", u"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget, QStringFromGString(Utf16Text(c.core)));
        // The same text as UTF-8 bytes arrives the same way.
        const QByteArray utf8 = QString::fromStdU16String(c.core).toUtf8();
        // The size is handed over, so the NUL lies inside the buffer and it is the conversion that
        // cuts there.
        EXPECT_EQ(c.widget, QStringFromGBuffer(GBuffer(utf8.constData(), utf8.size())));
    }
}

TEST(GQUIStringConversionTest, TextsFromWidgetsKeepEveryUnit) {
    // Seven units, among them a CR LF and a NUL, must come out as 14 bytes with nothing folded or
    // cut.
    const QString typed = QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c\u00e9");
    const GString core = GStringFromQString(typed, true);
    const GBuffer units = core.Encode(GUnicodeEncodingGet());
    ASSERT_EQ(typed.size() * 2, units.Length());
    // A raw byte comparison also demands that the encoding uses the byte order of the machine.
    EXPECT_EQ(0, std::memcmp(typed.utf16(), units.Data(), static_cast<size_t>(units.Length())));

    const GBuffer utf8 = GBufferFromQString(QString::fromUtf8("Größe"));
    // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(std::string("Gr\xc3\xb6\xc3\x9f"
                          "e"),
              GBuffer::ToStdString(utf8));

    const QStringList list{QStringLiteral("x"), QString(), QStringLiteral("y\rz")};
    const GTable<GString> table = GStringListFromQStringList(list);
    ASSERT_EQ(3, table.GetCount());
    // The CR in the last entry turns into LF on the way back to Qt. The null string in the middle
    // keeps its place and compares equal to an empty one.
    EXPECT_EQ((QStringList{QStringLiteral("x"), QString(), QStringLiteral("y\nz")}),
              QStringListFromGStringList(table));
}

TEST(GQUIStringConversionTest, NamesPathsAndWideStrings) {
    // A null QString and an empty one give different names: null becomes the default GName, while
    // empty is a name of its own.
    EXPECT_NE(GNameFromQString(QString()), GNameFromQString(QLatin1String("")));
    EXPECT_EQ(GName(), GNameFromQString(QString()));
    GName expected;
    expected.Assign(GBuffer("F\xc3\xbc"));
    EXPECT_EQ(expected, GNameFromQString(QString::fromUtf8("Fü")));
    EXPECT_EQ(QString::fromUtf8("Fü"), QStringFromGName(expected));
    EXPECT_TRUE(QStringFromGName(GName()).isEmpty());

    EXPECT_TRUE(QStringFromWString(std::u16string()).isNull());
    // The six units are C, colon, backslash, a, NUL and b; the text ends before the NUL.
    EXPECT_EQ(QStringLiteral("C:\\a"), QStringFromWString(std::u16string(u"C:\\a\0b", 6)));

    const QString path = QString::fromUtf8("/tmp/dossier é/file.pdf");
    EXPECT_EQ(path, QStringFromGPathName(GPathNameFromQString(path, true)));
}

// Lookups go to the neutral table, the current language and English, in that order.
class GQUILocalizedTextTest : public ::testing::Test {
protected:
    static constexpr int32_t kNeutralOnly = 990001;
    static constexpr int32_t kEnglishOnly = 990002;
    static constexpr int32_t kBoth = 990003;
    // The list tests start here. This id and the next are registered, and the one after them,
    // 990012, has to stay free because the gap ends the list.
    static constexpr int32_t kRun = 990010;

    static void SetUpTestSuite() {
        static const GStringTableBuiltInEntry neutral[] = {{kNeutralOnly, "PDF/X"}};
        static const GStringTableBuiltInEntry english[] = {
            {kEnglishOnly, "Size"}, {kBoth, "Name"}, {kRun, "first"}, {kRun + 1, "second"}};
        static const GStringTableBuiltInEntry german[] = {{kBoth, "Gr\xf6\xdf"
                                                                  "e"}};
        // The number after the array is its entry count and must follow changes to the array: 1
        // here, 4 for English.
        RegisterStringTable(kNeutralLanguageCode, "WinAnsiEncoding", neutral, 1, false);
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", english, 4, false);
        GetOrCreateStringTable(GString("deDE"));
        RegisterStringTable("deDE", "WinAnsiEncoding", german, 1, false);
    }
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

TEST_F(GQUILocalizedTextTest, FallsBackFromNeutralThroughCurrentToEnglish) {
    // kBoth tells the languages apart: German under deDE, English under enUS. kEnglishOnly is
    // missing from the German table, so English answers for it, and an id found nowhere gives an
    // empty text.
    struct Case {
        const char* language;
        int32_t id;
        QString text;
    } cases[] = {
        {"enUS", kNeutralOnly, QStringLiteral("PDF/X")},
        {"deDE", kNeutralOnly, QStringLiteral("PDF/X")},
        {"deDE", kEnglishOnly, QStringLiteral("Size")},
        {"deDE", kBoth, QString::fromUtf8("Größe")},
        {"enUS", kBoth, QStringLiteral("Name")},
        {"deDE", 990999, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.id));
        // A failed switch stops the test, since the expected text means nothing under another
        // language.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        EXPECT_EQ(c.text, GetLocalizedQString(c.id));
    }
}

TEST_F(GQUILocalizedTextTest, ListsEndBeforeTheFirstMissingId) {
    EXPECT_EQ((QStringList{QStringLiteral("first"), QStringLiteral("second")}),
              GetLocalizedQStringList(kRun));
    // Any id of a run can be the start: from 990011 one text is found before the gap.
    EXPECT_EQ(QStringList{QStringLiteral("second")}, GetLocalizedQStringList(kRun + 1));
    EXPECT_TRUE(GetLocalizedQStringList(kRun + 2).isEmpty());
}

} // namespace
