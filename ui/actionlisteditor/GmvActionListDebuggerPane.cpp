/*
 * Drives the action-list debugger from a row of buttons and a speed setting. At full speed Run
 * hands the whole run to the debugger; at lower speeds the pane steps it from idle time, with a
 * stopwatch spacing the steps. Each step or run reports the debugger's new location through
 * NextActionToExecute. The debugger's notices arrive in Changed, which refreshes the buttons or
 * announces the end of debugging. AttachToDebugger must be called for those notices to arrive.
 */
#include "ui/actionlisteditor/GmvActionListDebuggerPane.h"

#include "actiontool/GmtActionListDebugger.h"
#include "ui/GQUIHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFullSpeed = 100;

QToolButton* MakeButton(const char* artwork, const QString& tip, QWidget* parent) {
    QToolButton* button = CreateIconToolButton(QString::fromLatin1(artwork), parent);
    button->setToolTip(tip);
    return button;
}

// Paths are equal when they have the same depth and the same index at each level, so a parent does
// not match its child.
bool SameLocation(const GTreePath& a, const GTreePath& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool IsBreakpoint(const GTreePath& location, const GTable<GTreePath>& breakpoints) {
    for (int32_t i = 0; i < breakpoints.GetCount(); ++i) {
        if (SameLocation(location, breakpoints[i]))
            return true;
    }
    return false;
}

} // namespace

GmvActionListDebuggerPane::GmvActionListDebuggerPane(QWidget* parent, GTimeSource clock)
    : QWidget(parent), mStopwatch(clock) {
    mStepButton = MakeButton("Actions_DebugStep.png", QStringLiteral("Step"), this);
    mRunButton = MakeButton("Actions_DebugRun.png", QStringLiteral("Run"), this);
    mRestartButton = MakeButton("Actions_DebugReset.png", QStringLiteral("Restart"), this);

    auto* speedLabel = new QLabel(this);
    SetLabelArtworkPixmap(speedLabel, QStringLiteral("Actions_DebugSpeed.png"));
    speedLabel->setToolTip(QStringLiteral("Run speed"));
    mSpeedSpinBox = new QSpinBox(this);
    mSpeedSpinBox->setToolTip(QStringLiteral("Run speed"));
    mSpeedSpinBox->setRange(1, kFullSpeed);
    mSpeedSpinBox->setSingleStep(10);
    mSpeedSpinBox->setSuffix(QStringLiteral("%"));
    mSpeedSpinBox->setValue(kFullSpeed);

    mCurrentPageButton =
        MakeButton("Actions_DebugCurrentPage.png", QStringLiteral("Run on current page"), this);
    mCurrentPageButton->setCheckable(true);
    // Auto-exclusive buttons with the same parent form a group, so checking one page button
    // unchecks the other.
    mCurrentPageButton->setAutoExclusive(true);
    mCurrentPageButton->setChecked(true);
    mAllPagesButton =
        MakeButton("Actions_DebugAllPages.png", QStringLiteral("Run on all pages"), this);
    mAllPagesButton->setCheckable(true);
    mAllPagesButton->setAutoExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(mRestartButton);
    buttons->addWidget(mStepButton);
    buttons->addWidget(mRunButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* settings = new QHBoxLayout;
    settings->setSpacing(5);
    auto* labelBox = new QVBoxLayout;
    labelBox->addWidget(speedLabel);
    settings->addLayout(labelBox);
    settings->addWidget(mSpeedSpinBox);
    settings->addWidget(mCurrentPageButton);
    settings->addWidget(mAllPagesButton);
    settings->addStretch(1);
    layout->addLayout(settings);

    // Connected after the initial values are set, so setting up the speed and the page choice runs
    // none of these slots.
    connect(mStepButton, &QToolButton::clicked, this,
            &GmvActionListDebuggerPane::StepButtonPressed);
    connect(mRestartButton, &QToolButton::clicked, this, &GmvActionListDebuggerPane::ResetPressed);
    connect(mRunButton, &QToolButton::clicked, this, &GmvActionListDebuggerPane::RunPressed);
    connect(mSpeedSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &GmvActionListDebuggerPane::SpeedChanged);
    connect(mCurrentPageButton, &QToolButton::toggled, this,
            &GmvActionListDebuggerPane::CurrentPageToggled);
    connect(mAllPagesButton, &QToolButton::toggled, this,
            &GmvActionListDebuggerPane::AllPagesToggled);
}

// The observer part detaches from the debugger, and a debugger that goes first detaches it.
GmvActionListDebuggerPane::~GmvActionListDebuggerPane() {
    // A timed run may still be going; without this, idle time would call into a deleted pane.
    UnregisterIdleTimeClient(this);
}

// Prefers the debugger the pane is attached to and falls back to the global one, which may be
// null. The cast relies on AttachToDebugger being given nothing but debuggers to observe.
GmtActionListDebugger* GmvActionListDebuggerPane::Debugger() const {
    const GTable<GSubjectT<>*>& subjects = GetSubjects();
    if (subjects.GetCount() > 0)
        return static_cast<GmtActionListDebugger*>(subjects[0]);
    return GetActionListDebugger();
}

void GmvActionListDebuggerPane::AttachToDebugger() {
    GmtActionListDebugger* debugger = GetActionListDebugger();
    if (!debugger)
        return;
    // Older debuggers must go, because Debugger() takes the first subject. The loop runs backwards
    // since detaching shortens the list.
    for (int32_t i = GetSubjects().GetCount() - 1; i >= 0; --i) {
        if (GetSubjects()[i] != debugger)
            GetSubjects()[i]->Detach(this);
    }
    debugger->Attach(this, 0);
    UpdateEnabling();
}

void GmvActionListDebuggerPane::StepButtonPressed() {
    GmtActionListDebugger* debugger = Debugger();
    if (!debugger)
        return;
    debugger->Step();
    // Read after the step, so listeners get the location the debugger has moved to.
    emit NextActionToExecute(debugger->GetCurrentLocation());
}

void GmvActionListDebuggerPane::ResetPressed() {
    GmtActionListDebugger* debugger = Debugger();
    if (!debugger)
        return;
    debugger->Reset();
    emit DebuggingReset();
}

// The button has three uses: it pauses a timed run, starts one when there is a delay, or runs the
// debugger straight on at full speed.
void GmvActionListDebuggerPane::RunPressed() {
    if (mRunning) {
        Pause();
        return;
    }
    if (mDelay > 0) {
        mRunning = true;
        RegisterIdleTimeClient(this);
        // The first step comes only after one full delay.
        mStopwatch.Start();
        SetButtonArtworkIcon(mRunButton, QStringLiteral("Actions_DebugPauze.png"));
        UpdateEnabling();
        return;
    }
    GmtActionListDebugger* debugger = Debugger();
    if (!debugger)
        return;
    debugger->Run();
    emit NextActionToExecute(debugger->GetCurrentLocation());
}

// Makes at most one step per call, once the delay has passed. The delay is in milliseconds and the
// stopwatch in seconds, so 1000 is compared as 1.0. The result turns false when Pause has ended
// the run.
bool GmvActionListDebuggerPane::OnIdle() {
    if (mStopwatch.GetElapsed() < double(mDelay) / 1000.0)
        return mRunning;
    GTreePath location;
    GmtActionListDebugger* debugger = Debugger();
    if (debugger && debugger->CanStep()) {
        debugger->Step();
        location = debugger->GetCurrentLocation();
        // The run goes on only from a real location without a breakpoint. Restarting the stopwatch
        // here keeps the time of the step itself out of the next delay.
        if (location.GetCount() > 0 && !IsBreakpoint(location, debugger->GetBreakpoints()))
            mStopwatch.Start();
        else
            Pause();
    } else {
        Pause();
    }
    // Carries an empty location when the debugger is gone or could not step.
    emit NextActionToExecute(location);
    return mRunning;
}

void GmvActionListDebuggerPane::Pause() {
    UnregisterIdleTimeClient(this);
    // Cleared before UpdateEnabling, which keeps Step and Restart disabled while a run is going.
    mRunning = false;
    SetButtonArtworkIcon(mRunButton, QStringLiteral("Actions_DebugRun.png"));
    UpdateEnabling();
}

void GmvActionListDebuggerPane::UpdateEnabling() {
    GmtActionListDebugger* debugger = Debugger();
    // Does not depend on mRunning, because the same button pauses the run.
    mRunButton->setEnabled(debugger && debugger->CanRun());
    mRestartButton->setEnabled(debugger && debugger->CanReset() && !mRunning);
    mStepButton->setEnabled(debugger && debugger->CanStep() && !mRunning);
}

void GmvActionListDebuggerPane::Changed(GSubjectT<>* subject) {
    static_cast<void>(subject);
    GmtActionListDebugger* debugger = Debugger();
    if (debugger && debugger->IsActive())
        UpdateEnabling();
    else
        emit DebuggingStopped();
}

void GmvActionListDebuggerPane::SpeedChanged(int value) {
    // Milliseconds between steps: 100% gives 0, 90% gives 200, 50% gives 1000 and 1% gives 1980.
    // OnIdle reads the value on each call, so a change acts on a run in progress.
    mDelay = (kFullSpeed - value) * 2000 / kFullSpeed;
}

void GmvActionListDebuggerPane::CurrentPageToggled(bool on) {
    GmtActionListDebugger* debugger = Debugger();
    // Switching toggles both page buttons; only the one turned on acts, so the debugger is told
    // once.
    if (on && debugger)
        debugger->SetRunOnAllPages(false);
}

void GmvActionListDebuggerPane::AllPagesToggled(bool on) {
    GmtActionListDebugger* debugger = Debugger();
    if (on && debugger)
        debugger->SetRunOnAllPages(true);
}
