/*
 * Tests three visitors that work on the visual line width, which is the stored width scaled by the
 * element's matrix and the content matrix in force. The select visitor compares that width with a
 * reference, the check installs a select visitor and reports what it picks, and the change visitor
 * sets a stored width that shows as the required one. Paths and texts are built in memory with
 * MakeStroked, while a ContentMatrix object puts a content matrix in force for its scope. Check
 * and change tests read their results back from the finding database of their fixture, so a record
 * configuration has to be prepared before an element is visited.
 */
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/output/LineWidthTestObjects.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using finding::IDsUnder;
using finding::ValuesUnder;
using linewidth::ContentMatrix;
using linewidth::MakeStroked;
using linewidth::TestPath;
using linewidth::TestText;

// The matrices serve as element or content matrix. A width of 2 shows as 4 through kDouble, as 1
// through kHalf and unchanged through kQuarterTurn, while kSingular has no inverse to work a width
// back through.
const GMatrix kIdentity;
const GMatrix kDouble(2, 0, 0, 2, 0, 0);
const GMatrix kHalf(0.5, 0, 0, 0.5, 0, 0);
const GMatrix kQuarterTurn(0, 1, -1, 0, 0, 0);
const GMatrix kSingular(0, 0, 0, 0, 0, 0);
// Maps the diagonal (1, 1) to the origin: every width shows as 0 through it.
const GMatrix kFlattening(1, 1, -1, -1, 0, 0);

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string Description(const GOVisitorBase& visitor) {
    GString out;
    visitor.GetDescription(out);
    return Text(out);
}

// Restores the process-wide line-width rounding rule however a test ends.
struct LineWidthRule {
    // The rule belongs to GOVComparator and not to a visitor, so it also affects visitors that
    // were built before it was set.
    LineWidthRule(int32_t mode, double value) {
        GOVComparator::SetUnitRule(GOVComparator::kLineWidthUnit, mode, value);
    }
    // Sets kNoRule whatever was in force before, so these objects must not be nested: the inner
    // one would end the outer one's rule too. Without this reset the rounding would leak into
    // later tests of the process.
    ~LineWidthRule() {
        GOVComparator::SetUnitRule(GOVComparator::kLineWidthUnit, GOVComparator::kNoRule, 0);
    }
};

// --- Select

TEST(GOVSelectLineWidthTest, ComparesTheVisualWidthThroughElementAndContentMatrices) {
    // The comparison codes used are 1 for less than, 3 for equal and 6 for more than. The expected
    // width is width times element scale times content scale: 2 through kDouble and kHalf is 2 * 2
    // * 0.5 = 2.
    struct Case {
        const char* name;
        bool stroked;
        double width;
        GMatrix element;
        GMatrix content;
        int32_t comparison;
        double reference;
        bool selected;
    };
    // The tolerance of 0.0001 works both ways. 4 against 4.00005 differs by 0.00005, so it is
    // equal and therefore not less; against 4.0002 the difference is 0.0002, so it is less and not
    // equal. Codes outside the known ones, 0 and 7, select nothing rather than everything.
    const Case cases[] = {
        {"4 is more than 3.99", true, 2, kDouble, kIdentity, 6, 3.99, true},
        {"4 is not more than 4", true, 2, kDouble, kIdentity, 6, 4.0, false},
        {"4 equals 4.00005 within 0.0001", true, 2, kDouble, kIdentity, 3, 4.00005, true},
        {"4 does not equal 4.0002", true, 2, kDouble, kIdentity, 3, 4.0002, false},
        {"4 is not less than 4.00005", true, 2, kDouble, kIdentity, 1, 4.00005, false},
        {"4 is less than 4.0002", true, 2, kDouble, kIdentity, 1, 4.0002, true},
        {"unstroked lines are never selected", false, 2, kDouble, kIdentity, 6, 0, false},
        {"a quarter turn keeps the width", true, 1, kIdentity, kQuarterTurn, 3, 1.0, true},
        {"a form at half size halves it", true, 2, kDouble, kHalf, 3, 2.0, true},
        {"operator 0 selects nothing", true, 2, kDouble, kIdentity, 0, 4.0, false},
        {"operator 7 selects nothing", true, 2, kDouble, kIdentity, 7, 4.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must stay alive while both selections run, because the content matrix applies only for
        // the lifetime of this object.
        ContentMatrix content(c.content);
        GOVSelectLineWidth select(c.comparison, c.reference);
        TestPath path;
        MakeStroked(path, c.width, c.element, c.stroked);
        EXPECT_EQ(select.SelectPath(&path), c.selected);
        // Text goes through a method of its own, so every case is repeated with the same numbers
        // to hold both element kinds to one rule.
        TestText text;
        MakeStroked(text, c.width, c.element, c.stroked);
        EXPECT_EQ(select.SelectText(&text), c.selected);
    }
}

TEST(GOVSelectLineWidthTest, AQuarterTurnGivesAFactorOfExactlyOne) {
    // EXPECT_EQ on doubles is exact. A factor that came out a hair away from 1 for a rotation
    // would still pass the tolerant comparisons above, but not this one.
    EXPECT_EQ(GOVSelectLineWidth::VisualWidth(1.0, kIdentity, kQuarterTurn), 1.0);
    EXPECT_EQ(GOVSelectLineWidth::VisualWidth(2.0, kDouble, kIdentity), 4.0);
}

TEST(GOVSelectLineWidthTest, ALineWidthRoundingRuleTakesThePlaceOfTheTolerance) {
    TestPath path;
    // 3.96 is 0.04 away from 4.0, far outside the tolerance, so the first selection fails. Rounded
    // to one decimal it becomes 4.0 and the same select object accepts the same path.
    MakeStroked(path, 3.96, kIdentity);
    GOVSelectLineWidth select(GComparatorBase::kEqual, 4.0);
    EXPECT_FALSE(select.SelectPath(&path));
    LineWidthRule oneDecimal(GOVComparator::kRound, 1);
    EXPECT_TRUE(select.SelectPath(&path));
}

TEST(GOVSelectLineWidthTest, SettingsReadWriteAndLoadByTheirTypes) {
    GOVSelectLineWidth select(GComparatorBase::kGreaterThan, 4.0);
    EXPECT_EQ(select.GetID(), 1232);
    EXPECT_EQ(select.GetSubID(), 2);
    EXPECT_EQ(select.GetFlags(), 0x4000u);
    EXPECT_EQ(Description(select),
              "Select if line weight is more than " + Text(FormatLength(4.0, 3)));

    GADoc doc(GAMakeInMemoryDocument());
    {
        // The records live in an inner scope so that they and their dictionaries are released
        // before the document is closed.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        select.WriteSettings(record);
        int32_t comparison = 0;
        double reference = 0;
        // Read back by type: the operator is stored as a long and the reference as a double, and
        // the reader asks for exactly these.
        EXPECT_TRUE(record.ReadLong(GOVSelectLineWidth::kOperatorTag, comparison));
        EXPECT_TRUE(record.ReadDouble(GOVSelectLineWidth::kRefVisualWidthTag, reference));
        EXPECT_EQ(comparison, 6);
        EXPECT_EQ(reference, 4.0);

        // Starts from another operator and reference than those written, so a ReadSettings that
        // did nothing would fail the next lines.
        GOVSelectLineWidth read(GComparatorBase::kLessThan, 1.0);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOperator(), 6);
        EXPECT_EQ(read.GetReference(), 4.0);

        // A record without the tags keeps what the visitor had.
        const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        EXPECT_TRUE(read.ReadSettings(empty));
        EXPECT_EQ(read.GetOperator(), 6);
        EXPECT_EQ(read.GetReference(), 4.0);
    }
    doc.Close();

    // An operator that is no long selects nothing; a reference that is no double is kept.
    select.SetSetting(GBuffer("Operator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    // The types are swapped on purpose: the operator arrives as a double and the reference as an
    // integer. SetSetting just hands the values over; the getters are looked at after LoadSettings
    // has taken them in.
    select.SetSetting(GBuffer("RefVisualWidth"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)));
    select.LoadSettings();
    // The two settings treat a wrong type differently. The operator falls to 0, which matches no
    // comparison, while the reference stays at the 4.0 given to the constructor.
    EXPECT_EQ(select.GetOperator(), 0);
    EXPECT_EQ(select.GetReference(), 4.0);
}

// --- Check

class GOVCheckLineWidthTest : public finding::FindingTest {};

TEST_F(GOVCheckLineWidthTest, TheOperatorChoosesTheSelectVisitor) {
    // The check has operator codes of its own, which are translated for the select visitor: 1
    // stays 1 (less than), but 2 becomes 6 (more than). Other codes install no select visitor and
    // leave the %1 of the description unfilled.
    struct Case {
        int32_t checkOperator;
        bool installed;
        int32_t selectOperator;
        const char* description;
    };
    const Case cases[] = {
        {1, true, 1, "Check minimum line weight"},
        {2, true, 6, "Check maximum line weight"},
        {3, false, 0, "Check %1 line weight"},
        {0, false, 0, "Check %1 line weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkOperator);
        GOVCheckLineWidth check(0.25, c.checkOperator);
        EXPECT_EQ(check.GetID(), 3140);
        EXPECT_EQ(check.GetSubID(), 0);
        EXPECT_EQ(Description(check), c.description);
        const auto* select = dynamic_cast<const GOVSelectLineWidth*>(check.GetSelectVisitor());
        // Asserts that a visitor is there exactly when the case expects one. For codes 3 and 0 the
        // pointer is null, so the loop goes on before the visitor's settings are read.
        ASSERT_EQ(select != nullptr, c.installed);
        if (!select)
            continue;
        EXPECT_EQ(select->GetOperator(), c.selectOperator);
        EXPECT_EQ(select->GetReference(), 0.25);
    }
}

TEST_F(GOVCheckLineWidthTest, ReadSettingsRebuildsTheSelectVisitorAndLoadSettingsDoesNot) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        GOVCheckLineWidth check(0.25, GOVCheckLineWidth::kMinimum);
        const GOTaggedRecord maximum(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // A temporary check serves as the writer, so the tags and types in the record are the ones
        // the class itself produces.
        GOVCheckLineWidth(3.0, GOVCheckLineWidth::kMaximum).WriteSettings(maximum);
        ASSERT_TRUE(check.ReadSettings(maximum));
        // Fetched after the first ReadSettings, since that call puts a new visitor in place of the
        // constructor's. From here on the pointer is kept and compared by identity, to show that
        // the later calls do not replace the object.
        auto* select = dynamic_cast<const GOVSelectLineWidth*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetOperator(), 6);
        EXPECT_EQ(select->GetReference(), 3.0);

        // Another operator keeps the select visitor it had.
        const GOTaggedRecord other(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        other.WriteDouble(GOVCheckLineWidth::kLineWidthTag, 7.0);
        other.WriteLong(GOVCheckLineWidth::kOperatorTag, 5);
        ASSERT_TRUE(check.ReadSettings(other));
        // The check takes over operator 5 although no select visitor belongs to it, so its own
        // operator and the visitor's can now disagree.
        EXPECT_EQ(check.GetOperator(), 5);
        EXPECT_EQ(check.GetSelectVisitor(), select);

        check.SetSetting(GBuffer("Operator"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        check.SetSetting(GBuffer("LineWidth"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(0.5)));
        // Changes the check's operator and limit to 1 and 0.5 but not the installed visitor, which
        // still compares with code 6. A change of settings reaches the selection through
        // ReadSettings with a known operator, not through LoadSettings.
        check.LoadSettings();
        EXPECT_EQ(check.GetOperator(), 1);
        EXPECT_EQ(check.GetLimit(), 0.5);
        EXPECT_EQ(check.GetSelectVisitor(), select);
        EXPECT_EQ(select->GetOperator(), 6);
    }
    doc.Close();
}

// Runs the check's run-list entries over one path, as a run does, and answers the clone that
// reported.
const GOVisitorBase* RunCheck(const GOVCheckLineWidth& check, GOPath& path,
                              std::vector<std::unique_ptr<GOVisitorBase>>& keep) {
    // ExpandInto hands out raw pointers. Ownership passes to the caller's vector below, so the
    // returned reporter is valid only as long as that vector lives.
    GTable<GOVisitorBase*> runList;
    check.ExpandInto(runList);
    const GOVisitorBase* reporter = nullptr;
    // The entries visit the one path in list order, so an entry sees the state earlier entries
    // left in it. Changing the order would change what is reported.
    for (int32_t i = 0; i < runList.GetCount(); ++i) {
        keep.emplace_back(runList[i]);
        if (dynamic_cast<GOVCheckLineWidth*>(runList[i]))
            reporter = runList[i];
        // The configuration has to exist before the visit, as this is where the visitor files its
        // instances.
        runList[i]->PrepareRecordConfiguration();
        runList[i]->VisitPath(&path);
    }
    return reporter;
}

TEST_F(GOVCheckLineWidthTest, AMinimumReportsThinnerLinesWithItsConstants) {
    struct Case {
        double visualWidth;
        bool reported;
    };
    // 0.2 is 0.05 below the limit and is reported. 0.2499 is also below 0.25, but by no more than
    // the tolerance of 0.0001, so it passes like 0.25 itself.
    const Case cases[] = {{0.2, true}, {0.25, false}, {0.3, false}, {0.2499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visualWidth);
        GOVCheckLineWidth check(0.25, GOVCheckLineWidth::kMinimum);
        check.SetSeverity(GrDefaultLogging::kWarning);
        TestPath path;
        // Half the width through a doubling matrix gives the wanted visual width: 0.2 is stored as
        // 0.1. A check that compared the stored width would report 0.25 and 0.3 too.
        MakeStroked(path, c.visualWidth / 2, kDouble);
        // The path starts out selected, so the width alone decides whether it is reported.
        path.PushSelection(true);
        std::vector<std::unique_ptr<GOVisitorBase>> keep;
        const GOVisitorBase* reporter = RunCheck(check, path, keep);
        ASSERT_NE(reporter, nullptr);
        GrRecordConfiguration* configuration = reporter->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(IDsUnder(mDatabase->GetRecords(configuration), "Instances").size(),
                  c.reported ? 1u : 0u);
        // The run leaves the path's selection as it found it.
        EXPECT_TRUE(path.IsSelected());

        // The constants belong to the configuration and not to an instance, so they are there even
        // in the cases that report nothing.
        const GrRecordConstants& constants = *configuration->GetConstants();
        const auto* comparator =
            dynamic_cast<const GrValueComparator*>(constants.GetValue(GName("Comparator")));
        ASSERT_NE(comparator, nullptr);
        EXPECT_EQ(comparator->GetCode(), 1);
        const auto* limit =
            dynamic_cast<const GrValueWithUnit*>(constants.GetValue(GName("ReferenceLineWidth")));
        ASSERT_NE(limit, nullptr);
        // The limit is a number wrapped in a value with a unit, so it takes two casts to reach
        // 0.25.
        const auto* number = dynamic_cast<const GrValueNumber*>(limit->GetInner());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetValue(), 0.25);
    }
}

TEST_F(GOVCheckLineWidthTest, AMaximumQuotesMoreThan) {
    GOVCheckLineWidth check(2.0, GOVCheckLineWidth::kMaximum);
    check.SetSeverity(GrDefaultLogging::kWarning);
    TestPath path;
    MakeStroked(path, 2.5, kIdentity);
    path.PushSelection(true);
    std::vector<std::unique_ptr<GOVisitorBase>> keep;
    const GOVisitorBase* reporter = RunCheck(check, path, keep);
    ASSERT_NE(reporter, nullptr);
    GrRecordConfiguration* configuration = reporter->GetRecordConfiguration();
    EXPECT_EQ(IDsUnder(mDatabase->GetRecords(configuration), "Instances").size(), 1u);
    const auto* comparator = dynamic_cast<const GrValueComparator*>(
        configuration->GetConstants()->GetValue(GName("Comparator")));
    ASSERT_NE(comparator, nullptr);
    // The quoted comparator is the code the select visitor uses, 6 for more than, and not the
    // check's own operator code.
    EXPECT_EQ(comparator->GetCode(), 6);
}

// --- Fix

const int32_t kShowsWidthsMessage = 5209971;

// Registers a message that names the three width keys, so the tests can read from the record what
// a change logged.
class GOVChangeLineWidthTest : public finding::FindingTest {
protected:
    void SetUp() override {
        FindingTest::SetUp();
        static const GStringTableBuiltInEntry kTexts[] = {
            {kShowsWidthsMessage, "From %VisualLineWeightBefore% to %VisualLineWeightAfter% "
                                  "(%RequiredVisualLineWeight%)"},
        };
        // The count of 1 has to match the number of entries in kTexts. SetUp runs for every test,
        // so the same text is registered again each time.
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 1, false);
    }

    // A fix that reports every key the message can show.
    static void Prepare(GOVChangeLineWidth& fix) {
        // The order matters: the record configuration is made by PrepareRecordConfiguration, and
        // the message is then set on it.
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.PrepareRecordConfiguration();
        fix.SetRecordMessage(fix.GetRecordConfiguration(), kShowsWidthsMessage);
    }

    static std::vector<double> Numbers(const GrRecord* record, const char* key) {
        std::vector<double> numbers;
        for (const GrValueRef& value : ValuesUnder(record, key)) {
            const auto* withUnit = dynamic_cast<const GrValueWithUnit*>(value.Get());
            const auto* number =
                withUnit ? dynamic_cast<const GrValueNumber*>(withUnit->GetInner()) : nullptr;
            // A value that is no number with a unit becomes -1, which no line width can be. It
            // still takes its place in the vector, so both a wrong type and a wrong count fail the
            // comparison.
            numbers.push_back(number ? number->GetValue() : -1);
        }
        return numbers;
    }
};

TEST_F(GOVChangeLineWidthTest, SetsTheRequiredWidthInTheCoordinatesOfTheContent) {
    // A result of 3 goes with a changed element and 0 with one left alone. The width after is
    // measured in the coordinates of the content, that is with the element's matrix but without
    // the content matrix, so it equals the required width only where the content matrix does not
    // scale.
    struct Case {
        const char* name;
        GMatrix content;
        GMatrix element;
        double width;
        bool stroked;
        double required;
        int32_t result;
        double visualAfter;
    };
    // At half size a required width of 1 needs 1 / 0.5 = 2 in the content. With kDouble on the
    // element the width in the content must be 1, so the stored one becomes 0.5. Near the target,
    // 1.00001 is off by 1e-05 and stays, while 1.00002 is off by 2e-05, beyond 1.6e-05, and is set
    // to 1.
    const Case cases[] = {
        {"a form at half size needs twice the width", kHalf, kIdentity, 1, true, 1, 3, 2},
        {"a singular content matrix counts as the identity", kSingular, kIdentity, 3, true, 1, 3,
         1},
        {"a quarter turn needs the same width", kQuarterTurn, kIdentity, 2, true, 1, 3, 1},
        {"the element's own matrix is taken out", kIdentity, kDouble, 1, true, 1, 3, 1},
        {"a width within 1.6e-05 is left alone", kIdentity, kIdentity, 1.00001, true, 1, 0,
         1.00001},
        {"a width 2e-05 off is changed", kIdentity, kIdentity, 1.00002, true, 1, 3, 1},
        {"unstroked lines are left alone", kHalf, kIdentity, 1, false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMatrix content(c.content);
        GOVChangeLineWidth fix(c.required);
        TestPath path;
        MakeStroked(path, c.width, c.element, c.stroked);
        EXPECT_EQ(fix.ChangePath(&path), c.result);
        EXPECT_NEAR(path.GetTransformedLineWidth(), c.visualAfter, 1e-12);
        // Text is changed by a method of its own and must end with the same result and width as
        // the path.
        TestText text;
        MakeStroked(text, c.width, c.element, c.stroked);
        EXPECT_EQ(fix.ChangeText(&text), c.result);
        EXPECT_NEAR(text.GetScaledLineWidth(), c.visualAfter, 1e-12);
    }
}

TEST_F(GOVChangeLineWidthTest, EachChangeLogsTheWidthsBeforeAndAfter) {
    ContentMatrix content(kHalf);
    GOVChangeLineWidth fix(1.0);
    Prepare(fix);
    TestPath path;
    MakeStroked(path, 0.75, kIdentity);
    ASSERT_EQ(fix.ChangePath(&path), 3);
    const GrRecord* record = mDatabase->GetRecords(fix.GetRecordConfiguration());
    // One change adds two IDs under Instances, so a count of 2 here still means a single changed
    // path.
    EXPECT_EQ(IDsUnder(record, "Instances").size(), 2u);
    // Before and after are widths in the content, not on the page: 0.75 and 2.0, where the page
    // shows 0.375 and 1.0. The required width among the constants is the one on the page, 1.0.
    EXPECT_EQ(Numbers(record, "VisualLineWeightBefore"), std::vector<double>{0.75});
    EXPECT_EQ(Numbers(record, "VisualLineWeightAfter"), std::vector<double>{2.0});
    const auto* required = dynamic_cast<const GrValueWithUnit*>(
        fix.GetRecordConfiguration()->GetConstants()->GetValue(GName("RequiredVisualLineWeight")));
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(static_cast<const GrValueNumber*>(required->GetInner())->GetValue(), 1.0);

    // An unchanged path logs nothing.
    TestPath done;
    // At half size a width of 2.0 already shows as the required 1.0, so there is nothing to change
    // and the count stays at 2.
    MakeStroked(done, 2.0, kIdentity);
    EXPECT_EQ(fix.ChangePath(&done), 0);
    EXPECT_EQ(IDsUnder(record, "Instances").size(), 2u);
}

TEST_F(GOVChangeLineWidthTest, AMatrixThatFlattensTheLineIsLeftAlone) {
    GOVChangeLineWidth fix(1.0);
    Prepare(fix);
    TestPath path;
    // Through this matrix any width shows as 0, so no stored width could ever show as 1. Unlike a
    // singular content matrix, which counts as the identity, a flattening element matrix makes the
    // visitor leave the path as it is, with 0.5 stored and nothing logged.
    MakeStroked(path, 0.5, kFlattening);
    EXPECT_EQ(fix.ChangePath(&path), 0);
    EXPECT_EQ(path.GetLineWidth(), 0.5);
    EXPECT_EQ(IDsUnder(mDatabase->GetRecords(fix.GetRecordConfiguration()), "Instances").size(),
              0u);
}

TEST_F(GOVChangeLineWidthTest, TheCachedWidthFollowsTheContentMatrix) {
    // One visitor is used under two content matrices. A cached width that ignored the matrix would
    // give the second path 2.0 instead of 0.5.
    GOVChangeLineWidth fix(1.0);
    TestPath first;
    MakeStroked(first, 5, kIdentity);
    TestPath second;
    MakeStroked(second, 5, kIdentity);
    {
        // The inner scope ends the half-size matrix before the doubling one is put in force.
        ContentMatrix content(kHalf);
        EXPECT_EQ(fix.ChangePath(&first), 3);
        EXPECT_EQ(fix.RequiredWidthInContent(), 2.0);
    }
    // The same (absent) content under another matrix: the width is worked out again.
    ContentMatrix content(kDouble);
    EXPECT_EQ(fix.ChangePath(&second), 3);
    EXPECT_EQ(second.GetLineWidth(), 0.5);
    // The first path keeps 1 / 0.5 = 2.0; working the width out anew for the second, 1 / 2 = 0.5,
    // does not reach back to it.
    EXPECT_EQ(first.GetLineWidth(), 2.0);
}

TEST_F(GOVChangeLineWidthTest, SettingsAndDescription) {
    GOVChangeLineWidth fix(10.0);
    EXPECT_EQ(fix.GetID(), 1010);
    EXPECT_EQ(fix.GetFlags(), 0x4000u);
    EXPECT_EQ(Description(fix), "Change line weight to " + Text(FormatLength(10.0, 3)));
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // Written by another object with another width, so the 0.3 read next can only come from
        // the record.
        GOVChangeLineWidth(0.3).WriteSettings(record);
        EXPECT_TRUE(fix.ReadSettings(record));
        EXPECT_EQ(fix.GetRequiredWidth(), 0.3);
        // A tag of another type leaves the width.
        record.WriteText(GOVChangeLineWidth::kNewVisualLineWidthTag, GString("4"));
        // ReadSettings still answers true when the tag holds text: a value of the wrong type is
        // passed over and is no failure.
        EXPECT_TRUE(fix.ReadSettings(record));
        EXPECT_EQ(fix.GetRequiredWidth(), 0.3);
    }
    doc.Close();
    fix.SetSetting(GBuffer("NewVisualLineWidth"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    // An integer does not count as a width, so 4 is ignored and 0.3 stays.
    fix.LoadSettings();
    EXPECT_EQ(fix.GetRequiredWidth(), 0.3);
}

} // namespace
