// The bleed check over every page of every corpus file, run as an action list runs it (behind a
// select-all, the document's leave included) with a test bleed hook installed, so that each
// page's strips are rendered and read: no crash and no hang (the shard's timeout), damaged files
// ending in the check's exception handler. Each page is reported at most once and shows the hook
// at most four strips, each of the pixel size the strip's rectangle gives.
#include "visitors/bleed/GOVCheckBleed.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace govcheckbleedcorpustest {

// Reads every strip whole and reports the places where its outermost pixel is white; notes the
// strips it was shown and those whose stream held fewer bytes than their pixels.
class ReadingBleedHook : public GOVComputerVisionCheckBleedSupport {
public:
    int64_t strips = 0;
    int64_t shortStrips = 0;
    int64_t badRects = 0;

    bool IsAvailable() const override { return true; }
    void CheckBleed(GInStream& preview, const GRectBase<int32_t>& pixels,
                    const GRectBase<int32_t>& line, int32_t side, double, double,
                    GTable<GRectBase<int32_t>>& gaps, GTable<GRectBase<int32_t>>&) override {
        ++strips;
        const int32_t w = pixels.mX1 - pixels.mX0;
        const int32_t h = pixels.mY1 - pixels.mY0;
        if (w <= 0 || h <= 0 || line.mX0 < 0 || line.mY0 < 0 || line.mX1 > w || line.mY1 > h) {
            ++badRects;
            return;
        }
        // Strips are at most 1684 by 37 pixels.
        const int32_t size = w * h;
        GBuffer bytes;
        preview.Read(bytes, size);
        if (bytes.Length() < size) {
            ++shortStrips;
            return;
        }
        const bool alongY = side == 0 || side == 2;
        const int32_t count = alongY ? h : w;
        int32_t start = -1;
        for (int32_t k = 0; k <= count; ++k) {
            bool white = false;
            if (k < count) {
                const int32_t x = alongY ? (side == 0 ? 0 : w - 1) : k;
                const int32_t y = alongY ? k : (side == 3 ? 0 : h - 1);
                white = static_cast<unsigned char>(bytes.Data()[int64_t(y) * w + x]) >= 230;
            }
            if (white && start < 0)
                start = k;
            if (!white && start >= 0) {
                gaps.Append(alongY ? GRectBase<int32_t>(0, start, w, k)
                                   : GRectBase<int32_t>(start, 0, k, h));
                start = -1;
            }
        }
    }
};

class CheckBleedCorpusTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
};

TEST_F(CheckBleedCorpusTest, EveryPageIsCheckedWithoutCrashOrHangAndReportedAtMostOnce) {
    QZV_NEED_CORPUS();
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false);
    auto* hook = new ReadingBleedHook;
    GOVComputerVisionCheckBleedSupport::SetInstance(hook);
    int32_t opened = 0;
    int32_t pages = 0;
    int32_t reported = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            if (document->GetPageCount() <= 0)
                continue;
        } catch (const GException&) {
            continue;
        }
        ++opened;
        const int64_t stripsBefore = hook->strips;
        GOVCheckBleed check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        try {
            Run(entries, *document);
        } catch (const GException&) {
            // A document whose pages cannot be listed ends its own run.
            continue;
        }
        GOVCheckBleed* run = runlistfixture::EntryOf<GOVCheckBleed>(entries);
        ASSERT_NE(run, nullptr);
        const std::vector<int> perPage = PageInstances(*document, run->GetFindingConfiguration());
        for (size_t page = 0; page < perPage.size(); ++page) {
            EXPECT_LE(perPage[page], 1) << "page " << page + 1;
            reported += perPage[page] > 0;
        }
        pages += document->GetPageCount();
        EXPECT_LE(hook->strips - stripsBefore, 4 * int64_t(document->GetPageCount()));
        // With a hook there is nothing to say about the document as a whole.
        EXPECT_EQ(Instances(*document, run->GetNoHookConfiguration()), 0);
    }
    EXPECT_EQ(hook->badRects, 0);
    EXPECT_EQ(hook->shortStrips, 0);
    std::printf("[ bleed    ] %d files, %d pages, %lld strips, %d pages reported\n", opened, pages,
                static_cast<long long>(hook->strips), reported);
    if (corpusshard::SumOverShards(opened, pages)) {
        EXPECT_GT(opened, 500);
        EXPECT_GT(pages, 1500);
    }
}

} // namespace govcheckbleedcorpustest
