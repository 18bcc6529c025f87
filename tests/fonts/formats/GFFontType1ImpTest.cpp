/*
 * Checks Type 1 fonts from parsing to the program handed out for embedding. Metrics, stems and
 * flags are compared with what fontTools reads from the same files, and the tests collect its
 * answers in a map keyed by program path. Program bytes are compared with the segments of PFB
 * files, which a small reader here splits by their headers. Further tests cover refusal by the
 * RunInt entry, attached metrics files, and CID-keyed fonts, whose program is handed out as
 * converted CFF. Failures are expected as exceptions from the handles and as null from the parsing
 * calls.
 */
#include "fonts/formats/GFFontType1Imp.h"

#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFType1Program.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFFontType1.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/Type1Fixtures.h"
#include "tests/fonts/formats/Type1TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// What one font should answer. Stem widths are already scaled to a 1000-unit em. Without a metrics
// file the angle and the pair count stay 0 and widths stays empty.
struct FFontType1ImpReference {
    double italicAngle = 0;
    double stemH = 0;
    double stemV = 0;
    bool forceBold = false;
    int kerningPairs = 0;
    std::vector<std::pair<std::string, double>> widths;
};

// ItalicAngle, every WX and the count of KPX pairs from the AFM file (fontTools' afmLib); StdHW,
// StdVW and ForceBold from the Private dictionary as fontTools' t1Lib reads it, scaled to a
// 1000-unit em by the FontMatrix.
std::map<std::string, FFontType1ImpReference>
ReadReferences(const std::vector<std::string>& programs, const std::vector<std::string>& metrics) {
    // The two lists run in parallel, so metrics needs an entry for every program; "-" stands for
    // none. Quotes keep each path together as one argument.
    std::string args;
    for (size_t i = 0; i < programs.size(); ++i)
        args += "'" + programs[i] + "' '" + metrics[i] + "' ";
    // The script prints one F line per program and then a W line per glyph. The scale is the first
    // FontMatrix entry times 1000: 0.001 gives 1, and 0.0005, for 2000 units per em, gives 0.5.
    // StdHW and StdVW are arrays in the font, so their first element is taken, and a missing key
    // counts as 0.
    const std::string text = fonttest::Python(R"(
import sys
from fontTools.t1Lib import T1Font
from fontTools import afmLib
args = sys.argv[1:]
for program, metrics in zip(args[0::2], args[1::2]):
    font = T1Font(program)
    font.parse()
    private = font.font['Private']
    scale = font.font['FontMatrix'][0] * 1000
    def first(key):
        value = private.get(key, [0])
        return (value[0] if isinstance(value, list) else value) * scale
    italic, pairs, widths = 0, 0, {}
    if metrics != '-':
        afm = afmLib.AFM(metrics)
        italic, pairs, widths = afm.ItalicAngle, len(afm._kerning), afm._chars
    print('F', program, italic, first('StdHW'), first('StdVW'),
          int(bool(private.get('ForceBold', False))), pairs)
    for name, (code, width, box) in widths.items():
        print('W', name, width)
)",
                                              args);
    std::map<std::string, FFontType1ImpReference> references;
    std::istringstream lines(text);
    std::string line;
    // The font that the following W lines belong to. It is null until the first F line, and a
    // width before that is ignored.
    FFontType1ImpReference* current = nullptr;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "F") {
            std::string program;
            int bold = 0;
            // Reading stops at white space, so a program path with a blank in it would be cut
            // short and the callers' lookup by full path would fail.
            fields >> program;
            current = &references[program];
            // The script prints the flag as 0 or 1, which is why it is read through an int.
            fields >> current->italicAngle >> current->stemH >> current->stemV >> bold >>
                current->kerningPairs;
            current->forceBold = bold != 0;
        } else if (tag == "W" && current) {
            std::string name;
            double width = 0;
            fields >> name >> width;
            current->widths.emplace_back(name, width);
        }
    }
    return references;
}

std::string UrwProgram(const std::string& name) {
    return std::string(fonttest::kURWType1Folder) + "/" + name + ".t1";
}

std::string UrwMetrics(const std::string& name) {
    return std::string(fonttest::kURWType1Folder) + "/" + name + ".afm";
}

std::string UrwPFB(const std::string& name) {
    return std::string(fonttest::kURWPFBFolder) + "/" + name + ".pfb";
}

GFFontType1 OpenType1(const std::string& path) {
    return GFFontType1(GFParsedStream(GPathName(path.c_str())));
}

std::string ProgramOf(const GFFont& font, GName& kind) {
    // The call fills kind with the format of the bytes it hands out, which may differ from the
    // font's own kind. The caller owns the new stream.
    std::unique_ptr<GInStream> stream(font.NewProgramStream(kind));
    GBuffer bytes;
    stream->CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

// The (type, length) of each segment of a PFB file, read from its six-byte headers.
std::vector<std::pair<int, int64_t>> PFBSegments(const std::string& bytes) {
    std::vector<std::pair<int, int64_t>> segments;
    size_t at = 0;
    // A segment starts with 0x80, a type byte and a four-byte length. Type 3 marks the end of the
    // file and has no length, so the loop stops there, as it does when fewer than six bytes are
    // left. The cast matters where char is signed, since 0x80 would then read as -128.
    while (at + 6 <= bytes.size() && static_cast<uint8_t>(bytes[at]) == 0x80 &&
           bytes[at + 1] != 3) {
        int64_t length = 0;
        // The length is stored with its lowest byte first, so the bytes are taken from the last to
        // the first. For 10 02 00 00 in hexadecimal the value grows 0, 0, 2, and then 2 * 256 + 16
        // = 528.
        for (int i = 5; i >= 2; --i)
            length = length * 256 + static_cast<uint8_t>(bytes[at + i]);
        segments.emplace_back(bytes[at + 1], length);
        // Steps over the header and the data. A length that runs past the end leaves too few bytes
        // for another header, and the loop ends.
        at += 6 + static_cast<size_t>(length);
    }
    return segments;
}

TEST(GFFontType1ImpTest, URWFontsAnswerWhatTheirMetricsAndPrivateDictionariesSay) {
    const std::vector<std::string> names = fonttest::URWType1Names();
    ASSERT_EQ(names.size(), 35u);
    std::vector<std::string> programs;
    std::vector<std::string> metrics;
    for (const std::string& name : names) {
        programs.push_back(UrwProgram(name));
        metrics.push_back(UrwMetrics(name));
    }
    const std::map<std::string, FFontType1ImpReference> references =
        ReadReferences(programs, metrics);
    // A count equal to the number of names shows that the script answered for each font and that
    // no two paths fell together in the map.
    ASSERT_EQ(references.size(), 35u);

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FFontType1ImpReference& expected = references.at(UrwProgram(name));
        GTable<GPathName> paths;
        // The program comes first in the list and its metrics file after it, to be attached to the
        // face already opened.
        paths.Append(GPathName(UrwProgram(name).c_str()));
        paths.Append(GPathName(UrwMetrics(name).c_str()));
        const GFFontType1 font{GFParsedStream(paths)};
        ASSERT_EQ(font.GetKind(), GFKinds::FontType1());
        EXPECT_EQ(font.GetItalicAngle(), expected.italicAngle);
        EXPECT_DOUBLE_EQ(font.GetStemH(), expected.stemH);
        EXPECT_DOUBLE_EQ(font.GetStemV(), expected.stemV);
        EXPECT_EQ(font.IsForceBold(), expected.forceBold);
        EXPECT_FALSE(font.IsCIDKeyed());
        EXPECT_FALSE(font.IsMultipleMaster());

        GFFontType1Imp* imp = font.GetImp();
        // The attached AFM brings its kerning pairs to the face.
        EXPECT_EQ(FT_HAS_KERNING(imp->GetFace()) != 0, expected.kerningPairs > 0);
        // An empty list of widths would let the loop below pass without comparing anything.
        ASSERT_FALSE(expected.widths.empty());
        // Mismatches are counted and only the first is described, so a font with many wrong widths
        // gives one readable message.
        int wrong = 0;
        std::string first;
        for (const auto& [glyphName, width] : expected.widths) {
            const int32_t glyph = imp->FindGlyphByName(GBuffer(glyphName.c_str()), 0);
            // A glyph named in the AFM but not found in the font gets -1, so it counts as a wrong
            // width instead of reaching GetGlyph with a negative index.
            const double got = glyph < 0 ? -1 : imp->GetGlyph(glyph)->GetWidth();
            // Advances pass through FreeType's 16.16 arithmetic.
            if (std::abs(got - width) > 1e-3 && wrong++ == 0)
                first = glyphName + ": " + std::to_string(got) + " for " + std::to_string(width);
        }
        EXPECT_EQ(wrong, 0) << "first: " << first;
    }
}

TEST(GFFontType1ImpTest, EmbeddedProgramIsTheBinaryFontWithItsSegmentLengths) {
    for (const std::string& name : fonttest::URWType1Names()) {
        SCOPED_TRACE(name);
        const std::string pfb = fonttest::ReadWholeFile(UrwPFB(name));
        const std::string binary = fonttest::ReadWholeFile(UrwProgram(name));
        const auto segments = PFBSegments(pfb);
        ASSERT_EQ(segments.size(), 3u);

        // Debian's PFB files were encrypted anew, so they match their own segments, not the .t1.
        std::string payload;
        size_t at = 0;
        for (const auto& segment : segments) {
            // Joins the segment data without the six-byte headers, which is the form the program
            // should be handed out in.
            payload += pfb.substr(at + 6, static_cast<size_t>(segment.second));
            at += 6 + static_cast<size_t>(segment.second);
        }
        GName kind;
        const std::string fromPFB = ProgramOf(OpenType1(UrwPFB(name)), kind);
        EXPECT_EQ(kind, GFKinds::FontType1());
        EXPECT_TRUE(fromPFB == payload) << fromPFB.size() << " bytes for " << payload.size();
        // The two files differ in their encrypted bytes but not in their total length.
        EXPECT_EQ(fromPFB.size(), binary.size());
        GName binaryKind;
        EXPECT_TRUE(ProgramOf(OpenType1(UrwProgram(name)), binaryKind) == binary);
        EXPECT_EQ(binaryKind, GFKinds::FontType1());

        GMemoryInStream program(new GBuffer(fromPFB.data(), static_cast<int32_t>(fromPFB.size())));
        // The presets make a length that was never written stand out, since no segment has a
        // negative length.
        int32_t lengths[3] = {-1, -1, -1};
        ASSERT_EQ(GFFontType1::GetSegmentLengths(program, lengths[0], lengths[1], lengths[2]), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lengths[i], segments[i].second) << "Length" << i + 1;
    }
}

TEST(GFFontType1ImpTest, HexadecimalProgramIsHandedOutInBinary) {
    const std::string pfa = fonttest::ReadWholeFile(fonttest::Type1Fixture("hex.pfa"));
    const std::string pfb = fonttest::ReadWholeFile(UrwPFB("NimbusSans-Regular"));
    const auto segments = PFBSegments(pfb);
    ASSERT_EQ(segments.size(), 3u);
    const std::string clear = pfb.substr(6, static_cast<size_t>(segments[0].second));
    // Two headers of six bytes and the whole clear text come before the encrypted data, hence the
    // offset 12 + clear.size().
    const std::string encrypted =
        pfb.substr(12 + clear.size(), static_cast<size_t>(segments[1].second));

    GName kind;
    const std::string program = ProgramOf(OpenType1(fonttest::Type1Fixture("hex.pfa")), kind);
    EXPECT_EQ(kind, GFKinds::FontType1());
    GMemoryInStream stream(new GBuffer(program.data(), static_cast<int32_t>(program.size())));
    int32_t length1 = 0;
    int32_t length2 = 0;
    int32_t length3 = 0;
    ASSERT_EQ(GFFontType1::GetSegmentLengths(stream, length1, length2, length3), 1);
    // The clear text through "eexec" and one line feed, the section t1ascii encoded, and the
    // PFA's own trailer.
    const size_t eexec = clear.rfind("eexec") + 5;
    EXPECT_EQ(program.substr(0, eexec), clear.substr(0, eexec));
    EXPECT_EQ(length1, static_cast<int32_t>(eexec + 1));
    EXPECT_EQ(program[eexec], '\n');
    EXPECT_EQ(length2, static_cast<int32_t>(encrypted.size()));
    EXPECT_TRUE(program.substr(static_cast<size_t>(length1), static_cast<size_t>(length2)) ==
                encrypted);
    // What follows the first two sections has to match the end of the PFA byte for byte, over the
    // length reported as the third.
    EXPECT_EQ(program.substr(static_cast<size_t>(length1 + length2)),
              pfa.substr(pfa.size() - static_cast<size_t>(length3)));
}

TEST(GFFontType1ImpTest, StemsFollowTheFontMatrixAndRestrictedNamesGetPreviewAndPrint) {
    // scale is the factor from font units to thousandths of an em, and bits the embedding value
    // expected from GetFSType, with hasBits its return value.
    const struct {
        const char* name;
        std::string path;
        double scale;
        bool hasBits;
        int32_t bits;
    } cases[] = {
        {"URW font", UrwProgram("NimbusSans-Regular"), 1, false, 0},
        {"2000 units per em", fonttest::Type1Fixture("matrix2000.pfb"), 0.5, false, 0},
        {"restricted family", fonttest::Type1Fixture("Albertus.pfb"), 1, true, 4},
    };
    std::vector<std::string> programs;
    for (const auto& c : cases)
        programs.push_back(c.path);
    // "-" for every program means that no AFM is read, so only the values from the Private
    // dictionaries are filled in.
    const std::map<std::string, FFontType1ImpReference> references =
        ReadReferences(programs, std::vector<std::string>(programs.size(), "-"));
    // The restricted family row depends on this list, so its absence ends the test here with a
    // clear cause.
    ASSERT_NE(GetRestrictedFamilyList(), nullptr);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FFontType1ImpReference& expected = references.at(c.path);
        const GFFontType1 font = OpenType1(c.path);
        ASSERT_EQ(font.GetKind(), GFKinds::FontType1());
        EXPECT_DOUBLE_EQ(font.GetStemH(), expected.stemH);
        EXPECT_DOUBLE_EQ(font.GetStemV(), expected.stemV);
        // The horizontal stem is 81 units in the fonts of this table, so the 2000-unit font has to
        // answer 40.5.
        EXPECT_DOUBLE_EQ(font.GetStemH(), 81 * c.scale);
        EXPECT_EQ(font.GetItalicAngle(), 0);
        // The preset -1 has to be overwritten in each row: where there are no bits, the call
        // returns false and still sets 0.
        int32_t bits = -1;
        EXPECT_EQ(font.GetFSType(bits), c.hasBits);
        EXPECT_EQ(bits, c.bits);
        // Preview-and-print allows embedding for printing, not in an editable document.
        EXPECT_TRUE(font.IsUseAllowed(kFontUseEmbedPrint));
        EXPECT_EQ(font.IsUseAllowed(kFontUseEmbedEdit), !c.hasBits);
    }
}

TEST(GFFontType1ImpTest, RunIntOtherThanCCRunRefusesTheFont) {
    const struct {
        const char* name;
        std::string path;
        bool accepted;
    } cases[] = {
        {"no RunInt", UrwProgram("NimbusSans-Regular"), true},
        {"CCRun", fonttest::Type1Fixture("runint-ccrun.pfb"), true},
        {"empty name", fonttest::Type1Fixture("runint-empty.pfb"), true},
        {"another procedure", fonttest::Type1Fixture("runint-other.pfb"), false},
        {"the same as hexadecimal PFA", fonttest::Type1Fixture("hex.pfa"), true},
        {"CIDFont with CCRun and no RunInt", fonttest::Type1Fixture("cid.cid"), true},
        {"CIDFont with another procedure in its second font dictionary",
         fonttest::Type1Fixture("cid-other.cid"), false},
    };
    GFFontLoader& loader = GFGetFontLoader();
    // Puts the setting back when the test ends, also when it ends early by an exception, because
    // the setting would otherwise carry over into later tests.
    struct Restore {
        ~Restore() { GFSetType1RunIntReadAlone(true); }
    } restore;
    // The RunInt entries read alone or among all the program's facts: the same fonts refused.
    for (const bool alone : {false, true}) {
        GFSetType1RunIntReadAlone(alone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (alone ? ", RunInt read alone" : ", all facts read"));
            const GPathName path(c.path.c_str());
            // Each font takes three ways in: parsing by path, parsing from memory and opening face
            // 0. All three have to agree on whether it is accepted.
            const GSharedObject<GFParsedStreamImp> parsed = loader.ParseFile(path);
            EXPECT_EQ(!parsed.IsNull(), c.accepted);
            const std::string bytes = fonttest::ReadWholeFile(c.path);
            GMemoryInStream stream(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
            EXPECT_EQ(!loader.ParseStream(stream).IsNull(), c.accepted);
            try {
                const GSharedObject<GFFontImp> imp = loader.OpenFontFromFile(path, 0);
                // Reached only when nothing was thrown, so a font that should be refused fails
                // here, while one that should be accepted fails in the handler below.
                EXPECT_TRUE(c.accepted);
                EXPECT_EQ(imp->GetKind(), GFKinds::FontType1());
            } catch (const GFException& e) {
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(e.GetCode(), 700022);
            }
        }
    }
}

TEST(GFFontType1ImpTest, RunIntScanReadsOnlyANamedProcedure) {
    // foreign is true when a RunInt key is followed by a name other than CCRun. The name may
    // follow without a space, as in "/RunInt/Other". An empty name, a number or the end of the
    // text does not count. Names are compared whole, so "/RunIntX" is not the key and "/CCRunX" is
    // not CCRun. One foreign entry is enough, even after an accepted one.
    const struct {
        const char* text;
        bool foreign;
    } cases[] = {
        {"/RunInt /CCRun def", false},
        {"/RunInt /SfntRunInt def", true},
        {"/RunInt/Other def", true},
        {"/RunInt / def", false},
        {"/RunInt 5 def", false},
        {"/RunIntX /Other def", false},
        {"/BlueValues [] def\n/RunInt /CCRun def /RunInt /Other def", true},
        {"/RunInt", false},
        {"/RunInt /CCRunX def", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The scan gets a length with the text, which is 0 for the last row.
        EXPECT_EQ(GFHasForeignRunInt(reinterpret_cast<const uint8_t*>(c.text),
                                     static_cast<int64_t>(std::strlen(c.text))),
                  c.foreign);
    }
}

TEST(GFFontType1ImpTest, MetricsFileIsAttachedWhetherAFMOrPFM) {
    const struct {
        const char* name;
        std::string metrics;
        bool kerning;
    } cases[] = {
        {"without metrics", "", false},
        {"AFM", UrwMetrics("NimbusSans-Regular"), true},
        {"PFM written by FontForge", fonttest::Type1Fixture("NimbusSans-Regular.pfm"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<GPathName> paths;
        paths.Append(GPathName(UrwProgram("NimbusSans-Regular").c_str()));
        // An empty path is left out instead of appended, since a list with a file that cannot be
        // attached gives no font at all.
        if (!c.metrics.empty())
            paths.Append(GPathName(c.metrics.c_str()));
        const GFFontType1 font{GFParsedStream(paths)};
        // The same program has kerning only when a metrics file came with it, so the flag shows
        // that the file was really attached.
        EXPECT_EQ(FT_HAS_KERNING(font.GetImp()->GetFace()) != 0, c.kerning);
    }
}

TEST(GFFontType1ImpTest, CIDKeyedFontAnswersFromItsFirstFontDictionary) {
    // The values the fixture script wrote into the first font dictionary and CIDSystemInfo.
    const GFFontType1 font = OpenType1(fonttest::Type1Fixture("cid.cid"));
    ASSERT_EQ(font.GetKind(), GFKinds::FontType1());
    EXPECT_TRUE(font.IsCIDKeyed());
    EXPECT_FALSE(font.IsMultipleMaster());
    GBuffer registry;
    GBuffer ordering;
    // Starts at -1 because the expected supplement is 0, which an unwritten variable set to 0
    // would also show.
    int32_t supplement = -1;
    ASSERT_TRUE(font.GetCIDSystemInfo(registry, ordering, supplement));
    EXPECT_EQ(std::string(registry.CStr()), "Adobe");
    EXPECT_EQ(std::string(ordering.CStr()), "Identity");
    EXPECT_EQ(supplement, 0);
    // The fixture's stems are whole numbers, so they are compared without tolerance.
    EXPECT_EQ(font.GetStemH(), 40);
    EXPECT_EQ(font.GetStemV(), 88);
    EXPECT_TRUE(font.IsForceBold());

    // A plain font has no CID system info and leaves the outputs alone.
    const GFFontType1 plain = OpenType1(UrwProgram("NimbusSans-Regular"));
    GBuffer untouched("x");
    EXPECT_FALSE(plain.GetCIDSystemInfo(untouched, untouched, supplement));
    EXPECT_EQ(std::string(untouched.CStr()), "x");
}

TEST(GFFontType1ImpTest, CIDKeyedProgramIsHandedOutAsCFFThatDrawsTheSameGlyphs) {
    const std::string path = fonttest::Type1Fixture("cid.cid");
    // Starts as Unknown so that FontCFF below can only have come from the call.
    GName kind = GFKinds::Unknown();
    const std::string cff = ProgramOf(OpenType1(path), kind);
    EXPECT_EQ(kind, GFKinds::FontCFF());
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(cff));
    // Asks FreeType itself what the bytes are, independently of the kind reported with them.
    EXPECT_STREQ(FT_Get_Font_Format(converted.Get()), "CFF");
    t1test::Face original;
    ASSERT_TRUE(original.OpenFile(path));
    // An empty text means that no difference was found; otherwise the message shows what differs.
    EXPECT_EQ(t1test::CompareOutlines(original.Get(), converted.Get()), "");
}

TEST(GFFontType1ImpTest, FailedConversionRaisesAndLeavesTheKindAlone) {
    // This font parses without complaint. Its damage shows only when a program is requested and
    // the conversion to CFF begins.
    const GFFontType1 font = OpenType1(fonttest::Type1Fixture("cid-broken.cid"));
    ASSERT_EQ(font.GetKind(), GFKinds::FontType1());
    GName kind = GFKinds::Unknown();
    try {
        std::unique_ptr<GInStream> stream(font.NewProgramStream(kind));
        ADD_FAILURE() << "a program was handed out";
    } catch (const GFException& e) {
        // The converter's own problem, one of the font message table's.
        EXPECT_GE(e.GetMessage().GetID(), 700000);
        EXPECT_LE(e.GetMessage().GetID(), 700625);
    }
    // kind has to keep its old value after a failure, so callers do not see FontCFF without a
    // program to go with it.
    EXPECT_EQ(kind, GFKinds::Unknown());

    // The converting handle reports the problem to the caller's report and refuses.
    GFReport report;
    try {
        const GFFontCFF converted(font, report);
        ADD_FAILURE() << "a CFF font was made";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), 700022);
    }
    EXPECT_TRUE(report.HasErrors());
}

TEST(GFFontType1ImpTest, ConvertingCFFHandleTakesCFFAndRefusesOtherKinds) {
    // One report serves all the rows in order, so the check for errors in the Type 1 row looks at
    // a report that the refused rows were given as well.
    GFReport report;
    // code is the exception expected from the constructor, and 0 means that it has to succeed.
    const struct {
        const char* name;
        GFParsedStream source;
        int32_t code;
    } cases[] = {
        {"empty handle", GFParsedStream(), 700010},
        {"TrueType font", GFParsedStream(GPathName(fonttest::kDejaVuSans)), 700624},
        {"CFF font", GFParsedStream(GPathName(fonttest::Fixture("cff1000.cff").c_str())), 0},
        {"Type 1 font", GFParsedStream(GPathName(UrwProgram("NimbusSans-Regular").c_str())), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const GFFontCFF font(c.source, report);
            // Reached only when no exception came, so a row that expects a refusal fails here.
            EXPECT_EQ(c.code, 0);
            EXPECT_EQ(font.GetKind(), GFKinds::FontCFF());
            // A CFF font is shared; a Type 1 font becomes a new CFF font of the same glyphs.
            if (c.source.GetKind() == GFKinds::FontCFF()) {
                EXPECT_EQ(font, c.source);
            } else {
                EXPECT_FALSE(report.HasErrors());
                // The source is wrapped in a plain font handle to ask for its glyph count, which
                // the conversion has to keep, as it has to keep the PostScript name.
                EXPECT_EQ(font.GetGlyphCount(), GFFont(c.source).GetGlyphCount());
                GBuffer name;
                font.GetPostScriptName(name);
                EXPECT_EQ(std::string(name.CStr()), "NimbusSans-Regular");
            }
        } catch (const GFException& e) {
            // An exception in a row that should succeed also fails here, since its code is
            // compared with 0.
            EXPECT_EQ(e.GetCode(), c.code);
        }
    }
}

} // namespace
