#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Failing.h"
#include "fonts/management/GFEncodingNormalizerPDF_PreferSToC.h"
#include "fonts/management/GFEncodingNormalizerPDF_SUnEmbCEmb.h"
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"
#include "fonts/management/GFEncodingNormalizerPDF_Single.h"

#include "core/text/GShortString.h"
#include "fonts/management/GFSimpleEncodingSetup.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/NormalizerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace normtest;

namespace {

// One Normalize call of a worker, as the driver makes it.
struct FEncodingNormalizerPDFVariantsOutcome {
    bool ok = false;
    GBuffer bytes;
    GSharedObject<GFEncoding> encoding;
    bool changed = false;
    int32_t reason = -1;
};

FEncodingNormalizerPDFVariantsOutcome Call(GFEncodingNormalizerPDF_Base& worker,
                                           const GBuffer& bytes, GEncoding* source, bool embedded) {
    FEncodingNormalizerPDFVariantsOutcome outcome;
    outcome.ok = worker.Normalize(bytes, source, embedded, outcome.bytes, outcome.encoding,
                                  outcome.changed, outcome.reason);
    return outcome;
}

FEncodingNormalizerPDFVariantsOutcome RunText(GFEncodingNormalizerPDF_Base& worker,
                                              const std::u16string& text, bool embedded = true) {
    return Call(worker, Utf16Text(text).Bytes(), GUnicodeEncodingGet(), embedded);
}

std::vector<int> CodesOf(const GBuffer& bytes) {
    std::vector<int> codes;
    for (int32_t i = 0; i < bytes.Length(); ++i)
        codes.push_back(static_cast<uint8_t>(bytes.Data()[i]));
    return codes;
}

// The differences of a simple encoding, code by code.
std::map<int, std::string> DifferencesOf(GFEncodingSimple& encoding) {
    std::map<int, std::string> differences;
    for (int code = 0; code < 256; ++code) {
        if (const GBuffer* name = encoding.FindDifference(static_cast<uint8_t>(code)))
            differences[code] = GBuffer::ToStdString(*name);
    }
    return differences;
}

// Characters of the name-keyed CFF font outside WinAnsi, in code order, as fontTools lists them:
// only those the Adobe Glyph List names and that NFC leaves alone (text is composed before it is
// cut into glyphs).
std::u16string ExtraCharacters() {
    const std::string output = fonttest::Python(
        "import sys, unicodedata\nfrom fontTools.ttLib import TTFont\nfrom fontTools import agl\n"
        "cmap = TTFont(sys.argv[1]).getBestCmap()\n"
        "def win(c):\n"
        "    try:\n        chr(c).encode('cp1252')\n        return True\n"
        "    except UnicodeEncodeError:\n        return False\n"
        "print(''.join('%04X' % c for c in sorted(cmap) if c < 0x10000 and not win(c) and "
        "c in agl.UV2AGL and "
        "unicodedata.normalize('NFC', chr(c)) == chr(c)))",
        kNimbusSans);
    std::u16string text;
    for (size_t i = 0; i + 3 < output.size(); i += 4)
        text += static_cast<char16_t>(std::stoi(output.substr(i, 4), nullptr, 16));
    return text;
}

class GFEncodingNormalizerPDFVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
        ASSERT_FALSE(nimbus.IsEmpty());
        ASSERT_FALSE(dejaVu.IsEmpty());
        ASSERT_FALSE(ipa.IsEmpty());
    }

    GFFont nimbus = FaceOf(kNimbusSans);
    GFFont dejaVu = FaceOf(fonttest::kDejaVuSans);
    GFFont ipa = FaceOf(fonttest::kIPAGothic);
    cmaptest::RecordingManager manager;
    GTable<GBuffer> preferred;
};

// Names the slot encodes keep their codes; every other name takes the lowest free code above
// the codes taken before it in the same text, never 0 or 32; a repeated name keeps its code.
TEST_F(GFEncodingNormalizerPDFVariantsTest, SimplePlacesNewGlyphsOnTheLowestFreeCodes) {
    GFEncodingNormalizerPDF_Simple simple(nimbus);
    FEncodingNormalizerPDFVariantsOutcome first = RunText(simple, u"\u03b1A\u03b2\u03b1");
    ASSERT_TRUE(first.ok);
    EXPECT_TRUE(first.changed);
    // A stays on its WinAnsi code; alpha and beta take codes 1 and 2 (0 is never free).
    EXPECT_EQ(CodesOf(first.bytes), (std::vector<int>{1, 0x41, 2, 1}));
    EXPECT_EQ(GBuffer::ToStdString(first.encoding->GetName()), "GFEncodingSimple");
    EXPECT_NE(dynamic_cast<GFEncodingNormalizerPDF_Simple::PrivateEncoding*>(first.encoding.Get()),
              nullptr);
    simple.Commit();
    EXPECT_TRUE(simple.IsSlotCommitted(0));
    for (int code : {0, 1, 2, 32, 0x41})
        EXPECT_TRUE(simple.IsCodeUsed(0, code)) << code;
    EXPECT_FALSE(simple.IsCodeUsed(0, 3));

    // The same glyphs again: nothing changes.
    FEncodingNormalizerPDFVariantsOutcome again = RunText(simple, u"\u03b2\u03b1");
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(CodesOf(again.bytes), (std::vector<int>{2, 1}));
    simple.Commit();

    // New glyphs around known ones: the cursor only moves forward past taken codes.
    FEncodingNormalizerPDFVariantsOutcome third = RunText(simple, u"\u03b3\u03b1\u03b4\u03b5");
    ASSERT_TRUE(third.ok);
    EXPECT_TRUE(third.changed);
    EXPECT_EQ(CodesOf(third.bytes), (std::vector<int>{3, 1, 4, 5}));
    EXPECT_EQ(ReadBack(*third.encoding, third.bytes), u"\u03b3\u03b1\u03b4\u03b5");
    simple.Rollback();
    EXPECT_FALSE(simple.IsCodeUsed(0, 3));
}

TEST_F(GFEncodingNormalizerPDFVariantsTest, SimpleOpensASlotOnlyAfterTheLastOneTookAText) {
    QZV_NEED_TOOLS(fonttest::kPython);
    const std::u16string extra = ExtraCharacters();
    ASSERT_GE(extra.size(), 330u);
    GFEncodingNormalizerPDF_Simple simple(nimbus);
    // More distinct glyphs than the 254 codes a slot gives out.
    const std::u16string tooMany = extra.substr(0, 300);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        FEncodingNormalizerPDFVariantsOutcome outcome = RunText(simple, tooMany);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, 2);
        EXPECT_EQ(simple.GetSlotCount(), 1);
        EXPECT_FALSE(simple.IsSlotCommitted(0));
    }
    FEncodingNormalizerPDFVariantsOutcome filling = RunText(simple, extra.substr(0, 200));
    ASSERT_TRUE(filling.ok);
    simple.Commit();
    const std::map<int, std::string> firstBefore = DifferencesOf(*simple.GetSlotEncoding(0));
    // The rest does not fit beside the 200 committed glyphs, but fits a fresh slot.
    FEncodingNormalizerPDFVariantsOutcome overflowing = RunText(simple, extra.substr(200));
    ASSERT_TRUE(overflowing.ok);
    EXPECT_EQ(simple.GetSlotCount(), 2);
    EXPECT_NE(overflowing.encoding.Get(), filling.encoding.Get());
    EXPECT_EQ(ReadBack(*overflowing.encoding, overflowing.bytes), extra.substr(200));
    for (int code : CodesOf(overflowing.bytes)) {
        EXPECT_NE(code, 0);
        EXPECT_NE(code, 32);
    }
    // Taking the text back leaves both slots as they were: the first one's failed attempt left
    // nothing to undo, the fresh one is fresh again.
    simple.Rollback();
    EXPECT_EQ(DifferencesOf(*simple.GetSlotEncoding(0)), firstBefore);
    GSharedObject<GFEncodingSimple> fresh(new GFEncodingSimple);
    BuildSimpleEncodingForText(nimbus, false, GString(), *fresh);
    EXPECT_EQ(DifferencesOf(*simple.GetSlotEncoding(1)), DifferencesOf(*fresh));
}

// A rollback puts back what the table of differences said before, and leaves codes that only
// the base encoding named to that base encoding.
TEST_F(GFEncodingNormalizerPDFVariantsTest, SimpleRollbackRestoresTheDifferences) {
    QZV_NEED_TOOLS(fonttest::kPython);
    GFEncodingNormalizerPDF_Simple simple(nimbus);
    ASSERT_TRUE(RunText(simple, u"A").ok);
    simple.Commit();
    GFEncodingSimple& slot = *simple.GetSlotEncoding(0);
    const std::map<int, std::string> before = DifferencesOf(slot);
    // Enough new glyphs to run past the first codes into those of WinAnsi's own names.
    const std::u16string text = ExtraCharacters().substr(0, 60);
    FEncodingNormalizerPDFVariantsOutcome outcome = RunText(simple, text);
    ASSERT_TRUE(outcome.ok);
    const std::vector<int> codes = CodesOf(outcome.bytes);
    bool overwroteBase = false;
    bool overwroteDifference = false;
    for (int code : codes) {
        overwroteBase = overwroteBase || before.count(code) == 0;
        overwroteDifference = overwroteDifference || before.count(code) == 1;
    }
    ASSERT_TRUE(overwroteBase && overwroteDifference);
    EXPECT_NE(DifferencesOf(slot), before);
    simple.Rollback();
    EXPECT_EQ(DifferencesOf(slot), before);
    EXPECT_EQ(ReadBack(slot, enctest::Bytes("21")), u"!");
}

TEST_F(GFEncodingNormalizerPDFVariantsTest, SimpleAsksForToUnicodeForAfiiNames) {
    const auto source =
        SimpleSource(dejaVu, "WinAnsiEncoding", {{0x80, "afii10017"}, {0x81, "afii10018"}});
    GFEncodingNormalizerPDF_Simple simple(nimbus);
    ASSERT_TRUE(RunText(simple, u"A").ok);
    simple.Commit();
    EXPECT_FALSE(simple.SlotNeedsToUnicode(0));
    EXPECT_FALSE(simple.GetSlotEncoding(0)->HasToUnicodeCMap());

    FEncodingNormalizerPDFVariantsOutcome outcome =
        Call(simple, enctest::Bytes("80 41 81"), source.Get(), true);
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(simple.SlotNeedsToUnicode(0));
    EXPECT_TRUE(outcome.encoding->HasToUnicodeCMap());
    GFEncodingSimple& slot = *simple.GetSlotEncoding(0);
    GBuffer name;
    ASSERT_TRUE(
        slot.CodeToGlyphName(GShortString(static_cast<uint8_t>(outcome.bytes.Data()[0])), name));
    EXPECT_EQ(GBuffer::ToStdString(name), "afii10017");
    // The glyph list's characters of afii10017 and afii10018.
    EXPECT_EQ(ReadBack(*outcome.encoding, outcome.bytes), u"\u0410A\u0411");
    simple.Rollback();
    EXPECT_FALSE(simple.SlotNeedsToUnicode(0));

    // Names of the glyph list's other kinds ask for nothing.
    FEncodingNormalizerPDFVariantsOutcome plain = RunText(simple, u"\u03b1");
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(simple.SlotNeedsToUnicode(0));
    simple.Rollback();
}

TEST_F(GFEncodingNormalizerPDFVariantsTest, WorkersRefuseWhatTheyCannotServe) {
    const auto vertical = CompositeSource(manager, ipa, "UniJIS-UCS2-V", false);
    const auto unmapped = SimpleSource(dejaVu, "StandardEncoding", {{65, "not.a.glyph"}});
    // A DejaVu glyph of a character the glyph list does not know.
    const auto lacking = SimpleSource(dejaVu, "WinAnsiEncoding", {{0x80, "uni0487"}});
    GFEncodingNormalizerPDF_Simple simple(nimbus);
    GFEncodingNormalizerPDF_Single single(dejaVu, false, &manager, &preferred);
    GFEncodingNormalizerPDF_Composite composite(nimbus, &manager, &preferred);
    GFEncodingNormalizerPDF_Composite noManager(dejaVu, nullptr, &preferred);
    GFEncodingNormalizerPDF_Failing failing;
    struct Row {
        const char* what;
        GFEncodingNormalizerPDF_Base* worker;
        GBuffer bytes;
        GEncoding* source;
        bool embedded;
        int32_t reason;
    };
    const std::vector<Row> rows = {
        {"simple, vertical text", &simple, enctest::Bytes("0041"), vertical.Get(), true, 2},
        {"simple, a glyph without Unicode", &simple, enctest::Bytes("41"), unmapped.Get(), true, 2},
        // The glyph list has no name for an ideograph: no glyph name, reason 1.
        {"simple, no name for the character", &simple, Utf16Text(u"日").Bytes(),
         GUnicodeEncodingGet(), true, 1},
        {"simple, a name the font lacks", &simple, enctest::Bytes("80"), lacking.Get(), true, 2},
        {"single simple, vertical text", &single, enctest::Bytes("65E5"), vertical.Get(), false, 2},
        {"single simple, glyphs outside its encoding", &single, Utf16Text(u"\u03b1").Bytes(),
         GUnicodeEncodingGet(), false, 2},
        {"single simple, a glyph without Unicode", &single, enctest::Bytes("41"), unmapped.Get(),
         false, 1},
        {"composite, unembedded name-keyed CFF", &composite, Utf16Text(u"A").Bytes(),
         GUnicodeEncodingGet(), false, 2},
        {"composite, unembedded name-keyed CFF, no Unicode", &composite, enctest::Bytes("41"),
         unmapped.Get(), false, 1},
        {"composite without a manager", &noManager, Utf16Text(u"A").Bytes(), GUnicodeEncodingGet(),
         true, 0},
        {"failing", &failing, Utf16Text(u"A").Bytes(), GUnicodeEncodingGet(), true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FEncodingNormalizerPDFVariantsOutcome outcome =
            Call(*row.worker, row.bytes, row.source, row.embedded);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, row.reason);
    }
    // The simple worker refused every text before it needed a slot.
    EXPECT_EQ(simple.GetSlotCount(), 0);
    // A vertical text is refused before any slot is made.
    GFEncodingNormalizerPDF_Simple fresh(nimbus);
    EXPECT_EQ(Call(fresh, enctest::Bytes("0041"), vertical.Get(), true).reason, 2);
    EXPECT_EQ(fresh.GetSlotCount(), 0);
    EXPECT_EQ(cmaptest::ThrownFontCode([&] { failing.GetFont(); }), GFException::kUnknownFontError);
}

// Encodings built for Identity CMaps are found again only through ChooseCMap; others come from
// the cache without asking for a CMap.
TEST_F(GFEncodingNormalizerPDFVariantsTest, CompositeServesFromItsCacheExceptIdentity) {
    GFEncodingNormalizerPDF_Composite identity(dejaVu, &manager, &preferred);
    FEncodingNormalizerPDFVariantsOutcome first = RunText(identity, u"Ab", true);
    ASSERT_TRUE(first.ok);
    const size_t asked = manager.asked.size();
    ASSERT_GT(asked, 0u);
    FEncodingNormalizerPDFVariantsOutcome second = RunText(identity, u"bA", true);
    ASSERT_TRUE(second.ok);
    EXPECT_GT(manager.asked.size(), asked);
    EXPECT_EQ(ReadBack(*second.encoding, second.bytes), u"bA");

    GFEncodingNormalizerPDF_Composite japanese(ipa, &manager, &preferred);
    FEncodingNormalizerPDFVariantsOutcome nihon = RunText(japanese, u"日本", false);
    ASSERT_TRUE(nihon.ok);
    GBuffer ordering;
    dynamic_cast<GFEncodingComposite&>(*nihon.encoding).GetOrdering(ordering);
    EXPECT_EQ(GBuffer::ToStdString(ordering), "Japan1");
    const size_t before = manager.asked.size();
    FEncodingNormalizerPDFVariantsOutcome go = RunText(japanese, u"本日", false);
    ASSERT_TRUE(go.ok);
    EXPECT_EQ(manager.asked.size(), before);
    EXPECT_EQ(go.encoding.Get(), nihon.encoding.Get());
    EXPECT_EQ(ReadBack(*go.encoding, go.bytes), u"本日");
    // An embedded request has its own entries.
    FEncodingNormalizerPDFVariantsOutcome embedded = RunText(japanese, u"日本", true);
    ASSERT_TRUE(embedded.ok);
    EXPECT_NE(embedded.encoding.Get(), nihon.encoding.Get());
}

TEST_F(GFEncodingNormalizerPDFVariantsTest, CombinedWorkersPickTheirPart) {
    const auto vertical = CompositeSource(manager, GFFont(), "UniJIS-UCS2-V", false);
    struct Row {
        const char* what;
        bool trueType;
        GBuffer bytes;
        GEncoding* source;
        bool embedded;
        int32_t active;
        const char* kind;
        int32_t writingMode;
    };
    const GBuffer a = Utf16Text(u"A").Bytes();
    const std::vector<Row> rows = {
        {"TrueType, unembedded", true, a, GUnicodeEncodingGet(), false, 1, "GFEncodingSimple", 0},
        {"TrueType, embedded", true, a, GUnicodeEncodingGet(), true, 2, "GFEncodingComposite", 0},
        {"TrueType, unembedded, beyond the simple encoding", true, Utf16Text(u"\u03a9").Bytes(),
         GUnicodeEncodingGet(), false, 2, "GFEncodingComposite", 0},
        {"name-keyed CFF, horizontal", false, a, GUnicodeEncodingGet(), true, 1, "GFEncodingSimple",
         0},
        {"name-keyed CFF, vertical", false, enctest::Bytes("0041"), vertical.Get(), true, 2,
         "GFEncodingComposite", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GFEncodingNormalizerPDF_SUnEmbCEmb trueType(dejaVu, &manager, &preferred);
        GFEncodingNormalizerPDF_PreferSToC named(nimbus, &manager, &preferred);
        GFEncodingNormalizerPDF_Base& worker =
            row.trueType ? static_cast<GFEncodingNormalizerPDF_Base&>(trueType) : named;
        FEncodingNormalizerPDFVariantsOutcome outcome =
            Call(worker, row.bytes, row.source, row.embedded);
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(row.trueType ? trueType.GetActive() : named.GetActive(), row.active);
        EXPECT_EQ(GBuffer::ToStdString(outcome.encoding->GetName()), row.kind);
        EXPECT_EQ(outcome.encoding->GetWritingMode(), row.writingMode);
        worker.Commit();
        EXPECT_EQ(row.trueType ? trueType.GetActive() : named.GetActive(), 0);
    }
    // A committed simple result of the name-keyed font stays; a rolled back one goes.
    GFEncodingNormalizerPDF_PreferSToC named(nimbus, &manager, &preferred);
    FEncodingNormalizerPDFVariantsOutcome kept = RunText(named, u"\u03b1");
    named.Commit();
    FEncodingNormalizerPDFVariantsOutcome dropped = RunText(named, u"\u03b2");
    ASSERT_TRUE(kept.ok && dropped.ok);
    EXPECT_EQ(CodesOf(dropped.bytes), std::vector<int>{2});
    named.Rollback();
    FEncodingNormalizerPDFVariantsOutcome retaken = RunText(named, u"\u03b3");
    ASSERT_TRUE(retaken.ok);
    EXPECT_EQ(CodesOf(retaken.bytes), std::vector<int>{2});
    named.Rollback();
}

// Random Latin, Greek, Cyrillic and CJK texts into one embedded font, each accepted or rejected
// at random: codes 0 and 32 are never given out, no glyph holds two codes of a slot, a slot is
// opened only after the last one took a text, and every accepted text reads back and shows the
// glyphs fontTools finds for it.
TEST_F(GFEncodingNormalizerPDFVariantsTest, SimpleKeepsItsRulesOverARandomSequence) {
    QZV_NEED_TOOLS(fonttest::kPython);
    std::u16string pool = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZäöüßéèç";
    for (char16_t c = 0x3b1; c <= 0x3c9; ++c)
        pool += c;
    for (char16_t c = 0x430; c <= 0x44f; ++c)
        pool += c;
    pool += ExtraCharacters();
    const std::u16string cjk = u"日本語中文字";
    pool += cjk;
    // fontTools' glyph of every character of the pool, once.
    const std::vector<int> poolGlyphs = FontToolsGlyphs(kNimbusSans, pool);
    ASSERT_EQ(poolGlyphs.size(), pool.size());
    std::map<char16_t, int> glyphOf;
    for (size_t i = 0; i < pool.size(); ++i)
        glyphOf[pool[i]] = poolGlyphs[i];

    GFEncodingNormalizerPDF_Simple simple(nimbus);
    std::mt19937 random(20261218);
    int accepted = 0;
    int failed = 0;
    for (int round = 0; round < 600; ++round) {
        std::u16string text;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i)
            text += pool[random() % pool.size()];
        SCOPED_TRACE(HexUnits(text));
        const int slotsBefore = simple.GetSlotCount();
        const bool lastCommitted = slotsBefore > 0 && simple.IsSlotCommitted(slotsBefore - 1);
        FEncodingNormalizerPDFVariantsOutcome outcome = RunText(simple, text);
        if (simple.GetSlotCount() > slotsBefore) {
            EXPECT_EQ(simple.GetSlotCount(), slotsBefore + 1);
            EXPECT_TRUE(slotsBefore == 0 || lastCommitted);
        }
        if (!outcome.ok) {
            ++failed;
            EXPECT_NE(text.find_first_of(cjk), std::u16string::npos);
            continue;
        }
        for (int code : CodesOf(outcome.bytes)) {
            ASSERT_NE(code, 0);
            ASSERT_NE(code, 32);
        }
        EXPECT_EQ(ReadBack(*outcome.encoding, outcome.bytes), text);
        std::vector<int> expected;
        for (char16_t c : text)
            expected.push_back(glyphOf[c]);
        EXPECT_EQ(GlyphsOf(*outcome.encoding, outcome.bytes), expected);
        if (random() % 10 < 7) {
            simple.Commit();
            ++accepted;
        } else {
            simple.Rollback();
        }
        for (int32_t slot = 0; slot < simple.GetSlotCount(); ++slot) {
            GFEncodingSimple& encoding = *simple.GetSlotEncoding(slot);
            std::set<std::string> names;
            for (int code = 1; code < 256; ++code) {
                if (code == 32 || !simple.IsCodeUsed(slot, code))
                    continue;
                GBuffer name;
                ASSERT_TRUE(
                    encoding.CodeToGlyphName(GShortString(static_cast<uint8_t>(code)), name));
                EXPECT_TRUE(names.insert(GBuffer::ToStdString(name)).second)
                    << GBuffer::ToStdString(name) << " holds two codes of slot " << slot;
            }
            const GBuffer* atZero = encoding.FindDifference(0);
            const GBuffer* atSpace = encoding.FindDifference(32);
            EXPECT_TRUE(!atZero || GBuffer::ToStdString(*atZero) == ".notdef");
            EXPECT_TRUE(!atSpace || GBuffer::ToStdString(*atSpace) == "space");
        }
    }
    EXPECT_GT(accepted, 200);
    EXPECT_GT(failed, 0);
    EXPECT_GE(simple.GetSlotCount(), 2);
}

} // namespace
