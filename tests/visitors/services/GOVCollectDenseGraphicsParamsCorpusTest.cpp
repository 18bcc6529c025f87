// The dense-graphics suggestion over the first pages of the real-PDF corpus against the model of
// dense_graphics_model.py fed with the points that pikepdf's content-stream parser finds
// (dense_graphics_corpus_reference.py): total, count, radius and final grid of every page the
// scan judges. Files the engine cannot open and pages on which its walk met a failure are left
// out; every page is walked without a crash.
#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOExceptionReporter.h"
#include "model/GOPage.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOVCollectDenseGraphicsParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcollectdensegraphicsparamscorpustest {

constexpr int kPagesPerFile = 2;
constexpr off_t kMaxFileSize = 1 << 20;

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

std::vector<std::string> DenseCorpusFiles() {
    return testtools::SmallCorpusPdfs(kMaxFileSize);
}

TEST(GOVCollectDenseGraphicsParamsCorpusTest, PagesGiveTheModelsParameters) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::vector<std::string> files = DenseCorpusFiles();
    ASSERT_FALSE(files.empty());
    const std::string list = folder.Path("files.txt");
    {
        std::ofstream out(list);
        for (const std::string& file : files)
            out << file << "\n";
    }
    // pikepdf's scan and the model, from the reference cache: the answer depends on the two
    // scripts, the list and the files.
    const std::string script =
        QZV_SOURCE_DIR "/tests/visitors/services/dense_graphics_corpus_reference.py";
    std::vector<std::string> inputs = {
        script, QZV_SOURCE_DIR "/tests/visitors/services/dense_graphics_model.py", list};
    inputs.insert(inputs.end(), files.begin(), files.end());
    std::string output;
    ASSERT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script + " '" +
                                      list + "' " + std::to_string(kPagesPerFile) + " 2>/dev/null",
                                  inputs,
                                  std::string(pikepdffixtures::kPython) +
                                      " -c 'import pikepdf; print(pikepdf.__version__)'",
                                  &output),
              0);
    std::istringstream lines(output);
    std::string line;
    int compared = 0;
    std::string lastPath;
    std::unique_ptr<GODocument> doc;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string path, page, values;
        std::getline(fields, path, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, values);
        if (path != lastPath) {
            lastPath = path;
            doc.reset();
            try {
                doc = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
            } catch (const GException&) {
            }
        }
        if (!doc)
            continue;
        const int32_t index = std::stoi(page);
        GRectBase<double> box;
        int32_t count = -1;
        double radius = -1;
        CountingReporter reporter;
        const ReporterScope scope(&reporter);
        std::unique_ptr<GOVCollectDenseGraphicsParams> visitor;
        try {
            box = doc->GetPage(index)->GetRawBox(1);
            visitor = std::make_unique<GOVCollectDenseGraphicsParams>(box, &count, &radius);
            colorinfotest::WalkPage(*doc, index, *visitor);
        } catch (const GException&) {
            continue;
        }
        if (reporter.mCount > 0 || values.rfind("SKIP", 0) == 0)
            continue;
        SCOPED_TRACE(path + " page " + page);
        std::istringstream expected(values);
        int32_t total = 0, expectedCount = 0, rows = 0;
        double expectedRadius = 0;
        ASSERT_TRUE(expected >> total >> expectedCount >> expectedRadius >> rows);
        EXPECT_EQ(visitor->GetTotal(), total);
        EXPECT_EQ(count, expectedCount);
        EXPECT_NEAR(radius, expectedRadius, 1e-9 * expectedRadius);
        EXPECT_EQ(visitor->GetRows(), rows);
        ++compared;
    }
    // The corpus has pages of plain paths enough to compare.
    EXPECT_GE(compared, 20);
}

} // namespace govcollectdensegraphicsparamscorpustest
