// The page-box properties of the corpus pages (a box defined or not, trim and crop or art box
// different, a box beyond the media box) against a model of each rule over the boxes qpdf --json
// reports.
#include "visitors/geometry/GOVPageBoxProps.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/document/ListingProbe.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxpropscorpustest {

constexpr off_t kPropsCorpusMaxFileSize = 1 << 20;

struct PropsRule {
    int32_t option;
    int32_t box;
    bool notDefined;
};

// The rules of the model's corpus mode, in its order.
const PropsRule kPropsCorpusRules[] = {{666, 2, true},   {666, 4, false}, {667, 101, true},
                                       {667, 102, true}, {668, 4, true},  {668, 2, true}};

TEST(PageBoxPropsCorpusTest, PagesAreChosenAsTheModelChoosesOverQpdfsBoxes) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kPropsCorpusMaxFileSize);
    scratch::ScratchFolder folder;
    // The model's answer over qpdf's boxes comes from the reference cache, keyed by the listed
    // files' contents too.
    std::string output;
    listingprobe::Run(QZV_SOURCE_DIR "/tests/visitors/geometry/page_box_props_model.py", "--corpus",
                      files, "", folder.Path(), "qpdf --version", output);
    std::map<std::string, std::vector<std::string>> modelled;
    std::istringstream lines(output);
    std::string line, file;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0) {
            file = line.substr(2);
            modelled[file];
        } else if (line == "error") {
            modelled.erase(file);
        } else if (!file.empty()) {
            modelled[file].push_back(line);
        }
    }
    int32_t pages = 0;
    int32_t selected = 0;
    for (const auto& entry : modelled) {
        if (entry.second.size() != sizeof kPropsCorpusRules / sizeof kPropsCorpusRules[0])
            continue;
        std::unique_ptr<GODocument> document;
        std::vector<GSharedObject<GOPage>> walked;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(entry.first));
            walked = selectionchain::PagesOf(*document);
        } catch (const GException&) {
            continue;
        }
        SCOPED_TRACE(entry.first);
        const selectionchain::DocumentScope scope(*document);
        for (size_t r = 0; r < entry.second.size(); ++r) {
            const PropsRule& rule = kPropsCorpusRules[r];
            SCOPED_TRACE(std::to_string(rule.option) + " " + std::to_string(rule.box));
            GOVSelectByPageBoxProps select(rule.option, rule.box, 1, 0, 1, rule.notDefined, true,
                                           true, true, true, false);
            std::string bits;
            for (const GSharedObject<GOPage>& page : walked) {
                const bool chosen = select.SelectPage(page.Get());
                bits += (bits.empty() ? "" : " ") + std::string(chosen ? "1" : "0");
                selected += chosen;
                pages += r == 0;
            }
            EXPECT_EQ(bits, entry.second[r]);
        }
    }
    EXPECT_GT(pages, 1500);
    EXPECT_GT(selected, 20);
}

} // namespace govpageboxpropscorpustest
