/*
 * Checks the preferences window through its widgets, without showing it: the units it offers, and
 * what Load followed by Save makes of stored settings. Each case has its own window, so no choice
 * carries over to the next. Save writes into fresh settings, so the stored values can come back
 * only through the window.
 */
#include "app/EditorSettings.h"
#include "app/PreferencesWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

EditorSettings Settings(const char* server, const char* unit) {
    EditorSettings settings;
    settings.SetServer(QString::fromUtf8(server));
    settings.SetLengthUnitSymbol(QString::fromUtf8(unit));
    return settings;
}

} // namespace

// The label shown and the symbol stored are separate: row 2 reads "inch" but carries "in" as its
// user data, and the symbol is what the settings hold.
TEST(PreferencesWindowTest, OffersTheFourUnitsWithTheirSymbols) {
    PreferencesWindow window(nullptr);
    QComboBox* units = window.GetUnitsCombo();
    EXPECT_FALSE(units->isEditable());
    const char* const labels[] = {"mm", "cm", "inch", "point"};
    const char* const symbols[] = {"mm", "cm", "in", "pt"};
    ASSERT_EQ(units->count(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(units->itemText(row), QString(labels[row]));
        EXPECT_EQ(units->itemData(row, Qt::UserRole).toString(), QString(symbols[row]));
    }
    EXPECT_FALSE(window.windowFlags() & Qt::WindowContextHelpButtonHint);
}

// Load selects the stored unit; Save gives back the server as typed and the chosen unit. A
// stored unit the list does not know is kept unless the user picks another.
TEST(PreferencesWindowTest, LoadAndSaveTheSettings) {
    struct Case {
        const char* name;
        EditorSettings stored;
        const char* typedServer; // null: leave the field as loaded
        int chosenRow;           // -1: leave the selection as loaded
        int expectedRowAfterLoad;
        EditorSettings expected;
    };
    // For "ft", Load shows row 0, yet Save without a choice must return "ft" and not "mm". The
    // selected row alone therefore does not decide the saved unit. "MM" behaves the same way, as
    // it does not match "mm".
    const Case cases[] = {
        {"points preselected", Settings("", "pt"), nullptr, -1, 3, Settings("", "pt")},
        {"mm chosen", Settings("", "pt"), nullptr, 0, 3, Settings("", "mm")},
        {"inch kept", Settings("hub", "in"), nullptr, -1, 2, Settings("hub", "in")},
        {"server typed untrimmed", Settings("", "cm"), " hub.local ", -1, 1,
         Settings(" hub.local ", "cm")},
        {"unknown unit kept", Settings("", "ft"), nullptr, -1, 0, Settings("", "ft")},
        {"unknown unit replaced by a choice", Settings("", "ft"), nullptr, 1, 0,
         Settings("", "cm")},
        {"first row chosen over an unknown unit", Settings("", "ft"), nullptr, 0, 0,
         Settings("", "mm")},
        {"symbols are case-sensitive", Settings("", "MM"), nullptr, -1, 0, Settings("", "MM")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWindow window(nullptr);
        window.Load(c.stored);
        EXPECT_EQ(window.GetServerEdit()->text(), c.stored.GetServer());
        EXPECT_EQ(window.GetUnitsCombo()->currentIndex(), c.expectedRowAfterLoad);
        if (c.typedServer)
            window.GetServerEdit()->setText(QString::fromUtf8(c.typedServer));
        if (c.chosenRow >= 0) {
            // As the user does it: the combo box reports the choice as activated.
            window.GetUnitsCombo()->setCurrentIndex(c.chosenRow);
            // setCurrentIndex does not emit activated, and choosing row 0 while row 0 is current
            // does not even change the index. This signal is then the only sign that the user
            // picked "mm" over "ft".
            emit window.GetUnitsCombo()->activated(c.chosenRow);
        }
        EditorSettings saved;
        window.Save(saved);
        EXPECT_EQ(saved.GetServer(), c.expected.GetServer());
        EXPECT_EQ(saved.GetLengthUnitSymbol(), c.expected.GetLengthUnitSymbol());
    }
}
