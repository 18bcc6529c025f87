// Font dictionaries from font programs: the name functions, the composite decision, and whole
// dictionaries written into a page of a pikepdf file, saved and read by pdffonts, mutool, qpdf,
// pikepdf and fontTools.
#include "model/resources/GOFontDictBuilders.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLanguageSwitcher.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "model/GOException.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/FontDictTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontdictbuilderstest {

namespace {

using fontdicttest::Fixture;
using fontdicttest::OpenFont;
using shellcommand::RunCommand;

// Passed when a value is created: a direct object is written inside the dictionary or array that
// holds it, while an indirect one gets its own object number in the document, so others can refer
// to it.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// Gives each test a new empty document, closed again in TearDown. The names, dictionaries and
// numbers a test builds are created in mDoc, so they have to be used before the test body ends.
// Nothing here is saved; the tests read the values back from the objects themselves.
class GOFontDictBuildersTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeNewDocument()); }
    void TearDown() override { mDoc.Close(); }

    GAName Name(const char* value) { return GAName(mDoc, GBuffer(value), kDirect); }

    GADoc mDoc;
};

// Runs GetRawFontName over names with and without subset tags. A tag is six capitals and a plus
// sign, and stripping repeats: "ABCDEF+GHIJKL+Name" loses both tags and becomes "Name". A tag with
// nothing behind it is kept, since removing it would leave an empty name.
TEST_F(GOFontDictBuildersTest, RawNamesAndSubsetTags) {
    const struct {
        const char* name;
        const char* subtype;  // null: no Subtype
        const char* baseFont; // null: none
        bool strip;
        const char* expected;
        // The expected return value, which is not the same as "something was stripped".
        // "AB1DEF+Name" answers true because its plus sign stands at index 6 with text after it,
        // yet the name stays whole because of the digit. "ABCDEF+" answers false as nothing
        // follows the plus, and "ABCDEF+Name" answers false when stripping was not asked for.
        bool tagPosition;
    } cases[] = {
        {"two tags", "TrueType", "ABCDEF+GHIJKL+Name", true, "Name", true},
        {"not all capitals", "Type1", "AB1DEF+Name", true, "AB1DEF+Name", true},
        {"not asked to strip", "Type1", "ABCDEF+Name", false, "ABCDEF+Name", false},
        {"a bare tag stays", "Type1", "ABCDEF+", true, "ABCDEF+", false},
        {"a tag and one letter", "Type1", "ABCDEF+N", true, "N", true},
        {"no tag", "Type0", "Helvetica-Bold", true, "Helvetica-Bold", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, kDirect);
        font.Put("Subtype", Name(c.subtype));
        font.Put("BaseFont", Name(c.baseFont));
        // The buffer starts with text in it, so an implementation that appends to its output
        // instead of replacing it would give "staleName" and fail.
        GBuffer out("stale");
        EXPECT_EQ(GetRawFontName(font, out, c.strip), c.tagPosition);
        EXPECT_EQ(GBuffer::ToStdString(out), c.expected);
        // StripSubsetTags edits its argument in place and has to agree with GetRawFontName. The
        // name is therefore fetched a second time with stripping on, whatever c.strip says, so
        // that the row that does not strip is compared on equal terms.
        GBuffer stripped(c.baseFont);
        StripSubsetTags(stripped);
        GBuffer viaRaw;
        GetRawFontName(font, viaRaw, true);
        EXPECT_TRUE(stripped == viaRaw);
    }
}

// For a Type 3 font the name comes from Name, which may be a name or a string, or from the
// descriptor's FontName. With neither, the result is an empty name and no exception, unlike the
// other font types. Each row sets at most one source, so the order between Name and the descriptor
// is not covered.
TEST_F(GOFontDictBuildersTest, Type3NamesComeFromNameOrTheDescriptor) {
    const struct {
        const char* name;
        int kind; // 0 Name as a name, 1 as a string, 2 the descriptor's FontName, 3 nothing
        const char* expected;
    } cases[] = {
        {"a name", 0, "Foo"},
        {"a string", 1, "foo"},
        {"the descriptor", 2, "ABCDEF+Bar"}, // Type 3 names are never stripped
        {"none", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, kDirect);
        font.Put("Subtype", Name("Type3"));
        // Present in each row to show that a Type 3 font's BaseFont is not used: in the last row
        // the result is empty even though this value is there.
        font.Put("BaseFont", Name("Ignored"));
        if (c.kind == 0)
            font.Put("Name", Name("Foo"));
        if (c.kind == 1)
            font.Put("Name", GAString(mDoc, GString("foo"), kDirect));
        if (c.kind == 2) {
            const GADict descriptor(mDoc, kDirect);
            descriptor.Put("FontName", Name("ABCDEF+Bar"));
            font.Put("FontDescriptor", descriptor);
        }
        GBuffer out;
        // Stripping is asked for, but a Type 3 name answers false even for "ABCDEF+Bar", whose
        // plus sign stands at the tag position.
        EXPECT_FALSE(GetRawFontName(font, out, true));
        EXPECT_EQ(GBuffer::ToStdString(out), c.expected);
    }
}

// Outside Type 3, a dictionary without Subtype, or with a BaseFont that cannot be read as a name,
// ends in a GOSimpleException instead of an empty name. Callers of GetRawFontName have to expect
// it.
TEST_F(GOFontDictBuildersTest, AFontWithoutReadableNameIsReported) {
    const struct {
        const char* name;
        bool subtype;
        bool baseFont;
    } cases[] = {
        {"no Subtype", false, true},
        {"no BaseFont", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, kDirect);
        if (c.subtype)
            font.Put("Subtype", Name("TrueType"));
        // The row without a usable BaseFont stores the number 3 under the key instead of leaving
        // it out, so what is tested is a value of the wrong type.
        if (c.baseFont)
            font.Put("BaseFont", Name("Name"));
        else
            font.Put("BaseFont", GANumber(mDoc, 3, kDirect));
        GBuffer out;
        try {
            GetRawFontName(font, out, true);
            // Reached when the call returns normally. FAIL leaves the test function at once, so
            // the remaining rows are not run after it.
            FAIL() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1114000);
        }
    }
}

// DecodeFontName picks the encoding by the current language as well as by the bytes. The bytes C3
// BC would be one letter in UTF-8, but WinAnsi is tried first and accepts them as two characters,
// hence four bytes in the expected text. The bytes 93 FA 96 7B give two kanji under jaJA, but a
// quotation mark, an accented u, a dash and a brace under enUS.
TEST_F(GOFontDictBuildersTest, NamesDecodeToText) {
    const struct {
        const char* name;
        const char* language;
        const char* bytes;
        const char* utf8; // as Python's codecs decode the bytes
    } cases[] = {
        {"ASCII", "enUS", "Helvetica", "Helvetica"},
        {"WinAnsi before UTF-8", "enUS", "M\xC3\xBCller", "M\xC3\x83\xC2\xBCller"},
        {"Shift-JIS first in Japanese", "jaJA", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"Shift-JIS bytes elsewhere", "enUS", "\x93\xFA\x96\x7B",
         "\xE2\x80\x9C\xC3\xBA\xE2\x80\x93{"},
    };
    // A Japanese table of one text, so that the language can be made current.
    static const GStringTableBuiltInEntry kJapanese[] = {{1114000, "-"}};
    RegisterStringTable("jaJA", "UTF8Encoding", kJapanese, 1, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GLanguageSwitcher language{GString(c.language)};
        // Stops the test if the switch did not take effect; otherwise the Japanese row would be
        // decoded under another language and fail for a misleading reason.
        ASSERT_EQ(GBuffer::ToStdString(GetCurrentLanguageBytes()), c.language);
        GString text;
        DecodeFontName(GBuffer(c.bytes), text);
        GBuffer utf8;
        text.EncodeInto(utf8, GUtf8EncodingGet());
        EXPECT_EQ(GBuffer::ToStdString(utf8), c.utf8);
    }
}

// NeedsCompositeFont and ChooseFontKind get the same arguments and must agree: the rows that need
// a composite font expect kinds 5 and 6, the simple ones 1 and 3. The same program can fall on
// either side. DejaVu Sans is simple for Latin text, but composite once it is embedded or set
// vertically, while a CID-keyed CFF is composite even when neither applies.
TEST_F(GOFontDictBuildersTest, CompositeFontsWhereSimpleOnesCannotServe) {
    QZV_NEED_FONT_FIXTURES();
    const GString latin("Hello");
    const struct {
        const char* name;
        std::string path;
        bool embedding;
        bool vertical;
        bool composite;
        int32_t kind;
    } cases[] = {
        {"TrueType, Latin, not embedded", fontdicttest::kDejaVuSans, false, false, false, 3},
        {"TrueType embedded", fontdicttest::kDejaVuSans, true, false, true, 6},
        {"TrueType vertical", fontdicttest::kDejaVuSans, false, true, true, 6},
        {"CFF of 855 glyphs, not embedded", Fixture("bare.cff"), false, false, false, 1},
        {"CFF of 855 glyphs, embedded", Fixture("bare.cff"), true, false, true, 5},
        {"CID-keyed CFF", Fixture("cidkeyed.cff"), false, false, true, 5},
        {"Type 1", fontdicttest::kNimbusType1, true, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFFont program = OpenFont(c.path);
        ASSERT_FALSE(program.IsEmpty());
        EXPECT_EQ(NeedsCompositeFont(program, c.embedding, latin, c.vertical), c.composite);
        EXPECT_EQ(ChooseFontKind(program, c.embedding, latin, c.vertical), c.kind);
    }
    const GFFont dejaVu = OpenFont(fontdicttest::kDejaVuSans);
    // Same arguments as the first row except for the text, which is now the UTF-8 bytes of a
    // kanji. That alone turns the answer from false to true.
    EXPECT_TRUE(NeedsCompositeFont(dejaVu, false, GString("\xE6\x97\xA5"), false));
}

// Dictionaries written for a text, saved on the page of a pikepdf file.
class GOFontDictSavedTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "mutool", "qpdf");
        QZV_NEED_FONT_FIXTURES();
    }

    // Writes the font as F1 of the page, saves, and answers pdffonts' line of it.
    std::string SaveWith(const std::string& program, bool composite, int32_t mode, const char* file,
                         std::string& facts) {
        // Opens the blank fixture as the base document. The result is later saved under another
        // path in the scratch folder, so the fixture stays as it was for the next row.
        GADoc doc = GADocFactory::GetDefault()->OpenDocument(
            pikepdffixtures::PathOf(Fixture("blank.pdf")), GBuffer(), true);
        const GFFont font = OpenFont(program);
        EXPECT_FALSE(font.IsEmpty());
        cmaptest::RecordingManager manager;
        const GADict dict = BuildFontDictForText(font, doc, composite, mode, GString("Hello"),
                                                 GString(), true, 0, manager);
        EXPECT_FALSE(dict.IsNull());
        // Takes the first entry of Kids as the page itself, which holds for a file whose page tree
        // has no intermediate nodes at that place.
        const GADict page = doc.GetRoot().GetDict("Pages").GetArray("Kids").GetDict(0);
        const GADict resources(doc, kDirect);
        const GADict fonts(doc, kDirect);
        fonts.Put("F1", dict);
        resources.Put("Font", fonts);
        // Sets the page's Resources to a new dictionary holding just this font, which is why
        // mutool is expected to count exactly one.
        page.Put("Resources", resources);
        const std::string target = mFolder.Path(file);
        doc.Save(GADocSaveParams(pikepdffixtures::PathOf(target), 0, 0, 0));
        // The document is saved and closed before the outside tools open the target.
        doc.Close();
        std::string output;
        // qpdf exits with 0 only when it finds neither errors nor warnings, so a mere warning
        // about the file's structure fails here too.
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        EXPECT_EQ(RunCommand("mutool info -F '" + target + "' 2>&1", &output), 0) << output;
        EXPECT_NE(output.find("Fonts (1)"), std::string::npos) << output;
        // The exit code is not looked at. Standard error is merged into the output, and the caller
        // compares facts with an exact text, so a script that breaks off shows up there with its
        // message.
        RunCommand(std::string(fontdicttest::kPython) +
                       " " QZV_SOURCE_DIR "/tests/model/resources/"
                       "check_font_file.py '" +
                       target + "' '" + program + "' 2>&1",
                   &facts);
        std::string fonts_;
        // pdffonts prints two heading lines and then one line per font. With a single font in the
        // file, the last line is the one wanted.
        RunCommand("pdffonts '" + target + "' 2>/dev/null | tail -n 1", &fonts_);
        return fonts_;
    }

    // One folder serves all the files a test writes, so each call of SaveWith needs a file name of
    // its own.
    scratch::ScratchFolder mFolder;
};

// The columns of a pdffonts line after the name: type, encoding, emb, sub, uni.
std::string Columns(const std::string& line) {
    std::string out;
    const size_t nameEnd = line.find(' ');
    std::string rest = line.substr(nameEnd == std::string::npos ? line.size() : nameEnd);
    // Collapse runs of blanks.
    bool blank = true;
    for (char c : rest) {
        if (c == ' ' || c == '\n') {
            if (!blank)
                out += ' ';
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    // The loop can leave one blank at the end, when the line closes with padding or a newline.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

TEST_F(GOFontDictSavedTest, ReadersSeeTheFontAsWritten) {
    const struct {
        const char* name;
        std::string program;
        bool composite;
        // As the rows show, 1 leaves the font program out, 2 reduces an OpenType font to its bare
        // CFF table, and 3 embeds the program as it is.
        int32_t mode;
        const char* type; // pdffonts' type column
        const char* emb;
        // The complete output of the script, compared as a whole: which FontFile key was used and
        // its Subtype, whether the embedded bytes match the source, and, for the TrueType and
        // OpenType rows that are not composite, whether the widths agree.
        const char* facts; // check_font_file.py
    } cases[] = {
        {"TrueType embedded", fontdicttest::kDejaVuSans, false, 3, "TrueType", "yes",
         "file FontFile2 -\nsame program\nwidths OK\n"},
        {"TrueType not embedded", fontdicttest::kDejaVuSans, false, 1, "TrueType", "no",
         "file none\nwidths OK\n"},
        {"OpenType-CFF reduced", fontdicttest::kNimbusOTF, false, 2, "Type 1C", "yes",
         "file FontFile3 Type1C\nsame cff\nwidths OK\n"},
        {"OpenType-CFF kept", fontdicttest::kNimbusOTF, false, 3, "Type 1C (OT)", "yes",
         "file FontFile3 OpenType\nsame program\nwidths OK\n"},
        {"Type 1 by name", fontdicttest::kNimbusType1, false, 1, "Type 1", "no", "file none\n"},
        // The URW file is the three sections already, so it is embedded as it is stored.
        {"Type 1 embedded", fontdicttest::kNimbusType1, false, 3, "Type 1", "yes",
         "file FontFile -\nsections add up\nsame program\n"},
        {"TrueType composite", fontdicttest::kDejaVuSans, true, 3, "CID TrueType", "yes",
         "file FontFile2 -\nsame program\n"},
        {"CFF composite", Fixture("bare.cff"), true, 3, "CID Type 0C", "yes",
         "file FontFile3 Type1C\nsame program\n"},
    };
    // Numbers the output files f0.pdf, f1.pdf and so on, so that no row overwrites another's file.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string facts;
        const std::string line = SaveWith(c.program, c.composite, c.mode,
                                          ("f" + std::to_string(n++) + ".pdf").c_str(), facts);
        const std::string columns = Columns(line);
        // Tests that the columns begin with the type. The blank added after it keeps "Type 1" from
        // matching a line that says "Type 1C".
        EXPECT_EQ(columns.rfind(std::string(c.type) + " ", 0), 0u) << line;
        EXPECT_NE(columns.find(std::string(" ") + c.emb + " "), std::string::npos) << line;
        EXPECT_EQ(facts, c.facts);
    }
}

} // namespace

namespace {

// A simple encoding of the code fonts: every code names its glyph cNNN.
void NameEveryCode(const GFFont& font, GFEncodingSimple& encoding) {
    encoding.SetFont(font);
    encoding.SetBaseEncodingName(GBuffer("StandardEncoding"));
    for (int32_t code = 0; code < 256; ++code) {
        char name[16];
        std::snprintf(name, sizeof name, "c%03d", code);
        encoding.SetDifference(static_cast<uint8_t>(code), GBuffer(name));
    }
}

// Codes at one end that have the dominant width are left out of Widths and covered by
// MissingWidth. In lead500.ttf codes 0 to 200 are 500 wide, so the array starts at 201 and holds
// 255 - 201 + 1 = 55 entries. In trail600.ttf codes 32 to 255 are dropped and 32 entries remain.
TEST_F(GOFontDictBuildersTest, SimpleWidthsLeaveTheDominantWidthToMissingWidth) {
    QZV_NEED_FONT_FIXTURES();
    const struct {
        const char* name;
        const char* fixture;
        double dominant;
        int32_t first;
        int32_t last;
        int32_t count;
    } cases[] = {
        // Every width is the dominant one: the second build writes all 256.
        {"all 600", "all600.ttf", 600, 0, 255, 256},
        // The leading run of 201 codes reaches 128.
        {"500 then 250", "lead500.ttf", 500, 201, 255, 55},
        // The trailing run of 224 is longer than the leading one of 32.
        {"0 then 600", "trail600.ttf", 600, 0, 31, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFFont font = OpenFont(Fixture(c.fixture));
        ASSERT_FALSE(font.IsEmpty());
        GFEncodingSimple encoding;
        NameEveryCode(font, encoding);
        EXPECT_EQ(FindDominantWidth(encoding), c.dominant);
        const GADict dict(mDoc, kIndirect);
        const GADict descriptor(mDoc, kIndirect);
        // Attached before the widths are written, so that MissingWidth lands in this descriptor,
        // which is read back below, and not in a newly made one.
        dict.Put("FontDescriptor", descriptor);
        WriteSimpleWidths(dict, encoding);
        EXPECT_EQ(dict.GetNumber("FirstChar").GetInt(), c.first);
        EXPECT_EQ(dict.GetNumber("LastChar").GetInt(), c.last);
        EXPECT_EQ(dict.GetArray("Widths").GetCount(), c.count);
        EXPECT_EQ(descriptor.GetNumber("MissingWidth").GetReal(), c.dominant);
        // Asks fontTools for the advance of the glyph behind the first written code, such as c201
        // for lead500.ttf. The raw font units are compared without scaling, which suits a font of
        // 1000 units per em.
        const std::string hmtx = fontdicttest::FontTools(
            Fixture(c.fixture), "f['hmtx']['c%03d' % " + std::to_string(c.first) + "][0]");
        EXPECT_EQ(dict.GetArray("Widths").GetNumber(0).GetReal(), std::stod(hmtx));
    }
}

// WriteSimpleWidths needs a place for MissingWidth, so it makes a descriptor when the dictionary
// has none. The new FontName is BaseFont without its subset tag, and no FontFile2 is added, so
// writing widths does not embed the program.
TEST_F(GOFontDictBuildersTest, ADescriptorIsMadeWhenTheFontHasNone) {
    QZV_NEED_FONT_FIXTURES();
    const GFFont font = OpenFont(Fixture("all600.ttf"));
    GFEncodingSimple encoding;
    NameEveryCode(font, encoding);
    const GADict dict(mDoc, kIndirect);
    dict.Put("Subtype", Name("TrueType"));
    dict.Put("BaseFont", Name("ABCDEF+all600"));
    WriteSimpleWidths(dict, encoding);
    const GADict descriptor = dict.GetDict("FontDescriptor");
    EXPECT_TRUE(descriptor.GetName("FontName").EqualsChars("all600"));
    EXPECT_EQ(descriptor.GetNumber("MissingWidth").GetReal(), 600);
    EXPECT_EQ(dict.GetArray("Widths").GetCount(), 256);
    EXPECT_FALSE(descriptor.HasKey("FontFile2"));

    GFEncodingSimple withoutProgram;
    const GADict bare(mDoc, kIndirect);
    bare.Put("Subtype", Name("TrueType"));
    bare.Put("BaseFont", Name("X"));
    try {
        // The dictionary has a readable type and name but no descriptor, and the encoding was
        // never given a font. With nothing to fill a descriptor from, the call throws
        // kFontNotFound.
        GetOrCreateFontDescriptor(bare, withoutProgram);
        FAIL() << "no exception";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), GFException::kFontNotFound);
    }
}

TEST_F(GOFontDictBuildersTest, DescriptorFlagsAndHeightsComeFromTheProgram) {
    QZV_NEED_FONT_FIXTURES();
    // The code fonts have neither "a" nor "A"; the fontBuilder fonts of letters have "A" (g1
    // is mapped from U+0041, and the loader names glyphs by their Unicode value).
    const GFFont dejaVu = OpenFont(fontdicttest::kDejaVuSans);
    const GADict descriptor(mDoc, kIndirect);
    FillFontDescriptor(GString("DejaVuSans"), descriptor, dejaVu, 1, false);
    // In a PDF descriptor 4 is Symbolic, 32 Nonsymbolic and 65536 AllCap. The mask keeps these
    // three bits and ignores the rest, so exactly Nonsymbolic must be set.
    EXPECT_EQ(descriptor.GetNumber("Flags").GetInt() & (4 | 32 | 65536), 32);
    const std::string path = fontdicttest::kDejaVuSans;
    const auto fontTools = [&](const std::string& e) {
        return std::stod(fontdicttest::FontTools(path, e));
    };
    // Appended as text to a Python expression, so a difference has to be put in brackets first, as
    // for XHeight below. It turns font units into thousandths of an em: at 2048 units per em, 1024
    // becomes 500.
    const std::string scale = " * 1000 / f['head'].unitsPerEm";
    // CapHeight is measured on the M, from the baseline to its top, and XHeight on the full height
    // of the x. The tolerance of 1 leaves room for rounding on either side.
    EXPECT_NEAR(descriptor.GetNumber("CapHeight").GetReal(),
                fontTools("round(f['glyf']['M'].yMax" + scale + ")"), 1);
    EXPECT_NEAR(descriptor.GetNumber("XHeight").GetReal(),
                fontTools("round((f['glyf']['x'].yMax - f['glyf']['x'].yMin)" + scale + ")"), 1);
    EXPECT_NEAR(descriptor.GetArray("FontBBox").GetNumber(3).GetReal(),
                fontTools("f['head'].yMax" + scale), 1);
    EXPECT_TRUE(descriptor.GetName("Type").EqualsChars("FontDescriptor"));
    const GADict symbolic(mDoc, kIndirect);
    FillFontDescriptor(GString("DejaVuSans"), symbolic, dejaVu, 1, true);
    // With the last argument true, the same font gets Symbolic in place of Nonsymbolic; the two
    // bits exclude each other.
    EXPECT_EQ(symbolic.GetNumber("Flags").GetInt() & (4 | 32), 4);
}

} // namespace

namespace {

// DW is left out when the default width is 1000, the value PDF readers assume without it. A
// default of 1000.4 rounds to 1000 and is left out as well, but W is then still written. A default
// of 500 has to be stated, after which flat widths need no W. The vertical CMap brings W2 and DW2.
TEST_F(GOFontDictBuildersTest, CIDWidthsAndTheirDefaults) {
    QZV_NEED_FONT_FIXTURES();
    const struct {
        const char* name;
        const char* fixture;
        const char* cmap;
        const char* dw; // "" when left out
        bool w;         // W written
        bool w2;        // W2 written
        bool dw2;       // DW2 written
    } cases[] = {
        {"default 1000", "flat.ttf", "Identity-H", "", false, false, false},
        {"default 1000.4 rounds to 1000", "fraction.ttf", "Identity-H", "", true, false, false},
        {"default 500", "fiveHundred.ttf", "Identity-H", "500", false, false, false},
        {"vertical", "vertical.ttf", "Identity-V", "", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cmaptest::RecordingManager manager;
        GFParsedStream cmap;
        ASSERT_TRUE(manager.FindCMapCID(GBuffer(c.cmap), cmap));
        GFEncodingComposite encoding;
        encoding.SetFont(OpenFont(Fixture(c.fixture)));
        encoding.SetCMap(GFCMapCID(cmap));
        auto identity = std::make_unique<GFCIDToGIDMap>();
        // CID n stands for glyph n, so the widths written depend on the font's own glyph order.
        // The encoding takes ownership, and the pointer is empty after the move.
        identity->CreateIdentity();
        encoding.SetCIDToGIDMap(std::move(identity));
        const GADict descendant(mDoc, kIndirect);
        // Leftovers from an earlier vertical use. The horizontal rows expect both keys to be gone,
        // so WriteCIDWidths has to remove them and not merely skip writing them.
        descendant.Put("W2", Name("Old"));
        descendant.Put("DW2", Name("Old"));
        WriteCIDWidths(descendant, encoding);
        // An absent DW is turned into an empty string, so that one comparison covers both a
        // missing key and a wrong number.
        EXPECT_EQ(descendant.HasKey("DW") ? std::to_string(descendant.GetNumber("DW").GetInt())
                                          : std::string(),
                  c.dw);
        EXPECT_EQ(descendant.HasKey("W"), c.w);
        EXPECT_EQ(descendant.HasKey("W2"), c.w2);
        EXPECT_EQ(descendant.HasKey("DW2"), c.dw2);
    }
}

} // namespace

} // namespace gofontdictbuilderstest
