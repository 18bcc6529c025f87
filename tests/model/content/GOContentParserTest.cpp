/*
 * Runs short content streams through the content parser and checks what comes out: the error id,
 * the objects appended, the issues recorded and the state each object carries. Most tests call the
 * fixture's Parse and then look at mContent and mPage, which hold the result of the latest read
 * only. A table of small contents covers the outcomes, and the tests after it go into graphics
 * state, colours, paths and clips, usage masks, progress and abort, operand stacks and inline
 * dictionaries. One test reads through the page instead, to cover several streams and the keeping
 * of a finished content.
 */
#include "model/content/GOContentParser.h"
#include "core/localization/GDefaultProgressCenter.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/model/content/ContentParserFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentparsertest {

using Bits = GOGraphicsStateParameters;

// Counts the sections opened on it; an abort asked for takes effect at the next one.
class CountingCenter : public GDefaultProgressCenter {
public:
    void BeginSection(double weight) override {
        // Counted before the base class is called, so a section that ends in an abort is counted
        // as well.
        ++mSections;
        GDefaultProgressCenter::BeginSection(weight);
    }
    int32_t mSections = 0;
};

class GOContentParserTest : public contentparserfixture::ContentParserFixture {};

// Copies the table into a vector, which gtest can compare and print. An empty table gives an empty
// vector.
std::vector<double> Values(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// A colour without a value gives an empty vector rather than a failure, so a test that must tell
// the two apart checks the value first.
std::vector<double> Components(const GOColorSpec& color) {
    GTable<double> components;
    if (color.GetValue() != nullptr)
        color.GetValue()->GetComponents(components);
    return Values(components);
}

std::string Repeat(const std::string& text, int32_t times) {
    std::string out;
    for (int32_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// What a content gives: the failure, the number of objects appended and the issue codes.
struct OutcomeCase {
    const char* name;
    std::string content;
    int32_t error;
    int32_t objects;
    // Compared as a whole and in order, so an issue that is not listed fails the case too.
    std::vector<int32_t> issues;
};

TEST_F(GOContentParserTest, OutcomesOfSmallContents) {
    // Some cases sit at a limit. A curve spanning 0.00001 still counts as a point when clipping, a
    // line of 0.0001 does not. The 28th nested q passes and the 29th is recorded. The 255 opened
    // dictionaries plus the innermost one make 256 levels, which are still read. 2147483648 is one
    // more than a signed 32-bit integer holds; it is recorded and w still finds an operand.
    const OutcomeCase cases[] = {
        {"stroked line", "10 10 m 20 20 l S", 0, 1, {}},
        {"clip without painting", "0 0 10 10 re W n", 0, 0, {}},
        {"clip without path", "W n", 0, 0, {8}},
        {"clip of a lone move", "5 5 m W n", 0, 0, {10}},
        {"clip of a point line", "0 0 m 0 0 l W n", 0, 0, {10}},
        {"clip of a zero rectangle", "3 3 0 0 re W n", 0, 0, {10}},
        {"clip of a tiny curve", "1 1 m 1.00001 1 1 1 1 1.00001 c W n", 0, 0, {10}},
        {"clip of a line beyond the tolerance", "1 1 m 1.0001 1 l W n", 0, 0, {}},
        {"lone move stroked with butt cap", "10 10 m S", 0, 0, {}},
        {"lone move stroked with round cap", "1 J 10 10 m S", 0, 1, {}},
        {"lone move filled", "10 10 m f", 0, 1, {}},
        {"path never painted", "0 0 m 10 10 l", 0, 0, {}},
        {"path ended by n", "0 0 m 10 10 l n", 0, 0, {}},
        {"S without path", "S", 0, 0, {}},
        {"unmatched Q", "Q Q 0 0 m 1 1 l S", 0, 1, {}},
        {"q nested 28 times", Repeat("q ", 28), 0, 0, {}},
        {"q nested 29 times", Repeat("q ", 29), 0, 0, {5}},
        {"d without array", "3 2 1 d", 1110000, 0, {}},
        // Names and the keywords are array elements as dictionaries are: skipped by the operator
        // that takes the array, and left over harmlessly before the end (the whole page would
        // be lost otherwise).
        {"d with a name in the array", "[3 /a] 1 d", 0, 0, {13}},
        {"keywords in a shown array", "BT /F1 10 Tf [(a) true null -20 (b)] TJ ET", 0, 1, {13}},
        {"an array of names before the end",
         "BT /F1 24 Tf (Potato) Tj ET [ /array /split ]",
         0,
         1,
         {}},
        {"a nested array", "[3 [2]] 1 d", 1110004, 0, {}},
        {"array running to the end", "[3 2", 1110004, 0, {}},
        {"w without operand", "w", 1110000, 0, {}},
        {"cm with five numbers", "1 0 0 1 0 cm", 1110000, 0, {}},
        // An unknown operator outside BX/EX is an unknown object too, and the read goes on.
        {"unknown operator", "1 2 3 foo", 0, 1, {6}},
        {"unknown operator before a path", "foo 0 0 m 1 1 l S", 0, 2, {6}},
        {"unknown operator skips its operands", "7 foo w", 1110000, 1, {6}},
        {"unknown operator in BX", "BX 1 2 3 foo EX 0 0 m 1 1 l S", 0, 2, {6}},
        {"text operator outside a text object", "1 2 Td", 0, 1, {6}},
        {"keyword at operator level", "true", 0, 1, {6}},
        // A dictionary is an array element: the operator that takes the array skips it.
        {"dictionary in a dash array", "[3 << /A [1] >> 2] 1 d 0 0 m 1 1 l S", 0, 1, {13}},
        {"dictionary in a shown array", "BT /F1 10 Tf [(a) << /K 1 >> -20 (b)] TJ ET", 0, 1, {13}},
        {"dictionary in an array to the end", "[1 << /A 1", 1110002, 0, {}},
        {"missing XObject is skipped", "/Missing Do 0 0 m 1 1 l S", 0, 1, {15}},
        {"EX without BX and EI are ignored", "EX EI ET", 0, 0, {}},
        {"graphics-state resource", "/GS1 gs", 0, 0, {}},
        {"missing graphics-state resource", "/None gs", 1111000, 0, {}},
        {"graphics-state entry that cannot apply", "/GSBad gs", 1113000, 0, {}},
        {"colour-space resource", "/CS1 cs 0.1 0.2 0.3 sc /Sep CS 1 SCN", 0, 0, {}},
        {"missing colour-space resource", "/None CS", 1111001, 0, {}},
        {"pattern outside a pattern space", "/P1 scn", 1110008, 0, {11}},
        {"pattern outside a pattern space in BX", "BX /P1 scn EX", 1111006, 0, {11}},
        {"missing pattern", "/Pattern cs /P1 scn", 1111006, 0, {}},
        {"sc without numbers", "sc", 1110000, 0, {}},
        {"font from a string", "(/F1) 12 Tf", 0, 0, {}},
        {"missing font", "/F2 12 Tf", 1111003, 0, {}},
        {"Tf without size", "/F1 Tf", 1110000, 0, {}},
        {"text-state operators", "1 Tc 2 Tw 3 TL 4 Ts 1 Tr 50 Tz", 0, 0, {}},
        {"inline dictionary",
         "<< /A 1 /B [1 (x) <41> /N true null] /C << /D false >> >>",
         0,
         0,
         {}},
        {"inline dictionary to the end", "<< /A 1", 1110002, 0, {}},
        {"inline array to the end", "<< /A [1 2", 1110001, 0, {}},
        {"dictionaries nested too deep", Repeat("<< /A ", 300), 1110002, 0, {}},
        {"arrays nested too deep", "<< /A " + Repeat("[", 300), 1110001, 0, {}},
        {"dictionaries nested 256 deep",
         Repeat("<< /A ", 255) + "<< >>" + Repeat(" >>", 255),
         0,
         0,
         {}},
        {"malformed dictionary keys", "<< 1 2 /A /B /C Tj /D ] >> 0 0 m 1 1 l S", 0, 1, {}},
        {"unterminated string", "(abc", 0, 0, {0}},
        {"long name", "/" + std::string(128, 'n') + " pop", 0, 1, {4, 6}},
        {"big integer", "2147483648 w", 0, 0, {1}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.content), c.error);
        // Objects appended before a failure stay: "7 foo w" gives one unknown object although w
        // then fails, since foo took the 7 with it.
        EXPECT_EQ(mContent->GetCount(), c.objects);
        EXPECT_EQ(Issues(), c.issues);
        // Issues alone never make a content incomplete; only an error does.
        EXPECT_EQ(mContent->IsComplete(), c.error == 0);
        // Change tracking has to be on after the read, also when it ended in an error, and the
        // read itself must not count as a change.
        EXPECT_TRUE(mContent->IsTrackingChanges());
        EXPECT_FALSE(mContent->IsChanged());
    }
}

TEST_F(GOContentParserTest, GraphicsStateOperatorsReachThePaintedPath) {
    // The stream paints twice to show which settings carry over. Out-of-range values are mixed in:
    // "5 j" is followed by a valid "2 j", while "5 J" before the second path has no valid one
    // after it.
    ASSERT_EQ(Parse("1 0 0 1 50 50 cm 2 0 0 2 0 0 cm 10 w 1.9 J 5 j 2 j 4 M 0.5 i "
                    "[3 2] 1 d /Perceptual ri 0 0 m 1 1 l S "
                    "5 J [] 0 d /GS1 gs 0 0 m 1 1 l S"),
              0);
    ASSERT_EQ(mContent->GetCount(), 2);
    GOPath* first = PathAt(0);
    ASSERT_NE(first, nullptr);
    const GMatrix matrix = first->GetMatrix();
    // The later cm is applied inside the earlier one, so the shift stays 50 50. The other order
    // would double it to 100 100.
    EXPECT_EQ(
        std::vector<double>({matrix.mA, matrix.mB, matrix.mC, matrix.mD, matrix.mE, matrix.mF}),
        std::vector<double>({2, 0, 0, 2, 50, 50}));
    EXPECT_EQ(first->GetLineWidth(), 10);
    // The operand was 1.9: the fraction is cut off, not rounded, which would give 2.
    EXPECT_EQ(first->GetLineCap(), 1);
    EXPECT_EQ(first->GetLineJoin(), 2);
    EXPECT_EQ(first->GetMiterLimit(), 4);
    EXPECT_EQ(first->GetFlatness(), 0.5);
    EXPECT_EQ(Values(first->GetDashArray()), std::vector<double>({3, 2}));
    EXPECT_EQ(first->GetDashPhase(), 1);
    EXPECT_EQ(first->GetRenderingIntent(), GBuffer("Perceptual"));
    // S strokes without filling.
    EXPECT_TRUE(first->IsStroked());
    EXPECT_FALSE(first->IsFilled());
    GOPath* second = PathAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLineCap(), 1) << "5 J leaves the cap as it was";
    // "[] 0 d" replaces the dash of the first path with an empty one, which means a solid line.
    EXPECT_EQ(second->GetDashArray().GetCount(), 0);
    EXPECT_EQ(second->GetLineWidth(), 7) << "from GS1";
    EXPECT_EQ(second->GetStrokeAlpha(), 0.5);
    EXPECT_TRUE(second->GetStrokeOverprint());
}

TEST_F(GOContentParserTest, ColourOperatorsSetSpacesAndValues) {
    // Each path is painted with both colours, save the last, so one read shows which of the two an
    // operator changed and which it left alone.
    ASSERT_EQ(Parse("0.5 g 0 0 1 RG 0 0 m 1 1 l B "
                    "0.1 0.2 0.3 0.4 k /CS1 CS 0 0 m 1 1 l B "
                    "/CS1 cs 0.7 0.8 0.9 sc 0.25 SC 0 0 m 1 1 l B "
                    "/Sep cs 9 8 0.3 scn 0 0 m 1 1 l f"),
              0);
    ASSERT_EQ(mContent->GetCount(), 4);
    const GOColorSpec& gray = PathAt(0)->GetFillColor();
    EXPECT_EQ(gray.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    // A gray colour is held as a tint value, with a single number that is read through a
    // reference.
    const auto* tint = dynamic_cast<const GOTintValue*>(gray.GetValue());
    ASSERT_NE(tint, nullptr);
    double value = 0;
    tint->GetValue(value);
    EXPECT_EQ(value, 0.5);
    const GOColorSpec& rgb = PathAt(0)->GetStrokeColor();
    EXPECT_EQ(rgb.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    EXPECT_EQ(Components(rgb), std::vector<double>({0, 0, 1}));

    const GOColorSpec& cmyk = PathAt(1)->GetFillColor();
    EXPECT_EQ(cmyk.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    // The doubles are compared exactly, so the parser must turn "0.1" into the same value as the
    // C++ literal.
    EXPECT_EQ(Components(cmyk), std::vector<double>({0.1, 0.2, 0.3, 0.4}));
    // CS1 takes the place of the RGB stroke space, and the old blue must not survive in it: the
    // value goes back to 0 0 0.
    const GOColorSpec& icc = PathAt(1)->GetStrokeColor();
    EXPECT_EQ(icc.GetColorSpace()->GetType(), GOColorSpaceResource::kICCBased);
    ASSERT_NE(icc.GetValue(), nullptr) << "cs gives the space's initial colour";
    EXPECT_EQ(Components(icc), std::vector<double>({0, 0, 0}));

    EXPECT_EQ(Components(PathAt(2)->GetFillColor()), std::vector<double>({0.7, 0.8, 0.9}));
    // One number is fewer than this space has components. The test asks only that the space is
    // still the one set before.
    EXPECT_EQ(PathAt(2)->GetStrokeColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kICCBased)
        << "SC keeps the space";

    // Numbers left below by a malformed operator stay out of the colour: a Separation takes one.
    const GOColorSpec& spot = PathAt(3)->GetFillColor();
    EXPECT_EQ(spot.GetColorSpace()->GetType(), GOColorSpaceResource::kSeparation);
    // Of 9, 8 and 0.3 only the topmost is taken. The other two are still there at the end of the
    // stream, which is no error.
    EXPECT_EQ(Components(spot), std::vector<double>({0.3}));
}

TEST_F(GOContentParserTest, PathsAndClips) {
    // Six painting operators give six paths, numbered 0 to 5 in this order.
    ASSERT_EQ(Parse("0 0 10 10 re W* f 0 0 m 5 5 l S "
                    "0 0 m 10 0 l h 20 20 l S "
                    "0 0 10 10 re 20 20 m S "
                    "1 1 m 1 1 l 30 30 m f "
                    "0 0 m 1 2 3 4 v 5 6 7 8 y 9 9 l b*"),
              0);
    ASSERT_EQ(mContent->GetCount(), 6);
    GOPath* filled = PathAt(0);
    EXPECT_EQ(filled->GetFillRule(), 1) << "f fills by the nonzero winding rule";
    // W* only marks the path; the clip takes effect after the painting operator that ends it, so
    // the first object to carry it is the next path.
    EXPECT_EQ(filled->GetClipState(), nullptr) << "a path is not clipped by its own clip";
    auto* clip = dynamic_cast<GOClipPath*>(PathAt(1)->GetClipState());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFillRule(), 2) << "W* clips by the even-odd rule";
    ASSERT_EQ(clip->GetSubPathCount(), 1);
    EXPECT_TRUE(clip->GetSubPath(0)->IsClosed()) << "the rectangle";

    GOPath* closed = PathAt(2);
    // After h, a line without a new m starts a second subpath at the start of the closed one,
    // hence the first point 0 0 checked below.
    ASSERT_EQ(closed->GetSubPathCount(), 2);
    GPointBase<double> start;
    closed->GetSubPath(1)->GetFirstPoint(start);
    EXPECT_EQ(start.mX, 0);
    EXPECT_EQ(start.mY, 0);
    // The starting move counts as a segment and the closing does not: "0 0 m 10 0 l h" gives 2,
    // and a rectangle gives 4.
    EXPECT_EQ(closed->GetSubPath(0)->CountSegments(), 2);
    EXPECT_EQ(closed->GetSubPath(1)->CountSegments(), 2);

    GOPath* rectangle = PathAt(3);
    ASSERT_EQ(rectangle->GetSubPathCount(), 1) << "the stroked lone move is dropped";
    EXPECT_EQ(rectangle->GetSubPath(0)->CountSegments(), 4);

    GOPath* trailing = PathAt(4);
    // "30 30 m" is dropped because nothing follows it. The line from 1 1 to itself has no length
    // but stays as a subpath.
    EXPECT_EQ(trailing->GetSubPathCount(), 1) << "a filled path drops its trailing lone moves";

    GOPath* curves = PathAt(5);
    // "b*" does three things at once: it closes the path, fills it by the even-odd rule and
    // strokes it. The move, the two curves and the line make the 4 segments checked below.
    EXPECT_EQ(curves->GetFillRule(), 2);
    EXPECT_TRUE(curves->IsStroked());
    ASSERT_EQ(curves->GetSubPathCount(), 1);
    EXPECT_TRUE(curves->GetSubPath(0)->IsClosed());
    EXPECT_EQ(curves->GetSubPath(0)->CountSegments(), 4);
}

// The masks a page content hands its page: the parameters its objects take from outside, less
// what the content set itself before.
TEST_F(GOContentParserTest, UsageMasksLeaveOutWhatTheContentSetItself) {
    struct Case {
        const char* content;
        uint32_t used;
    };
    const uint32_t stroke = GOGraphicsState::UsedPartsOfPath(false, true);
    const uint32_t both = GOGraphicsState::UsedPartsOfPath(true, true);
    // "S" without a path appends no object and yet counts as a use of the stroke parameters. "q 0
    // G Q" gives the full mask, because Q takes back the colour set inside. "0.5 sc" clears only
    // the lowest bit.
    const Case cases[] = {
        {"0 0 m 1 1 l S", stroke},
        {"S", stroke},
        {"0 0 m 1 1 l n", 0},
        {"0 G 0 0 m 1 1 l S", stroke & ~uint32_t(0xC)},
        {"/CS1 CS 0.1 0.2 0.3 SC 0 0 m 1 1 l S", stroke & ~uint32_t(0xC)},
        {"q 0 G Q 0 0 m 1 1 l S", stroke},
        {"/GS1 gs 0 0 m 1 1 l B",
         both & ~uint32_t(Bits::StrokeAlpha | Bits::FillOverprint | Bits::StrokeOverprint)},
        {"0.5 sc 0 0 m 1 1 l f", GOGraphicsState::UsedPartsOfPath(true, false) & ~1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ASSERT_EQ(Parse(c.content), 0);
        EXPECT_EQ(mPage->GetOwnUsageMask(), c.used);
        // The cases paint nothing but paths, so no nested content can add to these two masks.
        EXPECT_EQ(mPage->GetNestedUsageMask(), 0u);
        EXPECT_EQ(mPage->GetSecondNestedMask(), 0u);
    }
}

TEST_F(GOContentParserTest, ReadingLeavesTheDocumentUnmodified) {
    const GADoc& pdf = mDoc->GetPDFDoc();
    struct Case {
        const char* content;
        int32_t error;
    };
    // The second content fails at w, as a read that breaks off must leave the document unmodified
    // too.
    for (const Case& c : {Case{"<< /A [1 2] >> 0 0 m 1 1 l S", 0},
                          Case{"<< /A [1 2] >> 0 0 m 1 1 l S w", 1110000}}) {
        SCOPED_TRACE(c.content);
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(pdf, GBuffer(c.content)));
        // Cleared after the stream has been made and before the read, so that only the read can
        // set it again.
        pdf.SetModified(false);
        EXPECT_EQ(ParseStreams(streams), c.error);
        EXPECT_FALSE(pdf.IsModified());
    }
}

TEST_F(GOContentParserTest, AProgressSectionOpensAfterEvery1000Objects) {
    // One path more than the 1000 after which a section opens.
    const std::string paths = Repeat("0 0 m 1 1 l S\n", 1001);
    {
        CountingCenter center;
        // The previous center is kept and put back before this one goes out of scope; otherwise
        // the default would point to a destroyed object.
        GProgressCenter* previous = SetDefaultProgressCenter(&center);
        EXPECT_EQ(Parse(Repeat("0 0 m 1 1 l S\n", 1000)), 0);
        // Exactly 1000 objects open no section; the 1001st does.
        EXPECT_EQ(center.mSections, 0);
        EXPECT_EQ(Parse(paths), 0);
        EXPECT_EQ(center.mSections, 1);
        SetDefaultProgressCenter(previous);
    }
    CountingCenter center;
    GProgressCenter* previous = SetDefaultProgressCenter(&center);
    // Asked for before the read starts, yet it takes effect only when the first section opens.
    center.RequestAbort();
    EXPECT_THROW(Parse(paths), GAbortException);
    // EXPECT_THROW does not leave the function on a failure, so the previous center is put back
    // either way.
    SetDefaultProgressCenter(previous);
    // The section opens once the 1001st object is in the content, so that object is kept although
    // the read is aborted.
    EXPECT_EQ(mContent->GetCount(), 1001);
    EXPECT_FALSE(mContent->IsComplete());
}

// The compatibility level tells an unknown operator inside BX/EX (the section's depth) from one
// outside (0), whose operands are skipped while those of one inside stay.
TEST_F(GOContentParserTest, UnknownObjectsInsideAndOutsideCompatibilitySections) {
    // foo stands inside two sections, bar inside one after the first EX, and the path and baz in
    // none, which gives the levels 2, 1, 0 and 0 below.
    ASSERT_EQ(Parse("BX BX foo EX bar EX 0 0 m 1 1 l S 4 baz 0 0 m 1 1 l S"), 0);
    ASSERT_EQ(mContent->GetCount(), 5);
    EXPECT_NE(dynamic_cast<GOUnknownObject*>(mContent->GetAt(0)), nullptr);
    EXPECT_EQ(mContent->GetAt(0)->GetCompatibilityLevel(), 2);
    EXPECT_EQ(mContent->GetAt(1)->GetCompatibilityLevel(), 1);
    EXPECT_EQ(mContent->GetAt(2)->GetCompatibilityLevel(), 0);
    EXPECT_NE(dynamic_cast<GOUnknownObject*>(mContent->GetAt(3)), nullptr);
    EXPECT_EQ(mContent->GetAt(3)->GetCompatibilityLevel(), 0);
    EXPECT_TRUE(mContent->IsComplete());
    // The two pairs of numbers go to m and l, so w could only have taken the 5. Its error shows
    // that the number was skipped.
    ASSERT_EQ(Parse("5 baz 0 0 m 1 1 l w S"), 1110000) << "the 5 went with baz";
    ASSERT_EQ(Parse("5 BX baz EX 0 0 m 1 1 l w S"), 0);
    // The path is at 1 because baz, though inside a section, is appended as an object at 0.
    EXPECT_EQ(PathAt(1)->GetLineWidth(), 5);
}

// Operands are taken from the tops of their stacks; what an operator does not take stays for the
// operators after it.
TEST_F(GOContentParserTest, SurplusOperandsStayForLaterOperators) {
    // foo takes nothing inside the section, so w finds 3 on top; the 7, 1 and 2 below it do no
    // harm.
    ASSERT_EQ(Parse("7 1 2 3 BX foo EX 0 0 m 1 1 l w S"), 0);
    ASSERT_EQ(mContent->GetCount(), 2);
    EXPECT_EQ(PathAt(1)->GetLineWidth(), 3);
    // Names and numbers do not block each other: cs takes the upper name although the 5 was pushed
    // between the two, and w then finds the 5. DeviceRGB is left over.
    ASSERT_EQ(Parse("/DeviceRGB 5 /DeviceGray cs w 0 0 m 1 1 l f"), 0);
    EXPECT_EQ(PathAt(0)->GetFillColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kDeviceGray);
    EXPECT_EQ(PathAt(0)->GetLineWidth(), 5);
}

TEST_F(GOContentParserTest, PagesReadTheirContentStreams) {
    mPage = mDoc->GetPage(0);
    const GADoc& pdf = mDoc->GetPDFDoc();
    // The streams are cut in the middle of operations: "10 10" and its l are in different streams,
    // and cm has five numbers in one and the sixth in the next. Operands must last across the cut,
    // and the two zeros at it must not merge into one number, or cm would fail.
    GAArray contents(pdf, GAObjectImp::kCreateDirect);
    contents.Append(CreateStreamFromBuffer(pdf, GBuffer("0 0 m 10 10")));
    contents.Append(CreateStreamFromBuffer(pdf, GBuffer("l S 1 0 0 1 0")));
    contents.Append(CreateStreamFromBuffer(pdf, GBuffer("0 cm 0 0 m 1 1 l S")));
    // Set before the first GetContent, because a finished content is kept and a later change to
    // the dictionary would not be seen.
    mPage->GetPageDict().Put(GName("Contents"), contents);
    GOContent* content = mPage->GetContent();
    ASSERT_EQ(content->GetCount(), 2);
    EXPECT_TRUE(content->IsComplete());
    EXPECT_EQ(mPage->GetContent(), content) << "read once";

    // A second page is needed, as the first already keeps its finished content.
    GSharedObject<GOPage> broken = mDoc->GetPage(1);
    broken->GetPageDict().Put(GName("Contents"),
                              CreateStreamFromBuffer(pdf, GBuffer("0 0 m 1 1 l S w")));
    try {
        broken->GetContent();
        // Reached only when nothing was thrown; without it a read that wrongly succeeded would
        // pass in silence.
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1110000);
    }
    EXPECT_THROW(broken->GetContent(), GOSimpleException) << "a part of a page is never kept";
}

TEST_F(GOContentParserTest, DefaultSpacesThatAreDeviceSpacesChangeNothing) {
    // The colour has to keep the device space that rg set, with no other space put in its place.
    ASSERT_EQ(Parse("1 0 0 rg 0 0 m 1 1 l f"), 0);
    EXPECT_EQ(PathAt(0)->GetFillColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kDeviceRGB);
}

// An ICCBased DefaultRGB takes the place of DeviceRGB once the content is read; a DefaultGray
// that is DeviceGray itself changes nothing.
TEST_F(GOContentParserTest, NonDeviceDefaultSpacesReplaceDeviceColours) {
    ASSERT_EQ(Parse("1 0 0 rg 0 0 m 1 1 l f 0.5 g 0 0 m 1 1 l f", 1), 0);
    ASSERT_EQ(mContent->GetCount(), 2);
    EXPECT_EQ(PathAt(0)->GetFillColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kICCBased);
    // Only the space is replaced; the numbers 1 0 0 are carried over as they are.
    EXPECT_EQ(Components(PathAt(0)->GetFillColor()), std::vector<double>({1, 0, 0}));
    EXPECT_EQ(PathAt(1)->GetFillColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kDeviceGray);
    EXPECT_TRUE(mContent->IsComplete());
    // Replacing the colours happens as part of the read, so it must not show up as a change to the
    // content.
    EXPECT_FALSE(mContent->IsChanged());
}

// A key that is no name is skipped with the value after it; a value that is no object drops its
// key. Strings keep their hexadecimal form.
TEST_F(GOContentParserTest, MalformedInlineDictionaryEntriesAreSkipped) {
    // Done by hand instead of through Parse, because the parser has to live on after the read to
    // be asked for its pending dictionary.
    mPage = mDoc->GetPage(0);
    mContent = std::make_unique<GOPageContent>(mPage.Get());
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(
        mDoc->GetPDFDoc(),
        GBuffer("<< 1 2 /A /B (k) [1 2] /C Tj /D ] /E 5 /F <4142> /G (x) /H [1 /n [2]] >>")));
    GOContentParser parser;
    parser.Parse(streams, *mPage->GetResources(), *mContent);
    // No operator follows the dictionary, so it is still waiting in the parser. The reference
    // points into the parser and is valid only as long as that lives.
    const GADict& dict = parser.GetPendingInlineDictionary();
    ASSERT_TRUE(dict.IsValid());
    // The key 1 goes with the 2, and (k) goes with its array. C and D lose their keys as "Tj" and
    // "]" are no values. That leaves A, E, F, G and H.
    EXPECT_EQ(dict.GetCount(), 5);
    EXPECT_TRUE(dict.GetName("A").EqualsChars("B"));
    EXPECT_FALSE(dict.HasKey("C"));
    EXPECT_FALSE(dict.HasKey("D"));
    EXPECT_EQ(dict.GetNumber("E").GetInt(), 5);
    EXPECT_TRUE(dict.GetString("F").IsWriteAsHex());
    EXPECT_FALSE(dict.GetString("G").IsWriteAsHex());
    // The number, the name and the inner array are all kept. Inside a dictionary an array may hold
    // another one, while "[3 [2]] 1 d" fails as an operand.
    EXPECT_EQ(dict.GetArray("H").GetCount(), 3);
}

} // namespace gocontentparsertest
