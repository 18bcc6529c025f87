// The key-phrase selection runs as an action list, followed by a remove, over the pages of
// fixtures/make_key_phrase.py (pikepdf, standard Helvetica): pdftotext reads which texts the
// selection took, and qpdf checks every output.
#include "visitors/textedit/GtxSelectFindText.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/textedit/GtxModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gtxselectfindtexttest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

const char* const kLines[] = {"Pay the total am",
                              "ount today or the net",
                              "work fee applies, total amount twice",
                              "End of the first block",
                              "Another TOTAL AMOUNT here",
                              "nothing to see",
                              "Second page total amount",
                              "Plain line",
                              "No phrase on this page"};

class GtxSelectFindTextTest : public pikepdfrunlisttest::PikepdfRunListTest<GtxSelectFindTextTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_key_phrase.py"));
        mPageByPage = true;
        ASSERT_TRUE(GOLibraryStartup());
        mModelStarted = true;
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // The fixture's lines that pdftotext still reads after the selection and a remove.
    std::vector<std::string> LinesLeft(const GtxSelectFindText& select, const std::string& tag) {
        const GOVDefaultRemove remove;
        const GOVSelectOperator pop(GOVSelectOperator::kRemoveTop);
        const std::string output =
            RunAndSave("phrases.pdf", {&select, &remove, &pop}, tag, [](auto&, auto&) {});
        const std::string text = Shell("pdftotext -q '" + output + "' -");
        std::vector<std::string> left;
        for (const char* line : kLines)
            if (text.find(line) != std::string::npos)
                left.push_back(line);
        return left;
    }

    bool mStarted = false;
    bool mModelStarted = false;
};

TEST_F(GtxSelectFindTextTest, SelectsTheTextsAnOccurrenceCovers) {
    struct Case {
        const char* name;
        const char* phrase;
        bool caseSensitive;
        std::vector<std::string> left;
    };
    const std::vector<std::string> all(std::begin(kLines), std::end(kLines));
    const Case cases[] = {
        {"split over touching texts, in capitals too, on both pages",
         "total amount",
         false,
         {"End of the first block", "nothing to see", "Plain line", "No phrase on this page"}},
        {"case sensitive keeps the capitals",
         "total amount",
         true,
         {"End of the first block", "Another TOTAL AMOUNT here", "nothing to see", "Plain line",
          "No phrase on this page"}},
        {"capitals find small letters", "PAY THE", false, {all.begin() + 1, all.end()}},
        // The lines of one block run into each other without a separator.
        {"across the line break",
         "network",
         false,
         {"Pay the total am", "End of the first block", "Another TOTAL AMOUNT here",
          "nothing to see", "Second page total amount", "Plain line", "No phrase on this page"}},
        {"a blank at the line break does not match", "net work", false, all},
        {"empty phrase", "", false, all},
        {"no page holds it", "absent", false, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GtxSelectFindText select(Text(c.phrase), c.caseSensitive);
        EXPECT_EQ(LinesLeft(select, "select-" + std::to_string(&c - cases)), c.left);
    }
}

TEST_F(GtxSelectFindTextTest, SettingsRecordAndIdentity) {
    const char* const phrase = "Gr\xc3\xbc\xc3\x9f"
                               "e %1 \xf0\x9f\x98\x80";
    const GtxSelectFindText select(Text(phrase), true);
    EXPECT_EQ(select.GetID(), 4767);
    EXPECT_EQ(select.GetKind(), GOVisitorBase::kSelect);
    EXPECT_EQ(select.GetFlags(), 0x6000u);
    EXPECT_EQ(select.GetSubID(), 3);
    GString text;
    select.GetName(text);
    EXPECT_EQ(Utf8(text), "Select text by key phrase");
    select.GetDescription(text);
    EXPECT_EQ(Utf8(text), std::string("Select text containing ") + phrase);

    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    ASSERT_TRUE(record.ReadText(GtxSelectFindText::kTextToFindTag, text));
    EXPECT_EQ(Utf8(text), phrase);
    bool flag = false;
    ASSERT_TRUE(record.ReadBool(GtxSelectFindText::kCaseSensitiveTag, flag));
    EXPECT_TRUE(flag);
    GtxSelectFindText read;
    EXPECT_FALSE(read.GetCaseSensitive());
    EXPECT_TRUE(read.GetTextToFind().IsEmpty());
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(Utf8(read.GetTextToFind()), phrase);
    EXPECT_TRUE(read.GetCaseSensitive());
    std::unique_ptr<GOVisitorBase> clone(read.Clone());
    auto* copy = dynamic_cast<GtxSelectFindText*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Utf8(copy->GetTextToFind()), phrase);
    EXPECT_TRUE(copy->GetCaseSensitive());
    EXPECT_EQ(copy->GetFoundCount(), 0);

    // Loaded by key, each only from a value of its kind.
    struct Load {
        const char* name;
        GSharedObject<GValueImp> text;
        GSharedObject<GValueImp> caseSensitive;
        const char* expectedText;
        bool expectedCase;
    };
    const Load loads[] = {
        {"right kinds", GSharedObject<GValueImp>(new GConcreteValueImp<GString>(Text("a"))),
         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)), "a", true},
        {"wrong kinds", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)),
         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)), "", false},
    };
    for (const Load& l : loads) {
        SCOPED_TRACE(l.name);
        GtxSelectFindText loaded;
        loaded.SetSetting(GBuffer("TextToFind"), l.text);
        loaded.SetSetting(GBuffer("CaseSensitive"), l.caseSensitive);
        loaded.LoadSettings();
        EXPECT_EQ(Utf8(loaded.GetTextToFind()), l.expectedText);
        EXPECT_EQ(loaded.GetCaseSensitive(), l.expectedCase);
    }
}

} // namespace gtxselectfindtexttest
