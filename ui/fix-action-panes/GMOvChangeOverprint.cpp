/*
 * Edits two requests, one for fill and one for stroke, each stored as a single number but shown as
 * a check box with a toggle button. The constructor builds the controls, loads the stored numbers,
 * updates the toggles and only then connects the signals. After that every signal ends in one
 * slot, which refreshes both toggles, writes both requests and commits them. No handlers are
 * added, as the pane translates between numbers and controls itself.
 */
#include "ui/fix-action-panes/GMOvChangeOverprint.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/fix-action-panes/GMOvOverprintToggle.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

constexpr int32_t kChangeOverprintFillText = 471230;
constexpr int32_t kChangeOverprintStrokeText = 471231;
const GBuffer kFillRequestKey("FillRequest");
const GBuffer kStrokeRequestKey("StrokeRequest");

// The requests: turn overprint off, turn it on, leave it as it is.
constexpr int32_t kChangeOverprintOff = 0;
constexpr int32_t kChangeOverprintOn = 2;
constexpr int32_t kChangeOverprintUnchanged = 999;

// Shows a stored request: 0 and 2 check the box and set the toggle, 999 leaves the flag alone;
// any other value leaves the controls as they are.
void ShowOverprintRequest(const GOVisitorBase* visitor, const GBuffer& key,
                          GvvCheckBoxWithVariable* check, QToolButton* button) {
    // Kept in a named variable because request may point into the value it holds.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(key) : GSharedObject<GValueImp>();
    const int32_t* request = GetValueAs<int32_t>(held.Get());
    // Without an int32_t to show, the exception passes through ReadRequests and out of the
    // constructor, so the pane is not created.
    if (!request)
        throw GSimpleException(GException::kGeneral);
    // Both values check the box and differ only in the toggle: 2 checks it, 0 leaves it unchecked
    // but enabled.
    if (*request == kChangeOverprintOff || *request == kChangeOverprintOn) {
        check->setChecked(true);
        button->setChecked(*request == kChangeOverprintOn);
        button->setEnabled(true);
    } else if (*request == kChangeOverprintUnchanged) {
        check->setChecked(false);
        button->setChecked(false);
        button->setEnabled(false);
    }
}

// The inverse of ShowOverprintRequest. The box is asked first, so a toggle still checked under an
// unchecked box gives 999, not 2.
int32_t OverprintRequestOf(const GvvCheckBoxWithVariable* check, const QToolButton* button) {
    if (!check->isChecked())
        return kChangeOverprintUnchanged;
    return button->isChecked() ? kChangeOverprintOn : kChangeOverprintOff;
}

} // namespace

GMOvChangeOverprint::GMOvChangeOverprint(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mFillCheck = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeOverprintFillText), this);
    mFillCheck->setObjectName(QStringLiteral("FillRequest"));
    mFillButton = MakeOverprintToggle(this, "FillRequestOn");
    mStrokeCheck =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeOverprintStrokeText), this);
    mStrokeCheck->setObjectName(QStringLiteral("StrokeRequest"));
    mStrokeButton = MakeOverprintToggle(this, "StrokeRequestOn");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mFillCheck, 0, 0);
    grid->addWidget(mFillButton, 0, 1);
    grid->addWidget(mStrokeCheck, 1, 0);
    grid->addWidget(mStrokeButton, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    // Loading has to come before the connections, because setChecked can emit stateChanged. If
    // connected, showing the fill request would run WriteRequests while the stroke box is still
    // unchecked, and a stored stroke request of 2 would be overwritten with 999.
    ReadRequests();
    UpdateFillButton();
    UpdateStrokeButton();

    connect(mFillCheck, SIGNAL(stateChanged(int)), this, SLOT(ListenToMessage()));
    connect(mStrokeCheck, SIGNAL(stateChanged(int)), this, SLOT(ListenToMessage()));
    // Qt emits clicked for user clicks but not for setChecked, so code that sets the toggles does
    // not re-enter the slot.
    connect(mFillButton, SIGNAL(clicked()), this, SLOT(ListenToMessage()));
    connect(mStrokeButton, SIGNAL(clicked()), this, SLOT(ListenToMessage()));
}

GMOvChangeOverprint::~GMOvChangeOverprint() = default;

void GMOvChangeOverprint::ReadRequests() {
    ShowOverprintRequest(GetVisitor(), kFillRequestKey, mFillCheck, mFillButton);
    ShowOverprintRequest(GetVisitor(), kStrokeRequestKey, mStrokeCheck, mStrokeButton);
}

void GMOvChangeOverprint::UpdateFillButton() {
    ShowOverprintToggle(mFillCheck, mFillButton);
}

void GMOvChangeOverprint::UpdateStrokeButton() {
    ShowOverprintToggle(mStrokeCheck, mStrokeButton);
}

// Both requests are written whichever control changed, followed by a single commit. Without a
// visitor there is nowhere to store them, so the call does nothing.
void GMOvChangeOverprint::WriteRequests() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    visitor->SetSetting(kFillRequestKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(
                                             OverprintRequestOf(mFillCheck, mFillButton))));
    visitor->SetSetting(kStrokeRequestKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(
                                               OverprintRequestOf(mStrokeCheck, mStrokeButton))));
    CommitVisitorSettings();
}

// The toggles are refreshed first because WriteRequests reads them, so the stored numbers match
// what the pane shows.
void GMOvChangeOverprint::ListenToMessage() {
    UpdateFillButton();
    UpdateStrokeButton();
    WriteRequests();
}
