/*
 * Builds the panes of item types 57, 58, 59, 60 and 70 through the factory and checks that their
 * widgets show the item's settings and write edits back under the right key and with the right
 * value type. Widgets without an accessor are searched for in the check part or the fix part by
 * class, text or number of entries. The item carries the state from one pane to the next, so tests
 * rebuild a pane on the same item to see an edit return. The searches by text expect the default
 * language, so a test that switches language has to switch back.
 */
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseButton.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevSeparationPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

template <typename Widget>
std::vector<Widget*> SeparationWidgetsIn(QWidget* part) {
    // The search goes down through nested widgets, and the result follows the tree of children.
    // Tests that use element 0 rely on their popup being the first of its class there.
    const QList<Widget*> found = part->findChildren<Widget*>();
    return std::vector<Widget*>(found.begin(), found.end());
}

template <typename Button>
Button* SeparationButtonNamed(QWidget* part, const QString& text) {
    // The whole text has to match, so "Don't count" doesn't find "Don't count if tint is 0%". The
    // first match is returned and null when there is none, so callers assert before they use the
    // button.
    for (auto* button : SeparationWidgetsIn<Button>(part))
        if (button->text() == text)
            return button;
    return nullptr;
}

class SeparationPanesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() { profileeditortest::StopEditorLibraries(); }

    std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget& window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &window));
    }

    // Fixes are allowed here; the test of forbidden fixes brings its own window.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
};

// Every bound check box of the five panes: the item's default shown, a click writing the other
// bool, a rebuilt pane showing it.
TEST_F(SeparationPanesTest, BoxesShowTheDefaultsAndWriteTheirKeys) {
    struct Case {
        int32_t type;
        const char* box;
        int32_t key;
        // What the item reports before anything is set, and so what the box must show at first;
        // the click then has to store the opposite.
        bool fallback;
        // Chooses the part that is searched for the box: the fix part when true, the check part
        // otherwise.
        bool fix;
    };
    const Case cases[] = {
        {57, "Cyan", 11094, false, false},
        {57, "Magenta", 11095, false, false},
        {57, "Yellow", 11096, false, false},
        {57, "Black", 11097, false, false},
        {57, "Don't count spot color 'All'", 11023, false, false},
        {57, "Don't count", 11024, false, false},
        {57, "Restrict to elements within", 11026, false, false},
        {57, "Don't count if tint is 0%", 11056, true, false},
        {58, "Restrict to elements within", 11016, false, false},
        {58, "Convert to CMYK", 11057, false, true},
        {59, "Convert to gray", 11058, false, true},
        {70, "Change to", 11065, false, true},
        {70, "As spot", 11071, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The box text alone doesn't name a row, since "Restrict to elements within" occurs for
        // types 57 and 58, so the type is traced as well.
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        // "As spot" is disabled while 11066 is 0, and click() on a disabled button does nothing.
        // So the replacement is switched on and 11066 set to 1 before the pane is built.
        if (c.type == 70 && c.key == 11071) {
            item->SetSetting(11065, MakeSettingValue<bool>(true));
            item->SetSetting(11066, MakeSettingValue<int32_t>(1));
        }
        auto pane = Pane(*item, mWindow);
        QWidget* part = c.fix ? pane->GetFixPart() : pane->GetCheckPart();
        auto* box = SeparationButtonNamed<GvvCheckBoxWithVariable>(part, c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), c.fallback);
        EXPECT_EQ(ReadBoolSetting(*item, c.key), c.fallback);
        box->click();
        // The raw setting is fetched so that its type can be checked as well as its value: the
        // click has to store a bool, not a number.
        const auto* stored = item->GetSetting(c.key);
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(GetValueAs<bool>(stored->Get()), nullptr) << "a bool";
        EXPECT_EQ(*GetValueAs<bool>(stored->Get()), !c.fallback);
        // Deleting the pane deletes its widgets, so part and box dangle from here on and are
        // looked up again in the rebuilt pane.
        pane.reset();
        auto rebuilt = Pane(*item, mWindow);
        part = c.fix ? rebuilt->GetFixPart() : rebuilt->GetCheckPart();
        box = SeparationButtonNamed<GvvCheckBoxWithVariable>(part, c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), !c.fallback);
    }
}

TEST_F(SeparationPanesTest, PopupsFieldsAndSectionsShowTheDefaultsAndWriteTheirKeys) {
    struct Case {
        int32_t type;
        // 0 means that no popup is checked. Type 60 has 0 although its pane has a popup, because
        // there the position and the stored value can differ; SuffixPositionsAndValues covers it.
        int32_t popupKey;
        int popupDefault;
        int32_t sectionKey; // 0: none
        bool open;
    };
    const Case cases[] = {
        {57, 11020, 4, 11093, true},
        {58, 11017, 2, 11018, true},
        {59, 11019, 2, 0, false},
        {60, 0, 0, 11062, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        auto pane = Pane(*item, mWindow);
        const auto popups = SeparationWidgetsIn<QComboBox>(pane->GetCheckPart());
        if (c.popupKey) {
            ASSERT_FALSE(popups.empty());
            EXPECT_EQ(popups[0]->currentIndex(), c.popupDefault);
            EXPECT_EQ(ReadLongSetting(*item, c.popupKey), c.popupDefault);
            // 1 differs from each default in the table (4, 2 and 2), so this is a real change and
            // the popup has a reason to write.
            popups[0]->setCurrentIndex(1);
            const auto* stored = item->GetSetting(c.popupKey);
            ASSERT_NE(stored, nullptr);
            ASSERT_NE(GetValueAs<int32_t>(stored->Get()), nullptr) << "a long";
            EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), 1);
        }
        if (c.sectionKey) {
            const auto sections =
                SeparationWidgetsIn<GQUIExpandCollapseWidget>(pane->GetCheckPart());
            ASSERT_EQ(sections.size(), 1u);
            EXPECT_EQ(sections[0]->IsExpanded(), c.open);
            EXPECT_EQ(ReadBoolSetting(*item, c.sectionKey), c.open);
            // Whether the section is open is kept in the item like any other setting, so folding
            // it by its button must store the opposite of the default.
            sections[0]->GetButton()->click();
            EXPECT_EQ(ReadBoolSetting(*item, c.sectionKey), !c.open);
        }
        pane.reset();
        auto rebuilt = Pane(*item, mWindow);
        if (c.popupKey) {
            EXPECT_EQ(SeparationWidgetsIn<QComboBox>(rebuilt->GetCheckPart())[0]->currentIndex(),
                      1);
        }
    }

    // The separation count's fields.
    auto item = Item(57);
    // A fresh item, untouched by the edits of the loop above, so the count still has its default.
    EXPECT_EQ(ReadLongSetting(*item, 11021), 0);
    auto pane = Pane(*item, mWindow);
    auto* colors = qobject_cast<GpevColorNoOfSeparations*>(pane.get());
    ASSERT_NE(colors, nullptr);
    auto* count = qobject_cast<GvvLineEditWithVariable*>(colors->GetCountField());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QString("0"));
    // The field shows "0" at first and is emptied so that the typed 6 doesn't join it. Key events
    // are sent because QLineEdit reports text set by code differently from text the user types.
    count->clear();
    QTest::keyClicks(count, "6");
    EXPECT_EQ(ReadLongSetting(*item, 11021), 6);
    const QStringList comparisons = {"less than", "less than or equal to",
                                     "equal to",  "not equal to",
                                     "more than", "more than or equal to"};
    ASSERT_EQ(colors->GetComparisonPopup()->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(colors->GetComparisonPopup()->itemText(i), comparisons[i]);
    // The names field is recognised as the bound line edit in the check part that isn't the count
    // field. Another such edit in this part would make the choice ambiguous, as the last one found
    // wins.
    GvvLineEditWithVariable* names = nullptr;
    for (auto* edit : SeparationWidgetsIn<GvvLineEditWithVariable>(pane->GetCheckPart()))
        if (edit != count)
            names = edit;
    ASSERT_NE(names, nullptr);
    // The list is stored as the single text that was typed, with its comma and space, not split
    // into names.
    QTest::keyClicks(names, "Varnish, Die");
    const auto* stored = item->GetSetting(11025);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(GetValueAs<GString>(stored->Get()), nullptr) << "a text";
    EXPECT_TRUE(*GetValueAs<GString>(stored->Get()) == GString("Varnish, Die"));
}

TEST_F(SeparationPanesTest, CountFieldComesFirstInJapanese) {
    const GStringTableBuiltInEntry japanese[] = {{201514, "Number of separations is"}};
    RegisterStringTable("jaJA", "UTF8Encoding", japanese, 1, false);
    // The default language is the counter-check: the same steps must give the opposite order
    // there.
    for (const char* language : {"jaJA", kDefaultLanguageCode}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(SetCurrentLanguage(GString(language)));
        auto item = Item(57);
        auto pane = Pane(*item, mWindow);
        // The order is settled while the pane is built, so the language can be put back at once.
        // Doing it before the assertions matters: a failed one leaves the test, and this fixture
        // has no TearDown that would restore the language.
        SetCurrentLanguage(GString(kDefaultLanguageCode));
        auto* colors = qobject_cast<GpevColorNoOfSeparations*>(pane.get());
        ASSERT_NE(colors, nullptr);
        // The row is reached from the popup: its parent's layout is a column whose first item is
        // the nested row. Another widget or layout placed above that row would break this path.
        QLayout* column = colors->GetComparisonPopup()->parentWidget()->layout();
        ASSERT_NE(column, nullptr);
        QLayout* row = column->itemAt(0)->layout();
        ASSERT_NE(row, nullptr);
        const bool japanese = std::string(language) == "jaJA";
        // The row's first two places are the field and then the popup in Japanese, the popup and
        // then the field otherwise. An index of -1 would mean that a widget isn't directly in this
        // row.
        EXPECT_EQ(row->indexOf(colors->GetCountField()), japanese ? 0 : 1);
        EXPECT_EQ(row->indexOf(colors->GetComparisonPopup()), japanese ? 1 : 0);
    }
}

TEST_F(SeparationPanesTest, RestrictingEnablesThePageBox) {
    struct Case {
        int32_t type;
        int32_t restrictKey;
        int32_t boxKey;
    };
    for (const Case& c : {Case{57, 11026, 11027}, Case{58, 11016, 11017}}) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        item->SetSetting(c.restrictKey, MakeSettingValue<bool>(true));
        // Stored before the pane is built, so that index 3 can only have been read from the item;
        // for type 58 the default would be 2.
        item->SetSetting(c.boxKey, MakeSettingValue<int32_t>(3));
        auto pane = Pane(*item, mWindow);
        auto* restrict = SeparationButtonNamed<GvvCheckBoxWithVariable>(
            pane->GetCheckPart(), "Restrict to elements within");
        ASSERT_NE(restrict, nullptr);
        QComboBox* box = nullptr;
        // The page box popup is told apart by its five entries; the comparison popup of type 57
        // has six.
        for (QComboBox* popup : SeparationWidgetsIn<QComboBox>(pane->GetCheckPart()))
            if (popup->count() == 5)
                box = popup;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itemText(4), QString("art box"));
        EXPECT_EQ(box->currentIndex(), 3);
        EXPECT_TRUE(box->isEnabled());
        // The restriction was stored as true, so this click turns it off. The popup is disabled,
        // but the stored 3 must stay, so the user's choice isn't lost.
        restrict->click();
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(ReadLongSetting(*item, c.boxKey), 3);
    }
    // For type 59 only the naming is checked: value 4 has to read "art box", as entry 4 does in
    // the popups above.
    auto all = Item(59);
    all->SetSetting(11019, MakeSettingValue<int32_t>(4));
    auto pane = Pane(*all, mWindow);
    EXPECT_EQ(SeparationWidgetsIn<QComboBox>(pane->GetCheckPart())[0]->currentText(),
              QString("art box"));
}

// Position and value agree from 0 to 7. Value 8, "None of above", is shown last at position 13, so
// values 9 to 13 each stand one position earlier: "EC" has value 9 at position 8. Code that stores
// the popup's index directly would write the wrong suffix from position 8 on.
TEST_F(SeparationPanesTest, SuffixPositionsAndValues) {
    // Position, shown text, stored value.
    const struct {
        int position;
        const char* text;
        int32_t value;
    } cases[] = {
        {0, "CV", 0},   {1, "CVC", 1},
        {2, "CVU", 2},  {3, "CVS", 3},
        {4, "CVP", 4},  {5, "C", 5},
        {6, "U", 6},    {7, "M", 7},
        {8, "EC", 9},   {9, "PC", 10},
        {10, "CP", 11}, {11, "UP", 12},
        {12, "HC", 13}, {13, "None of above", 8},
    };
    auto item = Item(60);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ReadLongSetting(*item, 11061), 0);
    EXPECT_FALSE(ReadBoolSetting(*item, 11059));
    ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One item serves all the rows: each round overwrites the value and builds a new pane,
        // which has to translate it into a position.
        item->SetSetting(11061, MakeSettingValue<int32_t>(c.value));
        auto pane = Pane(*item, window);
        auto* suffix = qobject_cast<GpevSpotColorBadSuffix*>(pane.get());
        ASSERT_NE(suffix, nullptr);
        ASSERT_EQ(suffix->GetSuffixPopup()->count(), 14);
        EXPECT_EQ(suffix->GetSuffixPopup()->currentIndex(), c.position);
        EXPECT_EQ(suffix->GetSuffixPopup()->itemText(c.position), QString(c.text));
    }
    // Choosing writes the value, the user's edit, and renames the fix.
    item->SetSetting(11061, MakeSettingValue<int32_t>(8));
    auto pane = Pane(*item, window);
    auto* suffix = qobject_cast<GpevSpotColorBadSuffix*>(pane.get());
    // replace() changes a string in place, so the comparisons below fill copies and the template
    // keeps its %1 for the next text.
    const QString fixText = GetLocalizedQString(201575);
    EXPECT_EQ(suffix->GetFixBox()->text(),
              QString(fixText).replace("%1", GetLocalizedQString(201585)));
    // Attached after the pane is built, so signals from filling the popup aren't counted. One
    // choice by the user has to give exactly one signal.
    QSignalSpy changed(suffix, SIGNAL(ProfileItemChanged()));
    // Moves from position 13 to 8, which must store 9, not 8; the value 8 would still mean "None
    // of above".
    suffix->GetSuffixPopup()->setCurrentIndex(8);
    const auto* stored = item->GetSetting(11061);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(GetValueAs<int32_t>(stored->Get()), nullptr) << "a long";
    EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), 9);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(suffix->GetFixBox()->text(), QString(fixText).replace("%1", "EC"));
    suffix->GetFixBox()->click();
    EXPECT_TRUE(ReadBoolSetting(*item, 11059));

    // A value outside the table leaves the first entry shown and writes nothing.
    item->SetSetting(11061, MakeSettingValue<int32_t>(14));
    auto odd = Pane(*item, window);
    EXPECT_EQ(qobject_cast<GpevSpotColorBadSuffix*>(odd.get())->GetSuffixPopup()->currentIndex(),
              0);
    // Entry 0 is only what the popup displays. Storing it would alter the item merely because its
    // pane was opened.
    EXPECT_EQ(ReadLongSetting(*item, 11061), 14);
}

TEST_F(SeparationPanesTest, WrongSpotColorReplacement) {
    auto item = Item(70);
    ASSERT_NE(item, nullptr);
    // 0 stands for the "CMYK equivalent" button and 1 for the button labelled "C", which the
    // checks below confirm in turn.
    EXPECT_EQ(ReadLongSetting(*item, 11066), 0);
    item->SetSetting(11065, MakeSettingValue<bool>(true));
    auto pane = Pane(*item, mWindow);
    QWidget* fix = pane->GetFixPart();
    auto* equivalent = SeparationButtonNamed<QRadioButton>(fix, "CMYK equivalent");
    auto* inks = SeparationButtonNamed<QRadioButton>(fix, "C");
    auto* asSpot = SeparationButtonNamed<GvvCheckBoxWithVariable>(fix, "As spot");
    ASSERT_TRUE(equivalent && inks && asSpot);
    EXPECT_TRUE(equivalent->isChecked());
    // A spot color needs inks of its own, so the box stays disabled until the "C" button is
    // chosen, and has to become enabled by that click without a rebuild.
    EXPECT_FALSE(asSpot->isEnabled());
    const auto edits = SeparationWidgetsIn<GvvLineEditWithVariable>(fix);
    ASSERT_EQ(edits.size(), 5u);
    inks->click();
    EXPECT_EQ(ReadLongSetting(*item, 11066), 1);
    EXPECT_TRUE(asSpot->isEnabled());
    // The four inks are percentages with two decimals; the fifth field is the spot name.
    int percents = 0;
    for (GvvLineEditWithVariable* edit : edits) {
        EXPECT_TRUE(edit->isEnabled());
        // The validator tells the fields apart: the ink fields have one and the name field has
        // none, so five edits must give a count of four.
        if (edit->validator())
            ++percents;
    }
    EXPECT_EQ(percents, 4);
    // The check part has a single bound line edit, the name to look for, which is stored under
    // 11064 exactly as typed.
    const auto name = SeparationWidgetsIn<GvvLineEditWithVariable>(pane->GetCheckPart());
    ASSERT_EQ(name.size(), 1u);
    QTest::keyClicks(name[0], "Pantone 185 C");
    const auto* stored = item->GetSetting(11064);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(GetValueAs<GString>(stored->Get()), nullptr);
    EXPECT_TRUE(*GetValueAs<GString>(stored->Get()) == GString("Pantone 185 C"));
}

TEST_F(SeparationPanesTest, FixesForbiddenDisableEveryFixWidget) {
    ItemPaneWindow forbidding(GpevItemPaneWindow::kProfileEditorWindow, 1, false, true);
    for (const int32_t type : {58, 59, 60, 70}) {
        SCOPED_TRACE(type);
        auto item = Item(type);
        // The fix switches of all four types are turned on, and 11066 is set to 1, so that no
        // widget is disabled merely because its own fix is off. What remains to disable them is
        // the window's permission.
        for (const int32_t key : {11057, 11058, 11059, 11065})
            item->SetSetting(key, MakeSettingValue<bool>(true));
        item->SetSetting(11066, MakeSettingValue<int32_t>(1));
        auto pane = Pane(*item, forbidding);
        const auto widgets = pane->GetFixPart()->findChildren<QWidget*>();
        ASSERT_FALSE(widgets.isEmpty());
        int checked = 0;
        for (QWidget* widget : widgets) {
            // A label with this text that stays hidden in its parent is passed over, whatever its
            // enabled state. isVisibleTo asks about the parent only, so it works although the pane
            // isn't on screen.
            if (qobject_cast<QLabel*>(widget) && widget->parentWidget() &&
                !widget->isVisibleTo(widget->parentWidget()) &&
                static_cast<QLabel*>(widget)->text() == "88888")
                continue;
            // Only labels, buttons and line edits are judged; other widgets, such as plain
            // containers, may remain enabled.
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                qobject_cast<QLineEdit*>(widget)) {
                EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
                ++checked;
            }
        }
        // Without this count the test would also pass if the filters above let no widget through.
        EXPECT_GT(checked, 0);
        // Forbidding fixes must not reach the check part, whose fields stay editable.
        for (QWidget* widget : pane->GetCheckPart()->findChildren<QLineEdit*>())
            EXPECT_TRUE(widget->isEnabled());
    }
}

} // namespace
