// Type 3 font resources over the fonts that make_type3_fixtures.py writes with pikepdf: glyph
// procedures read as contents, widths and boxes from them, lookups through the glyph's, the
// font's and the page's resources, visits and the write-back of changed glyphs, checked with
// qpdf and with pdftoppm renders.
#include "model/resources/GOType3FontResource.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/FontDictTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype3fontresourcetest {

constexpr const char* kPython = "/usr/bin/python3";

// The fixture folder, written once per test program; empty when pikepdf is missing.
const std::string& Type3Fixtures() {
    static std::unique_ptr<scratch::ScratchFolder> folder;
    static std::string path;
    if (!folder) {
        folder = std::make_unique<scratch::ScratchFolder>();
        std::string output;
        if (shellcommand::RunCommand(std::string(kPython) +
                                         " " QZV_SOURCE_DIR "/tests/model/resources/"
                                         "make_type3_fixtures.py '" +
                                         folder->Path() + "' 2>&1",
                                     &output) == 0)
            path = folder->Path();
        else
            std::fprintf(stderr, "Type 3 fixtures not written: %s\n", output.c_str());
    }
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// Page 1 rendered by pdftoppm at 72 dpi as PPM bytes; empty when pdftoppm failed.
std::string RenderPage(const std::string& file, const std::string& out) {
    if (shellcommand::RunCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + file + "' '" + out +
                                 "' >/dev/null 2>&1") != 0)
        return std::string();
    return ReadBytes(out + ".ppm");
}

std::string StreamText(const GAObject& object) {
    GBuffer data;
    GAStream(object).GetData(data);
    return std::string(data.Data(), data.Data() + data.Length());
}

// Records the replacements the font reports and the ids of the failures handed over.
class Type3Strategy : public GOProcessingStrategyDefault {
public:
    void TranslateObject(GOResource* oldResource, GOResource* newResource, bool revisit) override {
        mTranslations.emplace_back(oldResource, newResource);
        GOProcessingStrategyDefault::TranslateObject(oldResource, newResource, revisit);
    }
    std::vector<std::pair<GOResource*, GOResource*>> mTranslations;
};

class Type3Visitor : public GORecordingVisitor {
public:
    void EnterType3GlyphContent(GOType3GlyphContent* glyph) override {
        GORecordingVisitor::EnterType3GlyphContent(glyph);
        mGlyphs.push_back(glyph);
        if (mOnGlyph)
            mOnGlyph(*glyph);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mType3Strategy; }
    void HandleException() override {
        try {
            throw;
        } catch (const GException& e) {
            mFailures.push_back(e.GetErrorId());
        }
    }
    int32_t Count(const std::string& call) const {
        int32_t n = 0;
        for (const std::string& c : mCalls)
            n += c == call;
        return n;
    }

    Type3Strategy mType3Strategy;
    std::function<void(GOType3GlyphContent&)> mOnGlyph;
    std::vector<GOType3GlyphContent*> mGlyphs;
    std::vector<int32_t> mFailures;
};

class GOType3FontResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        if (Type3Fixtures().empty())
            GTEST_SKIP() << "pikepdf is not available";
        mPath = Type3Fixtures() + "/type3.pdf";
        mDoc = std::make_unique<GODocument>(GPathName(mPath.c_str()));
        mPage = mDoc->GetPage(0);
        mDocToken = GOContextStack::SetCurrentDocument(mDoc.get());
        mPageToken = GOContextStack::PushPage(mPage.Get());
        mPushed = true;
    }
    void TearDown() override {
        if (mPushed) {
            GOContextStack::Pop(mPageToken);
            GOContextStack::Pop(mDocToken);
        }
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        GOLibraryShutdown();
    }

    GADict PageFonts() const {
        return GADict(GADict(mPage->GetPageDict().Get("Resources")).Get("Font"));
    }
    GOType3FontResource* Font(const char* name) const {
        auto* font = dynamic_cast<GOType3FontResource*>(
            GOObjectFactory::Instance()->GetFontResource(PageFonts().Get(name)));
        EXPECT_NE(font, nullptr) << name;
        return font;
    }
    // Saves the document into the scratch folder and renders its first page.
    std::string SaveAndRender(const std::string& name) {
        const std::string file = mScratch.Path() + "/" + name + ".pdf";
        mDoc->SetSavePath(GPathName(file.c_str()));
        mDoc->Save(nullptr);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
        return RenderPage(file, mScratch.Path() + "/" + name);
    }

    scratch::ScratchFolder mScratch;
    std::string mPath;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    GOContextStack::Token mDocToken{};
    GOContextStack::Token mPageToken{};
    bool mPushed = false;
};

TEST_F(GOType3FontResourceTest, AnswersOfTheFontItself) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontType(), 2);
    EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(GOType3FontResource::kKind)));
    EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(GOSimpleFontResource::kKind)));
    EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(GOContainer::kKind)));
    EXPECT_TRUE(font->IsEmbedded());
    EXPECT_FALSE(font->IsOpenType());
    EXPECT_TRUE(font->IsComplete());
    EXPECT_EQ(font->GetMissingWidth(), 0);
    EXPECT_EQ(font->GetContent(), nullptr);
    GString name;
    EXPECT_EQ(font->GetFontStatus(name), 1);
    double matrix[6] = {};
    font->GetFontMatrix(matrix);
    const double expected[6] = {0.001, 0, 0, 0.001, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(matrix[i], expected[i]) << i;
    GRectBase<double> box(9, 9, 9, 9);
    font->GetFontBBox(box);
    EXPECT_EQ(box.mX1, 1000);
    EXPECT_EQ(box.mY1, 1000);

    // Entries of the wrong kind.
    GADict broken(mDoc->GetPDFDoc(), GAObjectImp::kCreateIndirect);
    broken.Put("Type", GAName(mDoc->GetPDFDoc(), GBuffer("Font"), GAObjectImp::kCreateDirect));
    broken.Put("Subtype", GAName(mDoc->GetPDFDoc(), GBuffer("Type3"), GAObjectImp::kCreateDirect));
    broken.Put("FontMatrix", GANumber(mDoc->GetPDFDoc(), 1, GAObjectImp::kCreateDirect));
    auto* bare =
        dynamic_cast<GOType3FontResource*>(GOObjectFactory::Instance()->GetFontResource(broken));
    ASSERT_NE(bare, nullptr);
    EXPECT_THROW(bare->GetFontMatrix(matrix), GAExWrongObjectType);
    EXPECT_THROW(bare->GetFontBBox(box), GAExWrongObjectType);
    EXPECT_THROW(bare->GetGlyphContent(GBuffer("a")), GAExWrongObjectType);
    EXPECT_THROW(Font("T3")->GetGlyphContent(GBuffer("a")), GAExWrongObjectType);
}

// The glyph's d1 box when usable, else the font box, else the glyph's painted bounds; codes
// without glyph get FontBBox.
TEST_F(GOType3FontResourceTest, GlyphWidthsAndBoxes) {
    const struct {
        const char* font;
        int code;
        bool hasGlyph;
        double width;
        GRectBase<double> box;
    } cases[] = {
        {"T1", 97, true, 500, {0, 0, 1000, 1000}},  // d0: no box of its own
        {"T1", 98, true, 600, {0, 0, 1000, 1000}},  // d1 1 x 1: the font box
        {"T1", 65, false, 0, {0, 0, 1000, 1000}},   // no glyph name: FontBBox
        {"T2", 0, true, 700, {100, 200, 400, 600}}, // FontBBox [0 0 0 0]: the painted bounds
        {"T2", 200, true, 700, {100, 200, 400, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " code " + std::to_string(c.code));
        GOType3FontResource* font = Font(c.font);
        ASSERT_NE(font, nullptr);
        double width = -1;
        EXPECT_EQ(font->GetGlyphWidth(uint8_t(c.code), width), c.hasGlyph);
        if (c.hasGlyph) {
            EXPECT_EQ(width, c.width);
        }
        GRectBase<double> box(-7, -7, -7, -7);
        font->GetGlyphBBox(uint8_t(c.code), box);
        EXPECT_EQ(box.mX0, c.box.mX0);
        EXPECT_EQ(box.mY0, c.box.mY0);
        EXPECT_EQ(box.mX1, c.box.mX1);
        EXPECT_EQ(box.mY1, c.box.mY1);
    }
    GRectBase<double> bounds(-7, -7, -7, -7);
    Font("T2")->GetGlyphContentBBox(5, bounds);
    EXPECT_EQ(bounds.mX0, 100);
    EXPECT_EQ(bounds.mY1, 600);
    GRectBase<double> untouched(-7, -7, -7, -7);
    Font("T1")->GetGlyphContentBBox(65, untouched);
    EXPECT_EQ(untouched.mX0, -7);
    // By glyph name.
    GRectBase<double> named;
    Font("T2")->GetCharGlyphBBox(u'x', named);
    EXPECT_EQ(named.mX1, 400);
}

TEST_F(GOType3FontResourceTest, UsableGlyphBoxes) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        GRectBase<double> box;
        bool usable;
    } cases[] = {
        {{0, 0, 1, 1}, false},       {{0, 0, 1.5, 0}, true},  {{0, 0, 0, 1.5}, true},
        {{0, 0, 1.49, 1.49}, false}, {{5, 5, 0, 0}, false},   {{-inf, 0, 0, 0}, true},
        {{0, 0, inf, 0}, true},      {{0, -inf, 0, 0}, true}, {{0, 0, 0, inf}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box.mX0) + " " + std::to_string(c.box.mY0) + " " +
                     std::to_string(c.box.mX1) + " " + std::to_string(c.box.mY1));
        EXPECT_EQ(GOType3FontResource::IsUsableGlyphBox(c.box), c.usable);
    }
}

// Names are looked up in the glyph's own resources, then in the font's, then in the page's.
TEST_F(GOType3FontResourceTest, GlyphResourcesLookUpGlyphFontPage) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    GOResourceManager* resources = font->GetGlyphResources(GBuffer("b"));
    ASSERT_NE(resources, nullptr);
    EXPECT_NE(resources, font->GetResources());
    const struct {
        const char* name;
        double lineWidth;
    } cases[] = {{"GA", 1}, {"GF", 2}, {"GP", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOResource* state = resources->GetExtGState(GBuffer(c.name));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(GADict(state->GetPDFObject()).GetNumber("LW").GetReal(), c.lineWidth);
    }
    // A glyph without Resources reads with the font's.
    EXPECT_EQ(font->GetGlyphResources(GBuffer("a")), font->GetResources());
    // The glyph reads completely with all three.
    GOType3GlyphContent* glyph = font->GetGlyphContent(GBuffer("b"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->IsComplete());
    EXPECT_EQ(glyph->GetWidth(), 600);
    // The glyph owns its resources, under the font's.
    ASSERT_NE(glyph->GetResourceManager(), nullptr);
    EXPECT_EQ(glyph->GetResourceManager()->GetParent(), font->GetResources());

    // Off the page, the page's names are gone.
    GOContextStack::Pop(mPageToken);
    GOContextStack::Pop(mDocToken);
    mPushed = false;
    EXPECT_EQ(font->GetResources()->GetParent(), nullptr);
    EXPECT_THROW(font->GetGlyphResources(GBuffer("b"))->GetExtGState(GBuffer("GP")),
                 GOSimpleException);
}

TEST_F(GOType3FontResourceTest, WidthsFromGlyphs) {
    // Codes 0..5 with the widths 0 0 500 0 600 0 and default 0.
    GOType3FontResource* t5 = Font("T5");
    ASSERT_NE(t5, nullptr);
    t5->RewriteWidths();
    const GADict dict(t5->GetPDFObject());
    EXPECT_EQ(dict.GetNumber("FirstChar").GetReal(), 2);
    EXPECT_EQ(dict.GetNumber("LastChar").GetReal(), 4);
    EXPECT_EQ(fontdicttest::Show(GAArray(dict.Get("Widths"))), "[500 0 600]");
    EXPECT_EQ(t5->GetWidth(4), 600);

    // Codes without glyph take .notdef's width; a default equal to it leaves them out.
    GOType3FontResource* t1 = Font("T1");
    ASSERT_NE(t1, nullptr);
    const GSharedObject<GFEncodingSimple> encoding = t1->GetSimpleEncoding();
    int32_t first = 0;
    int32_t last = 0;
    GAArray widths = t1->BuildType3Widths(*encoding, 0, mDoc->GetPDFDoc(), first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 255);
    ASSERT_EQ(widths.GetCount(), 256);
    EXPECT_EQ(widths.GetNumber(0).GetReal(), 250);
    EXPECT_EQ(widths.GetNumber(97).GetReal(), 500);
    EXPECT_EQ(widths.GetNumber(98).GetReal(), 600);
    widths = t1->BuildType3Widths(*encoding, 250, mDoc->GetPDFDoc(), first, last);
    EXPECT_EQ(first, 97);
    EXPECT_EQ(last, 98);
    EXPECT_EQ(fontdicttest::Show(widths), "[500 600]");

    // The encoding written with widths from the glyphs; the caches are read again.
    t5->WriteEncoding(t5->GetSimpleEncoding(), true);
    EXPECT_EQ(dict.GetNumber("FirstChar").GetReal(), 2);
    EXPECT_TRUE(dict.HasKey("Encoding"));
    EXPECT_EQ(t5->GetWidth(2), 500);

    // No width other than 0: nothing to write.
    const GADoc doc = mDoc->GetPDFDoc();
    GADict zero(doc, GAObjectImp::kCreateIndirect);
    zero.Put("Subtype", GAName(doc, GBuffer("Type3"), GAObjectImp::kCreateDirect));
    GADict procs(doc, GAObjectImp::kCreateDirect);
    procs.Put("z", GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect), GBuffer("0 0 d0"), false,
                            GTable<GAFilter>()));
    zero.Put("CharProcs", procs);
    auto* empty =
        dynamic_cast<GOType3FontResource*>(GOObjectFactory::Instance()->GetFontResource(zero));
    ASSERT_NE(empty, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "RewriteWidths" : "WriteEncoding");
        try {
            if (pass == 0)
                empty->RewriteWidths();
            else
                empty->WriteEncoding(empty->GetSimpleEncoding(), true);
            ADD_FAILURE() << "no failure";
        } catch (const GOException& e) {
            EXPECT_EQ(e.GetErrorId(), 1114016);
        }
        EXPECT_FALSE(zero.HasKey("Widths"));
    }
}

TEST_F(GOType3FontResourceTest, StoredWidthsAgainstGlyphWidths) {
    // 504 against 500 is within the tolerance of 5; 506 is not.
    EXPECT_FALSE(Font("T1")->HasWidthMismatch());
    EXPECT_TRUE(Font("T6")->HasWidthMismatch());
}

TEST_F(GOType3FontResourceTest, SetFontBBoxWritesFourNumbers) {
    GOType3FontResource* font = Font("T2");
    font->SetFontBBox(GRectBase<double>(-10, -20, 30, 40));
    EXPECT_EQ(fontdicttest::Show(GAArray(GADict(font->GetPDFObject()).Get("FontBBox"))),
              "[-10 -20 30 40]");
}

// FontMatrix and FontBBox kept from the dictionary answer as read at every request: the box
// SetFontBBox writes, the numbers of a dictionary changed and the caches released, those of
// another dictionary the font wraps in its place, and a wrong kind that fails every time; read
// once or at every request, the same answers.
TEST_F(GOType3FontResourceTest, KeptFontNumbersAnswerAsReadAtEveryRequest) {
    const GADoc doc = mDoc->GetPDFDoc();
    auto numbers = [&](std::initializer_list<double> values) {
        GAArray array(doc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
        return array;
    };
    // What the font answers: six numbers of the matrix and four of the box, or "throws".
    auto answers = [](GOType3FontResource& font) {
        std::string out;
        double matrix[6] = {};
        try {
            font.GetFontMatrix(matrix);
            for (const double v : matrix)
                out += std::to_string(v) + " ";
        } catch (const GAExWrongObjectType&) {
            out += "throws ";
        }
        GRectBase<double> box;
        try {
            font.GetFontBBox(box);
            for (const double v : {box.mX0, box.mY0, box.mX1, box.mY1})
                out += std::to_string(v) + " ";
        } catch (const GAExWrongObjectType&) {
            out += "throws";
        }
        return out;
    };
    struct Step {
        const char* name;
        std::function<void(GOType3FontResource&)> change;
        const char* expected;
    };
    const Step steps[] = {
        {"as given", [](GOType3FontResource&) {},
         "0.001000 0.000000 0.000000 0.001000 0.000000 0.000000 0.000000 0.000000 1000.000000 "
         "1000.000000 "},
        {"a box set",
         [](GOType3FontResource& font) { font.SetFontBBox(GRectBase<double>(-10, -20, 30, 40)); },
         "0.001000 0.000000 0.000000 0.001000 0.000000 0.000000 -10.000000 -20.000000 30.000000 "
         "40.000000 "},
        {"a matrix written, the caches released",
         [&](GOType3FontResource& font) {
             GADict(font.GetPDFObject()).Put("FontMatrix", numbers({0.002, 0, 0, 0.004, 1, 2}));
             font.ReleaseCaches();
         },
         "0.002000 0.000000 0.000000 0.004000 1.000000 2.000000 -10.000000 -20.000000 30.000000 "
         "40.000000 "},
        {"the dictionary exchanged for one of other numbers",
         [&](GOType3FontResource& font) {
             GADict other(doc, GAObjectImp::kCreateIndirect);
             other.Put("Type", GAName(doc, GBuffer("Font"), GAObjectImp::kCreateDirect));
             other.Put("Subtype", GAName(doc, GBuffer("Type3"), GAObjectImp::kCreateDirect));
             other.Put("FontMatrix", numbers({0.01, 0, 0, 0.01, 0, 0}));
             other.Put("FontBBox", numbers({1, 2, 3, 4}));
             font.ReplacePDFObject(other);
         },
         "0.010000 0.000000 0.000000 0.010000 0.000000 0.000000 1.000000 2.000000 3.000000 "
         "4.000000 "},
        {"numbers of a wrong kind",
         [&](GOType3FontResource& font) {
             GADict(font.GetPDFObject())
                 .Put("FontMatrix", GANumber(doc, 1, GAObjectImp::kCreateDirect));
             GADict(font.GetPDFObject())
                 .Put("FontBBox", GANumber(doc, 1, GAObjectImp::kCreateDirect));
             font.ReleaseCaches();
         },
         "throws throws"},
    };
    for (const bool kept : {true, false}) {
        GOType3FontResource::SetFontNumbersCached(kept);
        GOType3FontResource* font = Font(kept ? "T1" : "T2");
        ASSERT_NE(font, nullptr);
        GADict(font->GetPDFObject()).Put("FontMatrix", numbers({0.001, 0, 0, 0.001, 0, 0}));
        GADict(font->GetPDFObject()).Put("FontBBox", numbers({0, 0, 1000, 1000}));
        font->ReleaseCaches();
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (kept ? ", kept" : ", read every time"));
            step.change(*font);
            // Asked twice: the second answer comes from what the first kept.
            EXPECT_EQ(answers(*font), step.expected);
            EXPECT_EQ(answers(*font), step.expected);
        }
    }
    GOType3FontResource::SetFontNumbersCached(true);
}

// One visit per distinct glyph, in the order of its first code; failures per code go to the
// handler and the walk goes on.
TEST_F(GOType3FontResourceTest, ProcessVisitsEachGlyphOnce) {
    {
        Type3Visitor visitor;
        Font("T2")->Process(visitor);
        EXPECT_EQ(visitor.Count("EnterType3FontResource"), 1);
        EXPECT_EQ(visitor.Count("EnterType3GlyphContent"), 1);
        EXPECT_EQ(visitor.Count("LeaveType3FontResource"), 1);
        EXPECT_TRUE(visitor.mFailures.empty());
        EXPECT_TRUE(visitor.mType3Strategy.mTranslations.empty());
    }
    {
        Type3Visitor visitor;
        GOType3FontResource* font = Font("T1");
        font->Process(visitor);
        ASSERT_EQ(visitor.mGlyphs.size(), 2u);
        EXPECT_EQ(visitor.mGlyphs[0], font->GetGlyphContent(GBuffer("a")));
        EXPECT_EQ(visitor.mGlyphs[1], font->GetGlyphContent(GBuffer("b")));
    }
    {
        Type3Visitor visitor;
        Font("T3")->Process(visitor);
        EXPECT_EQ(visitor.Count("EnterType3GlyphContent"), 0);
        ASSERT_FALSE(visitor.mFailures.empty());
        EXPECT_EQ(visitor.Count("LeaveType3FontResource"), 1);
    }
}

// A glyph that shows its own font, and a visitor that walks the font again from inside one of
// its glyphs: both end, the nesting beyond the limit reported through the handler.
TEST_F(GOType3FontResourceTest, GlyphsShowingTheirOwnFontEnd) {
    GOType3FontResource* font = Font("T4");
    ASSERT_NE(font, nullptr);
    {
        Type3Visitor visitor;
        font->Process(visitor);
        EXPECT_GE(visitor.Count("EnterType3GlyphContent"), 1);
    }
    Type3Visitor visitor;
    int32_t depth = 0;
    visitor.mOnGlyph = [&](GOType3GlyphContent&) {
        ++depth;
        font->Process(visitor);
    };
    font->Process(visitor);
    EXPECT_EQ(depth, GOType3FontResource::kMaxGlyphNesting);
    ASSERT_EQ(visitor.mFailures.size(), 1u);
    EXPECT_EQ(visitor.mFailures[0], GOType3FontResource::kGlyphsNestTooDeep);
}

// A glyph whose bounds must be computed and that shows itself: the computation ends, with the
// bounds of what the glyph paints besides.
TEST_F(GOType3FontResourceTest, BoundsOfAGlyphShowingItselfEnd) {
    GOType3FontResource* font = Font("T7");
    ASSERT_NE(font, nullptr);
    GRectBase<double> box;
    font->GetGlyphBBox('s', box);
    EXPECT_LE(box.mX0, 0);
    EXPECT_LE(box.mY0, 0);
    EXPECT_GE(box.mX1, 100);
    EXPECT_GE(box.mY1, 100);
}

// A glyph whose procedure cannot be read fails at every request, through every way of asking
// for it, as at the first: no later request takes the part read for the glyph. Its neighbour
// reads as ever, and once the cached content is released the glyph is read anew, and fails.
TEST_F(GOType3FontResourceTest, AGlyphThatCannotBeReadFailsAtEveryRequest) {
    GOType3FontResource* font = Font("T8");
    ASSERT_NE(font, nullptr);
    const auto failure = [&](const std::function<void()>& request) {
        try {
            request();
        } catch (const GException& e) {
            return e.GetErrorId();
        }
        return int32_t(0);
    };
    GOGraphicsState state;
    font->GetInitialGraphicsState(state, 0);
    GRectBase<double> box;
    const std::function<void()> requests[] = {
        [&] { font->GetGlyphContent(GBuffer("a")); },
        [&] { font->GetGlyphContentForCode('a'); },
        [&] { font->GetGlyphContentInState('a', state); },
        [&] { font->GetGlyphBBox('a', box); },
    };
    const int32_t first = failure(requests[0]);
    ASSERT_NE(first, 0);
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const auto& request : requests)
            EXPECT_EQ(failure(request), first);
        GOType3GlyphContent* good = font->GetGlyphContentForCode('b');
        ASSERT_NE(good, nullptr);
        EXPECT_TRUE(good->IsComplete());
        font->ReleaseCachedContent();
    }
}

// A glyph asked for a new text state is read again unless a visitor changed it; a glyph handed
// out before stays valid.
TEST_F(GOType3FontResourceTest, GlyphsReadAgainForANewState) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    GOGraphicsState fontState;
    font->GetInitialGraphicsState(fontState, 0);
    GOType3GlyphContent* first = font->GetGlyphContentForCode(97);
    ASSERT_NE(first, nullptr);
    const int32_t count = first->GetCount();

    GOGraphicsState text;
    text.SetMatrix(GMatrix(2, 0, 0, 2, 5, 5));
    GOType3GlyphContent* second = font->GetGlyphContentInState(97, text);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The first reading is still there to be used.
    EXPECT_EQ(first->GetCount(), count);
    EXPECT_EQ(first->GetWidth(), 500);
    // The font's state is put back.
    GOGraphicsState after;
    font->GetInitialGraphicsState(after, 0);
    EXPECT_EQ(after.GetMatrixState(), fontState.GetMatrixState());
    EXPECT_EQ(after.GetColorState(), fontState.GetColorState());

    second->SetChanged();
    EXPECT_EQ(font->GetGlyphContentInState(97, text), second);
    EXPECT_EQ(font->GetGlyphContentInState(65, text), nullptr);

    // The state glyphs are read in: the text's parts, strokes in the fill colour, identity.
    font->PrepareGlyphState(text);
    GOGraphicsState prepared;
    font->GetInitialGraphicsState(prepared, 0);
    EXPECT_TRUE(prepared.GetMatrix().IsNearlyEqual(GMatrix()));
    EXPECT_EQ(prepared.GetClipState(), nullptr);
    EXPECT_EQ(prepared.GetSoftMask(), nullptr);
    font->ReleaseCachedContent();
}

// Glyphs marked changed without edits are written back through the generator into a copy of
// the dictionary; the page painted with the copy renders as before.
TEST_F(GOType3FontResourceTest, UnchangedGlyphsWrittenBackRenderTheSame) {
    const std::string before = RenderPage(mPath, mScratch.Path() + "/before");
    ASSERT_FALSE(before.empty());
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    Type3Visitor visitor;
    visitor.mOnGlyph = [](GOType3GlyphContent& glyph) { glyph.SetChanged(); };
    font->Process(visitor);
    EXPECT_TRUE(visitor.mFailures.empty());
    ASSERT_EQ(visitor.mType3Strategy.mTranslations.size(), 1u);
    GOResource* copy = visitor.mType3Strategy.mTranslations[0].second;
    EXPECT_EQ(visitor.mType3Strategy.mTranslations[0].first, font);
    PageFonts().Put("T1", copy->GetPDFObject());
    EXPECT_EQ(SaveAndRender("unchanged"), before);
}

// A visitor removes what glyph a paints: the strategy maps the font to a copy whose CharProcs
// has a new Flate stream for a and deep copies of the other procedures; the font's own
// dictionary stays, and the page painted with the copy shows the change.
TEST_F(GOType3FontResourceTest, ChangedGlyphWrittenBackIntoACopy) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    const GADict old(font->GetPDFObject());
    const GADict oldProcs(old.Get("CharProcs"));
    const std::string oldA = StreamText(oldProcs.Get("a"));
    Type3Visitor visitor;
    visitor.mOnGlyph = [](GOType3GlyphContent& glyph) {
        if (glyph.GetWidth() == 500 && glyph.GetCount() > 0)
            glyph.DeleteAt(0);
    };
    font->Process(visitor);
    EXPECT_TRUE(visitor.mFailures.empty());
    ASSERT_EQ(visitor.mType3Strategy.mTranslations.size(), 1u);
    auto* copy = dynamic_cast<GOType3FontResource*>(visitor.mType3Strategy.mTranslations[0].second);
    ASSERT_NE(copy, nullptr);
    const GADict copyDict(copy->GetPDFObject());
    EXPECT_NE(copyDict.GetObjNum(), old.GetObjNum());
    const GADict copyProcs(copyDict.Get("CharProcs"));
    EXPECT_NE(copyProcs.GetObjNum(), oldProcs.GetObjNum());
    // The new procedure: Flate, no painting left.
    GTable<GAFilter> filters;
    GAStream(copyProcs.Get("a")).GetFilters(filters);
    EXPECT_EQ(filters.GetCount(), 1);
    const std::string newA = StreamText(copyProcs.Get("a"));
    EXPECT_NE(newA.find("d0"), std::string::npos);
    EXPECT_EQ(newA.find("re"), std::string::npos);
    for (const char* other : {"b", ".notdef"}) {
        SCOPED_TRACE(other);
        EXPECT_NE(copyProcs.Get(other).GetObjNum(), oldProcs.Get(other).GetObjNum());
        EXPECT_EQ(StreamText(copyProcs.Get(other)), StreamText(oldProcs.Get(other)));
    }
    // The font itself is unchanged and reads glyph a anew from it.
    EXPECT_EQ(StreamText(GADict(old.Get("CharProcs")).Get("a")), oldA);
    GOType3GlyphContent* again = font->GetGlyphContent(GBuffer("a"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsChanged());
    EXPECT_EQ(again->GetCount(), 1);

    // What pdftoppm shows of the page with the copy is what it shows of a file whose glyph a
    // paints nothing, made by pikepdf.
    const std::string expectedFile = mScratch.Path() + "/expected.pdf";
    ASSERT_EQ(shellcommand::RunCommand(std::string(kPython) +
                                       " -c \"import pikepdf; p = pikepdf.open('" + mPath +
                                       "'); f = p.pages[0].Resources.Font.T1; "
                                       "f.CharProcs.a.write(b'500 0 d0'); p.save('" +
                                       expectedFile + "')\""),
              0);
    const std::string expected = RenderPage(expectedFile, mScratch.Path() + "/expected");
    ASSERT_FALSE(expected.empty());
    const std::string original = RenderPage(mPath, mScratch.Path() + "/original");
    PageFonts().Put("T1", copyDict);
    const std::string changed = SaveAndRender("changed");
    EXPECT_EQ(changed, expected);
    EXPECT_NE(changed, original);
}

// A document that forbids changes: the write-back stops with the permission failure, handed
// to the visitor, and nothing is replaced.
TEST_F(GOType3FontResourceTest, LockedDocumentRefusesTheWriteBack) {
    const std::string locked = mScratch.Path() + "/locked.pdf";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none -- '" + mPath +
                                           "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    GOContextStack::Pop(mPageToken);
    GOContextStack::Pop(mDocToken);
    mPushed = false;
    GODocument doc(GPathName(locked.c_str()), GBuffer("user"));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
    const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
    const GADict fonts(GADict(page->GetPageDict().Get("Resources")).Get("Font"));
    auto* font = dynamic_cast<GOType3FontResource*>(
        GOObjectFactory::Instance()->GetFontResource(fonts.Get("T1")));
    ASSERT_NE(font, nullptr);
    Type3Visitor visitor;
    visitor.mOnGlyph = [](GOType3GlyphContent& glyph) { glyph.SetChanged(); };
    font->Process(visitor);
    EXPECT_EQ(visitor.mFailures, std::vector<int32_t>{1122100});
    EXPECT_TRUE(visitor.mType3Strategy.mTranslations.empty());
    EXPECT_THROW(font->WriteBackGlyphs(true), GOSimpleException);
    GOContextStack::Pop(pageToken);
    GOContextStack::Pop(docToken);
}

// Without changes nothing is written and the strategy hears of no replacement.
TEST_F(GOType3FontResourceTest, NoChangeNoCopy) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    Type3Visitor visitor;
    font->Process(visitor);
    EXPECT_TRUE(visitor.mType3Strategy.mTranslations.empty());
    EXPECT_TRUE(font->WriteBackGlyphs(true).IsNull());
}

// A copy starts with empty caches and reads its glyphs again.
TEST_F(GOType3FontResourceTest, CloneStartsEmpty) {
    GOType3FontResource* font = Font("T1");
    ASSERT_NE(font, nullptr);
    GOType3GlyphContent* glyph = font->GetGlyphContent(GBuffer("a"));
    ASSERT_NE(glyph, nullptr);
    glyph->SetChanged();
    GOCloneStrategyShallow strategy(mDoc->GetPDFDoc());
    const GSharedObject<GOResource> clone(font->CloneResource(strategy));
    auto* copy = dynamic_cast<GOType3FontResource*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    GOType3GlyphContent* fresh = copy->GetGlyphContent(GBuffer("a"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, glyph);
    EXPECT_FALSE(fresh->IsChanged());
}

} // namespace gotype3fontresourcetest
