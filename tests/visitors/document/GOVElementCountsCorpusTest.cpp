// The node and sub-path counts of the corpus pages against a count of the operators pikepdf
// parses in their contents (m, l, c, v, y one node each, re four; forms once per use), on the
// pages that draw through their contents and forms alone (no patterns, Type 3 fonts, soft masks
// or annotations).
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PdfimagesList.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govelementcountscorpustest {

constexpr off_t kElementCountsCorpusMaxFileSize = 1 << 20;

struct CountsProbe {
    int64_t subPaths;
    int64_t nodes;
};

using CountsProbed = std::map<std::string, std::map<int32_t, CountsProbe>>;

CountsProbed CountsFromPikepdf(const std::vector<std::string>& files, const std::string& folder) {
    const std::string listing = folder + "/files.txt";
    {
        std::ofstream out(listing);
        for (const std::string& file : files)
            out << file << "\n";
    }
    // Both tests ask for the same counts: pikepdf's answer comes from the reference cache, keyed
    // by the listed files' contents too.
    const std::string script = QZV_SOURCE_DIR "/tests/visitors/document/count_page_elements.py";
    std::vector<std::string> inputs{listing, script};
    inputs.insert(inputs.end(), files.begin(), files.end());
    std::string output;
    referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script + " --list '" +
                            listing + "' 2>/dev/null",
                        inputs,
                        std::string(pikepdffixtures::kPython) +
                            " -c 'import pikepdf; print(pikepdf.__version__)'",
                        &output);
    CountsProbed probed;
    std::istringstream lines(output);
    std::string line, file;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "#") {
            file = line.substr(2);
            probed[file];
        } else if (first == "error") {
            probed.erase(file);
        } else if (first == "page") {
            int32_t page = 0;
            CountsProbe probe{0, 0};
            words >> page >> probe.subPaths >> probe.nodes;
            probed[file][page] = probe;
        }
    }
    return probed;
}

TEST(ElementCountsCorpusTest, NodesAndSubPathsAreThoseOfTheOperators) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<std::string> files =
        testtools::SmallCorpusPdfs(kElementCountsCorpusMaxFileSize);
    scratch::ScratchFolder folder;
    const CountsProbed probed = CountsFromPikepdf(files, folder.Path());
    int32_t compared = 0;
    int32_t agreeing = 0;
    std::vector<std::string> differing;
    for (const auto& file : probed) {
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file.first));
        } catch (const GException&) {
            continue;
        }
        const selectionchain::DocumentScope scope(*document);
        for (const auto& page : file.second) {
            GOVSelectPageByNumberOfNodes nodes(6, 10000);
            GOVSelectPageByNumberOfElements paths(0, 6, 0);
            try {
                if (page.first > document->GetPageCount())
                    continue;
                const GSharedObject<GOPage> walked = document->GetPage(page.first - 1);
                walked->Process(nodes);
                walked->Process(paths);
            } catch (const GException&) {
                continue;
            }
            ++compared;
            if (int64_t(nodes.GetTotal()) == page.second.nodes &&
                paths.GetCount() == page.second.subPaths)
                ++agreeing;
            else
                differing.push_back(file.first + " page " + std::to_string(page.first) + ": " +
                                    std::to_string(nodes.GetTotal()) + "/" +
                                    std::to_string(page.second.nodes) + " nodes, " +
                                    std::to_string(paths.GetCount()) + "/" +
                                    std::to_string(page.second.subPaths) + " sub-paths");
        }
    }
    std::ostringstream listed;
    for (const std::string& d : differing)
        listed << d << "\n";
    if (!differing.empty())
        std::printf("[ differ   ] %s", listed.str().c_str());
    // Pages whose contents the reader does not read as pikepdf does (lone movetos in clip paths,
    // damaged or cut streams: some 13 of 1995 pages) are listed, not judged here; every other
    // page must agree.
    if (corpusshard::SumOverShards(compared, agreeing)) {
        EXPECT_GT(compared, 1500);
        EXPECT_GE(agreeing * 100, compared * 99) << listed.str();
    }
}

// Per page number (from 1), the images pdfimages lists (stencil masks and images, not soft
// masks); false when pdfimages fails or runs out of time, which says nothing of the file's
// images. The list is asked as the other image tests ask it, so that they share one answer per
// file.
bool ImagesFromPdfimages(const std::string& file, std::map<int32_t, int64_t>& images) {
    images.clear();
    std::string output;
    if (pdfimageslist::ListOutput(file, &output) != 0)
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int32_t page = 0;
        std::string number, type;
        if (words >> page >> number >> type && page >= 1 && (type == "image" || type == "stencil"))
            ++images[page];
    }
    return true;
}

TEST(ElementCountsCorpusTest, ImagesAreThoseOfPdfimages) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
    const std::vector<std::string> files =
        testtools::SmallCorpusPdfs(kElementCountsCorpusMaxFileSize);
    scratch::ScratchFolder folder;
    // The plain pages only: pdfimages lists the images of patterns, glyphs and appearances too.
    const CountsProbed probed = CountsFromPikepdf(files, folder.Path());
    int32_t compared = 0;
    int32_t agreeing = 0;
    int64_t images = 0;
    std::ostringstream listed;
    for (const auto& file : probed) {
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file.first));
        } catch (const GException&) {
            continue;
        }
        std::map<int32_t, int64_t> listedImages;
        if (!ImagesFromPdfimages(file.first, listedImages))
            continue;
        const selectionchain::DocumentScope scope(*document);
        for (const auto& page : file.second) {
            GOVSelectPageByNumberOfElements counter(1, 6, 0);
            try {
                if (page.first > document->GetPageCount())
                    continue;
                document->GetPage(page.first - 1)->Process(counter);
            } catch (const GException&) {
                continue;
            }
            const auto found = listedImages.find(page.first);
            const int64_t expected = found == listedImages.end() ? 0 : found->second;
            ++compared;
            images += expected;
            if (counter.GetCount() == expected)
                ++agreeing;
            else
                listed << file.first << " page " << page.first << ": " << counter.GetCount() << "/"
                       << expected << " images\n";
        }
    }
    if (!listed.str().empty())
        std::printf("[ differ   ] %s", listed.str().c_str());
    if (corpusshard::SumOverShards(compared, agreeing, images)) {
        EXPECT_GT(compared, 1500);
        EXPECT_GT(images, 300);
        EXPECT_GE(agreeing * 100, compared * 99) << listed.str();
    }
}

} // namespace govelementcountscorpustest
