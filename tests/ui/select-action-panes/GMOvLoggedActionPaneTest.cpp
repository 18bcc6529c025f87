/*
 * Checks the pane that puts logging controls around another action pane. The visitor's kind and
 * its ability to report failures decide which of the two combos exist; its severity, sign-off flag
 * and report mode decide the items they show. A choice goes the other way: it changes the
 * visitor's logging state directly and is announced once through VisitorChanged. The content pane
 * has to be created on the decorator's content holder and then passed to SetContentPane, which
 * reads the visitor from it and builds the controls.
 */
#include "ui/select-action-panes/GMOvLoggedActionPane.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace {

// A test action of a chosen kind, with or without a failure report of its own.
class KindVisitor : public panetest::PaneTestVisitor {
public:
    // Both answers are fixed at construction, so they must be right before SetContentPane, which
    // builds the controls from them.
    KindVisitor(int32_t kind, bool failureReport) : mKind(kind), mFailureReport(failureReport) {}
    int32_t GetKind() const override { return mKind; }
    bool CanReportFailure() const override { return mFailureReport; }

    int32_t mKind;
    bool mFailureReport;
};

// A null combo gives an empty list, so the cases can write {} for a control that must not exist.
QStringList MOvLoggedActionPaneItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Only direct children are taken. The label of the content pane sits deeper, inside the content
// holder, and would otherwise turn up among the decorator's own.
QStringList Labels(const QWidget* pane) {
    QStringList labels;
    for (const QLabel* label : pane->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        labels << label->text();
    return labels;
}

// The two severity lists start from opposite ends: item 0 is "Log" here but "Don't Log" for
// checks. An index therefore means nothing without the kind, and the tests choose by text.
const QStringList kChangeItems = {"Log", "Don't Log"};
const QStringList kCheckItems = {"Don't Log", "Log as warning", "Log as error and allow Sign-off",
                                 "Log as error"};
// The first item has a small "log", unlike the severity lists. setCurrentText looks for the exact
// text and leaves a combo that cannot be edited as it was when there is no match.
const QStringList kFailureItems = {"Don't log", "Log as non-critical failure",
                                   "Log as critical failure"};

class GMOvLoggedActionPaneTest : public panetest::PaneModuleTest {
protected:
    // The decorator around a text pane of the visitor, as the factory builds it.
    std::unique_ptr<GMOvLoggedActionPane> Decorate(GOVisitorBase* visitor) {
        // The decorator must exist first, because its content holder becomes the parent of the
        // content pane. That parent owns the pane, so the bare new needs no delete.
        auto pane = std::make_unique<GMOvLoggedActionPane>(nullptr);
        pane->SetContentPane(
            new GMOvUnknown(visitor, pane->GetContentHolder(), QStringLiteral("content")));
        return pane;
    }
};

TEST_F(GMOvLoggedActionPaneTest, ControlsAndLabelsFollowTheKind) {
    // The grid appears exactly in the rows that have both combos; with one or none there is no
    // grid. The failure label names the kind, except that kInternal shares the wording of checks.
    const struct {
        int32_t kind;
        bool failureReport;
        QStringList severity;
        QStringList failure;
        QStringList labels;
        bool grid;
    } cases[] = {
        {GOVisitorBase::kChange, false, kChangeItems, {}, {"Log"}, false},
        {GOVisitorBase::kRemove,
         true,
         kChangeItems,
         kFailureItems,
         {"Log", "Log if change fails"},
         true},
        {GOVisitorBase::kAdd, false, kChangeItems, {}, {"Log"}, false},
        {GOVisitorBase::kCheck, false, kCheckItems, {}, {"Log"}, false},
        {GOVisitorBase::kCheck,
         true,
         kCheckItems,
         kFailureItems,
         {"Log", "Log if check fails"},
         true},
        {GOVisitorBase::kSelect, true, {}, kFailureItems, {"Log if select fails"}, false},
        {GOVisitorBase::kInform, true, {}, kFailureItems, {"Log if inform fails"}, false},
        {GOVisitorBase::kSelect, false, {}, {}, {}, false},
        {GOVisitorBase::kInternal, true, {}, kFailureItems, {"Log if check fails"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " failure " << c.failureReport);
        KindVisitor visitor(c.kind, c.failureReport);
        auto pane = Decorate(&visitor);
        EXPECT_EQ(MOvLoggedActionPaneItems(pane->GetSeverityCombo()), c.severity);
        EXPECT_EQ(MOvLoggedActionPaneItems(pane->GetFailureReportCombo()), c.failure);
        EXPECT_EQ(Labels(pane.get()), c.labels);
        EXPECT_EQ(pane->findChild<QGridLayout*>() != nullptr, c.grid);
        EXPECT_EQ(pane->GetVisitor(), &visitor);
    }
}

TEST_F(GMOvLoggedActionPaneTest, InstallingShowsTheStoredStateWithoutWritingOrEmitting) {
    // For checks, severity 3 stands for two items and the sign-off flag tells them apart. For
    // changes, 1 shows "Don't Log" while both 2 and 3 show "Log". Report modes 1 to 3 map to
    // failure items 0 to 2.
    const struct {
        int32_t kind;
        int32_t severity;
        bool signOff;
        int32_t reportMode;
        const char* severityShown;
        const char* failureShown;
    } cases[] = {
        {GOVisitorBase::kCheck, 1, false, 1, "Don't Log", "Don't log"},
        {GOVisitorBase::kCheck, 2, false, 2, "Log as warning", "Log as non-critical failure"},
        {GOVisitorBase::kCheck, 3, true, 3, "Log as error and allow Sign-off",
         "Log as critical failure"},
        {GOVisitorBase::kCheck, 3, false, 3, "Log as error", "Log as critical failure"},
        // Values outside the tables keep the first item.
        {GOVisitorBase::kCheck, 7, false, 0, "Don't Log", "Don't log"},
        {GOVisitorBase::kChange, 1, false, 2, "Don't Log", "Log as non-critical failure"},
        {GOVisitorBase::kChange, 2, false, 9, "Log", "Don't log"},
        {GOVisitorBase::kChange, 3, true, 1, "Log", "Don't log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " severity " << c.severity);
        KindVisitor visitor(c.kind, true);
        visitor.SetSeverity(c.severity);
        visitor.SetAllowSignOff(c.signOff);
        visitor.SetReportMode(c.reportMode);
        // Put together by hand instead of with Decorate, so that the spy is listening before
        // SetContentPane fills the combos. Selecting the stored items must not look like a user's
        // choice.
        auto pane = std::make_unique<GMOvLoggedActionPane>(nullptr);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        pane->SetContentPane(new GMOvUnknown(&visitor, pane->GetContentHolder(), QString()));
        EXPECT_EQ(pane->GetSeverityCombo()->currentText(), QString::fromUtf8(c.severityShown));
        EXPECT_EQ(pane->GetFailureReportCombo()->currentText(), QString::fromUtf8(c.failureShown));
        EXPECT_EQ(changed.count(), 0);
        // The stored values survive even when the combo cannot show them: severity 7 is displayed
        // as "Don't Log" but stays 7 until somebody chooses an item.
        EXPECT_EQ(visitor.GetSeverity(), c.severity);
        EXPECT_EQ(visitor.IsSignOffAllowed(), c.signOff);
        EXPECT_EQ(visitor.GetReportMode(), c.reportMode);
    }
}

TEST_F(GMOvLoggedActionPaneTest, EachChoiceWritesTheLoggingStateAndEmitsOnce) {
    // Switching a change off loses its earlier severity. The last row starts at 3, "Don't Log"
    // writes 1, and "Log" then writes 2, not the 3 it had before. Among the check items only the
    // sign-off one leaves the flag set; the others clear it.
    const struct {
        const char* name;
        int32_t kind;
        int32_t severity;
        bool signOff;
        QStringList chosen;
        int32_t severityAfter;
        bool signOffAfter;
    } cases[] = {
        {"check error with sign-off to error",
         GOVisitorBase::kCheck,
         3,
         true,
         {"Log as error"},
         3,
         false},
        {"check to sign-off",
         GOVisitorBase::kCheck,
         1,
         false,
         {"Log as error and allow Sign-off"},
         3,
         true},
        {"check to warning", GOVisitorBase::kCheck, 3, true, {"Log as warning"}, 2, false},
        {"check to don't log", GOVisitorBase::kCheck, 3, true, {"Don't Log"}, 1, false},
        {"change warning off and on",
         GOVisitorBase::kChange,
         2,
         false,
         {"Don't Log", "Log"},
         2,
         false},
        {"change warning off", GOVisitorBase::kChange, 2, false, {"Don't Log"}, 1, false},
        {"change error off and on",
         GOVisitorBase::kChange,
         3,
         false,
         {"Don't Log", "Log"},
         2,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a failure report there is no second combo, so every counted signal comes from
        // the severity choice.
        KindVisitor visitor(c.kind, false);
        visitor.SetSeverity(c.severity);
        visitor.SetAllowSignOff(c.signOff);
        auto pane = Decorate(&visitor);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        for (const QString& item : c.chosen)
            pane->GetSeverityCombo()->setCurrentText(item);
        // Each chosen item differs from the one shown before it, so the number of signals equals
        // the number of choices: 2 for the off and on rows, otherwise 1.
        EXPECT_EQ(changed.count(), c.chosen.size());
        EXPECT_EQ(visitor.GetSeverity(), c.severityAfter);
        EXPECT_EQ(visitor.IsSignOffAllowed(), c.signOffAfter);
        EXPECT_EQ(visitor.mWriteCount, 0) << "no keyed setting is written";
    }
}

TEST_F(GMOvLoggedActionPaneTest, FailureReportChoicesMapToReportModes) {
    KindVisitor visitor(GOVisitorBase::kSelect, true);
    // Mode 1 opens the combo on "Don't log". The choices below start at the other end, so each one
    // is a real change; choosing "Don't log" first would raise no signal and the count would be 2.
    visitor.SetReportMode(1);
    auto pane = Decorate(&visitor);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    const struct {
        const char* item;
        int32_t mode;
    } cases[] = {
        {"Log as critical failure", 3}, {"Log as non-critical failure", 2}, {"Don't log", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        pane->GetFailureReportCombo()->setCurrentText(QString::fromUtf8(c.item));
        EXPECT_EQ(visitor.GetReportMode(), c.mode);
    }
    EXPECT_EQ(changed.count(), 3);
    // The content pane's own announcements are relayed as well.
    emit pane->GetVisitorPane()->VisitorChanged();
    // The spy listens to the decorator, not to the content pane, so the step from 3 to 4 proves
    // that the signal is passed on.
    EXPECT_EQ(changed.count(), 4);
}

// With a null visitor there is no kind to build controls for, so SetContentPane leaves the
// decorator without layout and combos. Callers have to expect null from both combo getters in that
// state.
TEST_F(GMOvLoggedActionPaneTest, AContentPaneWithoutVisitorIsNotTaken) {
    GMOvLoggedActionPane pane(nullptr);
    auto* content = new GMOvUnknown(nullptr, pane.GetContentHolder(), QString());
    pane.SetContentPane(content);
    // Only the address is compared. The test does not use the content pane itself after handing it
    // over.
    EXPECT_EQ(pane.GetContentPane() == content, false);
    EXPECT_EQ(pane.layout(), nullptr);
    EXPECT_EQ(pane.GetSeverityCombo(), nullptr);
    EXPECT_EQ(pane.GetFailureReportCombo(), nullptr);
}

} // namespace
