// The panes of the text module's two actions as the action-list editor shows them: both come
// from the library's text group and get their own panes, a phrase set through a pane is saved
// with the list and found again when it is reopened; and the reopened key-phrase selection,
// followed by a remove, run over a page reportlab wrote in an embedded font takes out the texts
// pdftotext read the phrase in, and only those.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "actiontool/GmtActionTool.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/textedit/GtxModule.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvtexteditingpanesendtoendtest {

constexpr int32_t kFindAndReplaceId = 4909;
constexpr int32_t kSelectFindTextId = 4767;
constexpr int32_t kTextCategory = 0x10;

std::vector<std::string> ShellLines(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\f")
            lines.push_back(line);
    return lines;
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GmvTextEditingPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
        ASSERT_TRUE(GtxModuleStart());
    }
    static void TearDownTestSuite() {
        GtxModuleStop();
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        sFolder.reset();
    }

protected:
    static std::string Fixture(const char* name) {
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_key_phrase_pages.py",
                                           sFolder);
        EXPECT_TRUE(sFolder);
        return sFolder ? sFolder->Path(name) : std::string();
    }

    // The actions run as an action list over the file, page by page, the result saved.
    void RunAndSave(const std::vector<const GOVisitorBase*>& actions, const std::string& source,
                    const std::string& target) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand(actions, entries);
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(target));
            ASSERT_NO_THROW(document.Save(nullptr));
        }
        scope.End();
        ShellLines("qpdf --check '" + target + "'");
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GmvTextEditingPanesEndToEndTest::sFolder;

TEST_F(GmvTextEditingPanesEndToEndTest, BothActionsComeFromTheTextGroupWithTheirPanes) {
    const struct {
        int32_t id;
        const char* paneClass;
    } cases[] = {
        {kFindAndReplaceId, "GMOvChangeFindAndReplaceText"},
        {kSelectFindTextId, "GMOvSelectFindText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paneClass);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass);
        EXPECT_TRUE(LibraryOffers(c.id));
        {
            GmtActionTool tool;
            EXPECT_NE(tool.GetCategoryMask(c.id) & kTextCategory, 0);
        }
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, [](GMOvVisitorPane* pane) {
                PaneChild<GvvLineEditWithVariable>(pane, "TextToFind")
                    ->setText(QStringLiteral("total %1 amount"));
            });
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_EQ(Utf8(StoredSetting<GString>(*saved, "TextToFind")), "total %1 amount");
        EXPECT_FALSE(StoredSetting<bool>(*saved, "CaseSensitive"));
    }
}

// "total amount" runs across the first line's two texts: both go, the rest of the page stays; a
// phrase in capitals does the same only with the case switch off.
TEST_F(GmvTextEditingPanesEndToEndTest, TheKeyPhraseSetThroughThePaneSelectsWhatARemoveTakes) {
    QZV_NEED_TOOLS("pdftotext", "qpdf", "pdffonts", pikepdffixtures::kPython);
    const std::string source = Fixture("keyphrase.pdf");
    bool embedded = false;
    for (const std::string& line : ShellLines("pdffonts '" + source + "'"))
        embedded = embedded || (line.find("DejaVuSans") != std::string::npos &&
                                line.find(" yes yes ") != std::string::npos);
    EXPECT_TRUE(embedded) << "the page's text is in an embedded subset";
    ASSERT_EQ(ShellLines("pdftotext '" + source + "' -"),
              std::vector<std::string>(
                  {"Pay the total amount due", "Thank you for your order", "Other block stays"}));
    const struct {
        const char* name;
        const char* phrase;
        bool caseSensitive;
        std::vector<std::string> lines;
    } cases[] = {
        {"as typed", "total amount", true, {"Thank you for your order", "Other block stays"}},
        {"capitals, any case",
         "TOTAL AMOUNT",
         false,
         {"Thank you for your order", "Other block stays"}},
        {"capitals, as typed",
         "TOTAL AMOUNT",
         true,
         {"Pay the total amount due", "Thank you for your order", "Other block stays"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> saved = AddConfigureAndReopen(
            kSelectFindTextId, "GMOvSelectFindText", [&c](GMOvVisitorPane* pane) {
                PaneChild<GvvLineEditWithVariable>(pane, "TextToFind")
                    ->setText(QString::fromUtf8(c.phrase));
                if (c.caseSensitive)
                    PaneChild<GvvCheckBoxWithVariable>(pane, "CaseSensitive")->click();
            });
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(Utf8(StoredSetting<GString>(*saved, "TextToFind")), c.phrase);
        EXPECT_EQ(StoredSetting<bool>(*saved, "CaseSensitive"), c.caseSensitive);
        const GOVDefaultRemove remove;
        const GOVSelectOperator pop(GOVSelectOperator::kRemoveTop);
        const std::string target = mFolder.Path("selected-" + std::to_string(&c - cases) + ".pdf");
        RunAndSave({saved.get(), &remove, &pop}, source, target);
        EXPECT_EQ(ShellLines("pdftotext '" + target + "' -"), c.lines);
    }
}

} // namespace gmvtexteditingpanesendtoendtest
