// The bounding-box collectors over pages pikepdf wrote, run as the visitors that build them run
// them: after the selection steps of a list, over one page at a time. The expected boxes are the
// bounds of Clipper's intersections of the painted rectangles with their clips, the forms' boxes
// and the crop box.
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVGetObjectBBoxes.h"
#include "visitors/document/GOVGetSelectedObjects.h"

#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/PlaceSelection.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/services/GOGraphicsContentsMakers.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace govboundingboxcollectorstest {

using runlistfixture::Entries;

// Clipper works on integers: thousandths of a point.
constexpr double kCollectorsScale = 1000;

ClipperLib::Path CollectorsRectPath(const GRectBase<double>& r) {
    const auto at = [](double x, double y) {
        return ClipperLib::IntPoint(ClipperLib::cInt(std::llround(x * kCollectorsScale)),
                                    ClipperLib::cInt(std::llround(y * kCollectorsScale)));
    };
    return {at(r.mX0, r.mY0), at(r.mX1, r.mY0), at(r.mX1, r.mY1), at(r.mX0, r.mY1)};
}

// One painted rectangle and the clips it is painted under: the rectangles of one layer are
// united (the sub-paths of one clip), the layers intersected (clips in a group, forms, the crop
// box), all in page space.
struct CollectorsPainted {
    GRectBase<double> rect;
    std::vector<std::vector<GRectBase<double>>> layers;
};

// The bounds of the union of what Clipper leaves of each rectangle; (0, 0, 0, 0) for nothing.
GRectBase<double> CollectorsExpected(const std::vector<CollectorsPainted>& painted) {
    ClipperLib::Paths all;
    for (const CollectorsPainted& p : painted) {
        ClipperLib::Paths region = {CollectorsRectPath(p.rect)};
        for (const std::vector<GRectBase<double>>& layer : p.layers) {
            ClipperLib::Paths clip;
            for (const GRectBase<double>& r : layer)
                clip.push_back(CollectorsRectPath(r));
            ClipperLib::Clipper clipper;
            clipper.AddPaths(region, ClipperLib::ptSubject, true);
            clipper.AddPaths(clip, ClipperLib::ptClip, true);
            ClipperLib::Paths out;
            clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero,
                            ClipperLib::pftNonZero);
            region = out;
        }
        all.insert(all.end(), region.begin(), region.end());
    }
    GRectBase<double> bounds;
    bool any = false;
    for (const ClipperLib::Path& path : all)
        for (const ClipperLib::IntPoint& point : path) {
            const double x = double(point.X) / kCollectorsScale;
            const double y = double(point.Y) / kCollectorsScale;
            if (!any) {
                bounds = GRectBase<double>(x, y, x, y);
                any = true;
            }
            bounds.mX0 = std::fmin(bounds.mX0, x);
            bounds.mY0 = std::fmin(bounds.mY0, y);
            bounds.mX1 = std::fmax(bounds.mX1, x);
            bounds.mY1 = std::fmax(bounds.mY1, y);
        }
    return bounds;
}

void CollectorsExpectBox(const GRectBase<double>& got, const GRectBase<double>& expected) {
    EXPECT_NEAR(got.mX0, expected.mX0, 0.01);
    EXPECT_NEAR(got.mY0, expected.mY0, 0.01);
    EXPECT_NEAR(got.mX1, expected.mX1, 0.01);
    EXPECT_NEAR(got.mY1, expected.mY1, 0.01);
}

const GRectBase<double> kCollectorsCrop(0, 0, 500, 700);
const GRectBase<double> kCollectorsEverywhere(-1e6, -1e6, 1e6, 1e6);

class BoundingBoxCollectorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/collect.pdf"));
    }
    void TearDown() override {
        mPages.clear();
        mDocument.reset();
        RunListTest::TearDown();
    }

    // The selection steps as a list runs them; without steps everything is selected.
    void Select(const std::vector<const GOVisitorBase*>& steps) {
        Entries entries;
        runlistfixture::Expand(steps, entries);
        Run(entries, *mDocument, mPages);
    }

    // A collector over one page (from 1), as a visitor that builds it runs it.
    void Over(int32_t page, GOVisitor& collector) {
        const selectionchain::DocumentScope scope(*mDocument);
        mPages[size_t(page - 1)]->Process(collector);
    }

    GRectBase<double> Clipped(int32_t page, bool onlySelected, bool clipToPage) {
        GRectBase<double> box;
        GOVGetClippedBoundingBox collector(onlySelected, clipToPage, &box);
        Over(page, collector);
        return box;
    }

    std::string mFolder;
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
};

TEST_F(BoundingBoxCollectorsTest, ClippedBoxesOfEveryObjectAreTheClippedAreas) {
    Select({});
    const GRectBase<double> x1(400, 400, 500, 500);
    const GRectBase<double> x2(410, 410, 510, 510);
    struct Case {
        int32_t page;
        std::vector<CollectorsPainted> painted;
    };
    const Case cases[] = {
        {1, {{GRectBase<double>(50, 50, 150, 150), {{GRectBase<double>(100, 100, 300, 300)}}}}},
        {2,
         {{GRectBase<double>(0, 590, 200, 620),
           {{GRectBase<double>(10, 600, 60, 650), GRectBase<double>(100, 600, 150, 650)}}}}},
        {3,
         {{GRectBase<double>(150, 150, 450, 450),
           {{GRectBase<double>(200, 200, 300, 300)}, {GRectBase<double>(250, 150, 350, 250)}}}}},
        {4,
         {{GRectBase<double>(350, 350, 650, 650), {{x1}}},
          {GRectBase<double>(410, 410, 610, 610), {{x1}, {x2}}}}},
        {5,
         {{GRectBase<double>(450, 650, 550, 750), {}}, {GRectBase<double>(520, 10, 570, 60), {}}}},
        {6, {{GRectBase<double>(300, 300, 310, 310), {{GRectBase<double>(0, 0, 10, 10)}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::vector<CollectorsPainted> cropped = c.painted;
        for (CollectorsPainted& p : cropped)
            p.layers.push_back({kCollectorsCrop});
        CollectorsExpectBox(Clipped(c.page, false, true), CollectorsExpected(cropped));
        CollectorsExpectBox(Clipped(c.page, false, false), CollectorsExpected(c.painted));
        // Everything is selected: the selected-only collector finds the same.
        CollectorsExpectBox(Clipped(c.page, true, true), CollectorsExpected(cropped));
    }
}

// What the is-selected predicate leaves out does not clip either: an unselected clip path, an
// unselected form; of a path only the selected sub-paths count.
TEST_F(BoundingBoxCollectorsTest, OnlySelectedObjectsCountAndClip) {
    struct Case {
        const char* what;
        int32_t page;
        GRectBase<double> area;
        bool clipsToo;
        std::vector<CollectorsPainted> painted;
    };
    const Case cases[] = {
        {"the clip path is not selected",
         1,
         GRectBase<double>(40, 40, 160, 160),
         false,
         {{GRectBase<double>(50, 50, 150, 150), {}}}},
        {"the clip path is selected too",
         1,
         GRectBase<double>(0, 0, 400, 400),
         true,
         {{GRectBase<double>(50, 50, 150, 150), {{GRectBase<double>(100, 100, 300, 300)}}}}},
        {"the forms are not selected",
         4,
         kCollectorsEverywhere,
         false,
         {{GRectBase<double>(-50, -50, 250, 250), {}}, {GRectBase<double>(0, 0, 100, 100), {}}}},
        {"two sub-paths of three",
         8,
         GRectBase<double>(5, 5, 45, 45),
         false,
         {{GRectBase<double>(10, 10, 20, 20), {}}, {GRectBase<double>(30, 30, 40, 40), {}}}},
        {"nothing selected", 8, GRectBase<double>(1000, 1000, 1001, 1001), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mPages.clear();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/collect.pdf"));
        // Each page's own content space: the form contents' rectangles are placed by the place
        // selection in their own space, the expected boxes in page space.
        placeselection::ByPlace place(c.area, {}, c.page, c.clipsToo, false);
        Select({&place});
        std::vector<CollectorsPainted> painted = c.painted;
        if (c.page == 4) {
            painted[0].rect = GRectBase<double>(350, 350, 650, 650);
            painted[1].rect = GRectBase<double>(410, 410, 610, 610);
        }
        for (CollectorsPainted& p : painted)
            p.layers.push_back({kCollectorsCrop});
        CollectorsExpectBox(Clipped(c.page, true, true), CollectorsExpected(painted));
    }
}

TEST_F(BoundingBoxCollectorsTest, FixedBoxesUniteAndIntersect) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int32_t page;
        GRectBase<double> area;
        bool onlySelected;
        bool includeClips;
        bool useClipping;
        GRectBase<double> unionBox;
        GRectBase<double> intersection;
    };
    const Case cases[] = {
        {"three paths of a page", 8, kCollectorsEverywhere, false, false, false,
         GRectBase<double>(10, 10, 220, 150), GRectBase<double>()},
        {"two selected sub-paths count each", 8, GRectBase<double>(5, 5, 45, 45), true, false,
         false, GRectBase<double>(10, 10, 40, 40), GRectBase<double>()},
        {"clips not honoured", 1, kCollectorsEverywhere, false, false, false,
         GRectBase<double>(50, 50, 150, 150), GRectBase<double>(50, 50, 150, 150)},
        {"clips honoured", 1, kCollectorsEverywhere, false, false, true,
         GRectBase<double>(100, 100, 150, 150), GRectBase<double>(100, 100, 150, 150)},
        {"clip objects counted", 1, kCollectorsEverywhere, false, true, false,
         GRectBase<double>(50, 50, 300, 300), GRectBase<double>(100, 100, 150, 150)},
        {"forms as elements", 4, kCollectorsEverywhere, false, false, false,
         GRectBase<double>(350, 350, 650, 650), GRectBase<double>(410, 410, 500, 500)},
        {"forms limit in clipping mode", 4, kCollectorsEverywhere, false, false, true,
         GRectBase<double>(400, 400, 500, 500), GRectBase<double>(410, 410, 500, 500)},
        {"nothing found", 8, GRectBase<double>(1000, 1000, 1001, 1001), true, false, false,
         GRectBase<double>(), GRectBase<double>(-inf, -inf, inf, inf)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mPages.clear();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/collect.pdf"));
        placeselection::ByPlace place(c.area, {}, c.page);
        Select({&place});
        GRectBase<double> unionTarget;
        GRectBase<double> intersectionTarget(-inf, -inf, inf, inf);
        GOVGetFixedBoundingBox collector(c.onlySelected, c.includeClips, &unionTarget,
                                         &intersectionTarget);
        collector.SetUseClipping(c.useClipping);
        Over(c.page, collector);
        GRectBase<double> unionBox, intersection;
        EXPECT_TRUE(collector.GetBoundingBox(unionBox));
        EXPECT_TRUE(collector.GetIntersectionBox(intersection));
        CollectorsExpectBox(unionBox, c.unionBox);
        CollectorsExpectBox(unionTarget, c.unionBox);
        if (std::isinf(c.intersection.mX0)) {
            EXPECT_EQ(intersection.mX0, -inf);
            EXPECT_EQ(intersection.mY1, inf);
        } else {
            CollectorsExpectBox(intersection, c.intersection);
            CollectorsExpectBox(intersectionTarget, c.intersection);
        }
    }
}

// A shading painted over the whole clip region has no bounds of its own: the fixed collector
// leaves it out, the clipped collector cuts it at the crop box; under a clip it is the clip's.
TEST_F(BoundingBoxCollectorsTest, UnboundedShadings) {
    Select({});
    for (bool useClipping : {false, true}) {
        SCOPED_TRACE(useClipping);
        for (int32_t page : {7, 9}) {
            GOVGetFixedBoundingBox collector(false, false, nullptr, nullptr);
            collector.SetUseClipping(useClipping);
            Over(page, collector);
            GRectBase<double> box;
            EXPECT_TRUE(collector.GetBoundingBox(box));
            CollectorsExpectBox(box, page == 7 ? GRectBase<double>()
                                               : GRectBase<double>(100, 100, 150, 150));
        }
    }
    CollectorsExpectBox(Clipped(7, false, true), kCollectorsCrop);
    CollectorsExpectBox(Clipped(9, false, true), GRectBase<double>(100, 100, 150, 150));
}

TEST_F(BoundingBoxCollectorsTest, ObjectBoxesSelectedObjectsAndPaths) {
    placeselection::ByPlace place(GRectBase<double>(5, 5, 155, 155), {8}, 8);
    Select({&place});
    GTable<GOVObjectBBox> boxes;
    GOVGetObjectBBoxes objectBoxes(&boxes);
    Over(8, objectBoxes);
    // The three-part path and the square; the third rectangle reaches beyond the area.
    ASSERT_EQ(boxes.GetCount(), 2);
    CollectorsExpectBox(boxes[0].box, GRectBase<double>(10, 10, 60, 60));
    CollectorsExpectBox(boxes[1].box, GRectBase<double>(100, 100, 150, 150));

    // The page, its content and the two paths, in walk order, into a shared table.
    GOVGetSelectedObjects selected;
    GOVGetSelectedObjects sharing(selected.GetObjects());
    Over(8, selected);
    ASSERT_EQ(sharing.GetObjects()->GetCount(), selected.GetObjects()->GetCount());
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < selected.GetObjects()->GetCount(); ++i) {
        const GOObject* object = (*selected.GetObjects())[i];
        kinds.push_back(object->GetKindSet().Intersects(GOObjectKindSet(3))    ? 3
                        : object->GetKindSet().Intersects(GOObjectKindSet(21)) ? 21
                                                                               : 0);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 21, 21}));
    EXPECT_EQ((*selected.GetObjects())[1], boxes[0].element);

    // Every path of nested forms with its content-to-page matrix, selected or not.
    GTable<GOVCollectedPath> paths;
    GOVCollectPaths collect(&paths);
    Over(4, collect);
    ASSERT_EQ(paths.GetCount(), 2);
    const double matrices[2][6] = {{1, 0, 0, 1, 400, 400}, {2, 0, 0, 2, 410, 410}};
    for (int32_t i = 0; i < 2; ++i) {
        const GMatrix& m = paths[i].matrix;
        const double got[6] = {m.mA, m.mB, m.mC, m.mD, m.mE, m.mF};
        for (int32_t k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], matrices[i][k], 1e-9) << i << " " << k;
    }
}

TEST_F(BoundingBoxCollectorsTest, TheFamilyFillsTheGraphicsContentsCollectorSlot) {
    Select({});
    GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(nullptr);
    GOVInstallDocumentVisitors();
    EXPECT_TRUE(GOGraphicsContentsMakers::HasClippedBoundingBoxMaker());
    GRectBase<double> box;
    const std::unique_ptr<GOVisitorBase> collector =
        GOGraphicsContentsMakers::MakeClippedBoundingBox(box);
    ASSERT_TRUE(dynamic_cast<GOVGetClippedBoundingBox*>(collector.get()));
    // All objects, selected or not, with no page box: page 5's two rectangles, uncut.
    Over(5, *collector);
    CollectorsExpectBox(box, GRectBase<double>(450, 10, 570, 750));
    GOVRemoveDocumentVisitors();
    EXPECT_FALSE(GOGraphicsContentsMakers::HasClippedBoundingBoxMaker());
}

// Two words shown as one clipping text clip a rectangle or an image to the union of the words'
// boxes. The words' ink boxes come from fontTools over the embedded program's outlines and advance
// widths (text_clip_words.txt); the clipped areas are Clipper's intersections; within 0.01 point.
class TextClipCollectorsTest : public BoundingBoxCollectorsTest {
protected:
    void SetUp() override {
        BoundingBoxCollectorsTest::SetUp();
        mPages.clear();
        mDocument =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/text_clip.pdf"));
        std::ifstream words(mFolder + "/text_clip_words.txt");
        GRectBase<double> word;
        while (words >> word.mX0 >> word.mY0 >> word.mX1 >> word.mY1)
            mWords.push_back(word);
        ASSERT_EQ(mWords.size(), 2u);
    }

    // What each page paints under the two words.
    static GRectBase<double> Painted(int32_t page) {
        const GRectBase<double> painted[] = {GRectBase<double>(0, 0, 612, 792),
                                             GRectBase<double>(120, 490, 300, 510),
                                             GRectBase<double>(240, 400, 300, 600)};
        return painted[page - 1];
    }

    std::vector<GRectBase<double>> mWords;
};

TEST_F(TextClipCollectorsTest, TwoWordsClipToTheUnionOfTheirBoxes) {
    Select({});
    const GRectBase<double> page(0, 0, 612, 792);
    for (int32_t p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const GRectBase<double> expected =
            CollectorsExpected({{Painted(p), {{mWords[0], mWords[1]}, {page}}}});
        CollectorsExpectBox(Clipped(p, false, true), expected);
        CollectorsExpectBox(Clipped(p, false, false), expected);
        CollectorsExpectBox(Clipped(p, true, true), expected);

        // The fixed collector in clipping mode cuts to the box of the whole clip, the two words'
        // common bounds (page 3's image covers only the second word: wider than the clipped
        // collector's); without clipping mode the clip texts count as objects of their own.
        GRectBase<double> words = mWords[0];
        words.Unite(mWords[1]);
        GOVGetFixedBoundingBox clipping(false, false, nullptr, nullptr);
        clipping.SetUseClipping(true);
        Over(p, clipping);
        GRectBase<double> box;
        EXPECT_TRUE(clipping.GetBoundingBox(box));
        CollectorsExpectBox(box, CollectorsExpected({{Painted(p), {{words}}}}));
        GOVGetFixedBoundingBox withClips(false, true, nullptr, nullptr);
        Over(p, withClips);
        EXPECT_TRUE(withClips.GetBoundingBox(box));
        words.Unite(Painted(p));
        CollectorsExpectBox(box, words);
    }
}

// Per object: the painted element keeps its own unclipped box; each word's clip text is an object
// of its own, among the selected objects, with the word's box.
TEST_F(TextClipCollectorsTest, ObjectBoxesOfThePaintedElementAndTheWords) {
    Select({});
    for (int32_t p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        GTable<GOVObjectBBox> boxes;
        GOVGetObjectBBoxes objectBoxes(&boxes);
        Over(p, objectBoxes);
        ASSERT_EQ(boxes.GetCount(), 1);
        CollectorsExpectBox(boxes[0].box, Painted(p));
        GOVGetSelectedObjects selected;
        Over(p, selected);
        std::vector<GRectBase<double>> clipTexts;
        for (int32_t i = 0; i < selected.GetObjects()->GetCount(); ++i) {
            GOObject* object = (*selected.GetObjects())[i];
            if (auto* text = dynamic_cast<GOClipText*>(object)) {
                GRectBase<double> box;
                text->GetBBox(box, 2);
                clipTexts.push_back(box);
            }
        }
        ASSERT_EQ(clipTexts.size(), 2u);
        CollectorsExpectBox(clipTexts[0], mWords[0]);
        CollectorsExpectBox(clipTexts[1], mWords[1]);
    }
}

} // namespace govboundingboxcollectorstest
