/*
 * Drives a search field, an eliding label and a layout debugger through live widgets and checks
 * what their owner would observe. In the search field, text that is typed, set or cleared leads to
 * a commit, which emits searchTextChanged and, with history on, updates the list behind the menu.
 * Typed text waits for a delay while changes made by the program or the clear button skip it, so a
 * spy has to be placed after any setup whose commits must not count. The label and debugger tests
 * measure text widths and painted pixels.
 */
#include "ui/GBQSearchField.h"
#include "ui/GBQLabel.h"
#include "ui/GBQLayoutDebugger.h"

#include "tests/ui/TryCompare.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// The entries of the menu as the user reads them: "-" for a separator.
QStringList MenuTexts(const GBQSearchField& field) {
    QStringList texts;
    if (!field.GetMenu())
        return texts;
    for (const QAction* action : field.GetMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// SetText commits without the typing delay, so the history can be filled in consecutive lines,
// newest first.
void Commit(GBQSearchField& field, const QString& text) {
    field.SetText(text);
}

TEST(GBQSearchFieldTest, TypingCommitsOnceHalfASecondAfterTheLastKey) {
    GBQSearchField field;
    QSignalSpy commits(&field, &GBQSearchField::searchTextChanged);
    QTest::keyClick(field.GetLineEdit(), Qt::Key_A);
    // The pause is shorter than the commit delay, so the second key has to restart the wait. If
    // the first key's wait ran on, the commit would come about 200 ms early and fail the elapsed
    // check below.
    QTest::qWait(200);
    QTest::keyClick(field.GetLineEdit(), Qt::Key_B);
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    EXPECT_EQ(0, commits.count());
    EXPECT_FALSE(field.GetClearButton()->isHidden());

    UI_EXPECT_TRY_COMPARE(commits.count(), 1);
    // The stopwatch starts only after the key press was handled, so it may read slightly less than
    // the field's own wait; 20 ms are allowed.
    EXPECT_GE(sinceLastKey.elapsed(), GBQSearchField::kCommitDelayMs - 20);
    EXPECT_EQ(QStringLiteral("ab"), field.GetText());
    EXPECT_EQ(QStringList{QStringLiteral("ab")}, field.GetHistory());
    // No second commit follows.
    QTest::qWait(GBQSearchField::kCommitDelayMs + 100);
    EXPECT_EQ(1, commits.count());
}

TEST(GBQSearchFieldTest, HistoryKeepsTenDistinctTextsNewestFirst) {
    GBQSearchField field;
    Commit(field, QStringLiteral("x"));
    Commit(field, QStringLiteral("y"));
    Commit(field, QStringLiteral("x"));
    EXPECT_EQ((QStringList{QStringLiteral("x"), QStringLiteral("y")}), field.GetHistory());

    // Nine new texts on top of x and y make eleven, one more than fits. The oldest, y, drops out,
    // which leaves t8 down to t0 and then x.
    for (int i = 0; i < 9; ++i)
        Commit(field, QStringLiteral("t%1").arg(i));
    const QStringList history = field.GetHistory();
    ASSERT_EQ(GBQSearchField::kHistoryCapacity, history.size());
    EXPECT_EQ(QStringLiteral("t8"), history.first());
    EXPECT_EQ(QStringLiteral("x"), history.last());
    EXPECT_FALSE(history.contains(QStringLiteral("y")));

    QStringList longer;
    // SetHistory takes the list as already ordered and cuts its end: of 0 to 11, the entries 0 to
    // 9 stay. Without an owner command the menu has no separator.
    for (int i = 0; i < 12; ++i)
        longer << QString::number(i);
    field.SetHistory(longer);
    EXPECT_EQ(longer.mid(0, 10), field.GetHistory());
    EXPECT_EQ(longer.mid(0, 10), MenuTexts(field));
}

TEST(GBQSearchFieldTest, ProgramChangesCommitAtOnce) {
    const struct {
        const char* name;
        bool historyEnabled;
        const char* startText;
        int expectedCommits;
        QStringList expectedHistory;
    } cases[] = {
        {"set text", true, "", 1, {QStringLiteral("abc")}},
        {"clear after a set text", true, "abc", 1, {QStringLiteral("abc")}},
        {"history off", false, "", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBQSearchField field;
        field.SetHistoryEnabled(c.historyEnabled);
        if (*c.startText)
            field.SetText(QString::fromLatin1(c.startText));
        // The spy starts after the initial text is set, so the clear case counts only the commit
        // from the click. Clearing keeps "abc" in the history and adds no empty entry.
        QSignalSpy commits(&field, &GBQSearchField::searchTextChanged);
        if (*c.startText)
            field.GetClearButton()->click();
        else
            field.SetText(QStringLiteral("abc"));
        EXPECT_EQ(c.expectedCommits, commits.count());
        EXPECT_EQ(c.expectedHistory, field.GetHistory());
        if (!c.historyEnabled) {
            EXPECT_EQ(nullptr, field.GetMenu());
        }
    }
}

TEST(GBQSearchFieldTest, ClearingAnEmptyHistoryAddsNothing) {
    GBQSearchField field;
    QTest::keyClick(field.GetLineEdit(), Qt::Key_Q);
    QSignalSpy commits(&field, &GBQSearchField::searchTextChanged);
    // Cleared before the typed text was committed: one commit of the empty text, none later.
    field.GetClearButton()->click();
    EXPECT_EQ(1, commits.count());
    // Waiting past the delay shows that the click also cancelled the pending commit of "q", which
    // would otherwise arrive here.
    QTest::qWait(GBQSearchField::kCommitDelayMs + 100);
    EXPECT_EQ(1, commits.count());
    EXPECT_TRUE(field.GetHistory().isEmpty());
    EXPECT_TRUE(field.GetClearButton()->isHidden());
}

TEST(GBQSearchFieldTest, OwnerCommandsAreSeparatedFromTheHistory) {
    GBQSearchField field;
    // Taken before the field has any entry or command: the left padding is 18 px now and 23 px
    // once both have been added.
    const QString narrowSheet = field.GetLineEdit()->styleSheet();
    EXPECT_TRUE(narrowSheet.startsWith(QStringLiteral("QLineEdit { padding-left: 18px;")));

    Commit(field, QStringLiteral("one"));
    QAction* command = field.AddMenuAction(QStringLiteral("Options..."));
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(
        (QStringList{QStringLiteral("one"), QStringLiteral("-"), QStringLiteral("Options...")}),
        MenuTexts(field));
    EXPECT_EQ(QStringLiteral("QLineEdit { padding-left: 23px; padding-right: 18px; border-radius: "
                             "10px; border: 1px solid gray } QLineEdit::disabled { border: 1px "
                             "solid lightgray; color: lightgray }"),
              field.GetLineEdit()->styleSheet());

    // New entries go in at the top, above the separator, so the owner's command stays last.
    Commit(field, QStringLiteral("two"));
    EXPECT_EQ((QStringList{QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("-"),
                           QStringLiteral("Options...")}),
              MenuTexts(field));

    // A history entry picked from the menu is committed at once and moves first.
    QSignalSpy commits(&field, &GBQSearchField::searchTextChanged);
    // The menu reads two, one, -, Options... at this point, so index 1 is "one".
    field.GetMenu()->actions().at(1)->trigger();
    EXPECT_EQ(1, commits.count());
    EXPECT_EQ(QStringLiteral("one"), field.GetText());
    EXPECT_EQ((QStringList{QStringLiteral("one"), QStringLiteral("two")}), field.GetHistory());

    field.SetHistory(QStringList());
    EXPECT_EQ(QStringList{QStringLiteral("Options...")}, MenuTexts(field));

    // With commands first, history that arrives later goes before a separator.
    Commit(field, QStringLiteral("three"));
    EXPECT_EQ(
        (QStringList{QStringLiteral("three"), QStringLiteral("-"), QStringLiteral("Options...")}),
        MenuTexts(field));
}

TEST(GBQSearchFieldTest, SizeHintOverrideReplacesTheWidthOnly) {
    GBQSearchField field;
    const QSize natural = field.sizeHint();
    field.SetSizeHintWidth(120);
    EXPECT_EQ(QSize(120, natural.height()), field.sizeHint());
    // A width given to the constructor pins both the minimum and the maximum, not just the hint.
    GBQSearchField fixed(nullptr, 200);
    EXPECT_EQ(200, fixed.minimumWidth());
    EXPECT_EQ(200, fixed.maximumWidth());
    EXPECT_EQ(23, fixed.height());
}

TEST(GBQLabelTest, ElidesToItsWidth) {
    const QString text = QStringLiteral("A rather long variable name that does not fit");
    const struct {
        const char* name;
        Qt::TextElideMode mode;
        bool startsWithText;
        bool endsWithText;
    } cases[] = {
        {"right", Qt::ElideRight, true, false},
        {"left", Qt::ElideLeft, false, true},
        {"middle", Qt::ElideMiddle, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBQLabel label;
        label.SetElideMode(c.mode);
        label.SetText(text);
        label.show();
        // Qt delivers a resize at once to a visible widget but holds it back for a hidden one, so
        // the label is shown before it is narrowed.
        label.resize(80, 20);
        const QString shown = label.GetShownText();
        EXPECT_NE(text, shown);
        // Qt elides with the single ellipsis character if the font has it and with three dots if
        // not.
        EXPECT_TRUE(shown.contains(QChar(0x2026)) || shown.contains(QStringLiteral("...")));
        // The flags tell which end survives: right eliding keeps "A ", left keeps "fit" and middle
        // keeps both.
        EXPECT_EQ(c.startsWithText, shown.startsWith(QStringLiteral("A ")));
        EXPECT_EQ(c.endsWithText, shown.endsWith(QStringLiteral("fit")));
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), 80);
    }
    GBQLabel plain;
    plain.SetText(text);
    plain.show();
    plain.resize(80, 20);
    EXPECT_EQ(text, plain.GetShownText());
}

TEST(GBQLayoutDebuggerTest, DrawsGuidesOverPaintedWidgetsWithoutTakingTheEvent) {
    QWidget form;
    form.resize(200, 100);
    auto* grid = new QGridLayout(&form);
    grid->addWidget(new QLabel(QStringLiteral("a")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("b")), 1, 1);
    form.setAutoFillBackground(true);
    QPalette background = form.palette();
    background.setColor(QPalette::Window, Qt::white);
    form.setPalette(background);
    form.show();
    grid->activate();

    // Renders the form with its children and counts pure red and pure blue pixels. Each comparison
    // adds 0 or 1, and blended shades do not match.
    auto pixels = [&form] {
        QImage image(form.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        form.render(&image);
        int red = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                red += colour == Qt::red;
                blue += colour == Qt::blue;
            }
        }
        return std::make_pair(red, blue);
    };
    // The form has no such pixels by itself, so those found with the filter installed come from
    // the debugger.
    EXPECT_EQ(std::make_pair(0, 0), pixels());

    GBQLayoutDebugger debugger;
    // A filter on the application object sees the widgets' events, so the paint events sent by the
    // render pass through the debugger. It is removed before the checks so that later painting
    // carries no guides.
    qApp->installEventFilter(&debugger);
    const auto guides = pixels();
    qApp->removeEventFilter(&debugger);
    EXPECT_GT(guides.first, 0);
    EXPECT_GT(guides.second, 0);

    QEvent paint(QEvent::Paint);
    // False means the event is not consumed, so the widget still handles its own painting.
    EXPECT_FALSE(debugger.eventFilter(&form, &paint));
}

} // namespace
