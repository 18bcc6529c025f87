// The size, skew, rotation and mirror selections run as actions of a list over pages pikepdf
// wrote: the elements each selects against a Python model of the boxes, angles, axes and
// determinants the matrices and rectangles pikepdf parses give; their records and settings.
#include "visitors/document/GOVSelectFlipped.h"
#include "visitors/document/GOVSelectRotated.h"
#include "visitors/document/GOVSelectSize.h"
#include "visitors/document/GOVSelectSkewed.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govsizeorientationtest {

using runlistfixture::Entries;

// One line of the Python model's output. The width and height pair is measured with the page's
// rotation applied, the pair ending in 0 without it. Elements are matched to the walked ones by
// position alone, so the model must list them in walk order.
struct ModelElement {
    int page = 0;
    bool nested = false;
    double width = 0, height = 0, width0 = 0, height0 = 0, angle = 0, cosine = 0, determinant = 0;
};

// Operators 1 to 6 are less, at most, equal, not equal, at least and greater, each widened or
// narrowed by the tolerance. With m = 10.009 and s = 10 the difference of 0.009 counts as equal,
// so operator 3 holds and operator 6 does not, as 10.009 is not above 10.01.
bool SizeHolds(int32_t op, double m, double s) {
    const double t = 0.01;
    switch (op) {
    case 1:
        return m < s - t;
    case 2:
        return m <= s + t;
    case 3:
        return std::fabs(m - s) <= t;
    case 4:
        return std::fabs(m - s) > t;
    case 5:
        return m >= s - t;
    case 6:
        return m > s + t;
    // Operator 0 lands here, so a comparison left unset selects nothing.
    default:
        return false;
    }
}

// The same operator numbers without a tolerance. The model's angles are only near 30 and 60, so
// the cases compare with neighbours such as 29, 31 and 59, where rounding cannot change the
// answer.
bool ExactHolds(int32_t op, double a, double b) {
    switch (op) {
    case 1:
        return a < b;
    case 2:
        return a <= b;
    case 3:
        return a == b;
    case 4:
        return a != b;
    case 5:
        return a >= b;
    case 6:
        return a > b;
    default:
        return false;
    }
}

// Brings a finite angle into 0 up to 90 by quarter turns, then mirrors it at 45, so the result
// lies in 0 to 45. For example -30 becomes 60 and then 30, and 90 becomes 0.
double Folded(double angle) {
    while (angle < 0)
        angle += 90;
    while (angle >= 90)
        angle -= 90;
    return angle > 45 ? 90 - angle : angle;
}

class SizeOrientationTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // Fills mFolder, which the command below puts into the path of the PDF; a fatal failure
        // here ends SetUp before that path is used.
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
        std::string output;
        // Error output is merged into the captured text so that a failing script shows its own
        // message in the assertion.
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/document/"
                                               "element_orientation_model.py '" +
                                               mFolder + "/orientation.pdf' 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        ModelElement e;
        int nested = 0;
        // Extraction stops at the end of the text or at the first word that is not a number, and
        // an incomplete last record is not added. Each round overwrites every field, so one
        // ModelElement can be reused.
        while (lines >> e.page >> nested >> e.width >> e.height >> e.width0 >> e.height0 >>
               e.angle >> e.cosine >> e.determinant) {
            e.nested = nested != 0;
            mModel.push_back(e);
        }
    }
    void TearDown() override {
        // The unit rules are reset through the class, not through an object of this fixture, so a
        // change to them could otherwise reach the next test.
        GOVComparator::ResetUnitRules();
        RunListTest::TearDown();
    }

    // Whether each path and image the walk offers ends selected, in walk order.
    std::vector<bool> Selected(const GOVisitorBase& select) {
        // Each call opens the file anew, so no selection carries over from an earlier case. The
        // document is declared before the entries and pages and therefore outlives them.
        GODocument document(pikepdffixtures::PathOf(mFolder + "/orientation.pdf"));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<bool> selected;
        // Other kinds, such as pages and sub-paths, are dropped because the model has no entry for
        // them; one extra element would shift all later comparisons.
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
            if (s.Is(GOPath::kKind) || s.Is(GOImage::kKind))
                selected.push_back(s.selected);
        return selected;
    }

    // Applies a rule to the model in its stored order. Comparing the result with Selected checks
    // the number of elements as well as each answer.
    std::vector<bool> Expected(const std::function<bool(const ModelElement&)>& rule) const {
        std::vector<bool> expected;
        for (const ModelElement& e : mModel)
            expected.push_back(rule(e));
        return expected;
    }

    std::string mFolder;
    std::vector<ModelElement> mModel;
};

TEST_F(SizeOrientationTest, TheModelReadsTheFixtureAsBuilt) {
    // Fatal, because the lines below index up to element 12.
    ASSERT_EQ(mModel.size(), 15u);
    // 10.009 lies just inside the tolerance of 0.01 around 10, which makes the equality cases
    // below depend on it.
    EXPECT_NEAR(mModel[0].width, 10.009, 1e-9);
    EXPECT_NEAR(mModel[2].angle, 30, 1e-4);
    EXPECT_NEAR(mModel[3].angle, 60, 1e-4);
    // Element 10 is both nested and mirrored, so it separates the mirror selection, which takes
    // nested elements, from the size, skew and rotation selections, which leave them out.
    EXPECT_TRUE(mModel[10].nested);
    EXPECT_LT(mModel[10].determinant, 0);
    // On the turned page width and height swap.
    EXPECT_NEAR(mModel[12].height, 10.009, 1e-9);
}

TEST_F(SizeOrientationTest, ElementsAreSelectedBySizeAsTheModelMeasures) {
    struct Case {
        int32_t direction;
        int32_t op;
        double size;
        bool usePageRotation;
    };
    // Direction 3 is neither width nor height and measures 0, so greater than -1 holds for every
    // element that is not nested. The last case has operator 0 and expects an empty selection.
    const Case cases[] = {{1, 3, 10, true},     {1, 1, 10.5, true}, {2, 6, 15, true},
                          {2, 3, 10.009, true}, {1, 3, 10, false},  {2, 2, 5, false},
                          {1, 5, 20, true},     {3, 6, -1, true},   {1, 0, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.op) + " " +
                     std::to_string(c.size) + " " + std::to_string(c.usePageRotation));
        GOVSelectSize select;
        select.Set(c.direction, c.op, c.size, c.usePageRotation);
        EXPECT_EQ(Selected(select), Expected([&c](const ModelElement& e) {
                      if (e.nested)
                          return false;
                      const double measure =
                          c.direction == 1   ? (c.usePageRotation ? e.width : e.width0)
                          : c.direction == 2 ? (c.usePageRotation ? e.height : e.height0)
                                             : 0;
                      return SizeHolds(c.op, measure, c.size);
                  }));
    }
}

TEST_F(SizeOrientationTest, ElementsAreSelectedBySkewRotationAndMirrorAsTheModelFinds) {
    // 0.01745 is just under the sine of 1 degree, so the axes must be about a degree or more away
    // from a right angle.
    EXPECT_EQ(Selected(GOVSelectSkewed()),
              Expected([](const ModelElement& e) { return !e.nested && e.cosine > 0.01745; }));
    // The determinant's sign alone decides, with no exclusion of nested elements.
    EXPECT_EQ(Selected(GOVSelectFlipped()),
              Expected([](const ModelElement& e) { return e.determinant < 0; }));
    struct Case {
        int32_t angle;
        int32_t op;
        bool normalize;
        bool ignoreAligned;
    };
    // Equal to 0 while ignoring aligned angles expects nothing, since the one angle that could
    // match is left out. Greater than 89 without ignoring keeps an angle of 90.
    const Case cases[] = {{0, 6, true, false},   {29, 6, true, false},   {31, 1, true, true},
                          {29, 6, false, false}, {-29, 1, false, false}, {59, 5, false, true},
                          {0, 3, false, true},   {89, 6, false, false},  {0, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.op) + " " +
                     std::to_string(c.normalize) + " " + std::to_string(c.ignoreAligned));
        GOVSelectRotated select(c.angle, c.op, c.normalize, c.ignoreAligned);
        EXPECT_EQ(Selected(select), Expected([&c](const ModelElement& e) {
                      if (e.nested)
                          return false;
                      // Folding comes before the aligned test, so with normalizing on, 90 and 180
                      // have already become 0 and are caught by that entry. An angle of 60 becomes
                      // 30 and passes less than 31.
                      const double angle = c.normalize ? Folded(e.angle) : e.angle;
                      if (c.ignoreAligned)
                          for (double aligned : {0.0, 90.0, 180.0, -90.0, -180.0})
                              if (std::fabs(angle - aligned) <= 1.6e-5)
                                  return false;
                      return ExactHolds(c.op, angle, c.angle);
                  }));
    }
}

TEST(SizeOrientationUnitTest, AnglesFoldAndAxesJudgeAsTheRulesSay) {
    // 60 degrees folds to 30, -30 to 30 as well; a shear just under 1 degree is not skewed
    // (the cosine between the axes stays under 0.01745), 2 degrees are.
    const double r60 = 60 * M_PI / 180;
    const double r30 = 30 * M_PI / 180;
    GOVSelectRotated folded(0, 6, true, false);
    EXPECT_NEAR(folded.RotationAngle(
                    GMatrix(std::cos(r60), std::sin(r60), -std::sin(r60), std::cos(r60), 0, 0)),
                30, 1e-9);
    EXPECT_NEAR(folded.RotationAngle(
                    GMatrix(std::cos(r30), -std::sin(r30), std::sin(r30), std::cos(r30), 0, 0)),
                30, 1e-9);
    // A quarter turn folds to 0, so it counts as not rotated.
    EXPECT_NEAR(folded.RotationAngle(GMatrix(0, 1, -1, 0, 0, 0)), 0, 1e-9);
    GOVSelectRotated plain(0, 6, false, false);
    // Without folding the sign is kept: the result is -90, not 270 or 90.
    EXPECT_NEAR(plain.RotationAngle(GMatrix(0, -1, 1, 0, 0, 0)), -90, 1e-9);
    // The axes are (1, 0) and (tan a, 1), whose cosine is sin a: about 0.0173 for 0.99 degrees,
    // under the limit, and about 0.0349 for 2 degrees.
    EXPECT_FALSE(GOVSelectSkewed::IsSkewed(GMatrix(1, 0, std::tan(0.99 * M_PI / 180), 1, 0, 0)));
    EXPECT_TRUE(GOVSelectSkewed::IsSkewed(GMatrix(1, 0, std::tan(2 * M_PI / 180), 1, 0, 0)));
    // Mirroring turns an axis round but leaves the right angle, so the cosine stays 0.
    EXPECT_FALSE(GOVSelectSkewed::IsSkewed(GMatrix(-1, 0, 0, 1, 0, 0)));
    // A degenerate axis gives no number.
    EXPECT_FALSE(GOVSelectSkewed::IsSkewed(GMatrix(0, 0, 1, 1, 0, 0)));
}

TEST(SizeOrientationUnitTest, RecordsHoldTheirVersionsAndTags) {
    GADoc doc(GAMakeInMemoryDocument());
    // Size: version 2 and tag 4 only when the page rotation is not used.
    for (bool rotation : {true, false}) {
        SCOPED_TRACE(rotation);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectSize written;
        written.Set(2, 5, 12.5, rotation);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], rotation ? 1 : 2);
        bool stored = true;
        // The return value tells whether the tag is present; the value read is not checked here.
        EXPECT_EQ(record.ReadBool(4, stored), !rotation);
        GOVSelectSize read;
        // The reader starts with the opposite rotation choice. For a version 1 record, which has
        // no tag 4, reading must therefore set the choice to true itself and not leave it alone.
        read.Set(1, 1, 0, !rotation);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetDirection(), 2);
        EXPECT_EQ(read.GetOperator(), 5);
        EXPECT_EQ(read.GetSize(), 12.5);
        EXPECT_EQ(read.GetUsePageRotation(), rotation);
    }
    // Rotated: version 1 for "less than" with ignoring equal to folding, without tag 2.
    struct Case {
        int32_t op;
        bool normalize;
        bool ignore;
        int32_t version;
    };
    // The second case has both flags false, which are equal too, so version 1 is enough. The third
    // differs only in the ignore flag and already needs version 2.
    const Case cases[] = {{1, true, true, 1},
                          {1, false, false, 1},
                          {1, true, false, 2},
                          {6, true, true, 2},
                          {3, false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectRotated(33, c.op, c.normalize, c.ignore).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        int32_t value = 0;
        EXPECT_EQ(record.ReadLong(2, value), c.version == 2);
        bool flag = false;
        EXPECT_EQ(record.ReadBool(1, flag), c.version == 1);
        // Both flags start reversed, so a flag that reading leaves untouched fails the checks
        // below.
        GOVSelectRotated read(0, 6, !c.normalize, !c.ignore);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetAngle(), 33);
        EXPECT_EQ(read.GetCompareRotation(), c.op);
        EXPECT_EQ(read.GetNormalize(), c.normalize);
        EXPECT_EQ(read.GetIgnoreAligned(), c.ignore);
    }
    // A version that is not known only sets "less than".
    const GOTaggedRecord future(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    future.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    // A value that must not reach the angle: it stays 5 below, while the comparison changes from 6
    // to 1.
    future.WriteLong(0, 77);
    GOVSelectRotated read(5, 6, true, false);
    read.ReadSettings(future);
    EXPECT_EQ(read.GetAngle(), 5);
    EXPECT_EQ(read.GetCompareRotation(), 1);
}

TEST(SizeOrientationUnitTest, SettingsLoadOnlyTheirOwnTypes) {
    GOVSelectSize size;
    // A double for the operator and, next, a long for the size are both the wrong type, so both
    // members end at 0 and not at 3.
    size.SetSetting(GBuffer("Operator"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    size.SetSetting(GBuffer("Size"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    size.LoadSettings();
    EXPECT_EQ(size.GetOperator(), 0);
    EXPECT_EQ(size.GetSize(), 0);
    GOVSelectRotated rotated(0, 6, true, false);
    // The setting is held as the comparator's own operator type, which is why the plain long set
    // next is not accepted.
    ASSERT_NE(
        GetValueAs<GComparatorBase::Operator>(rotated.GetSetting(GBuffer("CompareRotation")).Get()),
        nullptr);
    rotated.SetSetting(GBuffer("CompareRotation"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    rotated.LoadSettings();
    // The result is neither the 3 that was offered nor the 6 from the constructor, but the
    // fallback to less than.
    EXPECT_EQ(rotated.GetCompareRotation(), 1);
    GString text;
    // Direction 2 gives the word height and operator 3 the equals sign in the description.
    size.Set(2, 3, 72, true);
    size.GetDescription(text);
    EXPECT_NE(GString::ToStdString(text, GUtf8EncodingGet()).find("Select object with height ="),
              std::string::npos);
    // The same string is reused, so GetName must replace the description; appending to it would
    // fail the exact comparison.
    GOVSelectSkewed().GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Unknown action");
}

} // namespace govsizeorientationtest
