/*
 * Turns edits of the line edit into commits and keeps a history menu in step with them. A change
 * of text reaches searchTextChangedInternal, which restarts the timer or, while SetTextNow holds
 * mCommitDelay false, commits directly. The commit records the text before it emits
 * searchTextChanged, so listeners find the history up to date. The menu is created on first need
 * and mixes history entries with the owner's commands; RebuildMenu replaces only the former.
 */
#include "ui/GBQSearchField.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kButtonSize = 23;

// The marker in the action's data tells a history entry from an owner's command, even when both
// show the same text.
bool IsHistoryAction(const QAction* action) {
    return action->data().toString() == QLatin1String(GBQSearchField::kHistoryMarker);
}

QPen ButtonPen(const QColor& color, qreal width) {
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The point of the ellipse inscribed in the rectangle at the angle, counter-clockwise from the
// positive x axis as on the screen.
QPointF PointOnEllipse(const QRectF& rect, double degrees) {
    // The sine is subtracted because y grows downwards on the screen: 300 degrees gives cos 0.5
    // and sin -0.87, a point to the right of the centre and below it.
    const double radians = degrees * M_PI / 180.0;
    return QPointF(rect.center().x() + rect.width() / 2 * std::cos(radians),
                   rect.center().y() - rect.height() / 2 * std::sin(radians));
}

} // namespace

GBQSearchField::GBQSearchField(QWidget* parent) : QWidget(parent) {
    Build();
}

GBQSearchField::GBQSearchField(QWidget* parent, int width) : QWidget(parent) {
    Build();
    setFixedWidth(width);
}

GBQSearchField::~GBQSearchField() = default;

void GBQSearchField::Build() {
    mCommitTimer = new QTimer(this);
    mCommitTimer->setInterval(kCommitDelayMs);
    // Single-shot with restart on each key: "a" at 0 ms and "ab" at 300 ms give one commit, at 800
    // ms.
    mCommitTimer->setSingleShot(true);
    connect(mCommitTimer, &QTimer::timeout, this, &GBQSearchField::searchTextCommit);

    mLineEdit = new QLineEdit(this);
    mLineEdit->setPlaceholderText(tr("Search"));
    mLineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    mLineEdit->setFixedHeight(20);
    setFixedHeight(kButtonSize);
    connect(mLineEdit, &QLineEdit::textChanged, this, &GBQSearchField::searchTextChangedInternal);

    mClearButton = new ClearButton(this);
    mClearButton->setCursor(Qt::ArrowCursor);
    mClearButton->setToolTip(tr("Clear"));
    mClearButton->setFocusPolicy(Qt::NoFocus);
    mClearButton->setFixedSize(kButtonSize, kButtonSize);
    connect(mClearButton, &QAbstractButton::clicked, this, &GBQSearchField::clearSearchText);
    mClearButton->hide();

    mMenuButton = new MenuButton(this);
    mMenuButton->setCursor(Qt::ArrowCursor);
    mMenuButton->setFocusPolicy(Qt::NoFocus);
    mMenuButton->setFixedSize(kButtonSize, kButtonSize);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLineEdit, 1);
    // The buttons float over the line edit's ends.
    mLineEdit->lower();

    PlaceButtons();
    UpdateStyleSheet();
}

QString GBQSearchField::GetText() const {
    return mLineEdit->text();
}

void GBQSearchField::SetText(const QString& text) {
    SetTextNow(text);
}

// The line edit emits textChanged inside setText, so the flag needs to be false only for that
// call. A text equal to the present one emits nothing and so commits nothing here.
void GBQSearchField::SetTextNow(const QString& text) {
    mCommitDelay = false;
    mLineEdit->setText(text);
    mCommitDelay = true;
}

void GBQSearchField::SetHistory(const QStringList& history) {
    mHistory = history;
    while (mHistory.size() > mHistoryCapacity)
        mHistory.removeLast();
    RebuildMenu();
}

QStringList GBQSearchField::GetHistory() const {
    return mHistory;
}

// Stops only the recording of new texts; entries already held stay in the menu, and SetHistory
// still works.
void GBQSearchField::SetHistoryEnabled(bool enabled) {
    mHistoryEnabled = enabled;
}

void GBQSearchField::SetSizeHintWidth(int width) {
    mSizeHintOverride.setWidth(width);
}

QAbstractButton* GBQSearchField::GetClearButton() const {
    return mClearButton;
}

void GBQSearchField::EnsureMenu() {
    if (mMenu)
        return;
    mMenu = new QMenu(this);
    // The button keeps its own pointer to the menu, so it must be told as soon as the menu exists.
    mMenuButton->SetMenu(mMenu);
}

QAction* GBQSearchField::AddMenuAction(const QString& text) {
    EnsureMenu();
    const QList<QAction*> actions = mMenu->actions();
    // Only the first command after history entries gets a separator; for the next one the last
    // action is already a command.
    if (!actions.isEmpty() && IsHistoryAction(actions.last()))
        mMenu->addSeparator();
    QAction* action = mMenu->addAction(text);
    UpdateStyleSheet();
    mMenuButton->update();
    return action;
}

QSize GBQSearchField::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    if (mSizeHintOverride.width() >= 0)
        hint.setWidth(mSizeHintOverride.width());
    if (mSizeHintOverride.height() >= 0)
        hint.setHeight(mSizeHintOverride.height());
    return hint;
}

void GBQSearchField::searchTextChangedInternal() {
    mClearButton->setVisible(!mLineEdit->text().isEmpty());
    if (mCommitDelay) {
        mCommitTimer->start();
    } else {
        // Drops the commit still waiting for earlier typing; otherwise clearing the field within
        // the delay would signal twice.
        mCommitTimer->stop();
        searchTextCommit();
    }
}

void GBQSearchField::searchTextCommit() {
    // An empty text is not recorded, but the signal below is still emitted, so listeners learn
    // that the search was cleared.
    RecordHistory(mLineEdit->text());
    emit searchTextChanged();
}

void GBQSearchField::clearSearchText() {
    SetTextNow(QString());
}

void GBQSearchField::historyActionTriggered() {
    // text() returns a copy, which matters here: the commit may rebuild the menu and delete this
    // very action.
    if (auto* action = qobject_cast<QAction*>(sender()))
        SetTextNow(action->text());
}

void GBQSearchField::RecordHistory(const QString& text) {
    if (!mHistoryEnabled || text.isEmpty())
        return;
    // A repeated text moves to the front instead of appearing twice: committing b to [a, b, c]
    // gives [b, a, c].
    mHistory.removeAll(text);
    mHistory.prepend(text);
    while (mHistory.size() > mHistoryCapacity)
        mHistory.removeLast();
    RebuildMenu();
}

// Keeps the menu in the order history, separator, commands. The separator exists only while both
// groups do.
void GBQSearchField::RebuildMenu() {
    if (!mHistory.isEmpty())
        EnsureMenu();
    if (!mMenu) {
        UpdateStyleSheet();
        return;
    }
    // Remembers whether history entries stood here before. If so, the first remaining action is
    // the separator, not a command.
    bool removed = false;
    // actions() returns a list of its own, so removing from the menu does not disturb the loop.
    for (QAction* action : mMenu->actions()) {
        if (IsHistoryAction(action)) {
            mMenu->removeAction(action);
            delete action;
            removed = true;
        }
    }
    const QList<QAction*> remaining = mMenu->actions();
    QAction* anchor = remaining.isEmpty() ? nullptr : remaining.first();
    if (!mHistory.isEmpty()) {
        // Commands without earlier history have no separator yet, so one is put before them and
        // the entries go above it. With a null anchor, insertAction appends.
        if (anchor && !removed)
            anchor = mMenu->insertSeparator(anchor);
        for (const QString& entry : mHistory) {
            auto* action = new QAction(entry, mMenu);
            action->setData(QString::fromLatin1(kHistoryMarker));
            connect(action, &QAction::triggered, this, &GBQSearchField::historyActionTriggered);
            mMenu->insertAction(anchor, action);
        }
    } else if (removed && anchor) {
        // The separator that stood between the history and the owner's commands.
        mMenu->removeAction(anchor);
        delete anchor;
    }
    UpdateStyleSheet();
    mMenuButton->update();
}

bool GBQSearchField::MenuHasActions() const {
    return mMenu && !mMenu->actions().isEmpty();
}

void GBQSearchField::UpdateStyleSheet() {
    // The left padding grows from 18 to 23 pixels when the menu has actions, the same condition
    // under which the magnifier button draws its triangle.
    mLineEdit->setStyleSheet(
        QStringLiteral("QLineEdit { padding-left: %1px; padding-right: 18px; border-radius: 10px; "
                       "border: 1px solid gray } QLineEdit::disabled { border: 1px solid "
                       "lightgray; color: lightgray }")
            .arg(MenuHasActions() ? 23 : 18));
}

void GBQSearchField::PlaceButtons() {
    const QRect r = mLineEdit->geometry();
    // The button is taller than the line edit, so the halved difference is negative and truncates
    // towards zero: top 1 and height 20 give 1 + (-3 / 2) + 1 = 1.
    const int y = r.top() + (r.height() - kButtonSize) / 2 + 1;
    mMenuButton->move(r.left(), y);
    // QRect::right() is left + width - 1, hence the + 1: for left 0 and width 200 the button
    // starts at 199 - 23 + 1 = 177 and ends flush with the line edit.
    mClearButton->move(r.right() - mClearButton->width() + 1, y);
}

void GBQSearchField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt lets the layout handle a resize before the widget's own handler, so the line edit already
    // has its new geometry.
    PlaceButtons();
}

GBQSearchField::ClearButton::ClearButton(QWidget* parent) : QAbstractButton(parent) {}

void GBQSearchField::ClearButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, width() / 2.0 - 1);
    const bool dark = isDown() || !isEnabled();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(dark ? QPalette::Dark : QPalette::Mid));
    painter.drawEllipse(centre, 6, 6);
    painter.setPen(ButtonPen(palette().color(QPalette::Active, QPalette::Base), 1.5));
    painter.drawLine(centre + QPointF(-2, -2), centre + QPointF(2, 2));
    painter.drawLine(centre + QPointF(-2, 2), centre + QPointF(2, -2));
}

GBQSearchField::MenuButton::MenuButton(QWidget* parent) : QAbstractButton(parent) {}

void GBQSearchField::MenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    // Integer divisions keep the circle on whole pixels: a height of 23 gives a square of side 8
    // at (6, 5), with its centre at (10, 9).
    const QRectF glass(h / 3 - 1, h / 4, (h / 5) * 2, (h / 5) * 2);
    painter.setPen(ButtonPen(isEnabled() ? Qt::darkGray : Qt::lightGray, 2));
    painter.drawEllipse(glass);
    const QPointF start = PointOnEllipse(glass, 300);
    // The handle runs down to the right by a seventh of the height, and its x is held inside the
    // button's right edge.
    const QPointF end(std::min<double>(start.x() + h / 7, width() - 2), start.y() + h / 7);
    painter.drawLine(start, end);
    if (mMenu && !mMenu->actions().isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QPointF tip = PointOnEllipse(glass, 320) + QPointF(3.5, 0.5);
        QPainterPath triangle(tip);
        triangle.lineTo(tip + QPointF(4, 0));
        triangle.lineTo(tip + QPointF(2, 2));
        triangle.closeSubpath();
        painter.fillPath(triangle, painter.pen().brush());
    }
}

void GBQSearchField::MenuButton::mousePressEvent(QMouseEvent* event) {
    if (mMenu && !mMenu->actions().isEmpty() && event->button() == Qt::LeftButton) {
        QWidget* field = parentWidget();
        const QPoint corner = field->mapToGlobal(field->rect().bottomLeft());
        // exec returns only once the menu has closed. The menu opens below the whole field, not
        // below the button, shifted right by half the button's height.
        mMenu->exec(corner + QPoint(height() / 2, 0));
        event->accept();
    }
    QAbstractButton::mousePressEvent(event);
}
