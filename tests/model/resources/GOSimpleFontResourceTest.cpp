// Widths, encodings, glyph answers and write-back of simple font resources, and what the
// TrueType, Type 1 and multiple-master resources add: font files, CharSet, instance names.
#include "model/resources/GOSimpleFontResource.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/FontDictTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimplefontresourcetest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;

// Every test runs against its own started library and new document. A test writes a font
// dictionary by hand, asks the factory for the resource over it, and then checks both the
// resource's answers and the entries written back. The resources cache what they read, so whether
// a dictionary entry is set before or after the first question matters in many tests here.
class GOSimpleFontResourceTest : public ::testing::Test {
protected:
    // A failed startup stops here, because a fatal assertion in SetUp makes gtest skip the test
    // body. The document is created only after the library is up, and mDoc is taken from it.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the fixture's handle to the PDF goes first,
        // then the document, then the library. Shutting down earlier would leave the document to
        // be destroyed after the library it was built on.
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // << /Type /Font /Subtype subtype /BaseFont name >>, with a descriptor when asked.
    GADict Font(const char* subtype, const char* name, bool descriptor = true) {
        // The font and its descriptor are indirect objects, while the arrays and inner
        // dictionaries the tests add are mostly direct.
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(mDoc, "Font"));
        font.Put("Subtype", Name(mDoc, subtype));
        font.Put("BaseFont", Name(mDoc, name));
        // Flags 32 marks the font nonsymbolic in PDF terms, and CompletenessOfPrograms overwrites
        // it with 4 for the symbolic case. With descriptor set to false the key is absent
        // altogether, which is how the tests reach the paths for fonts described by their name
        // alone.
        if (descriptor) {
            const GADict d(mDoc, GAObjectImp::kCreateIndirect);
            d.Put("Type", Name(mDoc, "FontDescriptor"));
            d.Put("FontName", Name(mDoc, name));
            d.Put("Flags", Number(mDoc, 32));
            font.Put("FontDescriptor", d);
        }
        return font;
    }
    // The returned handle refers to the dictionary stored in the font, so a Put or Remove through
    // it changes what the resource will read. Call it only for fonts built with a descriptor.
    GADict Descriptor(const GADict& font) { return GADict(font.Get("FontDescriptor")); }
    // A font-file stream of the file's bytes with the given entries of its dictionary.
    GAStream FileStream(const std::string& path, const char* subtype = nullptr) {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        const std::string bytes = scratch::ReadFile(path);
        // Length1 is the size of the whole file, as PDF expects for an embedded TrueType program.
        // The filter table passed below is empty, so the stream holds the file's bytes as they
        // are.
        dict.Put("Length1", Number(mDoc, static_cast<double>(bytes.size())));
        if (subtype)
            dict.Put("Subtype", Name(mDoc, subtype));
        return GAStream(mDoc, dict, GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())),
                        false, GTable<GAFilter>());
    }
    // The cast yields null when the factory built a class other than T, so tests that depend on
    // the class check the pointer first. Asking twice for the same dictionary reaches the same
    // cached state: EncodingFromTheDictionary gets the identical encoding object from two calls.
    template <class T = GOSimpleFontResource>
    T* Resource(const GADict& font) {
        return dynamic_cast<T*>(GOObjectFactory::Instance()->GetFontResource(font));
    }

    std::unique_ptr<GODocument> mDocument;
    // Handle to the PDF inside mDocument, passed to every object the tests create. It must be let
    // go before mDocument, as TearDown does.
    GADoc mDoc;
};

TEST_F(GOSimpleFontResourceTest, FactoryBuildsTheClassOfTheSubtype) {
    const struct {
        const char* subtype;
        int32_t kind;
        int32_t fontType;
        const char* visit;
    } cases[] = {
        {"Type1", 38, 1, "VisitType1FontResource"},
        {"TrueType", 39, 5, "VisitTrueTypeFontResource"},
        {"MMType1", 37, 4, "VisitMMFontResource"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        GOSimpleFontResource* font = Resource(Font(c.subtype, "F"));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFontType(), c.fontType);
        // Kinds 34 and 36 are shared by all three classes, and the third is the class's own. For
        // TrueType the font must match 34, 36 and 39, and the loop below then requires that it
        // does not match 35, 37 or 38.
        for (int32_t kind : {34, 36, c.kind})
            EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(kind))) << kind;
        for (int32_t kind : {35, 37, 38, 39}) {
            if (kind != c.kind) {
                EXPECT_FALSE(font->GetKindSet().Intersects(GOObjectKindSet(kind))) << kind;
            }
        }
        // The visitor's own operation; its failure goes to the handler and stays inside.
        class Throwing : public GORecordingVisitor {
        public:
            // The call is recorded before the throw, so mCalls still shows which operation was
            // reached even though that operation fails. The other two overrides follow the same
            // order.
            void VisitType1FontResource(GOType1FontResource* f) override {
                GORecordingVisitor::VisitType1FontResource(f);
                throw GOSimpleException(1114001);
            }
            void VisitTrueTypeFontResource(GOTrueTypeFontResource* f) override {
                GORecordingVisitor::VisitTrueTypeFontResource(f);
                throw GOSimpleException(1114001);
            }
            void VisitMMFontResource(GOMMFontResource* f) override {
                GORecordingVisitor::VisitMMFontResource(f);
                throw GOSimpleException(1114001);
            }
        } visitor;
        // An exception that escaped Process would fail the test at this call. The exact comparison
        // of mCalls also shows that no second, more general visit follows the failed one, and
        // mHandled shows that the handler ran once.
        font->Process(visitor);
        EXPECT_EQ(visitor.mCalls, std::vector<std::string>{c.visit});
        EXPECT_EQ(visitor.mHandled, 1);
    }
}

// FirstChar, LastChar and Widths by code, with the descriptor's MissingWidth for the rest.
TEST_F(GOSimpleFontResourceTest, WidthsByCode) {
    // In the first row code 32 takes 250. Code 33 has -5, and a negative width counts as missing,
    // so it gets 7. Code 34 is within LastChar but has no array element and gets 7 too. In the
    // third row 300 modulo 256 is 44, so 44 and 45 take 10 and 20, while the element 30 would
    // belong to 46, past LastChar, and is ignored. An absent FirstChar means 0, and an absent
    // LastChar lets the array run on to 255.
    const struct {
        const char* name;
        double first, last; // -1: entry absent
        std::vector<double> widths;
        double missing; // -1: no MissingWidth
        std::vector<std::pair<int, double>> expected;
    } cases[] = {
        {"32 to 34", 32, 34, {250, -5}, 7, {{32, 250}, {33, 7}, {34, 7}, {31, 7}, {35, 7}, {0, 7}}},
        {"no MissingWidth", 32, 34, {250, -5}, -1, {{32, 250}, {33, 0}, {255, 0}}},
        {"FirstChar 300 is 44", 300, 45, {10, 20, 30}, 1, {{44, 10}, {45, 20}, {43, 1}, {46, 1}}},
        {"no FirstChar", -1, 2, {10, 20, 30}, -1, {{0, 10}, {2, 30}, {3, 0}}},
        {"no LastChar", 254, -1, {5, 6}, -1, {{254, 5}, {255, 6}, {253, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font = Font("Type1", "NoSuchFont");
        // A value of -1 leaves the entry out of the dictionary, which tests the default and not a
        // stored negative number.
        if (c.first >= 0)
            font.Put("FirstChar", Number(mDoc, c.first));
        if (c.last >= 0)
            font.Put("LastChar", Number(mDoc, c.last));
        const GAArray widths(mDoc, GAObjectImp::kCreateDirect);
        for (double w : c.widths)
            widths.Append(Number(mDoc, w));
        font.Put("Widths", widths);
        if (c.missing >= 0)
            Descriptor(font).Put("MissingWidth", Number(mDoc, c.missing));
        GOSimpleFontResource* resource = Resource(font);
        ASSERT_NE(resource, nullptr);
        for (const auto& [code, width] : c.expected)
            EXPECT_EQ(resource->GetWidth(static_cast<uint8_t>(code)), width) << code;
        // Both outputs start at -1, a value no row expects, so a call that left one of them unset
        // would be noticed. In the first row the string is 0x0120, whose low byte 0x20 is code 32,
        // and the width must again be 250.
        double a = -1, b = -1;
        // Two-byte code strings count modulo 256.
        resource->GetCodeMetrics(GShortString(0x0100u + c.expected[0].first, 2), a, b);
        EXPECT_EQ(a, c.expected[0].second);
        EXPECT_EQ(b, 0);
    }
}

TEST_F(GOSimpleFontResourceTest, WidthsThatAreNoArrayRaiseTheWrongTypeFailure) {
    const GADict font = Font("TrueType", "NoSuchFont");
    font.Put("Widths", Number(mDoc, 500));
    // An entry of the wrong type raises, unlike an absent one, which would give the missing width.
    EXPECT_THROW(Resource(font)->GetWidth(65), GAExWrongObjectType);
    // A mistyped element counts as missing, the rest stays readable.
    const GADict other = Font("TrueType", "NoSuchFont");
    const GAArray widths(mDoc, GAObjectImp::kCreateDirect);
    // The name takes up the place of code 10, which falls back to the missing width of 0 because
    // the descriptor gives none. The positions after it do not shift, so 300 still belongs to code
    // 11.
    widths.Append(Name(mDoc, "x"));
    widths.Append(Number(mDoc, 300));
    other.Put("FirstChar", Number(mDoc, 10));
    other.Put("Widths", widths);
    GOSimpleFontResource* resource = Resource(other);
    EXPECT_EQ(resource->GetWidth(10), 0);
    EXPECT_EQ(resource->GetWidth(11), 300);
}

// Without a program: no glyphs, every code of status 1, the font box between 0 and the width.
TEST_F(GOSimpleFontResourceTest, AnswersWithoutAProgram) {
    const GADict font = Font("Type1", "NoSuchFont");
    font.Put("FirstChar", Number(mDoc, 65));
    font.Put("LastChar", Number(mDoc, 66));
    font.Put("Widths", Numbers(mDoc, {600, -5}));
    Descriptor(font).Put("FontBBox", Numbers(mDoc, {-166, -225, 1000, 931}));
    // The missing width is used as given even when negative, whereas a negative element of Widths
    // is rejected. Code 66 shows both: its -5 is replaced by -100, and since the box spans from 0
    // to the width with the smaller value first, it runs from -100 to 0. Code 67, past LastChar,
    // gets the same box.
    Descriptor(font).Put("MissingWidth", Number(mDoc, -100));
    GOSimpleFontResource* resource = Resource(font);
    // With no program there are no glyphs that could lack a code, so the font counts as complete,
    // although every code has status 1 and text in it is reported as missing glyphs.
    EXPECT_TRUE(resource->IsComplete());
    EXPECT_EQ(resource->GetCodeStatus(uint8_t(65)), 1);
    EXPECT_TRUE(resource->HasMissingGlyphs(GBuffer("")));
    EXPECT_TRUE(resource->HasMissingGlyphs(GBuffer("A")));
    GFGlyph glyph;
    EXPECT_FALSE(resource->GetGlyph(65, glyph));
    const struct {
        uint8_t code;
        double x0, x1;
    } boxes[] = {{65, 0, 600}, {66, -100, 0}, {67, -100, 0}};
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.code);
        // The box starts with four unrelated values so that any side GetGlyphBBox failed to write
        // would show up in the checks.
        GRectBase<double> box(1, 2, 3, 4);
        resource->GetGlyphBBox(c.code, box);
        EXPECT_EQ(box.mX0, c.x0);
        EXPECT_EQ(box.mX1, c.x1);
        EXPECT_EQ(box.mY0, -225);
        EXPECT_EQ(box.mY1, 931);
    }
    // Without a descriptor there is no box and the missing width is 0.
    GOSimpleFontResource* bare = Resource(Font("Type1", "NoSuchFont", false));
    GRectBase<double> box(1, 2, 3, 4);
    bare->GetGlyphBBox(65, box);
    EXPECT_EQ(box.mY0, 0);
    EXPECT_EQ(box.mY1, 0);
    EXPECT_EQ(bare->GetMissingWidth(), 0);
}

// Encoding names, BaseEncoding and Differences with their running code.
TEST_F(GOSimpleFontResourceTest, EncodingFromTheDictionary) {
    const GADict font = Font("Type1", "NoSuchFont");
    const GADict encoding(mDoc, GAObjectImp::kCreateDirect);
    const GAArray differences(mDoc, GAObjectImp::kCreateDirect);
    // Two names come before any number on purpose. The running code starts at 255 and goes up by
    // one after each name, modulo 256, so A lands on 255 and B wraps round to 0. The number 65
    // then resets it, and C lands on 65.
    differences.Append(Name(mDoc, "A"));
    differences.Append(Name(mDoc, "B"));
    differences.Append(Number(mDoc, 65));
    differences.Append(Name(mDoc, "C"));
    encoding.Put("BaseEncoding", Name(mDoc, "MacRomanEncoding"));
    encoding.Put("Differences", differences);
    font.Put("Encoding", encoding);
    const GSharedObject<GFEncodingSimple> simple = Resource(font)->GetSimpleEncoding();
    EXPECT_EQ(simple->GetBaseEncodingName(), GBuffer("MacRomanEncoding"));
    const struct {
        uint8_t code;
        const char* name;
    } cases[] = {{255, "A"}, {0, "B"}, {65, "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const GBuffer* name = simple->FindDifference(c.code);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(*name, GBuffer(c.name));
    }
    EXPECT_EQ(simple->FindDifference(1), nullptr);
    // Pointer equality, not equal content: the encoding is read once and the same object is handed
    // out afterwards.
    EXPECT_EQ(Resource(font)->GetSimpleEncoding(), simple);

    // An Encoding given as a plain name sets the base encoding and brings no differences.
    const GADict named = Font("Type1", "NoSuchFont");
    named.Put("Encoding", Name(mDoc, "WinAnsiEncoding"));
    const GSharedObject<GFEncodingSimple> win = Resource(named)->GetSimpleEncoding();
    EXPECT_EQ(win->GetBaseEncodingName(), GBuffer("WinAnsiEncoding"));
    EXPECT_FALSE(win->HasDifferences());
}

// A Differences element of another kind fails the reading, each time, and leaves no encoding.
TEST_F(GOSimpleFontResourceTest, DifferencesOfAnotherKindFail) {
    const GADict font = Font("Type1", "NoSuchFont");
    const GADict encoding(mDoc, GAObjectImp::kCreateDirect);
    const GAArray differences(mDoc, GAObjectImp::kCreateDirect);
    differences.Append(Number(mDoc, 65));
    differences.Append(GAString(mDoc, GBuffer("A"), GAObjectImp::kCreateDirect));
    encoding.Put("Differences", differences);
    font.Put("Encoding", encoding);
    GOSimpleFontResource* resource = Resource(font);
    // The second call must fail like the first. If the first failure left a half-read encoding in
    // the cache, the second would return it without raising.
    EXPECT_THROW(resource->GetSimpleEncoding(), GAExWrongObjectType);
    EXPECT_THROW(resource->GetSimpleEncoding(), GAExWrongObjectType);
}

// An unreadable ToUnicode stream gives an empty map, no failure.
TEST_F(GOSimpleFontResourceTest, UnreadableToUnicodeIsAnEmptyMap) {
    const GADict font = Font("TrueType", "NoSuchFont");
    font.Put("ToUnicode", fontresourcetest::Stream(mDoc, GBuffer("begincmap garbage <<")));
    const GSharedObject<GFEncodingSimple> encoding = Resource(font)->GetSimpleEncoding();
    ASSERT_FALSE(encoding.IsNull());
    GFCMapUnicode map;
    // Either answer is accepted here: the encoding may say it has no map, or hand over one without
    // entries.
    EXPECT_TRUE(!encoding->GetToUnicodeCMap(map) || map.IsEmpty());
}

TEST_F(GOSimpleFontResourceTest, SetEncodingTakesOnlySimpleEncodings) {
    const GADict font = Font("TrueType", "NoSuchFont");
    font.Put("Widths", Numbers(mDoc, {1}));
    GOSimpleFontResource* resource = Resource(font);
    const GSharedObject<GFEncodingComposite> composite(new GFEncodingComposite);
    // A composite encoding and a null pointer must be refused with the same error number. The
    // catch names the exact exception type, so any other failure would leave the test body and
    // fail it.
    for (GFEncoding* encoding :
         {static_cast<GFEncoding*>(composite.Get()), static_cast<GFEncoding*>(nullptr)}) {
        try {
            resource->SetEncoding(encoding, true);
            ADD_FAILURE() << "no failure";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
        }
    }
    // The refusal comes without touching the dictionary: the one-element Widths array is still
    // there after both attempts, although an encoding was to be set with force.
    EXPECT_EQ(GAArray(font.Get("Widths")).GetCount(), 1);
}

// Without a program no widths can be built: 1114016, the dictionary and the encoding stay.
TEST_F(GOSimpleFontResourceTest, WriteEncodingWithoutWidthsChangesNothing) {
    const GADict font = Font("TrueType", "NoSuchFont");
    font.Put("Widths", Numbers(mDoc, {1}));
    GOSimpleFontResource* resource = Resource(font);
    // Holding the encoding from before the attempt lets the check below compare object identity.
    // The resource must still hand out this same object, so a failed write may not replace the
    // cached encoding with the new one.
    const GSharedObject<GFEncodingSimple> before = resource->GetSimpleEncoding();
    const GSharedObject<GFEncodingSimple> other(new GFEncodingSimple);
    other->SetBaseEncodingName(GBuffer("WinAnsiEncoding"));
    try {
        resource->WriteEncoding(other, true);
        ADD_FAILURE() << "no failure";
    } catch (const GOException& e) {
        EXPECT_EQ(e.GetErrorId(), 1114016);
    }
    EXPECT_FALSE(font.HasKey("Encoding"));
    EXPECT_EQ(GAArray(font.Get("Widths")).GetCount(), 1);
    EXPECT_EQ(resource->GetSimpleEncoding(), before);
    // The cached encoding without force: nothing happens at all.
    resource->WriteEncoding(before, false);
    // A null encoding is ignored even with force, and it raises nothing. SetEncoding differs here,
    // since it refuses a null pointer with an error.
    resource->WriteEncoding(GSharedObject<GFEncodingSimple>(), true);
    EXPECT_FALSE(font.HasKey("Encoding"));
}

// An embedded TrueType program: widths from the advances, statuses, boxes, and a new encoding
// written back with its widths.
TEST_F(GOSimpleFontResourceTest, EmbeddedProgramWidthsAndWriteBack) {
    QZV_NEED_FONT_FIXTURES();
    const GADict font = Font("TrueType", "list3");
    // The program and the encoding go into the dictionaries before the first question to the
    // resource, because the answers are cached from then on.
    Descriptor(font).Put("FontFile2", FileStream(fontdicttest::Fixture("list3.ttf")));
    font.Put("Encoding", Name(mDoc, "WinAnsiEncoding"));
    GOSimpleFontResource* resource = Resource(font);
    // list3: A, B, C are glyphs 1 to 3 of 100, 200 and 300 units; .notdef 1000.
    EXPECT_EQ(resource->GetWidth('A'), 100);
    EXPECT_EQ(resource->GetWidth('C'), 300);
    EXPECT_EQ(resource->GetCodeStatus(uint8_t('B')), 0);
    // GetCharWidth and GetCharGlyph take a character, while GetWidth takes a code. Under
    // WinAnsiEncoding the letters used here have equal values in both, so the same glyphs are
    // expected.
    EXPECT_EQ(resource->GetCharWidth('B'), 200);
    GFGlyph byChar;
    EXPECT_TRUE(resource->GetCharGlyph('C', byChar));
    EXPECT_EQ(byChar.GetWidth(), 300);
    // Status 2 means a program is present but has no glyph for the code. Status 0 is a code with
    // its glyph, and AnswersWithoutAProgram shows status 1 for a font with no program.
    EXPECT_EQ(resource->GetCodeStatus(uint8_t('Z')), 2);
    EXPECT_FALSE(resource->HasMissingGlyphs(GBuffer("ABC")));
    EXPECT_TRUE(resource->HasMissingGlyphs(GBuffer("AZ")));
    // Nothing reaches glyph 0.
    EXPECT_FALSE(resource->IsComplete());
    GRectBase<double> box;
    resource->GetGlyphBBox('A', box);
    // The box comes from the glyph's outline and not from its width: A is 100 units wide, yet its
    // outline reaches from 50 to 400.
    EXPECT_EQ(box.mX0, 50);
    EXPECT_EQ(box.mX1, 400);
    EXPECT_EQ(box.mY1, 500);

    // The same encoding without force changes nothing; with force the entries are rewritten.
    resource->WriteEncoding(resource->GetSimpleEncoding(), false);
    // Until now the widths came from the program's advances, and measuring wrote nothing into the
    // dictionary. The forced call below is what creates the Widths entry.
    EXPECT_FALSE(font.HasKey("Widths"));
    resource->WriteEncoding(resource->GetSimpleEncoding(), true);
    ASSERT_TRUE(font.HasKey("Widths"));
    // Codes without a glyph of their own show .notdef, 1000 units wide, not the missing width 0.
    EXPECT_EQ(font.GetNumber("FirstChar").GetInt(), 0);
    EXPECT_EQ(font.GetNumber("LastChar").GetInt(), 255);
    const GAArray written(font.Get("Widths"));
    ASSERT_EQ(written.GetCount(), 256);
    // FirstChar is 0, so the array index is the code itself. For C the expected value is (67 - 65
    // + 1) * 100 = 300, and for Z it is the 1000 of .notdef. GetWidth must agree with the written
    // array for all 256 codes, so measuring and writing cannot drift apart.
    for (int32_t code = 0; code < 256; ++code) {
        const double expected = code >= 'A' && code <= 'C' ? (code - 'A' + 1) * 100 : 1000;
        EXPECT_EQ(written.GetNumber(code).GetReal(), expected) << code;
        EXPECT_EQ(resource->GetWidth(static_cast<uint8_t>(code)), expected) << code;
    }
}

// A program of more than 256 glyphs is never completely encoded; a symbolic TrueType font
// never reports it.
TEST_F(GOSimpleFontResourceTest, CompletenessOfPrograms) {
    QZV_NEED_FONT_FIXTURES();
    // A simple font has one-byte codes, so at most 256 glyphs can be reached, whatever its
    // encoding says.
    const GADict many = Font("TrueType", "all600");
    Descriptor(many).Put("FontFile2", FileStream(fontdicttest::Fixture("all600.ttf")));
    EXPECT_FALSE(Resource(many)->IsComplete());
    for (bool symbolic : {false, true}) {
        SCOPED_TRACE(symbolic);
        // Every glyph of list3, glyph 0 too, reached by a code.
        const GADict font = Font("TrueType", "list3");
        const GADict descriptor = Descriptor(font);
        descriptor.Put("FontFile2", FileStream(fontdicttest::Fixture("list3.ttf")));
        descriptor.Put("Flags", Number(mDoc, symbolic ? 4 : 32));
        const GADict encoding(mDoc, GAObjectImp::kCreateDirect);
        const GAArray differences(mDoc, GAObjectImp::kCreateDirect);
        // WinAnsiEncoding reaches A, B and C, and this difference puts .notdef on code 1, so glyph
        // 0 is reached as well. Without it the nonsymbolic font would be incomplete too, as in
        // EmbeddedProgramWidthsAndWriteBack, and the two runs could not be told apart.
        differences.Append(Number(mDoc, 1));
        differences.Append(Name(mDoc, ".notdef"));
        encoding.Put("BaseEncoding", Name(mDoc, "WinAnsiEncoding"));
        encoding.Put("Differences", differences);
        font.Put("Encoding", encoding);
        EXPECT_EQ(Resource(font)->IsComplete(), !symbolic);
    }
}

// The font-file keys each class reads, in their order of precedence.
TEST_F(GOSimpleFontResourceTest, FontFilePrecedence) {
    // For TrueType a FontFile3 stream counts only with Subtype OpenType, and then it goes before
    // FontFile2. A Type1C stream is passed over, and FontFile is not read. For Type1, FontFile3
    // goes before FontFile and FontFile2 is ignored. The MMType1 rows follow the Type1 order.
    const struct {
        const char* subtype;
        std::vector<std::pair<const char*, const char*>> files; // key, Subtype of the stream
        const char* found;                                      // key of the one found, or ""
    } cases[] = {
        {"TrueType", {{"FontFile3", "Type1C"}}, ""},
        {"TrueType", {{"FontFile3", "Type1C"}, {"FontFile2", nullptr}}, "FontFile2"},
        {"TrueType", {{"FontFile3", "OpenType"}, {"FontFile2", nullptr}}, "FontFile3"},
        {"TrueType", {{"FontFile", nullptr}}, ""},
        {"Type1", {{"FontFile3", "Type1C"}, {"FontFile", nullptr}}, "FontFile3"},
        {"Type1", {{"FontFile", nullptr}, {"FontFile2", nullptr}}, "FontFile"},
        {"Type1", {{"FontFile2", nullptr}}, ""},
        {"MMType1", {{"FontFile3", "OpenType"}, {"FontFile", nullptr}}, "FontFile3"},
        {"MMType1", {{"FontFile", nullptr}}, "FontFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subtype) + " " + c.found);
        const GADict font = Font(c.subtype, "F");
        const GADict descriptor = Descriptor(font);
        std::vector<GAStream> streams;
        for (const auto& [key, subtype] : c.files) {
            const GADict dict(mDoc, GAObjectImp::kCreateDirect);
            if (subtype)
                dict.Put("Subtype", Name(mDoc, subtype));
            // Each stream holds its own key as its data, so the bytes of the stream found tell
            // which entry was chosen.
            streams.emplace_back(mDoc, dict, GBuffer(key), false, GTable<GAFilter>());
            descriptor.Put(key, streams.back());
        }
        GAStream found;
        const bool has = Resource(font)->GetFontFile(found);
        EXPECT_EQ(has, *c.found != 0);
        if (has) {
            GBuffer data;
            found.GetData(data);
            EXPECT_EQ(data, GBuffer(c.found));
        }
    }
    // A font-file entry that is no stream counts as absent.
    const GADict font = Font("Type1", "F");
    // A number under the key that would be looked at first must give a plain false, not a
    // wrong-type failure.
    Descriptor(font).Put("FontFile3", Number(mDoc, 1));
    GAStream found;
    EXPECT_FALSE(Resource(font)->GetFontFile(found));
}

TEST_F(GOSimpleFontResourceTest, CharSetReadRemovedAndWritten) {
    // The string is split at slashes, and the nothing between two adjacent slashes is no name, so
    // /a/b//c gives three. The names form a set sorted by bytes: /space/A/a/A gives A, a and
    // space, with the second A dropped. A CharSet that is a name object and not a string gives no
    // set at all.
    const struct {
        bool asString;
        const char* value;
        std::vector<std::string> names; // empty with hasSet false: no set
        bool hasSet;
    } cases[] = {
        {true, "/a/b//c", {"a", "b", "c"}, true},
        {true, "/space/A/a/A", {"A", "a", "space"}, true},
        {true, "", {}, true},
        {false, "a", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const GADict font = Font("Type1", "F");
        if (c.asString)
            Descriptor(font).Put("CharSet",
                                 GAString(mDoc, GBuffer(c.value), GAObjectImp::kCreateDirect));
        else
            Descriptor(font).Put("CharSet", Name(mDoc, c.value));
        auto* resource = Resource<GOType1FontResource>(font);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->HasCharSet(), c.hasSet);
        const auto set = resource->GetCharSet();
        std::vector<std::string> names;
        // GetCharSet returns null when there is no set, so the loop needs the test before it.
        if (set)
            for (const GBuffer& name : *set)
                names.emplace_back(name.CStr(), static_cast<size_t>(name.Length()));
        EXPECT_EQ(names, c.names);
        // Removal deletes the key whatever its type, so the row with the name object also ends
        // without a CharSet. It must drop the cached set along with the key, or HasCharSet would
        // go on answering true.
        resource->RemoveCharSet();
        EXPECT_FALSE(Descriptor(font).HasKey("CharSet"));
        EXPECT_FALSE(resource->HasCharSet());
        // Released caches read the dictionary again: still none.
        resource->ReleaseCaches();
        EXPECT_FALSE(resource->HasCharSet());
    }
}

TEST_F(GOSimpleFontResourceTest, StandardFourteenNames) {
    // A subset tag of six capitals and a plus sign is ignored in the comparison, so
    // ABCDEF+Helvetica-Oblique counts as standard. The match is on the exact names otherwise:
    // Arial is not taken as an alias, and sharing the start of a standard name is not enough for
    // Helvetica-Light.
    const struct {
        const char* name;
        bool standard;
    } cases[] = {{"Helvetica-Oblique", true},
                 {"ABCDEF+Helvetica-Oblique", true},
                 {"ZapfDingbats", true},
                 {"Times-Roman", true},
                 {"Arial", false},
                 {"Helvetica-Light", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resource<GOType1FontResource>(Font("Type1", c.name))->IsStandard14(), c.standard);
    }
}

TEST_F(GOSimpleFontResourceTest, InstanceNamesOfMultipleMasterFonts) {
    // The numbers after the family name are assigned by position to Weight, Width, Optical-Size
    // and Style. Fam_1_2_3_4_5 therefore yields four axes and its fifth number is dropped. A
    // closing underscore adds no axis, and a subset tag is cut from the family name.
    const struct {
        const char* name;
        const char* family;
        std::vector<std::pair<const char*, int32_t>> axes;
    } cases[] = {
        {"FamilyMM", "FamilyMM", {}},
        {"FamilyMM_215_600_", "FamilyMM", {{"Weight", 215}, {"Width", 600}}},
        {"Fam_1_2_3_4_5", "Fam", {{"Weight", 1}, {"Width", 2}, {"Optical-Size", 3}, {"Style", 4}}},
        {"ABCDEF+MinionMM_367_", "MinionMM", {{"Weight", 367}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* font = Resource<GOMMFontResource>(Font("MMType1", c.name));
        ASSERT_NE(font, nullptr);
        GBuffer family;
        GOMMFontResource::AxisValues axes;
        font->ParseInstanceName(family, axes);
        EXPECT_EQ(family, GBuffer(c.family));
        // The count catches extra axes, which the lookups by name below would not reveal.
        EXPECT_EQ(axes.Count(), static_cast<int32_t>(c.axes.size()));
        for (const auto& [axis, value] : c.axes) {
            const int32_t* found = axes.Find(GBuffer(axis));
            ASSERT_NE(found, nullptr) << axis;
            EXPECT_EQ(*found, value) << axis;
        }
        GString display;
        font->GetDisplayName(display);
        EXPECT_EQ(display, GString(c.family));
    }
}

// Embedding a file turns a multiple-master font into a Type 1 font.
TEST_F(GOSimpleFontResourceTest, EmbeddingMakesAMultipleMasterFontType1) {
    const GADict font = Font("MMType1", "FamilyMM_215_600_");
    auto* resource = Resource<GOMMFontResource>(font);
    const GADict dict(mDoc, GAObjectImp::kCreateDirect);
    // Length1 covers the four bytes of the data and Length2 is 0. The stream has no Subtype, and
    // it is expected under FontFile, the key for plain Type 1 programs.
    dict.Put("Length1", Number(mDoc, 4));
    dict.Put("Length2", Number(mDoc, 0));
    resource->EmbedFontFile(GAStream(mDoc, dict, GBuffer("%!PS"), false, GTable<GAFilter>()));
    EXPECT_TRUE(font.GetName("Subtype").EqualsChars("Type1"));
    EXPECT_TRUE(Descriptor(font).HasKey("FontFile"));
}

// BaseFont and FontName take the new name; without a descriptor BaseFont is written, then the
// wrong-type failure leaves.
TEST_F(GOSimpleFontResourceTest, SetBaseFontWritesBothNames) {
    const GADict font = Font("TrueType", "Old");
    font.Put("Widths", Numbers(mDoc, {500}));
    GOSimpleFontResource* resource = Resource(font);
    // This call loads the width cache, and the dictionary is then changed behind the resource's
    // back. Without it the final check for 700 would pass even if SetBaseFont kept its caches.
    EXPECT_EQ(resource->GetWidth(0), 500);
    font.Put("Widths", Numbers(mDoc, {700}));
    resource->SetBaseFont(GString("New"));
    EXPECT_TRUE(font.GetName("BaseFont").EqualsChars("New"));
    EXPECT_TRUE(Descriptor(font).GetName("FontName").EqualsChars("New"));
    // The caches were dropped: the width is read again.
    EXPECT_EQ(resource->GetWidth(0), 700);

    const GADict bare = Font("TrueType", "Old", false);
    // The name already written is not taken back when the failure leaves. A caller that catches it
    // has to expect the new BaseFont in the dictionary.
    EXPECT_THROW(Resource(bare)->SetBaseFont(GString("New")), GAExWrongObjectType);
    EXPECT_TRUE(bare.GetName("BaseFont").EqualsChars("New"));
}

// The list of recently used fonts keeps 50: loading a 51st drops the first one's widths, which
// come back the same.
TEST_F(GOSimpleFontResourceTest, FiftyFirstFontEvictsTheFirst) {
    std::vector<GOSimpleFontResource*> fonts;
    // Font i gets the width 100 + i, and asking for it is what loads the widths and enters the
    // font in the list. After the loop the list holds fonts 1 to 50, and font 0 is out.
    for (int32_t i = 0; i < 51; ++i) {
        const GADict font = Font("Type1", "NoSuchFont");
        font.Put("FirstChar", Number(mDoc, 65));
        font.Put("Widths", Numbers(mDoc, {100.0 + i}));
        fonts.push_back(Resource(font));
        fonts.back()->GetWidth(65);
    }
    GOLoadedFontList& list = GOObjectFactory::Instance()->GetLoadedFontList();
    EXPECT_FALSE(list.Contains(fonts[0]));
    EXPECT_TRUE(list.Contains(fonts[1]));
    EXPECT_TRUE(list.Contains(fonts[50]));
    // An evicted resource stays usable: it reads its widths again and rejoins the list, which
    // pushes out font 1, now the one unused for longest. Contains was asked about font 1 just
    // before, so asking does not count as a use.
    EXPECT_EQ(fonts[0]->GetWidth(65), 100);
    EXPECT_TRUE(list.Contains(fonts[0]));
    EXPECT_FALSE(list.Contains(fonts[1]));
}

// The CharSet of a subset: the names of the glyphs the subset keeps, each once, sorted by bytes.
TEST_F(GOSimpleFontResourceTest, SetCharSetWritesTheKeptGlyphNames) {
    QZV_NEED_FONT_FIXTURES();
    const GADict font = Font("Type1", "NimbusSans-Regular");
    Descriptor(font).Put("FontFile3", FileStream(fontdicttest::Fixture("bare.cff"), "Type1C"));
    Descriptor(font).Put("CharSet", GAString(mDoc, GBuffer("/z"), GAObjectImp::kCreateDirect));
    auto* resource = Resource<GOType1FontResource>(font);
    ASSERT_NE(resource, nullptr);
    // Beyond checking the starting state, this reads the old /z into the cache, so the checks at
    // the end can tell whether SetCharSet dropped it.
    ASSERT_TRUE(resource->HasCharSet());
    GFFont program;
    ASSERT_TRUE(resource->GetFontProgram(program));
    GFSubsetJob job(program, GBuffer("NimbusSans-Regular"), false, nullptr);
    // b, a and b again: two glyphs, each named once.
    job.AddText(GBuffer("bab"), *resource->GetSimpleEncoding(), nullptr);
    resource->SetCharSet(job);
    // Glyph 0 appears only if the job itself marks it as used, so the expectation asks the job.
    // Its name comes first because the full stop sorts before the letters by bytes.
    const std::string expected = std::string(job.IsGlyphUsed(0) ? "/.notdef" : "") + "/a/b";
    EXPECT_EQ(GBuffer::ToStdString(GAString(Descriptor(font).Get("CharSet")).GetBytes()), expected);
    // The cached set went with the write: the new string is read.
    const auto set = resource->GetCharSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->count(GBuffer("a")), 1u);
    EXPECT_EQ(set->count(GBuffer("z")), 0u);
}

// Embedding an installed program that is not there fails and leaves the font multiple master.
TEST_F(GOSimpleFontResourceTest, FailedEmbeddingKeepsMultipleMaster) {
    const GADict font = Font("MMType1", "QzvNoSuchMM_215_600_");
    auto* resource = Resource<GOMMFontResource>(font);
    ASSERT_NE(resource, nullptr);
    // Both ways of embedding report the failure by returning false and do not raise. The change of
    // Subtype to Type1 belongs to a successful embedding, so here it must not have happened.
    EXPECT_FALSE(resource->EmbedInstalledFont());
    EXPECT_FALSE(resource->EmbedInstalledFontKeepOpenType());
    EXPECT_TRUE(font.GetName("Subtype").EqualsChars("MMType1"));
}

// Copies of each class keep the loaded widths, the encoding and (Type 1) the character set, are
// reported to the list of recently used fonts, and read the dictionary again once released.
TEST_F(GOSimpleFontResourceTest, CopiesKeepTheLoadedCaches) {
    for (const char* subtype : {"Type1", "TrueType", "MMType1"}) {
        SCOPED_TRACE(subtype);
        const GADict font = Font(subtype, "QzvNoSuchFont");
        font.Put("Widths", Numbers(mDoc, {640}));
        Descriptor(font).Put("CharSet", GAString(mDoc, GBuffer("/a"), GAObjectImp::kCreateDirect));
        GOSimpleFontResource* resource = Resource(font);
        EXPECT_EQ(resource->GetWidth(0), 640);
        const GSharedObject<GFEncodingSimple> encoding = resource->GetSimpleEncoding();
        if (auto* type1 = dynamic_cast<GOType1FontResource*>(resource)) {
            EXPECT_TRUE(type1->HasCharSet());
        }
        // The dictionary is changed after the original has loaded its caches and before the copy
        // is made. A copy answering 640 must have taken over the caches, while 320 would mean it
        // had read the dictionary.
        font.Put("Widths", Numbers(mDoc, {320}));
        Descriptor(font).Remove("CharSet");
        const GSharedObject<GOResource> original(resource);
        GOCloneStrategyShallow strategy(mDoc);
        const GSharedObject<GOResource> copy(resource->CloneResource(strategy));
        auto* simple = dynamic_cast<GOSimpleFontResource*>(copy.Get());
        ASSERT_NE(simple, nullptr);
        // Comparing typeid demands the very same class, where the cast above would also accept a
        // derived or sibling one.
        EXPECT_EQ(typeid(*simple), typeid(*resource));
        EXPECT_TRUE(GOObjectFactory::Instance()->GetLoadedFontList().Contains(simple));
        EXPECT_EQ(simple->GetWidth(0), 640);
        EXPECT_EQ(simple->GetSimpleEncoding(), encoding);
        if (auto* type1 = dynamic_cast<GOType1FontResource*>(simple)) {
            EXPECT_TRUE(type1->HasCharSet());
        }
        // The copy still reads the dictionary the original was built on, so once released it sees
        // 320, a newly read encoding object and no CharSet.
        simple->ReleaseCaches();
        EXPECT_EQ(simple->GetWidth(0), 320);
        EXPECT_NE(simple->GetSimpleEncoding(), encoding);
        if (auto* type1 = dynamic_cast<GOType1FontResource*>(simple)) {
            EXPECT_FALSE(type1->HasCharSet());
        }
        // The caches are separate after copying: releasing those of the copy leaves the original
        // with its loaded 640.
        EXPECT_EQ(resource->GetWidth(0), 640);
    }
}

} // namespace gosimplefontresourcetest
