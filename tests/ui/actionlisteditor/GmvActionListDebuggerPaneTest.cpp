// The debugger pane over a debugger the test installs: stepping, full-speed and timed runs,
// breakpoints, enabling and the page choice.

#include "ui/actionlisteditor/GmvActionListDebuggerPane.h"

#include "actiontool/GmtActionListDebugger.h"
#include "core/localization/GIdleTimeManager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <string>
#include <vector>

namespace {

// Time in seconds that the pane reads through TestClock. A test moves it by hand, so a timed run
// needs no real waiting. SetUp puts it back to 100 before each test.
double gNow = 0.0;
double TestClock() {
    return gNow;
}

GTreePath GmvActionListDebuggerPaneAt(std::initializer_list<int32_t> indexes) {
    GTreePath path;
    for (int32_t index : indexes)
        path.Append(index);
    return path;
}

// Writes a path as text so that reported locations compare and print readably: {1, 0} gives
// "(1,0)" and an empty path gives "()".
std::string GmvActionListDebuggerPaneText(const GTreePath& path) {
    std::string out = "(";
    for (int32_t i = 0; i < path.GetCount(); ++i)
        out += (i > 0 ? "," : "") + std::to_string(path[i]);
    return out + ")";
}

// Walks a scripted list of locations, one per step; a full run jumps to the last one.
class FakeDebugger : public GmtActionListDebugger {
public:
    bool IsAvailable() const override { return true; }
    bool IsActive() const override { return mActive; }
    // Besides the switch, this guards the end of the script: Step indexes mScript without a check
    // of its own, so it may be called only while this answers true.
    bool CanStep() const override { return mCanStep && mNext < mScript.size(); }
    void Step() override {
        ++mSteps;
        mCurrent = mScript[mNext++];
    }
    bool CanRun() const override { return mCanRun; }
    // Puts mNext at the end of the script, so CanStep answers false until Reset or the test
    // rewinds it. With an empty script the current location stays as it was.
    void Run() override {
        ++mRuns;
        if (!mScript.empty())
            mCurrent = mScript.back();
        mNext = mScript.size();
    }
    bool CanReset() const override { return mCanReset; }
    void Reset() override {
        ++mResets;
        mNext = 0;
        mCurrent = GTreePath();
    }
    void SetBreakpoints(const GTable<GTreePath>& breakpoints) override {
        mBreakpoints = breakpoints;
    }
    GTable<GTreePath> GetBreakpoints() const override { return mBreakpoints; }
    void SetActionList(GmtActionListEditorTool*) override {}
    void ReplaceAction(const GTreePath&, GAutoPtr<GOVisitorBase>&) override {}
    GTreePath GetCurrentLocation() const override { return mCurrent; }
    // Records the calls instead of acting on them, so a test can check their number as well as
    // their order.
    void SetRunOnAllPages(bool allPages) override { mPageCalls.push_back(allPages); }

    std::vector<GTreePath> mScript;
    size_t mNext = 0;
    GTreePath mCurrent;
    GTable<GTreePath> mBreakpoints;
    // Answers that a test flips directly. A flip sends no signal, so the pane learns of it at the
    // next Notify or when it asks again by itself.
    bool mActive = true, mCanStep = true, mCanRun = true, mCanReset = true;
    int mSteps = 0, mRuns = 0, mResets = 0;
    std::vector<bool> mPageCalls;
};

class GmvActionListDebuggerPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 100.0;
        // Four steps: two root actions, the first child of the second one, then an empty path,
        // which stands for the end of the list. A full run therefore reports "()".
        mDebugger.mScript = {GmvActionListDebuggerPaneAt({0}), GmvActionListDebuggerPaneAt({1}),
                             GmvActionListDebuggerPaneAt({1, 0}), GTreePath()};
        // The debugger is installed before the pane attaches, so that AttachToDebugger has one to
        // find.
        InstallActionListDebugger(&mDebugger);
        mPane = std::make_unique<GmvActionListDebuggerPane>(nullptr, &TestClock);
        mPane->AttachToDebugger();
    }
    void TearDown() override {
        // The pane goes while mDebugger still exists, because it is attached to it. mDebugger
        // itself is a fixture member and is destroyed after TearDown.
        mPane.reset();
        InstallActionListDebugger(nullptr);
    }
    // Tests compare this with a count taken before the run, so clients registered by others do not
    // matter. The result is -1 when there is no manager.
    int IdleClients() const {
        GIdleTimeManager* manager = GetIdleTimeManager();
        return manager ? manager->GetClientCount() : -1;
    }
    // The locations the pane reports from now on.
    std::vector<std::string>& FollowLocations() {
        // The lambda writes into the fixture, which is fine because TearDown destroys the sending
        // pane first. A second call would connect again and record every location twice.
        QObject::connect(mPane.get(), &GmvActionListDebuggerPane::NextActionToExecute,
                         [this](GTreePath location) {
                             mLocations.push_back(GmvActionListDebuggerPaneText(location));
                         });
        // Returned by reference: a test binds it once, before its first click, and sees the
        // locations that arrive later.
        return mLocations;
    }

    FakeDebugger mDebugger;
    std::unique_ptr<GmvActionListDebuggerPane> mPane;
    std::vector<std::string> mLocations;
};

// Every percent below 100 adds 20 ms of delay: speed 50 gives (100 - 50) * 20 = 1000 ms, speed 1
// gives 1980 ms and speed 100 gives none. The pane starts at 100.
TEST_F(GmvActionListDebuggerPaneTest, DelayFollowsTheSpeed) {
    EXPECT_EQ(mPane->GetDelay(), 0);
    EXPECT_EQ(mPane->GetSpeedSpinBox()->value(), 100);
    EXPECT_EQ(mPane->GetSpeedSpinBox()->minimum(), 1);
    EXPECT_EQ(mPane->GetSpeedSpinBox()->suffix().toStdString(), "%");
    const struct {
        int speed;
        int32_t delay;
    } cases[] = {{1, 1980}, {10, 1800}, {50, 1000}, {99, 20}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        mPane->GetSpeedSpinBox()->setValue(c.speed);
        EXPECT_EQ(mPane->GetDelay(), c.delay);
    }
}

TEST_F(GmvActionListDebuggerPaneTest, StepAndRestart) {
    const std::vector<std::string>& next = FollowLocations();
    QSignalSpy reset(mPane.get(), &GmvActionListDebuggerPane::DebuggingReset);
    QTest::mouseClick(mPane->GetStepButton(), Qt::LeftButton);
    QTest::mouseClick(mPane->GetStepButton(), Qt::LeftButton);
    EXPECT_EQ(mDebugger.mSteps, 2);
    EXPECT_EQ(next, (std::vector<std::string>{"(0)", "(1)"}));
    QTest::mouseClick(mPane->GetRestartButton(), Qt::LeftButton);
    EXPECT_EQ(mDebugger.mResets, 1);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(GmvActionListDebuggerPaneTest, FullSpeedRunIsOneCallWithoutIdleTime) {
    const int clients = IdleClients();
    const std::vector<std::string>& next = FollowLocations();
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    // With no delay the pane leaves the whole run to the debugger's Run. The fake jumps to its
    // last location, the empty one, so a single "()" is reported and no step is counted.
    EXPECT_EQ(mDebugger.mRuns, 1);
    EXPECT_EQ(mDebugger.mSteps, 0);
    EXPECT_FALSE(mPane->IsRunning());
    EXPECT_EQ(IdleClients(), clients);
    EXPECT_EQ(next, (std::vector<std::string>{"()"}));
}

TEST_F(GmvActionListDebuggerPaneTest, TimedRunStepsAtTheDelayAndStopsAtABreakpoint) {
    mDebugger.mBreakpoints.Append(GmvActionListDebuggerPaneAt({1}));
    // The slowest speed, with a delay of 1980 ms, makes this a timed run driven by OnIdle instead
    // of one call to the debugger's Run.
    mPane->GetSpeedSpinBox()->setValue(1);
    const int clients = IdleClients();
    const std::vector<std::string>& next = FollowLocations();
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    ASSERT_TRUE(mPane->IsRunning());
    EXPECT_EQ(IdleClients(), clients + 1);
    // Step and Restart are blocked while the run is in progress; Run stays enabled because
    // pressing it again is the way to pause.
    EXPECT_FALSE(mPane->GetStepButton()->isEnabled());
    EXPECT_FALSE(mPane->GetRestartButton()->isEnabled());
    EXPECT_TRUE(mPane->GetRunButton()->isEnabled());
    // Idle calls before 1.98 s do nothing.
    struct Tick {
        double at;
        bool running;
        int steps;
    };
    // The run starts at 100. At 101.97 only 1.97 s have passed, so nothing happens; at 102 the
    // first step is due. At 103.5 it is 1.5 s since that step, and at 104 it is 2 s, so the second
    // step follows.
    const Tick ticks[] = {
        {101.0, true, 0},  {101.97, true, 0}, {102.0, true, 1}, // (0)
        {103.5, true, 1},  // the stopwatch started again at 102
        {104.0, false, 2}, // (1) is a breakpoint: the run pauses there
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.at);
        gNow = t.at;
        // OnIdle is called directly in place of the idle manager. Its result tells whether the run
        // goes on, so it turns false on the very tick that reaches the breakpoint.
        EXPECT_EQ(mPane->OnIdle(), t.running);
        EXPECT_EQ(mDebugger.mSteps, t.steps);
    }
    EXPECT_EQ(next, (std::vector<std::string>{"(0)", "(1)"}));
    EXPECT_FALSE(mPane->IsRunning());
    EXPECT_EQ(IdleClients(), clients);
    EXPECT_TRUE(mPane->GetStepButton()->isEnabled());
    // Run again continues from the breakpoint; an empty location ends the run.
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    // Two seconds exceed the 1.98 s delay, so each of these ticks takes one step: the third
    // reaches (1,0), the fourth the empty location that ends the run.
    gNow += 2.0;
    EXPECT_TRUE(mPane->OnIdle());
    gNow += 2.0;
    EXPECT_FALSE(mPane->OnIdle());
    EXPECT_EQ(next, (std::vector<std::string>{"(0)", "(1)", "(1,0)", "()"}));
    // A debugger that refuses to step pauses with an empty location.
    mDebugger.mNext = 0;
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    // CanStep turns false only after the run has started, so the refusal is met by the next tick.
    // The count stays at the four steps already taken.
    mDebugger.mCanStep = false;
    gNow += 2.0;
    EXPECT_FALSE(mPane->OnIdle());
    EXPECT_EQ(mDebugger.mSteps, 4);
    EXPECT_EQ(next.back(), "()");
}

TEST_F(GmvActionListDebuggerPaneTest, RunPressedWhileRunningPauses) {
    // A speed below 100 is needed here: at full speed the first press would finish the run in one
    // call and leave nothing to pause.
    mPane->GetSpeedSpinBox()->setValue(50);
    const int clients = IdleClients();
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    ASSERT_TRUE(mPane->IsRunning());
    QTest::mouseClick(mPane->GetRunButton(), Qt::LeftButton);
    EXPECT_FALSE(mPane->IsRunning());
    EXPECT_EQ(IdleClients(), clients);
    // A timed run advances by Step alone, so the debugger's own Run is not called.
    EXPECT_EQ(mDebugger.mRuns, 0);
}

TEST_F(GmvActionListDebuggerPaneTest, DebuggerNotifications) {
    QSignalSpy stopped(mPane.get(), &GmvActionListDebuggerPane::DebuggingStopped);
    mDebugger.mCanStep = false;
    mDebugger.mCanReset = false;
    // The fake's flags are plain fields, so the buttons can follow them only once the notification
    // makes the pane ask again.
    mDebugger.Notify();
    EXPECT_FALSE(mPane->GetStepButton()->isEnabled());
    EXPECT_FALSE(mPane->GetRestartButton()->isEnabled());
    EXPECT_EQ(stopped.count(), 0);
    // Inactive: stopped once per notification, and the buttons are left as they were.
    mDebugger.mActive = false;
    mDebugger.mCanStep = true;
    mDebugger.Notify();
    mDebugger.Notify();
    EXPECT_EQ(stopped.count(), 2);
    // CanStep would answer true by now, yet the button keeps the state from the last notification
    // of an active debugger.
    EXPECT_FALSE(mPane->GetStepButton()->isEnabled());
}

TEST_F(GmvActionListDebuggerPaneTest, PageButtonsChooseOnce) {
    EXPECT_TRUE(mPane->GetCurrentPageButton()->isChecked());
    EXPECT_FALSE(mPane->GetAllPagesButton()->isChecked());
    mPane->GetAllPagesButton()->click();
    EXPECT_TRUE(mPane->GetAllPagesButton()->isChecked());
    EXPECT_FALSE(mPane->GetCurrentPageButton()->isChecked());
    // One click gives one call, although two buttons change their checked state. The button that
    // loses its check must not report a choice of its own.
    EXPECT_EQ(mDebugger.mPageCalls, (std::vector<bool>{true}));
    mPane->GetCurrentPageButton()->click();
    EXPECT_EQ(mDebugger.mPageCalls, (std::vector<bool>{true, false}));
}

TEST_F(GmvActionListDebuggerPaneTest, ADebuggerThatGoesFirstIsNotUsedAgain) {
    {
        // The inner block ends this debugger's life while the pane is still attached to it.
        FakeDebugger shortLived;
        InstallActionListDebugger(&shortLived);
        mPane->AttachToDebugger();
        // One subject, not two: attaching to the new debugger also detached the pane from
        // mDebugger.
        EXPECT_EQ(mPane->GetSubjects().GetCount(), 1);
    }
    // The old debugger is gone; the pane answers to none and falls back to none installed.
    EXPECT_EQ(GetActionListDebugger(), nullptr);
    EXPECT_EQ(mPane->GetSubjects().GetCount(), 0);
    // With no debugger left, the click must not reach the destroyed one.
    QTest::mouseClick(mPane->GetStepButton(), Qt::LeftButton);
    // Destroying the pane here puts its destructor, which must not touch the dead debugger either,
    // inside the test. The reset in TearDown then has nothing to do.
    mPane.reset();
}

TEST_F(GmvActionListDebuggerPaneTest, DestroyedPaneLeavesTheDebugger) {
    mPane.reset();
    // A notification after the pane is gone reaches nobody.
    mDebugger.Notify();
    // The pane ends its own attachment but leaves the debugger installed, since it did not install
    // it.
    EXPECT_EQ(GetActionListDebugger(), &mDebugger);
}

} // namespace
