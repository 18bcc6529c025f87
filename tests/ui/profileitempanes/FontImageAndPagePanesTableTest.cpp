/*
 * Runs every row of the shared pane table through the same checks, with one fresh item per row.
 * The type numbers and class names in the table are first held against a fixed set and against the
 * factory. Each pane is then built on its item, its widgets are compared with the defaults, driven
 * one after another and compared with the item's settings, and a second pane on the same item has
 * to show what was written. A last pass builds the panes with fixes allowed and forbidden and
 * compares which widgets are enabled. The item is the only thing carried from one pane to the
 * next.
 */
#include "core/text/GString.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/items/ProfileModelStartup.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "tests/ui/profileitempanes/ItemPaneTable.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <set>

// The panes of the font, image and page checks from one table, built by the item-pane factory on
// items with their class defaults: what each bound widget shows, what driving it writes, what a
// rebuilt pane shows, and the fix widgets under a profile that forbids fixes.

namespace {

// The stored value as the table counts it: a bool as 0 or 1, a long as it is; -1 when missing or
// of another type.
int32_t FontImagePageStored(const GpetProfileItem& item, const ItemPaneBound& b) {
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

QString FontImagePageStoredText(const GpetProfileItem& item, const ItemPaneBound& b) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(b.key);
    const GString* value = stored ? GetValueAs<GString>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "text setting " << b.key;
    return value ? QStringFromGString(*value) : QString("<none>");
}

// A check box's state or a popup's index; -1 for a missing widget.
int32_t FontImagePageShown(QWidget* window, const ItemPaneBound& b) {
    if (b.isBox) {
        auto* box = window->findChild<QAbstractButton*>(b.name);
        EXPECT_NE(box, nullptr) << b.name;
        return box ? int32_t(box->isChecked()) : -1;
    }
    auto* popup = window->findChild<QComboBox*>(b.name);
    EXPECT_NE(popup, nullptr) << b.name;
    return popup ? popup->currentIndex() : -1;
}

QString FontImagePageShownText(QWidget* window, const ItemPaneBound& b) {
    auto* edit = window->findChild<QLineEdit*>(b.name);
    EXPECT_NE(edit, nullptr) << b.name;
    return edit ? edit->text() : QString("<none>");
}

// A popup may store something other than its index. With driven 2 and the marker
// kItemPaneStoredAsDriven the result is 2; with driven 2 and drivenStored 5 it is 5, while the
// popup still shows index 2.
int32_t FontImagePageDrivenStored(const ItemPaneBound& b) {
    return b.drivenStored == kItemPaneStoredAsDriven ? b.driven : b.drivenStored;
}

class FontImageAndPagePanesTableTest : public ItemPaneTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        ASSERT_NO_FATAL_FAILURE(profilemodeltest::StartProfileModel());
        RegisterProfileEditorTexts();
    }
    static void TearDownTestSuite() { profilemodeltest::StopProfileModel(); }

    static std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // The bound widgets are looked up through the window, so the pane has to end up below it.
    // Callers declare the window first and the pane second: the pane is then destroyed first and
    // leaves its parent's child list, and nothing is deleted twice.
    static std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget* window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, window));
    }
    static std::unique_ptr<ItemPaneWindow> Window(bool allowFixes) {
        return std::make_unique<ItemPaneWindow>(GpevItemPaneWindow::kProfileEditorWindow, 1,
                                                allowFixes, true);
    }
};

TEST_F(FontImageAndPagePanesTableTest, TheTableHoldsEveryPaneOfTheFamiliesOnce) {
    // Every font, image and page check.
    std::set<int32_t> expected = {34,  35,  36,  37,  38,  39,  40,  41,  42,  45,  46,
                                  85,  86,  87,  88,  89,  90,  91,  92,  95,  96,  97,
                                  98,  99,  107, 108, 109, 111, 112, 113, 114, 115, 116,
                                  117, 118, 120, 132, 133, 134, 137, 144};
    std::set<int32_t> types;
    for (const ItemPaneRow& row : FontImageAndPagePaneRows()) {
        // A type listed twice makes insert report false, which the comparison of the sets below
        // could not notice.
        EXPECT_TRUE(types.insert(row.type).second) << row.type;
        EXPECT_STREQ(GpevItemPaneFactory::FindProfileItemPaneType(row.type)->mClassName,
                     row.className);
    }
    EXPECT_EQ(types, expected);
}

TEST_F(FontImageAndPagePanesTableTest, EveryPaneShowsWritesAndRereadsItsSettings) {
    for (const ItemPaneRow& c : FontImageAndPagePaneRows()) {
        SCOPED_TRACE(c.className);
        auto item = Item(c.type);
        // A fatal failure ends the whole test and leaves the remaining rows unchecked; the EXPECT
        // lines let the loop go on, and the traces name the row and the widget.
        ASSERT_NE(item, nullptr);
        {
            // This window and pane are gone at the end of the block, before the second pair is
            // built, so the later values can come only from the item.
            auto window = Window(true);
            auto pane = Pane(*item, window.get());
            ASSERT_NE(pane, nullptr);
            EXPECT_STREQ(pane->metaObject()->className(), c.className);
            // All defaults are read before anything is driven, so that a write through one widget
            // can't disturb the default expected of another.
            for (const ItemPaneBound& b : c.bound) {
                SCOPED_TRACE(b.name);
                if (b.isText) {
                    EXPECT_EQ(FontImagePageShownText(window.get(), b), QString(b.defaultText));
                    EXPECT_EQ(FontImagePageStoredText(*item, b), QString(b.defaultText));
                    continue;
                }
                EXPECT_EQ(FontImagePageShown(window.get(), b), b.defaultValue);
                // A popup of other values than its indexes shows its default; the items' suites
                // hold the stored one.
                if (b.drivenStored == kItemPaneStoredAsDriven) {
                    EXPECT_EQ(FontImagePageStored(*item, b), b.defaultValue);
                }
            }
            for (const ItemPaneBound& b : c.bound) {
                SCOPED_TRACE(b.name);
                if (b.isText) {
                    // setText, setChecked and setCurrentIndex raise the change signals but not
                    // textEdited, clicked or activated, and the setting is read right after
                    // without an event loop. Driving a widget to the value it already has raises
                    // no signal, so a row proves a write only where driven and default differ.
                    window->findChild<QLineEdit*>(b.name)->setText(b.drivenText);
                    EXPECT_EQ(FontImagePageStoredText(*item, b), QString(b.drivenText));
                    continue;
                }
                if (b.isBox)
                    window->findChild<QAbstractButton*>(b.name)->setChecked(b.driven != 0);
                else
                    window->findChild<QComboBox*>(b.name)->setCurrentIndex(b.driven);
                EXPECT_EQ(FontImagePageStored(*item, b), FontImagePageDrivenStored(b));
            }
        }
        auto window = Window(true);
        auto pane = Pane(*item, window.get());
        // Popups are compared with the driven index and not with the stored value, so the way back
        // from value to index is covered too.
        for (const ItemPaneBound& b : c.bound) {
            if (b.isText)
                EXPECT_EQ(FontImagePageShownText(window.get(), b), QString(b.drivenText))
                    << b.name << " rebuilt";
            else
                EXPECT_EQ(FontImagePageShown(window.get(), b), b.driven) << b.name << " rebuilt";
        }
    }
}

TEST_F(FontImageAndPagePanesTableTest, FixesForbiddenDisableTheFixWidgets) {
    for (const ItemPaneRow& c : FontImageAndPagePaneRows()) {
        SCOPED_TRACE(c.className);
        for (const bool allowFixes : {true, false}) {
            SCOPED_TRACE(allowFixes);
            // A new item for each pass, so the second starts from the class defaults again.
            auto item = Item(c.type);
            ASSERT_NE(item, nullptr);
            // Every enabling box on, so that only the fix switch decides.
            for (const ItemPaneBound& b : c.bound) {
                if (b.isBox)
                    item->SetSetting(b.key, MakeSettingValue<bool>(true));
            }
            // Built only after the boxes are set in the item, so the pane starts with them on.
            auto window = Window(allowFixes);
            auto pane = Pane(*item, window.get());
            for (const ItemPaneBound& b : c.bound) {
                auto* widget = window->findChild<QWidget*>(b.name);
                ASSERT_NE(widget, nullptr) << b.name;
                // A fix widget may have a rule of its own besides the profile's switch.
                if (!allowFixes || !b.fix) {
                    // Widgets outside the fix must be enabled in both passes, and fix widgets must
                    // be disabled when fixes are forbidden. A fix widget with fixes allowed is not
                    // checked.
                    EXPECT_EQ(widget->isEnabled(), !b.fix) << b.name;
                }
            }
        }
    }
}

} // namespace
