/*
 * Runs a pager whose only record of the current position is the text of its number field. The
 * arrow buttons compute a target and go through SetPosition, which updates the enabled states,
 * writes the field and emits ValueChanged; a typed number takes effect on Return, through the
 * event filter, or when the field finishes editing. The signal carries no number, so listeners
 * read GetPosition, which clamps what the field holds.
 */
#include "ui/paneframework/widgets/GQUIArrowButtonView.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kOfText = 18;
constexpr int kPixelsPerDigit = 10;
constexpr int kFieldPadding = 10;

const char kArrowButtonStyle[] = "QToolButton { border: none }";

QToolButton* CreateArrowButton(const char* name, const char* artwork, QWidget* parent) {
    QToolButton* button = CreateIconToolButton(QLatin1String(artwork), parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QLatin1String(kArrowButtonStyle));
    return button;
}

// One step from a number, kept inside what the field can hold.
int32_t ArrowStep(int32_t from, int32_t step) {
    // The sum is taken in 64 bits, as 2147483647 + 1 would overflow an int32_t; the clamp then
    // gives 2147483647 back.
    const int64_t to = int64_t(from) + step;
    return int32_t(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                     std::min<int64_t>(std::numeric_limits<int32_t>::max(), to)));
}

} // namespace

GQUIArrowButtonView::GQUIArrowButtonView(QWidget* parent, int32_t minimum, int32_t maximum)
    : QWidget(parent), mMinimum(minimum), mMaximum(maximum) {
    mFirstButton = CreateArrowButton("FirstButton", "Gau_first.png", this);
    mPrevButton = CreateArrowButton("PrevButton", "Gau_prev.png", this);
    mNextButton = CreateArrowButton("NextButton", "Gau_next.png", this);
    mLastButton = CreateArrowButton("LastButton", "Gau_last.png", this);
    mPositionField = new QLineEdit(this);
    mPositionField->setObjectName(QStringLiteral("PositionField"));
    mValidator = new GQUIIntValidator(mMinimum, mMaximum, mPositionField);
    mPositionField->setValidator(mValidator);
    mOfLabel = new QLabel(GetLocalizedQString(kOfText), this);
    mMaximumLabel = new QLabel(QString::number(mMaximum), this);
    mMaximumLabel->setObjectName(QStringLiteral("MaximumLabel"));
    FitFieldWidth();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mFirstButton);
    layout->addWidget(mPrevButton);
    layout->addWidget(mPositionField, 1);
    layout->addWidget(mOfLabel);
    layout->addWidget(mMaximumLabel);
    layout->addWidget(mNextButton);
    layout->addWidget(mLastButton);

    connect(mFirstButton, SIGNAL(clicked()), this, SLOT(FirstButtonClicked()));
    connect(mLastButton, SIGNAL(clicked()), this, SLOT(LastButtonClicked()));
    connect(mNextButton, SIGNAL(clicked()), this, SLOT(NextButtonClicked()));
    connect(mPrevButton, SIGNAL(clicked()), this, SLOT(PrevButtonClicked()));
    connect(mPositionField, SIGNAL(editingFinished()), this, SLOT(PositionChanged()));

    // ShowPosition and UpdateButtons are called directly, not through SetPosition, so that
    // construction emits no ValueChanged.
    ShowPosition(mMinimum);
    UpdateButtons(mMinimum);
    mPositionField->installEventFilter(this);
}

GQUIArrowButtonView::~GQUIArrowButtonView() = default;

int32_t GQUIArrowButtonView::FieldNumber() const {
    bool ok = false;
    const int32_t number = mPositionField->text().toInt(&ok, 10);
    return ok ? number : 0;
}

// An empty field counts as 0 and is then clamped: in a range of 1 to 10 it reads as 1. If the
// maximum lies below the minimum, the outer max wins and gives the minimum.
int32_t GQUIArrowButtonView::GetPosition() const {
    return std::max(mMinimum, std::min(mMaximum, FieldNumber()));
}

void GQUIArrowButtonView::ShowPosition(int32_t position) {
    mPositionField->setText(QString::number(position));
}

void GQUIArrowButtonView::FitFieldWidth() {
    // A maximum of 120 has three digits, so the field gets 10 * 3 + 10 = 40 pixels.
    mPositionField->setFixedWidth(kPixelsPerDigit * QString::number(mMaximum).size() +
                                  kFieldPadding);
}

// Takes the raw number, which may lie outside the range: with 1 to 10 and a typed 0, first and
// previous are off, next and last on. A range of one position or none turns all four off.
void GQUIArrowButtonView::UpdateButtons(int32_t position) {
    const bool range = mMinimum < mMaximum;
    mFirstButton->setEnabled(range && mMinimum < position);
    mPrevButton->setEnabled(range && mMinimum < position);
    mNextButton->setEnabled(range && position < mMaximum);
    mLastButton->setEnabled(range && position < mMaximum);
}

void GQUIArrowButtonView::SetPosition(int32_t position) {
    UpdateButtons(position);
    ShowPosition(position);
    emit ValueChanged();
}

void GQUIArrowButtonView::SetMaximum(int32_t maximum) {
    // The old position is clamped to the old maximum, so it has to be read before mMaximum
    // changes.
    const int32_t current = std::max(mMinimum, std::min(mMaximum, FieldNumber()));
    mMaximum = maximum;
    mValidator->SetRange(mMinimum, mMaximum);
    mMaximumLabel->setText(QString::number(mMaximum));
    FitFieldWidth();
    // From 8 in 1 to 10, a new maximum of 5 writes 5 and emits ValueChanged; a maximum of 0
    // empties the field without a signal.
    if (maximum < current) {
        if (maximum < mMinimum)
            mPositionField->clear();
        else
            SetPosition(maximum);
    }
    // The old position still serves here: when it lies above the new maximum, it sets the same
    // states as the maximum itself.
    UpdateButtons(current);
}

void GQUIArrowButtonView::FirstButtonClicked() {
    SetPosition(mMinimum);
}

void GQUIArrowButtonView::LastButtonClicked() {
    SetPosition(mMaximum);
}

void GQUIArrowButtonView::NextButtonClicked() {
    SetPosition(ArrowStep(FieldNumber(), 1));
}

void GQUIArrowButtonView::PrevButtonClicked() {
    SetPosition(ArrowStep(FieldNumber(), -1));
}

void GQUIArrowButtonView::PositionChanged() {
    UpdateButtons(FieldNumber());
    emit ValueChanged();
}

bool GQUIArrowButtonView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mPositionField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            UpdateButtons(FieldNumber());
            emit ValueChanged();
            // Consuming the key keeps it from the line edit and from a dialog's default button, so
            // Return does not emit ValueChanged a second time through editingFinished.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
