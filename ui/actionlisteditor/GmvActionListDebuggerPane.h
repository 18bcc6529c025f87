#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTreePath.h"
#include "core/localization/GIdleTimeClient.h"
#include "core/localization/GStopwatch.h"

#include <QWidget>

#include <cstdint>

class GmtActionListDebugger;
class QSpinBox;
class QToolButton;

// Steps or runs the edited action list through the installed debugger. Below full speed a run is
// a series of timed steps from idle time, so that the tree can follow each one; full speed leaves
// the run to the debugger.
class GmvActionListDebuggerPane : public QWidget, public GObserverT<>, public GIdleTimeClient {
    Q_OBJECT

public:
    // Tests pass the clock the stopwatch reads.
    explicit GmvActionListDebuggerPane(QWidget* parent = nullptr,
                                       GTimeSource clock = &GetTimeSeconds);
    ~GmvActionListDebuggerPane() override;

    // Follows the installed debugger from now on.
    void AttachToDebugger();

    bool OnIdle() override;
    void Changed(GSubjectT<>* subject) override;

    bool IsRunning() const { return mRunning; }
    // Milliseconds between timed steps.
    int32_t GetDelay() const { return mDelay; }

    QToolButton* GetStepButton() const { return mStepButton; }
    QToolButton* GetRunButton() const { return mRunButton; }
    QToolButton* GetRestartButton() const { return mRestartButton; }
    QSpinBox* GetSpeedSpinBox() const { return mSpeedSpinBox; }
    QToolButton* GetCurrentPageButton() const { return mCurrentPageButton; }
    QToolButton* GetAllPagesButton() const { return mAllPagesButton; }

signals:
    void NextActionToExecute(GTreePath inActionLocation);
    void DebuggingStopped();
    void DebuggingReset();

private slots:
    void StepButtonPressed();
    void ResetPressed();
    void RunPressed();
    void SpeedChanged(int value);
    void CurrentPageToggled(bool on);
    void AllPagesToggled(bool on);

private:
    void Pause();
    void UpdateEnabling();
    GmtActionListDebugger* Debugger() const;

    QToolButton* mStepButton;
    QToolButton* mRunButton;
    QToolButton* mRestartButton;
    QSpinBox* mSpeedSpinBox;
    int32_t mDelay = 0;
    GStopwatch mStopwatch;
    bool mRunning = false;
    QToolButton* mCurrentPageButton;
    QToolButton* mAllPagesButton;
};
