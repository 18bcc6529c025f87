// The dense-graphics selection run as an action of a list over pages pikepdf wrote: the paths,
// clip paths, images and texts it selects against a Python model of the grid, the windows and
// the marks over the nodes the operators pikepdf parses name; the grid of small and huge pages,
// hostile boxes and windows; its record and settings.
#include "visitors/geometry/GOVSelectDenseGraphics.h"
#include "visitors/geometry/GOVCollectDenseGraphics.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govselectdensegraphicstest {

using runlistfixture::Entries;

class DenseGraphicsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_line_art_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    // Per page, "kind bit" words in content order, from the model.
    std::vector<std::string> Modelled(const std::string& file, int32_t threshold, double window) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/geometry/dense_graphics_model.py '" +
                          file + "' " + std::to_string(threshold) + " " + std::to_string(window) +
                          " 2>&1",
                      &output),
                  0)
            << output;
        std::vector<std::string> pages;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
            pages.push_back(line);
        return pages;
    }

    // Per page, the same words from what the run left selected.
    std::vector<std::string> Selected(const std::string& file,
                                      const GOVSelectDenseGraphics& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<std::string> words(pages.size());
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            const char* kind = s.Is(GOPath::kKind)    ? "path"
                               : s.Is(22)             ? "clip"
                               : s.Is(GOImage::kKind) ? "image"
                               : s.Is(GOText::kKind)  ? "text"
                                                      : nullptr;
            if (!kind || s.page < 1)
                continue;
            std::string& line = words[size_t(s.page - 1)];
            line += (line.empty() ? "" : " ") + std::string(kind) + (s.selected ? " 1" : " 0");
        }
        return words;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> DenseGraphicsTest::sFolder;

TEST_F(DenseGraphicsTest, TheModelChoosesAsTheFixtureIntends) {
    const std::vector<std::string> model = Modelled(Fixture("dense.pdf"), 100, 10);
    ASSERT_EQ(model.size(), 3u);
    // The dense path, the path with a node beyond the box, the dense clip and the image under
    // it; not the path with a node in a sparse cell, the text or the image under the sparse clip.
    EXPECT_EQ(model[0], "path 1 path 0 path 1 path 0 path 0 text 0 clip 1 clip 0 image 1 clip 0 "
                        "image 0");
}

TEST_F(DenseGraphicsTest, ObjectsAreSelectedAsTheModelChooses) {
    struct Case {
        int32_t threshold;
        double window;
    };
    const Case cases[] = {{100, 10}, {50, 10}, {150, 10}, {100, 4}, {20, 30}, {0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " " + std::to_string(c.window));
        GOVSelectDenseGraphics select;
        select.SetThreshold(c.threshold);
        select.SetWindowSize(c.window);
        EXPECT_EQ(Selected("dense.pdf", select),
                  Modelled(Fixture("dense.pdf"), c.threshold, c.window));
    }
}

TEST_F(DenseGraphicsTest, TheGridFollowsThePageAndStaysBoundedByTheNodes) {
    GODocument document(pikepdffixtures::PathOf(Fixture("dense.pdf")));
    const selectionchain::DocumentScope scope(document);
    struct Case {
        int32_t page;
        double window;
        int64_t columns;
        double thresholdCount;
    };
    // 100 by 100 with W = 10: a 50 by 50 grid of 2 by 2, the count T itself; a page of 6 by 6:
    // 5 by 5 cells of 1.2, one window, T x 36 / 100; 14400 by 14400: 7200 by 7200 cells.
    const Case cases[] = {{0, 10, 50, 100}, {1, 10, 5, 36}, {2, 10, 7200, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        GOVDenseSet dense;
        GOVCollectDenseGraphics collector(100, c.window, dense);
        const auto start = std::chrono::steady_clock::now();
        document.GetPage(c.page)->Process(collector);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(collector.GetColumns(), c.columns);
        EXPECT_EQ(collector.GetRows(), c.columns);
        EXPECT_DOUBLE_EQ(collector.GetThresholdCount(), c.thresholdCount);
        EXPECT_FALSE(dense.empty());
    }
    // A window far below the page's size, one that is not positive or not a number: nothing
    // is found, quickly.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double window : {1e-9, 0.0, -10.0, nan}) {
        SCOPED_TRACE(window);
        GOVDenseSet dense;
        GOVCollectDenseGraphics collector(100, window, dense);
        const auto start = std::chrono::steady_clock::now();
        document.GetPage(0)->Process(collector);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        if (!(window > 0)) {
            EXPECT_TRUE(dense.empty());
            EXPECT_EQ(collector.GetColumns(), 0);
        }
    }
}

TEST(DenseGraphicsUnitTest, RecordSettingsAndValidation) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectDenseGraphics written;
    written.SetThreshold(250);
    written.SetWindowSize(2.5);
    written.WriteSettings(record);
    int32_t value = 0;
    EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
    EXPECT_TRUE(record.ReadLong(1, value));
    EXPECT_EQ(value, 250);
    double window = 0;
    EXPECT_TRUE(record.ReadDouble(2, window));
    EXPECT_EQ(window, 2.5);
    GOVSelectDenseGraphics read;
    read.ReadSettings(record);
    EXPECT_EQ(read.GetThreshold(), 250);
    EXPECT_EQ(read.GetWindowSize(), 2.5);
    GString why;
    EXPECT_TRUE(read.Validate(why));
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    read.ReadSettings(empty);
    EXPECT_EQ(read.GetThreshold(), 0);
    EXPECT_EQ(read.GetWindowSize(), 0);
    EXPECT_FALSE(read.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: Size of the detection area must be greater than 0");

    GOVSelectDenseGraphics loaded;
    EXPECT_EQ(loaded.GetThreshold(), 100);
    EXPECT_EQ(loaded.GetWindowSize(), 10.0);
    EXPECT_EQ(loaded.GetID(), 4898);
    EXPECT_EQ(loaded.GetSubID(), 3);
    loaded.SetSetting(GBuffer("NodesPerAreaThreshold"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(5)));
    loaded.SetSetting(GBuffer("WindowSize"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetThreshold(), 100);
    EXPECT_EQ(loaded.GetWindowSize(), 10.0);
    loaded.SetSetting(GBuffer("NodesPerAreaThreshold"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    loaded.SetSetting(GBuffer("WindowSize"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(-1)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetThreshold(), 7);
    EXPECT_EQ(loaded.GetWindowSize(), -1);
    EXPECT_FALSE(loaded.Validate(why));
}

} // namespace govselectdensegraphicstest
