// Every tiling pattern of the corpus (the streams with /PatternType 1 that pikepdf lists,
// list_tiling_cells.py): its cell reads complete or stops with one of the reader's listed
// failures; a complete cell is marked changed and written back into its own stream, and the file
// is saved. qpdf checks the saved file, and pdftoppm and mutool render its pages and the
// original's; the renders must agree within the tolerance stated below.
// Each file runs in a child process (a worker that takes one file after another), so that a crash
// or a hang is reported with the file's name.

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOTilingColorSpace.h"
#include "pdf/objects/GADoc.h"
#include "tests/ReferenceCache.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotilingcolorspacecorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
// Pages read first, so that the reader gives each cell painted there the state it is painted
// in, and pages rendered: the corpus has files of thousands of pages.
constexpr int32_t kPagesPerFile = 16;
constexpr int32_t kRenderDpi = 72;

// The reader's own failures and the model's failures of resources it cannot build; a cell that
// stops with any other id fails the test.
const std::set<int32_t>& ListedFailures() {
    static const std::set<int32_t> ids = {1110000, 1110001, 1110002, 1110003, 1110004, 1110005,
                                          1110007, 1110008, 1110009, 1111000, 1111001, 1111002,
                                          1111003, 1111005, 1111006, 1111008, 1112030, 1113000,
                                          1118000, 1118001, 1118002, 1121015};
    return ids;
}

// Files whose written-back pages render otherwise, with the reason.
struct Known {
    const char* file;
    const char* reason;
};
const Known kRenderedOtherwise[] = {
    // The cell sets "0 Tc 0 Tw", the default spacing, which the writer leaves out; the cell is
    // painted inside a Type 3 glyph that set -3 Tc, and mutool starts the cell with that
    // spacing (pdftoppm with the default one).
    {"pdfjs/ContentStreamNoCycleType3insideType3.pdf", "default text spacing left out"},
};

// Renders agree when every sample is within kSampleTolerance levels, but for at most one
// sample in kStraySamples: numbers are written with five decimals (six significant digits
// below 0.1), which moves thin lines and edges of a cell by a few thousandths of a point and may
// tip a boundary pixel to the other side, once in every tile.
constexpr int kSampleTolerance = 2;
constexpr size_t kStraySamples = 500;

bool RenderedOtherwise(const std::string& name) {
    for (const Known& known : kRenderedOtherwise) {
        const std::string file = known.file;
        if (!file.empty() && name.size() >= file.size() &&
            name.compare(name.size() - file.size(), std::string::npos, file) == 0)
            return true;
    }
    return false;
}

struct Listed {
    std::string file;
    std::vector<uint32_t> cells;
};

// The files with tiling patterns, as pikepdf lists them.
std::vector<Listed> ListCells(const std::vector<std::string>& files) {
    std::vector<Listed> listed;
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/model/list_tiling_cells.py";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    if (shellcommand::RunCommand(command + " 2>/dev/null", &output) != 0)
        return listed;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t bar = line.rfind('|');
        if (bar == std::string::npos)
            continue;
        Listed entry{line.substr(0, bar), {}};
        std::istringstream numbers(line.substr(bar + 1));
        for (uint32_t n; numbers >> n;)
            entry.cells.push_back(n);
        listed.push_back(entry);
    }
    return listed;
}

// Reports "pages <n>", then "cell <number> committed" or "cell <number> stopped <id>" for every
// cell, then "saved" or "unsaved"; or "refused <id>" when the file does not open.
std::string ReportOf(const Listed& listed, const std::string& target) {
    alarm(kSecondsPerFile);
    std::ostringstream report;
    try {
        GODocument doc{GPathName(listed.file.c_str())};
        const int32_t pages = doc.GetPageCount();
        report << "pages " << pages << "\n";
        for (int32_t i = 0; i < std::min(pages, kPagesPerFile); ++i) {
            try {
                doc.GetPage(i)->GetContent();
            } catch (const GException&) {
                // The cells of a page that does not read start from the default state.
            }
        }
        bool committed = false;
        for (uint32_t number : listed.cells) {
            report << "cell " << number;
            try {
                auto* cell = dynamic_cast<GOTilingColorSpace*>(
                    GOObjectFactory::Instance()->GetColorSpaceResource(
                        doc.GetPDFDoc().GetObject(number), false));
                if (cell == nullptr) {
                    report << " stopped 0\n";
                    continue;
                }
                GOContent* content = cell->GetContent();
                if (!content->IsComplete()) {
                    report << " stopped incomplete\n";
                    continue;
                }
                content->SetChanged();
                if (cell->CommitContent(true, true) != cell) {
                    report << " stopped uncommitted\n";
                    continue;
                }
                committed = true;
                report << " committed\n";
            } catch (const GException& e) {
                report << " stopped " << e.GetErrorId() << "\n";
            }
        }
        if (committed) {
            doc.SetSavePath(GPathName(target.c_str()));
            doc.Save(nullptr);
            report << "saved\n";
        } else {
            report << "unsaved\n";
        }
    } catch (const GException& e) {
        report << "refused " << e.GetErrorId() << "\n";
    }
    return report.str();
}

// qpdf's check of the file, with original (a file of the corpus) from the reference cache, which
// the write-back corpus tests ask alike.
int QpdfCheck(const std::string& file, bool original, std::string& output) {
    const std::string command = "qpdf --check '" + file + "' 2>&1";
    return original ? referencecache::Run(command, {file}, "qpdf --version", &output)
                    : shellcommand::RunCommand(command, &output);
}

TEST(GOTilingColorSpaceCorpusTest, CellsWrittenBackRenderAsTheOriginals) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    const std::vector<Listed> listed = ListCells(files);
    scratch::ScratchFolder folder;
    std::vector<std::string> targets;
    for (size_t i = 0; i < listed.size(); ++i)
        targets.push_back(folder.Path("saved-" + std::to_string(i) + ".pdf"));
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        listed.size(), kParallelChildren, [&](size_t i) { return ReportOf(listed[i], targets[i]); },
        ends));
    GOLibraryShutdown();

    int committedCells = 0;
    int stoppedCells = 0;
    int savedFiles = 0;
    int comparedPages = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].file);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        std::istringstream report(ends[i].report);
        int pages = 0;
        bool saved = false;
        for (std::string line; std::getline(report, line);) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "pages") {
                words >> pages;
            } else if (word == "cell") {
                std::string number;
                std::string outcome;
                std::string id;
                words >> number >> outcome >> id;
                if (outcome == "committed") {
                    ++committedCells;
                    continue;
                }
                ++stoppedCells;
                std::printf("[ corpus   ] %s: cell %s stopped %s\n", listed[i].file.c_str(),
                            number.c_str(), id.c_str());
                const bool listedId = !id.empty() &&
                                      id.find_first_not_of("0123456789") == std::string::npos &&
                                      ListedFailures().count(std::stoi(id)) != 0;
                EXPECT_TRUE(listedId) << "cell " << number << " " << outcome << " " << id;
            } else if (word == "saved") {
                saved = true;
            }
        }
        if (!saved)
            continue;
        ++savedFiles;
        std::string output;
        const int check = QpdfCheck(targets[i], false, output);
        // 3: warnings only, which the originals of damaged files give as well.
        std::string originalOutput;
        const int original = check == 3 ? QpdfCheck(listed[i].file, true, originalOutput) : 0;
        EXPECT_TRUE(check == 0 || (check == 3 && original != 0)) << output;
        if (RenderedOtherwise(listed[i].file))
            continue;
        // The originals' renders come from the reference cache page by page (the round-trip
        // corpus test asks pdftoppm alike), those of the saved file from one run of each tool.
        std::vector<int> numbers;
        for (int page = 1; page <= std::min(pages, kPagesPerFile); ++page)
            numbers.push_back(page);
        for (const char* tool : {"pdftoppm", "mutool"}) {
            referencerenders::OriginalAndWritten pictures =
                referencerenders::RenderOriginalAndWritten(tool, listed[i].file, targets[i],
                                                           numbers, kRenderDpi);
            for (const int page : numbers) {
                SCOPED_TRACE("page " + std::to_string(page));
                const auto before = pictures.original.find(page);
                if (before == pictures.original.end())
                    continue; // the tool cannot render the original either
                std::string why;
                EXPECT_TRUE(renderagreement::RendersAgree(before->second, pictures.written[page],
                                                          kSampleTolerance, kStraySamples, why))
                    << tool << " renders the page otherwise: " << why;
                ++comparedPages;
            }
        }
    }
    std::printf("[ corpus   ] %zu files with tiling patterns, %d cells written back, %d stopped, "
                "%d files saved, %d page renders compared\n",
                listed.size(), committedCells, stoppedCells, savedFiles, comparedPages);
}

} // namespace gotilingcolorspacecorpustest
