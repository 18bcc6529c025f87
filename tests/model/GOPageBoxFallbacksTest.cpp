// Which box stands in for a missing one: the initial record, its changes, and a page's missing
// boxes as pdfinfo reads them.
#include "model/GOPageBoxFallbacks.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/model/GOPageTreeFixture.h"
#include "tests/model/content/PdfinfoPages.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopageboxfallbackstest {

constexpr int32_t kMedia = 1;
constexpr int32_t kCrop = 2;
constexpr int32_t kArt = 3;
constexpr int32_t kTrim = 4;
constexpr int32_t kBleed = 5;

std::vector<int32_t> AnswersOf(const GOPageBoxFallbacks& record) {
    std::vector<int32_t> answers;
    for (int32_t kind = 0; kind <= 6; ++kind)
        answers.push_back(record.GetDefault(kind));
    return answers;
}

TEST(GOPageBoxFallbacksTest, AnswersForKindsZeroToSix) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> changes;
        // Kinds 0 to 6.
        std::vector<int32_t> answers;
    };
    const Case cases[] = {
        {"a new record", {}, {1, 1, 1, 2, 2, 2, 1}},
        {"the bleed box falls back to the trim box", {{kBleed, kTrim}}, {1, 1, 1, 2, 2, 4, 1}},
        {"the media box has no fallback to set", {{kMedia, kArt}}, {1, 1, 1, 2, 2, 2, 1}},
        {"kinds outside the boxes are ignored", {{0, 4}, {6, 4}, {-1, 4}}, {1, 1, 1, 2, 2, 2, 1}},
        {"every box set",
         {{kCrop, kMedia}, {kArt, kTrim}, {kTrim, kBleed}, {kBleed, kMedia}},
         {1, 1, 1, 4, 5, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageBoxFallbacks record;
        for (const auto& change : c.changes)
            record.SetDefault(change.first, change.second);
        EXPECT_EQ(AnswersOf(record), c.answers);
        // Init brings back the initial values.
        record.Init();
        EXPECT_EQ(AnswersOf(record), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 1}));
    }
}

class GOPageBoxFallbacksFileTest : public pagetreetest::PageTreeTest {};

// Pages of boxes.pdf miss all or some of their crop, trim, bleed and art boxes; the boxes
// standing in for them are those pdfinfo reports, and a record given to the page changes them.
TEST_F(GOPageBoxFallbacksFileTest, MissingBoxesAsPdfinfoReportsThem) {
    const std::string file = Fixture("boxes.pdf");
    GODocument doc(pagetreetest::PathOf(file));
    std::vector<pdfinfopages::PdfinfoPage> info;
    ASSERT_TRUE(pdfinfopages::ReadPdfinfoPages(file, doc.GetPageCount(), info));
    int32_t missing = 0;
    for (int32_t i = 0; i < doc.GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        const GSharedObject<GOPage> page = doc.GetPage(i);
        for (int32_t kind = kCrop; kind <= kBleed; ++kind) {
            SCOPED_TRACE(kind);
            if (page->HasRawBox(kind))
                continue;
            ++missing;
            const GRectBase<double> ours = page->GetBox(kind, true, 0);
            const GRectBase<double>& theirs = info[static_cast<size_t>(i)].boxes[kind];
            EXPECT_NEAR(ours.mX0, theirs.mX0, 0.005);
            EXPECT_NEAR(ours.mY0, theirs.mY0, 0.005);
            EXPECT_NEAR(ours.mX1, theirs.mX1, 0.005);
            EXPECT_NEAR(ours.mY1, theirs.mY1, 0.005);
        }
    }
    EXPECT_GT(missing, 8);

    // Page 3 has a crop box and nothing else: with the bleed box falling back to the media box
    // its bleed box is the media box, while its trim box still is the crop box.
    const GSharedObject<GOPage> page = doc.GetPage(3);
    GOPageBoxFallbacks record;
    record.SetDefault(kBleed, kMedia);
    page->SetBoxFallbacks(record);
    const GRectBase<double>& media = info[3].boxes[kMedia];
    const GRectBase<double>& crop = info[3].boxes[kCrop];
    const GRectBase<double> bleed = page->GetBox(kBleed, false, 0);
    const GRectBase<double> trim = page->GetBox(kTrim, false, 0);
    EXPECT_TRUE(bleed.IsNearlyEqual(media));
    EXPECT_TRUE(trim.IsNearlyEqual(crop));
}

} // namespace gopageboxfallbackstest
