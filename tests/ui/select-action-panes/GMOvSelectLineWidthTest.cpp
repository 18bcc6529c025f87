/*
 * Tests the pane that edits a line-width select, which consists of a comparison combo and a width
 * field. Real visitors from the library are used where values must be written, read through the
 * getters and carried into a second visitor; a PaneTestVisitor is used where a test needs chosen
 * or invalid settings and a count of writes. The combo item is always one less than the stored
 * code. The current language is state shared by all tests, so it is changed in one test and put
 * back after each of them.
 */
#include "ui/select-action-panes/GMOvSelectLineWidth.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <iterator>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

// A single entry is enough: the tests need the languages to be registered so that they can be
// selected, not real translations.
const GStringTableBuiltInEntry kOtherLanguage[] = {{450200, "-"}};

class GMOvSelectLineWidthTest : public panetest::LandedPaneTest {
protected:
    // This static function hides the one of the base class, so the base version has to be called
    // explicitly, and first, before further tables are registered.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        for (const char* code : {"jaJA", "deDE"})
            RegisterStringTable(code, "UTF8Encoding", kOtherLanguage,
                                int32_t(std::size(kOtherLanguage)), false);
    }
    // The language outlives the test that sets it. Without this reset, later tests would compare
    // English texts and the field order under a language left over from here.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// The row under the lead label.
QBoxLayout* Row(const GMOvSelectLineWidth& pane) {
    // Item 0 of the pane's layout is the lead label. The result is null if item 1 is a widget or
    // another kind of layout, which the caller checks.
    return qobject_cast<QBoxLayout*>(pane.layout()->itemAt(1)->layout());
}

TEST_F(GMOvSelectLineWidthTest, BuildShowsTheSelectAndWritesNothing) {
    const auto visitor = Create<GOVSelectLineWidth>(GOVSelectLineWidth::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectLineWidth pane(visitor.get(), nullptr);
    auto* comparison = pane.findChild<QComboBox*>(QStringLiteral("Operator"));
    auto* width = pane.findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("RefVisualWidth"));
    // The widgets are found by object name and compared with the accessors, so the later tests can
    // use the accessors alone.
    ASSERT_EQ(comparison, pane.GetComparison());
    ASSERT_EQ(width, pane.GetWidthField());
    QStringList items;
    for (int i = 0; i < comparison->count(); ++i)
        items << comparison->itemText(i);
    EXPECT_EQ(items, (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                                  "more than or equal to", "more than"}));
    EXPECT_EQ(comparison->currentIndex(), 0) << "the library's select is \"less than\" 1 pt";
    EXPECT_DOUBLE_EQ(width->value(), 1.0);
    EXPECT_EQ(width->minimum(), 0.0);
    EXPECT_EQ(pane.findChild<QLabel*>()->text(), QStringLiteral("Select objects with line weight"));
}

TEST_F(GMOvSelectLineWidthTest, JapaneseShowsTheWidthBeforeTheComparison) {
    // German is there to show that the swap belongs to Japanese and not to every language other
    // than the default.
    const struct {
        const char* language;
        bool widthFirst;
    } cases[] = {{"jaJA", true}, {"enUS", false}, {"deDE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Has to come before the pane is constructed, as the fields are placed in the row during
        // construction.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        PaneTestVisitor visitor(GOVSelectLineWidth::kVisitorID);
        visitor.Declare("Operator", int32_t(3));
        visitor.Declare("RefVisualWidth", 2.0);
        GMOvSelectLineWidth pane(&visitor, nullptr);
        QBoxLayout* row = Row(pane);
        ASSERT_NE(row, nullptr);
        const int comparison = row->indexOf(pane.GetComparison());
        const int width = row->indexOf(pane.GetWidthField());
        // indexOf returns -1 for a widget that isn't in the row, and -1 would count as "before" in
        // the comparison below.
        ASSERT_GE(comparison, 0);
        ASSERT_GE(width, 0);
        EXPECT_EQ(width < comparison, c.widthFirst);
        EXPECT_EQ(row->count(), 3) << "the two fields and the closing stretch";
        // The swap must not affect the values: code 3 still shows item 2.
        EXPECT_EQ(pane.GetComparison()->currentIndex(), 2);
    }
}

// Item i stores i + 1; a code outside 1 to 6 shows no item, and a negative width shows 0.
TEST_F(GMOvSelectLineWidthTest, StoredCodesAndWidths) {
    // The last case combines both limits: code 7 has no item, so the index is -1, and -3.0 is
    // raised to the field's minimum of 0.
    const struct {
        int32_t stored;
        double width;
        int index;
        double shown;
    } cases[] = {{1, 0.25, 0, 0.25}, {6, 4.0, 5, 4.0}, {0, 1.0, -1, 1.0}, {7, -3.0, -1, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(GOVSelectLineWidth::kVisitorID);
        visitor.Declare("Operator", c.stored);
        visitor.Declare("RefVisualWidth", c.width);
        GMOvSelectLineWidth pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), c.index);
        EXPECT_DOUBLE_EQ(pane.GetWidthField()->value(), c.shown);
        // Showing 0 for a stored -3.0 must not write the 0 back; opening a pane may not change the
        // action.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor wrong(GOVSelectLineWidth::kVisitorID);
    wrong.Declare("Operator", int32_t(1));
    // An integer where a double belongs makes the constructor throw; the value isn't converted.
    wrong.Declare("RefVisualWidth", int32_t(1));
    EXPECT_THROW(GMOvSelectLineWidth(&wrong, nullptr), GSimpleException);
}

TEST_F(GMOvSelectLineWidthTest, EachWidgetWritesTheSelectAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectLineWidth>(GOVSelectLineWidth::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectLineWidth pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetComparison()->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), 5);
        // Checked twice: as a stored setting and through the getter, so the edit has to reach the
        // visitor's working state too.
        EXPECT_EQ(visitor->GetOperator(), 5);
        pane.GetWidthField()->setValue(0.75);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "RefVisualWidth"), 0.75);
        EXPECT_DOUBLE_EQ(visitor->GetReference(), 0.75);
        // Exactly one notification for each of the two edits.
        EXPECT_EQ(changed.count(), 2);
    }
    GMOvSelectLineWidth rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetComparison()->currentIndex(), 4);
    EXPECT_DOUBLE_EQ(rebuilt.GetWidthField()->value(), 0.75);

    // Everything is compared on a second visitor, again both as settings and through the getters.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Operator"), 5);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "RefVisualWidth"), 0.75);
    EXPECT_EQ(read->GetOperator(), visitor->GetOperator());
    EXPECT_DOUBLE_EQ(read->GetReference(), visitor->GetReference());
}

} // namespace
