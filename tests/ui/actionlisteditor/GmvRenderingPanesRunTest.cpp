// The page-to-bitmap fix, the rasterise-selection fix and the barcode check set through their
// panes in the action-list editor, saved, reopened and run over pages:
// - the page-to-bitmap fix at 150 ppi over a corpus page: pdfimages -list shows the page as
//   images of 150 ppi whose width is the page's at that resolution (pdfinfo's page size);
// - the rasterise-selection fix at 150 ppi behind a selection of the line art of corpus pages:
//   one image of 150 ppi as large as the selection at that resolution, the page where the line
//   art fills it (pdfinfo), the box of the marks Ghostscript's bbox device finds where not
//   (strokes of two colour spaces with the pane forcing one image);
// - the barcode check with only "QR Code" enabled over pages reportlab drew with QR codes and
//   EAN-13 symbols (tests/ui/actionlisteditor/make_qr_ean_pages.py): it reports on each page
//   the QR codes zbarimg reads from pdftoppm's render of the page, and none of the EAN-13
//   symbols zbarimg reads there too.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/encodings/GEncoding.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/library/GOVSelectType.h"

#include <QCheckBox>
#include <QListWidget>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gmvrenderingpanesruntest {

using windowtest::PaneChild;

class GmvRenderingPanesRunTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallFontsImagesVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
    }

protected:
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the actions in order through a run list over the file, the document's leave
    // included, and saves.
    static void Run(const std::vector<const GOVisitorBase*>& actions, const std::string& input,
                    const std::string& output) {
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(input));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        scope.End();
    }

    static void Run(const GOVisitorBase& fix, const std::string& input, const std::string& output) {
        Run(std::vector<const GOVisitorBase*>{&fix}, input, output);
    }

    // pdfinfo's size of the first page in points: "Page    1 size: 612 x 792 pts (letter)".
    static std::pair<double, double> PageSize(const std::string& file) {
        std::istringstream info(Shell("pdfinfo -f 1 -l 1 '" + file + "'"));
        std::pair<double, double> size(0, 0);
        for (std::string line; std::getline(info, line);)
            if (line.rfind("Page    1 size:", 0) == 0) {
                std::string by;
                std::istringstream(line.substr(15)) >> size.first >> by >> size.second;
            }
        return size;
    }

    // The rows of pdfimages -list for the first page that list images (not their soft masks),
    // split into words.
    static std::vector<std::vector<std::string>> Images(const std::string& file) {
        std::istringstream listed(Shell("pdfimages -f 1 -l 1 -list '" + file + "'"));
        std::vector<std::vector<std::string>> images;
        std::string line;
        std::getline(listed, line);
        std::getline(listed, line);
        while (std::getline(listed, line)) {
            std::istringstream fields(line);
            std::vector<std::string> row;
            for (std::string word; fields >> word;)
                row.push_back(word);
            if (row.size() >= 14 && row[2] == "image")
                images.push_back(row);
        }
        return images;
    }
};

TEST_F(GmvRenderingPanesRunTest, RenderPageAt150PpiGivesImagesOfThePageAt150Ppi) {
    QZV_NEED_TOOLS("pdfimages", "pdfinfo");
    const std::string input = QZV_CORPUS_DIR "/pdfjs/issue11931.pdf";
    if (!std::ifstream(input).good())
        GTEST_SKIP() << "no corpus file " << input;
    const auto fix = AddConfigureAndReopen(4744, "GMOvChangeRenderPage", [](GMOvVisitorPane* pane) {
        auto* resolution = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("RenderPPI"));
        ASSERT_NE(resolution, nullptr);
        resolution->setText(QStringLiteral("150"));
    });
    ASSERT_NE(fix, nullptr);
    const std::string output = mFolder.Path("rendered.pdf");
    Run(*fix, input, output);

    const double width = PageSize(output).first;
    ASSERT_GT(width, 0);
    const auto images = Images(output);
    for (const std::vector<std::string>& row : images) {
        SCOPED_TRACE(row[0] + " " + row[3] + " x " + row[4]);
        EXPECT_EQ(row[12], "150");
        EXPECT_EQ(row[13], "150");
        EXPECT_NEAR(std::stod(row[3]), width * 150.0 / 72.0, 1.0);
    }
    EXPECT_GE(images.size(), 1u);
}

// Ghostscript's bbox device's box of the marks of the first page: x0 y0 x1 y1 in points.
std::vector<double> MarksBox(const std::string& file) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -dFirstPage=1 "
                                       "-dLastPage=1 -sDEVICE=bbox '" +
                                           file + "' 2>&1",
                                       &output),
              0)
        << output;
    std::istringstream lines(output);
    std::vector<double> box;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("%%HiResBoundingBox:", 0) == 0) {
            std::istringstream numbers(line.substr(19));
            for (double value = 0; numbers >> value;)
                box.push_back(value);
        }
    return box;
}

// The pixels at 150 ppi that marks from a to b span along one side of the page (points from the
// edge the pixel grid starts at): the fix rounds the area out to whole pixels.
int RoundedOut(double a, double b) {
    return int(std::ceil(b * 150.0 / 72.0 - 1e-6) - std::floor(a * 150.0 / 72.0 + 1e-6));
}

// The line art of a page selected, the rasterise fix set to 150 ppi in its pane makes one image
// of it at 150 ppi as large as the selection at that resolution, rounded out to whole pixels
// (within a pixel); strokes of two colour spaces make one image only when the pane forces it.
TEST_F(GmvRenderingPanesRunTest, RasteriseSelectionAt150PpiGivesAnImageOfTheSelectionAt150Ppi) {
    QZV_NEED_TOOLS("pdfimages", "pdfinfo", "gs");
    const std::unique_ptr<GOVisitorBase> lineArt(CreateVisitor(GOVSelectType::kLineArtID));
    ASSERT_NE(lineArt, nullptr);
    const auto at150 = [](GMOvVisitorPane* pane) {
        if (auto* resolution = PaneChild<GvvLineEditWithVariable>(pane, "Resolution"))
            resolution->setText(QStringLiteral("150"));
    };
    const auto fix = AddConfigureAndReopen(4883, "GMOvChangeRasteriseSelection", at150);
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(windowtest::StoredSetting<int32_t>(*fix, "Resolution"), 150);
    const auto single =
        AddConfigureAndReopen(4883, "GMOvChangeRasteriseSelection", [&](GMOvVisitorPane* pane) {
            at150(pane);
            if (auto* box = PaneChild<QCheckBox>(pane, "ForceIntoSingleImage"))
                box->click();
        });
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(windowtest::StoredSetting<bool>(*single, "ForceIntoSingleImage"));
    EXPECT_TRUE(windowtest::StoredSetting<bool>(*single, "BlendTo"));

    const struct {
        const char* file;
        const char* what;
        bool fillsPage;
        bool forceSingle;
        const char* colour;
    } cases[] = {
        {"colors.pdf", "line art over the whole page: the image is the page's", true, false, "rgb"},
        {"issue7847_radial.pdf", "a shading-filled rectangle within the page", false, false, "rgb"},
        {"gradientfill.pdf", "a shading-filled rectangle with opaque constant alpha", false, false,
         "rgb"},
        {"close-path-bug.pdf", "gray and RGB strokes forced into one image", false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string input = std::string(QZV_CORPUS_DIR "/pdfjs/") + c.file;
        if (!std::ifstream(input).good())
            GTEST_SKIP() << "no corpus file " << input;
        ASSERT_TRUE(Images(input).empty()) << "the page holds line art only";
        const std::string output = mFolder.Path(std::string("rasterised-") + c.file);
        Run({lineArt.get(), c.forceSingle ? single.get() : fix.get()}, input, output);

        const auto page = PageSize(input);
        ASSERT_GT(page.first, 0);
        double width = page.first * 150.0 / 72.0;
        double height = page.second * 150.0 / 72.0;
        if (!c.fillsPage) {
            const std::vector<double> box = MarksBox(input);
            ASSERT_EQ(box.size(), 4u);
            ASSERT_LT(box[2] - box[0], page.first - 10) << "the marks lie within the page";
            width = RoundedOut(box[0], box[2]);
            // Pixel rows run down from the page's top.
            height = RoundedOut(page.second - box[3], page.second - box[1]);
        }
        const auto images = Images(output);
        ASSERT_EQ(images.size(), 1u);
        const std::vector<std::string>& row = images[0];
        EXPECT_EQ(row[12], "150");
        EXPECT_EQ(row[13], "150");
        EXPECT_NEAR(std::stod(row[3]), width, 1.0);
        EXPECT_NEAR(std::stod(row[4]), height, 1.0);
        if (c.colour) {
            EXPECT_EQ(row[5], c.colour);
        }
    }
}

// What zbarimg reads from pdftoppm's grey render of the page (1 up) at the resolution: the
// texts of each symbology it names ("QR-Code", "EAN-13").
std::map<std::string, std::set<std::string>> Zbar(const std::string& file, int page, int resolution,
                                                  const std::string& render) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("pdftoppm -gray -r " + std::to_string(resolution) + " -f " +
                                           std::to_string(page) + " -l " + std::to_string(page) +
                                           " -singlefile '" + file + "' '" + render + "' 2>&1",
                                       &output),
              0)
        << output;
    output.clear();
    shellcommand::RunCommand("zbarimg -q '" + render + ".pgm' 2>/dev/null", &output);
    std::map<std::string, std::set<std::string>> read;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            read[line.substr(0, colon)].insert(line.substr(colon + 1));
    }
    return read;
}

std::set<std::string> Texts(const GrRecord* record, const char* key) {
    std::set<std::string> texts;
    for (const GrValueRef& value : finding::ValuesUnder(record, key))
        if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
            texts.insert(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
    return texts;
}

// Only "QR Code" left checked in the pane (and "Multiple" on, for a page with two codes), the
// check reports on each page exactly the QR codes zbarimg reads there, none of the EAN-13
// symbols zbarimg reads as well; the page with an EAN-13 symbol alone reports no code.
TEST_F(GmvRenderingPanesRunTest, BarcodeCheckWithOnlyQrCodeReportsTheQrCodesZbarimgReads) {
    QZV_NEED_TOOLS("zbarimg", "pdftoppm", pikepdffixtures::kPython);
    QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                      " -c 'import reportlab' 2>&1") == 0,
             "python3-reportlab");
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_qr_ean_pages.py", fixtures));
    ASSERT_NE(fixtures, nullptr);
    const std::string input = fixtures->Path("codes.pdf");

    const auto saved =
        AddConfigureAndReopen(4884, "GMOvCheckScanBarcode", [](GMOvVisitorPane* pane) {
            auto* selectAll = PaneChild<QCheckBox>(pane, "SelectAll");
            auto* list = PaneChild<QListWidget>(pane, "BarcodeTypes");
            auto* multiple = PaneChild<QCheckBox>(pane, "Multiple");
            ASSERT_TRUE(selectAll && list && multiple);
            ASSERT_EQ(selectAll->checkState(), Qt::Checked);
            selectAll->click();
            ASSERT_EQ(selectAll->checkState(), Qt::Unchecked);
            const QList<QListWidgetItem*> qr =
                list->findItems(QStringLiteral("QR Code"), Qt::MatchExactly);
            ASSERT_EQ(qr.size(), 1);
            qr[0]->setCheckState(Qt::Checked);
            if (!multiple->isChecked())
                multiple->click();
        });
    ASSERT_NE(saved, nullptr);
    const auto* check = dynamic_cast<const GOVCheckScanBarcode*>(saved.get());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->GetMultiple());
    EXPECT_EQ(GString::ToStdString(check->SingleSelectedTypeName(), GUtf8EncodingGet()), "QR Code");
    for (const auto& format : check->GetFormatMap())
        EXPECT_EQ(format.second, format.first == 12) << format.first;

    // The check's run: its texts and types of each page.
    runlistfixture::Entries entries;
    runlistfixture::Expand({check}, entries);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        entry->SetSeverity(GrDefaultLogging::kWarning);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    {
        GODocument document(pikepdffixtures::PathOf(input));
        ASSERT_EQ(document.GetPageCount(), 3);
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        auto* run = runlistfixture::EntryOf<GOVCheckScanBarcode>(entries);
        ASSERT_NE(run, nullptr);
        GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
        ASSERT_NE(slice, nullptr);
        size_t qrCodes = 0;
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const auto read = Zbar(input, page + 1, check->GetResolution(),
                                   mFolder.Path("page-" + std::to_string(page + 1)));
            const auto ean = read.find("EAN-13");
            ASSERT_NE(ean, read.end()) << "each page carries an EAN-13 symbol zbarimg reads";
            const auto qr = read.find("QR-Code");
            const std::set<std::string> expected =
                qr != read.end() ? qr->second : std::set<std::string>();
            qrCodes += expected.size();

            const GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(pages[page].Get());
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(run->GetFoundRecord());
            EXPECT_EQ(Texts(record, "BarcodeValue"), expected);
            const std::set<std::string> types =
                expected.empty() ? std::set<std::string>() : std::set<std::string>{"QR Code"};
            EXPECT_EQ(Texts(record, "BarcodeType"), types);
            for (const std::string& symbol : ean->second)
                EXPECT_EQ(Texts(record, "BarcodeValue").count(symbol), 0u) << symbol;
        }
        EXPECT_EQ(qrCodes, 3u) << "zbarimg reads the three QR codes reportlab drew";
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishRun();
    }
    scope.End();
}

} // namespace gmvrenderingpanesruntest
