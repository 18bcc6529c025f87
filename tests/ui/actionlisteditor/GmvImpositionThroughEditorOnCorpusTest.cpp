// The imposition added from the editor's library and configured through its pane (printer
// spreads, a gutter of 10 pt typed into the field), the list saved and reopened, and the reopened
// action run over a four-page corpus file with the document's leave: pdfinfo -box gives the sheet
// boxes, qpdf --json (through the imposition probe) where each placed page sits, and pdftotext
// which page sits on which half.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

namespace gmvimpositionthrougheditoroncorpustest {

class GmvImpositionThroughEditorOnCorpusTest : public windowtest::LibraryPaneEditorTest {
protected:
    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The box of that name of one page (from 1) as pdfinfo reports it: x0 y0 x1 y1.
    static std::array<double, 4> Box(const std::string& file, int page, const std::string& name) {
        const std::string info = Run("pdfinfo -f " + std::to_string(page) + " -l " +
                                     std::to_string(page) + " -box '" + file + "'");
        // "Page    1 MediaBox:", the number right-aligned.
        std::string label = std::to_string(page) + " " + name + ":";
        std::array<double, 4> box{};
        const std::string::size_type at = info.find(label);
        EXPECT_NE(at, std::string::npos) << info;
        if (at != std::string::npos) {
            std::istringstream in(info.substr(at + label.size()));
            for (double& v : box)
                in >> v;
        }
        return box;
    }

    // The words pdftotext finds in a strip of one page, x0 to x1 from the left edge.
    static std::string TextIn(const std::string& file, int page, int x0, int x1) {
        std::string text = Run("pdftotext -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " -x " + std::to_string(x0) + " -y 0 -W " +
                               std::to_string(x1 - x0) + " -H 792 '" + file + "' -");
        std::istringstream in(text);
        std::string word, words;
        while (in >> word)
            words += (words.empty() ? "" : " ") + word;
        return words;
    }
};

TEST_F(GmvImpositionThroughEditorOnCorpusTest, PrinterSpreadsWithATenPointGutter) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfinfo", "pdftotext", pikepdffixtures::kPython);
    // Four pages of 612 x 792 without trim or bleed boxes, each saying "page n".
    const std::string input = testtools::CorpusPath("qpdf/shared-split-01-04.pdf");
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(Box(input, page, "MediaBox"), (std::array<double, 4>{0, 0, 612, 792}));
        ASSERT_EQ(TextIn(input, page, 0, 612), "page " + std::to_string(page));
    }

    const std::unique_ptr<GOVisitorBase> stored =
        AddConfigureAndReopen(4923, "GMOvChangeImposeDocument", [](GMOvVisitorPane* pane) {
            // Reader first, so that choosing printer is a change.
            PaneChild<QRadioButton>(pane, "SpreadType#1")->click();
            PaneChild<QRadioButton>(pane, "SpreadType#0")->click();
            QLineEdit* gutter =
                PaneChild<GvvUnitSpinBoxWithVariable>(pane, "GutterWidth")->findChild<QLineEdit*>();
            gutter->selectAll();
            QTest::keyClicks(gutter, QStringLiteral("10 pt"));
            QTest::keyClick(gutter, Qt::Key_Return);
        });
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*stored, "SpreadType"), 0);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*stored, "GutterWidth"), 10.0);

    const std::string output = mFolder.Path("imposed.pdf");
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            runlistfixture::Entries entries;
            GODocument document(pikepdffixtures::PathOf(input));
            runlistfixture::Expand({stored.get()}, entries);
            runlistfixture::RunOverPages(entries, document);
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        scope.End();
    }
    const std::string check = Run("qpdf --check '" + output + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    EXPECT_NE(Run("pdfinfo '" + output + "'").find("Pages:           2"), std::string::npos);

    // One sheet, two sides: [4 | 1] and [2 | 3]. The sheet is two pages and the gutter wide, its
    // trim and bleed boxes the same (the pages have neither); the left page fills 0 to 612, the
    // right one starts past the gutter at 622.
    const std::array<double, 4> sheet = {0, 0, 1234, 792};
    const struct {
        int page;
        const char* left;
        const char* right;
    } sides[] = {{1, "page 4", "page 1"}, {2, "page 2", "page 3"}};
    const std::string probe =
        Run(std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/document/imposition_probe.py '" + output + "'");
    std::istringstream lines(probe);
    for (const auto& side : sides) {
        SCOPED_TRACE(side.page);
        for (const char* name : {"MediaBox", "TrimBox", "BleedBox"})
            EXPECT_EQ(Box(output, side.page, name), sheet) << name;
        EXPECT_EQ(TextIn(output, side.page, 0, 617), side.left);
        EXPECT_EQ(TextIn(output, side.page, 617, 1234), side.right);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << probe;
        // Each half's placed form, its /BBox on the sheet through /Matrix and cm.
        EXPECT_NE(line.find("L=? 0.000 0.000 612.000 792.000"), std::string::npos) << line;
        EXPECT_NE(line.find("R=? 622.000 0.000 1234.000 792.000"), std::string::npos) << line;
    }
}

} // namespace gmvimpositionthrougheditoroncorpustest
