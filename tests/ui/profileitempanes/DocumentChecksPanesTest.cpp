/*
 * Runs a shared table of pane rows and compares the expected value, the widget and the item's
 * stored setting with one another, then tests single panes for texts, lists and enabled states
 * that depend on other widgets. Widgets are found by object name, which in these panes is the
 * setting's key as text: the popup for key 3007 is named "3007". The usual order is item,
 * settings, window, pane, because a pane reads the settings while it is built. Locals are
 * destroyed in the reverse order, so a pane goes before the window and the item it works on. The
 * profile model and the editor texts are set up once for the suite.
 */
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/items/ProfileModelStartup.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "tests/ui/profileitempanes/ItemPaneTable.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The panes of the annotation, security and PDF version checks, built by the item-pane factory
// on items with their class defaults.

namespace {

QString DocumentChecksStoredText(const GpetProfileItem& item, const ItemPaneBound& b) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(b.key);
    const GString* value = stored ? GetValueAs<GString>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "text setting " << b.key;
    return value ? QStringFromGString(*value) : QString("<none>");
}

// The search starts at the window and goes through all levels, so the caller need not know which
// part of the pane holds the field.
QString DocumentChecksShownText(QWidget* window, const ItemPaneBound& b) {
    auto* edit = window->findChild<QLineEdit*>(b.name);
    EXPECT_NE(edit, nullptr) << b.name;
    return edit ? edit->text() : QString("<none>");
}

// Boxes and popups are brought to one number, false as 0 and true as 1, so that the table can hold
// a single expected value for both. A result of -1 marks a setting that is absent or of the wrong
// type. Text rows must be sorted out by the caller before this is used.
int32_t DocumentChecksStored(const GpetProfileItem& item, const ItemPaneBound& b) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(b.key);
    if (b.isBox) {
        const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
        EXPECT_NE(value, nullptr) << "bool setting " << b.key;
        return value ? int32_t(*value) : -1;
    }
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "long setting " << b.key;
    return value ? *value : -1;
}

// The counterpart of DocumentChecksStored for the widget. A popup answers with its index, which is
// compared directly with the stored long. Here -1 can also mean that the popup exists but has
// nothing selected.
int32_t DocumentChecksShown(QWidget* window, const ItemPaneBound& b) {
    if (b.isBox) {
        auto* box = window->findChild<QAbstractButton*>(b.name);
        EXPECT_NE(box, nullptr) << b.name;
        return box ? int32_t(box->isChecked()) : -1;
    }
    auto* popup = window->findChild<QComboBox*>(b.name);
    EXPECT_NE(popup, nullptr) << b.name;
    return popup ? popup->currentIndex() : -1;
}

// Whether first stands before second in one row of the part.
bool DocumentChecksStandsBefore(QWidget* part, QWidget* first, QWidget* second) {
    // indexOf gives -1 for a widget that is not directly in that row, so a row counts only when it
    // holds both. With the version at 0 and the comparison at 1, asking for the version first
    // gives true.
    for (QHBoxLayout* row : part->findChildren<QHBoxLayout*>()) {
        const int a = row->indexOf(first);
        const int b = row->indexOf(second);
        if (a >= 0 && b >= 0)
            return a < b;
    }
    // A plain false would look like "stands after", so a pair that shares no row is recorded as a
    // failure of its own.
    ADD_FAILURE() << "not in one row";
    return false;
}

// Setup and teardown run once for all tests of the suite, so whatever a test changes outside its
// own items and windows stays changed for the tests after it.
class DocumentChecksPanesTest : public ItemPaneTest {
protected:
    static void SetUpTestSuite() {
        // A fatal failure in a called function only ends that function. The macro ends this setup
        // too, so no texts are registered on top of a model that did not start.
        ASSERT_NO_FATAL_FAILURE(profilemodeltest::StartProfileModel());
        RegisterProfileEditorTexts();
    }
    static void TearDownTestSuite() { profilemodeltest::StopProfileModel(); }

    static std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // The tests find the pane's widgets through the window, so the pane is part of the window's
    // object tree while the unique_ptr owns it. The pane has to be destroyed first; a window that
    // went earlier would delete it as its child, and the pointer would delete it again.
    static std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget* window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, window));
    }
    // Tests make a separate window for each pane. Names are setting keys, so two panes of the same
    // type in one window would share names and findChild could return a widget of the wrong pane.
    static std::unique_ptr<ItemPaneWindow> Window(bool allowFixes) {
        return std::make_unique<ItemPaneWindow>(GpevItemPaneWindow::kProfileEditorWindow, 1,
                                                allowFixes, true);
    }
};

TEST_F(DocumentChecksPanesTest, EveryPaneShowsWritesAndRereadsItsSettings) {
    // The loop would accept a shortened table without complaint, so the number of rows is fixed
    // here. A new row means changing this number as well.
    EXPECT_EQ(ItemPaneRows().size(), 45u);
    for (const ItemPaneRow& c : ItemPaneRows()) {
        SCOPED_TRACE(c.className);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        {
            // The inner block ends the life of this window and pane before the second pair is
            // built, which leaves the item as the only place the driven values can come from.
            auto window = Window(true);
            auto pane = Pane(*item, window.get());
            ASSERT_NE(pane, nullptr);
            EXPECT_STREQ(pane->metaObject()->className(), c.className);
            EXPECT_EQ(pane->GetCheckPart()->contentsMargins(), QMargins(15, 0, 0, 0));
            EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
            EXPECT_EQ(pane->GetFixPart()->toolTip().isEmpty(), !c.fixTip);
            // All defaults are compared before the first widget is driven, so a widget that
            // changes another one cannot disturb this part.
            for (const ItemPaneBound& b : c.bound) {
                SCOPED_TRACE(b.name);
                if (b.isText) {
                    EXPECT_EQ(DocumentChecksShownText(window.get(), b), QString(b.defaultText));
                    EXPECT_EQ(DocumentChecksStoredText(*item, b), QString(b.defaultText));
                    continue;
                }
                EXPECT_EQ(DocumentChecksShown(window.get(), b), b.defaultValue);
                EXPECT_EQ(DocumentChecksStored(*item, b), b.defaultValue);
            }
            for (const ItemPaneBound& b : c.bound) {
                SCOPED_TRACE(b.name);
                if (b.isText) {
                    // setText emits textChanged but not textEdited, so the stored text follows
                    // only if the pane listens to the former or to something that depends on it.
                    window->findChild<QLineEdit*>(b.name)->setText(b.drivenText);
                    EXPECT_EQ(DocumentChecksStoredText(*item, b), QString(b.drivenText));
                    continue;
                }
                // Both setters signal only a real change. A row whose driven value equals the
                // current one would pass without testing that the pane writes anything, so driven
                // values should differ from the defaults.
                if (b.isBox)
                    window->findChild<QAbstractButton*>(b.name)->setChecked(b.driven != 0);
                else
                    window->findChild<QComboBox*>(b.name)->setCurrentIndex(b.driven);
                EXPECT_EQ(DocumentChecksStored(*item, b), b.driven);
            }
        }
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        // The second pane is built on the same item, now holding the driven values, and has to
        // show them without any further action.
        for (const ItemPaneBound& b : c.bound) {
            if (b.isText)
                EXPECT_EQ(DocumentChecksShownText(window.get(), b), QString(b.drivenText))
                    << b.name << " rebuilt";
            else
                EXPECT_EQ(DocumentChecksShown(window.get(), b), b.driven) << b.name << " rebuilt";
        }
    }
}

TEST_F(DocumentChecksPanesTest, FixWidgetsFollowTheProfilesFixSwitch) {
    for (const ItemPaneRow& c : ItemPaneRows()) {
        SCOPED_TRACE(c.className);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        for (const ItemPaneBound& b : c.bound) {
            // Every enabling box on, so that only the fix switch decides.
            if (b.isBox && !b.isText)
                item->SetSetting(b.key, MakeSettingValue<bool>(true));
        }
        // The settings are in place before this pane is built, so the enabled states compared
        // below are those the pane gives itself at the start.
        auto window = Window(false);
        auto pane = Pane(*item, window.get());
        EXPECT_TRUE(pane->GetCheckPart()->isEnabled());
        for (const ItemPaneBound& b : c.bound) {
            auto* widget = window->findChild<QWidget*>(b.name);
            ASSERT_NE(widget, nullptr) << b.name;
            // The comparison works in both directions: widgets marked as fixes must be disabled,
            // and the others must stay usable although fixes are forbidden.
            EXPECT_EQ(widget->isEnabled(), !b.fix) << b.name;
        }
    }
}

// The button's text is put together from two settings. Side 0 in 28004 gives "outside" and 1 gives
// "inside"; 28005 picks the box, here 0 media, 2 trim, 3 bleed and 4 art. So side 1 with box 2
// reads "inside trim box".
TEST_F(DocumentChecksPanesTest, MoveTextNamesTheOtherSideOfTheChosenBox) {
    struct Case {
        int32_t side;
        int32_t box;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Move offending annotation outside media box"},
        {1, 2, "Move offending annotation inside trim box"},
        {0, 4, "Move offending annotation outside art box"},
        {1, 3, "Move offending annotation inside bleed box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto item = Item(121);
        item->SetSetting(28004, MakeSettingValue<int32_t>(c.side));
        item->SetSetting(28005, MakeSettingValue<int32_t>(c.box));
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        auto* move = window->findChild<QAbstractButton*>("28015");
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->text(), QString(c.text));
        // Changing the popups afterwards gives the same text as building on the values.
        auto otherItem = Item(121);
        auto otherWindow = Window(true);
        auto otherPane = Pane(*otherItem, otherWindow.get());
        // The box is changed first and the side second, so the text has to be formed from both
        // current values at each change; using only the popup that moved would give a wrong text.
        otherWindow->findChild<QComboBox*>("28005")->setCurrentIndex(c.box);
        otherWindow->findChild<QComboBox*>("28004")->setCurrentIndex(c.side);
        EXPECT_EQ(otherWindow->findChild<QAbstractButton*>("28015")->text(), QString(c.text));
    }
}

// The two popups depend on the restrict box alone, while the move fix also needs fixes to be
// allowed. The last case separates the two rules: with the box on and fixes forbidden, the popups
// are enabled and the move fix is not.
TEST_F(DocumentChecksPanesTest, RestrictBoxEnablesThePopupsAndTheMoveFix) {
    struct Case {
        bool allowFixes;
        bool restrict;
        bool popups;
        bool move;
    };
    const Case cases[] = {
        {true, false, false, false},
        {true, true, true, true},
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowFixes) + std::to_string(c.restrict));
        auto item = Item(121);
        auto window = Window(c.allowFixes);
        auto pane = Pane(*item, window.get());
        window->findChild<QAbstractButton*>("28003")->setChecked(c.restrict);
        EXPECT_EQ(window->findChild<QWidget*>("28004")->isEnabled(), c.popups);
        EXPECT_EQ(window->findChild<QWidget*>("28005")->isEnabled(), c.popups);
        EXPECT_EQ(window->findChild<QWidget*>("28015")->isEnabled(), c.move);
    }
}

TEST_F(DocumentChecksPanesTest, PrintFixNamesTheOtherPrintState) {
    auto item = Item(123);
    item->SetSetting(0, MakeSettingValue<int32_t>(1));
    // The fix popup starts on its second entry, the one whose text changes with the state popup,
    // so the test can see whether renaming an entry disturbs the selection.
    item->SetSetting(2, MakeSettingValue<int32_t>(1));
    auto window = Window(true);
    auto pane = Pane(*item, window.get());
    auto* state = window->findChild<QComboBox*>("0");
    auto* fix = window->findChild<QComboBox*>("2");
    ASSERT_TRUE(state && fix);
    EXPECT_EQ(fix->itemText(0), QString("Remove offending annotation"));
    EXPECT_EQ(fix->itemText(1), QString("Change to print"));
    // State 1 offers "Change to print" and state 0 "Change to non-printing". The new text must
    // replace the entry in place, because the stored choice is just its index.
    state->setCurrentIndex(0);
    EXPECT_EQ(fix->itemText(1), QString("Change to non-printing"));
    const GpetProfileItem::ValueHandle* stored = item->GetSetting(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), 1) << "the fix's choice stays";
}

TEST_F(DocumentChecksPanesTest, NamingSwitchesTheVersionLists) {
    const QStringList acrobat = {"Acrobat 3.0", "Acrobat 4.0", "Acrobat 5.0",
                                 "Acrobat 6.0", "Acrobat 7.0", "Acrobat 8.0"};
    const QStringList pdf = {"PDF 1.2", "PDF 1.3", "PDF 1.4", "PDF 1.5",
                             "PDF 1.6", "PDF 1.7", "PDF 2.0"};
    auto item = Item(9);
    // Index 6 is "PDF 2.0", the seventh PDF entry. The Acrobat list ends at index 5, so this value
    // has no counterpart there and forces the pane to adjust it. The 3 in 3013 exists in both
    // lists.
    item->SetSetting(3002, MakeSettingValue<int32_t>(6));
    item->SetSetting(3013, MakeSettingValue<int32_t>(3));
    auto window = Window(true);
    auto pane = Pane(*item, window.get());
    auto* naming = window->findChild<QComboBox*>("3000");
    auto* first = window->findChild<QComboBox*>("3002");
    auto* target = window->findChild<QComboBox*>("3013");
    auto* fixBox = window->findChild<QAbstractButton*>("3012");
    ASSERT_TRUE(naming && first && target && fixBox);
    auto items = [](QComboBox* popup) {
        QStringList texts;
        for (int i = 0; i < popup->count(); ++i)
            texts << popup->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(first), pdf);
    EXPECT_EQ(first->currentIndex(), 6);
    EXPECT_EQ(fixBox->text(), GetLocalizedQString(200279));
    // Eleven is the length of "Acrobat 3.0", while "PDF 1.2" has seven characters. The popup
    // therefore reserves room for the longer names even while it shows the PDF list.
    EXPECT_EQ(first->minimumContentsLength(), 11);

    struct Step {
        int naming;
        const QStringList* list;
        int32_t first;
        int32_t fixText;
    };
    // Switching to Acrobat moves index 6 down to the last entry, 5. Switching back keeps 5, now
    // "PDF 1.7", and does not restore the earlier 6, because the adjusted value has been stored.
    const Step steps[] = {{0, &acrobat, 5, 200278}, {1, &pdf, 5, 200279}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.naming);
        naming->setCurrentIndex(s.naming);
        EXPECT_EQ(items(first), *s.list);
        EXPECT_EQ(items(target), *s.list);
        EXPECT_EQ(first->currentIndex(), s.first);
        EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(3002)->Get()), s.first);
        // Index 3 is valid in both lists, so the target version must not move, and the two
        // settings after it, 3001 and 3004, must not be touched by the change of naming.
        EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(3013)->Get()), 3);
        EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(3001)->Get()), 3);
        EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(3004)->Get()), 2);
        EXPECT_EQ(fixBox->text(), GetLocalizedQString(s.fixText));
    }
}

TEST_F(DocumentChecksPanesTest, JapanesePutsTheVersionBeforeTheComparison) {
    // One text is enough for this table, since the test looks at the order of the widgets and not
    // at their words.
    const GStringTableBuiltInEntry japanese[] = {{200214, "is"}};
    RegisterStringTable("jaJA", "UTF8Encoding", japanese, 1, false);
    struct Case {
        const char* language;
        bool versionFirst;
    };
    const Case cases[] = {{"jaJA", true}, {kDefaultLanguageCode, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        auto item = Item(9);
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        // The current language is shared by the whole program, and the pane arranges its rows
        // while it is built. Switching back right after that, before the checks, keeps the
        // language from leaking into other code and tests.
        SetCurrentLanguage(GString(kDefaultLanguageCode));
        QWidget* part = pane->GetCheckPart();
        EXPECT_EQ(DocumentChecksStandsBefore(part, window->findChild<QWidget*>("3002"),
                                             window->findChild<QWidget*>("3001")),
                  c.versionFirst);
        EXPECT_EQ(DocumentChecksStandsBefore(part, window->findChild<QWidget*>("3005"),
                                             window->findChild<QWidget*>("3004")),
                  c.versionFirst);
    }
}

// The text ids do not run in step with the versions: 3 gives 202847, 4 gives 202855 and 6 gives
// 202860, so adding the index to the first id would be wrong. A stored 9 is beyond the list; the
// popup then selects nothing and the box uses the text of version 0.
TEST_F(DocumentChecksPanesTest, VersionKeyBoxNamesTheChosenVersion) {
    struct Case {
        int32_t stored;
        int shown;
        int32_t text;
    };
    const Case cases[] = {{0, 0, 202844}, {3, 3, 202847}, {6, 6, 202860}, {7, 7, 202861},
                          {9, -1, 202844}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto item = Item(3);
        item->SetSetting(30055, MakeSettingValue<int32_t>(c.stored));
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        EXPECT_EQ(window->findChild<QComboBox*>("30055")->currentIndex(), c.shown);
        EXPECT_EQ(window->findChild<QAbstractButton*>("30025")->text(),
                  GetLocalizedQString(c.text));
    }
    auto item = Item(3);
    auto window = Window(true);
    auto pane = Pane(*item, window.get());
    // Here the version changes after the pane is built, so the box text has to follow the popup
    // and not only the stored value.
    window->findChild<QComboBox*>("30055")->setCurrentIndex(4);
    EXPECT_EQ(window->findChild<QAbstractButton*>("30025")->text(), GetLocalizedQString(202855));
}

// A text id without an entry gives an empty string, which would show up as a blank label or
// tooltip. Some ids are listed under more than one group; checking them twice does no harm.
TEST_F(DocumentChecksPanesTest, EveryTextHasAnEntry) {
    const int32_t ids[] = {
        // Annotation panes.
        202610, 202611, 202612, 202614, 202615, 202616, 202617, 202622, 202623, 202624, 202625,
        202627, 202628, 202629, 202632, 202640, 202641, 202650, 202651, 202656, 202657, 202658,
        202659, 202660, 202857, 202858, 202859, 200435, 204202, 203834, 203860, 203841, 203861,
        203888, 203889, 203842, 203862, 203843, 203863, 203469,
        // Security panes.
        200410, 200411, 200412, 200413, 200414, 200416, 200417, 200420, 200423, 200425, 200426,
        200427, 200430, 200440, 200445, 200450, 203460, 203461, 203462, 203463, 203440, 203441,
        203464, 203466, 203467, 203468, 203470, 203471, 203472,
        // PDF version panes.
        200211, 200212, 200214, 200241, 200260, 200261, 200278, 200279, 202814, 202821, 202844,
        202845, 202846, 202847, 202855, 202856, 202860, 202861, 203410, 203420, 203427, 203883,
        203886, 203892, 204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305,
        // Document information, property and object panes.
         200245, 200247, 200248, 200250, 200251, 200252, 200253, 200254, 200256, 200280, 200281,
         200282, 200283, 200284, 200286, 200287, 200288, 200289, 200293, 200310, 200311, 200312,
         200316, 200323, 200330, 200337, 200344, 200351, 200354, 200355, 200382, 200387, 200392,
         200396, 200399, 200401, 202710, 202712, 202713, 202714, 202715, 202716, 202717, 202718,
         202740, 202743, 202744, 202745, 202746, 202747, 202748, 202749, 202750, 202810, 202819,
         202820, 202840, 202850, 203310, 203311, 203411, 203412, 203413, 203414, 203415, 203418,
         203421, 203422, 203423, 203424, 203425, 203426, 203430, 203434, 203436, 203450, 203451,
         203452, 203453, 203454, 203455, 203456, 203844, 203846, 203847, 203848, 203849, 203850,
         203851, 203852, 203853, 203866, 203867, 203868, 203869, 203870, 203871, 203872, 203880,
         203884, 203887, 203899, 203900, 203901, 203902, 204010, 204202, 204252, 204253, 204254,
         204255, 204289, 204290, 204304, 204305, 204603, 206140, 206141, 206142, 206143, 206144,
         206145, 206146, 206147, 206148,
    };
    // EXPECT lets the loop run on, so a single run names all the ids that are missing.
    for (const int32_t id : ids)
        EXPECT_FALSE(GetLocalizedString(id).IsEmpty()) << id;
    const char* const acrobat[] = {"Acrobat 3.0", "Acrobat 4.0", "Acrobat 5.0",
                                   "Acrobat 6.0", "Acrobat 7.0", "Acrobat 8.0"};
    // The id of a version name is a base plus the popup index: 11020250 + 5 is "Acrobat 8.0", and
    // 11020300 + 6 is "PDF 2.0". Entries must therefore stay consecutive and in the order of the
    // stored values.
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(GetLocalizedQString(11020250 + i), QString(acrobat[i]));
    const char* const pdf[] = {"PDF 1.2", "PDF 1.3", "PDF 1.4", "PDF 1.5",
                               "PDF 1.6", "PDF 1.7", "PDF 2.0"};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(GetLocalizedQString(11020300 + i), QString(pdf[i]));
    // The first id after each list must be empty: 11020256 after the six Acrobat names and
    // 11020307 after the seven PDF names.
    EXPECT_TRUE(GetLocalizedString(11020256).IsEmpty()) << "the Acrobat list ends";
    EXPECT_TRUE(GetLocalizedString(11020307).IsEmpty()) << "the PDF list ends";
}

TEST_F(DocumentChecksPanesTest, EntryLabelsShareOneWidthAndFixBoxesOneMinimum) {
    const int32_t types[] = {27, 28, 29, 30, 31, 32};
    std::vector<int> labelWidths;
    std::vector<int> fixWidths;
    // The panes are declared last and so are destroyed first, before the items and windows that
    // they point to. Changing the order of these three vectors would break that.
    std::vector<std::unique_ptr<ItemPaneWindow>> windows;
    std::vector<std::unique_ptr<GpetProfileItem>> items;
    std::vector<std::unique_ptr<GpevProfileItemPane>> panes;
    for (const int32_t type : types) {
        items.push_back(Item(type));
        windows.push_back(Window(true));
        panes.push_back(Pane(*items.back(), windows.back().get()));
        const QList<QLabel*> labels = panes.back()->GetCheckPart()->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1) << type;
        labelWidths.push_back(labels[0]->width());
        // Equal minimum and maximum mean that the width is fixed, so the layout cannot stretch one
        // label away from the others.
        EXPECT_EQ(labels[0]->minimumWidth(), labels[0]->maximumWidth()) << type;
        const QList<QAbstractButton*> boxes =
            panes.back()->GetFixPart()->findChildren<QAbstractButton*>();
        ASSERT_FALSE(boxes.empty()) << type;
        fixWidths.push_back(boxes[0]->minimumWidth());
    }
    // The widest of the six names sizes every label: "Producer".
    QLabel widest("Producer");
    for (size_t i = 0; i < labelWidths.size(); ++i)
        EXPECT_EQ(labelWidths[i], widest.sizeHint().width()) << types[i];
    for (size_t i = 1; i < fixWidths.size(); ++i) {
        // A minimum of 0 means that none was set. Type 31 is left out of the shared width, and the
        // remaining types are compared with the first one, type 27.
        if (types[i] == 31)
            EXPECT_EQ(fixWidths[i], 0) << "the Producer fix keeps its own width";
        else
            EXPECT_EQ(fixWidths[i], fixWidths[0]) << types[i];
    }
    // Without this check the test would also pass if no fix box had a minimum width at all, since
    // all would then be equal at 0.
    EXPECT_GT(fixWidths[0], 0);
}

TEST_F(DocumentChecksPanesTest, ProducerHidesItsMatchTextWhileCheckingForNoEntry) {
    struct Case {
        int32_t stored;
        bool hidden;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto item = Item(31);
        item->SetSetting(3028, MakeSettingValue<int32_t>(c.stored));
        item->SetSetting(3029, MakeSettingValue<GString>(GString("Distiller")));
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        auto* popup = window->findChild<QComboBox*>("3028");
        auto* match = window->findChild<QLineEdit*>("3029");
        ASSERT_TRUE(popup && match);
        ASSERT_EQ(popup->count(), 3);
        EXPECT_EQ(popup->itemText(2), GetLocalizedQString(200401));
        // The window is not shown in this test, so isVisible would be false for any field.
        // isHidden tells whether the field itself was hidden, which is what the pane controls.
        EXPECT_EQ(match->isHidden(), c.hidden);
        // Each case is driven to the opposite state: from hidden to index 0, which shows the
        // field, and otherwise to index 2, which hides it. The match text must survive either way.
        popup->setCurrentIndex(c.hidden ? 0 : 2);
        EXPECT_EQ(match->isHidden(), !c.hidden);
        EXPECT_EQ(match->text(), QString("Distiller"));
    }
}

// The field for the new text needs both conditions. In the last case the box is on but fixes are
// forbidden, and the field stays disabled.
TEST_F(DocumentChecksPanesTest, NewTextFollowsItsFixBox) {
    struct Case {
        bool allowFixes;
        bool fixOn;
        bool enabled;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowFixes) + std::to_string(c.fixOn));
        auto item = Item(29);
        auto window = Window(c.allowFixes);
        auto pane = Pane(*item, window.get());
        // setChecked also works on a disabled box, where click() would do nothing, so the case
        // with fixes forbidden really has its box on.
        window->findChild<QAbstractButton*>("3036")->setChecked(c.fixOn);
        EXPECT_EQ(window->findChild<QWidget*>("3037")->isEnabled(), c.enabled);
    }
}

// The driven value differs from the stored one in each row, so the popup signals a change. In the
// first row, 3007 starts at 1 with text 200283 and goes to 0 with text 200284; the second row runs
// the same pair backwards.
TEST_F(DocumentChecksPanesTest, FixTextsFollowTheirPopup) {
    struct Case {
        const char* name;
        int32_t type;
        int32_t key;
        int32_t stored;
        const char* fixBox;
        int32_t text;
        int32_t driven;
        int32_t drivenText;
    };
    const Case cases[] = {
        {"binding right", 15, 3007, 1, "3015", 200283, 0, 200284},
        {"binding left", 15, 3007, 0, "3015", 200284, 1, 200283},
        {"encoding ascii", 12, 3006, 1, "3014", 200281, 0, 200282},
        {"encoding binary", 12, 3006, 0, "3014", 200282, 1, 200281},
        {"layers always", 145, 32000, 2, "32001", 206146, 0, 206144},
        {"layers never", 145, 32000, 1, "32001", 206145, 2, 206146},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = Item(c.type);
        item->SetSetting(c.key, MakeSettingValue<int32_t>(c.stored));
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        auto* box = window->findChild<QAbstractButton*>(c.fixBox);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), GetLocalizedQString(c.text));
        window->findChild<QComboBox*>(QString::number(c.key))->setCurrentIndex(c.driven);
        EXPECT_EQ(box->text(), GetLocalizedQString(c.drivenText));
        // Text and setting have to move together, so the stored value is checked after the text.
        EXPECT_EQ(*GetValueAs<int32_t>(item->GetSetting(c.key)->Get()), c.driven);
    }
}

// Both parts take their tooltip from the stored encoding: 0 uses 203412 and 203422, 1 uses 203413
// and 203423. The expected texts go through the same wrapping call, because a wrapped tooltip can
// differ from the plain text.
TEST_F(DocumentChecksPanesTest, EncodingTipsFollowTheEncoding) {
    struct Case {
        int32_t stored;
        int32_t checkTip;
        int32_t fixTip;
    };
    const Case cases[] = {{0, 203412, 203422}, {1, 203413, 203423}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto item = Item(12);
        item->SetSetting(3006, MakeSettingValue<int32_t>(c.stored));
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        EXPECT_EQ(pane->GetCheckPart()->toolTip(), GetLocalizedQStringWrapped(c.checkTip));
        EXPECT_EQ(pane->GetFixPart()->toolTip(), GetLocalizedQStringWrapped(c.fixTip));
        // With only the values 0 and 1 in use, 1 - stored is the other encoding. The tooltip has
        // to change with the popup and not just when the pane is built.
        window->findChild<QComboBox*>("3006")->setCurrentIndex(1 - c.stored);
        EXPECT_NE(pane->GetCheckPart()->toolTip(), GetLocalizedQStringWrapped(c.checkTip));
    }
}

// A popup stores the index of its entry, so the order of the entries is part of what a saved value
// means. The test therefore compares the texts position by position and not as a set.
TEST_F(DocumentChecksPanesTest, TrappingPopupsListTheirStatesAndVersions) {
    struct Case {
        int32_t type;
        const char* popup;
        std::vector<int32_t> entries;
    };
    const Case cases[] = {
        {2, "30054", {204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305}},
        {14, "3017", {200287, 200288, 200289}},
        {145, "32000", {206141, 206142, 206143}},
        {126, "29008", {202740, 202750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        auto item = Item(c.type);
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        auto* popup = window->findChild<QComboBox*>(c.popup);
        ASSERT_NE(popup, nullptr);
        // The count is asserted before the loop because the loop runs to the popup's count; a
        // longer popup would otherwise read past the end of the expected entries.
        ASSERT_EQ(popup->count(), int(c.entries.size()));
        for (int i = 0; i < popup->count(); ++i)
            EXPECT_EQ(popup->itemText(i), GetLocalizedQString(c.entries[size_t(i)])) << i;
    }
    // The trapped flag's fix popup is usable only while its fix is on.
    auto item = Item(14);
    auto window = Window(true);
    auto pane = Pane(*item, window.get());
    // The state is checked before the box is set as well as after it, so a popup that was enabled
    // all along would not pass.
    EXPECT_FALSE(window->findChild<QWidget*>("3017")->isEnabled());
    window->findChild<QAbstractButton*>("3016")->setChecked(true);
    EXPECT_TRUE(window->findChild<QWidget*>("3017")->isEnabled());
}

} // namespace
