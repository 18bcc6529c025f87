// The pane of the object ink-coverage checks over the real actions (minimum 1152, maximum 1153,
// exact coverage 4721): the defaults of each, every bound widget driven once, the rebuilt pane,
// the stored record and the id that follows the comparison; the requirement words against the
// stored codes, the coverage range, the square window and the Japanese order.
#include "ui/check-action-panes/GMOvCheckCMYKInkCoverage.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QValidator>

#include <iterator>
#include <memory>

namespace gmovcheckcmykinkcoveragetest {

using boundwidgets::Build;
using panetest::PaneTestVisitor;
using panetest::SettingOf;

// A single placeholder text is enough here: the tests need Japanese and German to be selectable,
// not translated, and the "%" label is still expected to read "%" under both.
const GStringTableBuiltInEntry kOtherLanguage[] = {{451319, "-"}};

class GMOvCheckCMYKInkCoverageTest : public panetest::LandedPaneTest {
protected:
    // Runs once before the first test of the suite. It hides the base's static function of the
    // same name, so the base setup runs only because it is called here by name.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        for (const char* code : {"jaJA", "deDE"})
            RegisterStringTable(code, "UTF8Encoding", kOtherLanguage,
                                int32_t(std::size(kOtherLanguage)), false);
    }
    // The current language outlives a test, and the language test ends on "deDE". Resetting it
    // here also covers a test that an ASSERT leaves early, so the English words expected elsewhere
    // still match.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// A stand-in holding the keys the check publishes through its select.
void DeclareCoverage(PaneTestVisitor& visitor, int32_t compare, double width, double height) {
    // The value types matter as much as the keys: whole numbers for the coverage and the
    // comparison, doubles for the window. A whole number under "WindowWidth" makes the pane's
    // constructor throw, as the square-window test shows.
    visitor.Declare("ReferenceCoverage", int32_t(300));
    visitor.Declare("CompareOperator", compare);
    visitor.Declare("SelectWholeImage", false);
    visitor.Declare("WindowWidth", width);
    visitor.Declare("WindowHeight", height);
}

// Each case goes from the action's defaults through four widget changes to a second pane and a
// stored record. The cases together show code 2 with the maximum id, code 1 with the minimum id,
// and 3, 5 and 6 with the exact-coverage id.
TEST_F(GMOvCheckCMYKInkCoverageTest, EachCheckShowsItsDefaultsAndStoresEachWidget) {
    const struct {
        int32_t id;
        const char* reference;
        // Both requirement columns are combo box items counted from 0, not stored codes. They must
        // differ within a case (1 to 0, 4 to 5, 2 to 4), because setting the current index again
        // emits no change and the signal count below would fall short.
        int comparison; // the requirement shown
        int drivenTo;   // the requirement chosen
        int32_t code;   // stored for it
        int32_t idAfter;
    } cases[] = {
        // "less than or equal to" 300 finds more than 300; "less than" stores ">=".
        {GOVCheckCMYKInkCoverage::kMaximumID, "300", 1, 0, 6, GOVCheckCMYKInkCoverage::kTotalID},
        // "more than or equal to" 10 finds less than 10; "more than" stores "<=".
        {GOVCheckCMYKInkCoverage::kMinimumID, "10", 4, 5, 3, GOVCheckCMYKInkCoverage::kTotalID},
        // "equal to" 100 finds "!="; "more than or equal to" stores "<": the minimum check.
        {GOVCheckCMYKInkCoverage::kTotalID, "100", 2, 4, 1, GOVCheckCMYKInkCoverage::kMinimumID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVCheckCMYKInkCoverage>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The pane lives only in this inner scope, while the visitor outlives it. Whatever the
            // second pane shows must therefore come from the visitor's settings and not from
            // surviving widgets.
            const auto built = Build(visitor.get());
            ASSERT_NE(built, nullptr);
            // This must stay an ASSERT ahead of the static_cast, which checks nothing itself: a
            // pane of another class has to end the test before it is used as this one.
            ASSERT_STREQ(built->metaObject()->className(), "GMOvCheckCMYKInkCoverage");
            auto* pane = static_cast<GMOvCheckCMYKInkCoverage*>(built.get());
            auto* comparison = pane->findChild<QComboBox*>(QStringLiteral("CompareOperator"));
            auto* coverage =
                pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("ReferenceCoverage"));
            auto* images =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectWholeImage"));
            auto* area =
                pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("WindowWidth"));
            // The widgets are looked up by object name, which equals the setting key. Comparing
            // them with the getters ties name, key and getter to the same widget.
            ASSERT_EQ(comparison, pane->GetComparison());
            ASSERT_EQ(coverage, pane->GetCoverageField());
            ASSERT_EQ(images, pane->GetImagesBox());
            ASSERT_EQ(area, pane->GetAreaField());
            EXPECT_EQ(qobject_cast<QLabel*>(pane->layout()->itemAt(0)->widget())->text(),
                      QStringLiteral("Total ink coverage of the color of an object must be"));
            EXPECT_EQ(images->text(), QStringLiteral("Include images. Ignore areas smaller than"));
            EXPECT_EQ(comparison->currentIndex(), c.comparison);
            EXPECT_EQ(coverage->text(), QString::fromLatin1(c.reference));
            EXPECT_EQ(coverage->width(), 80);
            EXPECT_EQ(area->width(), 80);
            EXPECT_FALSE(images->isChecked());
            EXPECT_FALSE(area->isEnabled()) << "images are left out";
            EXPECT_DOUBLE_EQ(area->value(), 0.0);

            // The spy is attached after the build, so it counts only the changes driven below.
            QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
            comparison->setCurrentIndex(c.drivenTo);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "CompareOperator"), c.code);
            // The same code is read once as a setting of the check and once from its select, which
            // shows that the write through the check reached the select.
            EXPECT_EQ(visitor->Select()->GetCompareOperator(), c.code);
            EXPECT_EQ(visitor->GetID(), c.idAfter) << "the id follows the comparison";
            // setText emits textChanged but neither textEdited nor editingFinished, so the value
            // has to be stored on the plain text change. 250 differs from all three defaults (300,
            // 10 and 100).
            coverage->setText(QStringLiteral("250"));
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "ReferenceCoverage"), 250);
            // The click turns the unchecked box on, which stores true and also enables the area
            // field that was disabled until now.
            images->click();
            EXPECT_TRUE(SettingOf<bool>(*visitor, "SelectWholeImage"));
            EXPECT_TRUE(area->isEnabled());
            area->setValue(12.0);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "WindowWidth"), 12.0);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "WindowHeight"), 12.0);
            EXPECT_DOUBLE_EQ(visitor->Select()->GetWindowHeight(), 12.0);
            // One signal each for comparison, coverage, box and area. The area change writes width
            // and height but still counts once.
            EXPECT_EQ(changed.count(), 4);
        }
        const auto rebuilt = Build(visitor.get());
        auto* pane = qobject_cast<GMOvCheckCMYKInkCoverage*>(rebuilt.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetComparison()->currentIndex(), c.drivenTo);
        EXPECT_EQ(pane->GetCoverageField()->text(), QStringLiteral("250"));
        EXPECT_TRUE(pane->GetImagesBox()->isChecked());
        EXPECT_TRUE(pane->GetAreaField()->isEnabled());
        EXPECT_DOUBLE_EQ(pane->GetAreaField()->value(), 12.0);
        const auto stored = ReadBack(*visitor);
        ASSERT_NE(stored, nullptr);
        // The record has to carry the id reached through the comparison, not the one the action
        // was created with: the maximum check driven to "less than" reads back with the
        // exact-coverage id.
        EXPECT_EQ(stored->GetID(), c.idAfter);
        EXPECT_EQ(stored->Select()->GetReferenceCoverage(), 250);
        EXPECT_EQ(stored->Select()->GetCompareOperator(), c.code);
        EXPECT_TRUE(stored->Select()->GetSelectWholeImage());
        EXPECT_DOUBLE_EQ(stored->Select()->GetWindowWidth(), 12.0);
        EXPECT_DOUBLE_EQ(stored->Select()->GetWindowHeight(), 12.0);
    }
}

// The requirement words store the select's code of their opposite; a code outside 1 to 6 shows
// no requirement.
TEST_F(GMOvCheckCMYKInkCoverageTest, RequirementWordsStoreTheOppositeComparison) {
    // Indexed by combo box item. Item 0, "less than", stores 6 for ">=", and item 4, "more than or
    // equal to", stores 1 for "<". Each code from 1 to 6 occurs once, so every code leads back to
    // a single item.
    const int32_t codes[] = {6, 2, 5, 4, 1, 3};
    for (int item = 0; item < 6; ++item) {
        SCOPED_TRACE(item);
        PaneTestVisitor visitor(GOVCheckCMYKInkCoverage::kTotalID);
        // The starting code 4 belongs to item 3. For that item the index does not move and the 4
        // read below is the declared one; the other five items replace it.
        DeclareCoverage(visitor, 4, 0, 0);
        GMOvCheckCMYKInkCoverage pane(&visitor, nullptr);
        pane.GetComparison()->setCurrentIndex(item);
        EXPECT_EQ(visitor.Get<int32_t>("CompareOperator"), codes[item]);
        // A second visitor tests the way back from code to item. Its write counter starts fresh,
        // and declaring settings does not count as writing.
        PaneTestVisitor reread(GOVCheckCMYKInkCoverage::kTotalID);
        DeclareCoverage(reread, codes[item], 0, 0);
        GMOvCheckCMYKInkCoverage shown(&reread, nullptr);
        EXPECT_EQ(shown.GetComparison()->currentIndex(), item);
        EXPECT_EQ(reread.mWriteCount, 0) << "building writes nothing";
    }
    // 0 and 7 lie directly beside the valid range. -1 is also the combo box's own index for no
    // selection, yet as a stored code it gets no special meaning.
    for (int32_t outside : {0, 7, -1}) {
        SCOPED_TRACE(outside);
        PaneTestVisitor visitor(GOVCheckCMYKInkCoverage::kTotalID);
        DeclareCoverage(visitor, outside, 0, 0);
        GMOvCheckCMYKInkCoverage pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), -1);
        // Showing no item must not write, so opening the pane leaves an unknown code as it was
        // stored.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

TEST_F(GMOvCheckCMYKInkCoverageTest, CoverageTakesWholePercentsUpTo400) {
    const struct {
        const char* typed;
        bool acceptable;
        // The text after fixup: numbers are held to 0 through 400, "12.5" rounds to "13", and text
        // that is no number becomes "0". Acceptable text must come back unchanged.
        const char* fixed;
    } cases[] = {{"0", true, "0"},   {"400", true, "400"},  {"401", false, "400"},
                 {"-1", false, "0"}, {"12.5", false, "13"}, {"abc", false, "0"}};
    PaneTestVisitor visitor(GOVCheckCMYKInkCoverage::kTotalID);
    DeclareCoverage(visitor, 2, 0, 0);
    GMOvCheckCMYKInkCoverage pane(&visitor, nullptr);
    const QValidator* validator = pane.GetCoverageField()->validator();
    ASSERT_NE(validator, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromLatin1(c.typed);
        int position = text.size();
        // Only Acceptable counts as true, so the cases do not distinguish Invalid from
        // Intermediate. Both arguments are variables because validate takes them by reference and
        // may change them.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
        validator->fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(c.fixed));
    }
}

// The window is square: the width is shown, a different stored height is not, and the first
// change writes one number to both; building writes neither.
TEST_F(GMOvCheckCMYKInkCoverageTest, TheWindowWidthStandsForBothSides) {
    PaneTestVisitor visitor(GOVCheckCMYKInkCoverage::kTotalID);
    DeclareCoverage(visitor, 2, 4.0, 9.0);
    // Declaring a key again replaces its value. With images included, the area field is enabled
    // from the start.
    visitor.Declare("SelectWholeImage", true);
    GMOvCheckCMYKInkCoverage pane(&visitor, nullptr);
    EXPECT_DOUBLE_EQ(pane.GetAreaField()->value(), 4.0);
    EXPECT_TRUE(pane.GetAreaField()->isEnabled());
    EXPECT_EQ(visitor.mWriteCount, 0);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    pane.GetAreaField()->setValue(7.5);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("WindowWidth"), 7.5);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("WindowHeight"), 7.5);
    // Two writes, width and height, go with one signal and one load: the pair is handled as a
    // single change.
    EXPECT_EQ(visitor.mWriteCount, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(visitor.mLoadCount, 1);
    // Unchecking the images box disables the side and writes only the box.
    pane.GetImagesBox()->click();
    EXPECT_FALSE(pane.GetAreaField()->isEnabled());
    EXPECT_FALSE(visitor.Get<bool>("SelectWholeImage"));
    // The two writes of the side plus one for the box. A write of the window on unchecking would
    // make this 4 or more.
    EXPECT_EQ(visitor.mWriteCount, 3);

    PaneTestVisitor wrong(GOVCheckCMYKInkCoverage::kTotalID);
    DeclareCoverage(wrong, 2, 0, 0);
    // Replaces the double with a whole number of the same key, so only the type is wrong.
    wrong.Declare("WindowWidth", int32_t(4));
    // Stays 0 if the constructor does not throw, so a pane that accepts the wrong type fails the
    // comparison with 2450.
    int32_t error = 0;
    try {
        GMOvCheckCMYKInkCoverage failing(&wrong, nullptr);
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, 2450);
}

// Japanese puts the comparison after the "%" label; every other language before the field.
TEST_F(GMOvCheckCMYKInkCoverageTest, JapaneseShowsTheComparisonAfterThePercent) {
    const struct {
        const char* language;
        bool comparisonLast;
    } cases[] = {{"jaJA", true}, {"enUS", false}, {"deDE", false}};
    // German is there to show that a language other than English does not move the comparison by
    // itself. The language is set before each pane is built, and a language without a registered
    // table would end the test at the ASSERT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        PaneTestVisitor visitor(GOVCheckCMYKInkCoverage::kTotalID);
        DeclareCoverage(visitor, 2, 0, 0);
        GMOvCheckCMYKInkCoverage pane(&visitor, nullptr);
        // Item 0 of the pane's layout is the introducing label and item 1 the row. The cast yields
        // null if the row is not a nested box layout.
        auto* row = qobject_cast<QBoxLayout*>(pane.layout()->itemAt(1)->layout());
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 4) << "comparison, field, \"%\" and the stretch";
        const int comparison = row->indexOf(pane.GetComparison());
        const int field = row->indexOf(pane.GetCoverageField());
        // In Japanese the row runs field 0, "%" 1, comparison 2; otherwise comparison 0, field 1,
        // "%" 2. The stretch stays at 3 in both orders.
        auto* percent = qobject_cast<QLabel*>(row->itemAt(c.comparisonLast ? 1 : 2)->widget());
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->text(), QStringLiteral("%"));
        EXPECT_EQ(comparison, c.comparisonLast ? 2 : 0);
        EXPECT_EQ(field, c.comparisonLast ? 0 : 1);
        EXPECT_NE(row->itemAt(3)->spacerItem(), nullptr);
    }
}

} // namespace gmovcheckcmykinkcoveragetest
