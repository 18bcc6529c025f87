// Forms painted under a text state the page set before their "Do" (make_text_state_fixtures.py,
// written by pikepdf): the model reads the forms' glyphs where mutool trace places them, and a
// page written back (with and without its forms' contents) keeps every glyph mutool traces where
// it was and renders with pdftoppm to the same pixels.
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontenttextstatefiletest {

constexpr double kOriginTolerance = 0.002;

const char* const kFixtures[] = {"tc-tw.pdf", "cm.pdf",    "tz.pdf",   "ts.pdf",     "tl.pdf",
                                 "tr.pdf",    "carry.pdf", "font.pdf", "nested.pdf", "saved.pdf"};

struct Origin {
    std::string unicode;
    double x = 0;
    double y = 0;
};

class GOContentTextStateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdftoppm", "qpdf");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_text_state_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }

    std::string Path(const std::string& name) const { return mFixtures->Path(name.c_str()); }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << "\n"
                                                                           << output;
        return output;
    }

    // The glyph origins mutool traces on the first page.
    static std::vector<Origin> Traced(const std::string& pdf) {
        std::istringstream lines(
            Run(std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/model/content/glyph_origins_probe.py '" + pdf + "'"));
        std::vector<Origin> origins;
        Origin origin;
        while (lines >> origin.unicode >> origin.x >> origin.y)
            origins.push_back(origin);
        return origins;
    }

    // The first page rendered by pdftoppm as gray samples.
    std::string Render(const std::string& pdf) {
        const std::string out = pdf + "-render";
        Run("pdftoppm -r 144 -aa no -aaVector no -gray -singlefile '" + pdf + "' '" + out + "'");
        std::ifstream in(out + ".pgm", std::ios::binary);
        return filebytes::ReadStream(in);
    }

    // The origins of the glyphs of the texts in the content, in painting order, the forms'
    // texts included, mapped to page space by the matrix.
    static void AddModelOrigins(GOContent& content, const GMatrix& toPage,
                                std::vector<Origin>& origins) {
        for (int32_t i = 0; i < content.GetCount(); ++i) {
            if (auto* text = dynamic_cast<GOText*>(content.GetAt(i))) {
                GMatrix element = text->GetMatrix();
                element.Concat(toPage);
                GOTextIterator it = text->CreateTextIterator();
                while (it.Next()) {
                    const GMatrix& glyph = it.GetGlyphMatrix();
                    Origin origin;
                    GString unicode;
                    if (it.GetUnicode(unicode))
                        origin.unicode = GString::ToStdString(unicode, GUtf8EncodingGet());
                    if (origin.unicode == " ")
                        origin.unicode = "_";
                    origin.x = element.mA * glyph.mE + element.mC * glyph.mF + element.mE;
                    origin.y = element.mB * glyph.mE + element.mD * glyph.mF + element.mF;
                    origins.push_back(origin);
                }
            } else if (auto* form = dynamic_cast<GOForm*>(content.GetAt(i))) {
                GMatrix placed;
                form->GetFormMatrix(placed);
                placed.Concat(form->GetMatrix());
                placed.Concat(toPage);
                GOContent* inner = form->GetContent();
                ASSERT_NE(inner, nullptr);
                AddModelOrigins(*inner, placed, origins);
            }
        }
    }

    std::vector<Origin> ModelOrigins(const std::string& name) {
        GODocument doc(pikepdffixtures::PathOf(Path(name)));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        std::vector<Origin> origins;
        {
            const GSharedObject<GOPage> page = doc.GetPage(0);
            const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
            AddModelOrigins(*page->GetContent(), GMatrix(), origins);
            GOContextStack::Pop(pageToken);
        }
        GOContextStack::Pop(docToken);
        return origins;
    }

    // The page's content rewritten, and with forms the contents of the forms it paints too, and
    // the file saved under a new name.
    std::string WriteBack(const std::string& name, bool forms) {
        const std::string saved = Path(std::string(forms ? "forms-" : "page-") + name);
        GODocument doc(pikepdffixtures::PathOf(Path(name)));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        {
            const GSharedObject<GOPage> page = doc.GetPage(0);
            const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
            GOContent* content = page->GetContent();
            for (int32_t i = 0; forms && i < content->GetCount(); ++i)
                if (auto* form = dynamic_cast<GOForm*>(content->GetAt(i)))
                    form->GetContent()->SetChanged();
            content->SetChanged();
            page->CommitContent(true);
            GOContextStack::Pop(pageToken);
        }
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        GOContextStack::Pop(docToken);
        Run("qpdf --check '" + saved + "'");
        return saved;
    }

    static void ExpectSameOrigins(const std::vector<Origin>& expected,
                                  const std::vector<Origin>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t g = 0; g < expected.size(); ++g) {
            EXPECT_EQ(expected[g].unicode, actual[g].unicode) << "glyph " << g;
            EXPECT_NEAR(expected[g].x, actual[g].x, kOriginTolerance)
                << "glyph " << g << " " << expected[g].unicode;
            EXPECT_NEAR(expected[g].y, actual[g].y, kOriginTolerance)
                << "glyph " << g << " " << expected[g].unicode;
        }
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    bool mStarted = false;
};

// The glyphs of the page's and the forms' texts are where mutool places them: the forms' texts
// advance by the spacings and scaling, rise by the rise and move down by the leading the page
// set, and show in the font the page set when they set none.
TEST_F(GOContentTextStateFileTest, FormsAreReadUnderTheTextStateTheyArePaintedWith) {
    for (const char* file : kFixtures) {
        SCOPED_TRACE(file);
        const std::vector<Origin> traced = Traced(Path(file));
        ASSERT_GE(traced.size(), 8u);
        ExpectSameOrigins(traced, ModelOrigins(file));
    }
}

// The page written back brackets its texts with their own state; the forms it paints still get
// the state they were painted with, as they were read or written back themselves.
TEST_F(GOContentTextStateFileTest, ARewrittenPageKeepsTheFormsGlyphsWhereTheyWere) {
    for (const bool forms : {false, true}) {
        for (const char* file : kFixtures) {
            SCOPED_TRACE(std::string(file) + (forms ? " with its forms" : ""));
            const std::string saved = WriteBack(file, forms);
            ExpectSameOrigins(Traced(Path(file)), Traced(saved));
            const std::string before = Render(Path(file));
            ASSERT_FALSE(before.empty());
            EXPECT_EQ(renderagreement::StraySamples(before, Render(saved), 0), 0);
        }
    }
}

} // namespace gocontenttextstatefiletest
