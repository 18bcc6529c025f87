// The content generator on contents built by hand: the bytes of paths, images, XObjects,
// shadings, marks and inline PostScript, the "q"/"Q" levels and their limit, the matrix, clips,
// marked content and sections, colours, line state, the graphics-state parameter dictionaries,
// Type 3 glyphs, large output in chunks, failures and the embedded strategy.
#include "model/content/GOContentGenerator.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOEmptyPatternColorSpace.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentgeneratortest {

using Point = GPointBase<double>;

// Reads the stream to its end in pieces of at most 65536 bytes. Zero and negative results both end
// the loop, so a read that fails yields the text gathered so far instead of an error.
std::string ReadAll(GInStream& stream) {
    std::string text;
    GBuffer piece;
    for (;;) {
        const int32_t n = stream.Read(piece, 65536);
        if (n <= 0)
            break;
        // The count returned by the read decides how much is taken, so zero bytes inside the data
        // are kept.
        text.append(piece.Data(), static_cast<size_t>(n));
    }
    return text;
}

// Counts plain substring matches, with case. The search resumes one character after each hit, so
// overlapping matches count too, and "q\n" does not match "Q\n".
size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// One open sub-path of a single segment. In a content stream it comes out as "0 0 m\n10 0 l\n",
// which most expected strings below spell out, so a change here breaks them.
GOPathSegments Line() {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 0));
    return segments;
}

// A glyph procedure's content, walked as a Type 3 font walks it.
class GlyphContent : public GOType3GlyphContent {
public:
    GlyphContent() : GOType3GlyphContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    // The children are walked through the visitor's own strategy, between the enter and leave
    // calls. The enter call has to come first because the glyph's width operator must stand before
    // anything its elements write.
    void Process(GOVisitor& visitor) override {
        visitor.EnterType3GlyphContent(this);
        visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
        visitor.LeaveType3GlyphContent(this);
    }
};

// A content object whose visit fails, as a failing write of a real object does.
class FailingObject : public GOContentObject {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor& visitor) override {
        try {
            // The exception is thrown and caught at once so that it is the one being handled when
            // the visitor's handler is called. The handler can then pass it on, and the tests
            // expect it to reach the caller of Process with this number.
            throw GOSimpleException(4242);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
};

// Gives each test its own document and resource manager, so resource names and dictionaries made
// in one test are not found in the next. The helpers build paths from a graphics state and turn a
// content into the text of its stream.
class GOContentGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertion leaves SetUp when the startup fails, and gtest then skips the test body,
        // so no test runs on a library that did not start.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = GADocFactory::GetDefault()->NewDocument();
        mResources = std::make_unique<GOResourceManager>(mDoc);
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp: the manager was built on the document and goes
        // before it is closed, and the library is shut down last.
        mResources.reset();
        mDoc.Close();
        GOLibraryShutdown();
    }

    GOColorSpaceResource* Gray() { return GOObjectFactory::Instance()->GetDeviceGraySpace(); }
    GOColorSpaceResource* Rgb() { return GOObjectFactory::Instance()->GetDeviceRGBSpace(); }

    // Returns a copy, so a test can change its state freely while the shared default keeps its
    // values for the other tests.
    GOGraphicsState Default() { return *GOGraphicsState::Default(); }

    // The path gets a default matrix of its own. A "cm" in an expected string therefore comes from
    // the matrix a test sets on the graphics state.
    std::unique_ptr<GOPath> Path(const GOGraphicsState& state, const GOPathSegments& segments) {
        return std::make_unique<GOPath>(state, segments, GMatrix());
    }
    // Takes the state by value, so the caller's state stays unstroked. The fill mode is left as it
    // came; with the default state the path ends in "S".
    std::unique_ptr<GOPath> Stroked(GOGraphicsState state) {
        state.SetStroked(true);
        return Path(state, Line());
    }
    // Fill mode 2 is the nonzero winding rule and gives "f"; 1 is the even-odd rule and gives
    // "f*". The state is a copy here too.
    std::unique_ptr<GOPath> Filled(GOGraphicsState state, int32_t fillMode = 2) {
        state.SetFillMode(fillMode);
        return Path(state, Line());
    }

    // Runs a new generator over the content, but with the test's one resource manager. Two calls
    // in the same test thus start with fresh operators and levels while sharing the resource
    // dictionaries.
    std::string Generate(GOContent& content) {
        GOContentGenerator generator(mResources.get());
        content.Process(generator);
        return ReadAll(*generator.TakeStream());
    }

    // Looks up one category, such as "ExtGState" or "XObject", in the manager's resource
    // dictionary. Call it after the generation that is to fill the category.
    GADict ResourceDict(const char* kind) {
        return GADict(GADict(mResources->GetResourcesDict()).Get(kind));
    }

    GADoc mDoc;
    std::unique_ptr<GOResourceManager> mResources;
};

// A content without elements must not even leave an empty "q"/"Q" pair. The two ways of taking the
// result differ: the list stays empty, while the single stream exists and reads as empty text.
TEST_F(GOContentGeneratorTest, EmptyContentGivesNoStream) {
    GOPageContent content(nullptr);
    GOContentGenerator generator(mResources.get());
    content.Process(generator);
    EXPECT_EQ(generator.GetChunkCount(), 0);
    std::vector<std::unique_ptr<GInStream>> streams;
    generator.TakeStreams(streams);
    EXPECT_TRUE(streams.empty());
    EXPECT_EQ(ReadAll(*generator.TakeStream()), "");
}

// Width, colour, dash and the other parameters equal what a viewer assumes at the start of a page,
// so none of them is written.
TEST_F(GOContentGeneratorTest, StrokedLineInTheDefaultStateWritesOnlyItsGeometry) {
    GOPageContent content(nullptr);
    content.Append(Stroked(Default()));
    EXPECT_EQ(Generate(content), "q\n0 0 m\n10 0 l\nS\nQ\n");
}

// Covers the fill modes 0, 1 and 2 with and without a stroke. A path that is neither filled nor
// stroked is still written and ends with "n".
TEST_F(GOContentGeneratorTest, PaintingOperatorFollowsFillModeAndStroke) {
    struct Case {
        int32_t fillMode;
        bool stroked;
        const char* op;
    } const cases[] = {
        {0, false, "n\n"}, {0, true, "S\n"},  {1, false, "f*\n"},
        {1, true, "B*\n"}, {2, false, "f\n"}, {2, true, "B\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op));
        GOGraphicsState state = Default();
        state.SetFillMode(c.fillMode);
        state.SetStroked(c.stroked);
        GOPageContent content(nullptr);
        content.Append(Path(state, Line()));
        EXPECT_EQ(Generate(content), std::string("q\n0 0 m\n10 0 l\n") + c.op + "Q\n");
    }
}

// "v" leaves out the first control point when it equals the current point, here (0, 0); "y" leaves
// out the second when it equals the end point. In the last case 1e-7 against 0 still counts as
// equal, so "v" is chosen.
TEST_F(GOContentGeneratorTest, CurvesUseTheShortFormsWhereAControlPointCoincides) {
    struct Case {
        const char* name;
        Point c1, c2, end;
        const char* text;
    } const cases[] = {
        {"v", Point(0, 0), Point(5, 5), Point(10, 0), "5 5 10 0 v\n"},
        {"y", Point(2, 3), Point(10, 0), Point(10, 0), "2 3 10 0 y\n"},
        {"c", Point(1, 2), Point(3, 4), Point(5, 6), "1 2 3 4 5 6 c\n"},
        {"v within tolerance", Point(1e-7, 0), Point(5, 5), Point(10, 0), "5 5 10 0 v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments segments;
        segments.MoveTo(Point(0, 0));
        segments.CurveTo(c.c1, c.c2, c.end);
        // Closing the sub-path adds the "h" before the painting operator in all of the expected
        // strings.
        segments.ClosePath();
        GOGraphicsState state = Default();
        state.SetStroked(true);
        GOPageContent content(nullptr);
        content.Append(Path(state, segments));
        EXPECT_EQ(Generate(content), std::string("q\n0 0 m\n") + c.text + "h\nS\nQ\n");
    }
}

// The default path has no segments. The text must be the same as for the stroked line alone, with
// no lone painting operator in front of it.
TEST_F(GOContentGeneratorTest, PathWithoutSubPathsIsLeftOut) {
    GOPageContent content(nullptr);
    content.Append(std::make_unique<GOPath>());
    content.Append(Stroked(Default()));
    EXPECT_EQ(Generate(content), "q\n0 0 m\n10 0 l\nS\nQ\n");
}

// Both matrices have the same linear part, so one "cm" that moves by (5, 7.5) leads from the first
// to the second, and the level stays open.
TEST_F(GOContentGeneratorTest, TranslationOnlyMatrixCostsOneCmWithoutANewLevel) {
    GOGraphicsState moved = Default();
    moved.SetMatrix(GMatrix(1, 0, 0, 1, 5, 7.5));
    GOPageContent content(nullptr);
    content.Append(Stroked(Default()));
    content.Append(Stroked(moved));
    EXPECT_EQ(Generate(content), "q\n0 0 m\n10 0 l\nS\n1 0 0 1 5 7.5 cm\n0 0 m\n10 0 l\nS\nQ\n");
}

// A translation cannot undo the rotation, so the level is closed and the second matrix is written
// from the restored one. Without the "Q", a move by (3, 0) would run through the rotation and put
// the origin at (20, 3).
TEST_F(GOContentGeneratorTest, RotatedElementGetsAFullCmAndTheNextOneItsOwnLevel) {
    GOGraphicsState rotated = Default();
    rotated.SetMatrix(GMatrix(0, 1, -1, 0, 20, 0));
    GOGraphicsState moved = Default();
    moved.SetMatrix(GMatrix(1, 0, 0, 1, 3, 0));
    GOPageContent content(nullptr);
    content.Append(Stroked(rotated));
    content.Append(Stroked(moved));
    EXPECT_EQ(Generate(content), "q\n0 1 -1 0 20 0 cm\n0 0 m\n10 0 l\nS\nQ\n"
                                 "q\n1 0 0 1 3 0 cm\n0 0 m\n10 0 l\nS\nQ\n");
}

// Both elements share the scale of 2, so a translation is enough. The offset (10, 4) is divided by
// that scale to give (5, 2), since 2 * 5 = 10 and 2 * 2 = 4; writing 10 and 4 would move the line
// twice as far.
TEST_F(GOContentGeneratorTest, TranslationsAreRelativeToTheMatrixAlreadyInForce) {
    // Scaled by 2, then the same scale moved: the translation is given in the scaled space.
    GOGraphicsState scaled = Default();
    scaled.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    GOGraphicsState scaledMoved = Default();
    scaledMoved.SetMatrix(GMatrix(2, 0, 0, 2, 10, 4));
    GOPageContent content(nullptr);
    content.Append(Stroked(scaled));
    content.Append(Stroked(scaledMoved));
    EXPECT_EQ(Generate(content), "q\n2 0 0 2 0 0 cm\n0 0 m\n10 0 l\nS\n"
                                 "1 0 0 1 5 2 cm\n0 0 m\n10 0 l\nS\nQ\n");
}

// Twenty-five nested clips would each take a level, but the text may hold only 20. The clips
// beyond that are still written, without a "q" of their own, so clipping is complete while the
// depth stays bounded.
TEST_F(GOContentGeneratorTest, TwentyFirstLevelIsNeverOpened) {
    auto group = GSharedObject<GOClippingGroup>(new GOClippingGroup);
    for (int32_t i = 0; i < 25; ++i) {
        GOPathSegments box;
        // Each box lies one unit inside the one before on every side: the first spans 0 to 100,
        // the last 24 to 76. No two are equal, so no clip can be left out as a repeat.
        box.AddRect(Point(i, i), Point(100 - 2 * i, 100 - 2 * i));
        auto* clip = new GOClipPath(box);
        // Clip rules are numbered the other way round from fill modes: 1 gives "W" here and 2
        // gives "W*" in the next test, while fill mode 1 gives "f*" and 2 gives "f".
        clip->SetFillRule(1);
        group->AddMember(clip, true);
    }
    GOGraphicsState state = Default();
    state.SetClipState(group.Get());
    GOPageContent content(nullptr);
    content.Append(Stroked(state));
    const std::string text = Generate(content);
    EXPECT_EQ(CountOf(text, "W\nn\n"), 25u);
    EXPECT_EQ(CountOf(text, "q\n"), 20u);
    // As many closings as openings: the clips written without a level must not cause a "Q" either.
    EXPECT_EQ(CountOf(text, "Q\n"), 20u);
    // The first 42 characters are the first level, its whole box as a clip, and the "q" of the
    // second level. This shows that a level is opened before each further clip, not all of them at
    // the start.
    EXPECT_EQ(text.substr(0, 42), "q\n0 0 m\n100 0 l\n100 100 l\n0 100 l\nh\nW\nn\nq\n");
}

// The second element has the clip already in force and writes only its path. The third has none,
// and operators can only narrow a clip, so the way back is to close the level with "Q" and open a
// new one.
TEST_F(GOContentGeneratorTest, ElementWithoutClipAfterClippedOnesClosesTheClipLevel) {
    GOPathSegments box;
    box.AddRect(Point(0, 0), Point(50, 50));
    auto clip = GSharedObject<GOClipPath>(new GOClipPath(box));
    clip->SetFillRule(2);
    GOGraphicsState clipped = Default();
    clipped.SetClipState(clip.Get());
    GOPageContent content(nullptr);
    content.Append(Stroked(clipped));
    content.Append(Stroked(clipped));
    content.Append(Stroked(Default()));
    EXPECT_EQ(Generate(content),
              "q\n0 0 m\n50 0 l\n50 50 l\n0 50 l\nh\nW*\nn\n0 0 m\n10 0 l\nS\n0 0 m\n10 0 l\nS\nQ\n"
              "q\n0 0 m\n10 0 l\nS\nQ\n");
}

TEST_F(GOContentGeneratorTest, LevelWithNothingDrawnIsRemovedInsteadOfClosed) {
    // The content is entered with a "q"; a clip path without sub-paths writes nothing, so the
    // level holds nothing when the content is left.
    GOGraphicsState state = Default();
    auto clip = GSharedObject<GOClipPath>(new GOClipPath());
    state.SetClipState(clip.Get());
    GOPageContent content(nullptr);
    content.Append(Path(state, GOPathSegments()));
    EXPECT_EQ(Generate(content), "");
    // The same content again, with the generator driven by hand. Entering makes two levels, the
    // base and the "q"; restoring drops the empty one. Leaving must then cope with a level that is
    // already gone, and no stray "q" or "Q" may remain.
    GOContentGenerator generator(mResources.get());
    generator.EnterContent(&content);
    EXPECT_EQ(generator.GetLevelCount(), 2);
    generator.RestoreLevel();
    EXPECT_EQ(generator.GetLevelCount(), 1);
    generator.LeaveContent(&content);
    EXPECT_EQ(ReadAll(*generator.TakeStream()), "");
}

// Four fills show the three choices. A change of colour space writes "rg" or "g", which set space
// and value together; a new value in the same space writes only "sc"; an equal colour, as in the
// second red path, writes nothing.
TEST_F(GOContentGeneratorTest, ColourOperatorsFollowTheSpaceType) {
    GOGraphicsState red = Default();
    red.SetFillColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(1, 0, 0)));
    GOGraphicsState green = Default();
    green.SetFillColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(0, 0.5, 0)));
    GOPageContent content(nullptr);
    content.Append(Filled(red));
    content.Append(Filled(red));
    content.Append(Filled(green));
    content.Append(Filled(Default()));
    EXPECT_EQ(Generate(content), "q\n1 0 0 rg\n0 0 m\n10 0 l\nf\n0 0 m\n10 0 l\nf\n"
                                 "0 0.5 0 sc\n0 0 m\n10 0 l\nf\n0 g\n0 0 m\n10 0 l\nf\nQ\n");
}

// A red component off by 5e-8 counts as the same colour, while 1e-5 counts as a new one. So three
// paths give one "RG" for the space and first value and one "SC" for the third path.
TEST_F(GOContentGeneratorTest, ColourValuesEqualWithinTheColourToleranceWriteNothing) {
    GOGraphicsState a = Default();
    a.SetStrokeColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(0.2, 0.4, 0.6)));
    a.SetStroked(true);
    // Copied after the stroke flag is set, so this state and the next are stroked too and differ
    // from the first in the red component alone.
    GOGraphicsState b = a;
    b.SetStrokeColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(0.2 + 5e-8, 0.4, 0.6)));
    GOGraphicsState c = a;
    c.SetStrokeColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(0.2 + 1e-5, 0.4, 0.6)));
    GOPageContent content(nullptr);
    content.Append(Path(a, Line()));
    content.Append(Path(b, Line()));
    content.Append(Path(c, Line()));
    const double tolerance = GComparisonTolerance::GetTolerance();
    const std::string text = Generate(content);
    EXPECT_EQ(CountOf(text, "RG\n"), 1u);
    EXPECT_EQ(CountOf(text, "SC\n"), 1u);
    // The tolerance is read through a static call, so a value changed during the comparison of
    // colours would reach other code. It must be back at its old value after the generation.
    EXPECT_EQ(GComparisonTolerance::GetTolerance(), tolerance);
}

// The first path writes just its width and dash. The second keeps the width, which is not
// repeated, but a return to a solid line must be written as "[]0 d", because an omitted dash would
// leave the old one in force.
TEST_F(GOContentGeneratorTest, LineStateWritesOnlyWhatDiffers) {
    GOGraphicsState dashed = Default();
    dashed.SetStroked(true);
    dashed.SetLineWidth(2.5);
    GTable<double> dashes;
    dashes.Append(3);
    dashes.Append(2);
    dashed.SetDashPattern(dashes, 0);
    GOGraphicsState solid = dashed;
    solid.SetDashPattern(GTable<double>(), 0);
    solid.SetLineCap(1);
    GOPageContent content(nullptr);
    content.Append(Path(dashed, Line()));
    content.Append(Path(solid, Line()));
    EXPECT_EQ(Generate(content), "q\n2.5 w\n[3 2 ]0 d\n0 0 m\n10 0 l\nS\n"
                                 "1 J\n[]0 d\n0 0 m\n10 0 l\nS\nQ\n");
}

// Of the four alphas 0.5, 0.5, 1.0 and 0.5, the second changes nothing, so three "gs" remain. The
// 1.0 must be written although it is the default, since 0.5 is in force by then.
TEST_F(GOContentGeneratorTest, FillAlphaDictionariesAreWrittenOnChangeAndShareTheirName) {
    GOPageContent content(nullptr);
    for (double alpha : {0.5, 0.5, 1.0, 0.5}) {
        GOGraphicsState state = Default();
        state.SetFillAlpha(alpha);
        content.Append(Filled(state));
    }
    const std::string text = Generate(content);
    const std::string path = "0 0 m\n10 0 l\nf\n";
    ASSERT_EQ(CountOf(text, " gs\n"), 3u) << text;
    const size_t first = text.find(" gs\n");
    const size_t second = text.find(" gs\n", first + 1);
    const size_t third = text.find(" gs\n", second + 1);
    // The manager picks the names, so they are cut out of the text. This one starts after the
    // "q\n" at offset 2 and keeps its slash; the other two run from the last line break to their "
    // gs".
    const std::string firstName = text.substr(2, first - 2);
    const std::string secondName =
        text.substr(text.rfind('\n', second) + 1, second - text.rfind('\n', second) - 1);
    const std::string thirdName =
        text.substr(text.rfind('\n', third) + 1, third - text.rfind('\n', third) - 1);
    // Rebuilds the whole text around the names found, which also proves that nothing else was
    // written between the paths.
    EXPECT_EQ(text, "q\n" + firstName + " gs\n" + path + path + secondName + " gs\n" + path +
                        thirdName + " gs\n" + path + "Q\n");
    EXPECT_NE(firstName, secondName);
    // The third change needs the same parameters as the first and reuses its dictionary, so the
    // resources hold two entries for three uses.
    EXPECT_EQ(firstName, thirdName);
    const GADict gs = ResourceDict("ExtGState");
    ASSERT_EQ(gs.GetCount(), 2);
    // The resource key is the name without its slash, hence the substring from 1.
    const GADict half(gs.Get(GName(firstName.substr(1).c_str())));
    const GADict opaque(gs.Get(GName(secondName.substr(1).c_str())));
    EXPECT_DOUBLE_EQ(GANumber(half.Get("ca")).GetReal(), 0.5);
    EXPECT_DOUBLE_EQ(GANumber(opaque.Get("ca")).GetReal(), 1.0);
}

// In the second case the blank becomes "#20" and the slash "#2F". Written raw, "/A Q/B ri" would
// be read as a name, a "Q" that closes the level, and another name.
TEST_F(GOContentGeneratorTest, RenderingIntentIsWrittenAsAnEscapedName) {
    struct Case {
        const char* intent;
        const char* text;
    } const cases[] = {
        {"Perceptual", "/Perceptual ri\n"},
        // Blanks and delimiters in an intent must not become operators of the stream.
        {"A Q/B", "/A#20Q#2FB ri\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        GOGraphicsState state = Default();
        state.SetRenderingIntent(GBuffer(c.intent));
        GOPageContent content(nullptr);
        content.Append(Stroked(state));
        EXPECT_EQ(Generate(content), std::string("q\n") + c.text + "0 0 m\n10 0 l\nS\nQ\n");
    }
}

TEST_F(GOContentGeneratorTest, ImageEndsWithQAndThePathAfterItWritesItsColourAgain) {
    // One byte is all the data the image needs: 1 by 1 pixel with one 8-bit grey component.
    GAStream stream = CreateStreamFromBuffer(mDoc, GBuffer("\x80"));
    GADict dict = stream.GetDict();
    dict.Put("Type", GAName(mDoc, GBuffer("XObject"), GAObjectImp::kCreateDirect));
    dict.Put("Subtype", GAName(mDoc, GBuffer("Image"), GAObjectImp::kCreateDirect));
    dict.Put("Width", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    dict.Put("Height", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    dict.Put("BitsPerComponent", GANumber(mDoc, 8, GAObjectImp::kCreateDirect));
    dict.Put("ColorSpace", GAName(mDoc, GBuffer("DeviceGray"), GAObjectImp::kCreateDirect));
    auto* resource =
        dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    // The factory's result is cast to the image class. The assertion stops the test before a null
    // resource could be handed to the image.
    ASSERT_NE(resource, nullptr);
    auto image = std::make_unique<GOImage>(resource);
    // An image fills the unit square, so this matrix draws it 100 wide and 50 high with its lower
    // left corner at (10, 20).
    image->SetMatrix(GMatrix(100, 0, 0, 50, 10, 20));
    GOGraphicsState red = Default();
    red.SetFillColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(1, 0, 0)));
    GOPageContent content(nullptr);
    content.Append(Filled(red));
    content.Append(std::move(image));
    content.Append(Filled(red));
    const std::string text = Generate(content);
    // The searched text is five characters long with its slash, so the name begins right after it
    // and runs up to the " Do".
    const size_t at = text.find(" cm\n/") + 5;
    const std::string name = text.substr(at, text.find(" Do") - at);
    EXPECT_TRUE(ResourceDict("XObject").HasKey(GName(name.c_str())));
    const std::string path = "1 0 0 rg\n0 0 m\n10 0 l\nf\n";
    // The path changed no clip, matrix or parameter part: the image needs no level of its own,
    // and the "Q" after it drops the path's colour.
    EXPECT_EQ(text, "q\n" + path + "100 0 0 50 10 20 cm\n/" + name + " Do\nQ\nq\n" + path + "Q\n");
}

// Both paths share one marked-content state, so a single "BMC" spans them. The compatibility
// section opens inside it and must close first, "EX" before "EMC", before the marks that belong to
// neither are written.
TEST_F(GOContentGeneratorTest, MarksMarkedContentAndSectionsNestAsRead) {
    GSharedObject<GOMarkedContentProperty> span(new GOMarkedContentProperty(GBuffer("Span")));
    GOMarkedContentLevels levels;
    levels.Append(span);
    GSharedObject<GOMarkedContentState> inSpan(new GOMarkedContentState(levels));
    auto first = Stroked(Default());
    first->SetMarkedContentState(inSpan);
    auto second = Stroked(Default());
    second->SetMarkedContentState(inSpan);
    second->SetCompatibilityLevel(1);
    GOPageContent content(nullptr);
    content.Append(std::move(first));
    content.Append(std::move(second));
    // Kind 0 is a single point and gives "MP"; kind 1 in the next line is a sequence without
    // content and gives a "BMC" and "EMC" pair.
    content.Append(std::make_unique<GOMark>(GBuffer("Point"), 0));
    content.Append(std::make_unique<GOMark>(GBuffer("Empty"), 1));
    const std::string path = "0 0 m\n10 0 l\nS\n";
    EXPECT_EQ(Generate(content),
              "q\n/Span BMC\n" + path + "BX\n" + path + "EX\nEMC\n/Point MP\n/Empty BMC\nEMC\nQ\n");
}

// The line break becomes the octal escape \012, and the brackets and the backslash each get a
// backslash. An unescaped closing bracket could end the string early and turn the remaining bytes
// into operators.
TEST_F(GOContentGeneratorTest, InlinePostScriptEscapesItsBytes) {
    GOPageContent content(nullptr);
    content.Append(std::make_unique<GOInlinePS>(GBuffer("a\n(b)\\")));
    EXPECT_EQ(Generate(content), "q\n(a\\012\\(b\\)\\\\) PS\nQ\n");
}

// "d0" takes the width and a zero; "d1" adds the bounding box. A "d1" glyph is painted in the
// colour of the text that uses it, so the red of its path must be left out. Either operator has to
// come before the first "q".
TEST_F(GOContentGeneratorTest, Type3GlyphsBeginWithTheirWidthAndD1WritesNoColour) {
    GOGraphicsState red = Default();
    red.SetFillColor(GOColorSpec(Rgb(), std::make_unique<GORGBValue>(1, 0, 0)));
    const std::string path = "0 0 m\n10 0 l\nf\n";
    struct Case {
        bool colored;
        std::string text;
    } const cases[] = {
        {true, "500 0 d0\nq\n1 0 0 rg\n" + path + "Q\n"},
        {false, "500 0 0 -10 750 740.5 d1\nq\n" + path + "Q\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colored ? "d0" : "d1");
        GlyphContent glyph;
        glyph.SetWidth(500);
        glyph.SetBBox(GRectBase<double>(0, -10, 750, 740.5));
        glyph.SetColored(c.colored);
        glyph.Append(Filled(red));
        EXPECT_EQ(Generate(glyph), c.text);
    }
}

// A chunk may only end between elements. The first path runs past the limit and is still finished
// with its "S"; the next path then starts the second stream.
TEST_F(GOContentGeneratorTest, OutputBeyondTheChunkLimitComesAsSeveralStreams) {
    GOPathSegments many;
    many.MoveTo(Point(0, 0));
    // The x values run from 1000 to 1999, so each segment is written in 14 bytes, as in "1000
    // 2000.5 l\n". With 800000 of them that is 11200000 bytes, above the ten million checked
    // below.
    for (int32_t i = 0; i < 800000; ++i)
        many.LineTo(Point(1000 + i % 1000, 2000.5));
    GOGraphicsState state = Default();
    state.SetStroked(true);
    GOPageContent content(nullptr);
    content.Append(Path(state, many));
    content.Append(Stroked(Default()));
    GOContentGenerator generator(mResources.get());
    content.Process(generator);
    EXPECT_EQ(generator.GetChunkCount(), 2);
    std::vector<std::unique_ptr<GInStream>> streams;
    generator.TakeStreams(streams);
    ASSERT_EQ(streams.size(), 2u);
    const std::string first = ReadAll(*streams[0]);
    const std::string second = ReadAll(*streams[1]);
    EXPECT_GT(first.size(), 10000000u);
    EXPECT_EQ(first.substr(first.size() - 2), "S\n");
    // The "Q" here closes the "q" opened in the first stream. The streams balance only when read
    // one after the other, and graphics state carries over from one to the next.
    EXPECT_EQ(second, "0 0 m\n10 0 l\nS\nQ\n");

    GOContentGenerator joined(mResources.get());
    content.Process(joined);
    // A second run over the same content, taken as one stream, must equal the pieces put together,
    // with nothing added at the joint.
    EXPECT_EQ(ReadAll(*joined.TakeStream()), first + second);
}

// The failing object stands between two good ones. Its exception must leave Process with its
// number intact, not be swallowed so that the walk goes on to the third object.
TEST_F(GOContentGeneratorTest, FailureEndsTheGenerationAtTheCaller) {
    GOPageContent content(nullptr);
    content.Append(Stroked(Default()));
    content.Append(std::make_unique<FailingObject>());
    content.Append(Stroked(Default()));
    GOContentGenerator generator(mResources.get());
    try {
        content.Process(generator);
        FAIL() << "the failure did not arrive";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 4242);
    }
    // The first path came before the failure, yet no chunk is on offer: a caller cannot mistake a
    // broken-off content for a whole one.
    EXPECT_EQ(generator.GetChunkCount(), 0);
}

TEST_F(GOContentGeneratorTest, StrategyWantsSoftMasksOnlyAndOffersEachOnce) {
    GOContentGenerator generator(mResources.get());
    GOProcessingStrategy& strategy = generator.GetProcessingStrategy();
    EXPECT_TRUE(strategy.WantsKinds(GOObjectKindSet(10)));
    EXPECT_FALSE(strategy.WantsKinds(GOObjectKindSet(21)));
    EXPECT_FALSE(strategy.GetKindMask().Intersects(GOObjectKindSet(17)));
    // A null resource is answered with false instead of being followed.
    EXPECT_FALSE(strategy.FirstVisitOfResource(nullptr, generator));
    GADict maskDict(mDoc, GAObjectImp::kCreateDirect);
    GOSoftMaskDict mask(maskDict);
    strategy.MarkVisited(&mask, generator);
    // Marking the same mask a second time must not add it again; the count below stays at 1.
    strategy.MarkVisited(&mask, generator);
    // The count belongs to the generator's own strategy class and not to the general interface,
    // hence the cast. It is unchecked, so it relies on the generator returning exactly that class.
    EXPECT_EQ(static_cast<GOProcStrategyGenerator&>(strategy).GetVisitedSoftMaskCount(), 1);
}

// The mode is a static switch that makes a generator write the full set of parameters first, even
// where they equal the defaults. The test sets it, generates once, and puts it back.
TEST_F(GOContentGeneratorTest, LeadingStateModeIsProcessWideAndOffByDefault) {
    EXPECT_FALSE(GOContentGenerator::GetWriteLeadingState());
    GOContentGenerator::SetWriteLeadingState(true);
    EXPECT_TRUE(GOContentGenerator::GetWriteLeadingState());
    // Form contents are walked by their forms; the generator is driven here as a form would.
    GOFormContent content(nullptr);
    content.Append(Stroked(Default()));
    std::string text;
    {
        GOContentGenerator generator(mResources.get());
        // Enter, visit and leave must come in this order, as in a normal walk. The cast is right
        // because the only element appended is a path.
        generator.EnterFormContent(&content);
        generator.VisitPath(static_cast<GOPath*>(content.GetAt(0)));
        generator.LeaveFormContent(&content);
        text = ReadAll(*generator.TakeStream());
    }
    // Switched off before the text is checked. Left on, it would put these operators in front of
    // the output of later tests in the same process.
    GOContentGenerator::SetWriteLeadingState(false);
    const std::string forced = "0 g\n0 G\n1 w\n0 J\n0 j\n10 M\n[]0 d\n0 Tc\n0 Tw\n100 Tz\n0 TL\n"
                               "0 Ts\n0 Tr\n";
    EXPECT_EQ(text.substr(0, forced.size()), forced);
    // The parameters follow in one dictionary, and the content then starts its first level.
    EXPECT_EQ(CountOf(text, " gs\nq\n0 0 m\n10 0 l\nS\nQ\n"), 1u) << text;
}

// An inline image of the given size and samples, with the entries given.
std::unique_ptr<GOInlineImage>
InlineImage(const GADoc& doc, const std::string& samples,
            std::initializer_list<std::pair<const char*, int>> keys) {
    // Two pixels of one grey byte each, so "ab" is exactly the data the entries describe. Longer
    // samples are accepted as well, and the entries stay the same.
    auto image = std::make_unique<GOInlineImage>(doc);
    const GADict& dict = image->GetDictionary();
    dict.Put("W", GANumber(doc, 2, GAObjectImp::kCreateDirect));
    dict.Put("H", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    dict.Put("BPC", GANumber(doc, 8, GAObjectImp::kCreateDirect));
    dict.Put("CS", GAName(doc, GBuffer("G"), GAObjectImp::kCreateDirect));
    // The extra entries let a test add "L" or "Length" with a wrong value, to see whether it is
    // corrected, kept or dropped.
    for (const auto& key : keys)
        dict.Put(GName(key.first), GANumber(doc, key.second, GAObjectImp::kCreateDirect));
    // The buffer is built from a C string, so samples must not hold a zero byte or they would be
    // cut there.
    const GBuffer bytes(samples.c_str());
    GMemoryInStream stream(bytes);
    // The data is read here, while the local buffer and the stream over it still exist.
    image->ReadData(stream);
    image->SetMatrix(GMatrix(20, 0, 0, 10, 5, 5));
    return image;
}

// Setting 2 keeps a length key only if one was found, 1 writes "L" in every case and 0 drops both
// keys. The value is the real data length, so a 7 or 9 turns into 2 for "ab".
TEST_F(GOContentGeneratorTest, InlineImagesRewriteTheirSpaceAndLengthKeyBySetting) {
    struct Case {
        const char* name;
        int32_t setting;
        std::initializer_list<std::pair<const char*, int>> keys;
        const char* lengthText;
    } const cases[] = {
        // Kept as found: "L" wins over "Length" and is corrected.
        {"kept, both", 2, {{"L", 7}, {"Length", 9}}, "/L 2\n"},
        {"kept, Length", 2, {{"Length", 9}}, "/Length 2\n"},
        {"kept, none", 2, {}, ""},
        {"always", 1, {{"Length", 2}}, "/L 2\n"},
        {"never", 0, {{"L", 2}, {"Length", 2}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting belongs to the document, which each test makes anew, so it does not carry
        // over to other tests.
        mDoc.GetParams().mWriteInlineImageLengthKey = c.setting;
        GOPageContent content(nullptr);
        content.Append(InlineImage(mDoc, "ab", c.keys));
        const std::string text = Generate(content);
        // These 24 characters are the level, the image's matrix, "BI" and the two-blank indent of
        // the first entry.
        ASSERT_EQ(text.substr(0, 24), "q\n20 0 0 10 5 5 cm\nBI\n  ");
        const std::string tail = "\nID\nab\nEI\nQ\n";
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // The short space name "G" is written out in full, while its key stays in the short form
        // "CS".
        EXPECT_NE(text.find("/CS /DeviceGray\n"), std::string::npos) << text;
        // The entries of an inline image stand bare between "BI" and "ID", so the brackets of a
        // normal dictionary must not appear.
        EXPECT_EQ(text.find("<<"), std::string::npos);
        EXPECT_EQ(text.find(">>"), std::string::npos);
        // The blank after the key matters: "/L " does not match "/Length ", so the two keys are
        // counted apart. The expected count is 1 only if the case's text begins with that key.
        EXPECT_EQ(CountOf(text, "/L "), std::string(c.lengthText).find("/L ") == 0 ? 1u : 0u);
        EXPECT_EQ(CountOf(text, "/Length "),
                  std::string(c.lengthText).find("/Length ") == 0 ? 1u : 0u);
        // An empty text is found in any string, so that search would prove nothing; the two counts
        // above cover those cases.
        if (*c.lengthText != 0) {
            EXPECT_NE(text.find(c.lengthText), std::string::npos) << text;
        }
    }
}

TEST_F(GOContentGeneratorTest, InlineImageDataIsCopiedWhole) {
    // More than one piece of copying.
    std::string samples(40000, 'x');
    // The marker bytes sit at the end of the first 16384 bytes and at the very end of the data,
    // where a piece lost or repeated in copying would show.
    samples[16383] = 'y';
    samples[39999] = 'z';
    GOPageContent content(nullptr);
    content.Append(InlineImage(mDoc, samples, {}));
    const std::string text = Generate(content);
    // The data begins right after "ID\n". The six characters taken off at the end are "\nEI\nQ\n",
    // which are checked on their own below.
    const size_t start = text.find("ID\n") + 3;
    // Compared as a whole: a mismatch would print forty thousand bytes.
    EXPECT_TRUE(text.compare(start, text.size() - start - 6, samples) == 0);
    EXPECT_EQ(text.substr(text.size() - 6), "\nEI\nQ\n");
}

TEST_F(GOContentGeneratorTest, FailedGenerationPrunesNoResources) {
    // A name the new content will not use: a complete generation prunes it, a failed one not.
    GADict resources(mDoc, GAObjectImp::kCreateIndirect);
    GADict xobjects(mDoc, GAObjectImp::kCreateIndirect);
    xobjects.Put("Unused", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    resources.Put("XObject", xobjects);
    // The failing run must come first. Both runs use the same resource dictionary, and the
    // complete one removes the unused entry, which the failing run could then no longer find.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "complete");
        GOResourceManager manager(resources);
        GOPageContent content(nullptr);
        content.Append(Stroked(Default()));
        if (fails)
            content.Append(std::make_unique<FailingObject>());
        {
            // The generator lives in a block of its own, so the entry is looked up only after the
            // generator is gone and anything it does on destruction has happened.
            GOContentGenerator generator(&manager);
            try {
                content.Process(generator);
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 4242);
            }
        }
        // The entry must be there exactly when the run failed: a broken-off content has not named
        // all the resources it needs, so nothing may be judged unused from it.
        EXPECT_EQ(!manager.LookupEntry(GName("XObject"), GBuffer("Unused")).IsNull(), fails);
    }
}

// A shading pattern over its pattern dictionary: the shading-pattern class is not part of the
// model yet, and the generator reads no more of it than its type and dictionary.
class ShadingPatternStandIn : public GOEmptyPatternColorSpace {
public:
    using GOEmptyPatternColorSpace::GOEmptyPatternColorSpace;
    ColorSpaceType GetType() const override { return kShadingPattern; }
    // Equal only to itself, so two spaces over the same dictionary still count as different.
    bool IsEqual(const GOColorSpaceResource& other) const override { return &other == this; }
};

// The state asks for fill overprint in both runs. If the pattern's own dictionary has "op", the
// pattern decides and no "gs" is written; otherwise the state's value needs one. The pattern
// colour itself is set either way.
TEST_F(GOContentGeneratorTest, ShadingPatternsSettingAParameterThemselvesExemptIt) {
    for (const bool patternSetsOp : {true, false}) {
        SCOPED_TRACE(patternSetsOp ? "pattern sets op" : "pattern sets nothing");
        GADict pattern(mDoc, GAObjectImp::kCreateIndirect);
        pattern.Put("PatternType", GANumber(mDoc, 2, GAObjectImp::kCreateDirect));
        GADict gs(mDoc, GAObjectImp::kCreateDirect);
        if (patternSetsOp)
            gs.Put("op", GABool(mDoc, true, GAObjectImp::kCreateDirect));
        // The parameter dictionary is attached even when it is empty, so the second run tests for
        // a missing "op" key and not for a missing dictionary.
        pattern.Put("ExtGState", gs);
        GSharedObject<GOColorSpaceResource> space(new ShadingPatternStandIn(pattern));
        GOGraphicsState state = Default();
        // The colour has a space but no component values: the pattern alone defines the paint, and
        // the text names it before "scn".
        state.SetFillColor(GOColorSpec(space.Get()));
        state.SetFillOverprint(true);
        GOPageContent content(nullptr);
        content.Append(Filled(state));
        const std::string text = Generate(content);
        EXPECT_EQ(CountOf(text, " gs\n"), patternSetsOp ? 0u : 1u) << text;
        EXPECT_EQ(CountOf(text, "/Pattern cs\n"), 1u) << text;
        EXPECT_EQ(CountOf(text, " scn\n"), 1u) << text;
    }
}

} // namespace gocontentgeneratortest
