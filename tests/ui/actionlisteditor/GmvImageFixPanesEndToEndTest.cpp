// The panes of the image re-encoding, re-encoding defaults, resampling, added alternates, image
// filters, removed alternates and tone curves as the action-list editor shows them: each of the
// fourteen actions added from the library (or, where the library offers no row of it, chosen in a
// stored list) gets its own pane; one setting changed through its widget is saved with the list
// and found again when it is reopened. Set in the editor, the compression, resampling and gray
// curve fixes run over corpus pages and pikepdf files as pdfimages and a NumPy model expect.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GColorCurve.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFilterValue.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/ink/GOVChangeColorCurve.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvimagefixpanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

Change Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
Expect ExpectValue(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

Expect ExpectToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(saved.GetID()));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StoredSetting<bool>(saved, key), !StoredSetting<bool>(*fresh, key)) << key;
    };
}

// The channel's curve as text; "" when the action has none.
std::string CurveText(const GOVChangeColorCurve& visitor, const std::string& channel) {
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    const GSmartPtr<GColorCurve>* curve = curves.Find(GBuffer(channel.c_str()));
    return curve && !curve->IsNull() ? GBuffer::ToStdString((*curve)->ToText()) : "";
}

// The edited channel and its curve, shared by the change and the check of one case.
struct CurveEdit {
    std::string channel;
    std::string text;
};

// Bends the curve of the action's first channel (of a channel added where it has none) through
// (0.5, 0.25) and finishes the edit.
Change BendFirstCurve(const std::shared_ptr<CurveEdit>& edit) {
    return [edit](GMOvVisitorPane* pane) {
        auto* editor = pane->findChild<GMOvCurvesEditor*>();
        ASSERT_NE(editor, nullptr);
        auto* visitor = dynamic_cast<GOVChangeColorCurve*>(pane->GetVisitor());
        ASSERT_NE(visitor, nullptr);
        GOVChangeColorCurve::Curves curves;
        visitor->GetCurves(curves);
        const int32_t first = curves.Next(0);
        if (first >= 0) {
            edit->channel = GBuffer::ToStdString(curves.KeyAt(first));
        } else {
            // The custom curves start without channels: one is added in the editor.
            edit->channel = "BuiltIn-Cyan";
            GTable<GBuffer> added;
            added.Append(GBuffer(edit->channel.c_str()));
            editor->AddChannels(added);
        }
        int index = -1;
        for (int32_t i = 0; i < editor->GetChannelNames().GetCount(); ++i)
            if (GBuffer::ToStdString(editor->GetChannelNames()[i]) == edit->channel)
                index = i;
        ASSERT_GE(index, 0);
        GTable<GPointBase<double>> knots;
        knots.Append(GPointBase<double>(0.0, 0.0));
        knots.Append(GPointBase<double>(0.5, 0.25));
        knots.Append(GPointBase<double>(1.0, 1.0));
        GMOvCurvesEditor::CurveRef curve = editor->GetChannelCurve(index);
        ASSERT_FALSE(curve.IsNull());
        BuildSplineCurve(knots, *curve, GTable<int32_t>());
        edit->text = GBuffer::ToStdString(curve->ToText());
        emit editor->EditingFinished();
    };
}

Expect ExpectCurve(const std::shared_ptr<CurveEdit>& edit) {
    return [edit](const GOVisitorBase& saved) {
        auto* curves = dynamic_cast<const GOVChangeColorCurve*>(&saved);
        ASSERT_NE(curves, nullptr);
        ASSERT_FALSE(edit->text.empty());
        EXPECT_EQ(CurveText(*curves, edit->channel), edit->text) << edit->channel;
    };
}

class GmvImageFixPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallFontsImagesVisitors();
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        GOVRemoveFontsImagesVisitors();
    }
};

TEST_F(GmvImageFixPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expect expect;
    };
    std::vector<Case> cases = {
        // ZIP keeps the quality popup's "Medium" place as its last item, "8-bit".
        {2092, "GMOvChangeImageCompression", PickItem("ColorFilter", 2),
         [](const GOVisitorBase& saved) {
             const GAFilter filter = StoredSetting<GAFilter>(saved, "ColorFilter");
             ASSERT_TRUE(filter.IsValid());
             EXPECT_EQ(filter.GetFilterType(), GAFilterImp::kFlate);
             EXPECT_EQ(filter.GetFlateFilterBitsPerComponent(), 8);
         }},
        {4786, "GMOvChangeImageCompressionRules", PickItem("JpegQuality", 1),
         ExpectValue<int32_t>("JpegQuality", 25)},
        {2052, "GMOvChangeImageResolution", Click("ThresholdEnabled"),
         ExpectToggled("ThresholdEnabled")},
        {3231, "GMOvChangeAddImageAlt", Click("ConvertToRGB"), ExpectToggled("ConvertToRGB")},
        {4790, "GMOvChangeImageBrightnessContrast", Type("Brightness", "-40"),
         ExpectValue<double>("Brightness", -40.0)},
        {4795, "GMOvChangeImageGaussianBlur", Type("Radius", "7.5"),
         ExpectValue<double>("Radius", 7.5)},
        {4796, "GMOvChangeImageUnsharpMask", Type("Amount", "250"),
         ExpectValue<int32_t>("Amount", 250)},
    };
    {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(3134));
        ASSERT_NE(fresh, nullptr);
        const int32_t other = (StoredSetting<int32_t>(*fresh, "Keep") + 1) % 3;
        cases.push_back({3134, "GMOvChangeRemoveAlternates", PickItem("Keep", other),
                         ExpectValue<int32_t>("Keep", other)});
    }
    for (int32_t id : {4794, 4809, 4810, 4811, 4812, 4813}) {
        const auto edit = std::make_shared<CurveEdit>();
        cases.push_back({id, "GMOvChangeColorCurve", BendFirstCurve(edit), ExpectCurve(edit)});
    }
    std::set<int32_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            LibraryOffers(c.id) ? AddConfigureAndReopen(c.id, c.paneClass, c.change)
                                : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
        const std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(saved.get(), nullptr));
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->GetVisitorPane()->metaObject()->className(), c.paneClass);
    }
    EXPECT_EQ(covered.size(), 14u);
}

// Decoded samples of two files' images compared pairwise in painting order, leaving out those
// the first file holds as JPEG: the largest difference of any sample, or "sizes" when the images
// differ in number, size or mode.
constexpr const char* kImageFixPanesCompareScript =
    "import sys,glob,subprocess,tempfile\n"
    "from PIL import Image, ImageChops\n"
    "def png(f,d):\n"
    "  subprocess.run(['pdfimages','-png',f,d+'/i'],check=True,capture_output=True)\n"
    "  return sorted(glob.glob(d+'/i-*.png'))\n"
    "rows=subprocess.run(['pdfimages','-list',sys.argv[1]],check=True,capture_output=True,"
    "text=True).stdout.splitlines()[2:]\n"
    "encs=[r.split()[8] for r in rows]\n"
    "a=tempfile.mkdtemp();b=tempfile.mkdtemp()\n"
    "x=png(sys.argv[1],a);y=png(sys.argv[2],b)\n"
    "if len(x)!=len(y) or len(x)!=len(encs) or not x: print('sizes');sys.exit()\n"
    "worst=0\n"
    "for p,q,e in zip(x,y,encs):\n"
    "  if e=='jpeg': continue\n"
    "  i=Image.open(p);j=Image.open(q)\n"
    "  if i.size!=j.size: print('sizes');sys.exit()\n"
    "  i=i.convert('RGB');j=j.convert('RGB')\n"
    "  worst=max([worst]+[hi for lo,hi in ImageChops.difference(i,j).getextrema()])\n"
    "print(worst)\n";

// Set through the editor and saved, the compression fix run over corpus pages writes the
// encodings pdfimages -list shows, the decoded samples unchanged: colour ZIP over colour images
// (a JPEG image among them is re-encoded too), 1-bit CCITT Group 4 over fax images; the
// resampling fix set to average resampling at 150 ppi gives images of 150 ppi.
class GmvImageFixPanesRunTest : public GmvImageFixPanesEndToEndTest {
protected:
    std::unique_ptr<GOVisitorBase> Saved(int32_t id, const char* paneClass, const Change& change) {
        return LibraryOffers(id) ? AddConfigureAndReopen(id, paneClass, change)
                                 : ChooseConfigureAndReopen(id, 1003, paneClass, change);
    }

    // Runs the fix through a run list over the file, the document's leave included, and saves.
    void Run(const GOVisitorBase& fix, const std::string& input, const std::string& output) {
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        configured->SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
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

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    }

    // Per image of pdfimages -list: type, colour, bits, encoding, x-ppi and y-ppi.
    static std::vector<std::vector<std::string>> Listed(const std::string& file) {
        std::istringstream lines(Shell("pdfimages -list '" + file + "'"));
        std::vector<std::vector<std::string>> rows;
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::vector<std::string> row;
            for (std::string word; fields >> word;)
                row.push_back(word);
            if (row.size() >= 14)
                rows.push_back({row[2], row[5], row[7], row[8], row[12], row[13]});
        }
        return rows;
    }

    std::string LargestDifference(const std::string& a, const std::string& b) {
        const std::string script = mFolder.Path("compare.py");
        std::ofstream(script) << kImageFixPanesCompareScript;
        return Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + a + "' '" + b +
                     "'");
    }
};

TEST_F(GmvImageFixPanesRunTest, CompressionAndResamplingOverCorpusPages) {
    QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
    const std::string folder = QZV_CORPUS_DIR "/pdfjs/";
    const std::string colour = folder + "issue11931.pdf";
    const std::string fax = folder + "ccitt_EndOfBlock_false.pdf";
    const std::string indexed = folder + "issue2761.pdf";
    for (const std::string& file : {colour, fax, indexed})
        if (!std::ifstream(file).good())
            GTEST_SKIP() << "no corpus file " << file;

    // Colour ZIP: the colour method popup's third item; 1-bit CCITT Group 4: the 1-bit popup's
    // second.
    const auto zip = Saved(2092, "GMOvChangeImageCompression", [](GMOvVisitorPane* pane) {
        PickItem("ColorFilter", 2)(pane);
        PickItem("SingleBitFilter", 0)(pane);
        PickItem("SingleBitFilter", 1)(pane);
    });
    ASSERT_NE(zip, nullptr);

    const std::string zipped = mFolder.Path("zipped.pdf");
    Run(*zip, colour, zipped);
    const auto before = Listed(colour);
    const auto after = Listed(zipped);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(after.empty());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i][1], "rgb");
        EXPECT_EQ(after[i][3], "image") << "Flate";
    }
    // The samples of the image that was Flate already are unchanged.
    EXPECT_EQ(LargestDifference(colour, zipped), "0");

    // The fax images, re-encoded in Group 4.
    const std::string faxed = mFolder.Path("faxed.pdf");
    Run(*zip, fax, faxed);
    for (const std::vector<std::string>& row : Listed(faxed)) {
        EXPECT_EQ(row[1], "gray");
        EXPECT_EQ(row[2], "1");
        EXPECT_EQ(row[3], "ccitt");
    }
    EXPECT_EQ(Listed(faxed).size(), Listed(fax).size());
    EXPECT_EQ(LargestDifference(fax, faxed), "0");
    const GAFilter singleBit = StoredSetting<GAFilter>(*zip, "SingleBitFilter");
    ASSERT_TRUE(singleBit.IsValid());
    EXPECT_EQ(singleBit.GetCCITTFilterK(), -1) << "Group 4";

    // Average resampling at 150 ppi.
    const auto resample = Saved(2052, "GMOvChangeImageResolution", [](GMOvVisitorPane* pane) {
        PickItem("ResampleMethod", 0)(pane);
        Type("ResamplePPI", "150")(pane);
    });
    ASSERT_NE(resample, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*resample, "ResampleMethod"), 0);
    const std::string resampled = mFolder.Path("resampled.pdf");
    Run(*resample, indexed, resampled);
    const auto big = Listed(indexed);
    const auto small = Listed(resampled);
    ASSERT_EQ(small.size(), big.size());
    // The first image, 298 by 302 samples at 447 by 453 ppi, is resampled; the second is four
    // samples wide, too narrow for a whole number of samples at 150 ppi.
    ASSERT_FALSE(small.empty());
    EXPECT_NEAR(std::stod(small[0][4]), 150, 1);
    EXPECT_NEAR(std::stod(small[0][5]), 150, 1);
}

// The gray curve bent in the editor through (0.5, 0.25), saved and reopened, curves the gray
// image of pikepdf's image file as a NumPy model of the saved curve's segments predicts; the
// images of other spaces keep their samples.
TEST_F(GmvImageFixPanesRunTest, GrayCurveSetInTheEditorFollowsTheModel) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                      " -c 'import numpy' 2>&1") == 0,
             "python3-numpy");
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/ink/make_color_curve_fixtures.py", fixtures));
    ASSERT_NE(fixtures, nullptr);
    const auto edit = std::make_shared<CurveEdit>();
    const auto curve = Saved(4809, "GMOvChangeColorCurve", BendFirstCurve(edit));
    ASSERT_NE(curve, nullptr);
    ExpectCurve(edit)(*curve);
    EXPECT_EQ(edit->channel, "BuiltIn-Gray");

    const std::string input = fixtures->Path("images.pdf");
    const std::string output = mFolder.Path("curved.pdf");
    Run(*curve, input, output);
    const std::string verdicts =
        Shell(std::string(pikepdffixtures::kPython) +
              " " QZV_SOURCE_DIR "/tests/visitors/ink/check_color_curves.py '" + input + "' '" +
              output + "' '" + edit->text + "' gray");
    std::istringstream lines(verdicts);
    int items = 0;
    for (std::string line; std::getline(lines, line); ++items)
        EXPECT_EQ(line.rfind("ok ", 0), 0u) << line;
    // Eleven items, as the fix's own run over the file compares.
    EXPECT_EQ(items, 11);
}

} // namespace gmvimagefixpanesendtoendtest
