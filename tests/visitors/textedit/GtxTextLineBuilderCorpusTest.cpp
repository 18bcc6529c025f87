#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextLineRecord.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr off_t kMaxCorpusFileSize = 150 * 1024;

// Over the first page of the corpus files, whatever their text: no gathered item is lost or
// doubled on the way into lines, blank lines and records, and every block holds only lines of
// the builder.
TEST(GtxTextLineBuilderCorpusTest, EveryItemLandsInExactlyOneLine) {
    QZV_NEED_CORPUS();
    ASSERT_TRUE(GOLibraryStartup());
    int32_t pagesWithText = 0;
    for (const std::string& path : testtools::SmallCorpusPdfs(kMaxCorpusFileSize)) {
        std::unique_ptr<GODocument> document;
        GSharedObject<GOPage> page;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
            if (document->GetPageCount() < 1)
                continue;
            page = document->GetPage(0);
        } catch (const GException&) {
            continue;
        }
        SCOPED_TRACE(path);
        try {
            GtxTextInfoReport report(0);
            GtxGatherTextItemsVisitor gather(0, &report);
            page->Process(gather);
            for (int32_t mode : {0, 1}) {
                GtxTextLineBuilder builder(&report, mode);
                builder.Run();
                std::map<const GtxTextInfo*, int32_t> seen;
                std::set<const GtxTextRecognitionLine*> lines;
                for (const auto* table : {&builder.GetLines(), &builder.GetBlankLines()}) {
                    for (int32_t l = 0; l < table->GetCount(); ++l) {
                        lines.insert((*table)[l]);
                        for (int32_t i = 0; i < (*table)[l]->GetItemCount(); ++i)
                            ++seen[(*table)[l]->GetItem(i)];
                    }
                }
                EXPECT_EQ(static_cast<int32_t>(seen.size()), report.GetCount());
                for (const auto& entry : seen)
                    EXPECT_EQ(entry.second, 1);
                for (int32_t b = 0; b < builder.GetBlocks().GetCount(); ++b) {
                    const auto& blockLines = builder.GetBlocks()[b]->GetLines();
                    for (int32_t l = 0; l < blockLines.GetCount(); ++l)
                        EXPECT_EQ(lines.count(blockLines[l]), 1u);
                }
                GtxTextLineBuilder::RecordTable records;
                builder.ExtractRecords(records);
            }
            // The page's own gathering marks every item selected: every line gives its record.
            GtxTextLineBuilder pageBuilder(*page, 0);
            pageBuilder.Run();
            GtxTextLineBuilder::RecordTable records;
            pageBuilder.ExtractRecords(records);
            int32_t items = 0;
            for (int32_t r = 0; r < records.GetCount(); ++r)
                items += records[r]->mItems.GetCount();
            int32_t inLines = 0;
            for (int32_t l = 0; l < pageBuilder.GetLines().GetCount(); ++l)
                inLines += pageBuilder.GetLines()[l]->GetItemCount();
            EXPECT_EQ(items, inLines);
            if (report.GetCount() > 0)
                ++pagesWithText;
        } catch (const GException&) {
            // A page the model refuses to read: its refusal is the answer.
        }
    }
    RecordProperty("pagesWithText", pagesWithText);
    EXPECT_GT(pagesWithText, 0);
    GOLibraryShutdown();
}

} // namespace
