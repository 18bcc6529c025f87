#include "visitors/structure/GOVSelectPagesWithPageLabel.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GRange.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselectpageswithpagelabeltest {

using Select = GOVSelectPagesWithPageLabel;

GTable<GString> TextsOf(std::initializer_list<const char*> texts) {
    GTable<GString> out;
    for (const char* text : texts)
        out.Append(GString::FromStdString(text, GUtf8EncodingGet()));
    return out;
}

class GOVSelectPagesWithPageLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_page_label_fixtures.py", mFolder));
    }

    // The selected page numbers (from 1); every object of a page follows its page.
    std::vector<int32_t> Selected(const Select& select, const std::string& file,
                                  bool* documentSelected) {
        GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/" + file));
        const auto pages = selectionchain::PagesOf(document);
        std::unique_ptr<GOVisitorBase> run(select.Clone());
        selectionchain::Run(document, pages, {run.get()});
        const std::vector<selectionchain::Seen> seen = selectionchain::Collect(document, pages);
        const std::vector<int32_t> selected = selectionchain::SelectedPages(seen);
        for (const selectionchain::Seen& s : seen) {
            if (s.page == 0)
                continue;
            const bool pageSelected =
                std::find(selected.begin(), selected.end(), s.page) != selected.end();
            EXPECT_EQ(s.selected, pageSelected) << "an object of page " << s.page;
        }
        if (documentSelected)
            *documentSelected = selectionchain::OfKind(seen, 2).at(0).selected;
        return selected;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOVSelectPagesWithPageLabelTest, PagesAreSelectedByTheirLabels) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Select&)> configure;
        std::vector<int32_t> pages;
    };
    const Case kCases[] = {
        {"no labels, list mode",
         "nolabels.pdf",
         [](Select& s) {
             s.mList = TextsOf({"1", "2"});
         },
         {}},
        {"no labels, component mode",
         "nolabels.pdf",
         [](Select& s) { s.mMode = Select::kComponentMode; },
         {}},
        {"list, case-insensitive",
         "upper.pdf",
         [](Select& s) {
             s.mList = TextsOf({"ii", "iii"});
             s.mListCaseSensitive = false;
         },
         {2, 3}},
        {"list, case-sensitive",
         "upper.pdf",
         [](Select& s) {
             s.mList = TextsOf({"ii", "III"});
         },
         {3}},
        // The bound 1 from the end resolves to 4, the last number of the decimal run.
        {"range to the end of the run",
         "roman.pdf",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mRangeActive = true;
             s.mRange.AddBounds(2, false, 1, true);
         },
         {5, 6, 7}},
        {"even numbers, empty range",
         "roman.pdf",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mRangeActive = true;
             s.mRangeOdd = false;
         },
         {5, 7}},
        {"lower-case roman style",
         "roman.pdf",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mNumberStyle = GOPageLabel::NumberStyle(3);
         },
         {1, 2, 3}},
        {"prefix",
         "prefix.pdf",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mPrefixActive = true;
             s.mPrefix = GString::FromStdString("A-", GUtf8EncodingGet());
         },
         {1, 2}},
        {"prefix, case-insensitive",
         "prefix.pdf",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mPrefixActive = true;
             s.mPrefixCaseSensitive = false;
             s.mPrefix = GString::FromStdString("A-", GUtf8EncodingGet());
         },
         {1, 2, 4}},
        {"unknown mode", "roman.pdf", [](Select& s) { s.mMode = Select::Mode(2); }, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Select select;
        c.configure(select);
        bool documentSelected = true;
        EXPECT_EQ(Selected(select, c.file, &documentSelected), c.pages);
        EXPECT_EQ(documentSelected, !c.pages.empty());
    }
}

TEST(GOVSelectPagesWithPageLabelSettingsTest, ValidateRefusesWhatCannotSelect) {
    struct Case {
        const char* name;
        std::function<void(Select&)> configure;
        const char* message;
    };
    const Case kCases[] = {
        {"empty list", [](Select&) {}, "Line %1: The list must not be empty"},
        {"neither parity",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mRangeActive = true;
             s.mRangeEven = s.mRangeOdd = false;
         },
         "Line %1: Even or odd option must be selected"},
        {"style none with a range",
         [](Select& s) {
             s.mMode = Select::kComponentMode;
             s.mRangeActive = true;
             s.mNumberStyle = GOPageLabel::NumberStyle(0);
         },
         "Line %1: The number style \"None\" cannot be selected if the range is also selected"},
        {"valid list", [](Select& s) { s.mList = TextsOf({"1"}); }, nullptr},
        {"valid component mode", [](Select& s) { s.mMode = Select::kComponentMode; }, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Select select;
        c.configure(select);
        GString why;
        EXPECT_EQ(select.Validate(why), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()), c.message);
        }
    }
}

TEST(GOVSelectPagesWithPageLabelSettingsTest, TwelveSettingsGoThroughTheRecordAndTheKeys) {
    Select select;
    select.mMode = Select::kComponentMode;
    select.mList = TextsOf({"iv", "A-3"});
    select.mListCaseSensitive = false;
    select.mNumberStyle = GOPageLabel::NumberStyle(4);
    select.mPrefixActive = true;
    select.mPrefix = GString::FromStdString("B-", GUtf8EncodingGet());
    select.mRangeActive = true;
    ASSERT_EQ(select.mRange.Parse(GBuffer("2-5,9")), GRange::kParseOk);
    select.mRangeEven = false;
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    for (int32_t tag = 1; tag <= 12; ++tag)
        EXPECT_TRUE(record.Has(tag)) << tag;
    Select read;
    read.ReadSettings(record);
    EXPECT_EQ(read.mMode, Select::kComponentMode);
    ASSERT_EQ(read.mList.GetCount(), 2);
    EXPECT_EQ(GString::ToStdString(read.mList[1], GUtf8EncodingGet()), "A-3");
    EXPECT_FALSE(read.mListCaseSensitive);
    EXPECT_EQ(read.mNumberStyle, GOPageLabel::NumberStyle(4));
    EXPECT_TRUE(read.mPrefixActive);
    EXPECT_EQ(GString::ToStdString(read.mPrefix, GUtf8EncodingGet()), "B-");
    EXPECT_TRUE(read.mRangeActive);
    GString rangeText;
    read.mRange.ToText(rangeText, 0, GString(","), GString("-"));
    EXPECT_EQ(GString::ToStdString(rangeText, GUtf8EncodingGet()), "2-5,9");
    EXPECT_FALSE(read.mRangeEven);
    EXPECT_TRUE(read.mRangeOdd);
    // Published values load back; a value of another kind leaves its member.
    Select loaded;
    loaded.SetSetting(GBuffer("Mode"), read.GetSetting(GBuffer("Mode")));
    loaded.SetSetting(GBuffer("RangeEven"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.mMode, Select::kComponentMode);
    EXPECT_TRUE(loaded.mRangeEven);
}

} // namespace govselectpageswithpagelabeltest
