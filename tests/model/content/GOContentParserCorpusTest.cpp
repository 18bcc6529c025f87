// Every page content of the corpus read by our content reader: it reads complete, or stops with
// one of the reader's failures or at an operator left to the reader's next stage. The path
// objects read (and how many of them are drawn under a clip) are compared with the painting and
// clipping operators that pikepdf's parse_content_stream reports for the same page, less the
// operators the reader drops by rule; the script tests/model/content/content_paint_events.py
// turns pikepdf's operators into the expected events (its lines come through
// page_content_answers.py, PageContentAnswers.h). Each file runs in a child process (a
// worker that takes one file after another), so that a crash or a hang is reported with the
// file's name.

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAStream.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/PageContentAnswers.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentparsercorpustest {

namespace {

constexpr unsigned kSecondsPerFile = 300;
constexpr size_t kParallelChildren = 3;
constexpr int32_t kShownPerFile = 5;
// The operators whose objects come with the reader's next stage.
constexpr int32_t kStagedOperator = 1121015;

// The reader's own failures, and the staged failures of the resource families that are not part
// of the model yet (pattern spaces, Type 3 fonts and other resources of unknown kind).
const std::set<int32_t>& ListedFailures() {
    static const std::set<int32_t> ids = {1110000, 1110001, 1110002, 1110003, 1110004, 1110005,
                                          1110007, 1110008, 1110009, 1111000, 1111001, 1111002,
                                          1111003, 1111005, 1111006, 1111008, 1112021, 1113000,
                                          1118000, 1118001, 1118002};
    return ids;
}

struct Expected {
    int32_t paths = 0;
    int32_t clipped = 0;
    bool staged = false;
    bool unreadable = false;
    std::map<std::string, int32_t> dropped;
};

std::map<int32_t, Expected> ExpectedEvents(const std::string& file) {
    std::map<int32_t, Expected> pages;
    std::string output;
    // pikepdf's answer is kept in the reference cache: a file it takes minutes over (the
    // decompression bombs) costs them once, for this test and the others that read its sections.
    if (!pagecontentanswers::Section(file, "events", output))
        return pages;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        int32_t index = -1;
        words >> word >> index;
        Expected& page = pages[index];
        while (words >> word) {
            if (word == "unreadable")
                page.unreadable = true;
            else if (word == "P0")
                ++page.paths;
            else if (word == "P1")
                ++page.paths, ++page.clipped;
            else if (word.rfind("D:", 0) == 0)
                ++page.dropped[word.substr(2)];
            else if (word.rfind("X:", 0) == 0)
                page.staged = true;
        }
    }
    return pages;
}

// Writes "C <contents>", "S <outcome>" per content (complete, staged, an id), "R <rule> <n>"
// per drop rule, "M <paths>" per path compared and "U <detail>" per content that disagrees.
std::string ReportOf(const std::string& file) {
    alarm(kSecondsPerFile);
    std::ostringstream report;
    try {
        const std::map<int32_t, Expected> expected = ExpectedEvents(file);
        GODocument doc{GPathName(file.c_str())};
        const int32_t count = doc.GetPageCount();
        int32_t shown = 0;
        for (int32_t i = 0; i < count; ++i) {
            const auto found = expected.find(i);
            if (found == expected.end() || found->second.unreadable)
                continue;
            const Expected& want = found->second;
            GSharedObject<GOPage> page = doc.GetPage(i);
            // Read as the page reads its content, into a content of our own, so that what a
            // failed read appended stays for the comparison.
            int32_t id = 0;
            bool objectLayer = false;
            GOPageContent own(page.Get());
            GOContent* content = &own;
            try {
                std::vector<GAStream> streams;
                page->GetContentStreams(streams);
                GTable<GAObject> objects;
                for (const GAStream& stream : streams)
                    objects.Append(stream);
                GOContentParser parser;
                parser.Parse(objects, *page->GetResources(), own);
            } catch (const GOException& e) {
                id = e.GetErrorId();
            } catch (const GException& e) {
                // A stream the object layer cannot decode.
                id = e.GetErrorId();
                objectLayer = true;
            }
            report << "C 1\n";
            if (id == 0)
                report << "S complete\n";
            else if (id == kStagedOperator)
                report << "S staged\n";
            else if (objectLayer)
                report << "S object layer " << id << "\n";
            else
                report << "S " << id << "\n";
            int32_t paths = 0;
            int32_t clipped = 0;
            for (int32_t k = 0; k < content->GetCount(); ++k) {
                if (auto* path = dynamic_cast<GOPath*>(content->GetAt(k))) {
                    ++paths;
                    if (path->GetClipState() != nullptr)
                        ++clipped;
                }
            }
            for (const auto& [rule, n] : want.dropped)
                report << "R " << rule << " " << n << "\n";
            const bool comparable = id == 0 || id == kStagedOperator;
            const bool agree = comparable ? paths == want.paths && clipped == want.clipped &&
                                                (id != 0 || !want.staged)
                                          : paths <= want.paths;
            if (agree) {
                report << "M " << paths << "\n";
            } else if (shown++ < kShownPerFile) {
                report << "U page " << i << " (outcome " << id << "): " << paths << " paths, "
                       << clipped << " clipped; pikepdf's operators give " << want.paths << ", "
                       << want.clipped << (want.staged ? " before a staged operator" : "") << "\n";
            }
        }
    } catch (const GException& e) {
        report << "refused " << e.GetErrorId() << "\n";
    } catch (const std::exception& e) {
        report << "refused " << e.what() << "\n";
    }
    const std::string text = report.str();
    return text;
}

} // namespace

TEST(GOContentParserCorpusTest, PageContentsReadAsPikepdfsOperatorsSay) {
    QZV_NEED_CORPUS();
    std::string probe;
    QZV_NEED(shellcommand::RunCommand(
                 std::string(pikepdffixtures::kPython) + " -c 'import pikepdf' 2>&1", &probe) == 0,
             "python3-pikepdf");
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    ASSERT_FALSE(files.empty());
    // Each child reads pikepdf's answer about its file from the reference cache; those not there
    // yet are computed first, several files to a run of the script, each in the time a child has.
    // A file pikepdf takes longer over is left for its child to ask, whose alarm names it.
    pagecontentanswers::KeepAllSectionsOf(files, kSecondsPerFile);
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    const bool ran = corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t index) { return ReportOf(files[index]); },
        ends);
    GOLibraryShutdown();
    ASSERT_TRUE(ran);
    std::map<std::string, size_t> outcomes;
    std::map<std::string, size_t> dropped;
    size_t contents = 0;
    size_t paths = 0;
    size_t refused = 0;
    size_t unexplained = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const corpuschildren::ChildEnd& end = ends[f];
        EXPECT_FALSE(end.timedOut) << files[f] << " took too long";
        EXPECT_FALSE(end.crashed) << files[f] << " crashed";
        std::istringstream lines(end.report);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("C ", 0) == 0) {
                ++contents;
            } else if (line.rfind("S ", 0) == 0) {
                ++outcomes[line.substr(2)];
            } else if (line.rfind("R ", 0) == 0) {
                std::istringstream words(line.substr(2));
                std::string rule;
                size_t n = 0;
                words >> rule >> n;
                dropped[rule] += n;
            } else if (line.rfind("M ", 0) == 0) {
                paths += std::strtoul(line.c_str() + 2, nullptr, 10);
            } else if (line.rfind("U ", 0) == 0) {
                ++unexplained;
                ADD_FAILURE() << files[f] << ": " << line.substr(2);
            } else if (line.rfind("refused", 0) == 0) {
                ++refused;
            }
        }
    }
    std::printf("%zu files (%zu refused), %zu page contents, %zu paths compared\n", files.size(),
                refused, contents, paths);
    size_t fileCount = files.size();
    if (corpusshard::Current().count > 1 &&
        corpusshard::SumOverShards(fileCount, refused, contents, paths))
        std::printf("%zu files (%zu refused), %zu page contents, %zu paths compared\n", fileCount,
                    refused, contents, paths);
    for (const auto& [outcome, count] : outcomes) {
        std::printf("%6zu  %s\n", count, outcome.c_str());
        const bool listed = outcome == "complete" || outcome == "staged" ||
                            outcome.rfind("object layer", 0) == 0 ||
                            ListedFailures().count(std::atoi(outcome.c_str())) > 0;
        EXPECT_TRUE(listed) << "a content stopped with " << outcome;
    }
    for (const auto& [rule, count] : dropped)
        std::printf("%6zu  painting operators dropped by rule \"%s\"\n", count, rule.c_str());
    EXPECT_EQ(unexplained, 0u);
}

} // namespace gocontentparsercorpustest
