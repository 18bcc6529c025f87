/*
 * Shows one severity level as an icon button and lets a menu change it. Menu choices and SetState
 * both store the level and go through ShowLevelIcon, which updates check mark, icon and tool tip
 * together; only a menu choice emits the change signal. The entry table and the action list share
 * one order, so an index into one fits the other.
 */
#include "ui/profileeditor/GpevInfoErrorPane.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kWarningArtwork = "ProfileEditor_Warning.png";
constexpr const char* kErrorArtwork = "ProfileEditor_Error.png";
constexpr const char* kSignOffArtwork = "ProfileEditor_SignOff.png";

struct LevelEntry {
    int32_t mTextID;
    int32_t mLevel;
    const char* mArtwork;
};

// Menu order.
constexpr LevelEntry kEntries[] = {
    {200299, GpevInfoErrorPane::kError, kErrorArtwork},
    {200297, GpevInfoErrorPane::kSignOff, kSignOffArtwork},
    {200298, GpevInfoErrorPane::kWarning, kWarningArtwork},
};

// Index of the sign-off row in kEntries and so in mActions; reordering the menu means changing it
// too.
constexpr int32_t kSignOffAction = 1;

} // namespace

GpevInfoErrorPane::GpevInfoErrorPane(QWidget* parent)
    : QWidget(parent), mButton(CreateIconToolButton(kWarningArtwork, this)), mMenu(nullptr),
      mArtwork(kWarningArtwork) {
    mButton->setText(" ");
    mButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mButton->setStyleSheet("QToolButton { border: none } QToolButton::menu-indicator { "
                           "height:10;width:10;subcontrol-position: right center; }");
    mMenu = new QMenu(mButton);
    // The menu marks the level chosen now.
    auto* choices = new QActionGroup(mMenu);
    choices->setExclusive(true);
    for (const LevelEntry& entry : kEntries) {
        QAction* action = mMenu->addAction(GetLocalizedQString(entry.mTextID), this,
                                           SLOT(ChangeState()), QKeySequence());
        action->setData(QVariant(int(entry.mLevel)));
        action->setIcon(GetArtworkIcon(entry.mArtwork));
        action->setCheckable(true);
        choices->addAction(action);
        mActions.Append(action);
    }
    mButton->setMenu(mMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mButton);
    layout->addStretch();
    // Gives the button its check mark and tool tip for the initial warning level, before any
    // SetState call.
    ShowLevelIcon(mLevel);
}

GpevInfoErrorPane::~GpevInfoErrorPane() = default;

// The level comes from the data of the action that sent the signal; a direct call has no such
// sender and changes nothing.
void GpevInfoErrorPane::ChangeState() {
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    mLevel = action->data().toInt();
    ShowLevelIcon(mLevel);
    emit InfoErrorPaneChanged();
}

void GpevInfoErrorPane::SetState(int32_t level) {
    mLevel = level;
    ShowLevelIcon(level);
}

// Only the artwork is swapped: with level 2 and sign-off disabled the error icon appears, while
// GetLevel still gives 2 and the tool tip keeps its text.
void GpevInfoErrorPane::SetSignOffEnabled(bool enabled) {
    mActions[kSignOffAction]->setEnabled(enabled);
    if (mLevel == kSignOff)
        ShowArtwork(enabled ? kSignOffArtwork : kErrorArtwork);
}

// A level without an entry leaves the previous icon and tool tip in place.
void GpevInfoErrorPane::ShowLevelIcon(int32_t level) {
    for (int32_t i = 0; i < mActions.GetCount(); ++i) {
        const LevelEntry& entry = kEntries[i];
        mActions[i]->setChecked(entry.mLevel == level);
        if (entry.mLevel != level)
            continue;
        ShowArtwork(entry.mArtwork);
        mButton->setToolTip(
            QCoreApplication::translate("GpevInfoErrorPane", "Severity: %1 (click to change)")
                .arg(GetLocalizedQString(entry.mTextID)));
    }
}

void GpevInfoErrorPane::ShowArtwork(const QString& artwork) {
    mArtwork = artwork;
    SetButtonArtworkIcon(mButton, artwork);
}
