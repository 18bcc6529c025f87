/*
 * Builds up to two tool buttons in a row and turns clicks and menu choices into the widget's own
 * signals. A part that was not asked for stays a null pointer, which is why the later code tests a
 * pointer before using it. The grab button's own click is not relayed: its two menu actions do the
 * announcing.
 */
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int32_t kPickColorTooltip = 473380;
constexpr int32_t kGrabColorTooltip = 473381;
constexpr int32_t kGrabFillText = 473364;
constexpr int32_t kGrabStrokeText = 473365;

} // namespace

GMOvPickColorButtons::GMOvPickColorButtons(bool showPickButton, bool showGrabButton,
                                           QWidget* parent)
    : QWidget(parent) {
    if (showPickButton) {
        mPickButton = CreateIconToolButton(QStringLiteral("Action_ColorPicker.png"), this);
        mPickButton->setObjectName(QStringLiteral("pickButton"));
        mPickButton->setToolTip(GetLocalizedQString(kPickColorTooltip));
    }
    if (showGrabButton) {
        mGrabButton = CreateIconToolButton(QStringLiteral("Action_Grab.png"), this);
        mGrabButton->setObjectName(QStringLiteral("grabButton"));
        mGrabButton->setToolTip(GetLocalizedQString(kGrabColorTooltip));
        // QToolButton::setMenu takes no ownership, so the menu is made a child of the button and
        // is deleted with it.
        mGrabMenu = new QMenu(mGrabButton);
        mGrabMenu->setObjectName(QStringLiteral("grabMenu"));
        mGrabFillAction = mGrabMenu->addAction(GetLocalizedQString(kGrabFillText));
        mGrabFillAction->setObjectName(QStringLiteral("grabFillAction"));
        mGrabStrokeAction = mGrabMenu->addAction(GetLocalizedQString(kGrabStrokeText));
        mGrabStrokeAction->setObjectName(QStringLiteral("grabStrokeAction"));
        mGrabButton->setMenu(mGrabMenu);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (mPickButton)
        row->addWidget(mPickButton);
    if (mGrabButton)
        row->addWidget(mGrabButton);
    // Takes the spare width, so that the buttons stay together at the start of the row.
    row->addStretch(1);
    if (mPickButton)
        connect(mPickButton, SIGNAL(clicked()), this, SIGNAL(PickButtonClicked()));
    if (mGrabFillAction)
        connect(mGrabFillAction, SIGNAL(triggered()), this, SIGNAL(FillActionTriggered()));
    if (mGrabStrokeAction)
        connect(mGrabStrokeAction, SIGNAL(triggered()), this, SIGNAL(StrokeActionTriggered()));
}

GMOvPickColorButtons::~GMOvPickColorButtons() = default;

void GMOvPickColorButtons::SetGrabActionsEnabled(bool fillEnabled, bool strokeEnabled) {
    // A disabled action does not emit triggered, so the signal relayed from it stays silent as
    // well.
    if (mGrabFillAction)
        mGrabFillAction->setEnabled(fillEnabled);
    if (mGrabStrokeAction)
        mGrabStrokeAction->setEnabled(strokeEnabled);
}
