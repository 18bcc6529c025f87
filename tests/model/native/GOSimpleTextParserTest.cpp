// The text-operator stage of the content parser: merging of text-showing operators into texts,
// positions, text clipping, failures; and the origins of every glyph of four fonts against the
// character origins MuPDF's structured-text device reports (make_text_origin_fixtures.py).

#include "model/native/GOSimpleTextParser.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOProcessOnceContent.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOGlyphRun.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestRegex.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimpletextparsertest {

class GOSimpleTextParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_content_object_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        mDoc = std::make_unique<GODocument>(
            pikepdffixtures::PathOf(mFolder->Path() + "/object-resources.pdf"));
    }
    void TearDown() override {
        mContent.reset();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    // Reads the bytes as the page's content; the failure's id, 0 when none.
    int32_t Parse(const std::string& bytes) {
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                              GBuffer(bytes.data(), int32_t(bytes.size()))));
        mPage = mDoc->GetPage(0);
        mContent = std::make_unique<GOPageContent>(mPage.Get());
        GOContentParser parser;
        try {
            parser.Parse(streams, *mPage->GetResources(), *mContent);
        } catch (const GException& e) {
            return e.GetErrorId();
        }
        return 0;
    }
    std::vector<GOText*> Texts() const {
        std::vector<GOText*> texts;
        for (int32_t i = 0; i < mContent->GetCount(); ++i) {
            if (auto* text = dynamic_cast<GOText*>(mContent->GetAt(i)))
                texts.push_back(text);
        }
        return texts;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::unique_ptr<GOPageContent> mContent;
};

// "A B|0 -120 0|x y" per text: entries, positions, start matrix e and f.
std::string Describe(const GOText& text) {
    const GOGlyphRun& run = text.GetGlyphRun();
    std::ostringstream out;
    for (int32_t i = 0; i < run.GetEntryCount(); ++i)
        out << (i > 0 ? " " : "") << GBuffer::ToStdString(*run.FindEntry(i));
    out << "|";
    for (int32_t i = 0; i < run.GetPositionCount(); ++i)
        out << (i > 0 ? " " : "") << run.GetPosition(i);
    out << "|" << run.GetStartMatrix().mE << " " << run.GetStartMatrix().mF;
    return out.str();
}

struct MergeCase {
    const char* name;
    std::string operators;
    std::vector<std::string> texts;
};

TEST_F(GOSimpleTextParserTest, TextShowingOperatorsMergeIntoTexts) {
    // Every code of F1 is 500 units wide: a glyph at size 10 advances 5.
    const MergeCase cases[] = {
        {"two Tj", "(A) Tj (B) Tj", {"A B|0 0 0|0 0"}},
        {"Td between", "(A) Tj 0 0 Td (B) Tj", {"A|0 0|0 0", "B|0 0|0 0"}},
        {"TJ after Tj", "(A) Tj [(B)] TJ", {"A|0 0|0 0", "B|0 0|5 0"}},
        {"Tj after TJ", "[(A)] TJ (B) Tj", {"A B|0 0 0|0 0"}},
        {"displacement between strings", "[(A) -120 (B)] TJ", {"A B|0 -120 0|0 0"}},
        {"trailing displacement goes before the next string",
         "[(A) 50] TJ (B) Tj",
         {"A B|0 50 0|0 0"}},
        {"Td drops a trailing displacement",
         "[(A) 50] TJ 10 0 Td (B) Tj",
         {"A|0 0|0 0", "B|0 0|10 0"}},
        {"the end of a text is the start of the next",
         "[(A) -120 (B)] TJ 12 TL (C) Tj",
         {"A B|0 -120 0|0 0", "C|0 0|11.2 0"}},
        {"the end matrix follows the first text's own spacing",
         "(AB) Tj 2 Tc (C) Tj (D) Tj",
         {"AB|0 0|0 0", "C D|0 0 0|10 0"}},
        {"Tm", "1 0 0 1 50 60 Tm (A) Tj", {"A|0 0|50 60"}},
        {"T* with a leading", "12 TL (A) Tj T* (B) Tj", {"A|0 0|0 0", "B|0 0|0 -12"}},
        {"TD sets the leading", "0 -20 TD (A) Tj T* (B) Tj", {"A|0 0|0 -20", "B|0 0|0 -40"}},
        {"quote", "14 TL (A) '", {"A|0 0|0 -14"}},
        {"a TJ without strings leaves an empty text", "[10] TJ", {"|0|0 0"}},
        // A lone string is read as an array of that string.
        {"TJ of a lone string", "(A) Tj (B) TJ (C) Tj", {"A|0 0|0 0", "B C|0 0 0|5 0"}},
        {"text state between strings", "(A) Tj 1 Tw (B) Tj", {"A|0 0|0 0", "B|0 0|5 0"}},
        // A displacement moves the text by thousandths of the size it is shown in: 3000 at
        // 10 pt (30 pt) is 1500 at 20 pt; 100 at scaling 1 is 50 at scaling 2.
        {"a lone TJ number keeps the size it was shown in",
         "[-3000] TJ /F1 20 Tf (B) Tj",
         {"|0|0 0", "B|-1500 0|0 0"}},
        {"a trailing TJ number keeps the scaling it was shown in",
         "[(A) -100] TJ 200 Tz (B) Tj",
         {"A|0 0|0 0", "B|-50 0|5 0"}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse("BT /F1 10 Tf " + c.operators + " ET"), 0);
        const std::vector<GOText*> texts = Texts();
        std::vector<std::string> described;
        for (const GOText* text : texts)
            described.push_back(Describe(*text));
        EXPECT_EQ(described, c.texts);
    }
}

TEST_F(GOSimpleTextParserTest, DoubleQuoteSetsTheSpacingsOfItsText) {
    ASSERT_EQ(Parse("BT /F1 10 Tf 12 TL (A) Tj 2 3 (B) \" ET"), 0);
    const std::vector<GOText*> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetWordSpacing(), 0);
    EXPECT_EQ(texts[1]->GetWordSpacing(), 2);
    EXPECT_EQ(texts[1]->GetCharSpacing(), 3);
    EXPECT_EQ(texts[1]->GetGlyphRun().GetStartMatrix().mF, -12);
}

TEST_F(GOSimpleTextParserTest, TextObjectNumbers) {
    ASSERT_EQ(Parse("BT /F1 10 Tf (A) Tj 0 0 Td (B) Tj ET BT /F1 10 Tf (C) Tj ET"), 0);
    const std::vector<GOText*> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->GetTextObjectNumber(), texts[1]->GetTextObjectNumber());
    EXPECT_NE(texts[1]->GetTextObjectNumber(), texts[2]->GetTextObjectNumber());
    EXPECT_NE(texts[0]->GetTextObjectNumber(), 0);
}

struct ClipCase {
    const char* name;
    std::string operators;
    int32_t texts;
    // 0 no clip on the path painted after ET, 1 a clip text, 2 a group of two clip texts.
    int32_t clip;
};

TEST_F(GOSimpleTextParserTest, ClippingModesGiveClipTexts) {
    const ClipCase cases[] = {
        {"mode 7 gives only a clip", "7 Tr (A) Tj", 0, 1},
        {"mode 3 is an invisible text", "3 Tr (A) Tj", 1, 0},
        {"mode 4 paints and clips", "4 Tr (A) Tj", 1, 1},
        {"two clip texts make one group", "7 Tr (A) Tj 0 -12 Td (B) Tj", 0, 2},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse("BT /F1 10 Tf " + c.operators + " ET 0 0 m 1 1 l S"), 0);
        const std::vector<GOText*> texts = Texts();
        EXPECT_EQ(int32_t(texts.size()), c.texts);
        auto* path = dynamic_cast<GOPath*>(mContent->GetAt(mContent->GetCount() - 1));
        ASSERT_NE(path, nullptr);
        GOClippingObject* clip = path->GetClipState();
        if (c.clip == 0) {
            EXPECT_EQ(clip, nullptr);
        } else if (c.clip == 1) {
            auto* clipText = dynamic_cast<GOClipText*>(clip);
            ASSERT_NE(clipText, nullptr);
            EXPECT_EQ(GBuffer::ToStdString(*clipText->GetGlyphRun().FindEntry(0)), "A");
        } else {
            auto* group = dynamic_cast<GOTextClippingGroup*>(clip);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->GetMemberCount(), 2);
        }
        // A text that also clips is not clipped by its own glyphs.
        for (const GOText* text : texts)
            EXPECT_EQ(text->GetClipState(), nullptr);
    }
}

// Records the start of every text as it is processed; the text is deleted right after.
class StartRecorder : public GORecordingVisitor {
public:
    void VisitText(GOText* text) override {
        mStarts.push_back(text->GetGlyphRun().GetStartMatrix().mE);
    }
    std::vector<double> mStarts;
};

TEST_F(GOSimpleTextParserTest, AProcessOnceContentTakesTheEndMatrixAtEveryHandOver) {
    mPage = mDoc->GetPage(0);
    const std::string bytes = "BT /F1 10 Tf (AB) Tj 2 Tc (C) Tj 7 Tr (D) Tj 0 Tr (E) Tj ET";
    GTable<GAObject> streams;
    streams.Append(
        CreateStreamFromBuffer(mDoc->GetPDFDoc(), GBuffer(bytes.data(), int32_t(bytes.size()))));
    StartRecorder visitor;
    GOProcessOnceContent once(mPage.Get(), visitor);
    GOContentParser parser;
    parser.Parse(streams, *mPage->GetResources(), once);
    EXPECT_TRUE(once.IsComplete());
    EXPECT_EQ(once.GetCount(), 0);
    // AB ends at 10; C (2 Tc) at 17; the clip-only D, shown with 2 Tc, at 24.
    EXPECT_EQ(visitor.mStarts, (std::vector<double>{0, 10, 24}));
}

TEST_F(GOSimpleTextParserTest, Failures) {
    struct Case {
        const char* operators;
        int32_t error;
    };
    const Case cases[] = {
        {"BT /F1 10 Tf 5 Td ET", 1110000},
        {"BT /F1 10 Tf Tj ET", 1110000},
        {"BT /F1 10 Tf 1 2 3 4 5 Tm ET", 1110000},
        {"BT /F1 10 Tf 1 (A) \" ET", 1110000},
        {"BT /F1 10 Tf ' ET", 1110000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operators);
        EXPECT_EQ(Parse(c.operators), c.error);
        EXPECT_FALSE(mContent->IsComplete());
    }
    // Outside a text object the text operators are unknown objects.
    EXPECT_EQ(Parse("/F1 10 Tf (A) Tj"), 0);
    EXPECT_EQ(mContent->GetCount(), 1);
    EXPECT_TRUE(mContent->HasIssue(GOContentParser::kIssueUnknownOperator));
    // A text object still open at the end is dropped.
    ASSERT_EQ(Parse("BT /F1 10 Tf (A) Tj"), 0);
    EXPECT_EQ(mContent->GetCount(), 0);
}

struct NoFontCase {
    const char* name;
    std::string operators;
    std::vector<std::string> texts;
};

// A text shown while no font is set is skipped with issue 12; what follows is read as usual.
// The skipped text leaves the text position where it was and takes its operands off the stacks.
TEST_F(GOSimpleTextParserTest, TextShownWithoutAFontIsSkipped) {
    const NoFontCase cases[] = {
        {"Tj", "BT (A) Tj /F1 10 Tf (B) Tj ET", {"B|0 0|0 0"}},
        {"TJ", "BT [(A) -120 (B)] TJ /F1 10 Tf (C) Tj ET", {"C|0 0|0 0"}},
        {"TJ of numbers only", "BT [-3092 -3343] TJ ET BT /F1 10 Tf (C) Tj ET", {"C|0 0|0 0"}},
        {"TJ of a lone string", "BT (A) TJ /F1 10 Tf (B) Tj ET", {"B|0 0|0 0"}},
        {"quote still moves to the next line",
         "BT 14 TL (A) ' /F1 10 Tf (B) Tj ET",
         {"B|0 0|0 -14"}},
        {"double quote still sets the spacings",
         "BT 12 TL 2 3 (A) \" /F1 10 Tf (B) Tj (C) Tj ET",
         {"B C|0 0 0|0 -12"}},
        {"the array's operands leave the stacks",
         "BT 7 8 [(A) 3 (B)] TJ /F1 10 Tf Td (C) Tj ET",
         {"C|0 0|7 8"}},
        {"the string's operand leaves the stack",
         "BT 7 8 (A) Tj /F1 10 Tf Td (C) Tj ET",
         {"C|0 0|7 8"}},
        {"a font lost with Q",
         "q BT /F1 10 Tf (A) Tj ET Q BT (B) Tj ET BT /F1 10 Tf (C) Tj ET",
         {"A|0 0|0 0", "C|0 0|0 0"}},
    };
    for (const NoFontCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(c.operators + " 0 0 m 1 1 l S"), 0);
        EXPECT_TRUE(mContent->IsComplete());
        EXPECT_TRUE(mContent->HasIssue(GOContentParser::kIssueTextWithoutFont));
        std::vector<std::string> described;
        for (const GOText* text : Texts())
            described.push_back(Describe(*text));
        EXPECT_EQ(described, c.texts);
        // The path after the texts is read too.
        EXPECT_NE(dynamic_cast<GOPath*>(mContent->GetAt(mContent->GetCount() - 1)), nullptr);
    }
    // A content whose texts all have a font has no such issue.
    ASSERT_EQ(Parse("BT /F1 10 Tf (A) Tj [(B)] TJ ET"), 0);
    EXPECT_FALSE(mContent->HasIssue(GOContentParser::kIssueTextWithoutFont));
}

// Texts shown before any font, against MuPDF -----------------------------------------------

struct TracedGlyph {
    std::string unicode;
    double x;
    double y;
};

// The glyphs of every fill_text of the page's trace, in order, and how many fill_text there are.
std::vector<TracedGlyph> TraceGlyphs(const std::string& file, int32_t& fillTexts) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("mutool trace '" + file + "' 2>/dev/null", &output), 0);
    fillTexts = 0;
    for (size_t at = output.find("<fill_text"); at != std::string::npos;
         at = output.find("<fill_text", at + 1))
        ++fillTexts;
    std::vector<TracedGlyph> glyphs;
    const testregex::Regex glyph("<g unicode=\"([^\"]*)\"[^>]* x=\"([^\"]+)\" y=\"([^\"]+)\"");
    for (const testregex::Match& matched : glyph.FindAll(output))
        glyphs.push_back({matched[1], std::stod(matched[2]), std::stod(matched[3])});
    return glyphs;
}

class GOSimpleTextParserNoFontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool");
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }
    // The texts of the first page as the page reads its content.
    static std::vector<GOText*> PageTexts(GODocument& doc, GSharedObject<GOPage>& page,
                                          GOContent*& content) {
        page = doc.GetPage(0);
        content = page->GetContent();
        std::vector<GOText*> texts;
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            if (auto* text = dynamic_cast<GOText*>(content->GetAt(i)))
                texts.push_back(text);
        }
        return texts;
    }

    bool mStarted = false;
};

TEST_F(GOSimpleTextParserNoFontFileTest, TextsAfterTheFontlessOnesMatchMuPDF) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/model/native/make_text_without_font_fixture.py", folder));
    const std::string file = folder->Path() + "/text-without-font.pdf";
    int32_t fillTexts = 0;
    const std::vector<TracedGlyph> glyphs = TraceGlyphs(file, fillTexts);
    ASSERT_FALSE(glyphs.empty());

    GODocument doc(pikepdffixtures::PathOf(file));
    GSharedObject<GOPage> page;
    GOContent* content = nullptr;
    const std::vector<GOText*> texts = PageTexts(doc, page, content);
    EXPECT_TRUE(content->IsComplete());
    EXPECT_TRUE(content->HasIssue(GOContentParser::kIssueTextWithoutFont));
    // Each of our texts is a run of MuPDF's glyphs: its codes are their characters (F1 maps its
    // codes to ASCII), and its start is the origin of its first glyph.
    size_t next = 0;
    for (const GOText* text : texts) {
        const GOGlyphRun& run = text->GetGlyphRun();
        std::string shown;
        for (int32_t i = 0; i < run.GetEntryCount(); ++i)
            shown += GBuffer::ToStdString(*run.FindEntry(i));
        SCOPED_TRACE(shown);
        ASSERT_LE(next + shown.size(), glyphs.size());
        std::string traced;
        for (size_t i = 0; i < shown.size(); ++i)
            traced += glyphs[next + i].unicode;
        EXPECT_EQ(shown, traced);
        EXPECT_NEAR(run.GetStartMatrix().mE, glyphs[next].x, 0.01);
        EXPECT_NEAR(run.GetStartMatrix().mF, glyphs[next].y, 0.01);
        next += shown.size();
    }
    EXPECT_EQ(next, glyphs.size());
    EXPECT_EQ(texts.size(), 3u);
}

TEST_F(GOSimpleTextParserNoFontFileTest, CorpusPageKeepsItsTextsAfterAFontlessTJ) {
    QZV_NEED_CORPUS();
    const std::string file = testtools::CorpusPath("pdfjs/issue11651.pdf");
    QZV_NEED(access(file.c_str(), R_OK) == 0, file);
    int32_t fillTexts = 0;
    TraceGlyphs(file, fillTexts);
    // Every text object of the page shows one TJ; MuPDF draws all but the fontless first.
    ASSERT_EQ(fillTexts, 3);

    GODocument doc{GPathName(file.c_str())};
    GSharedObject<GOPage> page;
    GOContent* content = nullptr;
    const std::vector<GOText*> texts = PageTexts(doc, page, content);
    EXPECT_TRUE(content->IsComplete());
    EXPECT_TRUE(content->HasIssue(GOContentParser::kIssueTextWithoutFont));
    EXPECT_EQ(int32_t(texts.size()), fillTexts);
}

// The origins of every glyph against MuPDF -----------------------------------------------

class GOSimpleTextParserOriginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool");
        // The composite fonts use the published Identity CMaps.
        QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/native/make_text_origin_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        GOObjectFactory::Instance()->SetParsedStreamManager(&mCMaps);
    }
    void TearDown() override {
        if (!mStarted)
            return;
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        GOLibraryShutdown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
    cmaptest::RecordingManager mCMaps;
};

struct Origin {
    double x;
    double y;
    bool space;
    bool used;
};

TEST_F(GOSimpleTextParserOriginsTest, GlyphOriginsMatchMuPDF) {
    std::vector<std::vector<Origin>> expected(4);
    std::ifstream lines(mFolder->Path() + "/text_origins.txt");
    int32_t page = 0;
    Origin origin{};
    int32_t space = 0;
    while (lines >> page >> origin.x >> origin.y >> space) {
        ASSERT_LT(page, 4);
        origin.space = space != 0;
        expected[size_t(page)].push_back(origin);
    }
    const char* fonts[] = {"Type 1", "TrueType", "Identity-H", "Identity-V"};
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path() + "/text_origins.pdf"));
    for (int32_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(fonts[p]);
        GSharedObject<GOPage> pageObject = doc.GetPage(p);
        GOContent* content = pageObject->GetContent();
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->IsComplete());
        std::vector<Origin>& mupdf = expected[size_t(p)];
        int32_t glyphs = 0;
        bool skipped = false;
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            auto* text = dynamic_cast<GOText*>(content->GetAt(i));
            if (text == nullptr)
                continue;
            const GMatrix ctm = text->GetMatrix();
            const GMatrix& start = text->GetGlyphRun().GetStartMatrix();
            // For vertical writing MuPDF neither scales the glyph's position vector by the
            // horizontal scaling nor places it as the text rendering matrix does under a
            // skewed or scaled matrix: those texts are compared for horizontal writing only.
            const bool plain = start.mA == 1 && start.mB == 0 && start.mC == 0 && start.mD == 1 &&
                               text->GetHorizontalScaling() == 1 && ctm.mA == 1 && ctm.mB == 0 &&
                               ctm.mC == 0 && ctm.mD == 1;
            if (p == 3 && !plain) {
                skipped = true;
                continue;
            }
            GOTextIterator it = text->CreateTextIterator();
            while (it.Next()) {
                const GMatrix& g = it.GetGlyphMatrix();
                // MuPDF reports a vertically written glyph at the top of its em square, glyph
                // space (0, 1), a horizontal one at its origin.
                const double up = p == 3 ? 1.0 : 0.0;
                const double gx = g.mC * up + g.mE;
                const double gy = g.mD * up + g.mF;
                const double x = gx * ctm.mA + gy * ctm.mC + ctm.mE;
                const double y = gx * ctm.mB + gy * ctm.mD + ctm.mF;
                ++glyphs;
                bool found = false;
                for (Origin& o : mupdf) {
                    if (!o.used && std::fabs(o.x - x) <= 0.01 && std::fabs(o.y - y) <= 0.01) {
                        o.used = true;
                        found = true;
                        break;
                    }
                }
                EXPECT_TRUE(found)
                    << "glyph " << glyphs << " of text " << i << " at " << x << " " << y;
            }
        }
        EXPECT_GT(glyphs, 40);
        // What MuPDF reports beyond our glyphs are the spaces it inserts between words.
        for (const Origin& o : mupdf)
            EXPECT_TRUE(o.used || o.space || skipped) << "MuPDF character at " << o.x << " " << o.y;
    }
}

} // namespace gosimpletextparsertest
