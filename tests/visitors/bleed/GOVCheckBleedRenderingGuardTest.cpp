// The bleed rendering guard over pages pikepdf wrote: what pdftoppm draws of each page against
// what a rendering under the guard draws (text, text-clipped images and registration white
// outside the trim box left out), and the selection stack the guard leaves behind.
#include "visitors/bleed/GOVCheckBleedRenderingGuard.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOPath.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace govcheckbleedrenderingguardtest {

const int kSize = 200;

// Grey pixels of the page, rows top first, 1 pixel per point.
using Grey = std::vector<int>;

int At(const Grey& grey, int x, int y) {
    return grey.at(size_t((kSize - 1 - y) * kSize + x));
}

int CountBetween(const Grey& grey, int low, int high) {
    int count = 0;
    for (int value : grey)
        if (value >= low && value <= high)
            ++count;
    return count;
}

class PassingHandler : public GODefaultExHandler {
public:
    void HandleException() override { throw; }
};

// The paths of a page in content order.
class PathCollector : public GOVDefault {
public:
    PathCollector() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitPath(GOPath* path) override { paths.push_back(path); }
    std::vector<GOPath*> paths;

private:
    GOProcessingStrategyDefault mStrategy;
    PassingHandler mHandler;
};

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_guard_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }
    static void TearDownTestSuite() { sFolder.reset(); }

    // pdftoppm's grey rendering of the page at 72 dpi.
    Grey Poppler(int page) const {
        const std::string out = sFolder->Path("p" + std::to_string(page));
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -gray -singlefile -f " +
                                               std::to_string(page) + " -l " +
                                               std::to_string(page) + " '" +
                                               sFolder->Path("guard.pdf") + "' '" + out + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::ifstream file(out + ".pgm", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        // "P5\n200 200\n255\n" then the pixels.
        const size_t start = bytes.size() - size_t(kSize * kSize);
        Grey grey;
        for (size_t i = start; i < bytes.size(); ++i)
            grey.push_back(static_cast<unsigned char>(bytes[i]));
        return grey;
    }

    // Our grey rendering of the page's media box under the guard (or none).
    static Grey Ours(GOPage* page, bool guarded, const GOVBleedObjectSet& excluded = {}) {
        const GCColorSettingsScope scope;
        GprRenderedImage::GuardHolder guard;
        std::unique_ptr<GOVCheckBleedRenderingGuard> owned;
        if (guarded) {
            owned = std::make_unique<GOVCheckBleedRenderingGuard>(page, 1, excluded);
            guard.mGuard = owned.get();
            guard.mOwned = false;
        }
        GprRenderedImage image(page, GRectBase<double>(0, 0, kSize, kSize),
                               GprResolutionSettings(kSize, kSize), 0, nullptr, guard);
        GprRenderedImageOutputPreviewStream preview(
            &image, GOObjectFactory::Instance()->GetDeviceGraySpace());
        GBuffer bytes;
        preview.Read(bytes, kSize * kSize);
        Grey grey;
        for (int32_t i = 0; i < bytes.Length(); ++i)
            grey.push_back(static_cast<unsigned char>(bytes.Data()[i]));
        EXPECT_EQ(grey.size(), size_t(kSize * kSize));
        return grey;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GuardTest::sFolder;

// pdftoppm draws the text and the image inside the glyphs; under the guard the pages are empty
// but for the background.
TEST_F(GuardTest, TextAndTextClippedImagesAreLeftOut) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    {
        SCOPED_TRACE("text only");
        const Grey poppler = Poppler(1);
        ASSERT_GT(CountBetween(poppler, 0, 100), 100);
        EXPECT_EQ(CountBetween(Ours(document.GetPage(0).Get(), true), 0, 254), 0);
    }
    {
        SCOPED_TRACE("image clipped by text");
        const Grey poppler = Poppler(2);
        ASSERT_GT(CountBetween(poppler, 100, 160), 100);
        const Grey guarded = Ours(document.GetPage(1).Get(), true);
        EXPECT_EQ(CountBetween(guarded, 100, 160), 0);
        // The black background stays.
        EXPECT_EQ(CountBetween(guarded, 0, 20), kSize * kSize);
    }
}

TEST_F(GuardTest, RegistrationWhiteIsDrawnOnlyWhereItMeetsTheTrimBox) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    struct Case {
        const char* name;
        int page;
        bool drawn;
    };
    const Case cases[] = {{"wholly outside", 3, false},
                          {"touching the trim box", 4, true},
                          {"stroked in another colour", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // pdftoppm shows the white square over the black background.
        ASSERT_EQ(At(Poppler(c.page), 20, 20), 255);
        EXPECT_GT(At(Ours(document.GetPage(c.page - 1).Get(), false), 20, 20), 250);
        const int guarded = At(Ours(document.GetPage(c.page - 1).Get(), true), 20, 20);
        if (c.drawn)
            EXPECT_GT(guarded, 250);
        else
            EXPECT_LT(guarded, 5);
    }
}

TEST_F(GuardTest, TheGuardCopiesItsExcludedSet) {
    GOVBleedObjectSet excluded{reinterpret_cast<const void*>(&excluded)};
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    GOVCheckBleedRenderingGuard guard(document.GetPage(2).Get(), 1, excluded);
    excluded.clear();
    EXPECT_EQ(guard.GetExcluded().size(), 1u);
    EXPECT_EQ(guard.GetMode(), 1);
}

TEST_F(GuardTest, ExcludedPathsAreLeftOut) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(3);
    PathCollector collector;
    page->Process(collector);
    // The black background, then the square touching the trim box.
    ASSERT_EQ(collector.paths.size(), 2u);
    EXPECT_GT(At(Ours(page.Get(), true), 20, 20), 250);
    EXPECT_LT(At(Ours(page.Get(), true, {collector.paths[1]}), 20, 20), 5);
    EXPECT_GT(At(Ours(page.Get(), true, {collector.paths[0]}), 100, 100), 250);
}

TEST_F(GuardTest, RenderingTwiceGivesTheSameImage) {
    // The guard's end takes its selection entry off again, so a second guarded rendering of the
    // same page sees the same selection stack as the first.
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(3);
    const Grey first = Ours(page.Get(), true);
    const Grey second = Ours(page.Get(), true);
    EXPECT_EQ(first, second);
    EXPECT_GT(At(second, 20, 20), 250);
}

} // namespace govcheckbleedrenderingguardtest
