/*
 * Builds the checkable picture buttons of a three by three anchor grid and the layout that holds
 * them. One index from 0 to 8 picks the name and pictures in the table, the code from
 * GPositionSupport and the cell in the square, so these orders must stay alike.
 */
#include "ui/paneframework/widgets/GQUIAnchorButtons.h"

#include "core/geometry/GPositionSupport.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIWidgetUtilities.h"

#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

const char kAnchorButtonStyle[] = "QToolButton { border:0;padding:0;spacing:0;margin:0; }";

const struct {
    const char* name;
    const char* artwork;
    const char* checkedArtwork;
} kAnchorButtons[kAnchorButtonCount] = {
    {"AnchorTopLeft", "LumEditUI_AncTopLef.png", "LumEditUI_AncTopLef_On.png"},
    {"AnchorTop", "LumEditUI_AncTop.png", "LumEditUI_AncTop_On.png"},
    {"AnchorTopRight", "LumEditUI_AncTopRig.png", "LumEditUI_AncTopRig_On.png"},
    {"AnchorLeft", "LumEditUI_AncLef.png", "LumEditUI_AncLef_On.png"},
    {"AnchorCentre", "LumEditUI_AncCen.png", "LumEditUI_AncCen_On.png"},
    {"AnchorRight", "LumEditUI_AncRig.png", "LumEditUI_AncRig_On.png"},
    {"AnchorBottomLeft", "LumEditUI_AncBotLef.png", "LumEditUI_AncBotLef_On.png"},
    {"AnchorBottom", "LumEditUI_AncBot.png", "LumEditUI_AncBot_On.png"},
    {"AnchorBottomRight", "LumEditUI_AncBotRig.png", "LumEditUI_AncBotRig_On.png"},
};

} // namespace

// Gives -1 outside 0 to 8, so the order table is never read past its ends.
int32_t AnchorCodeOfIndex(int32_t index) {
    if (index < 0 || index >= kAnchorButtonCount)
        return -1;
    return GPositionSupport::kGridButtonOrder[index];
}

QToolButton* CreateAnchorButton(int32_t index, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // An index outside the table still yields a button, plain and uncheckable, not null.
    if (index < 0 || index >= kAnchorButtonCount)
        return button;
    button->setObjectName(QLatin1String(kAnchorButtons[index].name));
    button->setCheckable(true);
    button->setContentsMargins(0, 0, 0, 0);
    button->setStyleSheet(QLatin1String(kAnchorButtonStyle));
    QIcon icon = GetArtworkIcon(QLatin1String(kAnchorButtons[index].artwork));
    icon.addPixmap(QPixmap(ResolveArtworkPath(QLatin1String(kAnchorButtons[index].checkedArtwork))),
                   QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    const QList<QSize> sizes = icon.availableSizes();
    // When the icon reports no size, the button keeps Qt's default maximum.
    if (!sizes.isEmpty())
        button->setMaximumSize(sizes.first());
    return button;
}

// The layout comes back without a parent, so the caller has to install it. Index 5 lands in row 5
// / 3 = 1, column 5 % 3 = 2, the middle right.
QGridLayout* CreateAnchorSquare(QToolButton* const (&buttons)[kAnchorButtonCount]) {
    auto* square = new QGridLayout;
    square->setContentsMargins(0, 0, 0, 0);
    square->setSpacing(0);
    for (int32_t i = 0; i < kAnchorButtonCount; ++i)
        square->addWidget(buttons[i], i / 3, i % 3);
    return square;
}
