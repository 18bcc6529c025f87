// The pane of the page selection by way: the first or last page, all pages, a page range, the
// page count compared, every Nth page.

#include "ui/select-action-panes/GMOvSelectSpecialPages.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVSelectPages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QValidator>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectspecialpagestest {

using panetest::SettingOf;

// The key of the sentence in the string tables; the entries below share it, so each language
// supplies its own text for the same sentence.
constexpr int32_t kNthSentence = 450550;

// Translations of the Nth-page sentence, each language with one kind of text.
const GStringTableBuiltInEntry kReordered[] = {{kNthSentence, "Ab Seite %2 bis %3 jede %1. Seite"}};
// Has no %3, so the last-page field would have no place in the row.
const GStringTableBuiltInEntry kLackingLast[] = {{kNthSentence, "Jede %1 Seite ab %2"}};
// Has %1 twice, and one field widget cannot stand in two places of a row.
const GStringTableBuiltInEntry kRepeated[] = {{kNthSentence, "Cada %1 %1 desde %2 hasta %3"}};
// Has each of %1 to %3 once, plus a %5 that belongs to no field; the row test expects it to stay
// as plain text.
const GStringTableBuiltInEntry kHigherNumber[] = {
    {kNthSentence, "Elke %1 pagina's %5 vanaf %2 tot %3"}};

// Gives the tests the translated sentences and a way to open an action on chosen settings. The
// tables are registered once for the suite, while the current language is put back after each
// test.
class GMOvSelectSpecialPagesTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        panetest::LandedPaneTest::SetUpTestSuite();
        RegisterStringTable("deDE", "UTF8Encoding", kReordered, 1, false);
        RegisterStringTable("itIT", "UTF8Encoding", kLackingLast, 1, false);
        RegisterStringTable("esES", "UTF8Encoding", kRepeated, 1, false);
        RegisterStringTable("nlNL", "UTF8Encoding", kHigherNumber, 1, false);
    }
    // The current language outlasts a test: the language test ends on nlNL, and without this reset
    // a test run after it would start in that language.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }

    // A library action whose settings hold the way and the comparison.
    std::unique_ptr<GOVSelectPages> WithWay(int32_t way, int32_t compare) {
        // Both values go in as settings first, and LoadSettings then makes the action take them
        // in, so the pane meets an action that already holds them.
        auto visitor = Create<GOVSelectPages>(GOVSelectPages::kByKindID);
        visitor->SetSetting(GBuffer("SpecialPageType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(way)));
        visitor->SetSetting(GBuffer("Compare"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(compare)));
        visitor->LoadSettings();
        return visitor;
    }
};

// Returns the item texts in index order, so comparing the list pins each text to its index, on
// which the stored values depend.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

template <class W>
W* Named(QWidget& pane, const char* name) {
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    // An ASSERT macro cannot be used in a function that returns a value, so a missing widget is
    // reported here and null still goes back to the caller.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The widgets of the Nth-page row that the pane shows, left to right: labels as their text,
// the three fields as "N", "first" and "last".
QStringList NthRowOf(const GMOvSelectSpecialPages& pane) {
    QStringList out;
    // The row is expected as the first item of the page's vertical layout. With layouts of other
    // types the list stays empty and so matches no expected row.
    auto* column = qobject_cast<QVBoxLayout*>(pane.GetNthPage()->layout());
    auto* row = column ? qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout()) : nullptr;
    if (!row)
        return out;
    for (int i = 0; i < row->count(); ++i) {
        QWidget* widget = row->itemAt(i)->widget();
        // Spacers and nested layouts have no widget and are left out, so stretch in the row does
        // not affect the comparison.
        if (!widget)
            continue;
        // The fields are recognised by pointer, not by text, so the result shows where each one
        // stands whatever it contains. A widget that is neither a field nor a label adds nothing.
        if (widget == pane.GetNthValueEdit())
            out << "N";
        else if (widget == pane.GetNthFirstEdit())
            out << "first";
        else if (widget == pane.GetNthLastEdit())
            out << "last";
        else if (auto* label = qobject_cast<QLabel*>(widget))
            out << label->text();
    }
    return out;
}

// Walks one action through the ways of selecting pages, then checks the values in a second pane
// and in records read back. The steps build on each other: the later blocks expect the values that
// the first pane wrote.
TEST_F(GMOvSelectSpecialPagesTest, DefaultsEachSettingAndTheStoredRecord) {
    const auto visitor = Create<GOVSelectPages>(GOVSelectPages::kByKindID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectSpecialPages pane(visitor.get(), nullptr);
        // isVisible is true only once the parents are shown too, so without this the visibility
        // checks below could not tell a hidden field from one in an unshown pane.
        pane.show();
        QComboBox* way = Named<QComboBox>(pane, "SpecialPageType");
        ASSERT_EQ(way, pane.GetWayPopup());
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Select"));
        EXPECT_EQ(ItemsOf(way), (QStringList{"first page", "last page", "all pages", "page range",
                                             "number of pages is", "every Nth page"}));
        EXPECT_EQ(ItemsOf(pane.GetComparePopup()),
                  (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                               "more than", "more than or equal to"}));
        EXPECT_EQ(ItemsOf(pane.GetEvenOddPopup()), (QStringList{"odd", "even"}));
        EXPECT_EQ(pane.GetMultipleRadio()->text(), QStringLiteral("not a multiple of"));
        EXPECT_EQ(pane.GetEven()->text(), QStringLiteral("Even"));
        EXPECT_EQ(pane.GetOdd()->text(), QStringLiteral("Odd"));
        // A new action: the first page, both parities, Compare 1 against 1, divisor 2, N 2 from
        // page 1 to the end.
        EXPECT_EQ(way->currentIndex(), 0);
        EXPECT_EQ(pane.GetStack()->currentIndex(), 0);
        EXPECT_TRUE(pane.GetEven()->isChecked());
        EXPECT_TRUE(pane.GetOdd()->isChecked());
        for (QWidget* hidden :
             std::vector<QWidget*>{pane.GetEven(), pane.GetOdd(), pane.GetRangeEdit()})
            EXPECT_FALSE(hidden->isVisible()) << "the first page shows nothing below the popup";
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane, "NumOfPages")->text(), "1");
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane, "NumOfPagesMultiple")->text(), "2");
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane, "Nth_Value")->text(), "2");
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane, "Nth_First")->text(), "1");
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane, "Nth_Last")->text(), "");
        // Compare starts at 1 and must still be 1 after the pane has filled its popups and chosen
        // their items.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 1) << "building writes nothing";

        // The setting is the popup index plus one, so index 2, "all pages", is stored as 3.
        way->setCurrentIndex(2);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SpecialPageType"), 3);
        EXPECT_TRUE(pane.GetEven()->isVisible());
        EXPECT_FALSE(pane.GetRangeEdit()->isVisible());
        way->setCurrentIndex(3);
        EXPECT_EQ(visitor->GetSpecialPageType(), GOVSelectPages::kPageRange);
        EXPECT_TRUE(pane.GetRangeEdit()->isVisible());
        EXPECT_EQ(pane.GetRangeEdit()->maximumWidth(), 120);
        pane.GetRangeEdit()->setText(QStringLiteral("2-4,7"));
        // Even starts out checked, so one click clears it and writes false; the same holds for Odd
        // below.
        pane.GetEven()->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "Even"));
        pane.GetOdd()->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "Odd"));

        // Index 4 brings up the second page of the stack. Compare is still 1, a value of the first
        // radio row, so that button is checked.
        way->setCurrentIndex(4);
        EXPECT_EQ(pane.GetStack()->currentIndex(), 1);
        EXPECT_TRUE(pane.GetCompareRadio()->isChecked());
        // In the first row the value is the item's index plus one: index 2, "equal to", gives 3,
        // and the six items cover 1 to 6.
        pane.GetComparePopup()->setCurrentIndex(2);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 3);
        pane.GetCountEdit()->setText(QStringLiteral("5"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "NumOfPages"), 5);
        // Choosing a button writes the value of its own row at once. The popup here is still on
        // "odd", which gives 7, and moving it to "even" gives 8.
        pane.GetEvenOddRadio()->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 7);
        pane.GetEvenOddPopup()->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 8);
        // The third row has no popup, so its button stands for the single value 9; the divisor is
        // a setting of its own.
        pane.GetMultipleRadio()->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 9);
        pane.GetDivisorEdit()->setText(QStringLiteral("3"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "NumOfPagesMultiple"), 3);
        for (QWidget* other : std::vector<QWidget*>{pane.GetComparePopup(), pane.GetCountEdit(),
                                                    pane.GetEvenOddPopup()})
            EXPECT_FALSE(other->isEnabled()) << "the rows of the other buttons are disabled";
        EXPECT_TRUE(pane.GetDivisorEdit()->isEnabled());

        way->setCurrentIndex(5);
        EXPECT_EQ(pane.GetStack()->currentIndex(), 2);
        pane.GetNthValueEdit()->setText(QStringLiteral("4"));
        pane.GetNthFirstEdit()->setText(QStringLiteral("3"));
        // The first and last page are stored as strings, since "R2" is no number, while N is
        // stored as an integer.
        pane.GetNthLastEdit()->setText(QStringLiteral("R2"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Nth_Value"), 4);
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "Nth_First")), "3");
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "Nth_Last")), "R2");
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SpecialPageType"), 6);
    }
    {
        // Built on the same visitor after the first pane is gone, so all that it shows comes from
        // the settings.
        GMOvSelectSpecialPages rebuilt(visitor.get(), nullptr);
        EXPECT_EQ(rebuilt.GetWayPopup()->currentIndex(), 5);
        EXPECT_EQ(rebuilt.GetStack()->currentIndex(), 2);
        EXPECT_EQ(rebuilt.GetRangeEdit()->text(), QStringLiteral("2-4,7"));
        EXPECT_FALSE(rebuilt.GetEven()->isChecked());
        EXPECT_FALSE(rebuilt.GetOdd()->isChecked());
        EXPECT_EQ(rebuilt.GetCountEdit()->text(), "5");
        EXPECT_EQ(rebuilt.GetDivisorEdit()->text(), "3");
        EXPECT_EQ(rebuilt.GetNthValueEdit()->text(), "4");
        EXPECT_EQ(rebuilt.GetNthFirstEdit()->text(), "3");
        EXPECT_EQ(rebuilt.GetNthLastEdit()->text(), "R2");
        // Going to the page-count way and back must show the stored comparison and not replace it:
        // Compare stays 9. The switch back leaves the way at index 5 for the loop below.
        rebuilt.GetWayPopup()->setCurrentIndex(4);
        EXPECT_TRUE(rebuilt.GetMultipleRadio()->isChecked());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 9);
        rebuilt.GetWayPopup()->setCurrentIndex(5);
    }

    // The stored record keeps what its way uses: each way's widgets read back into a fresh
    // action show the values set above.
    const struct {
        // The popup index of the way, not the stored value, which is one higher.
        int way;
        std::function<void(const GMOvSelectSpecialPages&)> expect;
    } ways[] = {
        {5,
         [](const GMOvSelectSpecialPages& pane) {
             EXPECT_EQ(pane.GetNthValueEdit()->text(), "4");
             EXPECT_EQ(pane.GetNthFirstEdit()->text(), "3");
             EXPECT_EQ(pane.GetNthLastEdit()->text(), "R2");
         }},
        {4,
         [](const GMOvSelectSpecialPages& pane) {
             EXPECT_TRUE(pane.GetMultipleRadio()->isChecked());
             EXPECT_EQ(pane.GetDivisorEdit()->text(), "3");
         }},
        {3,
         [](const GMOvSelectSpecialPages& pane) {
             EXPECT_EQ(pane.GetRangeEdit()->text(), QStringLiteral("2-4,7"));
             EXPECT_FALSE(pane.GetEven()->isChecked());
             EXPECT_FALSE(pane.GetOdd()->isChecked());
         }},
    };
    for (const auto& c : ways) {
        SCOPED_TRACE(c.way);
        {
            // Choosing the way writes it to the visitor, and the block ends the pane before the
            // record is made. The visitor keeps the settings of the other ways, so each round
            // changes the way alone.
            GMOvSelectSpecialPages pane(visitor.get(), nullptr);
            pane.GetWayPopup()->setCurrentIndex(c.way);
        }
        // The checks run on a pane over the action that was read back, so they cover the record
        // and not the settings still held by the first visitor.
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSpecialPageType(), c.way + 1);
        GMOvSelectSpecialPages reopened(read.get(), nullptr);
        EXPECT_EQ(reopened.GetWayPopup()->currentIndex(), c.way);
        c.expect(reopened);
    }
}

// The page-count way opened on each comparison: the radio row it checks, the popup item and
// which widgets stay enabled. Values outside 1 to 9 check nothing and leave everything enabled.
TEST_F(GMOvSelectSpecialPagesTest, PageCountWayShowsTheVisitorsComparison) {
    // Gives one comparison and what the pane must show for it. A popup outside the checked row
    // stays on its first item: Compare 8 puts the odd/even popup on item 1 and the other popup on
    // item 0.
    const struct {
        int32_t compare;
        int radio; // 0 A, 1 B, 2 C, -1 none
        int compareItem;
        int evenOddItem;
    } cases[] = {
        {1, 0, 0, 0}, {3, 0, 2, 0}, {6, 0, 5, 0},  {7, 1, 0, 0},
        {8, 1, 0, 1}, {9, 2, 0, 0}, {0, -1, 0, 0}, {12, -1, 0, 0},
    };
    for (const auto& c : cases) {
        // Reaches the page-count way by two routes: the pane opens on it, or it opens on another
        // way and the popup is then changed. Both must give the same picture.
        for (const bool switched : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Compare " << c.compare
                                            << (switched ? ", way chosen" : ", way stored"));
            // Takes stored values: 5 is the page-count way at popup index 4, and 1 is the first
            // page, from which the popup is moved below.
            const auto visitor = WithWay(switched ? 1 : 5, c.compare);
            GMOvSelectSpecialPages pane(visitor.get(), nullptr);
            if (switched)
                pane.GetWayPopup()->setCurrentIndex(4);
            EXPECT_EQ(pane.GetStack()->currentIndex(), 1);
            const QRadioButton* radios[] = {pane.GetCompareRadio(), pane.GetEvenOddRadio(),
                                            pane.GetMultipleRadio()};
            // With c.radio at -1 the comparison is false for each button, so all three must be
            // unchecked.
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(radios[r]->isChecked(), r == c.radio) << "radio " << r;
            EXPECT_EQ(pane.GetComparePopup()->currentIndex(), c.compareItem);
            EXPECT_EQ(pane.GetEvenOddPopup()->currentIndex(), c.evenOddItem);
            // Pairs each widget with the radio row it belongs to; the first row has two, its popup
            // and the count field.
            const std::vector<std::pair<QWidget*, int>> rows = {{pane.GetComparePopup(), 0},
                                                                {pane.GetCountEdit(), 0},
                                                                {pane.GetEvenOddPopup(), 1},
                                                                {pane.GetDivisorEdit(), 2}};
            // For Compare 9 only the divisor field is enabled. For 0 or 12 no button is checked,
            // and c.radio < 0 expects all four widgets enabled.
            for (const auto& w : rows)
                EXPECT_EQ(w.first->isEnabled(), c.radio < 0 || w.second == c.radio)
                    << qPrintable(w.first->objectName());
            // Showing a comparison must not write one: 0 and 12 stay as stored, though the popups
            // show their first items.
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), c.compare);
        }
    }
}

TEST_F(GMOvSelectSpecialPagesTest, FieldsRefuseWhatTheActionCannotRead) {
    const auto visitor = Create<GOVSelectPages>(GOVSelectPages::kByKindID);
    GMOvSelectSpecialPages pane(visitor.get(), nullptr);
    // The number fields differ in their minimum: 1 for the count and N, 2 for the divisor. The
    // page fields also take an R of either case before a number from 1 up, so " r3 " passes while
    // "R0" and "3R" do not. Blanks around the text are accepted, and N takes a plus sign and
    // leading zeros as well.
    const struct {
        const char* field;
        GvvLineEditWithVariable* edit;
        const char* text;
        bool accepted;
    } cases[] = {
        {"count", pane.GetCountEdit(), "1", true},
        {"count", pane.GetCountEdit(), "0", false},
        {"count", pane.GetCountEdit(), "-3", false},
        {"divisor", pane.GetDivisorEdit(), "2", true},
        {"divisor", pane.GetDivisorEdit(), "1", false},
        {"N", pane.GetNthValueEdit(), " +07 ", true},
        {"N", pane.GetNthValueEdit(), "0", false},
        {"N", pane.GetNthValueEdit(), "R2", false},
        {"first", pane.GetNthFirstEdit(), "12", true},
        {"first", pane.GetNthFirstEdit(), " r3 ", true},
        {"first", pane.GetNthFirstEdit(), "R0", false},
        {"first", pane.GetNthFirstEdit(), "3R", false},
        {"last", pane.GetNthLastEdit(), "R1", true},
        {"last", pane.GetNthLastEdit(), "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " \"" << c.text << "\"");
        const QValidator* validator = c.edit->validator();
        // Without a validator the calls below would go through a null pointer, so the test stops
        // here.
        ASSERT_NE(validator, nullptr);
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        // Text that is merely Intermediate counts as refused, since the field does not accept it
        // as finished.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.accepted);
    }
    for (GvvLineEditWithVariable* narrow :
         {pane.GetNthValueEdit(), pane.GetNthFirstEdit(), pane.GetNthLastEdit()})
        EXPECT_EQ(narrow->maximumWidth(), 50);
}

// The Nth-page row follows the language's order of the fields; a translation that lacks a
// field or repeats one is replaced by the English sentence.
TEST_F(GMOvSelectSpecialPagesTest, NthRowFollowsTheLanguage) {
    const struct {
        const char* language;
        // The expected row as NthRowOf gives it. For deDE, "Ab Seite %2 bis %3 jede %1. Seite"
        // splits at its field numbers: %2 becomes "first", %3 "last" and %1 "N", and the text
        // after %1 remains as ". Seite".
        QStringList row;
    } cases[] = {
        {"enUS", {"Every", "N", "pages starting from page", "first", "to", "last"}},
        {"deDE", {"Ab Seite", "first", "bis", "last", "jede", "N", ". Seite"}},
        {"itIT", {"Every", "N", "pages starting from page", "first", "to", "last"}},
        {"esES", {"Every", "N", "pages starting from page", "first", "to", "last"}},
        {"nlNL", {"Elke", "N", "pagina's %5 vanaf", "first", "tot", "last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the pane is built, so that the row is laid out from this language's sentence.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        // The stored value 6 is the Nth-page way, so the pane opens on the third page of the stack
        // without a change of the popup.
        const auto visitor = WithWay(6, 1);
        GMOvSelectSpecialPages pane(visitor.get(), nullptr);
        EXPECT_EQ(NthRowOf(pane), c.row);
        EXPECT_EQ(pane.GetStack()->currentIndex(), 2);
        // A field that has moved in the row must still write its own setting: in deDE the
        // first-page field stands before N, and "R4" still goes to Nth_First.
        pane.GetNthFirstEdit()->setText(QStringLiteral("R4"));
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "Nth_First")), "R4");
    }
}

} // namespace gmovselectspecialpagestest
