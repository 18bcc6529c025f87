// Text placeholders: the name lists, finding and parsing, values on pages and documents, and the
// conversions to and from the older stored form.
#include "visitors/services/GOVVariableTranslator.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GLengthUnits.h"
#include "core/memory/GSharedObject.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "tests/core/PythonScript.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govvariabletranslatortest {

// Results are compared as UTF-8 bytes, so the tests can write their expected texts as plain string
// literals. Text() converts the other way with the same encoding.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const std::string& utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// The translator is shared by all tests here. What differs between them is state outside it: the
// default unit, the page stack and the TZ variable.
const GOVVariableTranslator& Translator() {
    return GOVVariableTranslator::Instance();
}

class GOVVariableTranslatorTest : public ::testing::Test {
protected:
    // A level that already has a module keeps it, so the loop does not register a second one when
    // SetUp runs again for the next test.
    void SetUp() override {
        // The unit choice needs somewhere to live; a memory module when the program has none.
        for (const int32_t level : {kPrefLevelUser, kPrefLevelShared})
            if (!GetPreferenceModule(level))
                RegisterPreferenceModule(level, new GPrefMemoryModule, true);
    }
    // The unit is a setting of the whole process, not of a document. Without the reset to 0,
    // points, a test that chose inches or millimetres would change the sizes seen by later ones.
    void TearDown() override { SetDefaultUnit(0); }

    // A document of the given number of Letter pages.
    static std::unique_ptr<GODocument> NewDocument(int32_t pages) {
        auto doc = std::make_unique<GODocument>(true);
        // Each page goes in at the current count, so it is appended and page i ends up at index i.
        for (int32_t i = 0; i < pages; ++i)
            doc->InsertNewPage(i, GRectBase<double>(0, 0, 612, 792));
        return doc;
    }

    // The index counts from 0 while the written page number counts from 1. ExpandForPage changes
    // its argument in place, so the helper works on a fresh GString and the caller's text stays as
    // it was.
    static std::string ExpandOnPage(GODocument& doc, int32_t index, const std::string& text) {
        GSharedObject<GOPage> page = doc.GetPage(index);
        GString expanded = Text(text);
        Translator().ExpandForPage(page.Get(), expanded);
        return Utf8(expanded);
    }
};

// Ties three lists together: all names, the older codes, and the names offered by GetVariables.
// Order counts in each of them, because the comparison is made position by position.
TEST_F(GOVVariableTranslatorTest, ListsHoldTheNamesAndCodesInOrder) {
    GTable<GString> names;
    GTable<GString> codes;
    GOVVariableTranslator::ListAllVariables(names);
    GOVVariableTranslator::ListLegacyCodes(codes);
    const std::vector<std::string> expectedNames = {"%Current Document Name%",
                                                    "%Full Document Path%",
                                                    "%Time%",
                                                    "%UTC Time%",
                                                    "%Date%",
                                                    "%UTC Date%",
                                                    "%User Company%",
                                                    "%User Name%",
                                                    "%Page Number%",
                                                    "%Padded Page Number%",
                                                    "%Page Count%",
                                                    "%Padded Page Count%",
                                                    "%Document Title%",
                                                    "%Page Box Dimensions%",
                                                    "%Page Box Width%",
                                                    "%Page Box Height%"};
    // The codes run parallel to the first 13 names: "%#f" stands for the document name at index 0,
    // "%#l" for the padded page number at index 9, "%#i" for the document title at index 12. The
    // three page box names come last because they have no code.
    const std::vector<std::string> expectedCodes = {"%#f", "%#F", "%#h", "%#H", "%#t", "%#T", "%#c",
                                                    "%#u", "%#p", "%#l", "%#P", "%#L", "%#i"};
    // Asserted rather than expected, since the loop below would index past the end of a shorter
    // list.
    ASSERT_EQ(names.GetCount(), 16);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(Utf8(names[i]), expectedNames[i]);
    ASSERT_EQ(codes.GetCount(), 13);
    for (int32_t i = 0; i < 13; ++i)
        EXPECT_EQ(Utf8(codes[i]), expectedCodes[i]);

    const GTable<GString>& offered = Translator().GetVariables();
    std::vector<std::string> offeredNames;
    for (int32_t i = 0; i < offered.GetCount(); ++i)
        offeredNames.push_back(Utf8(offered[i]));
    // The offered list is the full one without the two padded names, in the same order: 16 - 2 =
    // 14 entries. Padding is asked for with a parameter instead.
    std::vector<std::string> withoutPadded;
    for (const std::string& name : expectedNames)
        if (name.find("Padded") == std::string::npos)
            withoutPadded.push_back(name);
    EXPECT_EQ(offeredNames, withoutPadded);
    EXPECT_EQ(&GOVVariableTranslator::Instance(), &GOVVariableTranslator::Instance());
}

// A name occurs either plainly, "%Page Number%", or with parameters, "%Page Number;...%". The
// search returns the position of whichever comes first at or after the start, or -1, and hands
// back the text of that occurrence.
TEST_F(GOVVariableTranslatorTest, FindsTheEarlierFormIgnoringCase) {
    struct Case {
        const char* text;
        const char* name;
        // Where the search begins. With start 1 the plain name at 0 is passed over, and the
        // parameter form is found at 18: 13 characters of "%Page Number%" plus 5 of " and ".
        int32_t start;
        int32_t index;
        // The text handed back. For a plain match it has the spelling of the name asked for, not
        // that of the searched text: "%page NUMBER%" comes back as "%Page Number%". A search that
        // fails also hands back the plain name.
        const char* occurrence;
    };
    const Case cases[] = {
        {"No %Page Number% here", "%Page Number%", 0, 3, "%Page Number%"},
        {"x %page NUMBER%", "%Page Number%", 0, 2, "%Page Number%"},
        {"%Page Number;offset=2% and %Page Number%", "%Page Number%", 0, 0,
         "%Page Number;offset=2%"},
        {"%Page Number% and %Page Number;offset=2%", "%Page Number%", 0, 0, "%Page Number%"},
        {"%Page Number% and %Page Number;offset=2%", "%Page Number%", 1, 18,
         "%Page Number;offset=2%"},
        // Without a closing percent sign the parameter form does not count.
        {"%Page Number;offset=2", "%Page Number%", 0, -1, "%Page Number%"},
        // The parameter form runs to the next percent sign, whatever lies between.
        {"%Page Number;offset=2 %Page Number%", "%Page Number%", 0, 0, "%Page Number;offset=2 %"},
        {"nothing", "%Page Number%", 0, -1, "%Page Number%"},
        // Names of two units or fewer are never found.
        {"%% %x%", "%%", 0, -1, ""},
        {"%% %x%", "%x%", 0, 3, "%x%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.name);
        GString occurrence;
        EXPECT_EQ(Translator().FindVariable(Text(c.text), Text(c.name), c.start, occurrence),
                  c.index);
        // The text is checked even after a failed search, unless the case leaves it empty. That
        // skips only the "%%" case, where nothing is claimed about it.
        if (c.index >= 0 || c.occurrence[0] != '\0') {
            EXPECT_EQ(Utf8(occurrence), c.occurrence);
        }
    }
}

// Parsing brings a known name to its listed spelling and keeps an unknown one such as "%Someone%"
// as written. Text without a percent sign at both ends, with another one between them, or with
// nothing between them gives an empty name and no parameters.
TEST_F(GOVVariableTranslatorTest, ParsesNameAndParameters) {
    struct Case {
        const char* occurrence;
        const char* name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    // A piece with no "=", like "flag", or with nothing before it, like "=5", is not dropped: it
    // is stored as one entry whose key and value are both empty. Only pieces with no characters at
    // all, as between ";;", vanish.
    const Case cases[] = {
        {"%page number;offset=3;padding=2%", "%Page Number%", {{"offset", "3"}, {"padding", "2"}}},
        {"%Page Box Width;box=Bleed%", "%Page Box Width%", {{"box", "Bleed"}}},
        // Split at the first "=" only; empty pieces dropped; keys exact.
        {"%Page Number;;Offset=a=b%", "%Page Number%", {{"Offset", "a=b"}}},
        {"%Page Number;flag%", "%Page Number%", {{"", ""}}},
        {"%Page Number;=5%", "%Page Number%", {{"", ""}}},
        {"%Someone%", "%Someone%", {}},
        {"Page Number%", "", {}},
        {"%Page%Number%", "", {}},
        {"%", "", {}},
        {"%%", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occurrence);
        // Both outputs start with old contents, so the cases that expect an empty name or no
        // parameters also show that ParseVariable clears what it was given.
        GString name("stale");
        GDict<GBuffer, GString> parameters;
        parameters.Set(GBuffer("stale"), GString("stale"));
        Translator().ParseVariable(Text(c.occurrence), name, parameters);
        EXPECT_EQ(Utf8(name), c.name);
        // The count together with the lookup of each expected key proves the dictionary equal to
        // the list, with no extra entries left over.
        EXPECT_EQ(parameters.Count(), static_cast<int32_t>(c.parameters.size()));
        for (const auto& [key, value] : c.parameters) {
            const GString* found = parameters.Find(GBuffer(key.c_str()));
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(Utf8(*found), value);
        }
    }
}

// The number written is page index + 1 + offset, then filled with zeros to the padding. The order
// of the two parameters does not matter.
TEST_F(GOVVariableTranslatorTest, PageNumbersAndCountsOnAPage) {
    const std::unique_ptr<GODocument> doc = NewDocument(3);
    struct Case {
        int32_t page;
        const char* text;
        const char* expected;
    };
    // Padding counts digits and leaves the sign outside: 1 - 2 = -1 with padding 3 gives "-001".
    // An offset that is no number counts as 0. The sum is wider than 32 bits, as 1 + 2147483647
    // shows, and stops at the largest 64-bit value instead of wrapping: 1 + 9223372036854775807
    // stays 9223372036854775807. For page index 1 the smallest offset gives 2 -
    // 9223372036854775808 = -9223372036854775806.
    const Case cases[] = {
        {0, "%page number%", "1"},
        {1, "Page %Page Number% of %Page Count%", "Page 2 of 3"},
        // Keys are exact: "Offset" is no offset.
        {0, "%Page Number;Offset=5%", "1"},
        {0, "%Page Number;padding=3;offset=9%", "010"},
        {0, "A %Page Number% B %Page Number;offset=1% C", "A 1 B 2 C"},
        {2, "%Page Count;padding=4%", "0003"},
        {0, "%Page Number;offset=x%", "1"},
        {0, "%Page Number;offset=-3%", "-2"},
        {0, "%Page Number;offset=-2;padding=3%", "-001"},
        // A page number of 0 is written as a digit, not as the empty text.
        {0, "%Page Number;offset=-1%", "0"},
        {0, "%Page Number;offset=2147483647%", "2147483648"},
        {0, "%Page Number;offset=9223372036854775807%", "9223372036854775807"},
        {1, "%Page Number;offset=-9223372036854775808%", "-9223372036854775806"},
        {0, "%Unknown% %Padded Page Number%", "%Unknown% %Padded Page Number%"},
        // A value is not expanded again by the name that inserted it.
        {0, "%Document Title%%Page Number%", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandOnPage(*doc, c.page, c.text), c.expected);
    }
}

TEST_F(GOVVariableTranslatorTest, PaddingIsBounded) {
    const std::unique_ptr<GODocument> doc = NewDocument(1);
    // Padding is capped at 64 digits, so a huge value in a text cannot make a huge string: 63
    // zeros and the "1". A negative padding adds nothing.
    EXPECT_EQ(ExpandOnPage(*doc, 0, "%Page Number;padding=2000000000%"),
              std::string(63, '0') + "1");
    EXPECT_EQ(ExpandOnPage(*doc, 0, "%Page Count;padding=-5%"), "1");
}

// ExpandForDocument has no page to go by. It can still write page values when the document has
// exactly one page; with three pages, or with no document, they raise an exception.
TEST_F(GOVVariableTranslatorTest, WithoutAPage) {
    const std::unique_ptr<GODocument> three = NewDocument(3);
    const std::unique_ptr<GODocument> one = NewDocument(1);
    struct Case {
        // Not owned. The two documents are held by the unique pointers above, which outlive the
        // table.
        GODocument* document;
        const char* text;
        const char* expected; // null: "Could not acquire page"
    };
    // A null document counts as having one page, yet that page does not exist: "%Page Count%"
    // gives "1" while the page box values fail. The name, path and title become empty texts rather
    // than staying as placeholders.
    const Case cases[] = {
        {nullptr, "%Page Count%", "1"},
        {nullptr, "[%Current Document Name%|%Full Document Path%|%Document Title%]", "[||]"},
        {three.get(), "%Page Count%", "3"},
        {three.get(), "%Page Number%", nullptr},
        {three.get(), "%Page Box Width%", nullptr},
        {nullptr, "%Page Box Dimensions%", nullptr},
        {one.get(), "%Page Number% / %Page Count%", "1 / 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GString text = Text(c.text);
        if (c.expected == nullptr) {
            // Written out instead of using EXPECT_THROW because the error number has to be checked
            // too, not only the exception's type. Reaching the line after the call means nothing
            // was thrown, which is reported with the text that came out.
            try {
                Translator().ExpandForDocument(c.document, text);
                ADD_FAILURE() << "expanded to " << Utf8(text);
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1119000);
            }
            continue;
        }
        Translator().ExpandForDocument(c.document, text);
        EXPECT_EQ(Utf8(text), c.expected);
    }
}

// ExpandForCurrentPage takes its page, and through it the document, from the context stack instead
// of from an argument.
TEST_F(GOVVariableTranslatorTest, DocumentTitleAndCurrentPage) {
    const std::unique_ptr<GODocument> doc = NewDocument(2);
    doc->SetDocumentInfo(GName("Title"), Text("Spring catalogue"));
    GSharedObject<GOPage> page = doc->GetPage(1);
    // The token from the push is what Pop needs. The page must be off the stack before the second
    // half of the test, which relies on there being no current page.
    const GOContextStack::Token token = GOContextStack::PushPage(page.Get());
    GString text = Text("%Document Title%, page %Page Number%");
    Translator().ExpandForCurrentPage(text);
    GOContextStack::Pop(token);
    EXPECT_EQ(Utf8(text), "Spring catalogue, page 2");

    // With no page on the stack there is no document either.
    GString count = Text("%Page Count%%Document Title%");
    Translator().ExpandForCurrentPage(count);
    EXPECT_EQ(Utf8(count), "1");
    // A failed expansion leaves the text as it was.
    GString number = Text("[%Current Document Name%] %Page Number%");
    // The document name stands before the page number that fails. Had it been replaced in place
    // before the exception, the brackets would now be empty, so the unchanged text shows that the
    // result is stored only once everything has succeeded.
    EXPECT_THROW(Translator().ExpandForCurrentPage(number), GOSimpleException);
    EXPECT_EQ(Utf8(number), "[%Current Document Name%] %Page Number%");
}

// The size is the box's width and height, swapped for an odd number of quarter turns, multiplied
// by the user unit and divided by the points in the chosen unit.
TEST_F(GOVVariableTranslatorTest, PageBoxesInTheChosenUnit) {
    struct Case {
        const char* name;
        int32_t unit; // 0 pt, 2 in, 4 mm
        int32_t rotate;
        double userUnit;
        bool cropBox; // a CropBox of 0 0 300 400
        const char* text;
        const char* expected;
    };
    // Inches are written with 3 decimals, points and millimetres with 2. In the last case the crop
    // box of 300 x 400 points is turned: 400 / 72 = 5.556 comes first, then 300 / 72 = 4.167. With
    // no box parameter, or one that is not recognised, the media box of 612 x 792 is measured.
    const Case cases[] = {
        {"letter in points", 0, 0, 1, false, "%Page Box Dimensions%", "612.00 x 792.00 pt"},
        {"letter in inches", 2, 0, 1, false, "%Page Box Dimensions%", "8.500 x 11.000 in"},
        {"turned a quarter", 2, 90, 1, false, "%Page Box Dimensions%", "11.000 x 8.500 in"},
        {"turned back", 2, -270, 1, false, "%Page Box Width%", "11.000 in"},
        // 1224 x 1584 points: 431.8 x 558.8 mm.
        {"user unit 2", 4, 0, 2, false, "%Page Box Dimensions%", "431.80 x 558.80 mm"},
        {"height in mm", 4, 0, 1, false, "%Page Box Height%", "279.40 mm"},
        {"crop box", 0, 0, 1, true, "%Page Box Width;box=Crop%", "300.00 pt"},
        {"box names are exact", 0, 0, 1, true, "%Page Box Width;box=crop%", "612.00 pt"},
        {"unknown box", 0, 0, 1, true, "%Page Box Height;box=Paper%", "792.00 pt"},
        // A missing bleed box falls back to the crop box.
        {"bleed falls back", 0, 0, 1, true, "%Page Box Dimensions;box=Bleed%",
         "300.00 x 400.00 pt"},
        {"trim falls back", 2, 90, 1, true, "%Page Box Dimensions;box=Trim%", "5.556 x 4.167 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, because rotation, user unit and crop box stay on the page
        // and would add up from case to case.
        const std::unique_ptr<GODocument> doc = NewDocument(1);
        GSharedObject<GOPage> page = doc->GetPage(0);
        // The setters are called only for values that differ from the defaults, so the plain cases
        // measure a page on which nothing was set.
        if (c.rotate != 0)
            page->SetRotate(c.rotate);
        if (c.userUnit != 1)
            page->SetUserUnit(c.userUnit);
        if (c.cropBox)
            page->SetBox(GOPage::kCropBox, GRectBase<double>(0, 0, 300, 400), false);
        // The unit is read while the text is expanded, so it has to be chosen before the call.
        SetDefaultUnit(c.unit);
        GString text = Text(c.text);
        Translator().ExpandForPage(page.Get(), text);
        EXPECT_EQ(Utf8(text), c.expected);
    }
}

// Reading turns codes and padded names into current names with parameters. Padded names become
// "padding=6", and the padding is written before the offset.
TEST_F(GOVVariableTranslatorTest, StoredTextsReadInTheCurrentForm) {
    struct Case {
        const char* stored;
        // The older form keeps one page number offset beside the text. Reading writes it into each
        // page number but not into page counts: with 4, "%#p" gets "offset=4" while "%#L" gets
        // only its padding. An offset of 0 adds no parameter.
        int32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {"%#F and %#f", 0, "%Full Document Path% and %Current Document Name%"},
        {"%#p/%#P %#t %#T %#h %#H %#c %#u %#i", 0,
         "%Page Number%/%Page Count% %Date% %UTC Date% %Time% %UTC Time% %User Company% "
         "%User Name% %Document Title%"},
        {"%#l of %#L", 0, "%Page Number;padding=6% of %Page Count;padding=6%"},
        {"%padded page number%", 0, "%Page Number;padding=6%"},
        {"%#p %#l %#L", 4,
         "%Page Number;offset=4% %Page Number;padding=6;offset=4% %Page Count;padding=6%"},
        {"%page number%", -2, "%Page Number;offset=-2%"},
        {"%Page Number%", 0, "%Page Number%"},
        {"%#x %#", 0, "%#x %#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GString text = Text(c.stored);
        Translator().FromStoredText(text, c.offset);
        EXPECT_EQ(Utf8(text), c.expected);
    }
}

// The way back works only for texts the older form can express: one offset shared by the page
// numbers, padding of 0 or 6, and no other parameters.
TEST_F(GOVVariableTranslatorTest, CurrentTextsInTheStoredForm) {
    struct Case {
        const char* text;
        // What ToStoredText returns. On false the text must be left exactly as it was, so each
        // such case expects its own input back.
        bool stored;
        const char* expected; // the text afterwards
        int32_t offset;
    };
    // Two page numbers that both have offset 3 can share the one stored offset, whereas offsets 2
    // and 3 in one text cannot. 9999999999 is refused because it does not fit the 32-bit offset.
    // Codes in the input are first brought to names, so "%#p" comes out as "%Page Number%".
    const Case cases[] = {
        {"Page %Page Number% of %Page Count%", true, "Page %Page Number% of %Page Count%", 0},
        {"%page number;offset=3% %Page Number;offset=3;padding=6%", true,
         "%Page Number% %Padded Page Number%", 3},
        {"%Page Number;padding=0%", true, "%Page Number%", 0},
        {"%Page Count;padding=6%", true, "%Padded Page Count%", 0},
        {"%#p %#F", true, "%Page Number% %Full Document Path%", 0},
        {"%Page Number;padding=4%", false, "%Page Number;padding=4%", 0},
        {"%Page Number;offset=2% %Page Number;offset=3%", false,
         "%Page Number;offset=2% %Page Number;offset=3%", 0},
        {"%Page Number;box=Art%", false, "%Page Number;box=Art%", 0},
        {"%Page Count;padding=3%", false, "%Page Count;padding=3%", 0},
        {"%Page Count;padding=6;x=1%", false, "%Page Count;padding=6;x=1%", 0},
        {"%Page Box Width;box=Trim%", false, "%Page Box Width;box=Trim%", 0},
        {"%Page Number;offset=9999999999%", false, "%Page Number;offset=9999999999%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GString text = Text(c.text);
        // A value no case expects, so a successful conversion that forgot to set the offset, even
        // to 0, would be noticed.
        int32_t offset = -77;
        EXPECT_EQ(Translator().ToStoredText(text, offset), c.stored);
        EXPECT_EQ(Utf8(text), c.expected);
        // After a refusal the offset carries no meaning and is not compared.
        if (c.stored) {
            EXPECT_EQ(offset, c.offset);
        }
    }
}

// The check goes by the offered names, with case ignored and parameters allowed. Padded names and
// the older codes are not offered, so a text holding only those counts as having no placeholder.
TEST_F(GOVVariableTranslatorTest, ContainsAnyOfferedName) {
    const struct {
        const char* text;
        bool contains;
    } cases[] = {{"a %DATE% b", true},
                 {"%Page Box Height;box=Art%", true},
                 {"%Padded Page Count%", false},
                 {"%#p", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Translator().ContainsVariable(Text(c.text)), c.contains);
    }
}

// The date and time by the C library's calendar, for the same moment.
std::string CalendarText(bool date, bool universal, std::time_t moment) {
    // Spelled out here rather than taken from strftime, whose month names depend on the locale.
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // The calendar counts months from 0 and years from 1900: month 2, day 5, year 124 is written
    // "March 5, 2024". The day has no leading zero, while hours, minutes and seconds have two
    // digits each.
    std::tm fields{};
    if (universal)
        gmtime_r(&moment, &fields);
    else
        localtime_r(&moment, &fields);
    char text[64];
    if (date)
        std::snprintf(text, sizeof text, "%s %d, %d", kMonths[fields.tm_mon], fields.tm_mday,
                      fields.tm_year + 1900);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min,
                      fields.tm_sec);
    return text;
}

// The zones are chosen to differ visibly from universal time: Kiritimati is 14 hours ahead, so its
// date is often another one, and St John's is off by a half hour as well, which shows in the
// minutes.
TEST_F(GOVVariableTranslatorTest, DatesAndTimesInTheZoneAndInUniversalTime) {
    const char* const previous = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/St_Johns"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        const struct {
            const char* text;
            bool date;
            bool universal;
        } cases[] = {{"%Date%", true, false},
                     {"%UTC Date%", true, true},
                     {"%Time%", false, false},
                     {"%UTC Time%", false, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.text);
            // The clock may tick between the two readings and the expansion. Taking the time on
            // both sides and accepting either keeps the test steady when a second, or at midnight
            // a day, passes in between.
            const std::time_t before = std::time(nullptr);
            GString text = Text(c.text);
            Translator().ExpandForDocument(nullptr, text);
            const std::time_t after = std::time(nullptr);
            const std::string got = Utf8(text);
            EXPECT_TRUE(got == CalendarText(c.date, c.universal, before) ||
                        got == CalendarText(c.date, c.universal, after))
                << got << " vs " << CalendarText(c.date, c.universal, before);
        }
    }
    // The zone belongs to the whole process, so it is put back for later tests, and removed again
    // if it was not set before. The checks above are expectations, not assertions, so a mismatch
    // still reaches this point.
    if (previous != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// The brackets and the bar make the result exact: both names are replaced by nothing, neither left
// standing nor raising an error.
TEST_F(GOVVariableTranslatorTest, UserTextsAreEmptyWithoutTheNeutralTable) {
    GString text = Text("[%User Name%|%User Company%]");
    Translator().ExpandForDocument(nullptr, text);
    EXPECT_EQ(Utf8(text), "[|]");
}

// Pages written by pikepdf; the expected sizes come from a model of the same boxes in Python:
// the box turned by -/Rotate, scaled by /UserUnit, divided by the unit's points and written with
// 2 decimals (3 for units longer than 3 points). A missing bleed or trim box is the crop box,
// and a missing crop box the media box.
const char* const kBoxPages = R"(
import sys, pikepdf
folder = sys.stdin.read().strip()
pages = [
    ("letter", [0, 0, 612, 792], 0, None, None),
    ("turned", [0, 0, 612, 792], 90, None, None),
    ("userunit", [0, 0, 595.276, 841.89], 0, 2, None),
    ("cropped", [0, 0, 612, 792], 270, None, [36, 18, 536.5, 700.25]),
]
units = [("pt", 1.0, 0), ("in", 72.0, 2), ("mm", 72 / 25.4, 4)]
for name, media, rotate, unit, crop in pages:
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(media[2], media[3]))
    page = pdf.pages[0].obj
    page.MediaBox = pikepdf.Array(media)
    if rotate:
        page.Rotate = rotate
    if unit:
        page.UserUnit = unit
    if crop:
        page.CropBox = pikepdf.Array(crop)
    path = folder + "/" + name + ".pdf"
    pdf.save(path)
    for box in ["Media", "Crop", "Bleed", "Art"]:
        rect = media if box == "Media" else (crop or media)
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        if (rotate // 90) % 2:
            w, h = h, w
        w, h = w * (unit or 1), h * (unit or 1)
        for abbreviation, points, index in units:
            d = 3 if points > 3 else 2
            print("%s\t%s\t%d\t%.*f x %.*f %s" % (path, box, index, d, w / points, d, h / points,
                                                abbreviation))
)";

// Each output line is one check: file, box, unit index and expected size, separated by tabs. For
// the cropped page the box is 536.5 - 36 = 500.5 wide and 700.25 - 18 = 682.25 high, and the turn
// by 270 makes it "682.25 x 500.50 pt".
TEST_F(GOVVariableTranslatorTest, PageBoxesOfWrittenPages) {
    scratch::ScratchFolder folder;
    std::string output;
    ASSERT_TRUE(pythonscript::Run(kBoxPages, folder.Path(), output)) << output;
    std::istringstream lines(output);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string path, box, unit, expected;
        std::getline(fields, path, '\t');
        std::getline(fields, box, '\t');
        std::getline(fields, unit, '\t');
        // Read to the end of the line, because the expected size itself contains spaces.
        std::getline(fields, expected);
        SCOPED_TRACE(line);
        GODocument doc(GPathName(path.c_str()));
        // The script prints the same unit numbers that SetDefaultUnit takes: 0, 2 and 4.
        SetDefaultUnit(std::stoi(unit));
        GString text = Text("%Page Box Dimensions;box=" + box + "%");
        GSharedObject<GOPage> page = doc.GetPage(0);
        Translator().ExpandForPage(page.Get(), text);
        EXPECT_EQ(Utf8(text), expected);
        ++checked;
    }
    // Four pages, four boxes and three units make 48 lines. Without this count, a script that
    // printed nothing would let the test pass with no size compared.
    EXPECT_EQ(checked, 4 * 4 * 3);
}

} // namespace govvariabletranslatortest
