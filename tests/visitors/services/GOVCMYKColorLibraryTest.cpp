// The CMYK colour libraries of the visitors: their text form (round trips, blocks written by
// make_color_library_blocks.py from the format), the lookups and edits by name, and the library
// colours they hand out with their process components and space descriptions.
#include "visitors/services/GOVCMYKColorLibrary.h"
#include "tests/FileBytes.h"
#include "visitors/services/GOVLibraryColor.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcmykcolorlibrarytest {

// Checks CMYK colour libraries by flattening them into plain names and doubles, so that order,
// names and components are compared exactly. The text tests pass a library through ToText and the
// reading constructor, or give that constructor blocks made elsewhere, and then compare the
// colours. The fixture registers the localized texts once for the suite and makes a new document
// current for each test. The later tests follow a colour out of the library into a GOVLibraryColor
// and ask it for its process kind, components and space description.
std::string Utf8Of(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString TextOf(const std::string& utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Opened in binary mode so that the CR LF line ends of the blocks and the raw bytes of a profile
// arrive without newline translation.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// Names travel in hex so that one with spaces stays a single token for the >> reads below; "-"
// stands for the empty name, which >> could not deliver at all. For example "4142" gives "AB". An
// odd last digit is dropped, and a pair that does not start with a hex digit makes std::stoi
// throw.
std::string FromHex(const std::string& hex) {
    if (hex == "-")
        return std::string();
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// A library entry with its name already in UTF-8, so expected lists can be written as literals and
// failures print readable text.
struct Colour {
    std::string name;
    double c, m, y, k;
};

// Copies the entries in index order, so a comparison of two lists also checks the order of the
// library.
std::vector<Colour> ColoursOf(const GOVCMYKColorLibrary& library) {
    std::vector<Colour> out;
    for (int32_t i = 0; i < library.GetColorCount(); ++i) {
        const GOVCMYKColorEntry& e = library.GetColor(i);
        out.push_back({Utf8Of(e.mName), e.mCyan, e.mMagenta, e.mYellow, e.mBlack});
    }
    return out;
}

// The components are compared with exact equality, so expected values must be the doubles that the
// library really holds: 0.333333 after a trip through text, not 1.0 / 3. The size check is fatal
// because the loop indexes both lists, but it only leaves this helper; the calling test goes on.
void ExpectColours(const GOVCMYKColorLibrary& library, const std::vector<Colour>& expected) {
    const std::vector<Colour> actual = ColoursOf(library);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].c, expected[i].c);
        EXPECT_EQ(actual[i].m, expected[i].m);
        EXPECT_EQ(actual[i].y, expected[i].y);
        EXPECT_EQ(actual[i].k, expected[i].k);
    }
}

// The texts that the expected names and descriptions below rely on. 494051 is the name reported by
// a library that was given none; the 4107xx entries supply the space descriptions, which can be
// joined, as in "Spot Color: CMYK".
const GStringTableBuiltInEntry kLibraryTexts[] = {
    {410700, "Gray"},
    {410701, "RGB"},
    {410702, "CMYK"},
    {410703, "Calibrated Gray"},
    {410704, "Calibrated RGB"},
    {410705, "Lab"},
    {410706, "ICC Profile"},
    {410707, "Spot Color"},
    {410708, "Multiple Spot Colors"},
    {410709, "Indexed Color"},
    {410710, "Pattern"},
    {410720, "Uncolored Tile"},
    {410721, "Colored Tile"},
    {410722, "Smooth Shading"},
    {410723, "Empty Pattern"},
    {494051, "CMYK Color Library"},
};

class GOVCMYKColorLibraryTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the tests read the table and do not change it.
    static void SetUpTestSuite() {
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kLibraryTexts,
                            int32_t(sizeof kLibraryTexts / sizeof kLibraryTexts[0]), false);
    }
    // The order matters: the PDF handle and the context entry both come from the document, so it
    // has to exist first.
    void SetUp() override {
        mDocument = std::make_unique<GODocument>(true);
        mPdf = mDocument->GetPDFDoc();
        mToken = GOContextStack::SetCurrentDocument(mDocument.get());
    }
    // The context entry is popped before the document is destroyed, so the stack is not left with
    // a pointer to a deleted document.
    void TearDown() override {
        GOContextStack::Pop(mToken);
        mDocument.reset();
    }

    GAName Name(const char* name) const {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    GOColorSpaceResource* Space(const GAObject& object) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
    }
    // [/ICCBased stream] of the file's profile.
    GOColorSpaceResource* ICCSpace(const std::string& path, int32_t n) {
        // Returns null when no bytes could be read from the path; the table test turns that into a
        // failure with its check for a null space.
        const std::string bytes = FileText(path);
        if (bytes.empty())
            return nullptr;
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        // The N entry of an ICC profile stream states the number of colour components and has to
        // match the profile, hence 3 for an RGB one.
        dict.Put("N", GANumber(mPdf, n, GAObjectImp::kCreateDirect));
        const GBuffer data(bytes.data(), int32_t(bytes.size()));
        const GAStream stream(mPdf, dict, data, false, GTable<GAFilter>());
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("ICCBased"));
        array.Append(stream);
        return Space(array);
    }

    // Each component here is an exact binary fraction with at most three decimals, so it comes
    // back from the text form without rounding. The tests also count on the order: Zero is 0, Full
    // is 1 and Quarter is 2.
    static GOVCMYKColorLibrary SampleLibrary() {
        GOVCMYKColorLibrary library;
        library.SetColor(TextOf("Zero"), 0, 0, 0, 0);
        library.SetColor(TextOf("Full"), 1, 1, 1, 1);
        library.SetColor(TextOf("Quarter"), 0.25, 0.5, 0.75, 0.125);
        return library;
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mPdf;
    // Identifies the entry that SetUp pushed, so TearDown pops that one.
    GOContextStack::Token mToken;
};

TEST_F(GOVCMYKColorLibraryTest, ATextReadBackHoldsTheSameColoursInOrder) {
    GOVCMYKColorLibrary library = SampleLibrary();
    // A third is written with six decimals; names outside ASCII and with the escaped characters
    // travel too.
    library.SetColor(TextOf("Third \"\\\t\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xA8"), 1.0 / 3, 0, 0, 0);
    // This name holds a literal backslash followed by u00e9. Unless the writer escapes the
    // backslash itself, the reader could take the six characters for an escape and return one
    // letter.
    library.SetColor(TextOf("Backslash \\u00e9"), 0, 0, 0, 1);
    GString text;
    library.ToText(text);

    const GOVCMYKColorLibrary read(text);
    // SampleLibrary sets no library name, so the localized default is expected after reading.
    EXPECT_EQ(Utf8Of(read.GetName()), "CMYK Color Library");
    ExpectColours(read, {{"Zero", 0, 0, 0, 0},
                         {"Full", 1, 1, 1, 1},
                         {"Quarter", 0.25, 0.5, 0.75, 0.125},
                         {"Third \"\\\t\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xA8", 0.333333, 0, 0, 0},
                         {"Backslash \\u00e9", 0, 0, 0, 1}});
    // The data travels in ASCII.
    const std::string written = Utf8Of(text);
    // The bytes are taken as unsigned char because a signed char of 0x80 or more would be negative
    // and pass the comparison.
    for (unsigned char byte : written)
        EXPECT_LT(byte, 0x80);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(written.rfind("#BEGINDICT\r\n", 0), 0u);
    // The table is a string value inside the outer block, and each entry is a string inside the
    // table, so escaping is applied once per level. The line end after #BEGINTABLE is therefore
    // written with one backslash and the one after the inner #BEGINDICT with two.
    EXPECT_NE(written.find("\"LibraryData\" \"#BEGINTABLE\\n\\\"#BEGINDICT\\\\n"),
              std::string::npos);
}

// Only cyan varies; the other components stay 0. The values cover whole numbers, short fractions
// and one that needs rounding to six decimals.
TEST_F(GOVCMYKColorLibraryTest, EntryTextsWriteNumbersWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "\"0\""},
                 {1, "\"1\""},
                 {0.25, "\"0.25\""},
                 {1.0 / 3, "\"0.333333\""},
                 {0.5, "\"0.5\""}};
    for (const Case& c : cases) {
        GString text;
        GOVCMYKColorEntry(TextOf("X"), c.value, 0, 0, 0).ToText(text);
        const std::string written = Utf8Of(text);
        // The closing quote and the line end belong to the searched text, so a longer form such as
        // "0.250000" would not pass for "0.25".
        EXPECT_NE(written.find("\"Cyan\" " + std::string(c.text) + "\r\n"), std::string::npos)
            << written;
        EXPECT_EQ(written.rfind("#BEGINDICT\r\n", 0), 0u);
        // The end mark with its CR LF is ten characters long; nothing may follow it.
        EXPECT_EQ(written.substr(written.size() - 10), "#ENDDICT\r\n");
    }
}

TEST_F(GOVCMYKColorLibraryTest, BlocksWrittenFromTheFormatReadAlike) {
    QZV_NEED_TOOLS("/usr/bin/python3");
    scratch::ScratchFolder folder;
    std::string output;
    // The script's error output is merged into its normal output, so a failure shows the reason in
    // the test log.
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/visitors/services/make_color_library_blocks.py '" +
                                           folder.Path() + "' 2>&1",
                                       &output),
              0)
        << output;
    std::istringstream expected(FileText(folder.Path("expected.txt")));
    int32_t cases = 0;
    // Each record holds a case name, the library name in hex and a colour count, followed by that
    // many lines of hex name and four components. The loop ends when no further pair of names can
    // be read.
    for (std::string name, libraryName; expected >> name >> libraryName;) {
        SCOPED_TRACE(name);
        size_t count = 0;
        expected >> count;
        std::vector<Colour> colours(count);
        for (Colour& colour : colours) {
            std::string hex;
            expected >> hex >> colour.c >> colour.m >> colour.y >> colour.k;
            colour.name = FromHex(hex);
        }
        // The case name also names the block file: a record called x is read from x.txt.
        const GOVCMYKColorLibrary library(TextOf(FileText(folder.Path(name + ".txt"))));
        EXPECT_EQ(Utf8Of(library.GetName()), FromHex(libraryName));
        ExpectColours(library, colours);
        // Written again and read again, the library is the same.
        GString again;
        library.ToText(again);
        const GOVCMYKColorLibrary reread(again);
        EXPECT_EQ(Utf8Of(reread.GetName()), FromHex(libraryName));
        ExpectColours(reread, colours);
        ++cases;
    }
    // Guards against an expected.txt that is empty or cut short, with which the loop would compare
    // too little and still pass.
    EXPECT_EQ(cases, 6);
}

// SetColor returns true when it adds an entry and false when it changes one that exists. Names are
// matched exactly: "A" and "a" are two entries, "b" does not find "B", and "A " with a trailing
// space finds nothing.
TEST_F(GOVCMYKColorLibraryTest, LookupsAndEditsTakeTheFirstEntryOfAName) {
    GOVCMYKColorLibrary library;
    EXPECT_TRUE(library.SetColor(TextOf("A"), 0.1, 0, 0, 0));
    EXPECT_TRUE(library.SetColor(TextOf("B"), 0.2, 0, 0, 0));
    EXPECT_TRUE(library.SetColor(TextOf("a"), 0.3, 0, 0, 0));
    // An existing name keeps its place.
    EXPECT_FALSE(library.SetColor(GOVCMYKColorEntry(TextOf("A"), 0.4, 0, 0, 0)));
    ExpectColours(library, {{"A", 0.4, 0, 0, 0}, {"B", 0.2, 0, 0, 0}, {"a", 0.3, 0, 0, 0}});

    struct Case {
        const char* name;
        int32_t index;
    } cases[] = {{"A", 0}, {"B", 1}, {"a", 2}, {"b", -1}, {"", -1}, {"A ", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(library.IndexOf(TextOf(c.name)), c.index);
        EXPECT_EQ(library.HasColor(TextOf(c.name)), c.index >= 0);
        // The placeholder shows that a failed lookup leaves the caller's entry name as it was.
        GOVCMYKColorEntry found(TextOf("untouched"), 9, 9, 9, 9);
        EXPECT_EQ(library.FindColor(TextOf(c.name), found), c.index >= 0);
        EXPECT_EQ(Utf8Of(found.mName), c.index >= 0 ? c.name : "untouched");
    }

    // A table with one name twice: both entries are read; lookups and SetColor meet the first.
    GOVCMYKColorLibrary twice;
    twice.SetColor(TextOf("Twice"), 0.1, 0, 0, 0);
    twice.SetColor(TextOf("Other"), 0.2, 0, 0, 0);
    GString text;
    twice.ToText(text);
    std::string doubled = Utf8Of(text);
    // SetColor cannot create a second entry of the same name, so the duplicate is made in the
    // written text. Both names have five letters, which leaves the length of the text unchanged.
    doubled.replace(doubled.find("Other"), 5, "Twice");
    GOVCMYKColorLibrary read(TextOf(doubled));
    ASSERT_EQ(read.GetColorCount(), 2);
    EXPECT_EQ(read.IndexOf(TextOf("Twice")), 0);
    EXPECT_FALSE(read.SetColor(TextOf("Twice"), 0.9, 0, 0, 0));
    // Only the first entry takes 0.9; the second keeps its 0.2 although it has the same name.
    ExpectColours(read, {{"Twice", 0.9, 0, 0, 0}, {"Twice", 0.2, 0, 0, 0}});
}

// ReplaceAt reports nothing, so each case is judged by the whole library afterwards. A refused
// edit must leave all three entries as they were, and an accepted one must change just the entry
// at its index.
TEST_F(GOVCMYKColorLibraryTest, ReplaceAtRefusesAnotherEntrysNameAndOutOfRange) {
    const std::vector<Colour> sample = {
        {"Zero", 0, 0, 0, 0}, {"Full", 1, 1, 1, 1}, {"Quarter", 0.25, 0.5, 0.75, 0.125}};
    struct Case {
        const char* what;
        int32_t index;
        Colour entry;
        std::vector<Colour> expected;
    } cases[] = {
        {"onto entry 0's name", 1, {"Zero", 0.5, 0.5, 0.5, 0.5}, sample},
        {"own name, new values",
         1,
         {"Full", 0.5, 0.5, 0.5, 0.5},
         {sample[0], {"Full", 0.5, 0.5, 0.5, 0.5}, sample[2]}},
        {"a new name", 2, {"New", 0, 1, 0, 1}, {sample[0], sample[1], {"New", 0, 1, 0, 1}}},
        {"below range", -1, {"New", 0, 1, 0, 1}, sample},
        {"beyond range", 3, {"New", 0, 1, 0, 1}, sample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new library for each case, so that an accepted edit does not reach the next one.
        GOVCMYKColorLibrary library = SampleLibrary();
        library.ReplaceAt(c.index, GOVCMYKColorEntry(TextOf(c.entry.name), c.entry.c, c.entry.m,
                                                     c.entry.y, c.entry.k));
        ExpectColours(library, c.expected);
    }

    GOVCMYKColorLibrary library = SampleLibrary();
    library.RemoveAt(1);
    // Two entries are left at this point, so index 7 is out of range and the call changes nothing.
    library.RemoveAt(7);
    ExpectColours(library, {sample[0], sample[2]});
    GTable<GString> names;
    // Three old names, one more than the library holds, so a list that was appended to or only
    // overwritten from the front would have the wrong count.
    names.Append(TextOf("stale"));
    names.Append(TextOf("stale"));
    names.Append(TextOf("stale"));
    library.GetColorNames(names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(Utf8Of(names[0]), "Zero");
    EXPECT_EQ(Utf8Of(names[1]), "Quarter");
    library.RemoveAll();
    EXPECT_EQ(library.GetColorCount(), 0);
}

TEST_F(GOVCMYKColorLibraryTest, LibraryColoursOfPresentAndAbsentNames) {
    const GOVCMYKColorLibrary library = SampleLibrary();
    // The result is an object of its own for absent names too; callers tell the two apart with
    // IsValid, not by a null pointer.
    const std::unique_ptr<GOVLibraryColor> quarter = library.FindLibraryColor(TextOf("Quarter"));
    ASSERT_TRUE(quarter);
    EXPECT_TRUE(quarter->IsValid());
    EXPECT_EQ(Utf8Of(quarter->GetName()), "Quarter");
    // Compares pointers: the colour uses the factory's own device CMYK space, not an equal one.
    EXPECT_EQ(quarter->GetColorSpec().GetColorSpace(),
              GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    int32_t kind = -1;
    GTable<double> components;
    quarter->GetProcessComponents(kind, components);
    EXPECT_EQ(kind, GOVLibraryColor::kProcessCMYK);
    ASSERT_EQ(components.GetCount(), 4);
    EXPECT_EQ(components[0], 0.25);
    EXPECT_EQ(components[3], 0.125);
    const std::unique_ptr<GOVLibraryColor> clone = quarter->Clone();
    EXPECT_EQ(Utf8Of(clone->GetName()), "Quarter");
    EXPECT_TRUE(clone->GetColorSpec() == quarter->GetColorSpec());
    // The clone's spec is equal but lies at another address, so the clone does not refer to the
    // original's spec.
    EXPECT_NE(&clone->GetColorSpec(), &quarter->GetColorSpec());

    // Differs from the stored name only in the case of its first letter, which is enough to be
    // absent.
    const std::unique_ptr<GOVLibraryColor> absent = library.FindLibraryColor(TextOf("quarter"));
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->IsValid());
    EXPECT_TRUE(absent->GetName().IsEmpty());
    EXPECT_FALSE(absent->GetColorSpec().HasColorSpace());
    components.RemoveAll();
    // The lone 7 is there to show that an invalid colour sets the kind but neither empties nor
    // extends the component list.
    components.Append(7);
    absent->GetProcessComponents(kind, components);
    EXPECT_EQ(kind, GOVLibraryColor::kProcessOther);
    ASSERT_EQ(components.GetCount(), 1);
}

// Covers how a colour is reduced to process components. Device and Lab values are passed on as
// they are, a spot colour is expressed in the space beneath it and an indexed one by its palette
// entry. The shading pattern and the ICC space share kind 4, yet the ICC colour still reports its
// three numbers.
TEST_F(GOVCMYKColorLibraryTest, ProcessComponentsAndDescriptionsBySpace) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* spot =
        GOObjectFactory::CreateSeparationSpace(mPdf, GBuffer("Orange"), 0, 0.6, 0.8, 0.2);
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    GOColorSpaceResource* iccRGB = ICCSpace("/usr/share/color/icc/sRGB.icc", 3);
    const std::unique_ptr<GOColorSpec> shadingColor = [&] {
        GOColorSpaceResource* shading = GOObjectFactory::CreateAxialShadingToDefault(
            mPdf, {0, 0}, {1, 0},
            GOColorSpec(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(1, 0, 0, 0)));
        return std::make_unique<GOColorSpec>(shading);
    }();
    // Two RGB entries of three bytes each: index 0 is red and index 1 is blue. The highest index
    // passed below is therefore 1, and the table's value 1 comes out as 0, 0, 1.
    const uint8_t palette[6] = {255, 0, 0, 0, 0, 255};
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        mPdf, *factory.GetDeviceRGBSpace(), 1, GBuffer(palette, 6));
    // A spot space whose alternate is the Orange spot. The components stop at the space directly
    // beneath, giving a single tint of 1 with the same kind as gray, while the description follows
    // the chain down to CMYK.
    GOColorSpaceResource* spotOverSpot = GOObjectFactory::CreateSeparationSpaceWithTint(
        mPdf, GBuffer("Outer"), *GOObjectFactory::CreateInterpolationFunction(mPdf, {{0, 1}}),
        *spot);

    struct Case {
        const char* what;
        GOColorSpaceResource* space;
        std::vector<double> value;
        int32_t kind;
        std::vector<double> components;
        const char* description;
    } cases[] = {
        {"gray", factory.GetDeviceGraySpace(), {0.5}, 2, {0.5}, "Gray"},
        {"rgb", factory.GetDeviceRGBSpace(), {0.1, 0.2, 0.3}, 0, {0.1, 0.2, 0.3}, "RGB"},
        {"lab", lab, {50, 10, -10}, 3, {50, 10, -10}, "Lab"},
        {"spot over CMYK", spot, {0.5}, 1, {0, 0.3, 0.4, 0.1}, "Spot Color: CMYK"},
        {"spot over spot", spotOverSpot, {1}, 2, {1}, "Spot Color: Spot Color: CMYK"},
        // The palette colour, adopted by the base.
        {"indexed", indexed, {1}, 0, {0, 0, 1}, "Indexed Color"},
        {"shading pattern", shadingColor->GetColorSpace(), {}, 4, {}, "Smooth Shading"},
        {"icc rgb", iccRGB, {0.1, 0.2, 0.3}, 4, {0.1, 0.2, 0.3}, "ICC Profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fatal because the space is used right away; this is also where an ICC profile that could
        // not be read shows up.
        ASSERT_NE(c.space, nullptr);
        GOColorSpec spec(c.space);
        // The shading pattern row has no numbers, so its spec keeps the state it was constructed
        // with.
        if (!c.value.empty()) {
            std::unique_ptr<GOColorValue> value = c.space->CreateDefaultValue();
            if (c.space->GetType() == GOColorSpaceResource::kIndexed)
                value = c.space->AdoptValue(std::make_unique<GOColorNValue>(
                    GTable<double>(c.value.data(), int32_t(c.value.size()))));
            else
                value = c.space->AdoptValue(std::make_unique<GOColorNValue>(
                    GTable<double>(c.value.data(), int32_t(c.value.size()))));
            ASSERT_TRUE(value);
            spec.SetValue(std::move(value));
        }
        const GOVLibraryColor colour(TextOf("C"), spec);
        int32_t kind = -1;
        GTable<double> components;
        colour.GetProcessComponents(kind, components);
        EXPECT_EQ(kind, c.kind);
        // Fatal because the loop below indexes the expected components by the actual count.
        ASSERT_EQ(components.GetCount(), int32_t(c.components.size()));
        for (int32_t i = 0; i < components.GetCount(); ++i)
            EXPECT_NEAR(components[i], c.components[size_t(i)], 1e-6) << "component " << i;
        // The old text must be replaced as a whole, not added to.
        GString description("unchanged");
        colour.DescribeColorSpace(description);
        EXPECT_EQ(Utf8Of(description), c.description);
    }

    GString description("unchanged");
    // Without a space there is nothing to describe, and the caller's text stays untouched.
    DescribeColorSpace(nullptr, description);
    EXPECT_EQ(Utf8Of(description), "unchanged");
}

// Reading does not fail on a damaged block; it keeps what can be read. A valid name survives
// unusable data, a missing name gives the localized default, and an entry whose string is never
// closed is dropped. In the last case the entry itself is complete, so it counts although the
// table has no end mark and the entry gives only a name.
TEST_F(GOVCMYKColorLibraryTest, BlocksWithoutDataOrNameFallBack) {
    struct Case {
        const char* what;
        std::string block;
        const char* name;
        int32_t count;
    } cases[] = {
        {"empty text", "", "CMYK Color Library", 0},
        {"not a block", "LibraryName Spot", "CMYK Color Library", 0},
        {"data not a table",
         "#BEGINDICT\r\n\"LibraryName\" \"X\"\r\n\"LibraryData\" \"junk\"\r\n#ENDDICT\r\n", "X", 0},
        {"unclosed entry string",
         "#BEGINDICT\r\n\"LibraryData\" \"#BEGINTABLE\\n\\\"#BEGINDICT\"\r\n#ENDDICT\r\n",
         "CMYK Color Library", 0},
        {"table without end",
         "#BEGINDICT\r\n\"LibraryData\" \"#BEGINTABLE\\n\\\"#BEGINDICT\\\\n\\\\\\\"Name\\\\\\\" "
         "\\\\\\\"N\\\\\\\"\\\\n#ENDDICT\\\"\"\r\n#ENDDICT\r\n",
         "CMYK Color Library", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GOVCMYKColorLibrary library(TextOf(c.block));
        EXPECT_EQ(Utf8Of(library.GetName()), c.name);
        EXPECT_EQ(library.GetColorCount(), c.count);
    }
}

} // namespace govcmykcolorlibrarytest
