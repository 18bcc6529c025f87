// The object operators of the content parser over pikepdf resource fixtures
// (make_content_object_fixtures.py): marked content and marks, XObjects, shadings, inline
// PostScript, glyph metrics in a page content and inline images.

#include "model/content/GOContentParser.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentparserobjectstest {

// The spaces at both ends let this be joined straight onto operators such as "BMC" or "EMC"
// without running two tokens together. It paints once, so each use adds exactly one object to the
// expected counts.
constexpr const char* kPath = " 0 0 m 1 1 l S ";

// Each test works on the page and content that the latest Parse left in the members, so pointers
// taken from one read must not be used after the next.
class GOContentParserObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only returns from that helper. The wrapper ends SetUp as
        // well, so no document is opened from a folder that was never filled.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_content_object_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        // gtest calls TearDown even when SetUp has failed. The flag is set only after a successful
        // startup, so a shutdown never runs without one.
        mStarted = true;
        mDoc = std::make_unique<GODocument>(
            pikepdffixtures::PathOf(mFolder->Path() + "/object-resources.pdf"));
    }
    void TearDown() override {
        // The order matters: the content was built on a raw pointer to the page, the page came
        // from the document, and all of them must be gone before the library shuts down.
        mContent.reset();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    // Reads the bytes as the page's content; the failure's id, 0 when none.
    int32_t Parse(const std::string& bytes) {
        GTable<GAObject> streams;
        // The length is passed explicitly because some cases hold zero bytes, at which a plain C
        // string would end.
        streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                              GBuffer(bytes.data(), int32_t(bytes.size()))));
        mPage = mDoc->GetPage(0);
        // A new content for each call starts the object count and the issues from nothing. It is a
        // member so that a test can still look at the objects read before a failure.
        mContent = std::make_unique<GOPageContent>(mPage.Get());
        GOContentParser parser;
        try {
            parser.Parse(streams, *mPage->GetResources(), *mContent);
        } catch (const GException& e) {
            // Only GException becomes an id; an exception of another type leaves Parse and fails
            // the test.
            return e.GetErrorId();
        }
        return 0;
    }
    // Past the end this gives null, which a dynamic_cast passes on to the ASSERT_NE after it.
    // Tests that use static_cast have to assert the count first. A negative index is not caught.
    GOContentObject* At(int32_t index) const {
        return index < mContent->GetCount() ? mContent->GetAt(index) : nullptr;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::unique_ptr<GOPageContent> mContent;
};

std::string TagsOf(const GOContentObject& object) {
    std::string tags;
    // The levels run from the outermost sequence to the innermost, so a path in "/A BMC /B BMC"
    // gives "A,B".
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    for (int32_t i = 0; i < levels.GetCount(); ++i) {
        if (i > 0)
            tags += ",";
        tags += GBuffer::ToStdString(levels[i]->GetTag());
        // The resource is asked for first, so a named list is shown as "+res" and never as
        // "+dict". A level whose named list was not found shows neither, as in "path[OC]".
        if (levels[i]->GetPropertiesResource().Get() != nullptr)
            tags += "+res";
        else if (levels[i]->HasProperties())
            tags += "+dict";
    }
    return tags;
}

// "path[A,B]", "mark1:T+dict[A]" and so on, one word per object.
std::string Describe(const GOContent& content) {
    std::string out;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        const GOContentObject& object = *content.GetAt(i);
        if (!out.empty())
            out += " ";
        if (const auto* mark = dynamic_cast<const GOMark*>(&object)) {
            // The number is the mark's type: in the cases below, 0 comes from MP and DP, and 1
            // from a sequence that closed with nothing in it.
            out += "mark" + std::to_string(mark->GetMarkType()) + ":" +
                   GBuffer::ToStdString(mark->GetTag());
            if (mark->GetPropertiesResource() != nullptr)
                out += "+res";
            else if (mark->HasProperties())
                out += "+dict";
        } else if (dynamic_cast<const GOPath*>(&object) != nullptr) {
            out += "path";
        } else {
            // An object of an unexpected kind still gets a word, so it breaks the comparison
            // instead of going unnoticed.
            out += "other";
        }
        out += "[" + TagsOf(object) + "]";
    }
    return out;
}

struct MarkCase {
    const char* name;
    std::string content;
    std::string objects;
    bool missingProperties;
};

// A sequence leaves a mark of its own only when it closes empty. A mark inside counts as content:
// "/A BMC /T MP EMC" gives "mark0:T[A]" and no mark for A. An EMC too many and a sequence left
// open are both accepted, and the objects keep the tags that were open when they were painted.
TEST_F(GOContentParserObjectsTest, MarkedContentNestingAndMarks) {
    const MarkCase cases[] = {
        {"span around a path", std::string("/Span BMC") + kPath + "EMC", "path[Span]", false},
        {"empty span", "/Span BMC EMC", "mark1:Span[]", false},
        {"empty sequence with an inline list", "/P <</MCID 3>> BDC EMC", "mark1:P+dict[]", false},
        {"nested sequences", std::string("/A BMC /B BMC") + kPath + "EMC" + kPath + "EMC",
         "path[A,B] path[A]", false},
        {"empty inner sequence after a path", std::string("/A BMC") + kPath + "/B BMC EMC EMC",
         "path[A] mark1:B[A]", false},
        {"empty inner sequence before a path", std::string("/A BMC /B BMC EMC") + kPath + "EMC",
         "mark1:B[A] path[A]", false},
        {"unmatched EMC", std::string("EMC") + kPath, "path[]", false},
        {"unclosed sequence", std::string("/A BMC") + kPath, "path[A]", false},
        {"named property list", std::string("/OC /MC0 BDC") + kPath + "EMC", "path[OC+res]", false},
        {"empty sequence with a named list", "/OC /MC0 BDC EMC", "mark1:OC+res[]", false},
        {"missing property list", std::string("/OC /Missing BDC") + kPath + "EMC", "path[OC]",
         true},
        {"point", "/T MP", "mark0:T[]", false},
        {"point with an inline list", "/T <</A 1>> DP", "mark0:T+dict[]", false},
        {"point with a named list", "/T /MC0 DP", "mark0:T+res[]", false},
        {"point with a missing list", "/OC /Missing DP", "mark0:OC[]", true},
        {"point inside a sequence", "/A BMC /T MP EMC", "mark0:T[A]", false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(c.content), 0);
        EXPECT_EQ(Describe(*mContent), c.objects);
        // A property list that is not found is recorded as an issue and the read goes on, so the
        // content below still has to be complete.
        EXPECT_EQ(mContent->HasIssue(GOContentParser::kIssueMissingProperties),
                  c.missingProperties);
        EXPECT_TRUE(mContent->IsComplete());
    }
}

// The five paths lie, in order, in A, in A, in A and B, in A again, and in no sequence.
TEST_F(GOContentParserObjectsTest, ObjectsOfOneSequenceShareOneState) {
    ASSERT_EQ(Parse(std::string("/A BMC") + kPath + kPath + "/B BMC" + kPath + "EMC" + kPath +
                    "EMC" + kPath),
              0);
    ASSERT_EQ(mContent->GetCount(), 5);
    // Pointers are compared on purpose: two equal copies of the state would fail here, because
    // neighbours in one sequence must hold the same instance.
    EXPECT_EQ(At(0)->GetMarkedContentState().Get(), At(1)->GetMarkedContentState().Get());
    EXPECT_NE(At(1)->GetMarkedContentState().Get(), At(2)->GetMarkedContentState().Get());
    // Closing B brings back the tags of A. Only the tags are checked, not whether the state is the
    // very instance used before B.
    EXPECT_EQ(TagsOf(*At(3)), "A");
    EXPECT_EQ(TagsOf(*At(4)), "");
}

TEST_F(GOContentParserObjectsTest, MarksKeepTheirPropertyLists) {
    ASSERT_EQ(Parse("/P <</MCID 3>> BDC EMC /OC /MC0 BDC EMC"), 0);
    ASSERT_EQ(mContent->GetCount(), 2);
    // Both sequences are empty, so both objects are marks and the casts hold. GetProperties has to
    // answer alike for a list written inline and, below, for one found by name in the resources.
    const GADict inlineList(static_cast<GOMark*>(At(0))->GetProperties());
    EXPECT_EQ(inlineList.GetNumber(GName("MCID")).GetInt(), 3);
    const GADict named(static_cast<GOMark*>(At(1))->GetProperties());
    EXPECT_EQ(named.GetNumber(GName("Marked")).GetInt(), 1);
}

struct FailureCase {
    const char* content;
    int32_t error;
};

// Each content stops the read at its last operator, either for too few operands or for a resource
// that is not there. "/T BDC" and "/Missing DP" have one operand where a tag and a list are
// needed; "1 2 3 4 5 d1" is one number short of six.
TEST_F(GOContentParserObjectsTest, MissingOperandsAndResources) {
    const FailureCase cases[] = {
        {"BMC", GOContentParser::kWrongOperandCount},
        {"/T BDC", GOContentParser::kWrongOperandCount},
        {"MP", GOContentParser::kWrongOperandCount},
        {"/Missing DP", GOContentParser::kWrongOperandCount},
        {"Do", GOContentParser::kWrongOperandCount},
        {"/Missing sh", GOContentParser::kMissingShading},
        {"PS", GOContentParser::kWrongOperandCount},
        {"5 d0", GOContentParser::kWrongOperandCount},
        {"1 2 3 4 5 d1", GOContentParser::kWrongOperandCount},
        // Glyph metrics in a page content only consume their operands.
        {"100 0 d0 w", GOContentParser::kWrongOperandCount},
        {"100 0 0 0 10 10 d1 w", GOContentParser::kWrongOperandCount},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.content);
        // The leading path proves that objects read before the failure stay. In "100 0 d0 w",
        // numbers left behind by d0 would give w an operand and the read would succeed; the error
        // shows that both were taken.
        EXPECT_EQ(Parse(std::string(kPath) + c.content), c.error);
        EXPECT_EQ(mContent->GetCount(), 1);
        EXPECT_FALSE(mContent->IsComplete());
    }
    // The six numbers go with d1, the 3 is left for w, and the path after them is painted with
    // that width.
    EXPECT_EQ(Parse("100 0 0 0 10 10 d1 3 w 0 0 m 1 1 l S"), 0);
    ASSERT_EQ(mContent->GetCount(), 1);
    EXPECT_EQ(static_cast<GOPath*>(At(0))->GetLineWidth(), 3);
}

struct GlyphCase {
    const char* content;
    double width;
    // Corners in the order x0, y0, x1, y1.
    std::vector<double> box;
    bool colored;
};

// The same metric operators that a page content merely skips are stored when the target is a
// glyph. The operator decides the colouring: d1 gives an uncoloured glyph with a box, d0 a
// coloured one without.
TEST_F(GOContentParserObjectsTest, GlyphContentsTakeTheirMetrics) {
    // In the second case the corners arrive as 10 20 and 0 0 and come out ordered as 0 0 10 20. In
    // the d0 case the box stays zero although the path reaches 10 10, so it is not worked out from
    // what is painted.
    const GlyphCase cases[] = {
        {"100 0 0 0 10 10 d1 0 0 m 10 10 l S", 100, {0, 0, 10, 10}, false},
        {"50 0 10 20 0 0 d1", 50, {0, 0, 10, 20}, false},
        {"600 0 d0 0 0 m 10 10 l S", 600, {0, 0, 0, 0}, true},
    };
    mPage = mDoc->GetPage(0);
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string bytes = c.content;
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                              GBuffer(bytes.data(), int32_t(bytes.size()))));
        GOType3GlyphContent glyph(nullptr);
        GOContentParser parser;
        // There is no catch around this call: a failing read throws out of the test and so fails
        // it.
        parser.Parse(streams, *mPage->GetResources(), glyph);
        EXPECT_TRUE(glyph.IsComplete());
        EXPECT_EQ(glyph.GetWidth(), c.width);
        const GRectBase<double> box = glyph.GetBBox();
        EXPECT_EQ(std::vector<double>({box.mX0, box.mY0, box.mX1, box.mY1}), c.box);
        EXPECT_EQ(glyph.IsColored(), c.colored);
    }
}

struct XObjectCase {
    const char* name;
    std::vector<int32_t> kinds;
};

// The union of one set per listed kind; an empty list gives an empty set.
GOObjectKindSet KindsOf(const std::vector<int32_t>& kinds) {
    GOObjectKindSet set;
    for (int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}

TEST_F(GOContentParserObjectsTest, DoPlacesTheElementOfTheSubtype) {
    // The kinds 1, 12, 18 and 27 are in every row. "Odd" has nothing beyond them, so an XObject of
    // a subtype without an element class of its own is still placed.
    const XObjectCase cases[] = {
        {"Im", {1, 12, 18, 27, 29, 52}}, {"Mask", {1, 12, 18, 27, 29, 52}},
        {"Fm", {1, 4, 12, 18, 27, 28}},  {"Grp", {1, 4, 12, 18, 27, 28}},
        {"PSx", {1, 12, 18, 27, 30}},    {"Odd", {1, 12, 18, 27}},
    };
    for (const XObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cm before Do gives the element a matrix whose four nonzero numbers all differ, so a
        // swapped entry shows.
        ASSERT_EQ(Parse(std::string("2 0 0 3 10 20 cm /") + c.name + " Do"), 0);
        ASSERT_EQ(mContent->GetCount(), 1);
        auto* element = dynamic_cast<GOXObject*>(At(0));
        ASSERT_NE(element, nullptr);
        // The sets are compared as a whole, so a kind too many fails just as a missing one does.
        EXPECT_TRUE(element->GetKindSet() == KindsOf(c.kinds));
        const GMatrix m = element->GetMatrix();
        EXPECT_EQ(std::vector<double>({m.mA, m.mB, m.mC, m.mD, m.mE, m.mF}),
                  std::vector<double>({2, 0, 0, 3, 10, 20}));
    }
}

struct UsageCase {
    const char* content;
    uint32_t own;
    uint32_t passThrough;
};

// The first mask holds what the page's own objects take from outside, the second what nested
// content may take through a form. Images and shadings pass nothing on, and a PostScript XObject
// leaves both masks at 0.
TEST_F(GOContentParserObjectsTest, UsageAndPassThroughMasks) {
    const uint32_t all = 0xFFFFFFFFu;
    // Before "/Fm Do", "0.5 g" clears the two lowest bits of the pass-through mask, as the content
    // has set those itself. The form's own mask stays as it was.
    const UsageCase cases[] = {
        {"/Im Do", GOGraphicsState::UsedPartsOfImage(false, false), 0},
        {"/Mask Do", GOGraphicsState::UsedPartsOfImage(true, false), 0},
        {"/Sh sh", GOGraphicsState::UsedPartsOfShading(), 0},
        // A form passes on every parameter the content did not set itself before it.
        {"/Fm Do", GOGraphicsState::UsedPartsOfForm(false), all},
        {"0.5 g /Fm Do", GOGraphicsState::UsedPartsOfForm(false), all & ~0x3u},
        {"/Grp Do", GOGraphicsState::UsedPartsOfForm(true), all},
        {"/PSx Do", 0, 0},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.content);
        ASSERT_EQ(Parse(c.content), 0);
        // The masks are read from the page, not from the content: the read has to hand them over
        // by the time it ends.
        EXPECT_EQ(mPage->GetOwnUsageMask(), c.own);
        EXPECT_EQ(mPage->GetSecondNestedMask(), c.passThrough);
    }
}

TEST_F(GOContentParserObjectsTest, ShadingsAndInlinePostScript) {
    // Each PS adds an object of its own, so two of them and the shading make three.
    ASSERT_EQ(Parse("0.5 0 0 0.5 5 5 cm /Sh sh (Helvetica findfont) PS (/F findfont) PS"), 0);
    ASSERT_EQ(mContent->GetCount(), 3);
    auto* shading = dynamic_cast<GOShading*>(At(0));
    ASSERT_NE(shading, nullptr);
    EXPECT_NE(shading->GetShadingResource(), nullptr);
    EXPECT_EQ(shading->GetMatrix().mE, 5);
    auto* ps = dynamic_cast<GOInlinePS*>(At(1));
    ASSERT_NE(ps, nullptr);
    // The text is what stands between the parentheses; they are string syntax and not part of it.
    EXPECT_EQ(ps->GetText(), GBuffer("Helvetica findfont"));
    // The leading slash of the code is kept.
    EXPECT_EQ(static_cast<GOInlinePS*>(At(2))->GetText(), GBuffer("/F findfont"));
}

struct InlineCase {
    const char* name;
    std::string content;
    int32_t error;
    // The stored bytes of the first inline image.
    std::string data;
    // Objects in the content after the read.
    int32_t objects;
};

TEST_F(GOContentParserObjectsTest, InlineImagesEndAtTheEIThatTheImageAccepts) {
    // Two pixels of 8 bits make two bytes of data. That length lets the image tell whether an "EI"
    // is its end.
    const std::string gray2 = "BI /W 2 /H 1 /BPC 8 /CS /G ID ";
    // Eight bytes of data, long enough to hide an "EI" among them.
    const std::string gray8 = "BI /W 8 /H 1 /BPC 8 /CS /G ID ";
    // Some literals are split before "EI" because E is a hexadecimal digit: "\x02EI" would be read
    // as one longer escape. In the false EI case the first "EI" comes after one byte of the eight
    // needed, so the search goes on to the second. With an ASCII filter the space after ID stays
    // in the data, as in " 0102>"; in the other cases the separator is dropped.
    const InlineCase cases[] = {
        {"space before EI", gray2 + std::string("\x01\x02 EI ", 6), 0, std::string("\x01\x02", 2),
         2},
        {"no space before EI",
         gray2 + std::string("\x01\x02"
                             "EI\n",
                             5),
         0, std::string("\x01\x02", 2), 2},
        {"a false EI inside binary data",
         gray8 + std::string("\x01"
                             "EI \x02\x03\x04\x05 EI",
                             11),
         0,
         std::string("\x01"
                     "EI \x02\x03\x04\x05",
                     8),
         2},
        {"a byte that is no white space right after ID",
         "BI /W 2 /H 1 /BPC 8 /CS /G ID" + std::string("\x00", 1) + "x EI", 0,
         std::string("\x00x", 2), 2},
        {"ASCII hex data starts right after ID", "BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 0102> EI",
         0, " 0102>", 2},
        {"ASCII85 named in a filter array", "BI /W 2 /H 1 /BPC 8 /CS /G /Filter [/A85] ID !<N~> EI",
         0, " !<N~>", 2},
        {"the long filter name", "BI /W 2 /H 1 /BPC 8 /CS /G /F /ASCIIHexDecode ID 0102> EI", 0,
         " 0102>", 2},
        {"a filter array with a number first", "BI /W 2 /H 1 /BPC 8 /CS /G /F [1 /AHx] ID 0102> EI",
         GOContentParser::kBadInlineImage, "", 1},
        {"content ends with E I",
         gray2 + std::string("\x01\x02"
                             "EI",
                             4),
         0, std::string("\x01\x02", 2), 2},
        {"content ends with E I, too short",
         "BI /W 4 /H 1 /BPC 8 /CS /G ID " + std::string("\x01\x02"
                                                        "EI",
                                                        4),
         GOContentParser::kBadInlineImage, "", 1},
        {"content ends before ID", "BI /W 2 /H 1", GOContentParser::kBadInlineImage, "", 1},
        {"no EI at all", gray2 + "abcdef", GOContentParser::kBadInlineImage, "", 1},
        {"a key that is no name is skipped with its value",
         "BI 5 /W /W 2 /H 1 /BPC 8 /CS /G ID ab EI", 0, "ab", 2},
        {"reading goes on after EI", gray2 + "ab EI" + kPath, 0, "ab", 3},
        // After ID one white-space byte, or CR LF, separates the operator from the data.
        {"CR LF after ID", "BI /W 2 /H 1 /BPC 8 /CS /G ID\r\n\x01\x02 EI", 0,
         std::string("\x01\x02", 2), 2},
        {"CR alone after ID", "BI /W 2 /H 1 /BPC 8 /CS /G ID\r\x01\x02 EI", 0,
         std::string("\x01\x02", 2), 2},
        {"LF after ID, LF as data", "BI /W 2 /H 1 /BPC 8 /CS /G ID\n\n\x01 EI", 0,
         std::string("\n\x01", 2), 2},
        {"CR LF after ID, CR LF as data", "BI /W 2 /H 1 /BPC 8 /CS /G ID\r\n\r\n EI", 0,
         std::string("\r\n", 2), 2},
        {"inside a text object", "BT /F1 10 Tf (x) Tj " + gray2 + "ab EI (y) Tj ET", 0, "ab", 4},
    };
    for (const InlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(std::string(kPath) + c.content), c.error);
        ASSERT_EQ(mContent->GetCount(), c.objects);
        // A failed read has no image to look at; the count above has already shown that only the
        // leading path is left.
        if (c.error != 0)
            continue;
        GOInlineImage* image = nullptr;
        // The image is searched for because its place varies: in the text object case a text
        // element stands between the path and the image.
        for (int32_t i = 0; i < mContent->GetCount() && image == nullptr; ++i)
            image = dynamic_cast<GOInlineImage*>(At(i));
        ASSERT_NE(image, nullptr);
        // These are the bytes as stored, before any filter is applied, so the hexadecimal case
        // expects its digits and the ">".
        EXPECT_EQ(GBuffer::ToStdString(image->GetData()), c.data);
        EXPECT_EQ(image->GetOwnerContent(), mContent.get());
    }
}

// The first image carries short keys, a null value and a matrix; the second is a mask of eight
// one-bit pixels, one byte in all, and needs neither a colour space nor a bit depth.
TEST_F(GOContentParserObjectsTest, InlineImageDictionariesAndState) {
    ASSERT_EQ(Parse("2 0 0 4 1 1 cm BI /W 2 /H 1 /BPC 8 /CS /G /D [1 0] /Foo null /I true ID "
                    "ab EI BI /W 8 /H 1 /IM true ID \x01 EI"),
              0);
    ASSERT_EQ(mContent->GetCount(), 2);
    auto* image = static_cast<GOInlineImage*>(At(0));
    const GADict& dict = image->GetDictionary();
    EXPECT_EQ(dict.GetArray(GName("D")).GetCount(), 2);
    // A null value means the same as an absent key, so the entry must not be stored.
    EXPECT_FALSE(dict.HasKey(GName("Foo")));
    EXPECT_TRUE(image->GetInterpolate());
    EXPECT_EQ(image->GetMatrix().mD, 4);
    auto* mask = static_cast<GOInlineImage*>(At(1));
    EXPECT_TRUE(mask->IsImageMask());
    // The page's mask is the union over its objects, so the parts used by the plain image and
    // those used by the mask both appear.
    EXPECT_EQ(mPage->GetOwnUsageMask(), GOGraphicsState::UsedPartsOfInlineImage(false) |
                                            GOGraphicsState::UsedPartsOfInlineImage(true));
}

struct UndecodedCase {
    const char* name;
    std::string content;
    // The stored bytes of the image.
    std::string data;
    // Objects after the read: the leading path, the image and what follows it.
    int32_t objects;
};

// Filtered data that decodes at no "EI" ends at the first "EI" followed by white space: the image
// keeps those bytes as they are (issue 14) and the read goes on after that "EI", as other readers
// read it. Unfiltered data of the wrong length still ends the read.
TEST_F(GOContentParserObjectsTest, UndecodableInlineImagesEndAtTheirFirstEI) {
    // The last case has an "EI" left over after the path. Outside an image that operator is
    // ignored and adds no object, so the count is 3: path, image, path. In the unknown filter case
    // a good image follows the bad one and is read as usual.
    const UndecodedCase cases[] = {
        {"broken JPEG", "BI /W 2 /H 2 /BPC 8 /CS /G /F /DCT ID garbage EI" + std::string(kPath),
         "garbage", 3},
        {"broken JPEG at the end", "BI /W 2 /H 2 /BPC 8 /CS /G /F /DCT ID \xff\xd8\xff EI",
         "\xff\xd8\xff", 2},
        {"LZW that does not decode",
         "BI /W 2 /H 2 /BPC 8 /CS /G /F /LZW ID \xff\xff\xff EI" + std::string(kPath),
         "\xff\xff\xff", 3},
        {"a filter the image cannot apply",
         "BI /W 2 /H 2 /BPC 8 /CS /G /F /Foo ID abc EI" + std::string(kPath) +
             "BI /W 1 /H 1 /BPC 8 /CS /G ID x EI",
         "abc", 4},
        {"the first EI ends it, a later one is read as content",
         "BI /W 2 /H 2 /BPC 8 /CS /G /F /DCT ID ab EI" + std::string(kPath) + "EI", "ab", 3},
    };
    for (const UndecodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(std::string(kPath) + c.content), 0);
        ASSERT_EQ(mContent->GetCount(), c.objects);
        // The leading path is at 0, so the image under test is at 1 in every case.
        auto* image = dynamic_cast<GOInlineImage*>(At(1));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(GBuffer::ToStdString(image->GetData()), c.data);
        // The issue is the only sign of trouble: the error is 0 and the content counts as
        // complete.
        EXPECT_TRUE(mContent->HasIssue(GOContentParser::kIssueUndecodedInlineImage));
        EXPECT_TRUE(mContent->IsComplete());
    }
    // An image that decodes keeps to the rule of the image accepting its data.
    ASSERT_EQ(Parse(std::string(kPath) + "BI /W 1 /H 1 /BPC 8 /CS /G ID x EI"), 0);
    EXPECT_FALSE(mContent->HasIssue(GOContentParser::kIssueUndecodedInlineImage));
}

} // namespace gocontentparserobjectstest
