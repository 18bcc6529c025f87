// The colour plates gathered over the corpus pages that use Separation, DeviceN or Indexed spaces
// against the plates Ghostscript's tiffsep device inks on them (color_plates_corpus_reference.py:
// pikepdf picks the pages, at most kPlatesPagesPerFile of each file, and Ghostscript renders each
// at 36 dpi in at most a minute; the answers come through the reference cache). Per page the
// sorted list of plates must be Ghostscript's; a page where they differ for a reason of the
// reference's own is listed below with that reason, any other fails, and so does a listed page
// that agrees. Files the engine refuses and pages whose walk met a failure are counted apart.
#include "visitors/services/GOVGetColorPlates.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOExceptionReporter.h"
#include "model/GOPage.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govgetcolorplatescorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// The pages of one file compared at most, and the files' size at most: the corpus holds a score
// of such files, each page one Ghostscript run of at most a minute; with one pikepdf scan per
// shard the first (uncached) run stays well under a minute.
constexpr int kPlatesPagesPerFile = 4;
constexpr off_t kPlatesMaxFileSize = 4 << 20;

using PlateNames = std::vector<std::string>;

class PlatesCountingReporter : public GOExceptionReporter {
public:
    void Report(const GString&) override { ++mCount; }
    int mCount = 0;
};

struct PlatesReporterScope {
    explicit PlatesReporterScope(GOExceptionReporter* reporter)
        : mPrevious(GOExceptionReporter::Install(reporter)) {}
    ~PlatesReporterScope() { GOExceptionReporter::Install(mPrevious); }
    GOExceptionReporter* mPrevious;
};

PlateNames PlatesSplit(const std::string& text, char separator) {
    PlateNames names;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, separator);)
        if (!name.empty())
            names.push_back(name);
    return names;
}

std::string PlatesJoin(const PlateNames& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return "[" + text + "]";
}

// Pages ("<path inside the corpus>#<page index>") whose plates differ from Ghostscript's for a
// reason of the reference's, with the reason.
const std::map<std::string, std::string>& PlatesKnownPages() {
    static const std::map<std::string, std::string> known = {
        {"pdfjs/colorspace_atan.pdf#0",
         "the page's white background is filled in DeviceRGB 1 1 1: an RGB colour counts as the "
         "four process plates whatever its value, Ghostscript converts white to no ink"},
        {"pdfjs/colorspace_sin.pdf#0",
         "the page's white background is filled in DeviceRGB 1 1 1: an RGB colour counts as the "
         "four process plates whatever its value, Ghostscript converts white to no ink"},
        {"pdfjs/issue9017_reduced.pdf#0",
         "the DeviceN (Cyan, Magenta, Black) shading is painted inside a clip of a lone moveto, "
         "which Ghostscript clips away entirely; the collection does not weigh clips"},
    };
    return known;
}

TEST(GOVGetColorPlatesCorpusTest, PagesGiveThePlatesGhostscriptInks) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
    const std::string script =
        QZV_SOURCE_DIR "/tests/visitors/services/color_plates_corpus_reference.py";
    const std::string version =
        "gs --version && " + std::string(pikepdffixtures::kPython) +
        " -c 'import pikepdf, PIL; print(pikepdf.__version__, PIL.__version__)'";
    const std::string corpus = testtools::CorpusDir() + "/";
    // pikepdf picks the pages of this shard's files (one run over them all), then Ghostscript
    // renders each file's pages.
    const std::vector<std::string> corpusFiles = testtools::SmallCorpusPdfs(kPlatesMaxFileSize);
    scratch::ScratchFolder folder;
    const std::string listing = folder.Path("files.txt");
    {
        std::ofstream out(listing);
        for (const std::string& file : corpusFiles)
            out << file << "\n";
    }
    std::vector<std::string> inputs = {script, listing};
    inputs.insert(inputs.end(), corpusFiles.begin(), corpusFiles.end());
    std::string scanned;
    ASSERT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script +
                                      " --scan '" + listing + "' " +
                                      std::to_string(kPlatesPagesPerFile) + " 2>/dev/null",
                                  inputs, version, &scanned),
              0);
    // Per file, in the scan's order, its pages and the families found on each.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> chosen;
    {
        std::istringstream lines(scanned);
        for (std::string line; std::getline(lines, line);) {
            const PlateNames fields = PlatesSplit(line, '\t');
            if (fields.size() < 2)
                continue;
            if (chosen.empty() || chosen.back().first != fields[0])
                chosen.emplace_back(fields[0], std::vector<std::pair<std::string, std::string>>());
            std::string families;
            for (size_t i = 2; i < fields.size(); ++i)
                families += (i > 2 ? " " : "") + fields[i];
            chosen.back().second.emplace_back(fields[1], families);
        }
    }
    int64_t files = 0;
    int64_t pages = 0;
    int64_t agreeingPages = 0;
    int64_t agreeingPlates = 0;
    int64_t unionPlates = 0;
    int64_t listed = 0;
    int64_t refused = 0;
    int64_t failedWalks = 0;
    for (const auto& [file, filePages] : chosen) {
        const std::string name = file.substr(corpus.size());
        SCOPED_TRACE(name);
        std::string command =
            std::string(pikepdffixtures::kPython) + " " + script + " '" + file + "'";
        for (const auto& page : filePages)
            command += " " + page.first;
        std::string output;
        ASSERT_EQ(referencecache::Run(command + " 2>/dev/null", {script, file}, version, &output),
                  0);
        ++files;
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
        } catch (const GException& e) {
            ++refused;
            std::printf("[ refused  ] %s %d\n", name.c_str(), int(e.GetErrorId()));
            continue;
        }
        std::map<std::string, std::string> spaces(filePages.begin(), filePages.end());
        std::vector<std::pair<std::string, std::string>> inked;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos)
                inked.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        for (const auto& [page, plates] : inked) {
            const std::string key = name + "#" + page;
            SCOPED_TRACE(key);
            if (plates == "FAIL") {
                std::printf("[ no gs    ] %s\n", key.c_str());
                continue;
            }
            GOColorantNameList list;
            PlatesCountingReporter reporter;
            try {
                const PlatesReporterScope scope(&reporter);
                GOVGetColorPlates visitor(list);
                colorinfotest::WalkPage(*document, std::stoi(page), visitor);
            } catch (const GException&) {
                ++reporter.mCount;
            }
            if (reporter.mCount > 0) {
                ++failedWalks;
                std::printf("[ failed   ] %s\n", key.c_str());
                continue;
            }
            PlateNames ours;
            for (int32_t i = 0; i < list.GetCount(); ++i)
                ours.emplace_back(list[i].Data(), size_t(list[i].Length()));
            std::sort(ours.begin(), ours.end());
            const PlateNames theirs = PlatesSplit(plates, ',');
            ++pages;
            // The plates of the two lists' union, and those both name.
            unionPlates += int64_t(theirs.size());
            for (const std::string& plate : ours)
                if (std::find(theirs.begin(), theirs.end(), plate) != theirs.end())
                    ++agreeingPlates;
                else
                    ++unionPlates;
            const auto known = PlatesKnownPages().find(key);
            std::printf("[ page     ] %s ours %s gs %s spaces %s\n", key.c_str(),
                        PlatesJoin(ours).c_str(), PlatesJoin(theirs).c_str(), spaces[page].c_str());
            if (ours == theirs) {
                ++agreeingPages;
                EXPECT_TRUE(known == PlatesKnownPages().end())
                    << key << " is listed but its plates are Ghostscript's";
            } else if (known != PlatesKnownPages().end()) {
                ++listed;
            } else {
                ADD_FAILURE() << key << ": collected " << PlatesJoin(ours) << ", Ghostscript inks "
                              << PlatesJoin(theirs) << " (spaces " << spaces[page] << ")";
            }
        }
    }
    if (corpusshard::SumOverShards(files, pages, agreeingPages, agreeingPlates, unionPlates, listed,
                                   refused, failedWalks)) {
        std::printf("[ corpus   ] %lld files, %lld pages compared, %lld agreeing, %lld listed; "
                    "%lld of %lld plates named by both; %lld files refused, %lld walks failed\n",
                    (long long)files, (long long)pages, (long long)agreeingPages, (long long)listed,
                    (long long)agreeingPlates, (long long)unionPlates, (long long)refused,
                    (long long)failedWalks);
        EXPECT_GE(pages, 15);
    }
}

} // namespace govgetcolorplatescorpustest
