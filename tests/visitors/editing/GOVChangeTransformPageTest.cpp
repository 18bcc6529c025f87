// The page content transforms and the page-box scale run as action lists over files pikepdf
// wrote; pdftoppm renders each output like the page pikepdf made by wrapping the content in the
// expected matrix, pikepdf and qpdf --json read the scaled boxes, and qpdf accepts every output.
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/editing/GOVChangeTransformPageBox.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace govchangetransformpagetest {

using runlistfixture::Entries;

// The stored type is deduced from the argument, so the caller's literal decides it: 90.0 makes a
// double, false a bool, and int32_t(11) names its integer type outright.
template <class T>
GSharedObject<GValueImp> Setting(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Tests that need a real file go through RunAndSave, which leaves its results in two places: the
// saved PDF, judged by outside programs, and mInstances, the number of findings. The fixtures live
// in one scratch folder shared by the suite, so each test writes its outputs there under names of
// its own.
class TransformPageTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The first test of the suite writes the fixtures; later ones find the pointer set and
        // reuse the folder.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_transform_fixtures.py",
                                           sFolder);
        // Fixture dereferences the folder without a check. A fatal failure in SetUp keeps
        // GoogleTest from running the test body, so a null folder gets no further than this.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Error output is folded into the returned text, so a failure shows the tool's own message,
    // and a stray warning breaks the tests that compare the text exactly. A non-zero exit is a
    // non-fatal failure: the caller still gets the text and goes on.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // T is the concrete action type because the run works on entries expanded from the action, and
    // EntryOf<T> has to find the matching one again to read its findings. The steps are expand,
    // run, count, commit the pages, save, then check the written file.
    template <class T>
    void RunAndSave(const std::string& input, const std::string& output, const T& action) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The findings belong to the expanded entry, not to the action passed in. If the list
        // holds no entry of this type, Instances is handed a null configuration.
        T* fix = runlistfixture::EntryOf<T>(entries);
        mInstances = Instances(document, fix ? fix->GetRecordConfiguration() : nullptr);
        // Pages are committed before the save because everything but the finding count is judged
        // from the written file.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        // The check counts through its exit status, which Shell expects to be 0; qpdf also exits
        // non-zero when it has mere warnings.
        Shell("qpdf --check '" + output + "'");
    }

    // Gives the share, from 0 to 1, of first-page pixels whose largest channel difference exceeds
    // 24 of 255, which lets antialiased edges pass. At 36 dpi a 400 by 400 point page is 200 by
    // 200 pixels, so a share of 0.01 stands for 400 pixels. The images land beside the PDFs; the
    // suffix -page-1 suits files of fewer than ten pages, since pdftoppm pads the number for
    // longer ones.
    static double OffPixels(const std::string& a, const std::string& b) {
        Shell("pdftoppm -r 36 '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 36 '" + b + "' '" + b + "-page'");
        // The size assert comes before the comparison so that a changed page size fails by itself,
        // with both sizes in the message, and cannot pass as a small difference.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>24)/float(len(d)))\" '" +
            a + "-page-1.ppm' '" + b + "-page-1.ppm'");
        return std::stod(out);
    }

    // Holds the findings of the latest RunAndSave only, so a test reads it before running again.
    int mInstances = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> TransformPageTest::sFolder;

// Builds an action from its operation number with everything else neutral. As the cases below use
// them, 1 centres, 2 to 5 move to a corner, 6 shrinks, 8 fits, 10 and 11 flip, and 12 rotates. An
// operation that needs more, such as the angle for 12, gets it afterwards through SetSetting and
// LoadSettings.
GOVChangeTransformPage Operation(int32_t operation) {
    return GOVChangeTransformPage(operation, 0, GRectBase<double>(0, 0, 0, 0), GOPage::kMediaBox,
                                  true);
}

// Each operation against the content pikepdf wrapped in the expected matrix; the form moves as
// a whole.
TEST_F(TransformPageTest, EachOperationTransformsThePageContent) {
    // The name also picks the files: "center" writes center-out.pdf and is compared with
    // center-expected.pdf, so a new case needs an expected page of that name from the fixture
    // script.
    const struct {
        const char* name;
        std::function<GOVChangeTransformPage()> make;
        // Cases that give no third value run on this page.
        const char* input = "content.pdf";
    } kCases[] = {
        {"center", [] { return Operation(1); }},
        {"upper-left", [] { return Operation(2); }},
        {"lower-right", [] { return Operation(5); }},
        // The flip's second type is reached only through the setting.
        {"flip-vertically",
         [] {
             GOVChangeTransformPage t = Operation(10);
             t.SetSetting(GBuffer("OperationType"), Setting(int32_t(11)));
             t.LoadSettings();
             return t;
         }},
        // On a page shown turned, the corner is the displayed one.
        {"rotated-upper-left", [] { return Operation(2); }, "rotated.pdf"},
        {"lower-left-horizontal",
         [] {
             // With the vertical direction off, the move to the lower-left corner may change only
             // the horizontal position.
             GOVChangeTransformPage t = Operation(4);
             t.SetSetting(GBuffer("TransformVertically"), Setting(false));
             t.LoadSettings();
             return t;
         }},
        {"upper-right", [] { return Operation(3); }},
        {"shrink", [] { return Operation(6); }},
        {"fit", [] { return Operation(8); }},
        {"move", [] { return GOVChangeTransformPage(GPointBase<double>(10, 20), true); }},
        {"scale",
         [] { return GOVChangeTransformPage(0.5, 0.5, 1, GOPage::kMediaBox, true, false); }},
        {"flip", [] { return Operation(10); }},
        {"rotate",
         [] {
             // For a rotation, TransformX carries the angle in degrees.
             GOVChangeTransformPage t = Operation(12);
             t.SetSetting(GBuffer("TransformX"), Setting(90.0));
             t.LoadSettings();
             return t;
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVChangeTransformPage transform = c.make();
        transform.SetSeverity(GrDefaultLogging::kWarning);
        const std::string output = Fixture(std::string(c.name) + "-out.pdf");
        RunAndSave(Fixture(c.input), output, transform);
        // Two bounds work together: under 1 % of the pixels may differ from the expected page, and
        // over 0.1 % must differ from the input. The second keeps an action that did nothing from
        // passing on a page whose expected change is small.
        EXPECT_LT(OffPixels(output, Fixture(std::string(c.name) + "-expected.pdf")), 0.01);
        EXPECT_GT(OffPixels(output, Fixture(c.input)), 0.001);
        EXPECT_EQ(mInstances, 1);
    }
}

// Content centred within a point, and a page without objects under scale to fit, stay as they
// are and report nothing.
TEST_F(TransformPageTest, PagesThatNeedNothingOrHaveNoFactorStay) {
    const struct {
        const char* name;
        int32_t operation;
        const char* input;
    } kCases[] = {
        {"already centred", 1, "centred.pdf"},
        {"empty page fitted", 8, "empty.pdf"},
        {"empty page shrunk", 6, "empty.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVChangeTransformPage transform = Operation(c.operation);
        transform.SetSeverity(GrDefaultLogging::kWarning);
        // Both empty-page cases write same-empty.pdf; that works because each output is compared
        // before the next case replaces it.
        const std::string output = Fixture(std::string("same-") + c.input);
        RunAndSave(Fixture(c.input), output, transform);
        // Far stricter than the bound for transformed pages: on a 400 by 400 point page, 0.0001 of
        // the 40000 pixels is 4, so at most 3 may differ.
        EXPECT_LT(OffPixels(output, Fixture(c.input)), 0.0001);
        EXPECT_EQ(mInstances, 0);
    }
}

// Calls ComputeMatrix directly with a frame and a content box, without a document. A false result
// means there is no matrix to apply.
TEST(GOVChangeTransformPageMatrixTest, FitsLeaveDegenerateContentAndGivenRectanglesCount) {
    const GRectBase<double> frame(0, 0, 400, 400);
    GMatrix m;
    for (int32_t operation : {6, 8}) {
        SCOPED_TRACE(operation);
        const GOVChangeTransformPage fit = Operation(operation);
        EXPECT_FALSE(fit.ComputeMatrix(frame, GRectBase<double>(0, 0, 0, 0), m));
        // One collapsed side is enough to refuse: this box is 40 high but has no width, so a
        // horizontal factor would divide by zero.
        EXPECT_FALSE(fit.ComputeMatrix(frame, GRectBase<double>(10, 10, 10, 50), m));
        EXPECT_FALSE(fit.ComputeMatrix(frame, GRectBase<double>(-HUGE_VAL, 0, 100, 100), m));
    }
    // Shrinking content larger than the frame scales it down and centres it.
    ASSERT_TRUE(Operation(6).ComputeMatrix(frame, GRectBase<double>(0, 0, 800, 400), m));
    // The factors are 400/800 = 0.5 across and 400/400 = 1 up, and the smaller serves both. The
    // content becomes 400 by 200, which leaves 200 of the frame's height, half of it below: hence
    // the offset of 100.
    EXPECT_TRUE(m.IsNearlyEqual(GMatrix(0.5, 0, 0, 0.5, 0, 100)));
    // A quarter turn is exact.
    GOVChangeTransformPage rotate = Operation(12);
    rotate.SetSetting(GBuffer("TransformX"), Setting(90.0));
    rotate.LoadSettings();
    ASSERT_TRUE(rotate.ComputeMatrix(frame, frame, m));
    // Compared exactly on purpose: the cosine of 90 degrees taken in floating point is a tiny
    // non-zero number, which would fail here. With mB at 1 the frame's bottom edge turns upright,
    // and the shift of 400 brings the turned frame back onto itself.
    EXPECT_EQ(m.mA, 0);
    EXPECT_EQ(m.mB, 1);
    EXPECT_EQ(m.mE, 400);
    // Scaling about the frame's anchor keeps that anchor in place.
    GOVChangeTransformPage aboutFrame(2, 2, 4, GOPage::kMediaBox, true, true);
    ASSERT_TRUE(aboutFrame.ComputeMatrix(frame, GRectBase<double>(10, 10, 20, 20), m));
    EXPECT_TRUE(m.IsNearlyEqual(GMatrix(2, 0, 0, 2, -400, -400)));
}

TEST(GOVChangeTransformPageSettingsTest, RecordsIdsAndValidation) {
    const GADoc doc(GAMakeInMemoryDocument());
    // Each call makes a new, empty indirect dictionary in doc, so tags written for one check
    // cannot be seen by another.
    auto fresh = [&doc]() {
        return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    };
    // Ids by operation.
    const int32_t kIds[][2] = {{1, 1049}, {2, 1051}, {3, 1053}, {4, 1050},
                               {5, 1052}, {6, 1054}, {8, 2017}, {10, 2067}, {11, 2067}};
    for (const auto& c : kIds)
        EXPECT_EQ(Operation(c[0]).GetID(), c[1]) << c[0];
    // The scale is published in per cent and held and stored as a factor.
    GOVChangeTransformPage scale(1.0, 1.0, 0, GOPage::kMediaBox, true, false);
    const double* published = GetValueAs<double>(scale.GetSetting(GBuffer("TransformX")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 100);
    const GOTaggedRecord record = fresh();
    scale.WriteSettings(record);
    double stored = 0;
    ASSERT_TRUE(record.ReadDouble(GOVChangeTransformPage::kTransformXTag, stored));
    EXPECT_DOUBLE_EQ(stored, 1.0);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions[0], 6);
    // An older move record keeps its distance in the reference rectangle.
    const GOTaggedRecord old = fresh();
    // No versions table is written, so the record reads as an older one. The distance (15, -5)
    // sits in the rectangle's first corner and has to come back as TransformX and TransformY, with
    // the page box set to the media box.
    old.WriteLong(GOVChangeTransformPage::kOperationTag, 7);
    old.WriteRect(GOVChangeTransformPage::kReferenceRectTag, GRectBase<double>(15, -5, 0, 0));
    GOVChangeTransformPage read = Operation(1);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetOperation(), 7);
    EXPECT_DOUBLE_EQ(read.GetTransformX(), 15);
    EXPECT_DOUBLE_EQ(read.GetTransformY(), -5);
    EXPECT_EQ(read.GetPageBoxType(), GOPage::kMediaBox);
    // Fits forget the reference rectangle.
    const GOTaggedRecord fit = fresh();
    fit.WriteLong(GOVChangeTransformPage::kOperationTag, 8);
    fit.WriteRect(GOVChangeTransformPage::kReferenceRectTag, GRectBase<double>(1, 2, 3, 4));
    // The same object is read into again. The record's rectangle has 3 as its mX1, so a 0 shows
    // that the stored value was dropped.
    ASSERT_TRUE(read.ReadSettings(fit));
    EXPECT_EQ(read.GetReferenceRect().mX1, 0);
    // Neither direction does not validate.
    GOVChangeTransformPage neither = Operation(1);
    neither.SetSetting(GBuffer("TransformHorizontally"), Setting(false));
    neither.SetSetting(GBuffer("TransformVertically"), Setting(false));
    neither.LoadSettings();
    // The message keeps its %1 placeholder; Validate does not fill in the line number.
    GString why;
    EXPECT_FALSE(neither.Validate(why));
    EXPECT_TRUE(why == GString("Line %1: Page content should be transformed horizontally or vertically"));
    const GOTaggedRecord flags = fresh();
    neither.WriteSettings(flags);
    ASSERT_TRUE(flags.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions[0], 6);
    // The direction flag is written although it is false, so a reader can tell "off" from "not
    // stored". The anchor flag belongs to scaling and is left out for operation 1.
    EXPECT_TRUE(flags.Has(GOVChangeTransformPage::kTransformHorizontallyTag));
    EXPECT_FALSE(flags.Has(GOVChangeTransformPage::kScaleAboutAnchorTag));
}

// The boxes the page has scale about the media box's lower-left corner; the content stays.
TEST_F(TransformPageTest, PageBoxesScaleAboutTheAnchor) {
    // The scales are set in per cent, so 50 and 200 mean half the width and twice the height.
    GOVChangeTransformPageBox scale;
    scale.SetSetting(GBuffer("ScaleX"), Setting(50.0));
    scale.SetSetting(GBuffer("ScaleY"), Setting(200.0));
    scale.LoadSettings();
    scale.SetSeverity(GrDefaultLogging::kWarning);
    const std::string output = Fixture("boxes-out.pdf");
    RunAndSave(Fixture("boxes.pdf"), output, scale);
    EXPECT_EQ(mInstances, 1);
    const std::string boxes = Shell(
        std::string(pikepdffixtures::kPython) +
        " -c \"import pikepdf,sys\npdf=pikepdf.open(sys.argv[1]); p=pdf.pages[0].obj\n"
        "for k in ('/MediaBox','/CropBox','/TrimBox','/BleedBox','/ArtBox'):\n"
        "  print(k, [round(float(v),3) for v in p[k]] if k in p else None)\n"
        "print(pdf.pages[0].Contents.read_bytes().decode())\" '" + output + "'");
    // With the corner at (0, 0), each x is halved and each y doubled: a crop box of 10 10 390 390
    // becomes 5 20 195 780. Boxes the page lacks are not created, and the content stream keeps its
    // numbers.
    EXPECT_EQ(boxes, "/MediaBox [0.0, 0.0, 200.0, 800.0]\n/CropBox [5.0, 20.0, 195.0, 780.0]\n"
                     "/TrimBox [10.0, 40.0, 190.0, 760.0]\n/BleedBox None\n/ArtBox None\n"
                     "0 g 100 100 50 50 re f\n\n");
    // qpdf reads the same boxes.
    EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                    " " QZV_SOURCE_DIR "/tests/visitors/editing/qpdf_json_probe.py boxes '" +
                    output + "'"),
              "/MediaBox [0, 0, 200, 800]\n/CropBox [5, 20, 195, 780]\n"
              "/TrimBox [10, 40, 190, 760]\n/BleedBox None\n/ArtBox None\n");
    // 100 % by 100 % changes nothing.
    GOVChangeTransformPageBox same;
    same.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("boxes.pdf"), Fixture("boxes-same.pdf"), same);
    EXPECT_EQ(mInstances, 0);
}

} // namespace govchangetransformpagetest
