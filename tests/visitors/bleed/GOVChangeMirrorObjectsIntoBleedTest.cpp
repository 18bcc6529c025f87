// The mirror step of the add-bleed run over mirror.pdf (pikepdf): the decisions, then the mirror
// pass, then pdftoppm's render of the result against the render of the input: each bleed strip
// (and corner) shows the input next to the trim line mirrored about the line overlap / 2 inside
// it, the trim area is unchanged (at most 1% of the pixels off by more than 24 of 255).
#include "visitors/bleed/GOVChangeMirrorObjectsIntoBleed.h"

#include "core/geometry/GOPathSegments.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/bleed/GOVChangeExtendObjectsIntoBleed.h"
#include "visitors/bleed/GOVCollectBleedDecisions.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace govchangemirrorobjectsintobleedtest {

using bleedstepfixtures::ElementCollector;
using bleedstepfixtures::GreyPage;

const double kPageHeight = 840;
// The inner box is 600 wide: the overlap is its upper bound, a tenth of a point.
const double kOverlap = 0.1;

// The share of the output's pixels (centres within the rectangle, points) that differ by more
// than 24 from the input's pixel at the point mirrored about the vertical line x = lineX (when
// mirrorX) and the horizontal line y = lineY (when mirrorY).
double MirroredShareOff(const GreyPage& out, const GreyPage& in, double x0, double y0, double x1,
                        double y1, bool mirrorX, double lineX, bool mirrorY, double lineY) {
    if (out.width != in.width || out.height != in.height || out.pixels.empty())
        return -1;
    const double scale = out.dpi / 72;
    long total = 0;
    long off = 0;
    for (int r = 0; r < out.height; ++r) {
        const double y = kPageHeight - (r + 0.5) / scale;
        if (y < y0 || y > y1)
            continue;
        for (int c = 0; c < out.width; ++c) {
            const double x = (c + 0.5) / scale;
            if (x < x0 || x > x1)
                continue;
            const double sx = mirrorX ? 2 * lineX - x : x;
            const double sy = mirrorY ? 2 * lineY - y : y;
            const int sc = static_cast<int>(std::floor(sx * scale));
            const int sr = static_cast<int>(std::floor((kPageHeight - sy) * scale));
            if (sc < 0 || sc >= in.width || sr < 0 || sr >= in.height)
                continue;
            ++total;
            const int a = out.pixels[static_cast<size_t>(r) * out.width + c];
            const int b = in.pixels[static_cast<size_t>(sr) * in.width + sc];
            off += std::abs(a - b) > 24 ? 1 : 0;
        }
    }
    return total == 0 ? -1 : double(off) / double(total);
}

// The share of the pixels with centres in the rectangle that are not white.
double InkedShare(const GreyPage& page, double x0, double y0, double x1, double y1) {
    const double scale = page.dpi / 72;
    long total = 0;
    long inked = 0;
    for (int r = 0; r < page.height; ++r) {
        const double y = kPageHeight - (r + 0.5) / scale;
        for (int c = 0; c < page.width && y >= y0 && y <= y1; ++c) {
            const double x = (c + 0.5) / scale;
            if (x < x0 || x > x1)
                continue;
            ++total;
            inked += page.pixels[static_cast<size_t>(r) * page.width + c] < 230 ? 1 : 0;
        }
    }
    return total == 0 ? -1 : double(inked) / double(total);
}

class MirrorObjectsIntoBleedTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "pdftoppm", "qpdf");
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }

    // Decisions, extension when needed and mirroring over the first page, everything selected,
    // then the file saved and checked; answers the path.
    std::string Run(std::array<bool, 4> leftRightTopBottom, bool corners, GOPath** mark,
                    GOImage** image, GTable<GOContentObject*>& added) {
        const std::string file = mOut.Path() + "/mirrored-" + std::to_string(mRuns++) + ".pdf";
        GODocument document(bleedstepfixtures::In("mirror.pdf"));
        const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
        {
            GSharedObject<GOPage> page = document.GetPage(0);
            ElementCollector collector;
            page->Process(collector);
            *mark = collector.Of<GOPath>().at(0);
            *image = collector.Of<GOImage>().at(0);
            GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
            page->Process(selectAll);
            GOBleedDecisions decisions(
                leftRightTopBottom[0], leftRightTopBottom[1], leftRightTopBottom[2],
                leftRightTopBottom[3], page->GetBox(GOPage::kTrimBox, false, 2),
                page->GetBox(GOPage::kBleedBox, false, 2), false, corners, false, false, false);
            {
                GOVCollectBleedDecisions collect(decisions);
                page->Process(collect);
            }
            EXPECT_TRUE(decisions.NeedsMirror());
            EXPECT_FALSE(decisions.NeedsExtension());
            for (int32_t side = 0; side < 4; ++side)
                EXPECT_EQ(decisions.GetCode(*image, side), GOBleedDecisions::kMirror) << side;
            {
                GOVChangeMirrorObjectsIntoBleed mirror(decisions, &added);
                page->Process(mirror);
            }
            GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
            page->Process(removeTop);
            // The page is the knockout frame alone, the artwork last in it.
            GOContent* content = page->GetContent();
            EXPECT_EQ(content->GetCount(), 1);
            auto* frame = dynamic_cast<GOForm*>(content->GetAt(0));
            EXPECT_NE(frame, nullptr);
            if (frame != nullptr) {
                EXPECT_TRUE(frame->IsKnockout());
                EXPECT_EQ(frame->GetContent()->GetCount(), added.GetCount() + 1);
            }
            EXPECT_NE((*image)->GetClipState(), nullptr);
            // The registration mark reaches into the bleed but is never cut at the trim line: it
            // is only kept within the bleed box.
            if (GOClippingObject* clip = (*mark)->GetClipState()) {
                GRectBase<double> box;
                clip->GetBBox(box, 0);
                EXPECT_NEAR(box.mX0, 11, 1e-6);
            }
            for (int32_t i = 0; i < added.GetCount(); ++i)
                EXPECT_NE(added[i]->GetUserFlags() & 2u, 0u) << i;
            page->CommitContent(true);
        }
        GOContextStack::Pop(current);
        document.SetSavePath(pikepdffixtures::PathOf(file));
        document.Save(nullptr);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
        return file;
    }

    void Render(const std::string& file, GreyPage& out, GreyPage& in) {
        ASSERT_TRUE(bleedstepfixtures::RenderGrey(file, 1, 150, out));
        ASSERT_TRUE(
            bleedstepfixtures::RenderGrey(bleedstepfixtures::Folder() + "/mirror.pdf", 1, 150, in));
    }

    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

struct Region {
    const char* what;
    double x0, y0, x1, y1;
    bool mirrorX;
    double lineX;
    bool mirrorY;
    double lineY;
};

// The regions are kept a point away from the bleed box and from the strips' ends, where the
// rasteriser's choice of edge pixels decides.
const double kLeftLine = 20 + kOverlap / 2;
const double kRightLine = 620 - kOverlap / 2;
const double kBottomLine = 20 + kOverlap / 2;
const double kTopLine = 820 - kOverlap / 2;

TEST_F(MirrorObjectsIntoBleedTest, AllSidesAndCornersShowTheMirroredArtwork) {
    GOPath* mark = nullptr;
    GOImage* image = nullptr;
    GTable<GOContentObject*> added;
    const std::string file = Run({true, true, true, true}, true, &mark, &image, added);
    // Four corner copies and four side copies.
    EXPECT_EQ(added.GetCount(), 8);
    GreyPage out;
    GreyPage in;
    ASSERT_NO_FATAL_FAILURE(Render(file, out, in));
    const Region regions[] = {
        {"trim area", 21, 21, 619, 819, false, 0, false, 0},
        {"left strip", 12, 21, 19.5, 819, true, kLeftLine, false, 0},
        {"right strip", 620.5, 21, 628, 819, true, kRightLine, false, 0},
        {"bottom strip", 21, 12, 619, 19.5, false, 0, true, kBottomLine},
        {"top strip", 21, 820.5, 619, 828, false, 0, true, kTopLine},
        {"bottom-left corner", 12, 12, 19.5, 19.5, true, kLeftLine, true, kBottomLine},
        {"bottom-right corner", 620.5, 12, 628, 19.5, true, kRightLine, true, kBottomLine},
        {"top-right corner", 620.5, 820.5, 628, 828, true, kRightLine, true, kTopLine},
        {"top-left corner", 12, 820.5, 19.5, 828, true, kLeftLine, true, kTopLine},
    };
    for (const Region& r : regions) {
        const double off = MirroredShareOff(out, in, r.x0, r.y0, r.x1, r.y1, r.mirrorX, r.lineX,
                                            r.mirrorY, r.lineY);
        EXPECT_GE(off, 0) << r.what;
        EXPECT_LE(off, 0.01) << r.what;
    }
}

TEST_F(MirrorObjectsIntoBleedTest, LeftOnlyWithoutCornersFillsTheLeftStripAlone) {
    GOPath* mark = nullptr;
    GOImage* image = nullptr;
    GTable<GOContentObject*> added;
    const std::string file = Run({true, false, false, false}, false, &mark, &image, added);
    EXPECT_EQ(added.GetCount(), 1);
    GreyPage out;
    GreyPage in;
    ASSERT_NO_FATAL_FAILURE(Render(file, out, in));
    EXPECT_LE(MirroredShareOff(out, in, 12, 21, 19.5, 819, true, kLeftLine, false, 0), 0.01);
    // The other sides keep the input as it was, the image reaching 5 points past the trim line.
    EXPECT_LE(MirroredShareOff(out, in, 21, 16, 619, 19.5, false, 0, false, 0), 0.01);
    EXPECT_LE(MirroredShareOff(out, in, 620.5, 21, 624, 819, false, 0, false, 0), 0.01);
    // The corner squares of the left strip stay empty: the strip spans the inner box's height
    // and the image is cut at the left trim line.
    EXPECT_EQ(InkedShare(out, 12, 12, 19, 19), 0);
    EXPECT_EQ(InkedShare(out, 12, 821, 19, 828), 0);
}

// A text is not mirrored while mirroring text is off: no copy of it, and it is not cut at the
// trim line (only kept within the bleed box), while the image is copied into every strip and
// corner.
TEST_F(MirrorObjectsIntoBleedTest, TextIsNeitherCopiedNorCutWithoutTextMirroring) {
    GODocument document(bleedstepfixtures::In("mirror.pdf"));
    const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
    {
        GSharedObject<GOPage> page = document.GetPage(1);
        ElementCollector before;
        page->Process(before);
        ASSERT_EQ(before.Of<GOText>().size(), 1u);
        GOText* text = before.Of<GOText>()[0];
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        page->Process(selectAll);
        GOBleedDecisions decisions(true, true, true, true, page->GetBox(GOPage::kTrimBox, false, 2),
                                   page->GetBox(GOPage::kBleedBox, false, 2), false, true, false,
                                   false, false);
        {
            GOVCollectBleedDecisions collect(decisions);
            page->Process(collect);
        }
        EXPECT_EQ(decisions.GetCode(text, GOBleedDecisions::kLeft), GOBleedDecisions::kKeep);
        GTable<GOContentObject*> added;
        {
            GOVChangeMirrorObjectsIntoBleed mirror(decisions, &added);
            page->Process(mirror);
        }
        ElementCollector after;
        page->Process(after);
        EXPECT_EQ(after.Of<GOText>().size(), 1u);
        // The image and its copies in four strips and four corners.
        EXPECT_EQ(after.Of<GOImage>().size(), 9u);
        if (GOClippingObject* clip = text->GetClipState()) {
            GRectBase<double> box;
            clip->GetBBox(box, 0);
            EXPECT_LE(box.mX0, 11 + 1e-6);
        }
    }
    GOContextStack::Pop(current);
}

// Which objects a side copies and cuts, by the codes the record holds for a plain filled path.
TEST(MirrorPredicatesTest, MirrorableAndTargetsByCode) {
    ASSERT_TRUE(GOVLibraryStartup());
    {
        struct Case {
            const char* what;
            int32_t code;
            bool allowFill;
            bool keepOk;
            bool mirrorable;
            bool target;
        };
        const Case cases[] = {
            {"7 mirrors", 7, false, false, true, true},
            {"5 mirrors", 5, false, false, true, true},
            {"6 mirrors", 6, false, false, true, true},
            {"4 only when filling is allowed", 4, false, false, false, false},
            {"4 with filling allowed", 4, true, false, true, true},
            {"3 when ok objects are not kept", 3, false, false, true, true},
            {"3 kept", 3, false, true, false, false},
            {"1 is cut but not copied", 1, false, false, false, true},
            {"1 with ok objects kept", 1, false, true, false, false},
            {"2 neither", 2, false, false, false, false},
            {"0 neither", 0, false, false, false, false},
        };
        GOGraphicsState state;
        state.SetFillMode(2);
        GOPathSegments square;
        square.AddRect(GRectBase<double>(0, 0, 10, 10));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GOPath path(state, square, GMatrix());
            GOPath other(state, square, GMatrix());
            GOBleedDecisions decisions(true, true, true, true, {20, 20, 620, 820},
                                       {11, 11, 629, 829}, false, false, false, c.allowFill,
                                       c.keepOk);
            // The side is mirrored because of another object.
            decisions.SetCode(&other, 0, 7);
            for (int32_t side = 0; side < 4; ++side)
                decisions.SetCode(&path, side, side == 0 ? c.code : 0);
            GOVChangeMirrorObjectsIntoBleed mirror(decisions, nullptr);
            EXPECT_EQ(mirror.Mirrorable(0, path), c.mirrorable);
            EXPECT_EQ(mirror.IsMirrorTarget(0, path), c.target);
            // The bottom side's decision is 0: nothing is mirrored there.
            EXPECT_FALSE(mirror.Mirrorable(1, path));
        }
    }
    GOVLibraryShutdown();
}

} // namespace govchangemirrorobjectsintobleedtest
