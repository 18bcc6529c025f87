// The word splitting runs as an action list over files pikepdf wrote; the saved result must keep
// pdftotext's words and their boxes (-bbox) and pass qpdf --check.
#include "visitors/fontsimages/GOVChangeSplitInWords.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govsplitinwordstest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVSplitInWordsTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVSplitInWordsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftotext", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_split_words_fixtures.py"));
    }

    struct Outcome {
        int texts = -1;
        // Clip texts, those of them selected, and text clipping groups.
        int clips = -1;
        int selectedClips = -1;
        int clipGroups = -1;
        int instances = -1;
        int failures = -1;
        std::vector<std::string> reasons;
    };

    Outcome Split(const std::string& name) {
        Outcome outcome;
        const std::string output = Fixture("split-" + name + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(name + ".pdf")));
            GOVChangeSplitInWords prototype;
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&prototype}, entries);
            auto* fix = EntryOf<GOVChangeSplitInWords>(entries);
            EXPECT_NE(fix, nullptr);
            if (!fix)
                return outcome;
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            outcome.instances = Instances(document, fix->GetSuccessRecord());
            outcome.failures = Instances(document, fix->GetFailureRecord());
            for (const GrValueRef& value : Values(document, fix->GetFailureRecord(), "Reason"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    outcome.reasons.push_back(
                        GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
            outcome.texts = 0;
            outcome.clips = 0;
            outcome.selectedClips = 0;
            outcome.clipGroups = 0;
            for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages)) {
                if (seen.Is(25))
                    ++outcome.texts;
                if (seen.Is(26)) {
                    ++outcome.clips;
                    if (seen.selected)
                        ++outcome.selectedClips;
                }
                if (seen.Is(49))
                    ++outcome.clipGroups;
            }
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        return outcome;
    }

    // pdftotext's words with their boxes, one a line.
    static std::string Words(const std::string& file) {
        std::istringstream lines(Shell("pdftotext -bbox '" + file + "' -"));
        std::string line;
        std::string words;
        while (std::getline(lines, line))
            if (line.find("<word") != std::string::npos)
                words += line + "\n";
        return words;
    }
};

TEST_F(GOVSplitInWordsTest, WordsAtSpacesAndWideGaps) {
    struct Case {
        const char* file;
        int texts;
    };
    const Case kCases[] = {
        {"two-words", 2},
        // The second word begins with both spaces.
        {"two-spaces", 2},
        // One word, or spaces only: left as it is, nothing reported.
        {"one-word", 1},
        {"spaces-only", 1},
        // -500 is below -0.8 x 250; -150 is not, nor is a positive adjustment.
        {"tj-500", 2},
        {"tj-150", 1},
        {"tj-plus", 1},
        // Composite: the code of U+0020 splits; the code without Unicode counts as a letter.
        {"composite", 2},
        // "Hel" -2000 "lo world": the gap and the space split.
        {"composite-gap", 3},
        // The same in a vertical font splits at the space only.
        {"vertical-gap", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = Split(c.file);
        EXPECT_EQ(outcome.texts, c.texts);
        EXPECT_EQ(outcome.instances, c.texts > 1 ? c.texts : 0);
        EXPECT_EQ(outcome.failures, 0);
        // Every word stays where it stood.
        EXPECT_EQ(Words(Fixture(std::string("split-") + c.file + ".pdf")),
                  Words(Fixture(std::string(c.file) + ".pdf")));
    }
}

// A clip of three words becomes a text clipping group of three selected clip texts that clip
// the green fill to the same pixels, in every render mode that clips; a clip of one word stays
// as it is.
TEST_F(GOVSplitInWordsTest, ClipTextsSplitIntoATextClippingGroup) {
    const struct {
        const char* file;
        int texts;
        int clips;
        int groups;
        int instances;
    } cases[] = {
        {"clip-words", 0, 3, 1, 3},
        {"clip-one-word", 0, 1, 0, 0},
        // Painted and clipping: the painted text and its clip split alike.
        {"clip-mode4", 3, 3, 1, 6},
        {"clip-mode5", 3, 3, 1, 6},
        {"clip-mode6", 3, 3, 1, 6},
        // The clip of two words is split; the group of the text object takes its words in its
        // place beside the clip of one word (which begins with the space).
        {"clip-two-shows", 0, 3, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = Split(c.file);
        EXPECT_EQ(outcome.texts, c.texts);
        EXPECT_EQ(outcome.clips, c.clips);
        EXPECT_EQ(outcome.selectedClips, c.clips);
        EXPECT_EQ(outcome.clipGroups, c.groups);
        EXPECT_EQ(outcome.instances, c.instances);
        EXPECT_EQ(outcome.failures, 0);
        const std::string input = Fixture(std::string(c.file) + ".pdf");
        const std::string output = Fixture(std::string("split-") + c.file + ".pdf");
        EXPECT_EQ(Words(output), Words(input));
        EXPECT_TRUE(FirstPagesRenderAlike(input, output, 72));
    }
}

TEST_F(GOVSplitInWordsTest, CompositeTextWithoutItsCMapStaysAndIsReported) {
    const Outcome outcome = Split("composite-cmap");
    EXPECT_EQ(outcome.texts, 1);
    EXPECT_EQ(outcome.instances, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.reasons, std::vector<std::string>{"CMap not found"});
}

} // namespace govsplitinwordstest
