/*
 * Creates an overprint button and refreshes its look from two states, its own and that of the
 * check box.
 */
#include "ui/fix-action-panes/GMOvOverprintToggle.h"

#include "ui/GQUIWidgetUtilities.h"

#include <QToolButton>

QToolButton* MakeOverprintToggle(QWidget* pane, const char* name) {
    auto* button = new QToolButton(pane);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    return button;
}

// Connects no signals itself, so it has to be called again after either button changes.
void ShowOverprintToggle(const QAbstractButton* check, QToolButton* button) {
    button->setIcon(GetArtworkIcon(button->isChecked() ? QStringLiteral("GMOv_overprint_On.png")
                                                       : QStringLiteral("GMOv_overprint.png")));
    button->setEnabled(check->isChecked());
}
