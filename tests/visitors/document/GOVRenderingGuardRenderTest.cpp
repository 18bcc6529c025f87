#include "core/containers/GTable.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govrenderingguardrendertest {

// The page at 72 dpi as pdftoppm renders it: RGB bytes after the PPM header.
std::string PopplerPixels(const std::string& file, const std::string& stem, int& width,
                          int& height) {
    shellcommand::RunCommand("pdftoppm -r 72 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::string magic;
    int depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Pixels whose colour differs by more than a few levels in some channel from pdftoppm's: the
// page rendered by our rasteriser over white, with the guard or without.
int DifferingPixels(const std::string& file, const std::string& stem, bool guarded) {
    int width = 0;
    int height = 0;
    const std::string poppler = PopplerPixels(file, stem, width, height);
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder holder;
    if (guarded) {
        holder.mGuard = new GOVRenderingGuardForOptionalContent(page.Get(), 0);
        holder.mOwned = true;
    }
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           holder);
    EXPECT_EQ(image.GetWidth(), width);
    EXPECT_EQ(image.GetHeight(), height);
    if (image.GetWidth() != width || image.GetHeight() != height ||
        poppler.size() < size_t(width) * size_t(height) * 3)
        return -1;
    GTable<double> values;
    image.ReadColorValues(0, image.GetPixelCount(), values);
    int differing = 0;
    for (int64_t pixel = 0; pixel < image.GetPixelCount(); ++pixel) {
        bool same = true;
        for (int c = 0; c < 3; ++c) {
            const double ours = values[int32_t(pixel * 3 + c)] * 255.0;
            const double theirs = double(uint8_t(poppler[size_t(pixel * 3 + c)]));
            same = same && std::fabs(ours - theirs) <= 3.0;
        }
        differing += same ? 0 : 1;
    }
    return differing;
}

class GOVRenderingGuardRenderTest : public ::testing::Test {
protected:
    // The colour settings the rasteriser converts with, as the kit's start makes them.
    void SetUp() override {
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        mGatherer = GprGetSpaceGatherer();
        GprSetSpaceGatherer(renderfixtures::GatherResourceSpaces);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_remove_from_layer_fixtures.py", mFolder));
    }
    void TearDown() override {
        GprSetSpaceGatherer(mGatherer);
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        ::unsetenv("QZV_FOLDER_23");
    }
    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GprSpaceGatherer mGatherer = nullptr;
};

// Under the guard the page looks as pdftoppm shows it with all layers on and with layer A
// switched off; without the guard the hidden layer shows, which pdftoppm does not draw. The
// hidden content covers about 2000 of the 20000 pixels; the two rasterisers may part on single
// rows and columns along the edges of the scaled image and of the form (a few dozen pixels).
TEST_F(GOVRenderingGuardRenderTest, GuardedPageMatchesPdftoppm) {
    const int kEdgeAllowance = 100;
    const int on = DifferingPixels(Path("plain-on.pdf"), Path("on"), true);
    EXPECT_GE(on, 0);
    EXPECT_LE(on, kEdgeAllowance);
    const int off = DifferingPixels(Path("plain.pdf"), Path("off"), true);
    EXPECT_GE(off, 0);
    EXPECT_LE(off, kEdgeAllowance);
    EXPECT_GT(DifferingPixels(Path("plain.pdf"), Path("unguarded"), false), 1000);
}

} // namespace govrenderingguardrendertest
