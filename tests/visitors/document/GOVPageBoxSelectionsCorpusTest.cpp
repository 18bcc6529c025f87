// The page-box selections over the corpus files whose pages hold boxes beside the media box or
// a rotation: the pages each selects, as a list runs it, against a model of each rule applied to
// the boxes qpdf reports (inherited attributes filled in, corners normalised).
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectPageRotation.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/ListingProbe.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxselectionscorpustest {

using runlistfixture::Entries;

constexpr off_t kPageBoxCorpusMaxFileSize = 2 << 20;

struct PageBoxCorpusRule {
    std::string rule;
    std::shared_ptr<GOVisitorBase> select;
};

class PageBoxSelectionsCorpusTest : public runlistfixture::RunListTest {};

TEST_F(PageBoxSelectionsCorpusTest, SelectionsAgreeWithTheModelOverQpdfsBoxes) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    std::vector<PageBoxCorpusRule> rules;
    for (int32_t action = 0; action <= 4; ++action)
        for (int32_t box : {1, 4})
            rules.push_back({"orientation:" + std::to_string(action) + ":" + std::to_string(box),
                             std::make_shared<GOVSelectByPageOrientation>(action, box)});
    rules.push_back({"format:100:10:100:0:1:1:2",
                     std::make_shared<GOVSelectByPageFormat>(100, 10, 100, 0, true, true, 2)});
    rules.push_back(
        {"diff:1:2:0:0", std::make_shared<GOVSelectDiffPageBoxes>(1, 2, GSizeBase<double>(0, 0))});
    rules.push_back(
        {"diff:1:4:0:0", std::make_shared<GOVSelectDiffPageBoxes>(1, 4, GSizeBase<double>(0, 0))});
    rules.push_back({"origin", std::make_shared<GOVSelectMediaBoxOrigin>()});
    for (int32_t angle : {90, -90, 180})
        rules.push_back(
            {"rotation:" + std::to_string(angle), std::make_shared<GOVSelectPageRotation>(angle)});

    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kPageBoxCorpusMaxFileSize);
    scratch::ScratchFolder folder;
    std::string words;
    for (const PageBoxCorpusRule& rule : rules)
        words += " " + rule.rule;
    // The model's answer over qpdf's boxes comes from the reference cache, keyed by the listed
    // files' contents too.
    std::string output;
    ASSERT_EQ(listingprobe::Run(QZV_SOURCE_DIR "/tests/visitors/document/page_box_rules_model.py",
                                "--files", files, words, folder.Path(), "qpdf --version", output),
              0);
    // Per file, the model's choices per rule.
    std::map<std::string, std::vector<std::vector<bool>>> modelled;
    std::istringstream lines(output);
    std::string line, current;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0) {
            current = line.substr(2);
            continue;
        }
        if (line == "plain" || line == "unreadable")
            continue;
        std::vector<bool> choices;
        std::istringstream words(line);
        int bit = 0;
        while (words >> bit)
            choices.push_back(bit != 0);
        modelled[current].push_back(choices);
    }
    int compared = 0;
    for (const auto& entry : modelled) {
        if (entry.second.size() != rules.size())
            continue;
        std::unique_ptr<GODocument> document;
        std::vector<GSharedObject<GOPage>> pages;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(entry.first));
            if (document->GetPageCount() != int32_t(entry.second[0].size()))
                continue;
        } catch (const GException&) {
            // A file this reader repairs or refuses differently is not the selections' to judge.
            continue;
        }
        SCOPED_TRACE(entry.first);
        for (size_t r = 0; r < rules.size(); ++r) {
            SCOPED_TRACE(rules[r].rule);
            Entries entries;
            runlistfixture::Expand({rules[r].select.get()}, entries);
            Run(entries, *document, pages);
            std::vector<bool> selected;
            for (const GSharedObject<GOPage>& page : pages)
                selected.push_back(page->IsSelected());
            EXPECT_EQ(selected, entry.second[r]);
        }
        ++compared;
    }
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 100);
    }
}

} // namespace govpageboxselectionscorpustest
