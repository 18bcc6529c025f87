/*
 * Sets its look once, in the constructor, through font, palette, style sheet and popup mode; later
 * only the minimum size is worked out, from the current size hint.
 */
#include "ui/GQUIActionsMenu.h"

#include "ui/GQUIStringConversion.h"

GQUIActionsMenu::GQUIActionsMenu(QWidget* parent) : QToolButton(parent) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);

    QPalette colours = palette();
    const QBrush link(QColor(123, 90, 255), Qt::SolidPattern);
    // Set for all three groups, so the text keeps the link colour in an inactive window or a
    // disabled button.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::ButtonText, link);
    setPalette(colours);

    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setText(GetLocalizedQString(kTextMessage));
    setIconSize(QSize(10, 10));
    setPopupMode(QToolButton::InstantPopup);
    setStyleSheet(QLatin1String(kStyleSheet));
}

GQUIActionsMenu::~GQUIActionsMenu() = default;

QSize GQUIActionsMenu::minimumSizeHint() const {
    return sizeHint() + QSize(10, 0);
}
