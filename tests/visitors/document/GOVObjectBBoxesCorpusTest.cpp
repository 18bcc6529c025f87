// The per-element boxes of every selected element on the corpus pages against pdfminer.six:
// each filled, unstroked rectangle and each image pdfminer finds on a page not turned by
// /Rotate must be among the boxes the collector gives for that page, within 0.01 point.
#include "visitors/document/GOVGetObjectBBoxes.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/ListingProbe.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace govobjectbboxescorpustest {

using runlistfixture::Entries;

constexpr off_t kObjectBoxesCorpusMaxFileSize = 2 << 20;
constexpr const char* kObjectBoxesCorpusPages = "100000";

struct ObjectBoxesProbe {
    bool image;
    GRectBase<double> box;
};

// Per file, per page number (from 1), pdfminer's boxes; a file pdfminer refused has no entry.
using ObjectBoxesProbed = std::map<std::string, std::map<int32_t, std::vector<ObjectBoxesProbe>>>;

ObjectBoxesProbed ObjectBoxesFromPdfminer(const std::vector<std::string>& files,
                                          const std::string& folder) {
    // pdfminer's answer comes from the reference cache, keyed by the listed files' contents too.
    std::string output;
    listingprobe::Run(QZV_SOURCE_DIR "/tests/visitors/document/pdfminer_boxes_probe.py", "", files,
                      std::string(" ") + kObjectBoxesCorpusPages, folder,
                      std::string(pikepdffixtures::kPython) +
                          " -c 'import pdfminer; print(pdfminer.__version__)'",
                      output);
    ObjectBoxesProbed probed;
    std::istringstream lines(output);
    std::string line, file;
    int32_t page = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "#") {
            file = line.substr(2);
            page = 0;
        } else if (first == "error") {
            probed.erase(file);
        } else if (first == "page") {
            words >> page;
            probed[file][page];
        } else if (first == "path" || first == "image") {
            ObjectBoxesProbe probe{first == "image", GRectBase<double>()};
            words >> probe.box.mX0 >> probe.box.mY0 >> probe.box.mX1 >> probe.box.mY1;
            probed[file][page].push_back(probe);
        }
    }
    return probed;
}

bool ObjectBoxesNear(const GRectBase<double>& a, const GRectBase<double>& b) {
    return std::fabs(a.mX0 - b.mX0) <= 0.01 && std::fabs(a.mY0 - b.mY0) <= 0.01 &&
           std::fabs(a.mX1 - b.mX1) <= 0.01 && std::fabs(a.mY1 - b.mY1) <= 0.01;
}

// The collector's boxes, and beside each path's box the page-space boxes of its sub-paths, taken
// in the same walk order from the paths the collector listed (once per listing). The listed
// elements are looked up by address: a page may hold thousands of paths.
class ObjectBoxesCandidates : public selectionchain::Collector {
public:
    ObjectBoxesCandidates(const GTable<GOVObjectBBox>& boxes, GTable<GRectBase<double>>& out)
        : mOut(out) {
        for (int32_t i = 0; i < boxes.GetCount(); ++i) {
            out.Append(boxes[i].box);
            ++mListed[boxes[i].element];
        }
    }
    void VisitPath(GOPath* path) override {
        const auto listed = mListed.find(static_cast<const GOElement*>(path));
        if (listed == mListed.end())
            return;
        for (int32_t n = 0; n < listed->second; ++n)
            for (int32_t k = 0; k < path->GetSubPathCount(); ++k) {
                GRectBase<double> box;
                path->GetSubPath(k)->GetBBox(box, 1);
                mOut.Append(box);
            }
    }

private:
    std::unordered_map<const GOElement*, int32_t> mListed;
    GTable<GRectBase<double>>& mOut;
};

// Files whose page contents the content reader does not read as pdfminer does, whatever the
// collector: a damaged file whose page image the reader does not reach (issue7229, broken cross
// reference and stream markers), a page whose content yields no object at all (issue21570) and
// rectangles inside nested transparency groups under optional content (issue17679_2).
bool ObjectBoxesContentReaderDiffers(const std::string& file) {
    for (const char* name : {"/issue7229.pdf", "/issue21570.pdf", "/issue17679_2.pdf"}) {
        const std::string suffix(name);
        if (file.size() >= suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

class ObjectBBoxesCorpusTest : public runlistfixture::RunListTest {};

TEST_F(ObjectBBoxesCorpusTest, PathAndImageBoxesAreThoseOfPdfminer) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<std::string> files =
        testtools::SmallCorpusPdfs(kObjectBoxesCorpusMaxFileSize);
    scratch::ScratchFolder folder;
    const ObjectBoxesProbed probed = ObjectBoxesFromPdfminer(files, folder.Path());
    int32_t pagesCompared = 0;
    int32_t boxesFound = 0;
    for (const auto& file : probed) {
        if (ObjectBoxesContentReaderDiffers(file.first))
            continue;
        std::unique_ptr<GODocument> document;
        std::vector<GSharedObject<GOPage>> pages;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file.first));
            // Everything selected, as a list starts.
            Entries entries;
            runlistfixture::Expand({}, entries);
            Run(entries, *document, pages);
        } catch (const GException&) {
            // A file this reader repairs or refuses differently is not the collector's to judge.
            continue;
        }
        SCOPED_TRACE(file.first);
        for (const auto& page : file.second) {
            if (page.first < 1 || page.first > int32_t(pages.size()))
                continue;
            SCOPED_TRACE(page.first);
            GTable<GOVObjectBBox> boxes;
            GOVGetObjectBBoxes collector(&boxes);
            {
                const selectionchain::DocumentScope scope(*document);
                pages[size_t(page.first - 1)]->Process(collector);
            }
            // pdfminer paints each sub-path of a path with several on its own: their boxes are
            // candidates too.
            GTable<GRectBase<double>> candidates;
            {
                const selectionchain::DocumentScope scope(*document);
                ObjectBoxesCandidates candidate(boxes, candidates);
                pages[size_t(page.first - 1)]->Process(candidate);
            }
            for (const ObjectBoxesProbe& probe : page.second) {
                bool found = false;
                for (int32_t i = 0; i < candidates.GetCount() && !found; ++i)
                    found = ObjectBoxesNear(candidates[i], probe.box);
                if (!found) {
                    // The nearest box the collector gave, to tell a shift from a miss.
                    double best = 1e300;
                    GRectBase<double> nearest;
                    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
                        const GRectBase<double>& b = candidates[i];
                        const double d =
                            std::fabs(b.mX0 - probe.box.mX0) + std::fabs(b.mY0 - probe.box.mY0) +
                            std::fabs(b.mX1 - probe.box.mX1) + std::fabs(b.mY1 - probe.box.mY1);
                        if (d < best) {
                            best = d;
                            nearest = b;
                        }
                    }
                    ADD_FAILURE() << (probe.image ? "image " : "rectangle ") << probe.box.mX0 << " "
                                  << probe.box.mY0 << " " << probe.box.mX1 << " " << probe.box.mY1
                                  << "; nearest " << nearest.mX0 << " " << nearest.mY0 << " "
                                  << nearest.mX1 << " " << nearest.mY1;
                }
                boxesFound += found;
            }
            ++pagesCompared;
        }
    }
    if (corpusshard::SumOverShards(pagesCompared, boxesFound)) {
        EXPECT_GT(pagesCompared, 500);
        EXPECT_GT(boxesFound, 3000);
    }
}

} // namespace govobjectbboxescorpustest
