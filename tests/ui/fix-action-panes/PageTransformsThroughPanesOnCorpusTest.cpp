// The page-content transforms and the page-box scaling configured through their panes, stored
// and read back as an action list keeps them, then run over a corpus page (the centring over a
// page pikepdf writes with a trim box of its own): mutool trace of the input and of the saved
// result shows every object's matrix changed by the expected page matrix, and pdfinfo -box shows
// the page boxes halved.
#include "core/memory/GConcreteValueImp.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/fix-action-panes/GMOvChangeFlipPageContents.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContToCenter.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContents.h"
#include "ui/fix-action-panes/GMOvChangeRotPageCont.h"
#include "ui/fix-action-panes/GMOvChangeTransformPageBox.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace pagetransformsthroughpanesoncorpustest {

// A PDF matrix [a b c d e f], applied to row vectors.
using Matrix = std::array<double, 6>;

Matrix Times(const Matrix& l, const Matrix& r) {
    return {l[0] * r[0] + l[1] * r[2],        l[0] * r[1] + l[1] * r[3],
            l[2] * r[0] + l[3] * r[2],        l[2] * r[1] + l[3] * r[3],
            l[4] * r[0] + l[5] * r[2] + r[4], l[4] * r[1] + l[5] * r[3] + r[5]};
}

Matrix Inverse(const Matrix& m) {
    const double det = m[0] * m[3] - m[1] * m[2];
    return {m[3] / det,
            -m[1] / det,
            -m[2] / det,
            m[0] / det,
            (m[2] * m[5] - m[3] * m[4]) / det,
            (m[1] * m[4] - m[0] * m[5]) / det};
}

class PageTransformsThroughPanesOnCorpusTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
    }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the stored action over every page of the input as an action list does and saves the
    // result, which qpdf must accept.
    static void FixAndSave(const GOVisitorBase& action, const std::string& input,
                           const std::string& output) {
        runlistfixture::Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand({&action}, entries);
        runlistfixture::RunOverPages(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Run("qpdf --check '" + output + "'");
    }

    // The matrices mutool trace gives the objects of page 1, in painting order.
    static std::vector<Matrix> TraceMatrices(const std::string& file) {
        const std::string trace = Run("mutool trace '" + file + "' 1");
        static const testregex::Regex kTransform("transform=\"([^\"]*)\"");
        std::vector<Matrix> out;
        for (const testregex::Match& matched : kTransform.FindAll(trace)) {
            std::istringstream in(matched[1]);
            Matrix m{};
            for (double& v : m)
                in >> v;
            out.push_back(m);
        }
        return out;
    }

    // Page 1's box of that name as pdfinfo reports it: x0 y0 x1 y1.
    static std::array<double, 4> Box(const std::string& file, const std::string& name) {
        const std::string info = Run("pdfinfo -f 1 -l 1 -box '" + file + "'");
        std::array<double, 4> box{};
        const std::string::size_type at = info.find(name + ":");
        EXPECT_NE(at, std::string::npos) << info;
        if (at != std::string::npos) {
            std::istringstream in(info.substr(at + name.size() + 1));
            for (double& v : box)
                in >> v;
        }
        return box;
    }

    // Every object's matrix in the output is its input matrix with the page matrix m applied
    // to the content beneath the device transform mutool puts on the unturned page.
    void ExpectContentChangedBy(const std::string& input, const std::string& output,
                                const Matrix& m) {
        const std::array<double, 4> crop = Box(input, "CropBox");
        const Matrix device = {1, 0, 0, -1, -crop[0], crop[3]};
        const std::vector<Matrix> before = TraceMatrices(input);
        const std::vector<Matrix> after = TraceMatrices(output);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            const Matrix expected = Times(Times(Times(before[i], Inverse(device)), m), device);
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(after[i][k], expected[k], 1e-4) << k;
        }
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    scratch::ScratchFolder mFolder;
};

const char* const kCorpusPage = "qpdf/fxo-smallbig.pdf";

TEST_F(PageTransformsThroughPanesOnCorpusTest, MoveFlipAndRotateChangeTheContentMatrix) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "mutool", "pdfinfo");
    const std::string input = testtools::CorpusPath(kCorpusPage);
    // The page is not turned and its boxes are [0 0 306 396].
    EXPECT_EQ(Box(input, "MediaBox"), (std::array<double, 4>{0, 0, 306, 396}));
    const struct {
        int32_t id;
        const char* name;
        std::function<void(GOVisitorBase*)> configure;
        Matrix expected;
    } cases[] = {
        {1056,
         "move",
         [](GOVisitorBase* visitor) {
             GMOvChangeMovePageContents pane(visitor, nullptr);
             pane.findChild<GvvUnitSpinBoxWithVariable*>("TransformX")->setValue(36);
             pane.findChild<GvvUnitSpinBoxWithVariable*>("TransformY")->setValue(-18);
         },
         {1, 0, 0, 1, 36, -18}},
        // Mirrored across the media box's centre line x = 153.
        {2067,
         "flip",
         [](GOVisitorBase* visitor) {
             GMOvChangeFlipPageContents pane(visitor, nullptr);
             pane.findChild<QAbstractButton*>("OperationType#1")->click();
             pane.findChild<QAbstractButton*>("OperationType#0")->click();
             pane.findChild<QComboBox*>("PageBoxType")->setCurrentIndex(0);
         },
         {-1, 0, 0, 1, 306, 0}},
        // A quarter turn counterclockwise about the media box's centre (153, 198):
        // (x, y) -> (351 - y, x + 45).
        {2068,
         "rotate",
         [](GOVisitorBase* visitor) {
             GMOvChangeRotPageCont pane(visitor, nullptr);
             pane.findChild<GvvLineEditWithVariable*>("TransformX")->setText("45");
             pane.findChild<GvvLineEditWithVariable*>("TransformX")->setText("90");
             pane.findChild<QComboBox*>("ReferenceCorner")->setCurrentIndex(4);
             pane.findChild<QComboBox*>("ReferenceCorner")->setCurrentIndex(0);
         },
         {0, 1, -1, 0, 351, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        c.configure(visitor.get());
        const auto stored = ReadBack(*visitor);
        ASSERT_NE(stored, nullptr);
        const std::string output = mFolder.Path(std::string(c.name) + ".pdf");
        FixAndSave(*stored, input, output);
        ExpectContentChangedBy(input, output, c.expected);
    }
}

// Content whose box is [50 60 150 120] centred in the trim box [20 40 300 340] of a 400 by 400
// page moves by (160 - 100, 190 - 90).
TEST_F(PageTransformsThroughPanesOnCorpusTest, CentringInTheTrimBoxMovesTheContent) {
    QZV_NEED_TOOLS("qpdf", "mutool", "pdfinfo", pikepdffixtures::kPython);
    const std::string input = mFolder.Path("trimmed.pdf");
    Run(std::string(pikepdffixtures::kPython) +
        " -c \"import pikepdf,sys\nfrom pikepdf import Array, Dictionary, Name\n"
        "pdf = pikepdf.new()\n"
        "pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, "
        "MediaBox=Array([0, 0, 400, 400]), TrimBox=Array([20, 40, 300, 340]), "
        "Contents=pdf.make_stream(b'1 0 0 rg 50 60 100 60 re f'))))\n"
        "pdf.save(sys.argv[1])\" '" +
        input + "'");
    const auto visitor = Create<GOVisitorBase>(1049);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvChangeMovePageContToCenter pane(visitor.get(), nullptr);
        auto* box = pane.findChild<QComboBox*>("PageBoxType");
        ASSERT_EQ(box->itemText(3), QStringLiteral("trim box"));
        box->setCurrentIndex(3);
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*stored, "PageBoxType"), GOPage::PageBoxType(4));
    const std::string output = mFolder.Path("centred.pdf");
    FixAndSave(*stored, input, output);
    ExpectContentChangedBy(input, output, {1, 0, 0, 1, 60, 100});
}

// The page boxes scaled to 50 % about the media box's lower-left corner, the origin: every box
// pdfinfo reports is halved.
TEST_F(PageTransformsThroughPanesOnCorpusTest, PageBoxScalingAtHalfHalvesTheBoxes) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    const std::string input = testtools::CorpusPath("qpdf/boxes.pdf");
    const auto visitor = Create<GOVisitorBase>(4702);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvChangeTransformPageBox pane(visitor.get(), nullptr);
        pane.findChild<GvvLineEditWithVariable*>("ScaleX")->setText("50");
        pane.findChild<GvvLineEditWithVariable*>("ScaleY")->setText("50");
        ASSERT_EQ(pane.findChild<QComboBox*>("ReferenceCorner")->currentText(),
                  QStringLiteral("lower left"));
        ASSERT_EQ(pane.findChild<QComboBox*>("PageBoxType")->currentText(),
                  QStringLiteral("media box"));
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*stored, "ScaleX"), 50);
    const std::string output = mFolder.Path("halved.pdf");
    FixAndSave(*stored, input, output);
    EXPECT_EQ(Box(input, "MediaBox")[0], 0);
    EXPECT_EQ(Box(input, "MediaBox")[1], 0);
    for (const char* name : {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"}) {
        SCOPED_TRACE(name);
        const std::array<double, 4> before = Box(input, name);
        const std::array<double, 4> after = Box(output, name);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(after[k], before[k] / 2, 0.005) << k;
    }
}

} // namespace pagetransformsthroughpanesoncorpustest
