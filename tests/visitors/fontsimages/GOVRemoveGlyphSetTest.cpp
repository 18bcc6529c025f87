// The glyph-set removal runs as an action list over files pikepdf wrote; the saved file is
// judged by qpdf (--check, and --json for the font descriptors), pdftotext and pdffonts.
#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "tests/TestTools.h"
#include "tests/visitors/output/PikepdfRunListTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govremoveglyphsettest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVRemoveGlyphSetTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVRemoveGlyphSetTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftotext", "pdffonts", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_glyph_set_fixtures.py"));
    }

    struct Outcome {
        int instances = -1;
        int32_t modeAfter = -1;
    };

    // Runs the fix with the document's glyph-set mode set first, and saves the result.
    Outcome RunFix(const std::string& file, const std::string& output, int32_t modeBefore) {
        Outcome outcome;
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(file)));
            document.GetPDFDoc().GetParams().mGlyphSetMode = modeBefore;
            GOVChangeRemoveGlyphSet prototype;
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&prototype}, entries);
            auto* fix = EntryOf<GOVChangeRemoveGlyphSet>(entries);
            EXPECT_NE(fix, nullptr);
            if (!fix)
                return outcome;
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            outcome.instances = Instances(document, fix->GetRecordConfiguration());
            outcome.modeAfter = document.GetPDFDoc().GetParams().mGlyphSetMode;
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        return outcome;
    }

    // How many objects of the file qpdf lists with the key.
    static int KeyCount(const std::string& file, const std::string& key) {
        const std::string script = "import json,sys\n"
                                   "objs=json.load(sys.stdin)['qpdf'][1]\n"
                                   "print(sum(1 for k,v in objs.items() if isinstance(v,dict) and "
                                   "isinstance(v.get('value'),dict) and '/" +
                                   key + "' in v['value']))\n";
        return std::stoi(
            Shell("qpdf --json=2 '" + file + "' | /usr/bin/python3 -c \"" + script + "\""));
    }

    static int FontCount(const std::string& file) {
        const std::string list = Shell("pdffonts '" + file + "' | tail -n +3 | wc -l");
        return std::stoi(list);
    }
};

TEST_F(GOVRemoveGlyphSetTest, GlyphSetsGoOneInstancePerText) {
    struct Case {
        const char* file;
        const char* key;
        int32_t modeBefore;
        int setsBefore;
        int instances;
    };
    const Case kCases[] = {
        // Five texts in the one Type 1 font: one copy, five instances; the TrueType and Type 3
        // texts are not touched.
        {"charset.pdf", "CharSet", 0, 1, 5},
        {"charset.pdf", "CharSet", 2, 1, 5},
        {"cidset.pdf", "CIDSet", 0, 1, 1},
        {"none.pdf", "CharSet", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.modeBefore));
        const std::string input = Fixture(c.file);
        const std::string output =
            Fixture(std::string("out-") + std::to_string(c.modeBefore) + "-" + c.file);
        EXPECT_EQ(KeyCount(input, c.key), c.setsBefore);
        const Outcome outcome = RunFix(c.file, output, c.modeBefore);
        EXPECT_EQ(outcome.instances, c.instances);
        // The mode stays at "removed" after the run.
        EXPECT_EQ(outcome.modeAfter, 1);
        EXPECT_EQ(KeyCount(output, c.key), 0);
        EXPECT_EQ(Shell("pdftotext '" + input + "' -"), Shell("pdftotext '" + output + "' -"));
        EXPECT_EQ(FontCount(output), FontCount(input));
    }
}

TEST(GOVRemoveGlyphSetModeTest, RemovalWantedByMode) {
    GADoc document;
    document.CreateNew();
    int32_t major = 0;
    int32_t minor = 0;
    document.GetVersion(major, minor);
    struct Case {
        int32_t mode;
        bool wanted;
    };
    // Mode 2 removes only from PDF 2.0 on.
    const Case kCases[] = {{0, false}, {1, true}, {2, major > 1}, {3, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        document.GetParams().mGlyphSetMode = c.mode;
        EXPECT_EQ(GOVChangeRemoveGlyphSet::IsRemovalWanted(document), c.wanted);
    }
    document.Close();
}

} // namespace govremoveglyphsettest
