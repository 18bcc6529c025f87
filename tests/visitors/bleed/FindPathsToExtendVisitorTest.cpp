// The finders of the paths and clips continued into the bleed, over pages pikepdf wrote: the
// region of a clip made of successive clips is their intersection, a clip with a clipping text
// in it has none.
#include "visitors/bleed/FindPathsToExtendVisitor.h"

#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/bleed/FindClipPathsToExtendVisitor.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace findpathstoextendvisitortest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

struct Box {
    double x0, y0, x1, y1;
};

void ExpectBox(const GRectBase<double>& box, const Box& expected) {
    EXPECT_NEAR(box.mX0, expected.x0, 1e-6);
    EXPECT_NEAR(box.mY0, expected.y0, 1e-6);
    EXPECT_NEAR(box.mX1, expected.x1, 1e-6);
    EXPECT_NEAR(box.mY1, expected.y1, 1e-6);
}

class FindPathsToExtendTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }
    static void TearDownTestSuite() { sFolder.reset(); }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> FindPathsToExtendTest::sFolder;

TEST_F(FindPathsToExtendTest, AClipOfSuccessiveClipsIsTheirIntersection) {
    // Pages as make_contour_bleed_fixtures.py draws clipgroup.pdf: the contour (stroked 1 wide,
    // its outline half a point either side), then the grey square under two clips, under a
    // clip and a clipping text, or under the two clips beside an unclipped red square.
    const Box contour{99.5, 99.5, 200.5, 200.5};
    const Box clipped{150, 100, 250, 250};
    struct Case {
        int page;
        std::vector<Box> paths;
        std::vector<Box> clips;
    } cases[] = {
        {0, {contour, clipped}, {clipped}},
        {1, {contour}, {}},
        {2, {contour, clipped, {300, 300, 350, 350}}, {clipped}},
    };
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("clipgroup.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + 1);
        GSharedObject<GOPage> page = document.GetPage(c.page);
        std::vector<PathToExtend> paths;
        FindPathsToExtend(page.Get(), paths, GOVBleedObjectSet());
        ASSERT_EQ(paths.size(), c.paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(paths[i].visibleArea);
            ExpectBox(paths[i].visibleArea->GetBounds(), c.paths[i]);
        }
        std::vector<ClipToExtend> clips;
        FindClipPathsToExtend(page.Get(), clips, GOVBleedObjectSet());
        ASSERT_EQ(clips.size(), c.clips.size());
        for (size_t i = 0; i < clips.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(clips[i].region);
            ExpectBox(clips[i].region->GetBounds(), c.clips[i]);
            // The successive clips are a group of two clip paths.
            auto* group = dynamic_cast<GOClippingGroup*>(clips[i].clip.Get());
            ASSERT_NE(group, nullptr);
            std::vector<GOClipPath*> members;
            EXPECT_TRUE(CollectClipPaths(group, members));
            EXPECT_EQ(members.size(), 2u);
        }
    }
}

TEST_F(FindPathsToExtendTest, EmptyAndTooDeepGroupsHaveNoRegion) {
    GSharedObject<GOClippingGroup> empty(new GOClippingGroup);
    std::vector<GOClipPath*> members;
    EXPECT_FALSE(CollectClipPaths(empty.Get(), members));
    EXPECT_EQ(ClipRegionInDisplay(empty.Get(), GMatrix()), nullptr);

    GOPathSegments square;
    square.AddRect(GRectBase<double>(0, 0, 10, 10));
    GSharedObject<GOClipPath> clip(new GOClipPath(square));
    // Groups nested one in the other; the innermost holds the clip path.
    std::vector<GSharedObject<GOClippingGroup>> chain;
    GSharedObject<GOClippingObject> inner(clip.Get());
    for (int32_t depth = 0; depth <= kMaxClipNesting; ++depth) {
        GSharedObject<GOClippingGroup> group(new GOClippingGroup);
        group->AddMember(inner.Get(), false);
        chain.push_back(group);
        inner = GSharedObject<GOClippingObject>(group.Get());
        members.clear();
        // kMaxClipNesting groups around the clip path are still looked into.
        EXPECT_EQ(CollectClipPaths(group.Get(), members), depth < kMaxClipNesting) << depth;
    }
    members.clear();
    ASSERT_TRUE(CollectClipPaths(chain[5].Get(), members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0], clip.Get());
    const std::shared_ptr<GpgCompound> region = ClipRegionInDisplay(chain[5].Get(), GMatrix());
    ASSERT_TRUE(region);
    ExpectBox(region->GetBounds(), {0, 0, 10, 10});
}

TEST_F(FindPathsToExtendTest, AGroupOfTooManyClipPathsHasNoRegion) {
    std::vector<GSharedObject<GOClipPath>> clips;
    GSharedObject<GOClippingGroup> group(new GOClippingGroup);
    std::vector<GOClipPath*> members;
    for (size_t count = 1; count <= kMaxClipPaths + 1; ++count) {
        GOPathSegments square;
        square.AddRect(GRectBase<double>(0, 0, 10 + double(count), 10));
        clips.emplace_back(new GOClipPath(square));
        group->AddMember(clips.back().Get(), false);
        members.clear();
        EXPECT_EQ(CollectClipPaths(group.Get(), members), count <= kMaxClipPaths) << count;
        EXPECT_EQ(members.size(), count <= kMaxClipPaths ? count : 0u) << count;
    }
    EXPECT_EQ(ClipRegionInDisplay(group.Get(), GMatrix()), nullptr);
}

} // namespace findpathstoextendvisitortest
