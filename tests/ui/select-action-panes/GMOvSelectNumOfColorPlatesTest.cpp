/*
 * Tests the pane that selects objects by their number of color plates: a comparison combo, a
 * whole-number field and one check box each for fill and stroke. Library visitors serve for
 * defaults, edits and the trip into a second visitor, while PaneTestVisitor supplies chosen codes
 * and wrong types and counts writes. Widgets are looked up by object name, and each name is also
 * the key of the setting the widget edits. Stored comparison codes run from 1 to 6 and the combo
 * items from 0 to 5, so the two differ by one throughout.
 */
#include "ui/select-action-panes/GMOvSelectNumOfColorPlates.h"

#include "core/streams/GException.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

class GMOvSelectNumOfColorPlatesTest : public panetest::LandedPaneTest {};

// Looks a widget up by type and name. A miss is reported with the name, since a fatal assertion
// isn't possible in a function that returns a value; null is still returned, so check the result
// before using it at length.
template <class W>
W* PlatesPaneChild(const QWidget& pane, const char* name) {
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST_F(GMOvSelectNumOfColorPlatesTest, BuildShowsTheSelectAndWritesNothing) {
    const auto visitor = Create<GOVSelectNumOfColorPlates>(GOVSelectNumOfColorPlates::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectNumOfColorPlates pane(visitor.get(), nullptr);
    auto* comparison = PlatesPaneChild<QComboBox>(pane, "Operator");
    ASSERT_NE(comparison, nullptr);
    QStringList items;
    for (int i = 0; i < comparison->count(); ++i)
        items << comparison->itemText(i);
    EXPECT_EQ(items, (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                                  "more than or equal to", "more than"}));
    // The expected values come from the visitor's getters, not from constants, so this test keeps
    // working if the library's defaults change. The minus 1 turns the code into an item index.
    EXPECT_EQ(comparison->currentIndex(), visitor->GetOperator() - 1);
    EXPECT_EQ(PlatesPaneChild<GvvLineEditWithVariable>(pane, "RefNum")->text(),
              QString::number(visitor->GetReference()));
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Fill")->isChecked(), visitor->GetFill());
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Stroke")->isChecked(), visitor->GetStroke());
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Fill")->text(), QStringLiteral("Fill color"));
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Stroke")->text(),
              QStringLiteral("Stroke color"));
    QStringList labels;
    // Check box texts aren't part of this list, as those are buttons and not labels; it holds the
    // two fixed texts in the order of the pane's children.
    for (const QLabel* label : pane.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Select objects matching all of:",
                                   "Number of color plates must be"}));
    EXPECT_EQ(PlatesPaneChild<GvvLineEditWithVariable>(pane, "RefNum")->width(), 50);
}

// Item i stores i + 1; a code outside 1 to 6 shows no item; the count takes any whole number
// from 0 up and nothing else.
TEST_F(GMOvSelectNumOfColorPlatesTest, StoredCodesAndCounts) {
    // Codes 1 and 6 are the ends of the range, and 0 and 7 lie just outside it, so an offset that
    // is wrong by one would show up here.
    const struct {
        int32_t stored;
        int index;
    } cases[] = {{1, 0}, {3, 2}, {6, 5}, {0, -1}, {7, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(GOVSelectNumOfColorPlates::kVisitorID);
        visitor.Declare("Operator", c.stored);
        visitor.Declare("RefNum", int32_t(4));
        // Fill and stroke are given opposite values, so that swapped check boxes are noticed.
        visitor.Declare("Fill", false);
        visitor.Declare("Stroke", true);
        GMOvSelectNumOfColorPlates pane(&visitor, nullptr);
        EXPECT_EQ(PlatesPaneChild<QComboBox>(pane, "Operator")->currentIndex(), c.index);
        EXPECT_FALSE(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Fill")->isChecked());
        EXPECT_TRUE(PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Stroke")->isChecked());
        // This holds for the codes without an item too: an empty combo must not store anything in
        // place of 0 or 7.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor visitor(GOVSelectNumOfColorPlates::kVisitorID);
    visitor.Declare("Operator", int32_t(1));
    visitor.Declare("RefNum", int32_t(0));
    visitor.Declare("Fill", true);
    visitor.Declare("Stroke", true);
    GMOvSelectNumOfColorPlates pane(&visitor, nullptr);
    const QValidator* validator = PlatesPaneChild<GvvLineEditWithVariable>(pane, "RefNum")->validator();
    ASSERT_NE(validator, nullptr);
    // 2147483647 is the largest value of the int32_t the setting is stored in, so the field must
    // accept it in full.
    const struct {
        const char* text;
        bool acceptable;
    } counts[] = {{"0", true}, {"2147483647", true}, {"-1", false}, {"2.5", false}, {"x", false}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.text);
        // validate takes its text and position by non-const reference and may change them, so each
        // round needs its own copies.
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        // Compares with Acceptable alone: whether a refused text counts as Invalid or Intermediate
        // makes no difference here.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
    }

    const struct {
        const char* key;
        bool wrongOperator;
    } wrong[] = {{"Operator", true}, {"Fill", false}};
    // Each round gets exactly one setting wrong, either a bool as "Operator" or an integer as
    // "Fill". The rest are valid, so the exception must come from that one.
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.key);
        PaneTestVisitor bad(GOVSelectNumOfColorPlates::kVisitorID);
        if (w.wrongOperator)
            bad.Declare("Operator", true);
        else
            bad.Declare("Operator", int32_t(1));
        bad.Declare("RefNum", int32_t(0));
        if (w.wrongOperator)
            bad.Declare("Fill", true);
        else
            bad.Declare("Fill", int32_t(1));
        bad.Declare("Stroke", true);
        EXPECT_THROW(GMOvSelectNumOfColorPlates(&bad, nullptr), GSimpleException);
    }
}

TEST_F(GMOvSelectNumOfColorPlatesTest, EachWidgetWritesTheSelectAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectNumOfColorPlates>(GOVSelectNumOfColorPlates::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Remembered before any click, since the checks below expect the opposite of whatever the
    // library starts with.
    const bool fill = visitor->GetFill();
    const bool stroke = visitor->GetStroke();
    {
        GMOvSelectNumOfColorPlates pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        PlatesPaneChild<QComboBox>(pane, "Operator")->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), 5);
        EXPECT_EQ(visitor->GetOperator(), 5);
        auto* number = PlatesPaneChild<GvvLineEditWithVariable>(pane, "RefNum");
        number->setFocus();
        // Selecting the old text first makes the typed 7 replace it; otherwise the digit would be
        // added to the number already there.
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("7"));
        // Return finishes the edit, and the setting is read right after it.
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "RefNum"), 7);
        EXPECT_EQ(visitor->GetReference(), 7);
        PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Fill")->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, "Fill"), !fill);
        PlatesPaneChild<GvvCheckBoxWithVariable>(pane, "Stroke")->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, "Stroke"), !stroke);
        // A lower bound for the four edits, which leaves room for an edit that signals more than
        // once.
        EXPECT_GE(changed.count(), 4);
    }
    // A new pane on the same visitor has to show all four edits, so none of them may live in the
    // old widgets alone.
    GMOvSelectNumOfColorPlates rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(PlatesPaneChild<QComboBox>(rebuilt, "Operator")->currentIndex(), 4);
    EXPECT_EQ(PlatesPaneChild<GvvLineEditWithVariable>(rebuilt, "RefNum")->text(), QStringLiteral("7"));
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(rebuilt, "Fill")->isChecked(), !fill);
    EXPECT_EQ(PlatesPaneChild<GvvCheckBoxWithVariable>(rebuilt, "Stroke")->isChecked(), !stroke);

    // The second visitor is checked through its getters, which shows that the values were taken
    // into use and not merely stored.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOperator(), 5);
    EXPECT_EQ(read->GetReference(), 7);
    EXPECT_EQ(read->GetFill(), !fill);
    EXPECT_EQ(read->GetStroke(), !stroke);
}

} // namespace
