// The content generator painting forms: a changed form is written back once, from the state the
// output has in force where it is painted; the painter writes only what the form depends on
// (its masks, and for a transparency group what a group is composited with); a form content
// may leave a parameter to its painter (capture); a form whose write-back reaches itself ends
// with a model exception; the group of a soft mask gets what it inherits before the mask's
// "gs".
#include "model/content/GOContentGenerator.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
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
namespace gocontentgeneratorformtest {

using Point = GPointBase<double>;
using Bits = GOGraphicsStateParameters;

std::string DataOf(const GAStream& stream) {
    GBuffer data;
    stream.GetData(data);
    return std::string(reinterpret_cast<const char*>(data.Data()), size_t(data.Length()));
}

// Where the text occurs, or npos.
size_t At(const std::string& text, const std::string& what) {
    return text.find(what);
}

class GOContentGeneratorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        mDoc->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        mPage = mDoc->GetPage(0);
        mContent = mPage->GetContent();
    }
    void TearDown() override {
        mContent = nullptr;
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        GOLibraryShutdown();
    }

    GOColorSpaceResource* Rgb() { return GOObjectFactory::Instance()->GetDeviceRGBSpace(); }
    GOColorSpec RgbColor(double r, double g, double b) {
        return GOColorSpec(Rgb(), std::make_unique<GORGBValue>(r, g, b));
    }

    // A filled square in the state.
    static std::unique_ptr<GOPath> Square(GOGraphicsState state) {
        state.SetFillMode(2);
        GOPathSegments segments;
        segments.SetRect(Point(0, 0), Point(40, 40));
        return std::make_unique<GOPath>(state, segments, GMatrix());
    }

    // A new form painted on the page in the state; its content is made and tracks changes.
    GOForm* PaintForm(const GOGraphicsState& painting) {
        auto owned = std::make_unique<GOForm>(*mDoc, GRectBase<double>(0, 0, 50, 50));
        GOForm* form = owned.get();
        form->SetFromGraphicsState(painting);
        mContent->Append(std::move(owned));
        return form;
    }
    static void Edit(GOForm& form, std::unique_ptr<GOContentObject> object) {
        GOContent* content = form.GetContent();
        content->EnableChangeTracking();
        content->Append(std::move(object));
    }

    // The page content written back without compression.
    std::string Commit() {
        mContent->SetChanged();
        const GOContextStack::Token document = GOContextStack::SetCurrentDocument(mDoc.get());
        const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
        try {
            mPage->CommitContent(false);
        } catch (...) {
            GOContextStack::Pop(page);
            GOContextStack::Pop(document);
            throw;
        }
        GOContextStack::Pop(page);
        GOContextStack::Pop(document);
        const GAObject contents = mPage->GetPageDict().Get("Contents");
        return contents.GetType() == GAObjectImp::kStream ? DataOf(GAStream(contents))
                                                          : std::string();
    }
    static std::string FormData(GOForm& form) {
        return DataOf(form.GetFormResource()->GetStream());
    }

    // The graphics-state dictionaries the page's resources hold.
    std::vector<GADict> ExtGStates() {
        std::vector<GADict> found;
        const GAObject resources = mPage->GetPageDict().Get("Resources");
        if (resources.GetType() != GAObjectImp::kDict)
            return found;
        const GAObject states = GADict(resources).Get(GName("ExtGState"));
        if (states.GetType() != GAObjectImp::kDict)
            return found;
        GADictIterator it((GADict(states)));
        GName key;
        GAObject value;
        while (it.Next(key, value))
            found.push_back(GADict(value));
        return found;
    }

    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    GOContent* mContent = nullptr;
};

// The content starts from what the output has in force plus the form's own colours: the square
// that fills with the inherited red writes no colour, the painter writes the red before "Do";
// the line width, which the painting state takes from the output, is written inside.
TEST_F(GOContentGeneratorFormTest, AChangedFormIsWrittenBackFromItsPaintingState) {
    GOGraphicsState painting = *GOGraphicsState::Default();
    painting.SetFillColor(RgbColor(1, 0, 0));
    painting.SetLineWidth(6);
    painting.SetMatrix(GMatrix(1, 0, 0, 1, 10, 10));
    GOForm* form = PaintForm(painting);
    GOGraphicsState inside = painting;
    inside.SetMatrix(GMatrix());
    Edit(*form, Square(inside));
    GOGraphicsState stroked = inside;
    stroked.SetStroked(true);
    GOPathSegments line;
    line.MoveTo(Point(0, 45));
    line.LineTo(Point(40, 45));
    Edit(*form, std::make_unique<GOPath>(stroked, line, GMatrix()));
    GOFormResource* before = form->GetFormResource();

    const std::string page = Commit();
    ASSERT_NE(form->GetFormResource(), before);
    EXPECT_EQ(FormData(*form),
              "q\n0 0 m\n40 0 l\n40 40 l\n0 40 l\nh\nf\n6 w\n0 45 m\n40 45 l\nS\nQ\n");
    EXPECT_EQ(At(page, "q\n1 0 0 rg\n1 0 0 1 10 10 cm\n/"), 0u) << page;
    EXPECT_NE(At(page, " Do\nQ\n"), std::string::npos) << page;
    // The form keeps the state it is painted with; its content is no longer changed.
    GOGraphicsState kept = *GOGraphicsState::Default();
    form->FillGraphicsState(kept);
    EXPECT_EQ(kept.GetMatrix().mE, 10);
    EXPECT_EQ(kept.GetLineWidth(), 6);
    EXPECT_FALSE(form->GetContent()->IsChanged());
}

// One generation writes a changed form back at its first painting only; every painting names
// the stream written.
TEST_F(GOContentGeneratorFormTest, AFormPaintedTwiceIsWrittenBackOnce) {
    GOGraphicsState painting = *GOGraphicsState::Default();
    GOForm* form = PaintForm(painting);
    Edit(*form, Square(painting));
    GOFormResource* before = form->GetFormResource();
    GOResourceManager* resources = mPage->GetResources();
    std::string output;
    {
        GOContentGenerator generator(resources);
        generator.EnterPageContent(static_cast<GOPageContent*>(mContent));
        generator.EnterForm(form);
        GOFormResource* first = form->GetFormResource();
        EXPECT_NE(first, before);
        generator.EnterForm(form);
        EXPECT_EQ(form->GetFormResource(), first);
        generator.LeavePageContent(static_cast<GOPageContent*>(mContent));
        GBuffer data;
        const std::unique_ptr<GInStream> stream = generator.TakeStream();
        for (;;) {
            GBuffer piece;
            if (stream->Read(piece, 4096) <= 0)
                break;
            data += piece;
        }
        output.assign(reinterpret_cast<const char*>(data.Data()), size_t(data.Length()));
    }
    // Both paintings name one stream.
    const size_t first = At(output, " Do\n");
    ASSERT_NE(first, std::string::npos) << output;
    const size_t second = output.find(" Do\n", first + 1);
    ASSERT_NE(second, std::string::npos) << output;
    const size_t firstName = output.rfind('/', first);
    const size_t secondName = output.rfind('/', second);
    EXPECT_EQ(output.substr(firstName, first - firstName),
              output.substr(secondName, second - secondName));
}

// Only what the form depends on is written before its "Do": its masks, and for a transparency
// group what the group is composited with (blend mode, soft mask, fill alpha and the like, not
// the stroke alpha).
TEST_F(GOContentGeneratorFormTest, ThePainterWritesWhatTheFormDependsOn) {
    struct Case {
        const char* name;
        bool group;
        uint32_t masks;
        bool fillColor;
        bool fillAlpha;
        bool strokeAlpha;
    };
    const Case cases[] = {
        {"plain form using nothing", false, 0, false, false, false},
        {"group using nothing", true, 0, false, true, false},
        {"plain form using fill colour and alphas", false,
         Bits::FillColor | Bits::FillAlpha | Bits::StrokeAlpha, true, true, true},
        {"group using the stroke alpha", true, Bits::StrokeAlpha, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GOGraphicsState painting = *GOGraphicsState::Default();
        painting.SetFillColor(RgbColor(1, 0, 0));
        painting.SetFillAlpha(0.5);
        painting.SetStrokeAlpha(0.25);
        GOForm* form = PaintForm(painting);
        if (c.group)
            form->MakeTransparencyGroup();
        form->SetUsageMasks(c.masks, 0, 0);
        const std::string page = Commit();
        EXPECT_EQ(At(page, "1 0 0 rg\n") != std::string::npos, c.fillColor) << page;
        const std::vector<GADict> states = ExtGStates();
        ASSERT_EQ(states.size(), (c.fillAlpha || c.strokeAlpha) ? 1u : 0u);
        if (states.empty())
            continue;
        EXPECT_EQ(states[0].HasKey(GName("ca")), c.fillAlpha);
        EXPECT_EQ(states[0].HasKey(GName("CA")), c.strokeAlpha);
        EXPECT_NE(At(page, " gs\n"), std::string::npos);
    }
}

// What the form's content and the forms it paints use becomes this content's nested masks,
// without the bits the painting content had set before painting the form.
TEST_F(GOContentGeneratorFormTest, TheFormsMasksJoinTheNestedMasks) {
    GOForm* form = PaintForm(*GOGraphicsState::Default());
    form->SetUsageMasks(Bits::FillColor | Bits::StrokeColor, Bits::Font, Bits::HalftonePhase);
    form->SetBlockedMask(Bits::StrokeColor | Bits::HalftonePhase);
    GOContentGenerator generator(mPage->GetResources());
    mContent->Process(generator);
    EXPECT_EQ(generator.GetNestedInherited(), uint32_t(Bits::FillColor | Bits::Font));
    EXPECT_EQ(generator.GetSecondNestedInherited(), 0u);
    EXPECT_EQ(mPage->GetSecondNestedMask(), 0u);
    EXPECT_EQ(mPage->GetNestedUsageMask(), uint32_t(Bits::FillColor | Bits::Font));
}

// A parameter in the form's capture mask is decided by the first element of the content that
// needs it and written by the painter instead; a transparency group never captures its alphas.
TEST_F(GOContentGeneratorFormTest, ACapturedParameterIsLeftToThePainter) {
    struct Case {
        const char* name;
        bool group;
        bool alphaInForm;
    };
    const Case cases[] = {{"plain form", false, false}, {"transparency group", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GOGraphicsState painting = *GOGraphicsState::Default();
        painting.SetFillColor(RgbColor(1, 0, 0));
        GOForm* form = PaintForm(painting);
        if (c.group)
            form->MakeTransparencyGroup();
        form->SetStateParameterBits(Bits::FillColor | Bits::FillAlpha);
        GOGraphicsState inside = painting;
        inside.SetFillColor(RgbColor(0, 0, 1));
        inside.SetFillAlpha(0.5);
        Edit(*form, Square(inside));

        const std::string page = Commit();
        const std::string data = FormData(*form);
        // The blue is left to the painter.
        EXPECT_EQ(At(data, "rg"), std::string::npos) << data;
        EXPECT_EQ(At(data, "sc"), std::string::npos) << data;
        EXPECT_NE(At(page, "0 0 1 rg\n"), std::string::npos) << page;
        EXPECT_EQ(At(page, "1 0 0 rg\n"), std::string::npos) << page;
        GOGraphicsState kept = *GOGraphicsState::Default();
        form->FillGraphicsState(kept);
        ASSERT_NE(kept.GetFillColor().GetValue(), nullptr);
        EXPECT_TRUE(kept.GetFillColor().GetValue()->IsEqual(*RgbColor(0, 0, 1).GetValue()));
        // The alpha is captured by the plain form only.
        EXPECT_EQ(At(data, " gs\n") != std::string::npos, c.alphaInForm) << data;
        EXPECT_EQ(form->GetStateParameterBits(), uint32_t(Bits::FillColor | Bits::FillAlpha));
    }
}

// Two forms that paint each other, both changed: the write-back of the first reaches it again
// and ends with a model exception; the streams stay as they were.
TEST_F(GOContentGeneratorFormTest, AWriteBackThatReachesItsOwnFormEndsWithAModelException) {
    const GADoc& doc = mDoc->GetPDFDoc();
    const auto stream = [&](const char* data) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName("Subtype"), GAName(doc, GBuffer("Form"), GAObjectImp::kCreateDirect));
        GAArray box(doc, GAObjectImp::kCreateDirect);
        for (double n : {0.0, 0.0, 10.0, 10.0})
            box.Append(GANumber(doc, n, GAObjectImp::kCreateDirect));
        dict.Put(GName("BBox"), box);
        return GAStream(doc, dict, GBuffer(data), false, GTable<GAFilter>());
    };
    const GAStream a = stream("/B Do\n");
    const GAStream b = stream("/A Do\n");
    const GADict xobjects(doc, GAObjectImp::kCreateDirect);
    xobjects.Put(GName("A"), a);
    xobjects.Put(GName("B"), b);
    const GADict resources(doc, GAObjectImp::kCreateIndirect);
    resources.Put(GName("XObject"), xobjects);
    a.GetDict().Put(GName("Resources"), resources);
    b.GetDict().Put(GName("Resources"), resources);
    auto* resource =
        dynamic_cast<GOFormResource*>(GOObjectFactory::Instance()->GetXObjectResource(a));
    ASSERT_NE(resource, nullptr);

    struct Case {
        const char* name;
        bool onPage;
    };
    for (const Case c : {Case{"form written back", false}, Case{"page committed", true}}) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<GOForm>(resource);
        GOForm* form = owned.get();
        if (c.onPage)
            mContent->Append(std::move(owned));
        // A paints B, which paints A again; that A's content is read and changed too.
        auto* painted = dynamic_cast<GOForm*>(form->GetContent()->GetAt(0));
        ASSERT_NE(painted, nullptr);
        auto* again = dynamic_cast<GOForm*>(painted->GetContent()->GetAt(0));
        ASSERT_NE(again, nullptr);
        again->GetContent()->SetChanged();
        ASSERT_TRUE(form->NeedsRewrite());
        int32_t error = 0;
        try {
            if (c.onPage)
                Commit();
            else
                form->MakeUnique(true, false);
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, GOContentGenerator::kCouldNotGenerate);
        EXPECT_EQ(form->GetFormResource(), resource);
        EXPECT_EQ(DataOf(a), "/B Do\n");
        EXPECT_EQ(DataOf(b), "/A Do\n");
        if (c.onPage) {
            EXPECT_FALSE(mPage->GetPageDict().HasKey("Contents"));
        }
    }
}

// The group of a soft mask is painted with the state in force at the "gs" setting the mask:
// the colours it depends on, and the line and text state, come first.
TEST_F(GOContentGeneratorFormTest, TheSoftMaskGroupGetsWhatItInheritsBeforeTheGs) {
    struct Case {
        const char* name;
        uint32_t masks;
        bool fillColor;
    };
    const Case cases[] = {{"group using the fill colour", Bits::FillColor, true},
                          {"group using nothing", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const GADoc& doc = mDoc->GetPDFDoc();
        GOForm group(*mDoc, GRectBase<double>(0, 0, 10, 10));
        const GADict maskDict(doc, GAObjectImp::kCreateIndirect);
        maskDict.Put(GName("S"), GAName(doc, GBuffer("Luminosity"), GAObjectImp::kCreateDirect));
        maskDict.Put(GName("G"), group.GetFormResource()->GetStream());
        const GSharedObject<GOSoftMaskDict> mask(new GOSoftMaskDict(maskDict));
        GOGraphicsState inherited = *GOGraphicsState::Default();
        inherited.SetFillColor(RgbColor(1, 0, 0));
        inherited.SetLineWidth(3);
        mask->SetGraphicsState(inherited);
        auto* element = dynamic_cast<GOForm*>(mask->GetContent()->GetAt(0));
        ASSERT_NE(element, nullptr);
        element->SetUsageMasks(c.masks, 0, 0);

        GOGraphicsState painted = *GOGraphicsState::Default();
        painted.SetSoftMaskWithMatrix(mask.Get(), GMatrix());
        mContent->Append(Square(painted));
        const std::string page = Commit();
        const size_t gs = At(page, " gs\n");
        ASSERT_NE(gs, std::string::npos) << page;
        const size_t red = At(page, "1 0 0 rg\n");
        EXPECT_EQ(red != std::string::npos && red < gs, c.fillColor) << page;
        const size_t width = At(page, "3 w\n");
        EXPECT_TRUE(width != std::string::npos && width < gs) << page;
        // The square itself is black.
        EXPECT_EQ(page.find("0 g\n", gs) != std::string::npos, c.fillColor) << page;
    }
}

// In the leading-state mode a form content begins with the complete state of its first
// element; a transparency group's content leaves out the transparency parameters, which it
// never inherits.
TEST_F(GOContentGeneratorFormTest, TheLeadingStateOfAGroupLeavesOutItsTransparency) {
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "transparency group" : "plain form");
        TearDown();
        SetUp();
        GOForm* form = PaintForm(*GOGraphicsState::Default());
        if (group)
            form->MakeTransparencyGroup();
        Edit(*form, Square(*GOGraphicsState::Default()));
        const bool before = GOContentGenerator::GetWriteLeadingState();
        GOContentGenerator::SetWriteLeadingState(true);
        try {
            form->MakeUnique(false, false);
        } catch (...) {
            GOContentGenerator::SetWriteLeadingState(before);
            throw;
        }
        GOContentGenerator::SetWriteLeadingState(before);
        const std::string data = FormData(*form);
        // The forced colours and line state come first.
        EXPECT_EQ(At(data, "0 g\n0 G\n1 w\n"), 0u) << data;
        const GAObject resources =
            form->GetFormResource()->GetStream().GetDict().Get(GName("Resources"));
        ASSERT_EQ(resources.GetType(), GAObjectImp::kDict);
        const GAObject states = GADict(resources).Get(GName("ExtGState"));
        ASSERT_EQ(states.GetType(), GAObjectImp::kDict);
        GADictIterator it((GADict(states)));
        GName key;
        GAObject value;
        ASSERT_TRUE(it.Next(key, value));
        const GADict leading(value);
        for (const char* entry : {"ca", "CA", "BM", "SMask"})
            EXPECT_EQ(leading.HasKey(GName(entry)), !group) << entry;
        EXPECT_TRUE(leading.HasKey(GName("OP")));
    }
}

// A changed group of a soft mask is written back at the mask's first use into a new, compressed
// stream, which the mask then names.
TEST_F(GOContentGeneratorFormTest, AChangedSoftMaskGroupIsWrittenBackCompressed) {
    const GADoc& doc = mDoc->GetPDFDoc();
    GOForm group(*mDoc, GRectBase<double>(0, 0, 10, 10));
    const GADict maskDict(doc, GAObjectImp::kCreateIndirect);
    maskDict.Put(GName("S"), GAName(doc, GBuffer("Luminosity"), GAObjectImp::kCreateDirect));
    maskDict.Put(GName("G"), group.GetFormResource()->GetStream());
    const GSharedObject<GOSoftMaskDict> mask(new GOSoftMaskDict(maskDict));
    auto* element = dynamic_cast<GOForm*>(mask->GetContent()->GetAt(0));
    ASSERT_NE(element, nullptr);
    mask->GetContent()->EnableChangeTracking();
    Edit(*element, Square(*GOGraphicsState::Default()));
    GOGraphicsState painted = *GOGraphicsState::Default();
    painted.SetSoftMaskWithMatrix(mask.Get(), GMatrix());
    mContent->Append(Square(painted));
    mContent->Append(Square(painted));
    Commit();
    const GAStream written(maskDict.Get(GName("G")));
    EXPECT_NE(written.GetImp(), group.GetFormResource()->GetStream().GetImp());
    const GAObject filter = written.GetDict().Get(GName("Filter"));
    ASSERT_EQ(filter.GetType(), GAObjectImp::kName);
    EXPECT_TRUE(GAName(filter).EqualsChars("FlateDecode"));
    EXPECT_EQ(DataOf(written), "q\n0 0 m\n40 0 l\n40 40 l\n0 40 l\nh\nf\nQ\n");
}

// A form without resources of its own draws on those of the content painting it, by names the
// generation does not know while the form is not read: the painter's resources stay whole.
TEST_F(GOContentGeneratorFormTest, AFormDrawingOnThePaintersResourcesKeepsThemAll) {
    const GADoc& doc = mDoc->GetPDFDoc();
    const GADict states(doc, GAObjectImp::kCreateDirect);
    const GADict alpha(doc, GAObjectImp::kCreateDirect);
    alpha.Put(GName("ca"), GANumber(doc, 0.5, GAObjectImp::kCreateDirect));
    states.Put(GName("GS0"), alpha);
    mPage->GetResources()->GetWritableResources().Put(GName("ExtGState"), states);
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(GName("Subtype"), GAName(doc, GBuffer("Form"), GAObjectImp::kCreateDirect));
    GAArray box(doc, GAObjectImp::kCreateDirect);
    for (double n : {0.0, 0.0, 10.0, 10.0})
        box.Append(GANumber(doc, n, GAObjectImp::kCreateDirect));
    dict.Put(GName("BBox"), box);
    const GAStream stream(doc, dict, GBuffer("/GS0 gs 0 0 5 5 re f\n"), false, GTable<GAFilter>());
    auto* resource =
        dynamic_cast<GOFormResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    ASSERT_NE(resource, nullptr);
    mContent->Append(std::make_unique<GOForm>(resource));
    const std::string page = Commit();
    EXPECT_NE(At(page, " Do\n"), std::string::npos) << page;
    const GAObject resources = mPage->GetPageDict().Get("Resources");
    ASSERT_EQ(resources.GetType(), GAObjectImp::kDict);
    const GAObject kept = GADict(resources).Get(GName("ExtGState"));
    ASSERT_EQ(kept.GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(GADict(kept).HasKey(GName("GS0")));
}

} // namespace gocontentgeneratorformtest
