/*
 * Writes small colour-library files from Python expressions, opens them through GCColorLibraryBin
 * or OpenColorLibrary, and compares the result with tables of expected values. The fixture's Write
 * puts a file into a scratch folder, FailureOf turns the outcome of opening or reading into a
 * number, and ExpectColour compares one colour. Opening and reading are separate steps: a wrong
 * header fails at opening with 1200011, while damaged binary records fail only once GetColors is
 * called. The last tests cover licence texts, which follow the language CurrentLanguage selects,
 * and the removal of colours from a library that has a clone.
 */
#include "graphics/colour/GCColorLibraryBin.h"
#include "graphics/colour/GCColorLibraryImp.h"
#include "graphics/colour/GCColorLibraryText.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/ColorLibraryFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using colourlibtest::kPython;
using colourlibtest::WriteWithPython;

std::string CColorLibraryFilesUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The id of the colour engine's exception, 0 when it opened or read, -1 for any other exception.
template <typename F>
int32_t FailureOf(F action) {
    // The handlers tell the library's own error, reported by its id, from a stream error such as a
    // missing file, reported as -1. An exception of neither type passes through to the caller.
    try {
        action();
    } catch (const GCSimpleException& e) {
        return e.GetErrorId();
    } catch (const GException&) {
        return -1;
    }
    return 0;
}

// Gives a test its own folder for the files it writes. gtest builds a new fixture object for each
// test, so a file name used in one test can't meet a file left by another.
class GCColorLibraryFilesTest : public ::testing::Test {
protected:
    void SetUp() override { QZV_NEED_TOOLS(kPython); }

    GPathName Write(const std::string& name, const std::string& expression) {
        // The path depends on the name alone, so writing the same name again replaces the file.
        // The table loops use this to reuse one name, and the grow.oclbin test uses it to change a
        // file under an open library.
        const std::string path = mFolder.Path(name);
        // EXPECT is used because gtest's ASSERT macros can't return from a function that has a
        // result. After a failed write the path is still returned, and the test goes on with
        // whatever is there.
        EXPECT_TRUE(WriteWithPython(path, expression)) << expression;
        return GPathName(path.c_str());
    }

    scratch::ScratchFolder mFolder;
};

// The values a colour should report after reading. In the tables below a component the file
// doesn't give is -1, except Lab a and b, which are then 0.
struct ColourRecord {
    const char* name;
    int32_t red, green, blue;
    // Kept apart from the four values because the two can differ: a text block with Cyan 9 but no
    // 'CMYK Is Defined' key gives cyan 9 and false here.
    bool cmykDefined;
    int32_t cyan, magenta, yellow, black;
    bool labDefined;
    double labL, labA, labB;
};

void ExpectColour(const GCColorLibInfo& info, const ColourRecord& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(CColorLibraryFilesUtf8(info.GetName()), expected.name);
    EXPECT_EQ(info.GetRed(), expected.red);
    EXPECT_EQ(info.GetGreen(), expected.green);
    EXPECT_EQ(info.GetBlue(), expected.blue);
    EXPECT_EQ(info.IsCMYKDefined(), expected.cmykDefined);
    EXPECT_EQ(info.GetCyan(), expected.cyan);
    EXPECT_EQ(info.GetMagenta(), expected.magenta);
    EXPECT_EQ(info.GetYellow(), expected.yellow);
    EXPECT_EQ(info.GetBlack(), expected.black);
    EXPECT_EQ(info.IsLabDefined(), expected.labDefined);
    EXPECT_DOUBLE_EQ(info.GetLabL(), expected.labL);
    EXPECT_DOUBLE_EQ(info.GetLabA(), expected.labA);
    EXPECT_DOUBLE_EQ(info.GetLabB(), expected.labB);
    // None of the files compared here holds these two inks, so they have to stay at -1 whatever
    // the CMYK values are.
    EXPECT_EQ(info.GetOrange(), -1);
    EXPECT_EQ(info.GetInkGreen(), -1);
    EXPECT_FALSE(info.IsCMYKOGDefined());
}

TEST_F(GCColorLibraryFilesTest, BinaryHeadersOpenOrRaiseTheLibraryError) {
    // The header is 8 bytes of magic, a version byte, a two-byte count, a byte giving the name's
    // length in bytes, and then the name in UTF-16 little-endian. Versions 1 and 2 open, 0 and 3
    // don't. The colour offset is 12 plus the name's length: 'Guide Coated' has 12 characters, so
    // 12 + 24 = 36. The name with the emoji takes 10 units, because the emoji needs two, so 12 +
    // 20 = 32.
    const struct {
        const char* name;
        const char* data;
        int32_t failure; // at opening
        int32_t version = 0;
        int32_t count = 0;
        const char* library = "";
        int32_t colorOffset = 0;
    } kCases[] = {
        {"eleven bytes, no name byte", "b'OSVCLBIN' + bytes([1, 0, 0])", 1200011},
        {"name byte 0", "b'OSVCLBIN' + bytes([1, 0, 0, 0])", 0, 1, 0, "", 12},
        {"version 3", "header(3, 0, 'Guide')", 1200011},
        {"version 0", "header(0, 0, 'Guide')", 1200011},
        {"wrong magic", "b'OSVCLBIM' + bytes([1, 0, 0, 0])", 1200011},
        {"short magic", "b'OSVCL'", 1200011},
        {"empty file", "b''", 1200011},
        {"count cut short", "b'OSVCLBIN' + bytes([2, 1])", 1200011},
        {"name longer than the file",
         "b'OSVCLBIN' + bytes([2, 0, 0, 10]) + 'Gui'.encode('utf-16-le')", 1200011},
        {"count is big-endian", "header(2, 0x0102, 'Guide Coated')", 0, 2, 258, "Guide Coated", 36},
        {"name outside the BMP", "header(2, 0, 'Guide \\U0001F308 \\u00e9')", 0, 2, 0,
         "Guide \xF0\x9F\x8C\x88 \xC3\xA9", 32},
        // Half a UTF-16 unit at the end of the name is passed over.
        {"odd name length", "b'OSVCLBIN' + bytes([1, 0, 0, 5]) + b'A\\x00B\\x00X'", 0, 1, 0, "AB",
         17},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write("case.oclbin", c.data);
        std::unique_ptr<GCColorLibraryBin> library;
        // The constructor reads the header, so a header error shows up here. When it throws, the
        // assignment doesn't happen and the pointer stays null.
        EXPECT_EQ(FailureOf([&] { library = std::make_unique<GCColorLibraryBin>(path); }),
                  c.failure);
        // A null pointer with an expected failure of 0 has already been reported above; going on
        // would dereference it.
        if (c.failure != 0 || !library)
            continue;
        EXPECT_EQ(library->GetVersion(), c.version);
        EXPECT_EQ(library->GetColorCount(), c.count);
        EXPECT_EQ(CColorLibraryFilesUtf8(library->GetName()), c.library);
        // For the odd name length the offset is 12 + 5 = 17: the half unit is dropped from the
        // text but still counts as part of the header.
        EXPECT_EQ(library->GetColorOffset(), c.colorOffset);
        EXPECT_TRUE(CColorLibraryFilesUtf8(library->GetLicenseText()).empty());
    }
}

TEST_F(GCColorLibraryFilesTest, BinaryRecordsReadAsTheLayoutSays) {
    // A record is red, green, blue, a flags byte, four CMYK bytes if bit 1 is set, six Lab bytes
    // if bit 2 is set, then the name's byte length and the name. Lab uses a whole byte and a
    // hundredths byte per value, with a and b shifted by 128: 115 and 66 give 115 - 128 + 0.66 =
    // -12.34. Version 1 has no Lab, so flags 3 there must not consume six more bytes.
    const struct {
        const char* name;
        const char* data;
        std::vector<ColourRecord> colours;
    } kCases[] = {
        {"version 1 with flags 3 reads CMYK and no Lab",
         "header(1, 2, 'L') + record((1, 2, 3), 3, 'One', cmyk=(10, 20, 30, 40))"
         " + record((4, 5, 6), 0, 'Two')",
         {{"One", 1, 2, 3, true, 10, 20, 30, 40, false, -1, 0, 0},
          {"Two", 4, 5, 6, false, -1, -1, -1, -1, false, -1, 0, 0}}},
        {"Lab bytes 50 0 115 66 128 0",
         "header(2, 1, 'L') + record((0, 0, 0), 2, 'Lab', lab=(50, 0, 115, 66, 128, 0))",
         {{"Lab", 0, 0, 0, false, -1, -1, -1, -1, true, 50, -12.34, 0}}},
        {"CMYK and Lab, extreme bytes",
         "header(2, 1, 'L') + record((255, 254, 253), 0xFF, 'All', cmyk=(0, 100, 255, 7),"
         " lab=(255, 99, 0, 0, 255, 99))",
         {{"All", 255, 254, 253, true, 0, 100, 255, 7, true, 255.99, -128, 127.99}}},
        {"empty colour name",
         "header(2, 1, 'L') + record((9, 9, 9), 0, '')",
         {{"", 9, 9, 9, false, -1, -1, -1, -1, false, -1, 0, 0}}},
        {"odd colour-name length still consumes every byte",
         "header(2, 2, 'L') + bytes([1, 2, 3, 0, 3]) + b'Q\\x00Z' + record((7, 8, 9), 0, 'Next')",
         {{"Q", 1, 2, 3, false, -1, -1, -1, -1, false, -1, 0, 0},
          {"Next", 7, 8, 9, false, -1, -1, -1, -1, false, -1, 0, 0}}},
        {"records after the announced count are ignored",
         "header(2, 1, 'L') + record((1, 1, 1), 0, 'A') + record((2, 2, 2), 0, 'B')",
         {{"A", 1, 1, 1, false, -1, -1, -1, -1, false, -1, 0, 0}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write("records.oclbin", c.data);
        GCColorLibraryBin library(path);
        const GTable<GCColorLibInfo>& colours = library.GetColors();
        // ASSERT stops the test on a different count, because the loop below indexes the expected
        // colours by the table's own count.
        ASSERT_EQ(colours.GetCount(), int32_t(c.colours.size()));
        for (int32_t i = 0; i < colours.GetCount(); ++i)
            ExpectColour(colours[i], c.colours[size_t(i)]);
    }
}

TEST_F(GCColorLibraryFilesTest, DamagedRecordsRaiseAndLeaveNothingBehind) {
    // Each file has a whole header but ends before its announced records do, once for each place a
    // record can break off: its first bytes, CMYK, Lab, the name length and the name.
    const struct {
        const char* name;
        const char* data;
    } kCases[] = {
        {"299 of 300", "header(2, 300, 'L') + b''.join(record((1, 2, 3), 1, 'C%d' % i,"
                       " cmyk=(1, 2, 3, 4)) for i in range(299))"},
        {"CMYK bytes cut", "header(2, 1, 'L') + bytes([1, 2, 3, 1, 9, 9])"},
        {"Lab bytes cut", "header(2, 1, 'L') + bytes([1, 2, 3, 2, 50, 0, 115])"},
        {"name cut", "header(2, 1, 'L') + bytes([1, 2, 3, 0, 8]) + b'A\\x00'"},
        {"name byte missing", "header(2, 1, 'L') + bytes([1, 2, 3, 0])"},
        {"record cut in its first bytes", "header(2, 1, 'L') + bytes([1, 2])"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write("damaged.oclbin", c.data);
        // Opening has to succeed, since the header is intact and the records aren't read yet. An
        // exception here would fail the test.
        GCColorLibraryHandle library = OpenColorLibrary(path);
        const int32_t announced = library->GetColorCount();
        EXPECT_EQ(FailureOf([&] { library->GetColors(); }), 1200011);
        // The second request must fail like the first. An answer with an empty or partly filled
        // table would mean that the failed read had left something behind.
        EXPECT_EQ(FailureOf([&] { library->GetColors(); }), 1200011);
        // The count still comes from the header, 300 in the first case, and not from the number of
        // records read before the failure.
        EXPECT_EQ(library->GetColorCount(), announced);
    }
}

// A request after a failed read starts again from the first record: once the file is whole, the
// table holds every record once.
TEST_F(GCColorLibraryFilesTest, ReadingAgainAfterAFailureDoesNotDuplicateRecords) {
    const std::string records =
        "b''.join(record((i % 256, 0, 0), 1, 'C%d' % i, cmyk=(1, 2, 3, 4)) for i in range(%d))";
    const auto recordsUpTo = [&](int n) {
        std::string expression = records;
        // Searching for the placeholder together with its two closing brackets finds the one
        // inside range(). The earlier one, in the colour name, is followed by a quote and must
        // remain for Python to fill in.
        expression.replace(expression.find("%d))"), 2, std::to_string(n));
        return expression;
    };
    const GPathName path = Write("grow.oclbin", "header(2, 300, 'L') + " + recordsUpTo(299));
    GCColorLibraryHandle library = OpenColorLibrary(path);
    EXPECT_EQ(library->GetColorCount(), 300);
    EXPECT_EQ(FailureOf([&] { library->GetColors(); }), 1200011);
    EXPECT_EQ(FailureOf([&] { library->GetColors(); }), 1200011);

    // Replaces the file under the library that is already open, without opening it again. The next
    // GetColors therefore has to go back to the file and can't rely on what it read before.
    Write("grow.oclbin", "header(2, 300, 'L') + " + recordsUpTo(300));
    const GTable<GCColorLibInfo>& colours = library->GetColors();
    ASSERT_EQ(colours.GetCount(), 300);
    // Checking the names in order shows more than the count does: records kept from the failed
    // reads would push C0 to C299 out of place.
    for (int32_t i = 0; i < 300; ++i)
        ASSERT_EQ(CColorLibraryFilesUtf8(colours[i].GetName()), "C" + std::to_string(i));
}

TEST_F(GCColorLibraryFilesTest, OpenChoosesTheFormByExtensionInAnyCase) {
    const std::string binary = "header(2, 1, 'Bin') + record((1, 2, 3), 0, 'X')";
    const std::string text = "text_file([[('ColorLibrary', 'Txt')], [('Name', 'Y')]])";
    // The table holds pointers into the two strings above, so those must stay alive and unchanged
    // while the loop runs.
    const struct {
        const char* file;
        const char* data;
        const char* library;
        bool binaryForm;
    } kCases[] = {
        {"lower.oclbin", binary.c_str(), "Bin", true},
        {"UPPER.OCLBIN", binary.c_str(), "Bin", true},
        {"Mixed.OclBin", binary.c_str(), "Bin", true},
        {"library.txt", text.c_str(), "Txt", false},
        {"no-extension", text.c_str(), "Txt", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        GCColorLibraryHandle library = OpenColorLibrary(Write(c.file, c.data));
        ASSERT_TRUE(library);
        EXPECT_EQ(CColorLibraryFilesUtf8(library->GetName()), c.library);
        // The cast tells which class was chosen. The library name alone would only show that the
        // content was understood.
        EXPECT_EQ(dynamic_cast<GCColorLibraryBin*>(library.get()) != nullptr, c.binaryForm);
        EXPECT_EQ(library->GetColorCount(), 1);
    }
    // Binary bytes under another extension are read as text, which they are not.
    EXPECT_EQ(FailureOf([&] { OpenColorLibrary(Write("binary.txt", binary)); }), 1200011);
    // A file that cannot be opened raises the stream's exception, not the library's.
    EXPECT_EQ(
        FailureOf([&] { OpenColorLibrary(GPathName(mFolder.Path("missing.oclbin").c_str())); }),
        -1);
}

TEST_F(GCColorLibraryFilesTest, TextHeadersAndColourBlocks) {
    // The first block is the header and must hold the ColorLibrary key; each later block is one
    // colour, until an empty block or the end of the file. In the first case the header, one
    // colour and an empty block leave a count of 1, and 'After the gap' is not read.
    const struct {
        const char* name;
        const char* data;
        int32_t failure;
        const char* library = "";
        std::vector<ColourRecord> colours = {};
    } kCases[] = {
        {"third block empty ends the colours",
         "text_file([[('ColorLibrary', 'Guide Text')],"
         " [('Type', 'Color Info'), ('Name', 'First'), ('Red (0-255)', '1'),"
         "  ('Green (0-255)', '2'), ('Blue (0-255)', '3'), ('Cyan', '4'), ('Magenta', '5'),"
         "  ('Yellow', '6'), ('Black', '7'), ('CMYK Is Defined', 'true'), ('L*', '50'),"
         "  ('a*', '-12.34'), ('b*', '0'), ('L*a*b* Is Defined', 'true')],"
         " [], [('Name', 'After the gap')]])",
         0,
         "Guide Text",
         {{"First", 1, 2, 3, true, 4, 5, 6, 7, true, 50, -12.34, 0}}},
        {"colours up to the end of the file",
         "text_file([[('ColorLibrary', 'L')], [('Name', 'A')], [('Name', 'B'), ('Cyan', '9')]])",
         0,
         "L",
         {{"A", -1, -1, -1, false, -1, -1, -1, -1, false, -1, 0, 0},
          {"B", -1, -1, -1, false, 9, -1, -1, -1, false, -1, 0, 0}}},
        {"header only",
         "text_file([[('ColorLibrary', 'Empty'), ('Vendor', 'x')]])",
         0,
         "Empty",
         {}},
        {"UTF-8 without a mark",
         "b'#BEGINDICT\\r\\n\"ColorLibrary\" \"Plain\"\\r\\n#ENDDICT\\r\\n'"
         " b'#BEGINDICT\\r\\n\"Name\" \"P1\"\\r\\n#ENDDICT\\r\\n'",
         0,
         "Plain",
         {{"P1", -1, -1, -1, false, -1, -1, -1, -1, false, -1, 0, 0}}},
        {"no ColorLibrary key", "text_file([[('Name', 'x')], [('Name', 'A')]])", 1200011},
        {"no block", "'just words'.encode('utf-16-le')", 1200011},
        {"empty file", "b''", 1200011},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write("case.txt", c.data);
        GCColorLibraryHandle library;
        EXPECT_EQ(FailureOf([&] { library = OpenColorLibrary(path); }), c.failure);
        if (c.failure != 0 || !library)
            continue;
        EXPECT_EQ(CColorLibraryFilesUtf8(library->GetName()), c.library);
        // Asked before GetColors, so the count has to be right without the colours having been
        // requested first.
        EXPECT_EQ(library->GetColorCount(), int32_t(c.colours.size()));
        const GTable<GCColorLibInfo>& colours = library->GetColors();
        ASSERT_EQ(colours.GetCount(), int32_t(c.colours.size()));
        for (int32_t i = 0; i < colours.GetCount(); ++i)
            ExpectColour(colours[i], c.colours[size_t(i)]);
    }
}

// Makes a language current for the length of a scope. The destructor selects the default language,
// not the one that was current before, so nested objects would not restore each other.
class CurrentLanguage {
public:
    explicit CurrentLanguage(const char* code) {
        // The table comes first, so that the language already has one when it is made current.
        GetOrCreateStringTable(GString(code));
        SetCurrentLanguage(GString(code));
    }
    ~CurrentLanguage() { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

TEST_F(GCColorLibraryFilesTest, LicenceTextOfTheCurrentLanguageThenEnglish) {
    // The current language wins, English is the fallback, and a licence in neither gives an empty
    // text: with German current, a file with French only yields nothing.
    const struct {
        const char* name;
        const char* licences;
        const char* expected;
    } kCases[] = {
        {"German and English", "('LicensedeDE', 'Lizenz'), ('LicenseenUS', 'Licence')", "Lizenz"},
        {"English only", "('LicenseenUS', 'Licence')", "Licence"},
        {"French only", "('LicensefrFR', 'Licence fran\\u00e7aise')", ""},
        {"none", "('Other', 'x')", ""},
    };
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, and the
    // loop would run in the default language.
    CurrentLanguage german("deDE");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write(
            "licence.txt", std::string("text_file([[('ColorLibrary', 'L'), ") + c.licences + "]])");
        GCColorLibraryHandle library = OpenColorLibrary(path);
        EXPECT_EQ(CColorLibraryFilesUtf8(library->GetLicenseText()), c.expected);
    }
}

TEST_F(GCColorLibraryFilesTest, RemoveColorsKeepsTheOthersInOrderAndClonesAreIndependent) {
    // Each entry is a name, its CMYK values and its Lab values, with None for a set that is
    // missing. B has Lab but no CMYK, so it shows that Lab values don't keep a colour from being
    // removed.
    const std::string colours =
        "[('A', (1, 1, 1, 1), None), ('B', None, (50, 0, 0)), ('C', (2, 2, 2, 2), (60, 1, 1)),"
        " ('D', None, None), ('E', (3, 3, 3, 3), None)]";
    const std::string text =
        "text_file([[('ColorLibrary', 'T')], [('Name', 'A'), ('CMYK Is Defined', 'true')],"
        " [('Name', 'B')], [('Name', 'C'), ('CMYK Is Defined', 'true')], [('Name', 'D')],"
        " [('Name', 'E'), ('CMYK Is Defined', 'true')]])";
    const struct {
        const char* file;
        std::string data;
    } kCases[] = {
        {"remove.oclbin", "library('B', " + colours + ")"},
        {"remove.txt", text},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        GCColorLibraryHandle library = OpenColorLibrary(Write(c.file, c.data));
        // Cloned before the removal and before the colours are requested, so the copy has to
        // deliver all five itself, whatever happens to the first library.
        GCColorLibraryHandle copy = library->Clone();
        // The predicate returns true for the colours to remove. B and D have no CMYK and go; A, C
        // and E stay.
        library->RemoveColors([](const GCColorLibInfo& info) { return !info.IsCMYKDefined(); });
        std::vector<std::string> names;
        for (int32_t i = 0; i < library->GetColors().GetCount(); ++i)
            names.push_back(CColorLibraryFilesUtf8(library->GetColors()[i].GetName()));
        EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "E"}));
        EXPECT_EQ(library->GetColorCount(), 3);
        EXPECT_EQ(copy->GetColorCount(), 5);
        EXPECT_EQ(copy->GetColors().GetCount(), 5);
        EXPECT_EQ(CColorLibraryFilesUtf8(copy->GetName()),
                  CColorLibraryFilesUtf8(library->GetName()));
    }
}

} // namespace
