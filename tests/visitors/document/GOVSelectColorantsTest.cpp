// "Select colorants": the page's colorant selection by mode, the answer pushed for the page, the
// texts, and the mode through clones and tagged records.
#include "visitors/document/GOVSelectColorants.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselectcolorantstest {

std::string SelectColorantsText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

struct ModeCase {
    int32_t mode;
    int32_t pendingStep;
    bool answer;
    bool colorantsSelected;
    const char* description;
};

const ModeCase kModeCases[] = {
    {0, GOPage::kPushAllColorants, false, true, "Select all colorants"},
    {1, GOPage::kPushNoColorants, true, false, "Deselect all colorants"},
    {2, GOPage::kPushNoColorants, false, false, "Select colorants"},
    {-1, GOPage::kPushNoColorants, false, false, "Select colorants"},
};

TEST(GOVSelectColorantsTest, ModesSetThePagesColorantSelection) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        GODocument document(true);
        document.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        GSharedObject<GOPage> page = document.GetPage(0);
        GOVSelectColorants select(c.mode);
        EXPECT_EQ(select.SelectPage(page.Get()), c.answer);
        EXPECT_EQ(page->GetPendingColorantStep(), c.pendingStep);

        // Through the page visit the answer is pushed and the colorant program records it.
        GODocument visited(true);
        visited.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        GSharedObject<GOPage> visitedPage = visited.GetPage(0);
        select.VisitPage(visitedPage.Get());
        for (const char* colorant : {"Cyan", "Black", "PANTONE 185 C"})
            EXPECT_EQ(visitedPage->GetColorantProgram().Evaluate(GBuffer(colorant)),
                      c.colorantsSelected)
                << colorant;

        GString text;
        select.GetDescription(text);
        EXPECT_EQ(SelectColorantsText(text), c.description);
        select.GetName(text);
        EXPECT_EQ(SelectColorantsText(text), "Select colorants");
    }
}

TEST(GOVSelectColorantsTest, TheModeSurvivesClonesAndRecords) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        GOVSelectColorants select(c.mode);
        const std::unique_ptr<GOVisitorBase> clone(select.Clone());
        auto* copy = dynamic_cast<GOVSelectColorants*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetMode(), c.mode);
        EXPECT_EQ(copy->GetID(), GOVSelectColorants::kVisitorID);

        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        select.WriteHeader(record);
        int32_t stored = 99;
        EXPECT_TRUE(record.ReadLong(GOVSelectColorants::kModeTag, stored));
        EXPECT_EQ(stored, c.mode);
        GOVSelectColorants read(7);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetMode(), c.mode);
    }
    // A record without the setting keeps the mode.
    recordfile::RecordDocument empty;
    const GOTaggedRecord record(empty.Record(), false, false);
    GOVSelectColorants read(1);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetMode(), 1);
}

} // namespace govselectcolorantstest
