/*
 * Checks the value widgets and the shared preference bridge by calling them directly, without
 * opening a window. The spin box and validator tests pass text to validate, which may rewrite it,
 * and to fixup, which completes text that isn't yet acceptable. Other tests look at how a spin box
 * keeps its value while its text is cleared or hidden. The bridge is a single instance for the
 * whole process, so its test puts the lock back before it ends.
 */
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/paneframework/widgets/GQUIStrictlyPositiveIntValidator.h"

#include "core/containers/GObserverT.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// Makes two inherited members public, so a test can hand in a focus event and reach the line edit.
// It adds no behaviour of its own.
class OpenSpinBox : public GQUIDoubleSpinBoxWithLineEdit {
public:
    using GQUIDoubleSpinBoxWithLineEdit::focusInEvent;
    using GQUIDoubleSpinBoxWithLineEdit::lineEdit;
};

TEST(GQUIDoubleSpinBoxTest, WideRangeAndCanonicalText) {
    GQUIDoubleSpinBox box;
    EXPECT_EQ(box.maximum(), 999999999999.0);
    EXPECT_EQ(box.minimum(), -999999999999.0);
    box.setDecimals(2);
    const struct {
        const char* typed;
        // validate takes the text by reference. A decimal comma becomes a point in place, while
        // "1.50" is left as typed and rated Intermediate because of its trailing zero.
        const char* after;
        QValidator::State state;
    } cases[] = {
        {"1,5", "1.5", QValidator::Acceptable},
        {"1.50", "1.50", QValidator::Intermediate},
        {"abc", "abc", QValidator::Invalid},
        {"-999999999999", "-999999999999", QValidator::Acceptable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs its own modifiable copy, since validate can write to it.
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        EXPECT_EQ(box.validate(text, position), c.state);
        EXPECT_EQ(text, QString::fromLatin1(c.after));
    }
    QString text = QStringLiteral("1.50");
    // Brings the Intermediate text from the table into the form that validate accepts.
    box.fixup(text);
    EXPECT_EQ(text, QStringLiteral("1.5"));
}

TEST(GQUIDoubleSpinBoxTest, PrefixAndSuffixStayOutOfTheCheck) {
    GQUIDoubleSpinBox box;
    box.setDecimals(2);
    box.setPrefix(QStringLiteral("x "));
    box.setSuffix(QStringLiteral(" %"));
    QString text = QStringLiteral("x 2,5 %");
    int position = 0;
    EXPECT_EQ(box.validate(text, position), QValidator::Acceptable);
    // The comma is replaced inside the number, and prefix and suffix come back unchanged around
    // it.
    EXPECT_EQ(text, QStringLiteral("x 2.5 %"));
}

TEST(GQUIDoubleSpinBoxTest, ClearedBoxShowsItsValueAgainOnFocusWithoutSignal) {
    OpenSpinBox box;
    box.SetValue(3);
    // Created after SetValue, so the signal for setting 3 isn't counted.
    QSignalSpy changed(&box, SIGNAL(valueChanged(double)));
    box.clear();
    EXPECT_TRUE(box.lineEdit()->text().isEmpty());
    EXPECT_TRUE(box.IsCleared());
    QFocusEvent focus(QEvent::FocusIn);
    // Calling the handler directly needs neither a window nor real keyboard focus.
    box.focusInEvent(&focus);
    EXPECT_FALSE(box.IsCleared());
    EXPECT_EQ(box.value(), 3.0);
    EXPECT_FALSE(box.lineEdit()->text().isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

TEST(GQUIDoubleSpinBoxTest, LastValueIgnoresChangesWhileAVariableIsShown) {
    OpenSpinBox box;
    box.SetValue(4);
    EXPECT_EQ(box.GetLastValue(), 4.0);
    box.setValue(6);
    EXPECT_EQ(box.GetLastValue(), 6.0);
    // NoEcho on the line edit marks the state in which a variable is shown. From here on
    // setValue(8) no longer reaches GetLastValue, which stays at 6.
    box.lineEdit()->setEchoMode(QLineEdit::NoEcho);
    box.setValue(8);
    EXPECT_EQ(box.GetLastValue(), 6.0);
}

TEST(GQUIStrictlyPositiveIntValidatorTest, AcceptsWholeNumbersFromOne) {
    GQUIStrictlyPositiveIntValidator validator;
    const struct {
        const char* text;
        // Spaces around the number, a plus sign and leading zeros are allowed, so " +007 " passes.
        // Intermediate means that more typing can still help: "0" may grow into "07", but "-3"
        // can't become valid.
        QValidator::State state;
    } cases[] = {
        {"1", QValidator::Acceptable},      {"120", QValidator::Acceptable},
        {" +007 ", QValidator::Acceptable}, {"", QValidator::Intermediate},
        {"+", QValidator::Intermediate},    {"0", QValidator::Intermediate},
        {"-3", QValidator::Invalid},        {"1.5", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        EXPECT_EQ(validator.validate(text, position), c.state);
    }
    QString unfinished = QStringLiteral("0");
    validator.fixup(unfinished);
    EXPECT_EQ(unfinished, QStringLiteral("1"));
}

class QUIPaneWidgetsCountingObserver : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++mCount; }
    int mCount = 0;
};

TEST(GQUIPreferenceBridgeTest, FlagsStartSetAndTheLockNotifies) {
    GQUIPreferenceBridge& bridge = GQUIPreferenceBridge::Instance();
    EXPECT_TRUE(bridge.RGBValuesInPercent());
    EXPECT_TRUE(bridge.RGBCurvesInPercent());
    EXPECT_TRUE(bridge.GrayCurvesInPercent());
    EXPECT_TRUE(bridge.LockPositionGridSize());
    QUIPaneWidgetsCountingObserver observer;
    bridge.Attach(&observer, 0);
    bridge.SetLockPositionGridSize(false);
    EXPECT_FALSE(bridge.LockPositionGridSize());
    // Checked before the lock is set back, because the observer is still attached then.
    EXPECT_EQ(observer.mCount, 1);
    // The checks above are EXPECTs, so this line runs even when one fails, and later tests find
    // the lock set.
    bridge.SetLockPositionGridSize(true);
    // The observer is a local variable and the bridge outlives it, so it must be detached before
    // the test returns.
    bridge.Detach(&observer);
}

} // namespace
