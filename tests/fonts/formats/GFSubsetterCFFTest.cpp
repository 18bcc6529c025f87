/*
 * Exercises the CFF subsetter from input to written program. A font set built from a small spec,
 * converted from Type 1 or loaded from a font file goes into a subsetter, text is added through an
 * encoding that turns codes into glyphs, and then the tag or the subset is made. CreateSubset
 * rewrites the subsetter's own font set, so checks on that set come after it when they concern the
 * result. The written bytes are judged by a Python reference script and by FreeType outlines,
 * while problems are read from the GFReport passed along.
 */
#include "fonts/formats/GFSubsetterCFF.h"

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFKinds.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"
#include "tests/fonts/formats/SubsetSupport.h"
#include "tests/fonts/formats/Type1TestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
using cstest::Charstring;
using cstest::FontSpec;
using cstest::MakeFont;

namespace {

const std::string kReference = std::string(QZV_SOURCE_DIR) + "/tests/fonts/subset_reference.py";

// The arguments become part of a shell command line, so callers put quotes around paths.
std::string FSubsetterCFFReference(const std::string& args) {
    return fonttest::Shell(std::string(fonttest::kPython) + " " + kReference + " " + args);
}

// The facts the reference script prints about a subset, by their first word.
std::map<std::string, std::vector<std::string>> Dump(const std::string& cffBytes) {
    // Each call overwrites the same scratch file. The facts are returned by value, so an earlier
    // result stays valid after the next call.
    const std::string path = fonttest::ScratchPath("subset.cff");
    fonttest::WriteWholeFile(path, cffBytes);
    std::map<std::string, std::vector<std::string>> facts;
    std::istringstream lines(FSubsetterCFFReference("dump '" + path + "'"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Looking the key up before reading any values creates an entry even for a line with
        // nothing after its key. Tests can then use at() and check for an empty list.
        std::vector<std::string>& values = facts[key];
        for (std::string word; words >> word;)
            values.push_back(word);
    }
    return facts;
}

// Joins with single blanks, which allows a list of facts to be compared as one string; an empty
// list gives an empty string.
std::string FSubsetterCFFJoined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// A simple encoding on the font's built-in encoding whose codes are the glyph indexes.
class BuiltInGlyphBytes : public GFEncodingSimple {
public:
    BuiltInGlyphBytes() { SetBaseEncodingName(GBuffer("BuiltInEncoding")); }
    // Answers true for any code, even one past the font's last glyph. A single byte limits the
    // reachable glyphs to 0 through 255.
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        glyph = code.FirstByte();
        return true;
    }
};

// A composite encoding over Identity-H whose two-byte codes are the glyph indexes or CIDs.
class IdentityGlyphs : public GFEncodingComposite {
public:
    // Identity-H cuts text into two-byte codes, so a text of odd length cannot be split with this
    // encoding.
    IdentityGlyphs() {
        SetCMap(enctest::PublishedCMap("Identity-H"));
        SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    }
    // The code value passes through unchanged, high byte first: 01 2B is 299. Whether that number
    // means a glyph index or a CID depends on the font being subset.
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        glyph = int32_t(code.Value16());
        return true;
    }
};

// A simple encoding on the built-in one whose code k reaches the k-th glyph of a list.
class GlyphTable : public GFEncodingSimple {
public:
    explicit GlyphTable(std::vector<int32_t> glyphs) : mGlyphs(std::move(glyphs)) {
        SetBaseEncodingName(GBuffer("BuiltInEncoding"));
    }
    // With the list {4, 9}, code 1 reaches glyph 9 and code 2 is refused. Codes are single bytes,
    // so entries from position 256 on could not be reached.
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        if (code.FirstByte() >= mGlyphs.size())
            return false;
        glyph = mGlyphs[code.FirstByte()];
        return true;
    }

private:
    std::vector<int32_t> mGlyphs;
};

// Keeps only the low byte of each value, so the values must be below 256; 256 would turn into code
// 0.
GBuffer ByteCodes(const std::vector<int32_t>& glyphs) {
    GBuffer bytes;
    for (const int32_t glyph : glyphs) {
        const uint8_t byte = uint8_t(glyph);
        bytes.Append(&byte, 1);
    }
    return bytes;
}

// Writes each value as two bytes, high byte first, to match Identity-H: 299 becomes 01 2B. Values
// must fit in 16 bits.
GBuffer TwoByteCodes(const std::vector<int32_t>& glyphs) {
    GBuffer bytes;
    for (const int32_t glyph : glyphs) {
        const uint8_t pair[2] = {uint8_t(glyph >> 8), uint8_t(glyph)};
        bytes.Append(pair, 2);
    }
    return bytes;
}

// A test font set with its one name; without a charset every glyph's SID is its index.
std::unique_ptr<GFCFFFontSet> NamedFont(const FontSpec& spec) {
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    // The subsetter reports a set with two names as an error, so each made-up font gets exactly
    // one here; a test that wants another number overwrites it.
    set->names.SetItems(cstest::Items({cstest::Bytes{'T', 'e', 's', 't'}}));
    return set;
}

// Returns an empty string when no stream was produced, so callers can test for failure without
// touching a null pointer. The kind is expected to be set either way. Text has to be added first,
// and the subsetter's font set holds the subset afterwards.
std::string Subset(GFSubsetterCFF& subsetter, GFReport& report) {
    std::unique_ptr<GInStream> out;
    GName kind;
    subsetter.CreateSubset(out, GBuffer("ABCDEF+Test"), kind, &report);
    EXPECT_EQ(kind, GFKinds::FontCFF());
    return out ? subsettest::AllBytes(*out) : std::string();
}

// The cast is unchecked, so the Top DICT must have a CharStrings entry that really is an INDEX.
// The pointer leads into the subsetter's font set, and what it shows depends on whether
// CreateSubset has already run.
GFCFFIndex* CharStringsOf(const GFSubsetterCFF& subsetter) {
    GFCFFObject* value = subsetter.GetFontSet()->topDicts.GetDict(0)->FindValue(kCFFOpCharStrings);
    return static_cast<GFCFFIndex*>(value);
}

// Copies the bytes out, so the result can be compared or kept without regard to later changes of
// the index.
std::vector<cstest::Bytes> ItemsOf(const GFCFFIndex& index) {
    GTable<GBuffer> items;
    index.GetItems(items);
    std::vector<cstest::Bytes> out;
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        const auto* data = reinterpret_cast<const uint8_t*>(items[i].Data());
        out.emplace_back(data, data + items[i].Length());
    }
    return out;
}

// Keeps the order of the messages, so a comparison with a list checks both how many there are and
// their sequence.
std::vector<int32_t> Codes(const GTable<GLocalizedMessage>& messages) {
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        codes.push_back(messages[i].GetID());
    return codes;
}

// Whether the message is the code's, placed at the path when one is given.
bool IsProblem(const GLocalizedMessage& message, int32_t code, const std::string& path) {
    // The path is part of the message text only, as in "TopDictIndex/0: ...". With a path the
    // whole text is compared, without one just the code.
    const std::string text = fonttest::Utf8(message.GetText());
    const std::string own = fonttest::Utf8(GLocalizedMessage(code).GetText());
    return path.empty() ? message.GetID() == code : text == path + ": " + own;
}

// The first face of a font file, or face index of a collection.
GFFont FSubsetterCFFFaceOf(const std::string& path, int32_t index = 0) {
    // A file that cannot be opened gives an empty GFFont and no exception here, which is why tests
    // check IsEmpty() before using the result.
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(path.c_str()), index);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// ---------------------------------------------------------------------------------------------
// Subset tags

TEST(GFSubsetterCFFTest, TagsAreTheFoldedMD4OfTheKeptGlyphs) {
    // The lists leave out glyph 0, which a subset keeps in any case. The reference therefore gets
    // it put in front: {5, 9} is passed as "0,5,9" and the empty list as "0".
    const std::vector<std::vector<int32_t>> sets = {
        {}, {5, 9}, {1, 2, 3, 4, 5, 6, 7, 8}, {255, 256, 299}, {65, 66, 67, 97, 98, 99}};
    std::string args;
    for (const auto& glyphs : sets) {
        std::string list = "0";
        for (const int32_t g : glyphs)
            list += "," + std::to_string(g);
        args += " " + list;
    }
    // The script is run once for all lists and prints one word for each. The loop below must go
    // through the sets in the same order to pair the words up.
    std::istringstream expected(FSubsetterCFFReference("tag" + args));
    for (const auto& glyphs : sets) {
        SCOPED_TRACE(testing::PrintToString(glyphs));
        FontSpec spec;
        // 300 glyphs make 299, the largest index in the lists, the last glyph of the font.
        spec.glyphCount = 300;
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        // The empty list gives an empty text, which has to succeed as well.
        ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes(glyphs), *encoding, &report));
        GBuffer tag;
        subsetter.MakeSubsetTag(tag);
        std::string want;
        expected >> want;
        EXPECT_EQ(GBuffer::ToStdString(tag), want + "+");
    }
}

TEST(GFSubsetterCFFTest, ACollidingTagCountsUpFromItsFirstLetter) {
    // The first letter is the lowest digit of a base-26 number. In "ZBCDEF" Z wraps to A and
    // carries into B, giving "ACCDEF"; a carry out of the last letter is dropped, so "ZZZZZZ"
    // starts over at "AAAAAA".
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"ABCDEF", "BBCDEF"},
        {"ZBCDEF", "ACCDEF"},
        {"ZZZZZY", "AAAAAZ"},
        {"ZZZZZZ", "AAAAAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Exactly six letters and no terminating zero, so the length must be given when a string
        // is made from them.
        char letters[6];
        std::copy(c.from, c.from + 6, letters);
        AdvanceSubsetTag(letters);
        EXPECT_EQ(std::string(letters, 6), c.to);
    }

    // Two subsetters of one font and glyph set, one tag set: the second tag is the next one;
    // with that one taken too, a third is the one after.
    std::set<GBuffer> used;
    std::vector<std::string> tags;
    for (int n = 0; n < 3; ++n) {
        FontSpec spec;
        spec.glyphCount = 20;
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({3, 17}), *encoding, &report));
        // The set is shared by pointer and lives outside the loop, so every round sees the tags of
        // the rounds before. It must be set before the tag is made, because MakeSubsetTag both
        // looks for a free tag and records the one it picks.
        subsetter.SetUsedTags(&used);
        GBuffer tag;
        subsetter.MakeSubsetTag(tag);
        tags.push_back(GBuffer::ToStdString(tag));
    }
    std::istringstream expected(FSubsetterCFFReference("tag 0,3,17"));
    std::string first;
    expected >> first;
    char letters[6];
    std::copy(first.begin(), first.end(), letters);
    EXPECT_EQ(tags[0], first + "+");
    // The expected tags are derived by stepping the reference tag, so this part relies on the
    // letter cases checked above.
    AdvanceSubsetTag(letters);
    EXPECT_EQ(tags[1], std::string(letters, 6) + "+");
    AdvanceSubsetTag(letters);
    EXPECT_EQ(tags[2], std::string(letters, 6) + "+");
    EXPECT_EQ(used.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Preparation of the Top DICT and glyph 0

TEST(GFSubsetterCFFTest, PreparationMovesROSFirstAndDropsCIDKeysOfANameKeyedFont) {
    // A CID-keyed font whose ROS is the third entry.
    {
        FontSpec spec;
        spec.cid = true;
        spec.glyphCount = 3;
        spec.fontDicts = 1;
        spec.fdSelect = {0, 0, 0, 0};
        std::unique_ptr<GFCFFFontSet> set = NamedFont(spec);
        GFCFFDict* top = set->topDicts.GetDict(0);
        // Moves ROS from the front to the third place. The assertion after it makes sure that the
        // disorder is really there before the subsetter sees it.
        top->MoveEntry(0, 2);
        ASSERT_EQ(top->GetOperator(2), kCFFOpROS);
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), std::move(set), &report);
        // Construction alone repairs the font and tells of it in a warning; neither text nor
        // CreateSubset is needed. The CFF format requires ROS to be the first entry of a CID-keyed
        // Top DICT.
        ASSERT_EQ(report.GetWarnings().GetCount(), 1);
        EXPECT_TRUE(IsProblem(report.GetWarnings()[0], 700334, "TopDictIndex/0"))
            << fonttest::Utf8(report.GetWarnings()[0].GetText());
        EXPECT_FALSE(report.HasErrors());
        EXPECT_TRUE(subsetter.IsCID());
        EXPECT_EQ(subsetter.GetFontSet()->topDicts.GetDict(0)->GetOperator(0), kCFFOpROS);
    }
    // A name-keyed font carrying FDSelect.
    {
        FontSpec spec;
        spec.glyphCount = 3;
        spec.fdSelect = {0, 0, 0, 0};
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        ASSERT_EQ(report.GetWarnings().GetCount(), 1);
        EXPECT_TRUE(IsProblem(report.GetWarnings()[0], 700333, "TopDictIndex/0/FDSelect"))
            << fonttest::Utf8(report.GetWarnings()[0].GetText());
        EXPECT_FALSE(report.HasErrors());
        EXPECT_FALSE(subsetter.IsCID());
        // A negative position means that the operator is absent: the entry was removed, and the
        // font stays name-keyed.
        EXPECT_LT(subsetter.GetFontSet()->topDicts.GetDict(0)->FindOperator(kCFFOpFDSelect), 0);
    }
}

TEST(GFSubsetterCFFTest, StructuralFaultsMakeTheSubsetterUnusable) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the set they are given.
        void (*spoil)(GFCFFFontSet& set);
        int32_t code;
        const char* path;
    };
    // Each entry damages an otherwise good three-glyph font in one place. The last adds ROS to a
    // name-keyed font, which makes it CID-keyed without an FDArray; its strings 391 and 392 are
    // the first two numbers after the standard strings 0 to 390.
    const Case cases[] = {
        {"two names",
         [](GFCFFFontSet& set) {
             set.names.SetItems(cstest::Items({cstest::Bytes{'A'}, cstest::Bytes{'B'}}));
         },
         700331, ""},
        {"no CharStrings",
         [](GFCFFFontSet& set) { set.topDicts.GetDict(0)->RemoveOperator(kCFFOpCharStrings); },
         700321, ""},
        {"CharStrings not an INDEX",
         [](GFCFFFontSet& set) {
             GFCFFDict* top = set.topDicts.GetDict(0);
             top->SetValue(top->FindOperator(kCFFOpCharStrings), cstest::Operands({5}));
         },
         700306, "TopDictIndex/0/CharStrings"},
        {"CID-keyed without FDArray",
         [](GFCFFFontSet& set) {
             set.topDicts.GetDict(0)->AddEntry(kCFFOpROS, cstest::Operands({391, 392, 0}),
                                               CFFEntryKind::Operands);
         },
         700335, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontSpec spec;
        spec.glyphCount = 3;
        std::unique_ptr<GFCFFFontSet> set = NamedFont(spec);
        c.spoil(*set);
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), std::move(set), &report);
        // Only the first error is compared, so one fault may lead to further messages. The
        // assertion has to come first because the next line reads element 0.
        ASSERT_GT(report.GetErrors().GetCount(), 0);
        EXPECT_TRUE(IsProblem(report.GetErrors()[0], c.code, c.path))
            << fonttest::Utf8(report.GetErrors()[0].GetText());
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        EXPECT_FALSE(subsetter.AddGlyphs(TwoByteCodes({1}), *encoding, &report));
        // A usable subsetter includes glyph 0 from construction on. Here even that one is missing.
        EXPECT_FALSE(subsetter.IsGlyphIncluded(0));
    }
}

TEST(GFSubsetterCFFTest, AFailingNotdefBecomesEndcharWithoutAProblem) {
    FontSpec spec;
    // callsubr with nothing on the stack.
    spec.glyphs = {cstest::Bytes{10}};
    // Only glyph 0 is spelled out; the spec fills the other three with a bare endchar, as the
    // comparison further down shows.
    spec.glyphCount = 4;
    GFReport report;
    GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
    EXPECT_TRUE(report.GetErrors().GetCount() == 0 && report.GetWarnings().GetCount() == 0);
    // Glyph 0 is tracked during construction, before any text. Its failing charstring was replaced
    // there, which is why the report is still empty.
    EXPECT_TRUE(subsetter.IsGlyphIncluded(0));
    // A text that reaches glyph 0 (codes without a glyph do) is no failure.
    GSharedObject<BuiltInGlyphBytes> encoding(new BuiltInGlyphBytes);
    EXPECT_TRUE(subsetter.AddGlyphs(ByteCodes({0, 2}), *encoding, &report));
    EXPECT_FALSE(report.HasErrors());
    const std::string bytes = Subset(subsetter, report);
    ASSERT_FALSE(bytes.empty());
    // Glyphs 0 and 2 of four are kept, and glyph 2 moves to position 1. Both are the single byte
    // 14, endchar: the first by replacement, the second from the start.
    EXPECT_EQ(ItemsOf(*CharStringsOf(subsetter)), (std::vector<cstest::Bytes>{{14}, {14}}));
    const auto facts = Dump(bytes);
    EXPECT_EQ(facts.at("charstrings"), std::vector<std::string>{"2"});
}

// ---------------------------------------------------------------------------------------------
// Subsets of made-up fonts

TEST(GFSubsetterCFFTest, SimpleAndCompositeEncodingsOfANameKeyedFont) {
    // No charset: the predefined ISOAdobe one gives glyph i the standard string i.
    const std::string names = fonttest::Python(R"(
from fontTools.cffLib import cffStandardStrings as s
from fontTools.encodings.StandardEncoding import StandardEncoding as e
print(s[5], s[9], e.index(s[5]), e.index(s[9]))
)");
    // The script prints two glyph names and their standard codes on one line, so the four words
    // must be read in that order.
    std::istringstream words(names);
    std::string five, nine, codeFive, codeNine;
    words >> five >> nine >> codeFive >> codeNine;

    // Through the built-in encoding: three glyphs, renumbered, with an Encoding of their own.
    {
        FontSpec spec;
        spec.glyphCount = 12;
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        GSharedObject<BuiltInGlyphBytes> encoding(new BuiltInGlyphBytes);
        ASSERT_TRUE(subsetter.AddGlyphs(ByteCodes({0, 5, 9}), *encoding, &report));
        // A simple encoding on the built-in one leaves the subsetter free to renumber: source
        // glyphs 0, 5 and 9 become 0, 1 and 2.
        EXPECT_FALSE(subsetter.KeepsGlyphIds());
        const auto facts = Dump(Subset(subsetter, report));
        EXPECT_FALSE(report.HasErrors());
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("charstrings")), "3");
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("charset")), ".notdef " + five + " " + nine);
        // Codes in the new Encoding follow the glyph names and not the codes of the text. Glyph 5
        // is "dollar" and is listed under its standard code 36, although the text reached it with
        // code 5.
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("encoding")),
                  codeFive + "=" + five + " " + codeNine + "=" + nine);
    }
    // Through a composite encoding the positions stay.
    {
        FontSpec spec;
        spec.glyphCount = 12;
        // Glyph 5 gets a real outline so that a kept glyph can be told from a blanked one; a bare
        // endchar would look the same in both cases.
        spec.glyphs = {cstest::Bytes{14}, cstest::Bytes{14},
                       cstest::Bytes{14}, cstest::Bytes{14},
                       cstest::Bytes{14}, Charstring("10 20 rmoveto 30 0 rlineto endchar")};
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({0, 5, 9}), *encoding, &report));
        EXPECT_TRUE(subsetter.KeepsGlyphIds());
        const auto facts = Dump(Subset(subsetter, report));
        EXPECT_FALSE(report.HasErrors());
        const std::vector<cstest::Bytes> items = ItemsOf(*CharStringsOf(subsetter));
        // Positions run up to the highest glyph used, so glyph 9 makes 10 entries and glyphs 10
        // and 11 are cut off. The gaps in between are filled with endchar.
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[5], Charstring("10 20 rmoveto 30 0 rlineto endchar"));
        for (const int32_t unused : {1, 2, 3, 4, 6, 7, 8})
            EXPECT_EQ(items[size_t(unused)], cstest::Bytes{14}) << unused;
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("charstrings")), "10");
        // cffLib names the repeated .notdef entries .notdef#1 and so on.
        const std::vector<std::string>& charset = facts.at("charset");
        ASSERT_EQ(charset.size(), 10u);
        EXPECT_EQ(charset[5], five);
        EXPECT_EQ(charset[9], nine);
        for (const int32_t unused : {1, 2, 3, 4, 6, 7, 8})
            EXPECT_EQ(charset[size_t(unused)].rfind(".notdef", 0), 0u) << charset[size_t(unused)];
        // No Encoding of its own is made in this case; the reader reports the predefined one.
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("encoding")), "StandardEncoding");
    }
}

TEST(GFSubsetterCFFTest, SubroutineIndexesKeepTheirBias) {
    struct Case {
        const char* what;
        // Numbers of local and global subroutines in the source font.
        int32_t locals;
        const char* glyph;
        int32_t globals;
        // Expected counts afterwards; -1: no Subrs entry.
        int32_t localsAfter;
        int32_t globalsAfter;
    };
    // The bias depends on the number of subroutines: 107 below 1240, then 1131. Cutting 2000 down
    // to the 4 needed would change it to 107, and the call -1128 would miss, so 1240 stay. With
    // 1000 the bias is 107 before and after, so 4 are enough. The global call -105 reaches item 2,
    // which leaves 3.
    const Case cases[] = {
        // Bias 1131: item 3 is called as 3 - 1131.
        {"2000 local", 2000, "-1128 callsubr endchar", 3, 1240, 0},
        // Bias 107.
        {"1000 local", 1000, "-104 callsubr endchar", 3, 4, 0},
        {"unused local and global", 5, "endchar", 5, -1, 0},
        {"global", 0, "-105 callgsubr endchar", 4, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontSpec spec;
        // Glyph 1 makes the call; glyph 0 is a bare endchar so that it uses no subroutine itself.
        spec.glyphs = {cstest::Bytes{14}, Charstring(c.glyph)};
        spec.glyphCount = 3;
        spec.localSubrs = cstest::Returns(c.locals);
        spec.globalSubrs = cstest::Returns(c.globals);
        GFReport report;
        GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({1}), *encoding, &report));
        const std::string bytes = Subset(subsetter, report);
        EXPECT_FALSE(report.HasErrors());
        ASSERT_FALSE(bytes.empty());
        const auto facts = Dump(bytes);
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("subrs")), std::to_string(c.localsAfter));
        EXPECT_EQ(FSubsetterCFFJoined(facts.at("gsubrs")), std::to_string(c.globalsAfter));
        // Only the called item keeps its bytes.
        const GFCFFDict* top = subsetter.GetFontSet()->topDicts.GetDict(0);
        // Either the Private DICT or its Subrs entry may be absent after subsetting, so both
        // lookups allow for null.
        const auto* priv = static_cast<const GFCFFDict*>(top->FindValue(kCFFOpPrivate));
        const GFCFFObject* subrs = priv ? priv->FindValue(kCFFOpSubrs) : nullptr;
        // Picks the index that still has items. When neither has any, the pointer stays null and
        // the byte check is skipped.
        const GFCFFIndex* called =
            c.localsAfter > 0
                ? static_cast<const GFCFFIndex*>(subrs)
                : (c.globalsAfter > 0 ? &subsetter.GetFontSet()->globalSubrs : nullptr);
        if (called) {
            const std::vector<cstest::Bytes> items = ItemsOf(*called);
            // Unused items before the called one are emptied, not removed, because removal would
            // shift the numbers in the calls. Byte 11 is the return operator that the test
            // subroutines consist of. The local cases call item 3 and the global case item 2.
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(items[i], i == 3 || (c.globalsAfter > 0 && i == 2) ? cstest::Bytes{11}
                                                                             : cstest::Bytes{})
                    << i;
        }
    }
}

TEST(GFSubsetterCFFTest, TextTheEncodingCannotSplitTracksNothing) {
    FontSpec spec;
    spec.glyphCount = 10;
    GFReport report;
    GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    GBuffer text = TwoByteCodes({5});
    // Makes the text three bytes long: one complete code for glyph 5 and half of another.
    const uint8_t odd = 7;
    text.Append(&odd, 1);
    EXPECT_FALSE(subsetter.AddGlyphs(text, *encoding, &report));
    EXPECT_EQ(Codes(report.GetErrors()), std::vector<int32_t>{700207});
    // The complete first code is not tracked either, so a text has to split into codes as a whole
    // before any glyph is taken from it.
    EXPECT_FALSE(subsetter.IsGlyphIncluded(5));
}

TEST(GFSubsetterCFFTest, AGlyphThatFailsEndsTheTextButKeepsWhatCameBefore) {
    FontSpec spec;
    // Glyph 2 is a callsubr with an empty stack and fails. The same charstring in glyph 0 would be
    // replaced quietly; in any other glyph it is an error.
    spec.glyphs = {cstest::Bytes{14}, cstest::Bytes{14}, cstest::Bytes{10}};
    spec.glyphCount = 4;
    GFReport report;
    GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    EXPECT_FALSE(subsetter.AddGlyphs(TwoByteCodes({1, 2, 3}), *encoding, &report));
    EXPECT_TRUE(report.HasErrors());
    EXPECT_TRUE(subsetter.IsGlyphIncluded(1));
    EXPECT_FALSE(subsetter.IsGlyphIncluded(2));
    // Glyph 3 is sound but comes after the failing one, so it is never reached. Glyph 1 stays
    // tracked although the call returned false.
    EXPECT_FALSE(subsetter.IsGlyphIncluded(3));
}

// ---------------------------------------------------------------------------------------------
// Real fonts

TEST(GFSubsetterCFFTest, FSTypeGoesIntoAPostScriptString) {
    constexpr const char* kFont = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
    const std::string fsType = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
print(TTFont(sys.argv[1])['OS/2'].fsType)
)",
                                                kFont);
    // The printed value ends in a newline, which substr removes. The reference script shows blanks
    // as \x20, so the whole string arrives as one word of the dump; a value of 4 would read
    // '/FSType\x204\x20def\n'.
    const std::string text = "'/FSType\\x20" + fsType.substr(0, fsType.size() - 1) + "\\x20def\\n'";
    const GFFont font = FSubsetterCFFFaceOf(kFont);
    ASSERT_FALSE(font.IsEmpty());
    GFReport report;
    GFSubsetterCFF subsetter(font, &report);
    ASSERT_FALSE(report.HasErrors());
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({36}), *encoding, &report));
    const auto facts = Dump(Subset(subsetter, report));
    ASSERT_FALSE(facts.at("strings").empty());
    // The string is added at the end of the String INDEX, so it is the last one listed.
    EXPECT_EQ(facts.at("strings").back(), text);

    // With a PostScript entry pointing at a custom string, that string is replaced: subset the
    // subset, whose PostScript entry is the one just added.
    const std::string path = fonttest::ScratchPath("withfstype.cff");
    {
        std::unique_ptr<GInStream> out;
        GName kind;
        GFReport second;
        GFSubsetterCFF again(font, &second);
        ASSERT_TRUE(again.AddGlyphs(TwoByteCodes({36}), *encoding, &second));
        again.CreateSubset(out, GBuffer("Sub"), kind, &second);
        // The stream must exist before it is dereferenced on the next line.
        ASSERT_TRUE(out);
        fonttest::WriteWholeFile(path, subsettest::AllBytes(*out));
    }
    const GFFont bare = FSubsetterCFFFaceOf(path);
    ASSERT_FALSE(bare.IsEmpty());
    // Starts at -1 so that a call that sets nothing cannot pass for a real value. A bare CFF file
    // has no OS/2 table, so the bits have to come from the PostScript string.
    int32_t bits = -1;
    ASSERT_TRUE(bare.GetFSType(bits));
    EXPECT_EQ(std::to_string(bits) + "\n", fsType);
    GFReport third;
    GFSubsetterCFF subsetOfSubset(bare, &third);
    ASSERT_FALSE(third.HasErrors());
    const GFCFFIndex& strings = subsetOfSubset.GetFontSet()->strings;
    EXPECT_EQ(ItemsOf(strings).size(), size_t(strings.GetCount()));
    int32_t copies = 0;
    // rfind with position 0 matches only at the start of the string, so this counts the strings
    // that begin with /FSType.
    for (const cstest::Bytes& item : ItemsOf(strings))
        copies += std::string(item.begin(), item.end()).rfind("/FSType", 0) == 0;
    EXPECT_EQ(copies, 1);
}

TEST(GFSubsetterCFFTest, CIDKeyedOpenTypeSubsetGivesSourceGlyphsAsCIDs) {
    const GFFont font = FSubsetterCFFFaceOf(fonttest::kNotoCJK, 1);
    ASSERT_FALSE(font.IsEmpty());
    GFReport report;
    GFSubsetterCFF subsetter(font, &report);
    ASSERT_FALSE(report.HasErrors());
    EXPECT_TRUE(subsetter.IsCID());
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({7, 12}), *encoding, &report));
    const auto facts = Dump(Subset(subsetter, report));
    EXPECT_FALSE(report.HasErrors());
    // The source glyph indexes 7 and 12 turn into CIDs of the subset, while the glyphs themselves
    // move to positions 1 and 2.
    EXPECT_EQ(FSubsetterCFFJoined(facts.at("charset")), ".notdef cid00007 cid00012");
    // Three charstrings and no gaps, although the encoding is composite: the charset of a
    // CID-keyed font ties CIDs to positions. A name-keyed font needs fillers to keep its numbers
    // instead.
    EXPECT_EQ(FSubsetterCFFJoined(facts.at("charstrings")), "3");
}

// Subsets of real fonts: FreeType opens each, every kept glyph draws as in the source, and
// fontTools' own subsetter keeps exactly the same glyphs.
TEST(GFSubsetterCFFTest, RealFontSubsetsDrawLikeTheirSources) {
    // The FreeType library is declared before the loop so that it outlives the faces opened from
    // it in each round.
    subsettest::FreeType freeType;
    struct Case {
        std::string path;
        int32_t face;
    };
    std::vector<Case> cases = {{fonttest::kNotoCJK, 1}};
    for (const char* name : {"NimbusSans-Regular", "NimbusRoman-BoldItalic", "C059-Roman",
                             "NimbusMonoPS-Regular", "D050000L", "StandardSymbolsPS"})
        cases.push_back({std::string("/usr/share/fonts/opentype/urw-base35/") + name + ".otf", 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        subsettest::Face source(freeType.Get(), c.path, c.face);
        ASSERT_NE(source.Get(), nullptr);
        const int32_t count = int32_t(source.Get()->num_glyphs);
        const std::vector<int32_t> glyphs = subsettest::SpreadGlyphs(count, 100);
        const GFFont font = FSubsetterCFFFaceOf(c.path, c.face);
        GFReport report;
        GFSubsetterCFF subsetter(font, &report);
        ASSERT_FALSE(report.HasErrors());
        // A CID-keyed font is reached by glyph index through two-byte codes; a name-keyed one
        // through a simple encoding, so that its glyphs are renumbered.
        const bool cid = subsetter.IsCID();
        if (cid) {
            GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
            ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes(glyphs), *encoding, &report));
        } else {
            // The codes are simply 0, 1, 2 and so on: code k reaches glyphs[k] through the table.
            // This brings glyph indexes above 255 within reach of one-byte codes, as long as the
            // list itself has at most 256 entries.
            std::vector<int32_t> codes(glyphs.size());
            for (size_t k = 0; k < glyphs.size(); ++k)
                codes[k] = int32_t(k);
            GSharedObject<GlyphTable> encoding(new GlyphTable(glyphs));
            ASSERT_TRUE(subsetter.AddGlyphs(ByteCodes(codes), *encoding, &report));
            EXPECT_FALSE(subsetter.KeepsGlyphIds());
        }
        const std::string bytes = Subset(subsetter, report);
        ASSERT_FALSE(report.HasErrors());
        subsettest::Face subset(freeType.Get(), bytes);
        ASSERT_NE(subset.Get(), nullptr) << subset.Error();

        std::string list;
        for (const int32_t g : glyphs)
            list += (list.empty() ? "" : ",") + std::to_string(g);
        // The script gets the source font, its face index and the glyph list, and answers with
        // glyph names. The result can be longer than the list, since the closure adds glyphs that
        // others are built from.
        std::istringstream closure(FSubsetterCFFReference("closure '" + c.path + "' " +
                                                          std::to_string(c.face) + " " + list));
        std::set<std::string> expected;
        for (std::string name; closure >> name;)
            expected.insert(name);

        std::set<std::string> kept;
        int32_t compared = 0;
        if (cid) {
            // A CID-keyed subset is loaded by CID, which is the source glyph index.
            std::vector<int32_t> all = glyphs;
            // Glyph 0 is kept without being asked for, so it joins the comparison and the expected
            // count. The count works out only if the list does not contain 0 already.
            all.insert(all.begin(), 0);
            for (const int32_t g : all) {
                EXPECT_EQ(subsettest::Outline(subset.Get(), FT_UInt(g), g != 0),
                          subsettest::Outline(source.Get(), FT_UInt(g), g != 0))
                    << g;
                ++compared;
            }
            EXPECT_EQ(FSubsetterCFFJoined(Dump(bytes).at("charstrings")),
                      std::to_string(all.size()));
        } else {
            for (FT_UInt k = 0; k < FT_UInt(subset.Get()->num_glyphs); ++k) {
                // Renumbering breaks the link by index, so the name leads from each subset glyph
                // back to its source.
                const std::string name = subsettest::GlyphName(subset.Get(), k);
                kept.insert(name);
                // FreeType returns 0 for a name it does not know, which would compare the glyph
                // with .notdef. The comparison of the name sets below catches such a stray name.
                const FT_UInt from = FT_Get_Name_Index(source.Get(), name.c_str());
                EXPECT_EQ(subsettest::Outline(subset.Get(), k, k != 0),
                          subsettest::Outline(source.Get(), from, k != 0))
                    << name;
                ++compared;
            }
            // Nothing else survives: as many glyphs as fontTools keeps, and the same ones.
            EXPECT_EQ(size_t(subset.Get()->num_glyphs), expected.size());
            EXPECT_EQ(kept, expected);
            // cffLib reads the program, glyph for glyph.
            EXPECT_EQ(FSubsetterCFFJoined(Dump(bytes).at("charstrings")),
                      std::to_string(subset.Get()->num_glyphs));
        }
        // Guards against a round that passes because hardly any glyph was compared.
        EXPECT_GT(compared, 50);
    }
}

} // namespace

namespace {

TEST(GFSubsetterCFFTest, Type1CharstringsLeaveAsType2) {
    FontSpec spec;
    spec.charstringType = 1;
    // In Type 1, hsbw gives the left side bearing and the advance width, so these glyphs are 500
    // and 600 wide. Type 2 has neither hsbw nor closepath, so the charstrings cannot be copied as
    // they are.
    spec.glyphs = {Charstring("0 500 hsbw endchar"),
                   Charstring("0 600 hsbw 10 20 rmoveto 30 0 rlineto 0 40 rlineto closepath "
                              "endchar")};
    spec.glyphCount = 3;
    GFReport report;
    GFSubsetterCFF subsetter(GFFont(), NamedFont(spec), &report);
    GSharedObject<BuiltInGlyphBytes> encoding(new BuiltInGlyphBytes);
    ASSERT_TRUE(subsetter.AddGlyphs(ByteCodes({1}), *encoding, &report));
    // Set before Subset(), which is where the charstrings are written out.
    subsetter.SetCheckType2(true);
    const std::string bytes = Subset(subsetter, report);
    EXPECT_FALSE(report.HasErrors());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(FSubsetterCFFJoined(Dump(bytes).at("charstringtype")), "2");
    subsettest::FreeType freeType;
    subsettest::Face face(freeType.Get(), bytes);
    ASSERT_NE(face.Get(), nullptr);
    // The width 600 comes from the second operand of hsbw. The relative moves add up to 10,20,
    // then 40,20, then 40,60.
    EXPECT_EQ(subsettest::Outline(face.Get(), 1),
              "advance 600 ends 2 points 10,20:1 40,20:1 40,60:1");
}

TEST(GFSubsetterCFFTest, ABareCIDKeyedFontIsAddressedByCID) {
    // A bare CID-keyed CFF holding CIDs 0, 7 and 12 as glyphs 0 to 2.
    const std::string path = fonttest::ScratchPath("cid3.cff");
    {
        // This scope only makes the input file. Its font, subsetter and report are gone before the
        // file is opened as a font of its own.
        const GFFont font = FSubsetterCFFFaceOf(fonttest::kNotoCJK, 1);
        GFReport report;
        GFSubsetterCFF subsetter(font, &report);
        GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
        ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({7, 12}), *encoding, &report));
        fonttest::WriteWholeFile(path, Subset(subsetter, report));
    }
    const GFFont bare = FSubsetterCFFFaceOf(path);
    ASSERT_FALSE(bare.IsEmpty());
    GFReport report;
    GFSubsetterCFF subsetter(bare, &report);
    ASSERT_FALSE(report.HasErrors());
    ASSERT_TRUE(subsetter.IsCID());
    // The same encoding now delivers CIDs: in a bare CFF font the code 12 means CID 12, whereas in
    // the OpenType font above it meant glyph 12.
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    // CID 8 is not in the font: skipped without a word.
    ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({12, 8}), *encoding, &report));
    EXPECT_EQ(report.GetErrors().GetCount() + report.GetWarnings().GetCount(), 0);
    // IsGlyphIncluded takes a glyph index and not a CID. CID 12 is glyph 2 of this font; CID 7,
    // glyph 1, was not asked for.
    EXPECT_TRUE(subsetter.IsGlyphIncluded(2));
    EXPECT_FALSE(subsetter.IsGlyphIncluded(1));
    const auto facts = Dump(Subset(subsetter, report));
    EXPECT_EQ(FSubsetterCFFJoined(facts.at("charset")), ".notdef cid00012");
}

// Within one font unit, as the Type 2 conversion rounds.
bool SameOutline(FT_Face expected, FT_UInt from, FT_Face actual, FT_UInt to, std::string& why) {
    t1test::Outline a;
    t1test::Outline b;
    if (!t1test::LoadOutline(expected, from, a) || !t1test::LoadOutline(actual, to, b)) {
        why = "does not load";
        return false;
    }
    // The point counts have to match before the loop, which indexes both outlines by the size of
    // the first.
    if (std::labs(a.advance - b.advance) > 1 || a.contours != b.contours ||
        a.points.size() != b.points.size()) {
        why = "advance or contours differ";
        return false;
    }
    for (size_t i = 0; i < a.points.size(); ++i) {
        if (std::labs(a.points[i].x - b.points[i].x) > 1 ||
            std::labs(a.points[i].y - b.points[i].y) > 1) {
            why = "point " + std::to_string(i);
            return false;
        }
    }
    return true;
}

// Type 1 fonts reach the subsetter converted to a CFF font set that still holds Type 1
// charstrings; the subset is Type 2 and draws like the Type 1 original.
TEST(GFSubsetterCFFTest, URWType1FontsSubsetThroughTheConversion) {
    for (const char* name :
         {"NimbusSans-Regular", "NimbusRoman-BoldItalic", "C059-Roman", "NimbusMonoPS-Regular",
          "D050000L", "StandardSymbolsPS", "URWGothic-Book", "Z003-MediumItalic"}) {
        const std::string path = std::string("/usr/share/fonts/type1/urw-base35/") + name + ".t1";
        SCOPED_TRACE(path);
        // Declared ahead of the converter, which works on this face, so that it is destroyed after
        // it.
        t1test::Face type1;
        ASSERT_TRUE(type1.OpenFile(path));
        GFReport report;
        GFType1ToCFF converter(type1.Get());
        // A failed conversion yields a null pointer, so the assertion must stand before the set is
        // moved into the subsetter.
        std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, false, false);
        ASSERT_TRUE(set);
        GFSubsetterCFF subsetter(GFFont(), std::move(set), &report);
        // Converter and subsetter write to the same report, so this also catches errors of the
        // conversion.
        ASSERT_FALSE(report.HasErrors());
        const std::vector<int32_t> glyphs =
            subsettest::SpreadGlyphs(int32_t(type1.Get()->num_glyphs), 100);
        std::vector<int32_t> codes(glyphs.size());
        for (size_t k = 0; k < glyphs.size(); ++k)
            codes[k] = int32_t(k);
        GSharedObject<GlyphTable> encoding(new GlyphTable(glyphs));
        ASSERT_TRUE(subsetter.AddGlyphs(ByteCodes(codes), *encoding, &report));
        subsetter.SetCheckType2(true);
        const std::string bytes = Subset(subsetter, report);
        ASSERT_FALSE(report.HasErrors());
        EXPECT_EQ(FSubsetterCFFJoined(Dump(bytes).at("charstringtype")), "2");
        subsettest::FreeType freeType;
        subsettest::Face subset(freeType.Get(), bytes);
        ASSERT_NE(subset.Get(), nullptr);

        // The .notdef glyph is kept without being asked for, so it is expected from the start.
        std::set<std::string> expected = {".notdef"};
        std::string names;
        for (const int32_t g : glyphs) {
            const std::string glyphName = subsettest::GlyphName(type1.Get(), FT_UInt(g));
            expected.insert(glyphName);
            names += " " + glyphName;
        }
        // An accented glyph built with seac draws two other glyphs, its base and its accent. Both
        // must be in the subset too, so the script names them for the requested glyphs.
        std::istringstream components(FSubsetterCFFReference("seac '" + path + "'" + names));
        for (std::string component; components >> component;)
            expected.insert(component);
        std::set<std::string> kept;
        for (FT_UInt k = 0; k < FT_UInt(subset.Get()->num_glyphs); ++k) {
            const std::string glyphName = subsettest::GlyphName(subset.Get(), k);
            kept.insert(glyphName);
            // Glyphs were renumbered, so the original is found by name. Glyph 0 is left out of the
            // outline comparison and only its name is checked.
            const FT_UInt from = FT_Get_Name_Index(type1.Get(), glyphName.c_str());
            std::string why;
            EXPECT_TRUE(k == 0 || SameOutline(type1.Get(), from, subset.Get(), k, why))
                << glyphName << ": " << why;
        }
        EXPECT_EQ(kept, expected);
    }
}

TEST(GFSubsetterCFFTest, AnSfntFontWithoutCFFTableIsRefused) {
    const GFFont font = FSubsetterCFFFaceOf(fonttest::kDejaVuSans);
    ASSERT_FALSE(font.IsEmpty());
    GFReport report;
    GFSubsetterCFF subsetter(font, &report);
    // Exactly one error is expected, and it is reported by the constructor.
    EXPECT_EQ(Codes(report.GetErrors()), std::vector<int32_t>{700307});
    // There is no font set at all in this state, so helpers such as CharStringsOf must not be used
    // on this subsetter.
    EXPECT_EQ(subsetter.GetFontSet(), nullptr);
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    EXPECT_FALSE(subsetter.AddGlyphs(TwoByteCodes({1}), *encoding, &report));
    std::unique_ptr<GInStream> out;
    GName kind;
    // Still callable after the failed construction: the stream stays null, yet the kind is set.
    subsetter.CreateSubset(out, GBuffer("X"), kind, &report);
    EXPECT_FALSE(out);
    EXPECT_EQ(kind, GFKinds::FontCFF());
}

TEST(GFSubsetterCFFTest, APostScriptEntryOnAStandardStringGetsAStringOfItsOwn) {
    // A URW font whose PostScript entry names the standard string "dollar" (SID 5).
    const std::string path = fonttest::ScratchPath("postscript-standard.otf");
    // The script writes the altered font and then prints its fsType, so it has to run before the
    // file is opened below.
    const std::string fsType = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont('/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf')
f['CFF '].cff.topDictIndex[0].PostScript = 'dollar'
f.save(sys.argv[1])
print(f['OS/2'].fsType)
)",
                                                path);
    const std::string text = "'/FSType\\x20" + fsType.substr(0, fsType.size() - 1) + "\\x20def\\n'";
    const GFFont font = FSubsetterCFFFaceOf(path);
    ASSERT_FALSE(font.IsEmpty());
    GFReport report;
    GFSubsetterCFF subsetter(font, &report);
    ASSERT_FALSE(report.HasErrors());
    GSharedObject<IdentityGlyphs> encoding(new IdentityGlyphs);
    ASSERT_TRUE(subsetter.AddGlyphs(TwoByteCodes({36}), *encoding, &report));
    const auto facts = Dump(Subset(subsetter, report));
    // Standard strings are not stored in the font, so "dollar" cannot be overwritten. A new string
    // is added at the end, and the entry is pointed at it.
    EXPECT_EQ(FSubsetterCFFJoined(facts.at("postscript")), text);
    ASSERT_FALSE(facts.at("strings").empty());
    EXPECT_EQ(facts.at("strings").back(), text);
    const GFCFFDict* top = subsetter.GetFontSet()->topDicts.GetDict(0);
    int32_t entries = 0;
    // Two-byte operators are numbered 12 * 256 plus the second byte, and 12 * 256 is 3072; 12 21
    // is PostScript. A single match shows that the entry was changed and not added a second time.
    for (int32_t i = 0; i < top->GetCount(); ++i)
        entries += top->GetOperator(i) == 3072 + 21;
    EXPECT_EQ(entries, 1);
}

} // namespace
