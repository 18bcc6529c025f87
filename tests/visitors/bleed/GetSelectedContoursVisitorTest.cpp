// The selected-contour collector over a page pikepdf wrote, after a select-all: the unfilled
// closed line art becomes contours in display space (also inside a form), everything else goes
// to the problem list with its reason, in content order.
#include "visitors/bleed/GetSelectedContoursVisitor.h"

#include "core/geometry/GPointBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace getselectedcontoursvisitortest {

class ContourCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }
    static void TearDownTestSuite() { sFolder.reset(); }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ContourCollectorTest::sFolder;

TEST_F(ContourCollectorTest, ClosedUnfilledLineArtBecomesContours) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    page->Process(selectAll);

    GTable<GetSelectedContoursVisitor::Compound> contours;
    GOVBleedObjectSet objects{nullptr};
    GetSelectedContoursVisitor::ProblemList problems;
    CollectPageContours(page.Get(), contours, &objects, problems);

    // The square, the closed triangle of three points and the form's square.
    ASSERT_EQ(contours.GetCount(), 3);
    EXPECT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects.count(nullptr), 0u);
    std::vector<GPointBase<double>> firsts;
    for (int32_t i = 0; i < contours.GetCount(); ++i) {
        ASSERT_EQ(contours[i].GetCount(), 1) << i;
        GPointBase<double> first;
        contours[i][0].GetFirstPoint(first);
        firsts.push_back(first);
    }
    EXPECT_NEAR(firsts[0].mX, 10, 1e-9);
    EXPECT_NEAR(firsts[1].mX, 400, 1e-9);
    EXPECT_NEAR(firsts[1].mY, 400, 1e-9);
    // Inside the form, mapped by the placement 100 points to the right.
    EXPECT_NEAR(firsts[2].mX, 110, 1e-9);
    EXPECT_NEAR(firsts[2].mY, 10, 1e-9);

    // The filled triangle, the open line, the closed path of two points, the text and the form
    // element itself, each once.
    std::vector<int32_t> reasons;
    for (int32_t i = 0; i < problems.GetCount(); ++i)
        reasons.push_back(problems[i].first);
    EXPECT_EQ(reasons, (std::vector<int32_t>{3, 1, 2, 0, 0}));
    ASSERT_EQ(problems.GetCount(), 5);
    EXPECT_NE(dynamic_cast<GOText*>(problems[3].second), nullptr);
    EXPECT_NE(dynamic_cast<GOForm*>(problems[4].second), nullptr);
    EXPECT_NE(dynamic_cast<GOPath*>(problems[0].second), nullptr);
    EXPECT_NE(dynamic_cast<GOSubPath*>(problems[1].second), nullptr);
}

TEST_F(ContourCollectorTest, NothingSelectedGivesNothing) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    page->Process(selectAll);
    GOVSelectOperator invert(GOVSelectOperator::kNot);
    page->Process(invert);
    GTable<GetSelectedContoursVisitor::Compound> contours;
    GetSelectedContoursVisitor::ProblemList problems;
    problems.Append({9, nullptr});
    CollectPageContours(page.Get(), contours, nullptr, problems);
    EXPECT_EQ(contours.GetCount(), 0);
    EXPECT_EQ(problems.GetCount(), 0);
}

} // namespace getselectedcontoursvisitortest
