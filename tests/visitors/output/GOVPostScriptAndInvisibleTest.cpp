// PostScript removal and the LanguageLevel 3 check, and the invisible-object selection, check and
// removal, run as their run lists over files pikepdf wrote. What the removals write is checked by
// qpdf, counted by pikepdf's content parser and pdftotext, and rendered by pdftoppm against the
// input.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectInvisible.h"

#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace govpostscriptandinvisibletest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using outputtestsupport::Slurp;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

class PostScriptAndInvisibleTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdftotext", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_postscript_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    int ProbeCount(const std::string& file) {
        return std::stoi(Run(std::string(pikepdffixtures::kPython) +
                             " " QZV_SOURCE_DIR "/tests/visitors/output/postscript_probe.py '" +
                             file + "'"));
    }

    // Runs the actions over the fixture, writes every changed page back and saves the result.
    void RunAndSave(const std::vector<const GOVisitorBase*>& actions, const std::string& input,
                    const std::string& output, Entries& entries) {
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        mPageInstances.clear();
        for (const auto& entry : entries)
            if (entry->GetKind() != GOVisitorBase::kSelect)
                mPageInstances = PageInstances(document, entry->GetRecordConfiguration());
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }

    // Every page of both files rendered by pdftoppm, byte for byte the same.
    void ExpectSameRendering(const std::string& a, const std::string& b, int pages) {
        for (const std::string& file : {a, b})
            Run("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const std::string suffix = "-page-" + std::to_string(page) + ".ppm";
            const std::string first = Slurp(a + suffix);
            ASSERT_FALSE(first.empty());
            EXPECT_TRUE(first == Slurp(b + suffix));
        }
    }

    // The instances of each page of the last reporting entry of the last run.
    std::vector<int> mPageInstances;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PostScriptAndInvisibleTest::sFolder;

TEST_F(PostScriptAndInvisibleTest, PostScriptIsRemovedFromEveryContentAndPaintsNothing) {
    const std::string input = Fixture("postscript.pdf");
    const std::string output = Fixture("postscript-removed.pdf");
    ASSERT_EQ(ProbeCount(input), 6);
    GOVRemovePSX remove;
    remove.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    RunAndSave({&remove}, input, output, entries);
    // Two operators and an XObject in the page content, one each in the form, the soft mask and
    // the appearance.
    EXPECT_EQ(mPageInstances, (std::vector<int>{6, 0}));
    GOVRemovePSX* run = EntryOf<GOVRemovePSX>(entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308145);
    const GrValue* type = configuration->GetConstants()->GetValue(GName("ObjectType"));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->Equals(GrValueStringID(4309531)));
    Run("qpdf --check '" + output + "'");
    EXPECT_EQ(ProbeCount(output), 0);
    ExpectSameRendering(input, output, 2);
}

TEST_F(PostScriptAndInvisibleTest, TheRemovalIsAlways1041) {
    GOVRemovePSX remove;
    EXPECT_EQ(remove.GetID(), 1041);
    remove.SetID(5);
    EXPECT_EQ(remove.GetID(), 1041);
    EXPECT_EQ(remove.GetActionID(), 1041);
    EXPECT_EQ(remove.GetKind(), GOVisitorBase::kRemove);
    EXPECT_EQ(remove.ModificationFlags(), 4);
    EXPECT_EQ(remove.GetFlags(), 0x1F000u);
}

TEST_F(PostScriptAndInvisibleTest, TheLanguageLevel3CheckReportsWhatItsSelectionPicks) {
    struct Case {
        const char* file;
        std::vector<int> perPage;
    };
    // Every PostScript fragment needs LanguageLevel 3; the squares and texts in device colours
    // do not.
    const Case cases[] = {{"postscript.pdf", {6, 0}}, {"invisible.pdf", {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckDocNeedsPostScript3 check;
        EXPECT_EQ(check.GetID(), 3183);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        RunListTest::Run(entries, document);
        GOVCheckDocNeedsPostScript3* run = EntryOf<GOVCheckDocNeedsPostScript3>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), c.perPage);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308501);
    }
}

// The texts pdftotext extracts from the file, invisible ones included.
std::string Words(const std::string& file) {
    std::string output;
    shellcommand::RunCommand("pdftotext -raw '" + file + "' - 2>/dev/null", &output);
    return output;
}

TEST_F(PostScriptAndInvisibleTest, TheSelectionPicksWhatIsNeitherFilledNorStroked) {
    GODocument document(pikepdffixtures::PathOf(Fixture("invisible.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GOContent* content = page->GetContent();
    ASSERT_NE(content, nullptr);
    GOVSelectInvisible select;
    EXPECT_EQ(select.GetID(), 4202);
    // In content order: hidden, outlined and filled text; the white and the black square; the
    // image; the form. The path ended without painting or clipping is no object of the content.
    const std::vector<bool> expected = {true, false, false, false, false, false, false};
    std::vector<bool> selected;
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        GOVSelect& base = select;
        content->GetAt(i)->PushSelection(false);
        content->GetAt(i)->Process(base);
        selected.push_back(content->GetAt(i)->IsSelected());
        content->GetAt(i)->Pop();
        content->GetAt(i)->Pop();
    }
    EXPECT_EQ(selected, expected);
}

TEST_F(PostScriptAndInvisibleTest, TheCheckReportsInvisibleTextAndPathsInPagesAndForms) {
    GODocument document(pikepdffixtures::PathOf(Fixture("invisible.pdf")));
    GOVCheckInvisible check;
    EXPECT_EQ(check.GetID(), 3138);
    ASSERT_NE(check.GetSelectVisitor(), nullptr);
    EXPECT_EQ(check.GetSelectVisitor()->GetID(), 4202);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    RunListTest::Run(entries, document);
    GOVCheckInvisible* run = EntryOf<GOVCheckInvisible>(entries);
    ASSERT_NE(run, nullptr);
    // The hidden text of the page and that of the form.
    EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{2}));
    EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308433);
}

TEST_F(PostScriptAndInvisibleTest, TheRemovalDeletesInvisibleObjectsAndPaintsTheSame) {
    const std::string input = Fixture("invisible.pdf");
    const std::string output = Fixture("invisible-removed.pdf");
    const std::string before = Words(input);
    ASSERT_NE(before.find("Hidden"), std::string::npos) << before;
    ASSERT_NE(before.find("in a form"), std::string::npos) << before;
    GOVRemoveInvisible remove;
    EXPECT_EQ(remove.GetID(), 3139);
    remove.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    RunAndSave({&remove}, input, output, entries);
    EXPECT_EQ(mPageInstances, (std::vector<int>{2}));
    EXPECT_EQ(EntryOf<GOVRemoveInvisible>(entries)
                  ->GetRecordConfiguration()
                  ->GetContext()
                  ->GetMessageID(),
              4308434);
    Run("qpdf --check '" + output + "'");
    const std::string after = Words(output);
    EXPECT_EQ(after.find("Hidden"), std::string::npos) << after;
    EXPECT_EQ(after.find("in a form"), std::string::npos) << after;
    EXPECT_NE(after.find("Outlined"), std::string::npos) << after;
    EXPECT_NE(after.find("Filled"), std::string::npos) << after;
    ExpectSameRendering(input, output, 1);
}

TEST_F(PostScriptAndInvisibleTest, TheRemovalLeavesWhatTheSelectionBeforeItLeftOut) {
    const std::string input = Fixture("invisible.pdf");
    const std::string output = Fixture("invisible-paths-only.pdf");
    // Only paths are selected before the removal: the invisible texts stay.
    const GOVSelectType paths(GOObjectKindSet(21));
    GOVRemoveInvisible remove;
    remove.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    RunAndSave({&paths, &remove}, input, output, entries);
    EXPECT_EQ(mPageInstances, (std::vector<int>{0}));
    Run("qpdf --check '" + output + "'");
    const std::string after = Words(output);
    EXPECT_NE(after.find("Hidden"), std::string::npos) << after;
    EXPECT_NE(after.find("in a form"), std::string::npos) << after;
}

TEST_F(PostScriptAndInvisibleTest, TheRemovalExpandsAroundItsSelection) {
    GOVRemoveInvisible remove;
    GTable<GOVisitorBase*> list;
    remove.ExpandInto(list);
    Entries entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    ASSERT_EQ(entries.size(), 5u);
    const int32_t codes[] = {8, 0, 4, 0, 7};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* op = dynamic_cast<const GOVSelectOperator*>(entries[i].get());
        if (codes[i] != 0) {
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->GetCode(), codes[i]);
        }
    }
    EXPECT_NE(dynamic_cast<const GOVSelectInvisible*>(entries[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const GOVRemoveInvisible*>(entries[3].get()), nullptr);
}

} // namespace govpostscriptandinvisibletest
