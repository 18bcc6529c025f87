/*
 * Checks how three connectors switch dependent widgets when a check box, a group of radio buttons
 * or a combo box changes. The dependents are filed with AddPane, after which the test changes the
 * controlling widget and looks at their state. The check and popup connectors apply the current
 * state while filing, whereas the radio connector waits for the first toggle.
 */
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace {

TEST(GalvPaneConnectorsTest, CheckConnectorFollowsTheBoxAndItsEnabledState) {
    QWidget pane;
    auto* box = new QCheckBox(&pane);
    auto* dependent = new QLineEdit(&pane);
    auto* connector = new GalvCheckPaneConnector(&pane, box);
    connector->AddPane(dependent);
    EXPECT_FALSE(dependent->isEnabled()) << "an unchecked box disables at once";
    box->setChecked(true);
    EXPECT_TRUE(dependent->isEnabled());
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(dependent->isEnabled()) << "a partial check counts as checked";
    // The call goes to the connector, which disables the box. The dependent follows because it
    // needs a box that is both enabled and not unchecked.
    connector->SetEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(dependent->isEnabled()) << "a disabled box disables although checked";
    // The box kept its partial check while disabled, so enabling it is enough to bring the
    // dependent back.
    connector->SetEnabled(true);
    EXPECT_TRUE(dependent->isEnabled());
}

TEST(GalvPaneConnectorsTest, RadioConnectorEnablesTheToggledButtonsWidgets) {
    QWidget pane;
    auto* first = new QRadioButton(&pane);
    auto* second = new QRadioButton(&pane);
    auto* firstWidget = new QLineEdit(&pane);
    auto* secondWidget = new QLineEdit(&pane);
    auto* connector = new GalvRadioPaneConnector(&pane);
    connector->AddPane(first, firstWidget);
    connector->AddPanes(second, {secondWidget});
    // A null widget is accepted, and the toggles below must cope with it as well.
    connector->AddPane(second, nullptr);
    EXPECT_TRUE(firstWidget->isEnabled()) << "filing changes nothing";
    EXPECT_TRUE(secondWidget->isEnabled());

    // Neither button was checked before, so this first toggle must also disable the widgets of a
    // button that never changed state.
    second->setChecked(true);
    EXPECT_FALSE(firstWidget->isEnabled());
    EXPECT_TRUE(secondWidget->isEnabled());
    // Radio buttons with the same parent exclude each other in Qt, so this also unchecks the
    // second button.
    first->setChecked(true);
    EXPECT_TRUE(firstWidget->isEnabled());
    EXPECT_FALSE(secondWidget->isEnabled());
}

TEST(GalvPaneConnectorsTest, PopupConnectorEnablesOrShowsByItemFlag) {
    // Item 0 has flag true and item 1 has flag false. On item 1, mode 0 disables the widget but
    // leaves it shown, mode 1 hides it but leaves it enabled, and mode 7 touches neither.
    const struct {
        int32_t mode;
        bool enabledOnSecond;
        bool hiddenOnSecond;
    } cases[] = {{0, false, false}, {1, true, true}, {7, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QWidget pane;
        auto* combo = new QComboBox(&pane);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto* dependent = new QLineEdit(&pane);
        auto* connector =
            new GalvPopupPaneConnector(&pane, combo, GTable<bool>{true, false}, c.mode);
        connector->AddPane(dependent);
        EXPECT_TRUE(dependent->isEnabled());
        // The pane is never shown, so isVisible would be false in any case. isHidden reports the
        // widget's own explicit state.
        EXPECT_FALSE(dependent->isHidden());
        combo->setCurrentIndex(1);
        EXPECT_EQ(dependent->isEnabled(), c.enabledOnSecond);
        EXPECT_EQ(dependent->isHidden(), c.hiddenOnSecond);
        combo->setCurrentIndex(0);
        EXPECT_TRUE(dependent->isEnabled());
        EXPECT_FALSE(dependent->isHidden());
    }
}

TEST(GalvPaneConnectorsTest, PopupConnectorWithoutFlagForTheItemChangesNothing) {
    QWidget pane;
    auto* combo = new QComboBox(&pane);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto* dependent = new QLineEdit(&pane);
    // The table covers item 0 alone. Its false flag disables the widget on filing, which gives the
    // later steps a state to preserve.
    auto* connector = new GalvPopupPaneConnector(&pane, combo, GTable<bool>{false}, 0);
    connector->AddPane(dependent);
    EXPECT_FALSE(dependent->isEnabled());
    combo->setCurrentIndex(2);
    EXPECT_FALSE(dependent->isEnabled());
    // An emptied combo box has the current index -1, which has no flag either, so even a direct
    // ApplyToPane must leave the widget disabled.
    combo->clear();
    connector->ApplyToPane(dependent);
    EXPECT_FALSE(dependent->isEnabled());
}

} // namespace
