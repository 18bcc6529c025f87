// The find-and-replace pane as the action-list editor shows it: the action comes from the text
// module's library group and gets its own pane; the texts and the case switch set through it are
// saved with the list and found again when it is reopened, and the reopened action run over a
// page reportlab wrote in an embedded font replaces what pdftotext reads.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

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
#include "visitors/textedit/GtxModule.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvfindandreplacepaneendtoendtest {

constexpr int32_t kFindAndReplaceId = 4909;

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

class GmvFindAndReplacePaneEndToEndTest : public windowtest::LibraryPaneEditorTest {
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
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_invoice_pages.py",
                                           sFolder);
        EXPECT_TRUE(sFolder);
        return sFolder ? sFolder->Path(name) : std::string();
    }

    // The saved action run as an action list over the file, the result saved.
    void RunAndSave(const GOVisitorBase& saved, const std::string& source,
                    const std::string& target) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&saved}, entries);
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

std::unique_ptr<scratch::ScratchFolder> GmvFindAndReplacePaneEndToEndTest::sFolder;

// "Invoice" replaced by "Receipt" wherever pdftotext read it: in any case with the switch off,
// only as typed with it on.
TEST_F(GmvFindAndReplacePaneEndToEndTest, TheTextsSetThroughThePaneReplaceWhatPdftotextReads) {
    QZV_NEED_TOOLS("pdftotext", "qpdf", "pdffonts", pikepdffixtures::kPython);
    EXPECT_STREQ(FindPaneClassName(kFindAndReplaceId), "GMOvChangeFindAndReplaceText");
    EXPECT_TRUE(LibraryOffers(kFindAndReplaceId));
    const std::string source = Fixture("invoice.pdf");
    // The page's text is in the embedded subset.
    std::string dejaVu;
    for (const std::string& line : ShellLines("pdffonts '" + source + "'"))
        if (line.find("DejaVuSans") != std::string::npos)
            dejaVu = line;
    std::istringstream fields(dejaVu);
    std::vector<std::string> columns;
    for (std::string field; fields >> field;)
        columns.push_back(field);
    ASSERT_GE(columns.size(), 5u) << dejaVu;
    EXPECT_EQ(columns[1], "TrueType");
    EXPECT_EQ(columns[2], "WinAnsi");
    EXPECT_EQ(columns[3], "yes") << "embedded";
    EXPECT_EQ(columns[4], "yes") << "a subset";
    ASSERT_EQ(ShellLines("pdftotext '" + source + "' -"),
              std::vector<std::string>({"Invoice 1001", "Your invoice is attached",
                                        "Receipts are kept", "INVOICE total"}));
    const struct {
        const char* name;
        bool caseSensitive;
        std::vector<std::string> lines;
    } cases[] = {
        {"any case",
         false,
         {"Receipt 1001", "Your Receipt is attached", "Receipts are kept", "Receipt total"}},
        {"as typed",
         true,
         {"Receipt 1001", "Your invoice is attached", "Receipts are kept", "INVOICE total"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> saved = AddConfigureAndReopen(
            kFindAndReplaceId, "GMOvChangeFindAndReplaceText", [&c](GMOvVisitorPane* pane) {
                PaneChild<GvvLineEditWithVariable>(pane, "TextToFind")
                    ->setText(QStringLiteral("Invoice"));
                PaneChild<GvvLineEditWithVariable>(pane, "Replacement")
                    ->setText(QStringLiteral("Receipt"));
                if (c.caseSensitive)
                    PaneChild<GvvCheckBoxWithVariable>(pane, "CaseSensitive")->click();
            });
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), kFindAndReplaceId);
        EXPECT_EQ(Utf8(StoredSetting<GString>(*saved, "TextToFind")), "Invoice");
        EXPECT_EQ(Utf8(StoredSetting<GString>(*saved, "Replacement")), "Receipt");
        EXPECT_EQ(StoredSetting<bool>(*saved, "CaseSensitive"), c.caseSensitive);
        const std::string target = mFolder.Path(std::string("replaced-") +
                                                (c.caseSensitive ? "exact" : "folded") + ".pdf");
        RunAndSave(*saved, source, target);
        EXPECT_EQ(ShellLines("pdftotext '" + target + "' -"), c.lines);
    }
}

} // namespace gmvfindandreplacepaneendtoendtest
