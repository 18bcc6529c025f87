// The colour bar's patch grouping over the paths that the path collector gathers from pages
// pikepdf wrote (make_patch_fixtures.py gives the squares' places), and the layer selection
// routines asked about the paths of a page with two layers while the walk is at each path.
#include "visitors/fontsimages/GOVPatchGroups.h"

#include "core/containers/GSet.h"
#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOOCProperties.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/fontsimages/GOVLayerSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpatchgroupstest {

class GOVPatchGroupsTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVPatchGroupsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_patch_fixtures.py"));
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture("patches.pdf")));
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
            mPages.push_back(mDocument->GetPage(i));
    }
    void TearDown() override {
        mPages.clear();
        mDocument.reset();
        PikepdfRunListTest::TearDown();
    }

    // Each group's box and path count, in list order.
    std::vector<std::string> Groups(int32_t page, double minSide, double maxSide, int32_t minCount,
                                    int32_t maxCount) {
        const selectionchain::DocumentScope scope(*mDocument);
        mPaths.RemoveAll();
        GOVCollectPaths collect(&mPaths);
        mPages[size_t(page)]->Process(collect);
        PatchGroupList groups;
        FindPatchGroups(mPaths, minSide, maxSide, minCount, maxCount, groups);
        std::vector<std::string> out;
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            // To a thousandth: the model's boxes may carry a tolerance-sized margin.
            const GRectBase<double>& box = groups[i].box;
            std::string text;
            for (const double edge : {box.mX0, box.mY0, box.mX1, box.mY1}) {
                char number[32];
                std::snprintf(number, sizeof number, "%g", std::round(edge * 1000) / 1000 + 0.0);
                text += number + std::string(" ");
            }
            out.push_back(text + "x" + std::to_string(groups[i].paths.Count()));
        }
        return out;
    }

    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    GTable<GOVCollectedPath> mPaths;
};

TEST_F(GOVPatchGroupsTest, SquaresInARowWithinTwoUnitsFormOneGroup) {
    // The four squares 1 unit apart join; the fifth, 3 units away, stays alone; the two of
    // the second row form a group of two.
    EXPECT_EQ(Groups(0, 5, 20, 1, 50),
              (std::vector<std::string>{"10 10 53 20 x4", "56 10 66 20 x1", "10 100 31 110 x2"}));
    // At least three patches: only the row of four is left.
    EXPECT_EQ(Groups(0, 5, 20, 3, 50), std::vector<std::string>{"10 10 53 20 x4"});
    // At most three: the row of four is dropped too.
    EXPECT_EQ(Groups(0, 5, 20, 3, 3), std::vector<std::string>{});
    // Squares outside the side range are no patches.
    EXPECT_EQ(Groups(0, 11, 20, 1, 50), std::vector<std::string>{});
    EXPECT_EQ(Groups(0, 1, 9.5, 1, 50), std::vector<std::string>{});
}

TEST_F(GOVPatchGroupsTest, OnlyFilledUnstrokedSquaresUnderOneMatrixJoin) {
    // The filled rectangle is a patch; the stroked one and the 10 x 10.01 one are not. The two
    // squares of the form have the same box in its space but other matrices: they never join.
    EXPECT_EQ(Groups(1, 5, 20, 1, 50),
              (std::vector<std::string>{"10 10 20 20 x1", "0 0 10 10 x1", "0 0 10 10 x1"}));
    ASSERT_EQ(mPaths.GetCount(), 5);
    GTable<GOVCollectedPath> candidates;
    CollectSquarePatches(mPaths, 5, 20, candidates);
    ASSERT_EQ(candidates.GetCount(), 3);
    EXPECT_EQ(candidates[0].path, mPaths[0].path);
    EXPECT_EQ(candidates[1].path, mPaths[3].path);
    EXPECT_DOUBLE_EQ(candidates[2].matrix.mE, 111.0);
}

// Asks the layer routines about each path where the walk meets it, for the set {A} and the set
// {B}: "own A, all A, own B, all B" as 0 and 1.
class LayerProbe : public GOVCollectPaths {
public:
    LayerProbe(GTable<GOVCollectedPath>* paths, const GSet<GOObject*>& a, const GSet<GOObject*>& b)
        : GOVCollectPaths(paths), mA(a), mB(b) {}
    void VisitPath(GOPath* path) override {
        std::string answers;
        for (const GSet<GOObject*>* set : {&mA, &mB}) {
            answers += HasOwnOptionalContentIn(*set, path) ? "1" : "0";
            answers += HasOptionalContentIn(*set, path) ? "1" : "0";
        }
        mAnswers.push_back(answers);
        GOVCollectPaths::VisitPath(path);
    }
    std::vector<std::string> mAnswers;

private:
    const GSet<GOObject*>& mA;
    const GSet<GOObject*>& mB;
};

TEST_F(GOVPatchGroupsTest, LayerRoutinesFindTheLayersOfEachPath) {
    GODocument document(pikepdffixtures::PathOf(Fixture("layers.pdf")));
    const selectionchain::DocumentScope scope(document);
    GTable<GOOCGroup*> layers;
    ASSERT_NE(document.GetOptionalContent(), nullptr);
    document.GetOptionalContent()->GetOCGroups(layers);
    ASSERT_EQ(layers.GetCount(), 2);
    // Only the selected layer is collected.
    layers[0]->PushSelection(true);
    layers[1]->PushSelection(false);
    GSet<GOObject*> a;
    EXPECT_TRUE(CollectSelectedObject(a, layers[0]));
    EXPECT_FALSE(CollectSelectedObject(a, layers[1]));
    EXPECT_EQ(a.Count(), 1);
    EXPECT_TRUE(a.Contains(layers[0]));
    GSet<GOObject*> b;
    b.Add(layers[1]);
    GTable<GOVCollectedPath> paths;
    LayerProbe probe(&paths, a, b);
    document.GetPage(0)->Process(probe);
    // The marked square is in A by itself; the form's square is in B through the form only;
    // the last square is in no layer.
    EXPECT_EQ(probe.mAnswers, (std::vector<std::string>{"1100", "0001", "0000"}));
    // An empty set holds no layer of anything.
    const GSet<GOObject*> none;
    EXPECT_FALSE(HasOwnOptionalContentIn(none, paths[0].path));
    EXPECT_FALSE(HasOptionalContentIn(none, paths[0].path));
}

} // namespace govpatchgroupstest
