// The panes of the page ink-coverage check (4731) and of the solids-and-tints check (4930) over
// the real actions: defaults, every bound widget driven once, the rebuilt panes and the stored
// records; the ignore-zero box that follows the comparison and the user's last choice, the area
// it stands for, the Japanese order, the page boxes and the two measures.
#include "ui/check-action-panes/GMOvCheckForSolidsAndTints.h"
#include "ui/check-action-panes/GMOvCheckInkCoverage.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/colour/GOVCheckForSolidsAndTints.h"
#include "visitors/colour/GOVCheckInkCoverage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QValidator>

#include <iterator>
#include <memory>

namespace gmovinkcheckpanestest {

using boundwidgets::Build;
using panetest::PaneTestVisitor;
using panetest::SettingOf;

// One entry is enough here: the Japanese order test needs the two languages to be selectable, and
// it finds the widgets through the pane's getters and compares no translated text except "%".
const GStringTableBuiltInEntry kOtherLanguage[] = {{473583, "-"}};

class GMOvInkCheckPanesTest : public panetest::LandedPaneTest {
protected:
    // The tables are registered once for the whole suite, after the base set-up.
    // JapaneseShowsTheComparisonLast asserts that SetCurrentLanguage succeeds for both codes.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        for (const char* code : {"jaJA", "deDE"})
            RegisterStringTable(code, "UTF8Encoding", kOtherLanguage,
                                int32_t(std::size(kOtherLanguage)), false);
    }
    // The Japanese order test leaves its last language current, or an earlier one if an assertion
    // stops it. Resetting here keeps the English texts compared in the other tests independent of
    // the order in which they run.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// Stored values of an ink-coverage action before a pane is built on it; a test changes only the
// members it is about. These defaults appear as comparison item 1 (code 6), page box item 3 (value
// 4) and measure item 0 (option 1), with the ignore-zero box off and no minimum area.
struct Stored {
    int32_t compare = 6;
    bool ignore = false;
    int32_t box = 4;
    int32_t option = 1;
    double side = 0;
};

// Gives the visitor the six settings the pane binds by name, so it has to run before the pane is
// constructed. The reference is fixed at 300, which means a page with 0 % coverage passes "less
// than" and fails "equal to" or "more than". Declaring does not count as a write: tests expect
// mWriteCount to be 0 afterwards.
void DeclareInkCoverage(PaneTestVisitor& visitor, const Stored& s) {
    visitor.Declare("ReferenceCoverage", int32_t(300));
    visitor.Declare("CompareOperator", s.compare);
    visitor.Declare("WindowSide", s.side);
    visitor.Declare("PageBoxType", s.box);
    visitor.Declare("InkCoverageOption", s.option);
    visitor.Declare("IgnoreModeCheckBox", s.ignore);
}

// Returns the texts in item order, so that one comparison checks wording, number and order
// together. The order matters because the tests select items by index and expect a certain stored
// value for each.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(GMOvInkCheckPanesTest, InkCoverageShowsTheChecksDefaultsAndStoresEachWidget) {
    const auto visitor = Create<GOVCheckInkCoverage>(GOVCheckInkCoverage::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // The first pane lives only inside this block. It is gone before the second one is built,
        // so whatever the second shows must come from the action and not from leftover widget
        // state.
        const auto built = Build(visitor.get());
        ASSERT_NE(built, nullptr);
        // The class name is asserted before the static_cast below, which does no check of its own;
        // a pane of another type ends the test here.
        ASSERT_STREQ(built->metaObject()->className(), "GMOvCheckInkCoverage");
        auto* pane = static_cast<GMOvCheckInkCoverage*>(built.get());
        auto* measure = pane->findChild<QComboBox*>(QStringLiteral("InkCoverageOption"));
        auto* comparison = pane->findChild<QComboBox*>(QStringLiteral("CompareOperator"));
        auto* coverage =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("ReferenceCoverage"));
        auto* ignore =
            pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("IgnoreModeCheckBox"));
        auto* area = pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("WindowSide"));
        auto* box = pane->findChild<QComboBox*>(QStringLiteral("PageBoxType"));
        // Each widget carries the name of the setting it is bound to. Comparing the lookup by name
        // with the getter proves that both reach the same widget, so the later steps can use
        // either.
        ASSERT_EQ(measure, pane->GetMeasure());
        ASSERT_EQ(comparison, pane->GetComparison());
        ASSERT_EQ(coverage, pane->GetCoverageField());
        ASSERT_EQ(ignore, pane->GetIgnoreZeroBox());
        ASSERT_EQ(area, pane->GetAreaField());
        ASSERT_EQ(box, pane->GetPageBox());
        EXPECT_EQ(Items(measure),
                  (QStringList{"Total ink coverage must be", "Each separation must be"}));
        EXPECT_EQ(Items(box),
                  (QStringList{"media box", "crop box", "art box", "trim box", "bleed box"}));
        EXPECT_EQ(ignore->text(), QStringLiteral("Ignore 0% ink coverage"));
        EXPECT_EQ(pane->GetAreaLabel()->text(), QStringLiteral("Ignore areas smaller than"));
        // Over 300 % is found: the requirement "less than or equal to" 300 %, in the trim box.
        EXPECT_EQ(measure->currentIndex(), 0);
        EXPECT_EQ(comparison->currentIndex(), 1);
        EXPECT_EQ(coverage->text(), QStringLiteral("300"));
        EXPECT_EQ(box->currentIndex(), 3);
        // Under "less than or equal to" 300 % a page without ink cannot fail, so there is nothing
        // to ignore and the box is disabled and unchecked. The remembered choice still starts as
        // true and takes effect once a comparison enables the box.
        EXPECT_FALSE(ignore->isEnabled());
        EXPECT_FALSE(ignore->isChecked());
        EXPECT_TRUE(pane->GetRememberedIgnoreZero());
        EXPECT_TRUE(area->isEnabled());
        EXPECT_DOUBLE_EQ(area->value(), 0.0);
        EXPECT_EQ(area->minimum(), 0.0);
        EXPECT_EQ(coverage->width(), 80);
        EXPECT_EQ(area->width(), 80);

        QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
        // The measure items run against the stored option: item 0 (total) is stored as 1 and item
        // 1 (each separation) as 0.
        measure->setCurrentIndex(1);
        EXPECT_EQ(visitor->GetInkCoverageOption(), 0);
        coverage->setText(QStringLiteral("95"));
        EXPECT_EQ(visitor->GetReferenceCoverage(), 95);
        // Page boxes are stored one higher than their item index, so the media box at item 0
        // becomes 1.
        box->setCurrentIndex(0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PageBoxType"), 1);
        area->setValue(6.0);
        EXPECT_DOUBLE_EQ(visitor->GetWindowSide(), 6.0);
        // One change of the comparison sets off a chain: the code becomes 2, the box is enabled
        // and takes the remembered true, the ignore flag is stored, and the area is disabled with
        // its side forced to 1. The 6 entered just before is replaced.
        comparison->setCurrentIndex(5);
        EXPECT_EQ(visitor->GetCompareOperator(), 2) << "more than is met by at most";
        EXPECT_TRUE(ignore->isEnabled());
        EXPECT_TRUE(ignore->isChecked()) << "the remembered state";
        EXPECT_TRUE(visitor->GetIgnorePaperWhite());
        EXPECT_FALSE(area->isEnabled());
        EXPECT_DOUBLE_EQ(visitor->GetWindowSide(), 1.0);
        // A click counts as the user's own choice, so it clears the remembered state as well as
        // the stored flag, and the area can be edited again.
        ignore->click();
        EXPECT_FALSE(visitor->GetIgnorePaperWhite());
        EXPECT_FALSE(pane->GetRememberedIgnoreZero());
        EXPECT_TRUE(area->isEnabled());
        area->setValue(4.0);
        EXPECT_DOUBLE_EQ(visitor->GetWindowSide(), 4.0);
        // Seven widget steps were made since the spy was attached, so at least one of them has to
        // signal more than once. The comparison step alone changes three settings: the code, the
        // ignore flag and the side. The exact number is left open.
        EXPECT_GE(changed.count(), 8);
    }
    const auto rebuilt = Build(visitor.get());
    auto* pane = qobject_cast<GMOvCheckInkCoverage*>(rebuilt.get());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetMeasure()->currentIndex(), 1);
    EXPECT_EQ(pane->GetComparison()->currentIndex(), 5);
    EXPECT_EQ(pane->GetCoverageField()->text(), QStringLiteral("95"));
    EXPECT_EQ(pane->GetPageBox()->currentIndex(), 0);
    // Here the unchecked box is enabled, so the stored false is shown as it is; the remembered
    // default does not tick it again when the pane is rebuilt.
    EXPECT_TRUE(pane->GetIgnoreZeroBox()->isEnabled());
    EXPECT_FALSE(pane->GetIgnoreZeroBox()->isChecked());
    EXPECT_DOUBLE_EQ(pane->GetAreaField()->value(), 4.0);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetReferenceCoverage(), 95);
    EXPECT_EQ(stored->GetCompareOperator(), 2);
    EXPECT_DOUBLE_EQ(stored->GetWindowSide(), 4.0);
    EXPECT_EQ(stored->GetPageBoxType(), 1);
    EXPECT_EQ(stored->GetInkCoverageOption(), 0);
    EXPECT_FALSE(stored->GetIgnorePaperWhite());
}

// The requirement words store the action's code of their opposite.
TEST_F(GMOvInkCheckPanesTest, RequirementWordsStoreTheOppositeComparison) {
    // Indexed by combo item. Item 0, "less than", stores 5 because the action reports what breaks
    // the requirement, here coverage of at least the reference; item 5, "more than", stores 2, at
    // most the reference.
    const int32_t codes[] = {5, 6, 4, 3, 1, 2};
    // Whether the ignore-zero box is enabled for each item, with the reference at 300. For example
    // 0 % is less than 300 %, so item 0 leaves it disabled, while 0 % is not equal to 300 %, so
    // item 2 enables it.
    const bool zeroCanFail[] = {false, false, true, false, true, true};
    for (int item = 0; item < 6; ++item) {
        SCOPED_TRACE(item);
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.compare = codes[item];
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), item);
        EXPECT_EQ(pane.GetIgnoreZeroBox()->isEnabled(), zeroCanFail[item]);
        // QComboBox sends no change signal when the current index is set again, so the test first
        // moves to another item. Only then does returning to the item write its code, rather than
        // leaving the declared one in place.
        pane.GetComparison()->setCurrentIndex(item == 0 ? 5 : 0);
        pane.GetComparison()->setCurrentIndex(item);
        EXPECT_EQ(visitor.Get<int32_t>("CompareOperator"), codes[item]);
    }
}

// The four ways the ignore-zero box and the area follow the comparison and the user.
TEST_F(GMOvInkCheckPanesTest, TheIgnoreZeroBoxFollowsTheComparisonAndTheUser) {
    {
        SCOPED_TRACE("stored at most: disabled, then checked by equal to");
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.compare = 6;
        s.side = 5;
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isEnabled());
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_TRUE(pane.GetRememberedIgnoreZero());
        // Building the pane on a consistent record writes nothing, although the remembered state
        // (true) differs from the stored flag (false). The two are reconciled only when the
        // comparison enables the box.
        EXPECT_EQ(visitor.mWriteCount, 0);
        // "Equal to" can fail at 0 %, so the box comes on with the remembered tick. That in turn
        // disables the area with its label and replaces the stored side of 5 by 1.
        pane.GetComparison()->setCurrentIndex(2);
        EXPECT_EQ(visitor.Get<int32_t>("CompareOperator"), 4);
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isEnabled());
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_TRUE(visitor.Get<bool>("IgnoreModeCheckBox"));
        EXPECT_FALSE(pane.GetAreaField()->isEnabled());
        EXPECT_FALSE(pane.GetAreaLabel()->isEnabled());
        EXPECT_DOUBLE_EQ(pane.GetAreaField()->value(), 1.0);
        EXPECT_DOUBLE_EQ(visitor.Get<double>("WindowSide"), 1.0);
    }
    {
        SCOPED_TRACE("checked under more than, lost under less than, back under more than");
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.compare = 2;
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isEnabled());
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isChecked());
        pane.GetIgnoreZeroBox()->click();
        EXPECT_TRUE(visitor.Get<bool>("IgnoreModeCheckBox"));
        // Disabling the box unticks it and stores false, but this is the pane's doing and must not
        // overwrite the user's choice. The return to "more than" below would otherwise show an
        // empty box.
        pane.GetComparison()->setCurrentIndex(0);
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isEnabled());
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_FALSE(visitor.Get<bool>("IgnoreModeCheckBox"));
        EXPECT_TRUE(pane.GetAreaField()->isEnabled());
        pane.GetComparison()->setCurrentIndex(5);
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_TRUE(visitor.Get<bool>("IgnoreModeCheckBox"));
    }
    {
        SCOPED_TRACE("a stored ignore under less than is dropped when the pane is built");
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.compare = 5;
        // Code 5 is "less than", where the box is disabled, so a stored true contradicts the
        // comparison. The constructor writes false to the action but keeps the true it read as the
        // remembered choice, which item 4 then brings back.
        s.ignore = true;
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_FALSE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_FALSE(visitor.Get<bool>("IgnoreModeCheckBox"));
        EXPECT_TRUE(pane.GetRememberedIgnoreZero()) << "the box was read checked";
        pane.GetComparison()->setCurrentIndex(4);
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isChecked());
    }
    {
        SCOPED_TRACE("a stored ignore under equal to disables the area at once");
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.compare = 4;
        s.ignore = true;
        // The side already has the value that ignoring zero forces. That makes the record
        // consistent, so the pane only has to disable the area and the write count can stay at 0.
        s.side = 1;
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_TRUE(pane.GetIgnoreZeroBox()->isChecked());
        EXPECT_FALSE(pane.GetAreaField()->isEnabled());
        EXPECT_EQ(visitor.mWriteCount, 0) << "nothing changed, nothing written";
    }
}

// Japanese reads measure, coverage, "%", comparison; other languages measure, comparison,
// coverage, "%".
TEST_F(GMOvInkCheckPanesTest, JapaneseShowsTheComparisonLast) {
    // Expected positions in the row; the measure is at 0 in every language. German stands for a
    // language other than Japanese that is not the default either.
    const struct {
        const char* language;
        int comparison;
        int coverage;
    } cases[] = {{"jaJA", 3, 1}, {"enUS", 1, 2}, {"deDE", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched before the pane is constructed, and each case builds its own
        // pane, so the order is tested as chosen at construction and not as a change to an
        // existing pane.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        DeclareInkCoverage(visitor, Stored());
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        auto* row = qobject_cast<QBoxLayout*>(pane.layout()->itemAt(0)->layout());
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 5);
        EXPECT_EQ(row->indexOf(pane.GetMeasure()), 0);
        EXPECT_EQ(row->indexOf(pane.GetComparison()), c.comparison);
        EXPECT_EQ(row->indexOf(pane.GetCoverageField()), c.coverage);
        // The percent sign has to follow the coverage field directly in either order: position 2
        // in Japanese, 3 in the other languages.
        auto* percent = qobject_cast<QLabel*>(row->itemAt(c.coverage + 1)->widget());
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->text(), QStringLiteral("%"));
    }
}

TEST_F(GMOvInkCheckPanesTest, PageBoxesAndMeasures) {
    // Stored values on and beyond the edges. Boxes 0 and 6 lie outside 1 to 5 and option 2 is
    // neither 0 nor 1, so the combo shows no selection (-1). The write count of 0 below makes sure
    // that merely opening the pane keeps such a value in the action.
    const struct {
        int32_t box;
        int32_t option;
        int boxItem;
        int measureItem;
    } cases[] = {{0, 0, -1, 1}, {6, 1, -1, 0}, {4, 1, 3, 0}, {5, 0, 4, 1}, {1, 2, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.option);
        PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
        Stored s;
        s.box = c.box;
        s.option = c.option;
        DeclareInkCoverage(visitor, s);
        GMOvCheckInkCoverage pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetPageBox()->currentIndex(), c.boxItem);
        EXPECT_EQ(pane.GetMeasure()->currentIndex(), c.measureItem);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor visitor(GOVCheckInkCoverage::kVisitorID);
    DeclareInkCoverage(visitor, Stored());
    GMOvCheckInkCoverage pane(&visitor, nullptr);
    // The pane opens on item 3, so every step of this loop, the first included, is a real change
    // of index and triggers a write.
    for (int item = 0; item < 5; ++item) {
        pane.GetPageBox()->setCurrentIndex(item);
        EXPECT_EQ(visitor.Get<int32_t>("PageBoxType"), item + 1) << item;
    }
    QString text = QStringLiteral("401");
    int position = 3;
    // Any state other than Acceptable will do, since a Qt validator may call an out-of-range
    // number either Invalid or Intermediate. 400 is the largest coverage accepted.
    EXPECT_NE(pane.GetCoverageField()->validator()->validate(text, position),
              QValidator::Acceptable);
    text = QStringLiteral("400");
    EXPECT_EQ(pane.GetCoverageField()->validator()->validate(text, position),
              QValidator::Acceptable);
}

TEST_F(GMOvInkCheckPanesTest, SolidsAndTintsShowsTheThresholdInPercent) {
    const auto visitor = Create<GOVCheckForSolidsAndTints>(GOVCheckForSolidsAndTints::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto built = Build(visitor.get());
        ASSERT_NE(built, nullptr);
        ASSERT_STREQ(built->metaObject()->className(), "GMOvCheckForSolidsAndTints");
        auto* pane = static_cast<GMOvCheckForSolidsAndTints*>(built.get());
        auto* threshold =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("SolidnessThreshold"));
        ASSERT_EQ(threshold, pane->GetThresholdField());
        const QList<QLabel*> labels = pane->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), QStringLiteral("Effective solidness threshold"));
        EXPECT_EQ(labels[1]->text(), QStringLiteral("%"));
        EXPECT_EQ(threshold->width(), 50);
        // The text is compared as a number, which leaves the way the field formats its decimals
        // open.
        EXPECT_DOUBLE_EQ(threshold->text().toDouble(), 100.0);
        QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
        // The field shows percent while the action holds a fraction: 97.5 is stored as 0.975, and
        // the default of 100 stands for 1.
        threshold->setText(QStringLiteral("97.5"));
        EXPECT_DOUBLE_EQ(visitor->GetSolidnessThreshold(), 0.975);
        EXPECT_EQ(changed.count(), 1);
        // Both ends of the range, 0 and 100, are accepted. Up to four decimals pass and a fifth
        // does not, as 12.3456 and 12.34567 show.
        const struct {
            const char* typed;
            bool acceptable;
        } cases[] = {{"0", true},         {"100", true},    {"12.3456", true},
                     {"12.34567", false}, {"100.5", false}, {"-1", false}};
        for (const auto& c : cases) {
            QString text = QString::fromLatin1(c.typed);
            int position = text.size();
            EXPECT_EQ(threshold->validator()->validate(text, position) == QValidator::Acceptable,
                      c.acceptable)
                << c.typed;
        }
    }
    const auto rebuilt = Build(visitor.get());
    auto* pane = qobject_cast<GMOvCheckForSolidsAndTints*>(rebuilt.get());
    ASSERT_NE(pane, nullptr);
    // The way back multiplies by 100 again: the new pane reads 0.975 from the action and shows
    // 97.5.
    EXPECT_DOUBLE_EQ(pane->GetThresholdField()->text().toDouble(), 97.5);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->GetSolidnessThreshold(), 0.975);
}

} // namespace gmovinkcheckpanestest
