#include "model/resources/GOPathBase.h"

#include "core/geometry/GOPathSegments.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathbaseboundstest {

// The segment bytes and the expected boxes come from path_bounds_expected.py beside this file,
// which computes the tight curve extremes of the same bytes on its own.
const char kSegmentsHex[] =
    "0100000000000000000000000000000000040000000000000000000000000000244000000000000024400000000000"
    "0024400000000000002440000000000000000002000000000000344000000000000014400000000000002440000000"
    "00000010c0010000000000004440000000000000000005000000000000494000000000000034400000000000004e40"
    "00000000000000000701000000000080514000000000000024400600000000000054400000000000003e4000000000"
    "008056400000000000002440030000000000c0524000000000000014c0";

GOPathSegments SegmentsFromHex(const std::string& hex) {
    GOPathSegments segments;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const auto byte = static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        segments.GBuffer::Append(&byte, 1);
    }
    return segments;
}

class GOPathBaseBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        // 200 x 100 turned 90: the page matrix is [0 -1 1 0 0 200].
        mDoc->InsertNewPage(0, GRectBase<double>(0, 0, 200, 100));
        mPage = mDoc->GetPage(0);
        mPage->SetRotate(90);
    }
    void TearDown() override {
        mPage = nullptr;
        mDoc.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

TEST_F(GOPathBaseBoundsTest, BoxesUnderTheElementMatrixAndInTheWalksSpaces) {
    struct Case {
        const char* name;
        double matrix[6];
        double boxes[3][4]; // spaces 0, 1 and 2
    };
    // Content matrix [2 0 0 3 10 20] within the turned page.
    const std::vector<Case> cases = {
        {"identity",
         {1, 0, 0, 1, 0, 0},
         {{0, -5, 90, 18.888888888888889},
          {10, 5, 190, 76.666666666666671},
          {5, 10, 76.666666666666671, 190}}},
        {"rotated 30 degrees",
         {0.86602540378443871, 0.49999999999999994, -0.49999999999999994, 0.86602540378443871, 5,
          -3},
         {{3.4967936855888602, -3, 77.94228634059948, 54.052298028043793},
          {16.993587371177721, 11, 165.88457268119896, 182.15689408413138},
          {11, 34.115427318801039, 182.15689408413138, 183.00641262882229}}},
        {"scaled 2 by 0.5",
         {2, 0, 0, 0.5, 1, 2},
         {{1, -0.5, 181, 11.444444444444446},
          {12, 18.5, 372, 54.333333333333343},
          {18.5, -172, 54.333333333333343, 188}}},
        {"mirrored",
         {-1, 0, 0, 1, 5, 0},
         {{-85, -5, 5, 18.888888888888889},
          {-160, 5, 20, 76.666666666666671},
          {5, 180, 76.666666666666671, 360}}},
        {"mirrored and rotated",
         {0, 1, 1, 0, 0, 0},
         {{-5, 0, 18.888888888888889, 90},
          {0, 20, 47.777777777777779, 290},
          {20, 152.22222222222223, 290, 200}}},
    };
    const GOPathSegments segments = SegmentsFromHex(kSegmentsHex);
    const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
    const GOContextStack::Token content = GOContextStack::PushMatrix(GMatrix(2, 0, 0, 3, 10, 20));
    for (const Case& c : cases) {
        const GMatrix m(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4],
                        c.matrix[5]);
        // The matrix as the element's, and the same matrix applied to the segments when the
        // path is built from them (rectangles then become lines where the matrix turns them).
        GOPath underMatrix(GOGraphicsState(), segments, GMatrix());
        underMatrix.SetMatrix(m);
        underMatrix.SetPaintFill(1);
        GOPath mapped(GOGraphicsState(), segments, m);
        ASSERT_EQ(underMatrix.GetSubPathCount(), 4);
        for (int32_t space = 0; space < 3; ++space) {
            for (GOPath* path : {&underMatrix, &mapped}) {
                SCOPED_TRACE(std::string(c.name) + (path == &mapped ? ", mapped" : ", element") +
                             ", space " + std::to_string(space));
                GRectBase<double> box;
                path->GetBBox(box, space);
                EXPECT_NEAR(box.mX0, c.boxes[space][0], 1e-7);
                EXPECT_NEAR(box.mY0, c.boxes[space][1], 1e-7);
                EXPECT_NEAR(box.mX1, c.boxes[space][2], 1e-7);
                EXPECT_NEAR(box.mY1, c.boxes[space][3], 1e-7);
            }
        }
    }
    GOContextStack::Pop(content);
    GOContextStack::Pop(page);
}

} // namespace gopathbaseboundstest
