/*
 * Checks how a GFEncodingNormalizerPDF turns a text into bytes and an encoding that suit a given
 * font, and how it picks, remembers and forgets what it uses for that. A test builds source
 * encodings with SimpleSource or CompositeSource and feeds texts to a RecordingNormalizer, whose
 * results and failures are compared with fixed values or with what python's codecs and fontTools
 * report. An owner gathers state as it goes (remembered encodings, a worker per font, codes given
 * out), so the order of calls inside a test matters. The table-driven tests make a fresh owner or
 * worker per row, so that one row cannot help or spoil the next.
 */
#include "fonts/management/GFEncodingNormalizerPDF.h"

#include "core/text/GShortString.h"
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"
#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Failing.h"
#include "fonts/management/GFEncodingNormalizerPDF_PreferSToC.h"
#include "fonts/management/GFEncodingNormalizerPDF_SUnEmbCEmb.h"
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"
#include "fonts/management/GFEncodingNormalizerPDF_Single.h"
#include "fonts/management/GFException.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/NormalizerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace normtest;

namespace {

// Only a pointer is handed over, so a text holding a zero byte would end there. Bytes with zeros
// in them, such as 0024, go through enctest::Bytes instead.
GBuffer Latin1(const std::string& text) {
    return GBuffer(text.c_str());
}

// A dynamic_cast also succeeds for a class derived from the one asked for, so the first match in
// this order gives the name. A variant derived from another one listed here has to be asked for
// before its base. Null is sorted out first, as it would otherwise fail the casts and come out as
// "(other)".
std::string VariantName(GFEncodingNormalizerPDF_Base* variant) {
    if (!variant)
        return "(none)";
    if (dynamic_cast<GFEncodingNormalizerPDF_Composite*>(variant))
        return "Composite";
    if (dynamic_cast<GFEncodingNormalizerPDF_Failing*>(variant))
        return "Failing";
    if (dynamic_cast<GFEncodingNormalizerPDF_Simple*>(variant))
        return "Simple";
    if (dynamic_cast<GFEncodingNormalizerPDF_Single*>(variant))
        return "Single";
    if (dynamic_cast<GFEncodingNormalizerPDF_PreferSToC*>(variant))
        return "PreferSToC";
    if (dynamic_cast<GFEncodingNormalizerPDF_SUnEmbCEmb*>(variant))
        return "SUnEmbCEmb";
    return "(other)";
}

// Null when the font has no worker or one of another kind. GetNormalizer creates a missing worker,
// so this call can itself change what HasNormalizer reports. The pointer is borrowed from the
// driver, which drops its workers on Reset.
GFEncodingNormalizerPDF_Simple* SimpleOf(GFEncodingNormalizerPDF& driver, const GFFont& font) {
    return dynamic_cast<GFEncodingNormalizerPDF_Simple*>(driver.GetNormalizer(font));
}

// One face per font kind that the worker choice tells apart: TrueType (dejaVu, ipa), name-keyed
// CFF (nimbus), CID-keyed CFF (noto), and plain, which is made from the same file as dejaVu yet is
// expected to count as no known kind.
struct Fonts {
    GFFont dejaVu = FaceOf(fonttest::kDejaVuSans);
    GFFont ipa = FaceOf(fonttest::kIPAGothic);
    GFFont nimbus = FaceOf(kNimbusSans);
    GFFont noto = FaceOf(fonttest::kNotoCJK);
    GFFont plain = PlainFont(fonttest::kDejaVuSans);

    bool Complete() const {
        return !dejaVu.IsEmpty() && !ipa.IsEmpty() && !nimbus.IsEmpty() && !noto.IsEmpty() &&
               !plain.IsEmpty();
    }
};

// A macro and not a function, because ASSERT_TRUE returns from the function it stands in: inside a
// helper it would leave just the helper and the test would run on with empty fonts. It expands to
// two statements, so it belongs at the top level of a test body.
#define NEED_FIXTURES(fonts)                                                                       \
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");           \
    ASSERT_TRUE((fonts).Complete())

// A standard simple encoding of the very font is handed back untouched, and no worker is made.
TEST(GFEncodingNormalizerPDFTest, HandsAStandardEncodingOfTheSameFontBack) {
    QZV_NEED_TOOLS(fonttest::kPython);
    Fonts fonts;
    NEED_FIXTURES(fonts);
    struct Row {
        const char* what;
        GFFont font;
        const char* base;
        bool embedded;
    };
    const std::vector<Row> rows = {
        {"TrueType, WinAnsi, unembedded", fonts.dejaVu, "WinAnsiEncoding", false},
        {"TrueType, WinAnsi, embedded", fonts.dejaVu, "WinAnsiEncoding", true},
        {"name-keyed CFF, WinAnsi, embedded", fonts.nimbus, "WinAnsiEncoding", true},
        {"name-keyed CFF, MacRoman, unembedded", fonts.nimbus, "MacRomanEncoding", false},
    };
    // The literal is split because e is a hexadecimal digit: written together, \xDFe would be read
    // as one escape. The bytes are 47 72 FC DF 65.
    const GBuffer bytes = Latin1("Gr\xFC\xDF"
                                 "e");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cmaptest::RecordingManager manager;
        RecordingNormalizer owner(0, &manager);
        const GSharedObject<GFEncodingSimple> source = SimpleSource(row.font, row.base);
        source->SetGlyphLookupMode(GFEncodingSimple::kDefaultLookupMode);
        owner.NormalizeBytes(bytes, GSharedObject<GEncoding>(source.Get()), row.font, row.embedded,
                             false);
        ASSERT_EQ(owner.results.size(), 1u);
        EXPECT_TRUE(owner.failures.empty());
        // Pointers are compared, so an equal copy of the encoding would not pass: the very object
        // has to come back.
        EXPECT_EQ(owner.results[0].encoding.Get(), source.Get());
        EXPECT_EQ(enctest::Hex(owner.results[0].bytes), enctest::Hex(bytes));
        EXPECT_FALSE(owner.results[0].changed);
        EXPECT_FALSE(owner.HasNormalizer(row.font));
        // The encoding is listed under both kinds whatever row.embedded says, since a standard
        // encoding of this sort is classified as usable unembedded and embedded alike.
        for (int kind = 0; kind < 2; ++kind) {
            const auto list = owner.GetReusable(row.font, kind);
            ASSERT_EQ(list.GetCount(), 1);
            EXPECT_EQ(list[0].Get(), source.Get());
        }
        // The same bytes say different texts: FC and DF are ü and ß in cp1252, but a cedilla and
        // the fl ligature in mac_roman. The comparison goes through std::string because two const
        // char pointers would be compared by address.
        const char* codec = std::string(row.base) == "WinAnsiEncoding" ? "cp1252" : "mac_roman";
        EXPECT_EQ(ReadBack(*source, bytes), PythonDecode(bytes, codec));
    }
}

// Classify answers through two out parameters whether an encoding may be used again while its font
// is not embedded and while it is. The rows vary one condition at a time: the base encoding, the
// glyph names at codes 0 and 32, the kind of font, the glyph map and the character collection.
TEST(GFEncodingNormalizerPDFTest, ClassifiesEncodingsForReuse) {
    QZV_NEED_TOOLS(fonttest::kPython);
    Fonts fonts;
    NEED_FIXTURES(fonts);
    // The collection fontTools reads from the CID-keyed face's top dictionary.
    EXPECT_EQ(fonttest::Python("import sys\nfrom fontTools.ttLib import TTFont\n"
                               "t = TTFont(sys.argv[1], fontNumber=0)['CFF '].cff.topDictIndex[0]\n"
                               "print('%s-%s-%d' % t.ROS)",
                               fonttest::kNotoCJK),
              "Adobe-Identity-0\n");
    // Shared by the rows and captured by reference below, so it has to be declared before them and
    // outlive them.
    cmaptest::RecordingManager manager;
    using Make = std::function<GSharedObject<GEncoding>()>;
    // The encoding is built when the row is run, not when the table is filled, so trouble while
    // building it is reported under the row's name. The inner lambda copies font, base and
    // differences, because the parameters are gone by the time it is called.
    auto simple = [](const GFFont& font, const char* base,
                     std::vector<std::pair<int, std::string>> differences = {}) -> Make {
        return
            [=] { return GSharedObject<GEncoding>(SimpleSource(font, base, differences).Get()); };
    };
    auto composite = [&](const GFFont& font, const char* cmap, bool identityMap) -> Make {
        // Copying is essential for font, which comes in by reference: the row without a font
        // passes a temporary GFFont() that no longer exists when the lambda runs. The manager
        // alone is captured by reference.
        return [=, &manager] {
            return GSharedObject<GEncoding>(
                CompositeSource(manager, font, cmap, identityMap).Get());
        };
    };
    // These rows share one font and one CMap and differ just in the collection written over them.
    // Against the face's own Adobe-Identity-0, supplement 3 is still accepted, while the ordering
    // Japan1 is refused.
    auto withCollection = [&](const char* registry, const char* ordering, int supplement) -> Make {
        return [=, &manager, &fonts] {
            auto encoding = CompositeSource(manager, fonts.noto, "UniJIS-UTF16-H", false);
            encoding->SetSystemInfo(GBuffer(registry), GBuffer(ordering), supplement);
            return GSharedObject<GEncoding>(encoding.Get());
        };
    };
    struct Row {
        const char* what;
        Make make;
        // An input, handed to SetReuseBuiltIn; the two flags after it are the expected answers.
        // Switching it off turns the plain built-in TrueType row from usable embedded to not
        // usable at all.
        bool reuseBuiltIn;
        bool unembedded;
        bool embedded;
    };
    // Differences as such do not rule an encoding out: WinAnsi with B at 65 stays usable both
    // ways, whereas another glyph at 0 or 32 spoils it. For built-in encodings the font kind
    // decides: with the same B at 65, the name-keyed CFF stays usable embedded and the TrueType
    // font does not. An Identity TrueType composite is usable embedded with a glyph map and
    // unembedded without one.
    const std::vector<Row> rows = {
        {"WinAnsi, TrueType", simple(fonts.dejaVu, "WinAnsiEncoding"), true, true, true},
        {"MacRoman, name-keyed CFF", simple(fonts.nimbus, "MacRomanEncoding"), true, true, true},
        {"WinAnsi naming 0 and 32 as usual",
         simple(fonts.dejaVu, "WinAnsiEncoding", {{0, ".notdef"}, {32, "space"}, {65, "B"}}), true,
         true, true},
        {"WinAnsi with another glyph at 32",
         simple(fonts.dejaVu, "WinAnsiEncoding", {{32, "bullet"}}), true, false, false},
        {"WinAnsi with a glyph at 0", simple(fonts.dejaVu, "WinAnsiEncoding", {{0, "A"}}), true,
         false, false},
        {"WinAnsi without a font", simple(GFFont(), "WinAnsiEncoding"), true, false, false},
        {"WinAnsi, CID-keyed CFF", simple(fonts.noto, "WinAnsiEncoding"), true, false, false},
        {"Standard", simple(fonts.dejaVu, "StandardEncoding"), true, false, false},
        {"built-in, TrueType", simple(fonts.dejaVu, "BuiltInEncoding"), true, false, true},
        {"built-in, TrueType with differences",
         simple(fonts.dejaVu, "BuiltInEncoding", {{65, "B"}}), true, false, false},
        {"built-in, name-keyed CFF with differences",
         simple(fonts.nimbus, "BuiltInEncoding", {{65, "B"}}), true, false, true},
        {"built-in, CID-keyed CFF", simple(fonts.noto, "BuiltInEncoding"), true, false, false},
        {"built-in while not allowed", simple(fonts.dejaVu, "BuiltInEncoding"), false, false,
         false},
        {"Identity TrueType with a glyph map", composite(fonts.dejaVu, "Identity-H", true), true,
         false, true},
        {"Identity TrueType without a glyph map", composite(fonts.dejaVu, "Identity-H", false),
         true, true, false},
        {"CID-keyed CFF of its own collection", withCollection("Adobe", "Identity", 0), true, true,
         true},
        {"CID-keyed CFF of a later supplement", withCollection("Adobe", "Identity", 3), true, true,
         true},
        {"CID-keyed CFF of another collection", withCollection("Adobe", "Japan1", 6), true, false,
         false},
        {"name-keyed CFF, composite", composite(fonts.nimbus, "Identity-H", false), true, false,
         false},
        {"composite never given a CMap",
         [&] {
             // Written out here because the composite helper sets a CMap. The font is valid, so
             // the missing CMap is what must make both answers false.
             GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
             encoding->SetFont(fonts.dejaVu);
             return GSharedObject<GEncoding>(encoding.Get());
         },
         true, false, false},
        {"composite without a font", composite(GFFont(), "UniJIS-UCS2-H", false), true, false,
         false},
        {"UTF-16", [] { return GSharedObject<GEncoding>(GUnicodeEncodingGet()); }, true, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingNormalizer owner(0, &manager);
        owner.SetReuseBuiltIn(row.reuseBuiltIn);
        const GSharedObject<GEncoding> encoding = row.make();
        ASSERT_FALSE(encoding.IsNull());
        // Both flags start as true, so the rows that expect false prove that Classify writes its
        // out parameters and does not leave them as they were.
        bool unembedded = true;
        bool embedded = true;
        owner.Classify(encoding.Get(), unembedded, embedded);
        EXPECT_EQ(unembedded, row.unembedded);
        EXPECT_EQ(embedded, row.embedded);
    }
}

// The lists keep the order encodings were remembered in and are walked from the end; a text
// of one writing mode never lands in an encoding of the other.
TEST(GFEncodingNormalizerPDFTest, TriesTheLastRememberedEncodingOfTheWritingModeFirst) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    RecordingNormalizer owner(0, &manager);
    const auto winAnsi = SimpleSource(fonts.dejaVu, "WinAnsiEncoding");
    const auto macRoman = SimpleSource(fonts.dejaVu, "MacRomanEncoding");
    // A is 41 in WinAnsi and in MacRoman, so either encoding could take the text and the bytes do
    // not tell which one did. The encoding pointers have to show it.
    const GBuffer a = Latin1("A");
    owner.NormalizeBytes(a, GSharedObject<GEncoding>(winAnsi.Get()), fonts.dejaVu, false, false);
    owner.NormalizeBytes(a, GSharedObject<GEncoding>(macRoman.Get()), fonts.dejaVu, false, false);
    // UTF-16 is not reusable, as the classification table shows, so this text adds nothing to the
    // list. It is offered to the remembered encodings, newest first, and lands in MacRoman.
    owner.Normalize(Utf16Text(u"A"), fonts.dejaVu, false);
    // WinAnsi again: already listed, so MacRoman stays the newest and takes the text.
    owner.NormalizeBytes(a, GSharedObject<GEncoding>(winAnsi.Get()), fonts.dejaVu, false, false);
    ASSERT_EQ(owner.results.size(), 4u);
    const std::vector<GFEncoding*> expected = {winAnsi.Get(), macRoman.Get(), macRoman.Get(),
                                               macRoman.Get()};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(owner.results[i].encoding.Get(), expected[i]);
        EXPECT_EQ(enctest::Hex(owner.results[i].bytes), "41");
        // False even where the text moved from its source into another remembered encoding.
        // Compare RejectedTextsLeaveTheirCodesFree, where new characters had to be given codes and
        // it is true.
        EXPECT_FALSE(owner.results[i].changed);
    }
    // WinAnsi was passed in twice but is listed once.
    EXPECT_EQ(owner.GetReusable(fonts.dejaVu, 0).GetCount(), 2);

    // Japanese text of a TrueType font in the UCS-2 CMaps: no glyph map, so usable unembedded.
    const auto horizontal = CompositeSource(manager, fonts.ipa, "UniJIS-UCS2-H", false);
    const auto vertical = CompositeSource(manager, fonts.ipa, "UniJIS-UCS2-V", false);
    // A precondition for the calls below: with a glyph map the encoding would count as usable just
    // for embedded fonts, and these texts are sent as unembedded.
    ASSERT_EQ(horizontal->GetCIDToGIDMap(), nullptr);
    const GBuffer nihon = enctest::Bytes("65E5 672C");
    RecordingNormalizer japanese(0, &manager);
    japanese.NormalizeBytes(nihon, GSharedObject<GEncoding>(horizontal.Get()), fonts.ipa, false,
                            false);
    japanese.NormalizeBytes(nihon, GSharedObject<GEncoding>(vertical.Get()), fonts.ipa, false,
                            false);
    // The vertical encoding is now the newest, so a walk from the end that ignored the writing
    // mode would return it here. The third result must skip it and go back to the horizontal one.
    japanese.NormalizeBytes(nihon, GSharedObject<GEncoding>(horizontal.Get()), fonts.ipa, false,
                            false);
    ASSERT_EQ(japanese.results.size(), 3u);
    EXPECT_EQ(japanese.results[0].encoding.Get(), horizontal.Get());
    EXPECT_EQ(japanese.results[1].encoding.Get(), vertical.Get());
    EXPECT_EQ(japanese.results[2].encoding.Get(), horizontal.Get());
    EXPECT_FALSE(japanese.HasNormalizer(fonts.ipa));

    // A vertical text with only the horizontal encoding remembered gets an encoding of its own.
    RecordingNormalizer upright(0, &manager);
    upright.NormalizeBytes(nihon, GSharedObject<GEncoding>(horizontal.Get()), fonts.ipa, false,
                           false);
    // The last argument is true in this call and false in the other NormalizeBytes calls here.
    // With it the vertical source is not remembered: the list still holds one encoding afterwards.
    upright.NormalizeBytes(nihon, GSharedObject<GEncoding>(vertical.Get()), fonts.ipa, false, true);
    ASSERT_EQ(upright.results.size(), 2u);
    EXPECT_NE(upright.results[1].encoding.Get(), horizontal.Get());
    EXPECT_EQ(upright.results[1].encoding->GetWritingMode(), 1);
    // The new encoding may use codes of its own, so the text is checked by reading it back and not
    // by its bytes.
    EXPECT_EQ(ReadBack(*upright.results[1].encoding, upright.results[1].bytes), u"日本");
    EXPECT_EQ(upright.GetReusable(fonts.ipa, 0).GetCount(), 1);
}

TEST(GFEncodingNormalizerPDFTest, ChoosesOneWorkerPerFontByKindAndMode) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    struct Row {
        const char* what;
        GFFont font;
        std::vector<std::string> byMode; // modes 0, 1, 2 and an invalid 7
    };
    // An entry of byMode belongs to the mode at the same index in modes, so both lists have to
    // change together. The invalid mode 7 picks the same worker as mode 0 for each font. In mode 1
    // a CID-keyed font fails, as no simple encoding can serve it, and a font of no known kind
    // fails in every mode.
    const std::vector<Row> rows = {
        {"CID-keyed CFF", fonts.noto, {"Composite", "Failing", "Composite", "Composite"}},
        {"name-keyed CFF", fonts.nimbus, {"PreferSToC", "Simple", "Composite", "PreferSToC"}},
        {"TrueType", fonts.dejaVu, {"SUnEmbCEmb", "Single", "Composite", "SUnEmbCEmb"}},
        {"a font of no known kind", fonts.plain, {"Failing", "Failing", "Failing", "Failing"}},
    };
    const int32_t modes[] = {0, 1, 2, 7};
    cmaptest::RecordingManager manager;
    for (const Row& row : rows) {
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(row.what) + ", mode " + std::to_string(modes[i]));
            RecordingNormalizer owner(modes[i], &manager);
            // An invalid mode is reported back as it was given, 7 included; it is the choice of
            // worker that treats it like 0.
            EXPECT_EQ(owner.GetTrueTypeMode(), modes[i]);
            GFEncodingNormalizerPDF_Base* first = owner.GetNormalizer(row.font);
            EXPECT_EQ(VariantName(first), row.byMode[i]);
            // Asking twice must give the same worker and not just the same kind, because the
            // worker keeps track of the codes it has given out.
            EXPECT_EQ(owner.GetNormalizer(row.font), first);
            // Another handle of the same program shares the worker.
            EXPECT_EQ(owner.GetNormalizer(GFFont(row.font)), first);
        }
    }
    RecordingNormalizer owner(0, &manager);
    // Without a font there is no worker at all, not even a failing one.
    EXPECT_EQ(owner.GetNormalizer(GFFont()), nullptr);
}

TEST(GFEncodingNormalizerPDFTest, ReportsTextsThatNoEncodingTakes) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    // StandardEncoding with code 65 renamed to a glyph name that stands for no character, so that
    // the byte 41 cannot be turned into Unicode.
    const auto unmapped = SimpleSource(fonts.dejaVu, "StandardEncoding", {{65, "not.a.glyph"}});
    struct Row {
        const char* what;
        int32_t mode;
        GFFont font;
        GSharedObject<GEncoding> source;
        GBuffer bytes;
        // The number the owner is told on failure: 2 when the font lacks a glyph for the text, 1
        // when a source glyph has no Unicode, 0 when the text fails for neither of these causes,
        // such as a missing font or encoding.
        int32_t reason;
    };
    const GSharedObject<GEncoding> utf16(GUnicodeEncodingGet());
    const std::vector<Row> rows = {
        {"no font", 0, GFFont(), utf16, Utf16Text(u"A").Bytes(), 0},
        {"no encoding", 0, fonts.dejaVu, GSharedObject<GEncoding>(), Latin1("A"), 0},
        {"a font of no known kind", 0, fonts.plain, utf16, Utf16Text(u"A").Bytes(), 0},
        {"simple only, CID-keyed CFF", 1, fonts.noto, utf16, Utf16Text(u"日本").Bytes(), 0},
        {"simple only, TrueType lacking the glyphs", 1, fonts.dejaVu, utf16,
         Utf16Text(u"日本").Bytes(), 2},
        {"a glyph without Unicode", 1, fonts.dejaVu, GSharedObject<GEncoding>(unmapped.Get()),
         Latin1("A"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingNormalizer owner(row.mode, &manager);
        owner.NormalizeBytes(row.bytes, row.source, row.font, false, false);
        EXPECT_TRUE(owner.results.empty());
        // Exactly one report is expected, also when the reason is 0: a failed text must not pass
        // in silence.
        EXPECT_EQ(owner.failures, std::vector<int32_t>{row.reason});
        // The next text starts without a reason.
        owner.NormalizeBytes(Utf16Text(u"A").Bytes(), utf16, fonts.dejaVu, false, false);
        EXPECT_EQ(owner.GetFailureReason(), 0);
    }
}

// A rejection, or an exception from the owner's callback, gives the codes back.
TEST(GFEncodingNormalizerPDFTest, RejectedTextsLeaveTheirCodesFree) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    RecordingNormalizer owner(1, &manager);
    // The owner now turns down what it is offered. The offer is still recorded, so its bytes can
    // be looked at although no code was kept.
    owner.accept = false;
    owner.Normalize(Utf16Text(u"\u03b1\u03b2"), fonts.nimbus, true);
    ASSERT_EQ(owner.results.size(), 1u);
    // A copy, since later texts make the results vector grow and a reference into it could dangle.
    const GBuffer rejected = owner.results[0].bytes;
    ASSERT_EQ(rejected.Length(), 2);
    EXPECT_TRUE(owner.results[0].changed);
    GFEncodingNormalizerPDF_Simple* simple = SimpleOf(owner, fonts.nimbus);
    ASSERT_NE(simple, nullptr);
    GFEncodingSimple* slot = simple->GetSlotEncoding(0);
    // Giving a code back has two sides: the worker must mark it free, and the slot's encoding must
    // lose the glyph name it got, alpha for the first code and beta for the second.
    for (int32_t i = 0; i < 2; ++i) {
        const auto code = static_cast<uint8_t>(rejected.Data()[i]);
        EXPECT_FALSE(simple->IsCodeUsed(0, code));
        GBuffer name;
        slot->CodeToGlyphName(GShortString(code), name);
        EXPECT_NE(GBuffer::ToStdString(name), i == 0 ? "alpha" : "beta");
    }

    owner.onNormalized = [] { throw GFException(GFException::kUnknownFontError); };
    owner.accept = true;
    // The throw must reach the caller and still release the code. Gamma was offered the first code
    // again, which shows that the earlier rejection had freed it.
    EXPECT_THROW(owner.Normalize(Utf16Text(u"\u03b3"), fonts.nimbus, true), GFException);
    ASSERT_EQ(owner.results.size(), 2u);
    EXPECT_EQ(owner.results[1].bytes.Data()[0], rejected.Data()[0]);

    owner.onNormalized = nullptr;
    // Alpha now comes second. Had the exception kept gamma's code, delta could not get the first
    // one; had the rejected alpha survived in the encoding, reading back would not give delta,
    // alpha. Equal bytes and the right text together rule out both.
    owner.Normalize(Utf16Text(u"\u03b4\u03b1"), fonts.nimbus, true);
    ASSERT_EQ(owner.results.size(), 3u);
    EXPECT_EQ(enctest::Hex(owner.results[2].bytes), enctest::Hex(rejected));
    EXPECT_EQ(ReadBack(*owner.results[2].encoding, owner.results[2].bytes), u"\u03b4\u03b1");
    EXPECT_TRUE(simple->IsCodeUsed(0, static_cast<uint8_t>(rejected.Data()[0])));
}

TEST(GFEncodingNormalizerPDFTest, ResetForgetsWorkersAndEncodings) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    RecordingNormalizer owner(1, &manager);
    owner.Normalize(Utf16Text(u"\u03b1"), fonts.nimbus, true);
    owner.NormalizeBytes(
        Latin1("A"), GSharedObject<GEncoding>(SimpleSource(fonts.dejaVu, "WinAnsiEncoding").Get()),
        fonts.dejaVu, false, false);
    // DejaVu Sans lacks these glyphs, so this text fails and adds no result, which is why just
    // three results are expected further down. It leaves the reason 2 behind for Reset to clear.
    owner.Normalize(Utf16Text(u"日本"), fonts.dejaVu, false);
    EXPECT_EQ(owner.GetFailureReason(), 2);
    ASSERT_TRUE(owner.HasNormalizer(fonts.nimbus));
    owner.Reset();
    EXPECT_EQ(owner.GetFailureReason(), 0);
    EXPECT_FALSE(owner.HasNormalizer(fonts.nimbus));
    EXPECT_FALSE(owner.HasNormalizer(fonts.dejaVu));
    EXPECT_EQ(owner.GetReusable(fonts.dejaVu, 0).GetCount(), 0);
    // A fresh worker: the first code is given out again.
    owner.Normalize(Utf16Text(u"\u03b2"), fonts.nimbus, true);
    ASSERT_EQ(owner.results.size(), 3u);
    // Beta receives the code alpha had before the reset, but in a different encoding object, so
    // the earlier result is not altered by the new text.
    EXPECT_EQ(enctest::Hex(owner.results[2].bytes), enctest::Hex(owner.results[0].bytes));
    EXPECT_NE(owner.results[2].encoding.Get(), owner.results[0].encoding.Get());
    EXPECT_EQ(SimpleOf(owner, fonts.nimbus)->GetSlotCount(), 1);

    // An owner may reset from inside its callback; the worker lives until the call is over.
    owner.onNormalized = [&owner] { owner.Reset(); };
    // Rejecting makes this the hard case: the worker has to take its codes back after the callback
    // has already removed it from the owner. The last check shows that it is not put back
    // afterwards.
    owner.accept = false;
    owner.Normalize(Utf16Text(u"\u03b3"), fonts.nimbus, true);
    EXPECT_FALSE(owner.HasNormalizer(fonts.nimbus));
}

// Every accepted result, read back through its encoding, says the text that the source said (as
// python's codecs read it), and shows it with the glyphs fontTools finds for it.
TEST(GFEncodingNormalizerPDFTest, AcceptedResultsSayTheTextInTheFontsGlyphs) {
    QZV_NEED_TOOLS(fonttest::kPython);
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    struct Row {
        const char* what;
        int32_t mode;
        const char* fontPath;
        GFFont font;
        bool embedded;
        GSharedObject<GEncoding> source;
        GBuffer bytes;
        const char* codec;    // python's reading of the bytes, or null
        std::u16string text;  // the text when no codec reads the bytes
        const char* encoding; // the kind of the resulting encoding
    };
    const GSharedObject<GEncoding> utf16(GUnicodeEncodingGet());
    const GSharedObject<GEncoding> nimbusWinAnsi(
        SimpleSource(fonts.nimbus, "WinAnsiEncoding").Get());
    // Codes 80 and 81 show alpha and the Cyrillic A here, which no python codec knows, so the row
    // using this source gives its text by hand.
    const GSharedObject<GEncoding> withDifferences(
        SimpleSource(fonts.dejaVu, "WinAnsiEncoding", {{128, "alpha"}, {129, "afii10017"}}).Get());
    // Built without a font, so its codes can be understood through the CMap alone and not through
    // glyphs of some face.
    const GSharedObject<GEncoding> ucs2(
        CompositeSource(manager, GFFont(), "UniJIS-UCS2-H", false).Get());
    // In mode 0 the embedded DejaVu row ends in a composite encoding and the unembedded one in a
    // simple encoding, yet the unembedded Japanese row ends in a composite one. Embedding alone
    // therefore does not settle the kind.
    const std::vector<Row> rows = {
        {"TrueType, embedded", 0, fonttest::kDejaVuSans, fonts.dejaVu, true, utf16,
         Utf16Text(u"Grüße αβγ").Bytes(), "utf-16-le", u"", "GFEncodingComposite"},
        {"TrueType, unembedded, from WinAnsi of another font", 0, fonttest::kDejaVuSans,
         fonts.dejaVu, false, nimbusWinAnsi,
         Latin1("Gr\xFC\xDF"
                "e"),
         "cp1252", u"", "GFEncodingSimple"},
        {"TrueType, simple only", 1, fonttest::kDejaVuSans, fonts.dejaVu, false, utf16,
         Utf16Text(u"Hello").Bytes(), "utf-16-le", u"", "GFEncodingSimple"},
        {"TrueType, composite only", 2, fonttest::kDejaVuSans, fonts.dejaVu, false, utf16,
         Utf16Text(u"Ωmega").Bytes(), "utf-16-le", u"", "GFEncodingComposite"},
        {"Japanese TrueType from UCS-2", 0, fonttest::kIPAGothic, fonts.ipa, false, ucs2,
         enctest::Bytes("65E5 672C 8A9E"), "utf-16-be", u"", "GFEncodingComposite"},
        {"name-keyed CFF, embedded", 0, kNimbusSans, fonts.nimbus, true, utf16,
         Utf16Text(u"Aαб").Bytes(), "utf-16-le", u"", "GFEncodingSimple"},
        {"name-keyed CFF from differences", 0, kNimbusSans, fonts.nimbus, false, withDifferences,
         enctest::Bytes("41 80 81"), nullptr, u"Aα\u0410", "GFEncodingSimple"},
        {"CID-keyed CFF", 0, fonttest::kNotoCJK, fonts.noto, true, utf16,
         Utf16Text(u"中国語").Bytes(), "utf-16-le", u"", "GFEncodingComposite"},
        {"CID-keyed CFF from UCS-2, unembedded", 2, fonttest::kNotoCJK, fonts.noto, false, ucs2,
         enctest::Bytes("4E2D 56FD"), "utf-16-be", u"", "GFEncodingComposite"},
    };
    // The CID-keyed rows avoid ideographs whose glyph the face shares with a radical (such as
    // U+65E5 and U+2F47): an Identity CMap cannot tell those apart when read back.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingNormalizer owner(row.mode, &manager);
        owner.NormalizeBytes(row.bytes, row.source, row.font, row.embedded, false);
        ASSERT_EQ(owner.results.size(), 1u) << "failure reason " << owner.GetFailureReason();
        const Result& result = owner.results[0];
        EXPECT_EQ(GBuffer::ToStdString(result.encoding->GetName()), row.encoding);
        const std::u16string text = row.codec ? PythonDecode(row.bytes, row.codec) : row.text;
        EXPECT_EQ(ReadBack(*result.encoding, result.bytes), text);
        // Checked apart from the text, because an encoding could read back correctly and still
        // show the wrong glyphs.
        EXPECT_EQ(GlyphsOf(*result.encoding, result.bytes), FontToolsGlyphs(row.fontPath, text));
    }
}

// Glyph names of a text for a target font: by glyph index when the text is in an encoding of that
// very font, else by name, replaced by another name of the same character when the font lacks it.
// Each name must select the glyph fontTools finds for the character.
TEST(GFEncodingNormalizerPDFTest, CollectsTheGlyphNamesOfAText) {
    QZV_NEED_TOOLS(fonttest::kPython);
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    struct Row {
        const char* what;
        GSharedObject<GEncoding> source;
        GBuffer bytes;
        std::u16string text; // empty: no names
    };
    // In the first row the codes are glyph indexes, 24, 25 and 118, and its text serves just to
    // say that names are expected. In the last row 41 has a name and 01 has none: one nameless
    // code makes the whole collection fail.
    const std::vector<Row> rows = {
        {"same font, by glyph index",
         GSharedObject<GEncoding>(CompositeSource(manager, fonts.dejaVu, "Identity-H", true).Get()),
         enctest::Bytes("0024 0025 0118"), u"AB"},
        {"another font's WinAnsi",
         GSharedObject<GEncoding>(SimpleSource(fonts.nimbus, "WinAnsiEncoding").Get()),
         Latin1("A\xE9\x80"), u"Aé€"},
        {"a name the font lacks, replaced",
         GSharedObject<GEncoding>(
             SimpleSource(fonts.nimbus, "WinAnsiEncoding", {{0x80, "afii10017"}}).Get()),
         enctest::Bytes("80 41"), u"\u0410A"},
        {"UTF-16", GSharedObject<GEncoding>(GUnicodeEncodingGet()), Utf16Text(u"\u03a9a").Bytes(),
         u"\u03a9a"},
        {"a fixed single-byte encoding", GSharedObject<GEncoding>(GWinAnsiEncodingGet()),
         Latin1("Ab"), u"Ab"},
        {"a code without a name",
         GSharedObject<GEncoding>(SimpleSource(GFFont(), "StandardEncoding").Get()),
         enctest::Bytes("41 01"), u""},
    };
    // Used for the row picked out by its description in the loop. If that description changes
    // here, it has to change there too, or three glyphs would be compared with the two of "AB".
    const std::vector<int> identityGlyphs = {0x24, 0x25, 0x118};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The worker is made directly for the target font, without an owner, and anew for each
        // row.
        GFEncodingNormalizerPDF_Simple worker(fonts.dejaVu);
        GTable<GBuffer> names;
        const bool collected = worker.CollectGlyphNames(row.bytes, row.source.Get(), names);
        ASSERT_EQ(collected, !row.text.empty());
        if (!collected)
            continue;
        std::vector<int> glyphs;
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            // No glyph has the index -1, so a value that FindGlyph left alone cannot pass for a
            // real glyph.
            int32_t glyph = -1;
            fonts.dejaVu.FindGlyph(names[i], 0, glyph);
            glyphs.push_back(glyph);
        }
        // By glyph index, the names select the very glyphs the codes stand for.
        if (std::string(row.what) == "same font, by glyph index") {
            EXPECT_EQ(glyphs, identityGlyphs);
            continue;
        }
        EXPECT_EQ(glyphs, FontToolsGlyphs(fonttest::kDejaVuSans, row.text));
    }
}

TEST(GFEncodingNormalizerPDFTest, TellsTheWritingModeOfAnEncoding) {
    Fonts fonts;
    NEED_FIXTURES(fonts);
    cmaptest::RecordingManager manager;
    struct Row {
        const char* what;
        GSharedObject<GEncoding> encoding;
        int32_t mode;
    };
    const std::vector<Row> rows = {
        {"horizontal CMap",
         GSharedObject<GEncoding>(
             CompositeSource(manager, fonts.ipa, "UniJIS-UCS2-H", false).Get()),
         0},
        {"vertical CMap",
         GSharedObject<GEncoding>(
             CompositeSource(manager, fonts.ipa, "UniJIS-UCS2-V", false).Get()),
         1},
        {"simple", GSharedObject<GEncoding>(SimpleSource(fonts.dejaVu, "WinAnsiEncoding").Get()),
         0},
        {"UTF-16", GSharedObject<GEncoding>(GUnicodeEncodingGet()), 0},
        {"none", GSharedObject<GEncoding>(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Called without a worker, and with null in the last row, which counts as horizontal (0)
        // just like simple encodings and UTF-16. Of these rows, the vertical CMap alone gives 1.
        EXPECT_EQ(GFEncodingNormalizerPDF_Base::WritingModeOf(row.encoding.Get()), row.mode);
    }
}

} // namespace
