// Texts in real font programs (DejaVu Sans as a simple TrueType and as a Type 0 font, Nimbus
// Sans as a Type 1 font): glyph origins, glyph indices, the outline quadrilateral and the
// glyph-precise hit test, checked against what fontTools computes from the same font file with
// the placement rules of a PDF consumer (text_font_metrics.py).
#include "model/elements/GOText.h"
#include "model/elements/GOTextState.h"
#include "tests/FileBytes.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextIterator.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/PythonScript.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextfontfiletest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;
using Point = GPointBase<double>;

// Each path is used twice: by the C++ side, which embeds the program in a PDF font, and by the
// Python script, which computes the expected values. Both must read the same file, or the
// comparison means nothing.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNimbusSans = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
constexpr const char* kNotoSansCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// These four values reach the script through RunScript and the text through Shape, so both sides
// place glyphs under the same text state. None is neutral (spacing 0, scaling 1), so leaving a
// term out of the advance shifts the origins.
constexpr double kSize = 12;
constexpr double kCharSpacing = 0.5;
constexpr double kWordSpacing = 2;
constexpr double kScaling = 0.9;

// One run of codes and the position before it, in thousandths of the font size, where a positive
// number moves back. With size 12 and scaling 0.9, -120 moves 0.12 x 12 x 0.9 = 1.296 to the
// right. The tests hand the first entry to AppendSegment, which takes no displacement, so that
// entry's displacement has to stay 0.
struct Entry {
    double displacement;
    std::vector<int> codes;
};

// What the fontTools script printed, by keyword; "probe" lines in order.
struct Expected {
    // A keyword printed twice keeps its last line. The tests read with at(), so a keyword the
    // script did not print throws instead of yielding an empty list.
    std::map<std::string, std::vector<double>> values;
    // Each probe is x, y and a flag that is nonzero where the point lies in the filled outline.
    std::vector<std::vector<double>> probes;
};

// Answers false and leaves the buffer as it was when the file cannot be opened. Binary mode keeps
// the bytes unchanged, which the stream lengths computed from them rely on.
bool ReadFontFile(const char* path, GBuffer& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes = filebytes::ReadStream(in);
    out = GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return true;
}

// Feeds the script through its standard input and sorts the lines it prints by their first word.
// The input is the path, the kind, the text state, then one line for each entry, such as "-120 111
// 114 108 100 33" for "orld!" after a move of -120.
Expected RunScript(const char* path, const char* kind, const std::vector<Entry>& entries,
                   const char* script = "text_font_metrics.py") {
    std::ostringstream input;
    // The stream writes six significant digits by default. That is exact for the present
    // constants; one with more digits would reach the script rounded while Shape set it in full.
    input << path << "\n"
          << kind << "\n"
          << kSize << " " << kCharSpacing << " " << kWordSpacing << " " << kScaling << "\n";
    for (const Entry& e : entries) {
        input << e.displacement;
        for (int code : e.codes)
            input << " " << code;
        input << "\n";
    }
    std::ifstream file(std::string(QZV_SOURCE_DIR "/tests/model/") + script);
    const std::string program = filebytes::ReadStream(file);
    std::string output;
    Expected expected;
    // An expectation, since a fatal assertion cannot be used in a function that returns a value.
    // After a failed run the parsing goes on with whatever was printed, and the first at() on a
    // missing keyword then ends the test.
    EXPECT_TRUE(pythonscript::Run(program, input.str(), output)) << output;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<double> numbers;
        double v;
        // Reading stops at the first word that is not a number, so trailing words on a line are
        // dropped.
        while (words >> v)
            numbers.push_back(v);
        if (key == "probe")
            expected.probes.push_back(numbers);
        else
            expected.values[key] = numbers;
    }
    return expected;
}

// For ASCII text only: where char is signed, a byte above 7F would become a negative code.
std::vector<int> Codes(const std::string& text) {
    return std::vector<int>(text.begin(), text.end());
}

// One byte for each code, so codes have to lie in 0 to 255; higher bits are cut off.
GBuffer SimpleBytes(const std::vector<int>& codes) {
    std::string s(codes.begin(), codes.end());
    return GBuffer(s.data(), static_cast<int32_t>(s.size()));
}

// High byte first, as the codespace <0000> <FFFF> of the CMaps expects: 1200 is 04B0 and becomes
// the bytes 04 and B0. Codes above FFFF would lose their upper bits.
GBuffer TwoByteCodes(const std::vector<int>& codes) {
    std::string s;
    for (int code : codes) {
        s.push_back(static_cast<char>(code >> 8));
        s.push_back(static_cast<char>(code & 0xFF));
    }
    return GBuffer(s.data(), static_cast<int32_t>(s.size()));
}

// Each test gets a freshly started library and an empty document, in which the helpers build the
// PDF font objects before asking the object factory for the font resource.
class GOTextFontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    // The order matters: the document handle is let go before the document it came from, and both
    // before the library shuts down. Left to the fixture's destructor, they would be released only
    // after the shutdown.
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // The stream holds the font file unchanged, and Length1 gives its full length. SimpleFont and
    // CompositeFont both embed it, so the simple and the composite test draw the same outlines.
    GAStream FontFile2() {
        GBuffer bytes;
        EXPECT_TRUE(ReadFontFile(kDejaVuSans, bytes));
        GAStream stream = Stream(mDoc, bytes);
        stream.GetDict().Put("Length1", Number(mDoc, bytes.Length()));
        return stream;
    }

    // A WinAnsi TrueType font with the program embedded and fontTools' widths for 32..126.
    GOFontResource* SimpleFont(const std::vector<double>& widths) {
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(mDoc, "Font"));
        font.Put("Subtype", Name(mDoc, "TrueType"));
        font.Put("BaseFont", Name(mDoc, "DejaVuSans"));
        font.Put("FirstChar", Number(mDoc, 32));
        // Codes 32 to 126 make 95 entries. Widths must hold as many numbers, in code order, which
        // the tests assert before they call this.
        font.Put("LastChar", Number(mDoc, 126));
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double w : widths)
            array.Append(Number(mDoc, w));
        font.Put("Widths", array);
        font.Put("Encoding", Name(mDoc, "WinAnsiEncoding"));
        // The PDF format requires a font descriptor to be an indirect object, unlike the widths
        // array, which may be direct.
        const GADict descriptor(mDoc, GAObjectImp::kCreateIndirect);
        descriptor.Put("Type", Name(mDoc, "FontDescriptor"));
        descriptor.Put("FontName", Name(mDoc, "DejaVuSans"));
        descriptor.Put("Flags", Number(mDoc, 32));
        descriptor.Put("FontBBox", Numbers(mDoc, {-1021, -463, 1793, 1232}));
        descriptor.Put("FontFile2", FontFile2());
        font.Put("FontDescriptor", descriptor);
        // The cast gives null when the factory answers nothing or another kind of resource, so
        // every test asserts the pointer before using it.
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
    }

    // The Type 1 program as a FontFile stream: Length1 the clear part up to and with "eexec"
    // and its line end, Length2 the rest, Length3 0.
    GOFontResource* Type1Font(const std::vector<double>& widths) {
        GBuffer bytes;
        EXPECT_TRUE(ReadFontFile(kNimbusSans, bytes));
        const std::string program(bytes.Data(), bytes.Length());
        // The inner search finds the marker, the outer one the line end after it, and the + 1
        // counts that line end in. With "eexec" at offset 1000 and the newline at 1005, the clear
        // part is 1006 bytes long.
        const size_t clear = program.find('\n', program.find("eexec")) + 1;
        GAStream file = Stream(mDoc, bytes);
        file.GetDict().Put("Length1", Number(mDoc, static_cast<double>(clear)));
        file.GetDict().Put("Length2", Number(mDoc, static_cast<double>(program.size() - clear)));
        file.GetDict().Put("Length3", Number(mDoc, 0));
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(mDoc, "Font"));
        font.Put("Subtype", Name(mDoc, "Type1"));
        font.Put("BaseFont", Name(mDoc, "NimbusSans-Regular"));
        font.Put("FirstChar", Number(mDoc, 32));
        font.Put("LastChar", Number(mDoc, 126));
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double w : widths)
            array.Append(Number(mDoc, w));
        font.Put("Widths", array);
        font.Put("Encoding", Name(mDoc, "WinAnsiEncoding"));
        const GADict descriptor(mDoc, GAObjectImp::kCreateIndirect);
        descriptor.Put("Type", Name(mDoc, "FontDescriptor"));
        descriptor.Put("FontName", Name(mDoc, "NimbusSans-Regular"));
        descriptor.Put("Flags", Number(mDoc, 32));
        descriptor.Put("FontBBox", Numbers(mDoc, {-210, -303, 1054, 969}));
        descriptor.Put("FontFile", file);
        font.Put("FontDescriptor", descriptor);
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
    }

    // Identity codes of two bytes (written as a CMap stream), CIDs as glyph indices, the
    // program embedded and fontTools' widths of the glyphs used.
    GOFontResource* CompositeFont(const std::vector<double>& cidWidths) {
        // Three steps lead from a code to a glyph, and each keeps the number: the CMap maps code
        // 0052 to CID 82, the identity CIDToGIDMap maps CID 82 to glyph 82. The tests can
        // therefore write glyph indices directly as codes.
        const Type0Font f(mDoc, "DejaVuSans", "CIDFontType2");
        f.font.Put("Encoding", Stream(mDoc, texttestfonts::CIDCMapProgram({"<0000> <FFFF>"},
                                                                          {"<0000> <FFFF> 0"}, 0)));
        f.descendant.Put("CIDToGIDMap", Name(mDoc, "Identity"));
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        // The script's flat list of CID and width pairs becomes the "c [w]" form of W: 3, 318
        // would turn into 3 [318]. The condition i + 1 < size copes with an empty list and skips a
        // last value without a partner.
        for (size_t i = 0; i + 1 < cidWidths.size(); i += 2) {
            w.Append(Number(mDoc, cidWidths[i]));
            w.Append(Numbers(mDoc, {cidWidths[i + 1]}));
        }
        f.descendant.Put("W", w);
        f.descriptor.Put("FontFile2", FontFile2());
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(f.font));
    }

    // Sets the font and the same text state that RunScript wrote for the script. The tests call it
    // before they append any entry.
    void Shape(GOText& text, GOFontResource* font) {
        text.SetFontResource(font);
        text.SetFontSize(kSize);
        GOTextState* state = text.GetTextState();
        state->SetCharSpacing(kCharSpacing);
        state->SetWordSpacing(kWordSpacing);
        state->SetHorizontalScaling(kScaling);
    }

    // Runs the checks for a horizontal text that starts at the origin with an identity element
    // matrix. A fatal assertion in here only leaves this method; the calling test carries on after
    // it.
    void Check(GOText& text, const Expected& expected) {
        const std::vector<double>& origins = expected.values.at("origins");
        const std::vector<double>& gids = expected.values.at("gids");
        GOTextIterator it = text.CreateTextIterator();
        size_t i = 0;
        while (it.Next()) {
            SCOPED_TRACE(i);
            // Stops before a surplus glyph would index past the expected values. Too few glyphs
            // are caught after the loop, where i must equal the expected count.
            ASSERT_LT(i, gids.size());
            EXPECT_NEAR(it.GetTextMatrix().mE, origins[i], 1e-9);
            // Glyph indices of programs fontTools orders otherwise are not compared (-1).
            if (gids[i] >= 0) {
                EXPECT_EQ(it.GetGlyphIndex(), static_cast<int32_t>(gids[i]));
            }
            ++i;
        }
        EXPECT_EQ(i, gids.size());
        // Once Next() has answered false, the iterator's matrix stands behind the last glyph.
        // Comparing it with the final origin covers the last glyph's advance, which no following
        // glyph would reveal.
        EXPECT_NEAR(it.GetTextMatrix().mE, origins.back(), 1e-9);
        EXPECT_EQ(text.GetCharCount(), static_cast<int32_t>(gids.size()));

        // The font layer gives glyph boxes in whole thousandths of an em: half of one at the
        // font size is the tolerance.
        const std::vector<double>& box = expected.values.at("box");
        // At size 12 this is 0.0005 x 12 = 0.006, plus a little for rounding in the arithmetic.
        const double tolerance = 0.5e-3 * kSize + 1e-9;
        GQuad quad;
        text.GetQuad(quad, 0);
        // Points 0 and 2 are opposite corners, so together they fix the whole upright box.
        EXPECT_NEAR(quad.mPoints[0].mX, box[0], tolerance);
        EXPECT_NEAR(quad.mPoints[0].mY, box[1], tolerance);
        EXPECT_NEAR(quad.mPoints[2].mX, box[2], tolerance);
        EXPECT_NEAR(quad.mPoints[2].mY, box[3], tolerance);

        // Small squares across the first glyph hit where fontTools finds the point filled.
        ASSERT_FALSE(expected.probes.empty());
        int inside = 0;
        for (const std::vector<double>& p : expected.probes) {
            SCOPED_TRACE(p[0]);
            // The square is 0.0002 wide: it has an area, as a quadrilateral test needs, yet is
            // small enough to stand for the single point that the script judged.
            const double h = 1e-4;
            const GQuad probe(Point(p[0] - h, p[1] - h), Point(p[0] + h, p[1] - h),
                              Point(p[0] + h, p[1] + h), Point(p[0] - h, p[1] + h));
            EXPECT_EQ(text.IntersectsQuad(probe), p[2] != 0);
            inside += p[2] != 0 ? 1 : 0;
        }
        // The line crosses ink and counter alike: both answers occur.
        EXPECT_GT(inside, 0);
        // Without both answers among the probes, a hit test that gave the same answer everywhere
        // could pass the loop above.
        EXPECT_LT(inside, static_cast<int>(expected.probes.size()));

        // Outlines are placed through the element matrix as glyph boxes are.
        text.SetMatrix(GMatrix(2, 0, 0, 2, 5, 7));
        for (const std::vector<double>& p : expected.probes) {
            SCOPED_TRACE(p[0]);
            // The probe point takes the same mapping as the glyphs: (3, 4) goes to (11, 15). The
            // half width doubles too, so the square covers the same patch of the outline and the
            // script's answer still holds.
            const double x = 2 * p[0] + 5;
            const double y = 2 * p[1] + 7;
            const double h = 2e-4;
            const GQuad probe(Point(x - h, y - h), Point(x + h, y - h), Point(x + h, y + h),
                              Point(x - h, y + h));
            EXPECT_EQ(text.IntersectsQuad(probe), p[2] != 0);
        }
        // Puts the identity matrix back, so the caller goes on with the text as it passed it in.
        text.SetMatrix(GMatrix());
    }

    // Noto Sans CJK's CID-keyed CFF program of the CIDs shown, identity codes of two bytes
    // (a CMap stream writing horizontally or vertically), W and W2 as fontTools reads them.
    GOFontResource* CJKFont(const std::string& program, bool vertical, const Expected& expected) {
        // The program file must already exist when this is called. It is read completely here, so
        // the caller may delete it as soon as this returns.
        const Type0Font f(mDoc, "NotoSansCJKjp-Regular", "CIDFontType0");
        // Only the writing mode in the CMap differs between the two directions; codes equal CIDs
        // in both.
        f.font.Put("Encoding",
                   Stream(mDoc, texttestfonts::CIDCMapProgram(
                                    {"<0000> <FFFF>"}, {"<0000> <FFFF> 0"}, vertical ? 1 : 0)));
        const std::vector<double>& widths = expected.values.at("w");
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        for (size_t i = 0; i + 1 < widths.size(); i += 2) {
            w.Append(Number(mDoc, widths[i]));
            w.Append(Numbers(mDoc, {widths[i + 1]}));
        }
        f.descendant.Put("W", w);
        const std::vector<double>& vertical2 = expected.values.at("w2");
        const GAArray w2(mDoc, GAObjectImp::kCreateDirect);
        // The script gives four numbers for each CID: the CID, its vertical advance and the two
        // coordinates of its vertical origin. W2 takes ranges, so the CID is written twice as a
        // range of one: 34, -1000, 500, 880 would become 34 34 -1000 500 880.
        for (size_t i = 0; i + 3 < vertical2.size(); i += 4)
            for (double v :
                 {vertical2[i], vertical2[i], vertical2[i + 1], vertical2[i + 2], vertical2[i + 3]})
                w2.Append(Number(mDoc, v));
        f.descendant.Put("W2", w2);
        GBuffer bytes;
        EXPECT_TRUE(ReadFontFile(program.c_str(), bytes));
        GAStream file = Stream(mDoc, bytes);
        // Tells a reader that the FontFile3 stream holds a bare CFF program with CID-keyed glyphs.
        file.GetDict().Put("Subtype", Name(mDoc, "CIDFontType0C"));
        f.descriptor.Put("FontFile3", file);
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(f.font));
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOTextFontFileTest, SimpleTrueTypeTextMatchesFontTools) {
    QZV_NEED(std::ifstream(kDejaVuSans).good(), "fonts-dejavu-core");
    // The break inside "World" puts a displacement between two letters, and the space in the first
    // entry brings the word spacing into the origins, scaled to 2 x 0.9 = 1.8.
    const std::vector<Entry> entries = {{0, Codes("ob, W")}, {-120, Codes("orld!")}};
    const Expected expected = RunScript(kDejaVuSans, "simple", entries);
    ASSERT_EQ(expected.values.at("widths").size(), 95u);
    GOFontResource* font = SimpleFont(expected.values.at("widths"));
    ASSERT_NE(font, nullptr);
    GOText text;
    Shape(text, font);
    text.AppendSegment(SimpleBytes(entries[0].codes), GMatrix());
    text.AppendText(SimpleBytes(entries[1].codes), entries[1].displacement);
    Check(text, expected);
    GString unicode;
    // The move of 1.296 before "orld!" must not be taken for a space: the word comes out whole.
    ASSERT_TRUE(text.GetUnicodeText(unicode));
    EXPECT_EQ(unicode, GString("ob, World!"));
}

TEST_F(GOTextFontFileTest, SimpleType1TextMatchesFontTools) {
    QZV_NEED(std::ifstream(kNimbusSans).good(), "fonts-urw-base35");
    const std::vector<Entry> entries = {{0, Codes("ob, W")}, {-120, Codes("orld!")}};
    const Expected expected = RunScript(kNimbusSans, "type1", entries);
    ASSERT_EQ(expected.values.at("widths").size(), 95u);
    GOFontResource* font = Type1Font(expected.values.at("widths"));
    ASSERT_NE(font, nullptr);
    // Makes sure the program was taken up as a Type 1 font before its metrics are compared.
    EXPECT_EQ(font->GetFontType(), 1);
    GOText text;
    Shape(text, font);
    text.AppendSegment(SimpleBytes(entries[0].codes), GMatrix());
    text.AppendText(SimpleBytes(entries[1].codes), entries[1].displacement);
    Check(text, expected);
}

TEST_F(GOTextFontFileTest, CompositeTrueTypeTextMatchesFontTools) {
    QZV_NEED(std::ifstream(kDejaVuSans).good(), "fonts-dejavu-core");
    // Glyph indices of DejaVu Sans (o, b, comma, space, W, ...), as fontTools orders them.
    const std::vector<Entry> entries = {{0, {82, 69, 15, 3, 58}}, {-120, {82, 85, 79, 71, 4}}};
    const Expected expected = RunScript(kDejaVuSans, "cid", entries);
    GOFontResource* font = CompositeFont(expected.values.at("cidwidths"));
    ASSERT_NE(font, nullptr);
    GOText text;
    Shape(text, font);
    text.AppendSegment(TwoByteCodes(entries[0].codes), GMatrix());
    text.AppendText(TwoByteCodes(entries[1].codes), entries[1].displacement);
    EXPECT_FALSE(text.IsVertical());
    Check(text, expected);
}

TEST_F(GOTextFontFileTest, CIDKeyedCFFTextMatchesFontToolsHorizontallyAndVertically) {
    QZV_NEED(std::ifstream(kNotoSansCJK).good(), "fonts-noto-cjk");
    // The codes are CIDs. Across, the displacement 100 moves 0.1 x 12 x 0.9 = 1.08 back to the
    // left; down, the PDF rules leave the horizontal scaling out and it moves 1.2 further down.
    const std::vector<Entry> entries = {{0, {80, 1200, 17000}}, {100, {20000, 34}}};
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // The process number and the direction letter keep parallel runs and the two passes of the
        // loop from sharing a file.
        const std::string program = std::string("/tmp/qzv-text-cjk-") + std::to_string(::getpid()) +
                                    (vertical ? "v" : "h") + ".cff";
        // RunScript writes its kind argument as a line of its own, so the newline in here turns it
        // into two input lines: the path for the font program, then the direction.
        const std::string prefix = program + "\n" + (vertical ? "v" : "h");
        const Expected expected =
            RunScript(kNotoSansCJK, prefix.c_str(), entries, "text_cjk_metrics.py");
        GOFontResource* font = CJKFont(program, vertical, expected);
        // Comes after CJKFont has read the file and before the assertion, so a font that could not
        // be made leaves no file behind.
        std::remove(program.c_str());
        ASSERT_NE(font, nullptr);
        GOText text;
        Shape(text, font);
        text.AppendSegment(TwoByteCodes(entries[0].codes), GMatrix());
        text.AppendText(TwoByteCodes(entries[1].codes), entries[1].displacement);
        EXPECT_EQ(text.IsVertical(), vertical);

        // Check compares only the horizontal translation, so the comparisons are written out here
        // for both directions.
        const std::vector<double>& origins = expected.values.at("origins");
        std::vector<int> cids;
        for (const Entry& e : entries)
            cids.insert(cids.end(), e.codes.begin(), e.codes.end());
        GOTextIterator it = text.CreateTextIterator();
        size_t i = 0;
        while (it.Next()) {
            SCOPED_TRACE(i);
            // A surplus glyph ends the whole test here, including a vertical pass still to come.
            ASSERT_LT(i, cids.size());
            const GMatrix& m = it.GetTextMatrix();
            // The text advances along one axis, x across or y down. The other coordinate must stay
            // 0, because the text starts at the origin and has no rise.
            EXPECT_NEAR(vertical ? m.mF : m.mE, origins[i], 1e-9);
            EXPECT_NEAR(vertical ? m.mE : m.mF, 0, 1e-9);
            // The CIDs of the program are its glyph indices.
            EXPECT_EQ(it.GetGlyphIndex(), cids[i]);
            ++i;
        }
        EXPECT_EQ(i, cids.size());
        const GMatrix& end = it.GetTextMatrix();
        EXPECT_NEAR(vertical ? end.mF : end.mE, origins.back(), 1e-9);

        const std::vector<double>& box = expected.values.at("box");
        const double tolerance = 0.5e-3 * kSize + 1e-9;
        GQuad quad;
        text.GetQuad(quad, 0);
        EXPECT_NEAR(quad.mPoints[0].mX, box[0], tolerance);
        EXPECT_NEAR(quad.mPoints[0].mY, box[1], tolerance);
        EXPECT_NEAR(quad.mPoints[2].mX, box[2], tolerance);
        EXPECT_NEAR(quad.mPoints[2].mY, box[3], tolerance);

        int inside = 0;
        for (const std::vector<double>& p : expected.probes) {
            SCOPED_TRACE(p[0]);
            const double h = 1e-4;
            const GQuad probe(Point(p[0] - h, p[1] - h), Point(p[0] + h, p[1] - h),
                              Point(p[0] + h, p[1] + h), Point(p[0] - h, p[1] + h));
            EXPECT_EQ(text.IntersectsQuad(probe), p[2] != 0);
            inside += p[2] != 0 ? 1 : 0;
        }
        // As in Check, the probes have to include both filled and empty points for the comparison
        // to tell anything.
        EXPECT_GT(inside, 0);
        EXPECT_LT(inside, static_cast<int>(expected.probes.size()));
    }
}

} // namespace gotextfontfiletest
