// The matrix change runs as an action list over files pikepdf wrote. pdftoppm renders each
// output like the file pikepdf made by wrapping the content in a translation, pikepdf reads
// the moved annotation, pattern and OPI numbers, and qpdf accepts every output.
#include "visitors/library/GOVChangeMatrix.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace govchangematrixtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

constexpr int32_t kPathKind = 21;
constexpr int32_t kTextKind = 25;

class ChangeMatrixTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_matrix_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The entries run over the input, the pages committed and the document saved as output.
    void RunAndSave(const std::string& input, const std::string& output,
                                      const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        GOVChangeMatrix* change = runlistfixture::EntryOf<GOVChangeMatrix>(entries);
        mInstances = Instances(document, change ? change->GetRecordConfiguration() : nullptr);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        // Resources replaced by copies leave no entry behind that the content no longer names.
        EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                        " " QZV_SOURCE_DIR "/tests/visitors/editing/resource_probe.py '" + output +
                        "'"),
                  "");
    }

    // The pixels of the two files' first pages rendered by pdftoppm that differ by more than
    // 24 of 255 in a channel, as a share of all pixels.
    static double OffPixels(const std::string& a, const std::string& b) {
        Shell("pdftoppm -r 72 '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 72 '" + b + "' '" + b + "-page'");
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

    // What pikepdf reads of the moved numbers: each annotation's /Rect, /L and /QuadPoints,
    // the /Matrix of the patterns the page uses and the image's OPI position.
    static std::string Numbers(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "pdf=pikepdf.open(sys.argv[1]); p=pdf.pages[0]; r=lambda a:[round(float(v),3) for v in a]\n"
                     "for a in p.Annots:\n"
                     "  print(str(a.Subtype), r(a.Rect), r(a.get('/L',[])), r(a.get('/QuadPoints',[])))\n"
                     "for k,v in sorted(p.Resources.Pattern.items()):\n"
                     "  print('pattern', int(v.PatternType), r(v.get('/Matrix',[1,0,0,1,0,0])))\n"
                     "for k,v in p.Resources.XObject.items():\n"
                     "  print('opi', r(v.OPI['/1.3'].Position))\" '" +
                     file + "'");
    }

    int mInstances = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ChangeMatrixTest::sFolder;

// Everything selected on an unrotated page, moved by (10, 20) in user space: each painted
// object, the soft mask with its element, the patterns through copies with a new /Matrix, the
// OPI position and the annotations.
TEST_F(ChangeMatrixTest, ATranslationMovesEveryKindOfObjectOnThePage) {
    const std::string output = Fixture("matrix-out.pdf");
    GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), false, 1065);
    change.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("matrix.pdf"), output, {&change});
    EXPECT_LT(OffPixels(output, Fixture("matrix-expected.pdf")), 0.01);
    EXPECT_EQ(Numbers(output), Numbers(Fixture("matrix-expected.pdf")));
    // Five elements (two rectangles, the image, two pattern fills) and three annotations; the
    // pattern copies are not counted.
    EXPECT_EQ(mInstances, 8);
}

// With the page-view flag the move is meant as seen on the turned page.
TEST_F(ChangeMatrixTest, ThePageViewFlagMovesAsTheRotatedPageIsSeen) {
    const std::string output = Fixture("rotated-out.pdf");
    GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), true, 1002);
    change.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("rotated.pdf"), output, {&change});
    EXPECT_LT(OffPixels(output, Fixture("rotated-expected.pdf")), 0.01);
    EXPECT_EQ(mInstances, 2);
    // In user space the same move goes elsewhere.
    const std::string user = Fixture("rotated-user-out.pdf");
    GOVChangeMatrix inUserSpace(GMatrix(1, 0, 0, 1, 10, 20), false, 1002);
    RunAndSave(Fixture("rotated.pdf"), user, {&inUserSpace});
    EXPECT_GT(OffPixels(user, Fixture("rotated-expected.pdf")), 0.01);
}

// Only line art selected: the path inside a form drawn scaled by 2 gets a translation by (5, 10)
// in its own space, so that on the page it moves by (10, 20) like the path beside the form,
// while the unselected form keeps its matrix.
TEST_F(ChangeMatrixTest, APathInsideAScaledFormMovesByTheSameAmountOnThePage) {
    const std::string output = Fixture("form-out.pdf");
    GOVSelectType lineArt{GOObjectKindSet(kPathKind)};
    GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), false, 1002);
    change.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("form.pdf"), output, {&lineArt, &change});
    EXPECT_LT(OffPixels(output, Fixture("form-expected.pdf")), 0.01);
    EXPECT_EQ(mInstances, 2);
}

// Objects that are never moved by themselves, and selections that move only part of what is drawn.
TEST_F(ChangeMatrixTest, SelectedPartsMoveAndWhatFollowsItsOwnerStays) {
    const struct {
        const char* name;
        const char* input;
        // Kinds the selection keeps; none for everything.
        std::vector<int32_t> kinds;
        const char* expected;
        int instances;
    } kCases[] = {
        // The clip path and the clip text move; the fills they clip stay where they were.
        {"clips alone", "clips.pdf", {22, 26}, "clips-expected.pdf", 2},
        // Each sub-path moves inside its unselected path: the clip path's, the red, blue and
        // green fills'; the clip text stays.
        {"sub-paths alone", "clips.pdf", {17}, "subpaths-expected.pdf", 5},
        // The text moves; the squares its Type 3 glyphs draw in glyph space move with it only.
        {"Type 3 glyphs", "type3.pdf", {}, "type3-expected.pdf", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("parts-") + c.input);
        GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), false, 1002);
        change.SetSeverity(GrDefaultLogging::kWarning);
        GOObjectKindSet kinds;
        for (int32_t kind : c.kinds)
            kinds |= GOObjectKindSet(kind);
        GOVSelectType selection{kinds};
        std::vector<const GOVisitorBase*> actions;
        if (!c.kinds.empty())
            actions.push_back(&selection);
        actions.push_back(&change);
        RunAndSave(Fixture(c.input), output, actions);
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        // Nothing moved would be caught too.
        EXPECT_GT(OffPixels(output, Fixture(c.input)), 0.001);
        EXPECT_EQ(mInstances, c.instances);
    }
}

// Only texts selected: the page's text and the text inside the form move, each under the text
// state the page set before them, which the moved page text's own state must not take from the
// form. The file renders at 144 dpi without anti-aliasing as pdftoppm renders the pikepdf
// translation, to the pixel.
TEST_F(ChangeMatrixTest, MovedTextsInAndBesideAFormKeepTheTextStateThePageSet) {
    const std::string output = Fixture("text-state-out.pdf");
    GOVSelectType texts{GOObjectKindSet(kTextKind)};
    GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), false, GOVChangeMatrix::kMoveMode);
    change.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("text-state.pdf"), output, {&texts, &change});
    const std::string expected = Fixture("text-state-expected.pdf");
    for (const std::string& file : {output, expected})
        Shell("pdftoppm -r 144 -aa no -aaVector no -gray -singlefile '" + file + "' '" + file +
              "-sharp'");
    const std::string differing =
        Shell(std::string(pikepdffixtures::kPython) +
              " -c \"import sys\nfrom PIL import Image, ImageChops\n"
              "a=Image.open(sys.argv[1]); b=Image.open(sys.argv[2])\n"
              "assert a.size==b.size, (a.size, b.size)\n"
              "print(sum(1 for p in ImageChops.difference(a,b).getdata() if p))\" '" +
              output + "-sharp.pgm' '" + expected + "-sharp.pgm'");
    EXPECT_EQ(std::stoi(differing), 0);
}

TEST(GOVChangeMatrixSettingsTest, RecordsAndNames) {
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeMatrix prototype;
    prototype.WriteSettings(record);
    int32_t version = 0;
    bool pageView = true;
    int32_t mode = 0;
    EXPECT_TRUE(record.ReadLong(GOVChangeMatrix::kVersionTag, version));
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(record.ReadBool(GOVChangeMatrix::kPageViewTag, pageView));
    EXPECT_FALSE(pageView);
    EXPECT_TRUE(record.ReadLong(GOVChangeMatrix::kModeTag, mode));
    EXPECT_EQ(mode, 1002);

    // A stored record without the page-view tag reads as page view.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    old.WriteMatrix(GOVChangeMatrix::kMatrixTag, GMatrix(2, 0, 0, 2, 5, 6));
    old.WriteLong(GOVChangeMatrix::kModeTag, 1066);
    GOVChangeMatrix read;
    EXPECT_TRUE(read.ReadSettings(old));
    EXPECT_TRUE(read.IsPageView());
    EXPECT_TRUE(read.GetMatrix().IsNearlyEqual(GMatrix(2, 0, 0, 2, 5, 6)));
    EXPECT_EQ(read.GetMode(), 1066);

    // The names are texts of the visitor library.
    ASSERT_TRUE(GOVLibraryStartup());
    const struct {
        int32_t mode;
        const char* name;
        const char* description;
    } kCases[] = {
        {1065, "Move selection", "Move selection"},
        {1066, "Scale selection", "Scale selection"},
        {1068, "Rotate selection", "Rotate selection"},
        {1069, "Rotate selection", "Rotate selection"},
        {1067, "Transform selection", "Change matrix"},
        {1002, "Transform selection", "Change matrix"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        GOVChangeMatrix change(GMatrix(), false, c.mode);
        GString name;
        GString description;
        change.GetName(name);
        change.GetDescription(description);
        EXPECT_TRUE(name == GString(c.name));
        EXPECT_TRUE(description == GString(c.description));
    }
    GOVLibraryShutdown();
}

TEST(GOVChangeMatrixOPITest, OPIPositionsMoveByTheMatrix) {
    const GADoc doc(GAMakeInMemoryDocument());
    GADict opi(doc, GAObjectImp::kCreateDirect);
    GADict version(doc, GAObjectImp::kCreateDirect);
    GAArray position(doc, GAObjectImp::kCreateDirect);
    for (double v : {0, 0, 100, 0, 100, 50, 0, 50})
        position.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
    version.Put(GName("Position"), position);
    opi.Put(GName("1.3"), version);
    GOVChangeMatrix::TransformOPIPositions(opi, GMatrix(1, 0, 0, 1, 10, 0));
    const double expected[] = {10, 0, 110, 0, 110, 50, 10, 50};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(position.GetNumber(i).GetReal(), expected[i]) << i;
}

// The expansion of a fix that adds objects clears the last-added mark first.
TEST(GOVChangeMarkingAddedTest, TheExpansionClearsTheLastAddedMarkBeforeTheFix) {
    GOVChangeMatrix change;
    GTable<GOVisitorBase*> list;
    EXPECT_THROW(change.ExpandIntoMarkingAdded(list), std::logic_error);
    ASSERT_TRUE(GOVEditVisitorsStartup());
    change.ExpandIntoMarkingAdded(list);
    ASSERT_EQ(list.GetCount(), 4);
    auto* all = dynamic_cast<GOVSelectOperator*>(list[0]);
    auto* clear = dynamic_cast<GOVSetLastAdded*>(list[1]);
    auto* removeTop = dynamic_cast<GOVSelectOperator*>(list[2]);
    ASSERT_TRUE(all && clear && removeTop);
    EXPECT_EQ(all->GetCode(), GOVSelectOperator::kSelectAll);
    EXPECT_EQ(clear->GetMode(), 0);
    EXPECT_EQ(removeTop->GetCode(), GOVSelectOperator::kRemoveTop);
    EXPECT_NE(dynamic_cast<GOVChangeMatrix*>(list[3]), nullptr);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
    GOVEditVisitorsShutdown();
}

} // namespace govchangematrixtest
