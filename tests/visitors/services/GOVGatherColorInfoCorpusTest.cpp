// The colour-information visitor over the pages of the real-PDF corpus against an independent
// scan of the same pages with pikepdf's content-stream parser (color_info_reference.py): every
// level, no group spaces, no annotations, the selection ignored. Pages the reference does not
// judge, files the engine cannot open and pages on which the engine's walk met a failure are
// left out; the spaces of every other page must be the same.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOExceptionReporter.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govgathercolorinfocorpustest {

using pikepdffixtures::PathOf;

constexpr int kPagesPerFile = 2;
// Larger files add time more than cases.
constexpr off_t kMaxFileSize = 1 << 20;

// Counts the failures the walk's handler swallowed.
class CountingReporter : public GOExceptionReporter {
public:
    void Report(const GString&) override { ++mCount; }
    int mCount = 0;
};

struct ReporterScope {
    explicit ReporterScope(GOExceptionReporter* reporter)
        : mPrevious(GOExceptionReporter::Install(reporter)) {}
    ~ReporterScope() { GOExceptionReporter::Install(mPrevious); }
    GOExceptionReporter* mPrevious;
};

// The corpus PDFs up to the size, sorted; the decompression bombs, whose images take pikepdf
// minutes to refuse, are left out.
std::vector<std::string> CorpusFiles() {
    return testtools::SmallCorpusPdfs(kMaxFileSize);
}

std::string Joined(const std::vector<std::string>& spaces) {
    std::set<std::string> unique(spaces.begin(), spaces.end());
    std::string out;
    for (const std::string& space : unique)
        out += (out.empty() ? "" : "|") + space;
    return out;
}

TEST(GOVGatherColorInfoCorpusTest, PagesGatherTheSpacesAnIndependentScanFinds) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::vector<std::string> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    const std::string list = folder.Path("files.txt");
    {
        std::ofstream out(list);
        for (const std::string& file : files)
            out << file << "\n";
    }
    // pikepdf's scan of the files, from the reference cache: it depends on the script, the list
    // and the files.
    const std::string script = QZV_SOURCE_DIR "/tests/visitors/services/color_info_reference.py";
    std::vector<std::string> inputs = {script, list};
    inputs.insert(inputs.end(), files.begin(), files.end());
    std::string output;
    ASSERT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script + " '" +
                                      list + "' " + std::to_string(kPagesPerFile) + " 2>/dev/null",
                                  inputs,
                                  std::string(pikepdffixtures::kPython) +
                                      " -c 'import pikepdf; print(pikepdf.__version__)'",
                                  &output),
              0);
    std::map<std::string, std::map<int, std::string>> expected;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string path, page, spaces;
        std::getline(fields, path, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, spaces);
        if (spaces.rfind("SKIP", 0) == 0)
            continue;
        expected[path][std::stoi(page)] = spaces;
    }

    int compared = 0;
    int differing = 0;
    for (const auto& [path, pages] : expected) {
        std::unique_ptr<GODocument> doc;
        try {
            doc = std::make_unique<GODocument>(PathOf(path));
        } catch (const GException&) {
            continue;
        }
        for (const auto& [page, spaces] : pages) {
            CountingReporter reporter;
            const ReporterScope scope(&reporter);
            GOColorInfoReport report(0);
            GOVGatherColorInfo visitor(&report, true, false, false, true);
            try {
                colorinfotest::WalkPage(*doc, page, visitor);
            } catch (const GException&) {
                continue;
            }
            if (reporter.mCount > 0)
                continue;
            ++compared;
            const std::string gathered = Joined(colorinfotest::SpacesOf(report));
            if (gathered != spaces) {
                ++differing;
                ADD_FAILURE() << path << " page " << page << "\n  engine:    " << gathered
                              << "\n  reference: " << spaces;
            }
        }
    }
    // Most of the corpus is compared, not skipped.
    EXPECT_GE(compared, 300) << "pages compared";
    RecordProperty("comparedPages", compared);
    EXPECT_EQ(differing, 0);
}

} // namespace govgathercolorinfocorpustest
