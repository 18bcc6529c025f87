// The pane of the object ink-coverage select over the real action (4334): its defaults, every
// bound widget driven once, the rebuilt pane and the stored record; the comparisons against the
// select's own codes, the coverage range, the square window and the Japanese order.
#include "ui/select-action-panes/GMOvSelectCMYKInkCoverage.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QValidator>

#include <iterator>
#include <memory>

namespace gmovselectcmykinkcoveragetest {

using boundwidgets::Build;
using panetest::PaneTestVisitor;
using panetest::SettingOf;

// Both added languages share this one table, so any difference between their panes comes from the
// language code and not from their texts.
const GStringTableBuiltInEntry kOtherLanguage[] = {{433201, "-"}};

// Adds two languages for the whole suite and puts the default one back after each test, so a test
// may switch language without affecting the next.
class GMOvSelectCMYKInkCoverageTest : public panetest::LandedPaneTest {
protected:
    // A static SetUpTestSuite hides the base class's, and the framework calls only this one, so
    // the base set-up has to be called by hand, before the tables are registered.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        for (const char* code : {"jaJA", "frFR"})
            RegisterStringTable(code, "UTF8Encoding", kOtherLanguage,
                                int32_t(std::size(kOtherLanguage)), false);
    }
    // Also runs when an ASSERT has left the test early, which a reset at the end of the test body
    // would not.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

void DeclareCoverage(PaneTestVisitor& visitor, int32_t compare, double width, double height) {
    visitor.Declare("ReferenceCoverage", int32_t(300));
    visitor.Declare("CompareOperator", compare);
    visitor.Declare("SelectWholeImage", false);
    visitor.Declare("WindowWidth", width);
    visitor.Declare("WindowHeight", height);
}

TEST_F(GMOvSelectCMYKInkCoverageTest, ShowsTheSelectsDefaultsAndStoresEachWidget) {
    const auto visitor = Create<GOVSelectCMYKInkCoverage>(GOVSelectCMYKInkCoverage::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto built = Build(visitor.get());
        ASSERT_NE(built, nullptr);
        ASSERT_STREQ(built->metaObject()->className(), "GMOvSelectCMYKInkCoverage");
        // The class name was asserted just before, so this cast cannot meet another kind of pane.
        auto* pane = static_cast<GMOvSelectCMYKInkCoverage*>(built.get());
        auto* comparison = pane->findChild<QComboBox*>(QStringLiteral("CompareOperator"));
        auto* coverage =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("ReferenceCoverage"));
        auto* images =
            pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectWholeImage"));
        auto* area = pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("WindowWidth"));
        // Ties each accessor to the widget named after its setting, so the later tests can rely on
        // the accessors alone.
        ASSERT_EQ(comparison, pane->GetComparison());
        ASSERT_EQ(coverage, pane->GetCoverageField());
        ASSERT_EQ(images, pane->GetImagesBox());
        ASSERT_EQ(area, pane->GetAreaField());
        EXPECT_EQ(qobject_cast<QLabel*>(pane->layout()->itemAt(0)->widget())->text(),
                  QStringLiteral("Select object if ink coverage is"));
        QStringList items;
        for (int i = 0; i < comparison->count(); ++i)
            items << comparison->itemText(i);
        EXPECT_EQ(items, (QStringList{"less than", "less than or equal to", "equal to",
                                      "not equal to", "more than or equal to", "more than"}));
        // Item 5 is not code 5: the items run from less to more, while "more than" is stored as
        // code 2.
        EXPECT_EQ(comparison->currentIndex(), 5) << "more than 300 %";
        EXPECT_EQ(coverage->text(), QStringLiteral("300"));
        EXPECT_FALSE(images->isChecked());
        EXPECT_FALSE(area->isEnabled());
        EXPECT_DOUBLE_EQ(area->value(), 0.0);

        // Created after the checks of the defaults, so it counts just the four edits below.
        QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
        comparison->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "CompareOperator"),
                  GOVSelectCMYKInkCoverage::kLessOrEqual);
        EXPECT_EQ(visitor->GetCompareOperator(), GOVSelectCMYKInkCoverage::kLessOrEqual);
        // Setting the text in one go makes one change. Typing "4" and "0" would pass through 4 and
        // could signal twice.
        coverage->setText(QStringLiteral("40"));
        EXPECT_EQ(visitor->GetReferenceCoverage(), 40);
        images->click();
        EXPECT_TRUE(visitor->GetSelectWholeImage());
        // The window size matters only with the images box checked, so the click has to come
        // before the value is set.
        EXPECT_TRUE(area->isEnabled());
        area->setValue(3.0);
        EXPECT_DOUBLE_EQ(visitor->GetWindowWidth(), 3.0);
        EXPECT_DOUBLE_EQ(visitor->GetWindowHeight(), 3.0);
        // One signal each for comparison, coverage, box and area. The area writes width and height
        // but still counts once.
        EXPECT_EQ(changed.count(), 4);
    }
    // The first pane is gone by now, so what this one shows can only come from the action's
    // settings.
    const auto rebuilt = Build(visitor.get());
    auto* pane = qobject_cast<GMOvSelectCMYKInkCoverage*>(rebuilt.get());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetComparison()->currentIndex(), 1);
    EXPECT_EQ(pane->GetCoverageField()->text(), QStringLiteral("40"));
    EXPECT_TRUE(pane->GetImagesBox()->isChecked());
    EXPECT_DOUBLE_EQ(pane->GetAreaField()->value(), 3.0);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetReferenceCoverage(), 40);
    EXPECT_EQ(stored->GetCompareOperator(), GOVSelectCMYKInkCoverage::kLessOrEqual);
    EXPECT_TRUE(stored->GetSelectWholeImage());
    EXPECT_DOUBLE_EQ(stored->GetWindowWidth(), 3.0);
    EXPECT_DOUBLE_EQ(stored->GetWindowHeight(), 3.0);
}

// The words keep their sense in the select's own codes (1 <, 2 >, 3 <=, 4 =, 5 !=, 6 >=); a
// code outside 1 to 6 shows none.
TEST_F(GMOvSelectCMYKInkCoverageTest, ComparisonsStoreTheSelectsCodes) {
    // Indexed by item: item 1, "less than or equal to", stores 3, and item 5, "more than", stores
    // 2. Reordering the pane's items means reordering this list.
    const int32_t codes[] = {1, 3, 4, 5, 6, 2};
    for (int item = 0; item < 6; ++item) {
        SCOPED_TRACE(item);
        PaneTestVisitor visitor(GOVSelectCMYKInkCoverage::kVisitorID);
        // Code 0 matches no item, so the box starts at -1 and choosing any item is a real change.
        // Had it started on item 0, choosing item 0 would emit no change and store nothing.
        DeclareCoverage(visitor, 0, 0, 0);
        GMOvSelectCMYKInkCoverage pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), -1);
        pane.GetComparison()->setCurrentIndex(item);
        EXPECT_EQ(visitor.Get<int32_t>("CompareOperator"), codes[item]);
        // The way back uses a visitor of its own, so its write count shows that merely displaying
        // a code writes nothing.
        PaneTestVisitor reread(GOVSelectCMYKInkCoverage::kVisitorID);
        DeclareCoverage(reread, codes[item], 0, 0);
        GMOvSelectCMYKInkCoverage shown(&reread, nullptr);
        EXPECT_EQ(shown.GetComparison()->currentIndex(), item);
        EXPECT_EQ(reread.mWriteCount, 0);
    }
    PaneTestVisitor seven(GOVSelectCMYKInkCoverage::kVisitorID);
    DeclareCoverage(seven, 7, 0, 0);
    // The unnamed pane lives until the end of the full statement, long enough for its combo box to
    // be read.
    EXPECT_EQ(GMOvSelectCMYKInkCoverage(&seven, nullptr).GetComparison()->currentIndex(), -1);
}

// Checks both halves of the validator: what it accepts, and what fixup turns a refused text into.
// 401 and -3 go to the nearest end of the range, and 2.5 is rounded up to 3. Accepted texts must
// pass through fixup unchanged.
TEST_F(GMOvSelectCMYKInkCoverageTest, CoverageTakesWholePercentsUpTo400) {
    const struct {
        const char* typed;
        bool acceptable;
        const char* fixed;
    } cases[] = {{"0", true, "0"},
                 {"400", true, "400"},
                 {"401", false, "400"},
                 {"-3", false, "0"},
                 {"2.5", false, "3"}};
    PaneTestVisitor visitor(GOVSelectCMYKInkCoverage::kVisitorID);
    DeclareCoverage(visitor, 2, 0, 0);
    GMOvSelectCMYKInkCoverage pane(&visitor, nullptr);
    const QValidator* validator = pane.GetCoverageField()->validator();
    ASSERT_NE(validator, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromLatin1(c.typed);
        // validate takes the text and the cursor by reference, hence the local variables. The
        // cursor stands at the end, as it does after typing.
        int position = text.size();
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
        validator->fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(c.fixed));
    }
}

TEST_F(GMOvSelectCMYKInkCoverageTest, TheWindowWidthStandsForBothSides) {
    PaneTestVisitor visitor(GOVSelectCMYKInkCoverage::kVisitorID);
    // Unequal sides show which one the field displays: the width, 2, and not the height, 6.
    // Opening the pane must leave the 6 alone, and only an edit makes both sides equal.
    DeclareCoverage(visitor, 2, 2.0, 6.0);
    GMOvSelectCMYKInkCoverage pane(&visitor, nullptr);
    EXPECT_DOUBLE_EQ(pane.GetAreaField()->value(), 2.0);
    EXPECT_EQ(visitor.mWriteCount, 0);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    pane.GetAreaField()->setValue(5.0);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("WindowWidth"), 5.0);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("WindowHeight"), 5.0);
    // Two settings are written, yet listeners hear of one change.
    EXPECT_EQ(changed.count(), 1);

    PaneTestVisitor wrong(GOVSelectCMYKInkCoverage::kVisitorID);
    DeclareCoverage(wrong, 2, 0, 0);
    // Replaces the double declared just above with a bool, so the width is the one setting of the
    // wrong type.
    wrong.Declare("WindowWidth", false);
    int32_t error = 0;
    try {
        GMOvSelectCMYKInkCoverage failing(&wrong, nullptr);
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, 2450);
}

// French is there beside Japanese because it uses the same registered table: its order must still
// match English, which shows that the order depends on the language itself.
TEST_F(GMOvSelectCMYKInkCoverageTest, JapaneseShowsTheComparisonAfterThePercent) {
    const struct {
        const char* language;
        bool comparisonLast;
    } cases[] = {{"jaJA", true}, {"enUS", false}, {"frFR", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched before the pane is constructed, since the row's order is read
        // straight after construction.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        PaneTestVisitor visitor(GOVSelectCMYKInkCoverage::kVisitorID);
        DeclareCoverage(visitor, 2, 0, 0);
        GMOvSelectCMYKInkCoverage pane(&visitor, nullptr);
        // Item 0 of the pane's layout is the introducing label, and item 1 is the row with the
        // controls.
        auto* row = qobject_cast<QBoxLayout*>(pane.layout()->itemAt(1)->layout());
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 4);
        // In Japanese the row runs field, percent sign, comparison, at 0, 1 and 2. Otherwise it
        // runs comparison, field, percent sign.
        EXPECT_EQ(row->indexOf(pane.GetComparison()), c.comparisonLast ? 2 : 0);
        EXPECT_EQ(row->indexOf(pane.GetCoverageField()), c.comparisonLast ? 0 : 1);
        auto* percent = qobject_cast<QLabel*>(row->itemAt(c.comparisonLast ? 1 : 2)->widget());
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->text(), QStringLiteral("%"));
    }
}

} // namespace gmovselectcmykinkcoveragetest
