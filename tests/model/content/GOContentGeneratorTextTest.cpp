// Text output of the content generator on texts built by hand: texts of one text object written
// into one "BT" ... "ET" with the marks between them, lone texts, matrices carried by "Tm",
// the "TJ" strings with their adjustments and escapes, marked content inside and around text
// objects, clip texts and text clipping groups.
#include "model/content/GOContentGenerator.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentgeneratortexttest {

using Point = GPointBase<double>;

// Collects the stream in pieces of up to 65536 bytes until a read returns zero or less. A negative
// result ends the loop just as the end of the data does, so a failed read shows up as text that is
// too short.
std::string ReadAll(GInStream& stream) {
    std::string text;
    GBuffer piece;
    for (;;) {
        const int32_t n = stream.Read(piece, 65536);
        if (n <= 0)
            break;
        // The length is passed on its own, so a zero byte in the output does not cut the text.
        text.append(piece.Data(), static_cast<size_t>(n));
    }
    return text;
}

// The arguments land in the last two places of the matrix, the order in which "cm" and "Tm" print
// it: Translation(100, 200) is written as "1 0 0 1 100 200".
GMatrix Translation(double e, double f) {
    return GMatrix(1, 0, 0, 1, e, f);
}

// One entry of a glyph run: the adjustment before it and its codes.
struct Entry {
    // Reaches the "TJ" array with its sign unchanged: -250 before "B" gives "(A)-250(B)".
    double adjustment;
    // A std::string, because the codes may hold control bytes and their count is taken from
    // size().
    std::string codes;
};

// Gives the tests a started library, a new document, a resource manager on that document and one
// font with a dictionary in it. The helpers build elements that use this font, and Generate turns
// a content into the operator text the tests compare as a whole.
class GOContentGeneratorTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = GADocFactory::GetDefault()->NewDocument();
        mResources = std::make_unique<GOResourceManager>(mDoc);
        mFont = new texttestfonts::StandInSimpleFont;
        GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put("Type", GAName(mDoc, GBuffer("Font"), GAObjectImp::kCreateDirect));
        mFont->SetPDFObject(dict);
    }
    void TearDown() override {
        // The reverse of SetUp: the font and the resource manager are tied to the document, so
        // they are let go before it closes, and the library is shut down last.
        mFont = nullptr;
        mResources.reset();
        mDoc.Close();
        GOLibraryShutdown();
    }

    // A text of the font at size 12, filled black, under the element matrix.
    std::unique_ptr<GOText> Text(int32_t number, const std::vector<Entry>& entries,
                                 const GMatrix& textMatrix = GMatrix(),
                                 const GMatrix& matrix = GMatrix()) {
        auto text = std::make_unique<GOText>();
        text->SetFontResource(mFont.Get());
        text->SetFontSize(12);
        text->SetMatrix(matrix);
        // The entries are appended in order, and an entry with no codes still hands over its
        // adjustment.
        for (const Entry& entry : entries)
            text->AppendText(GBuffer(entry.codes.data(), static_cast<int32_t>(entry.codes.size())),
                             entry.adjustment);
        text->SetTextMatrix(textMatrix);
        // Equal numbers other than 0 let neighbouring texts share a "BT" ... "ET"; a text numbered
        // 0 stands alone, even next to another 0.
        text->SetTextObjectNumber(number);
        return text;
    }
    // Shorthand for a single entry without adjustment. The codes end at the first zero character,
    // so codes that hold one need the form with entries.
    std::unique_ptr<GOText> Text(int32_t number, const char* codes,
                                 const GMatrix& textMatrix = GMatrix(),
                                 const GMatrix& matrix = GMatrix()) {
        return Text(number, {{0, codes}}, textMatrix, matrix);
    }

    // Works on a copy of the state, so the caller's state stays unstroked and can be used for
    // several lines. The path comes out as "0 0 m", "10 0 l", "S".
    std::unique_ptr<GOPath> StrokedLine(const GOGraphicsState& state) {
        GOPathSegments line;
        line.MoveTo(Point(0, 0));
        line.LineTo(Point(10, 0));
        GOGraphicsState stroked = state;
        stroked.SetStroked(true);
        return std::make_unique<GOPath>(stroked, line, GMatrix());
    }

    // The clip text is built from a text with number 0 and an identity element matrix. That text
    // is destroyed on return, so a test that needs another element matrix sets it on the clip text
    // itself.
    GSharedObject<GOClipText> ClipText(const char* codes, const GMatrix& textMatrix) {
        const auto text = Text(0, codes, textMatrix);
        return GSharedObject<GOClipText>(new GOClipText(*text));
    }

    // A new generator for each call makes the output start from a fresh state, so the first text
    // sets its font again. The resource manager is shared by the calls of a test, which keeps the
    // font's name at "F1" from case to case. The stream is taken after Process has run over the
    // whole content.
    std::string Generate(GOContent& content) {
        GOContentGenerator generator(mResources.get());
        content.Process(generator);
        return ReadAll(*generator.TakeStream());
    }

    GADoc mDoc;
    // Created in SetUp because it needs the document, and released in TearDown before that
    // document closes.
    std::unique_ptr<GOResourceManager> mResources;
    GSharedObject<texttestfonts::StandInSimpleFont> mFont;
};

// The first text's "Tf" under the name the resource manager gives the font.
const char* const kFont = "/F1 12 Tf\n";

// One "cm" serves the three texts because they have the same element matrix, and one "Tf" because
// the font stays in force. The text matrices are written in full, not as steps from the text
// before. The mark between "A" and "B" does not end the text object.
TEST_F(GOContentGeneratorTextTest, TextsOfOneTextObjectShareOneBTWithTheMarksBetweenThem) {
    GOPageContent content(nullptr);
    const GMatrix placed = Translation(100, 200);
    content.Append(Text(5, "A", Translation(10, 20), placed));
    content.Append(std::make_unique<GOMark>(GBuffer("P"), 0));
    content.Append(Text(5, "B", Translation(30, 20), placed));
    content.Append(Text(5, "C", Translation(50, 20), placed));
    EXPECT_EQ(Generate(content), std::string("q\n1 0 0 1 100 200 cm\nBT\n") + kFont +
                                     "1 0 0 1 10 20 Tm\n[(A)] TJ\n/P MP\n"
                                     "1 0 0 1 30 20 Tm\n[(B)] TJ\n"
                                     "1 0 0 1 50 20 Tm\n[(C)] TJ\nET\nQ\n");
}

// Neighbours join when they have the same number and it is not 0. In "3, 0, 3" the lone text in
// the middle ends the first object, and the second 3 opens a new one instead of going back to it.
// All texts stay on one "q" level, so the font is set once even where there are several text
// objects.
TEST_F(GOContentGeneratorTextTest, TextObjectNumbersDecideTheTextObjects) {
    struct Case {
        const char* name;
        std::vector<int32_t> numbers;
        const char* expected;
    } const cases[] = {
        {"4 then 5",
         {4, 5},
         "q\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\nET\n"
         "BT\n1 0 0 1 0 0 Tm\n[(B)] TJ\nET\nQ\n"},
        {"0 twice",
         {0, 0},
         "q\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\nET\n"
         "BT\n1 0 0 1 0 0 Tm\n[(B)] TJ\nET\nQ\n"},
        {"3, 0, 3",
         {3, 0, 3},
         "q\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\nET\n"
         "BT\n1 0 0 1 0 0 Tm\n[(B)] TJ\nET\n"
         "BT\n1 0 0 1 0 0 Tm\n[(C)] TJ\nET\nQ\n"},
        {"7 three times",
         {7, 7, 7},
         "q\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\n1 0 0 1 0 0 Tm\n[(B)] TJ\n"
         "1 0 0 1 0 0 Tm\n[(C)] TJ\nET\nQ\n"},
    };
    // Indexed by the position in a case's numbers, so a case can have three numbers at most.
    const char* const codes[] = {"A", "B", "C"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageContent content(nullptr);
        for (size_t i = 0; i < c.numbers.size(); ++i)
            content.Append(Text(c.numbers[i], codes[i]));
        EXPECT_EQ(Generate(content), c.expected);
    }
}

TEST_F(GOContentGeneratorTextTest, LoneTextGetsItsOwnCm) {
    // The "Q" that closes the first text's level takes its font away: the second sets it again.
    GOPageContent content(nullptr);
    // With number 0 the element matrix goes into a "cm" on a level of its own. Between texts that
    // share a number, a change of matrix goes into the "Tm" instead.
    content.Append(Text(0, "A", GMatrix(), Translation(100, 200)));
    content.Append(Text(0, "B", GMatrix(), GMatrix(2, 0, 0, 2, 0, 0)));
    EXPECT_EQ(Generate(content), std::string("q\n1 0 0 1 100 200 cm\nBT\n") + kFont +
                                     "1 0 0 1 0 0 Tm\n[(A)] TJ\nET\nQ\n"
                                     "q\n2 0 0 2 0 0 cm\nBT\n" +
                                     kFont + "1 0 0 1 0 0 Tm\n[(B)] TJ\nET\nQ\n");
}

// The text object is written in the space of its first text. A later text's "Tm" is its text
// matrix times its element matrix, taken relative to the first one's, which is the identity here.
// For "scale", the offset (10, 0) under factors 2 and 3 becomes (20, 0), giving "2 0 0 3 20 0";
// for "translation", (10, 0) plus (5, 7) gives "15 7".
TEST_F(GOContentGeneratorTextTest, SecondTextUnderAnotherMatrixCarriesTheDifferenceInItsTm) {
    struct Case {
        const char* name;
        GMatrix matrix;
        const char* tm;
    } const cases[] = {
        // Text space (10, 0) under a quarter turn lands at (0, 10) of the first text's space.
        {"quarter turn", GMatrix(0, 1, -1, 0, 0, 0), "0 1 -1 0 0 10 Tm\n"},
        {"translation", Translation(5, 7), "1 0 0 1 15 7 Tm\n"},
        {"scale", GMatrix(2, 0, 0, 3, 0, 0), "2 0 0 3 20 0 Tm\n"},
        // Within the comparison tolerance the text keeps its own text matrix.
        {"nearly equal", Translation(1e-7, 0), "1 0 0 1 10 0 Tm\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageContent content(nullptr);
        content.Append(Text(5, "A"));
        content.Append(Text(5, "B", Translation(10, 0), c.matrix));
        const std::string out = Generate(content);
        EXPECT_EQ(out, std::string("q\nBT\n") + kFont + "1 0 0 1 0 0 Tm\n[(A)] TJ\n" + c.tm +
                           "[(B)] TJ\nET\nQ\n");
        // The comparison above already implies this; it states the rule by itself, as "cm" may not
        // stand between "BT" and "ET".
        EXPECT_EQ(out.find(" cm\n"), std::string::npos);
    }
}

// A clip path cannot be written inside a text object, so "ET" comes before it although the three
// texts share number 5. Adding a clip needs no new level, so "B" stays on that of "A" and keeps
// its font. Dropping the clip takes a "Q", after which "C" has to set the font again.
TEST_F(GOContentGeneratorTextTest, TextUnderAnotherClipEndsTheTextObject) {
    GOPathSegments box;
    box.AddRect(Point(0, 0), Point(50, 50));
    auto clip = GSharedObject<GOClipPath>(new GOClipPath(box));
    // With this fill rule the clip is written as "W".
    clip->SetFillRule(1);
    GOPageContent content(nullptr);
    content.Append(Text(5, "A"));
    auto clipped = Text(5, "B");
    // The state is filled from the text, changed in its clip alone and given back, so "B"
    // otherwise matches "A" and no second "Tf" appears.
    GOGraphicsState state(*GOGraphicsState::Default());
    clipped->FillGraphicsState(state);
    state.SetClipState(clip.Get());
    clipped->SetFromGraphicsState(state);
    content.Append(std::move(clipped));
    content.Append(Text(5, "C"));
    // The text after the clipped one is written on the clipped level too: the clip that is in
    // force cannot be removed inside a text object, so it ends that one as well.
    EXPECT_EQ(Generate(content), std::string("q\nBT\n") + kFont +
                                     "1 0 0 1 0 0 Tm\n[(A)] TJ\nET\n"
                                     "0 0 m\n50 0 l\n50 50 l\n0 50 l\nh\nW\nn\n"
                                     "BT\n1 0 0 1 0 0 Tm\n[(B)] TJ\nET\nQ\n"
                                     "q\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(C)] TJ\nET\nQ\n");
}

// Codes are gathered into one string until an adjustment that is not nearly zero splits them.
// 0.00005 is dropped and joins "A" and "B", while -0.5 is kept. Adjustments with no glyph between
// them add up: -100 and -50 become -150. Parentheses and the backslash get a backslash, and
// control bytes become three octal digits, so 0x0a is "\012" and 0x1f is "\037". A text without
// glyphs still writes an empty array.
TEST_F(GOContentGeneratorTextTest, TJStringsFollowTheAdjustments) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* tj;
    } const cases[] = {
        {"nearly zero joins", {{0, "A"}, {0.00005, "B"}}, "[(AB)] TJ\n"},
        {"-250 starts a string", {{0, "A"}, {-250, "B"}}, "[(A)-250(B)] TJ\n"},
        {"both", {{0, "A"}, {0.00005, "B"}, {-250, "C"}, {0, "D"}}, "[(AB)-250(CD)] TJ\n"},
        {"adjustment before the first glyph", {{120, "A"}, {-0.5, "B"}}, "[120(A)-0.5(B)] TJ\n"},
        // An empty string's adjustment moves the glyph after it.
        {"empty entry", {{0, "A"}, {-100, ""}, {-50, "B"}}, "[(A)-150(B)] TJ\n"},
        {"escapes", {{0, std::string("\x0a()\\\x1f", 5)}}, "[(\\012\\(\\)\\\\\\037)] TJ\n"},
        {"no glyph", {}, "[] TJ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageContent content(nullptr);
        content.Append(Text(0, c.entries));
        EXPECT_EQ(Generate(content),
                  std::string("q\nBT\n") + kFont + "1 0 0 1 0 0 Tm\n" + c.tj + "ET\nQ\n");
    }
}

// Just the differences from the text before are written, ahead of the "Tm" of the text they belong
// to, and none of them ends the text object. Nothing resets the red stroke color or the line width
// before "C", which is filled and not stroked.
TEST_F(GOContentGeneratorTextTest, StateChangesInsideTheTextObjectAreWrittenBeforeTheirText) {
    GOPageContent content(nullptr);
    content.Append(Text(5, "A"));
    auto red = Text(5, "B");
    red->SetTextStroke(true);
    // Stroke on and fill off together give "1 Tr"; "C", which is filled, goes back to "0 Tr".
    red->SetTextFill(0);
    red->SetStrokeColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                    std::make_unique<GORGBValue>(1, 0, 0)));
    red->SetLineWidth(2);
    red->SetFontSize(9);
    content.Append(std::move(red));
    auto spaced = Text(5, "C");
    GOGraphicsState state(*GOGraphicsState::Default());
    spaced->FillGraphicsState(state);
    state.SetCharSpacing(1.5);
    // A factor here, but a percentage in the output: 0.5 becomes "50 Tz".
    state.SetHorizontalScaling(0.5);
    spaced->SetFromGraphicsState(state);
    // Set after the state has been given to the text, so font and size are the expected ones
    // whatever the state carried.
    spaced->SetFontResource(mFont.Get());
    spaced->SetFontSize(12);
    content.Append(std::move(spaced));
    EXPECT_EQ(Generate(content), std::string("q\nBT\n") + kFont +
                                     "1 0 0 1 0 0 Tm\n[(A)] TJ\n"
                                     "1 0 0 RG\n2 w\n1 Tr\n/F1 9 Tf\n1 0 0 1 0 0 Tm\n[(B)] TJ\n"
                                     "0 Tr\n1.5 Tc\n50 Tz\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(C)] TJ\n"
                                     "ET\nQ\n");
}

// Sequences that all texts of the object share open before "BT" and close after "ET". Those that
// some of the texts lack open and close inside it, so sequences and text object stay properly
// nested. In "deeper second", Span encloses the object while Artifact encloses "B" alone; in
// "first only" nothing is shared, so Span moves inside.
TEST_F(GOContentGeneratorTextTest, MarkedContentOfTheTextObjectIsWhatAllItsTextsShare) {
    GSharedObject<GOMarkedContentProperty> span(new GOMarkedContentProperty(GBuffer("Span")));
    GSharedObject<GOMarkedContentProperty> artifact(
        new GOMarkedContentProperty(GBuffer("Artifact")));
    GOMarkedContentLevels spanOnly;
    spanOnly.Append(span);
    // A copy that is then extended, so both lists start with the same span object and have that
    // level in common.
    GOMarkedContentLevels spanArtifact = spanOnly;
    spanArtifact.Append(artifact);
    GSharedObject<GOMarkedContentState> inSpan(new GOMarkedContentState(spanOnly));
    GSharedObject<GOMarkedContentState> inArtifact(new GOMarkedContentState(spanArtifact));
    // Has no levels, which makes the shared part empty as soon as one text uses it.
    GSharedObject<GOMarkedContentState> inNothing(new GOMarkedContentState);

    struct Case {
        const char* name;
        // Plain pointers to the states held by the shared objects above, which outlive the cases.
        std::vector<GOMarkedContentState*> states;
        bool trailingMark;
        const char* expected;
    } const cases[] = {
        {"all in one span",
         {inSpan.Get(), inSpan.Get()},
         false,
         "q\n/Span BMC\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\n1 0 0 1 0 0 Tm\n[(B)] TJ\n"
         "ET\nEMC\nQ\n"},
        {"deeper second",
         {inSpan.Get(), inArtifact.Get()},
         false,
         "q\n/Span BMC\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\n/Artifact BMC\n"
         "1 0 0 1 0 0 Tm\n[(B)] TJ\nEMC\nET\nEMC\nQ\n"},
        {"first only",
         {inSpan.Get(), inNothing.Get()},
         false,
         "q\nBT\n/Span BMC\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\nEMC\n"
         "1 0 0 1 0 0 Tm\n[(B)] TJ\nET\nQ\n"},
        // A mark behind the last text is written after the text object, in its own sequences.
        {"mark behind",
         {inSpan.Get(), inSpan.Get()},
         true,
         "q\n/Span BMC\nBT\n/F1 12 Tf\n1 0 0 1 0 0 Tm\n[(A)] TJ\n1 0 0 1 0 0 Tm\n[(B)] TJ\n"
         "ET\nEMC\n/P MP\nQ\n"},
    };
    const char* const codes[] = {"A", "B"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageContent content(nullptr);
        for (size_t i = 0; i < c.states.size(); ++i) {
            auto text = Text(5, codes[i]);
            text->SetMarkedContentState(GSharedObject<GOMarkedContentState>(c.states[i]));
            content.Append(std::move(text));
        }
        // The mark gets no marked content state, so Span has to be closed before "/P MP" is
        // written.
        if (c.trailingMark)
            content.Append(std::make_unique<GOMark>(GBuffer("P"), 0));
        EXPECT_EQ(Generate(content), c.expected);
    }
}

// The compatibility section begins with "B", after "BT", so its "EX" must come before "ET" to keep
// the two nested.
TEST_F(GOContentGeneratorTextTest, SectionsOpenedInsideTheTextObjectCloseBeforeItsET) {
    GOPageContent content(nullptr);
    content.Append(Text(5, "A"));
    auto inSection = Text(5, "B");
    inSection->SetCompatibilityLevel(1);
    content.Append(std::move(inSection));
    // A path cannot be part of a text object, so the line ends it; having no compatibility level,
    // it also lies outside the section.
    content.Append(StrokedLine(*GOGraphicsState::Default()));
    EXPECT_EQ(Generate(content), std::string("q\nBT\n") + kFont +
                                     "1 0 0 1 0 0 Tm\n[(A)] TJ\nBX\n1 0 0 1 0 0 Tm\n[(B)] TJ\n"
                                     "EX\nET\n0 0 m\n10 0 l\nS\nQ\n");
}

// The members have to be in one "BT" ... "ET": mode 7 gathers their glyphs into one clip that
// takes effect at "ET", whereas separate text objects would intersect their clips and leave only
// the overlap.
TEST_F(GOContentGeneratorTextTest, TextClippingGroupIsOneTextObjectInMode7) {
    auto group = GSharedObject<GOTextClippingGroup>(new GOTextClippingGroup);
    group->AddMember(ClipText("A", GMatrix()).Get(), false);
    group->AddMember(ClipText("B", Translation(0, -20)).Get(), false);
    GOGraphicsState clipped(*GOGraphicsState::Default());
    clipped.SetClipState(group.Get());
    GOPageContent content(nullptr);
    content.Append(StrokedLine(clipped));
    // Uses the same clip as the line before, so the group is written once and both lines follow it
    // on the same level.
    content.Append(StrokedLine(clipped));
    EXPECT_EQ(Generate(content), std::string("q\nBT\n7 Tr\n") + kFont +
                                     "1 0 0 1 0 0 Tm\n[(A)] TJ\n1 0 0 1 0 -20 Tm\n[(B)] TJ\nET\n"
                                     "0 0 m\n10 0 l\nS\n0 0 m\n10 0 l\nS\nQ\n");
}

// The clip text's matrix goes into a "cm" before "BT", while its text matrix (3, 4) stays in the
// "Tm". Afterwards the inverse, a shift by -100, brings the line back to its own space. A "Q"
// could not do that, because it would take the clip away too.
TEST_F(GOContentGeneratorTextTest, LoneClipTextIsItsOwnTextObjectUnderItsMatrix) {
    auto clip = ClipText("A", Translation(3, 4));
    clip->SetMatrix(Translation(100, 0));
    GOGraphicsState clipped(*GOGraphicsState::Default());
    clipped.SetClipState(clip.Get());
    GOPageContent content(nullptr);
    content.Append(StrokedLine(clipped));
    EXPECT_EQ(Generate(content), std::string("q\n1 0 0 1 100 0 cm\nBT\n7 Tr\n") + kFont +
                                     "1 0 0 1 3 4 Tm\n[(A)] TJ\nET\n"
                                     "1 0 0 1 -100 0 cm\n0 0 m\n10 0 l\nS\nQ\n");
}

TEST_F(GOContentGeneratorTextTest, TextWithoutFontFailsTheGeneration) {
    GOPageContent content(nullptr);
    auto text = Text(0, "A");
    // Takes away the font that the helper has set.
    text->SetFontResource(nullptr);
    content.Append(std::move(text));
    GOContentGenerator generator(mResources.get());
    try {
        content.Process(generator);
        // Reached when Process returns normally. FAIL records the failure and returns from the
        // test, so the handler below is not involved.
        FAIL() << "written without font";
    } catch (const GOSimpleException& e) {
        // The error id is checked as well as the type, so a GOSimpleException raised for another
        // reason does not pass.
        EXPECT_EQ(e.GetErrorId(), GOContentGenerator::kCouldNotGenerate);
    }
}

} // namespace gocontentgeneratortexttest
