// The line-art length check run as an action of a list over pages pikepdf wrote: the sub-paths
// it reports and the lengths it logs against a Python model that maps the points the operators
// pikepdf parses name and flattens curves to 0.01 point; the document total; its record,
// settings and texts.
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchecklengthoflineartttest {

using runlistfixture::Entries;

// Compares what the length check records with lengths computed outside it, so both sides must
// agree on rounding, on duplicates and on what counts as a failure. The fixture class writes the
// PDF files, asks a script for the expected lengths per page and runs the check as a list entry;
// the tests then read the findings back through the configuration of the entry that ran. One
// folder of fixtures serves the suite, so paths are usable only once SetUp has succeeded. The unit
// tests at the end need neither fixtures nor Python: they call the static measuring functions and
// the settings code directly.
double Whole(double x) {
    // Rounds half up with a little slack, so a length that arithmetic left just under a half still
    // goes up: 10.4 gives 10, 10.6 gives 11, and 10.499995 gives 11 as well.
    return std::floor(x + 0.50001);
}

// Both sides are rounded before they are compared, so a length of 1.4 is not greater than 1 (1 > 1
// is false) and 10.4 equals 10. An operator outside 1 to 6 holds for no length, which a caller
// testing for failure sees as each length failing.
bool Holds(int32_t op, double length, double value) {
    const double a = Whole(length);
    const double b = Whole(value);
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

class LengthOfLineArtTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The fixtures are written by the first test that gets here and reused by the later ones.
        // A failed assertion in SetUp keeps the test body from running, so no test dereferences a
        // null folder.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_line_art_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    // Frees the shared folder object when the suite ends instead of leaving it to the destruction
    // of statics at program exit.
    static void TearDownTestSuite() { sFolder.reset(); }
    // Dereferences the shared folder, so it may be called only after SetUp has filled it.
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    // Per page, the modelled lengths of its sub-paths.
    std::vector<std::vector<double>> Modelled(const std::string& file) {
        std::string output;
        // Error output is merged into the captured text so that a failing script shows its message
        // in the test report. The text is then parsed line by line, so an extra line would count
        // as a page; the tests that index into the model first check that it has three.
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/geometry/line_art_lengths.py '" +
                                               file + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<std::vector<double>> pages;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            // The page is added before its numbers are read, so a blank line still yields an empty
            // entry and line n stays page n.
            pages.emplace_back();
            double length = 0;
            while (words >> length)
                pages.back().push_back(length);
        }
        return pages;
    }

    // Unwraps each logged value from its unit to the plain number. A value of another kind fails
    // the test but still adds -1, so the result has as many elements as the input and no null
    // pointer is followed.
    static std::vector<double> Numbers(const std::vector<GrValueRef>& values) {
        std::vector<double> numbers;
        for (const GrValueRef& value : values) {
            const auto* unit = dynamic_cast<const GrValueWithUnit*>(value.Get());
            const auto* number =
                unit ? dynamic_cast<const GrValueNumber*>(unit->GetInner()) : nullptr;
            EXPECT_NE(number, nullptr);
            numbers.push_back(number ? number->GetValue() : -1);
        }
        return numbers;
    }

    // Results such as the total and the configuration must be read from the returned entry, not
    // from the check passed in, which only serves as the source of the expansion. The pointer
    // refers to an element of entries, so entries has to outlive it; callers test it for null.
    GOVCheckLengthOfLineArt* RunCheck(const GOVCheckLengthOfLineArt& check, GODocument& document,
                                      Entries& entries) {
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        return runlistfixture::EntryOf<GOVCheckLengthOfLineArt>(entries);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> LengthOfLineArtTest::sFolder;

// Pins the model to lengths that can be worked out by hand, since the other tests take it as their
// reference. The curve gets 0.05 of room because a single Bézier only approximates the arc: its
// own length is about 157.10, against 157.08 for a true quarter circle.
TEST_F(LengthOfLineArtTest, TheModelMeasuresTheFixtureAsDrawn) {
    const std::vector<std::vector<double>> model = Modelled(Fixture("line_art.pdf"));
    ASSERT_EQ(model.size(), 3u);
    ASSERT_EQ(model[0].size(), 9u);
    EXPECT_NEAR(model[0][0], 100, 1e-9);
    EXPECT_NEAR(model[0][2], 60, 1e-9);
    EXPECT_NEAR(model[0][3], 120, 1e-9);
    // A quarter circle of radius 100 as one curve.
    EXPECT_NEAR(model[0][4], 157.08, 0.05);
    EXPECT_NEAR(model[1][0], 60, 1e-9);
}

TEST_F(LengthOfLineArtTest, SubPathsFailingTheComparisonAreReportedWithTheirLengths) {
    const std::vector<std::vector<double>> model = Modelled(Fixture("line_art.pdf"));
    ASSERT_EQ(model.size(), 3u);
    struct Case {
        int32_t op;
        double value;
    };
    // The defaults; equal to 10 (10.4 passes, 10.6 does not); under 100; over 150.
    const Case cases[] = {{6, 1}, {3, 10}, {1, 100}, {2, 150}, {5, 60}, {4, 120}};
    // The document is shared by the cases, while each case has its own check and entries. Findings
    // are looked up by the configuration of that case's run, which keeps the cases apart.
    GODocument document(pikepdffixtures::PathOf(Fixture("line_art.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.value));
        // The operator and value state what passes, so findings are the lengths for which Holds is
        // false. With {6, 1} a length of 1.4 is reported, because it rounds to 1 and 1 > 1 fails.
        // The last argument, 0, judges each sub-path on its own.
        GOVCheckLengthOfLineArt check(c.op, c.value, 0);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        GOVCheckLengthOfLineArt* run = RunCheck(check, document, entries);
        ASSERT_NE(run, nullptr);
        // A page's record keeps each value once, in an order of its own; every failing sub-path
        // is an instance (the rectangle of the form once for each use of the form).
        std::vector<int> instances;
        for (size_t page = 0; page < model.size(); ++page) {
            SCOPED_TRACE(page);
            std::vector<double> expected;
            for (double length : model[page])
                if (!Holds(c.op, length, c.value))
                    expected.push_back(length);
            // Counted before duplicates are removed: two failing sub-paths of length 60 are two
            // instances but leave one value in the record.
            const int failing = int(expected.size());
            std::sort(expected.begin(), expected.end());
            // Only neighbours are compared, so this depends on the sort above. The tolerance
            // merges equal lengths that differ by floating-point noise.
            expected.erase(std::unique(expected.begin(), expected.end(),
                                       [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
                           expected.end());
            std::vector<GrValueRef> values;
            const GSharedObject<GrRDBSlicePage> slice =
                mDatabase->FindDocSlice(document.GetPDFDoc())
                    ->GetPageSlice(document.GetPage(int32_t(page)).Get());
            // A page without a record leaves values empty, which matches a page where no sub-path
            // fails.
            if (const GrRecord* record = slice->GetRecord(run->GetRecordConfiguration()))
                values = finding::ValuesUnder(record, "Length");
            std::vector<double> logged = Numbers(values);
            // Both lists are sorted so that they can be compared pair by pair, whatever order the
            // record uses.
            std::sort(logged.begin(), logged.end());
            ASSERT_EQ(logged.size(), expected.size());
            // The 0.1 allows for the check and the model flattening curves differently.
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(logged[i], expected[i], 0.1) << i;
            instances.push_back(failing);
        }
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), instances);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4312091);
    }
}

TEST_F(LengthOfLineArtTest, TheDocumentTotalIsReportedOnceAndStartsAgainWithEachRun) {
    const std::vector<std::vector<double>> model = Modelled(Fixture("line_art.pdf"));
    double total = 0;
    for (const std::vector<double>& page : model)
        for (double length : page)
            total += length;
    GODocument document(pikepdffixtures::PathOf(Fixture("line_art.pdf")));
    // Option 1 sums the whole document. The first page alone is well over 100 points long, so
    // "less than 100" fails and produces the single finding.
    GOVCheckLengthOfLineArt check(1, 100, 1);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    GOVCheckLengthOfLineArt* run = RunCheck(check, document, entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4312090);
    // Nothing on the pages; one finding for the document.
    EXPECT_EQ(PageInstances(document, configuration), (std::vector<int>{0, 0, 0}));
    const std::vector<double> logged = Numbers(Values(document, configuration, "Length"));
    ASSERT_EQ(logged.size(), 1u);
    // The tolerance is wider than for single sub-paths because the flattening differences of the
    // curves add up in the total.
    EXPECT_NEAR(logged[0], total, 0.3);
    EXPECT_NEAR(run->GetTotal(), total, 0.3);
    // A second run over the document: the total starts again at 0.
    runlistfixture::RunOverPages(entries, document);
    // A total carried over from the first run would come out at twice this value.
    EXPECT_NEAR(run->GetTotal(), total, 0.3);
    // A total that passes reports nothing.
    GOVCheckLengthOfLineArt passing(6, 100, 1);
    passing.SetSeverity(GrDefaultLogging::kWarning);
    Entries again;
    GOVCheckLengthOfLineArt* quiet = RunCheck(passing, document, again);
    EXPECT_TRUE(Values(document, quiet->GetRecordConfiguration(), "Length").empty());

    const GrValue* comparator = configuration->GetConstants()->GetValue(GName("Comparator"));
    ASSERT_NE(comparator, nullptr);
    // The constant is not a copy of the operator: the check was built with 1 and the constant
    // equals 5, which in the numbering of Holds is the opposite comparison, "at least" against
    // "less than".
    EXPECT_TRUE(comparator->Equals(GrValueComparator(5)));
    const GrValue* reference = configuration->GetConstants()->GetValue(GName("ReferenceLength"));
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->Equals(GrValueWithUnit(new GrValueNumber(100))));
}

TEST_F(LengthOfLineArtTest, AHugeCurveEndsAfterBoundedHalving) {
    GODocument document(pikepdffixtures::PathOf(Fixture("huge_curve.pdf")));
    // The total passes "greater than 1", so the result is read from GetTotal and not from a
    // finding.
    GOVCheckLengthOfLineArt check(6, 1, 1);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    const auto start = std::chrono::steady_clock::now();
    GOVCheckLengthOfLineArt* run = RunCheck(check, document, entries);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_NE(run, nullptr);
    EXPECT_GT(run->GetTotal(), 1e38);
}

TEST(LengthOfLineArtUnitTest, BezierLengthsFollowTheControlPolygonRule) {
    // A straight curve is its chord; the quarter circle within the tolerance of the arc of the
    // curve (157.1017 by a Python flattening to 0.01 point).
    const double k = 0.5522847498307936 * 100;
    const double straight[8] = {0, 0, 10, 0, 20, 0, 30, 0};
    EXPECT_DOUBLE_EQ(GOVCheckLengthOfLineArt::BezierLength(straight, 0.1), 30);
    const double quarter[8] = {100, 0, 100, k, k, 100, 0, 100};
    // Needs real subdivision: the undivided control polygon is about 173.8 long and the chord
    // about 141.4, both far from the expected length.
    EXPECT_NEAR(GOVCheckLengthOfLineArt::BezierLength(quarter, 0.1), 157.1017, 0.1);
    // Non-finite points end at once.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite[8] = {0, 0, inf, 0, 0, inf, 1, 1};
    // Infinity and NaN are both accepted here, since subtracting infinite coordinates can give
    // either.
    EXPECT_FALSE(std::isfinite(GOVCheckLengthOfLineArt::BezierLength(infinite, 0.1)));
    const double missing[8] = {0, 0, nan, 0, 0, 1, 1, 1};
    EXPECT_TRUE(std::isnan(GOVCheckLengthOfLineArt::BezierLength(missing, 0.1)));
    // Beyond 20 halvings the polygon stands: a curve a million points across, asked for a
    // tolerance that would need 30 halvings, still ends close to its length.
    const double wide[8] = {0, 0, 1e6, 1e6, 2e6, -1e6, 3e6, 0};
    const auto start = std::chrono::steady_clock::now();
    const double length = GOVCheckLengthOfLineArt::BezierLength(wide, 1e-12);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The chord from the first to the last point is 3e6, and this S-shaped curve must be longer
    // than that.
    EXPECT_GT(length, 3e6);

    // Segments: a closepath goes back to the first point; a rectangle counts its four sides.
    GOPathSegments segments;
    segments.MoveTo(GPointBase<double>(0, 0));
    segments.LineTo(GPointBase<double>(30, 0));
    segments.LineTo(GPointBase<double>(30, 40));
    segments.ClosePath();
    // 30 + 40 for the two lines and 50 for the closing side from (30, 40) back to the origin.
    EXPECT_DOUBLE_EQ(GOVCheckLengthOfLineArt::SegmentsLength(segments), 120);
    GOPathSegments rectangle;
    rectangle.AddRect(GRectBase<double>(0, 0, 10, 20));
    EXPECT_DOUBLE_EQ(GOVCheckLengthOfLineArt::SegmentsLength(rectangle), 60);
}

TEST(LengthOfLineArtUnitTest, TheRecordHoldsThreeTagsAndSettingsLoadByType) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVCheckLengthOfLineArt(2, 12.5, 1).WriteSettings(record);
    int32_t value = 0;
    EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
    EXPECT_TRUE(record.ReadLong(1, value));
    EXPECT_EQ(value, 2);
    double length = 0;
    EXPECT_TRUE(record.ReadDouble(2, length));
    EXPECT_EQ(length, 12.5);
    EXPECT_TRUE(record.ReadLong(3, value));
    EXPECT_EQ(value, 1);
    // Starts from values that all differ from the written ones, so the matches below prove that
    // each setting was read.
    GOVCheckLengthOfLineArt read(6, 1, 0);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetCompareOperator(), 2);
    EXPECT_EQ(read.GetCompareValue(), 12.5);
    EXPECT_EQ(read.GetPathOption(), 1);
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Missing tags set the fields to 0; neither the values read before nor those given to the
    // constructor survive.
    read.ReadSettings(empty);
    EXPECT_EQ(read.GetCompareOperator(), 0);
    EXPECT_EQ(read.GetCompareValue(), 0);
    EXPECT_EQ(read.GetPathOption(), 0);

    GOVCheckLengthOfLineArt loaded(6, 1, 0);
    EXPECT_NE(GetValueAs<GOVCheckLengthOfLineArt::Options>(
                  loaded.GetSetting(GBuffer("PathOption")).Get()),
              nullptr);
    // The three settings get values of the wrong type: an integer where the option has its own
    // enum, an integer for the length and a double for the operator. None is converted. After
    // loading, the operator has gone from 6 to 0, while the length is 1 and not 7.
    loaded.SetSetting(GBuffer("PathOption"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.SetSetting(GBuffer("CompareValue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    loaded.SetSetting(GBuffer("CompareOperator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetPathOption(), 0);
    EXPECT_EQ(loaded.GetCompareValue(), 1);
    EXPECT_EQ(loaded.GetCompareOperator(), 0);
    // The same option given as the enum type is accepted, which shows that the type and not the
    // number was refused above.
    loaded.SetSetting(
        GBuffer("PathOption"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOVCheckLengthOfLineArt::Options>(
            GOVCheckLengthOfLineArt::kDocumentTotal)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetPathOption(), 1);

    EXPECT_EQ(loaded.GetID(), 4887);
    EXPECT_EQ(loaded.GetFlags(), 0x1F000u);
    GString text;
    loaded.GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Check line art by length");
}

} // namespace govchecklengthoflineartttest
