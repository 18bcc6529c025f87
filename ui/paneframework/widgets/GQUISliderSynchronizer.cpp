/*
 * Couples a slider with a line edit so that each follows the other along a power curve.
 * SliderChanged writes text and EntryChanged moves the slider; both emit valueChanged, and
 * mUpdating stops the partner's signal from coming back. CheckFinished emits valueFinished once
 * the text is acceptable and differs from the last one reported. It is reached from the slider's
 * release, the end of editing and a timer that runs after typing.
 */
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"

#include "ui/GQUIValidators.h"
#include "ui/paneframework/widgets/AbsoluteJumpStyle.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

constexpr int kSynchronizedSliderEnd = 1000;
constexpr int kFinishDelayMilliseconds = 1000;

// Shared by every synchronised slider and never deleted: a slider may outlive any one owner.
QStyle* SynchronizedSliderStyle() {
    static AbsoluteJumpStyle* style = new AbsoluteJumpStyle;
    return style;
}

// The slider position of a fraction of the range. Positions beyond the slider's end all act
// alike (the slider clamps them); the bound only keeps the conversion defined for a number far
// outside the range or a range of zero width.
int SynchronizedSliderPosition(double fraction, double exponent) {
    // Also catches NaN, which a range of zero width gives when the number equals the minimum.
    if (!(fraction >= 0.0))
        return 0;
    // Undoes the power used in SliderChanged and rounds to the nearest position: with exponent 2,
    // a fraction of 0.25 gives 1000 * 0.5, position 500.
    const double position =
        std::floor(kSynchronizedSliderEnd * std::pow(fraction, 1.0 / exponent) + 0.5);
    if (!(position >= 0.0))
        return 0;
    if (position >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(position);
}

} // namespace

// The slider is the parent, so this object is deleted along with it.
GQUISliderSynchronizer::GQUISliderSynchronizer(QAbstractSlider* slider, QLineEdit* lineEdit)
    : QObject(slider), mSlider(slider), mLineEdit(lineEdit) {
    mSlider->setRange(0, kSynchronizedSliderEnd);
    // Tick marks belong to QSlider; other abstract sliders have none to set.
    if (auto* plainSlider = qobject_cast<QSlider*>(mSlider))
        plainSlider->setTickInterval(1);
    const QValidator* previous = mLineEdit->validator();
    mValidator = new GQUIDoubleValidator(mMinimum, mMaximum, mDecimals, mLineEdit);
    mLineEdit->setValidator(mValidator);
    // A line edit does not delete the validator it replaces. The old one goes only after the new
    // one is in place, and nobody else may still be using it.
    delete previous;

    mFinishTimer = new QTimer(this);
    mFinishTimer->setSingleShot(true);
    mFinishTimer->setInterval(kFinishDelayMilliseconds);

    connect(mFinishTimer, SIGNAL(timeout()), this, SLOT(CheckFinished()));
    connect(mSlider, SIGNAL(valueChanged(int)), this, SLOT(SliderChanged()));
    connect(mSlider, SIGNAL(sliderReleased()), this, SLOT(CheckFinished()));
    connect(mLineEdit, SIGNAL(textChanged(QString)), this, SLOT(EntryChanged()));
    connect(mLineEdit, SIGNAL(editingFinished()), this, SLOT(CheckFinished()));
    mLineEdit->installEventFilter(this);
    mSlider->setStyle(SynchronizedSliderStyle());
}

GQUISliderSynchronizer::~GQUISliderSynchronizer() = default;

// Changes the limits for later conversions; neither the text nor the slider position is recomputed
// here.
void GQUISliderSynchronizer::SetRange(double minimum, double maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
    if (mValidator)
        mValidator->SetRange(minimum, maximum);
}

void GQUISliderSynchronizer::SetDecimals(int32_t decimals) {
    mDecimals = decimals;
    if (mValidator)
        mValidator->SetDecimals(decimals);
}

void GQUISliderSynchronizer::SetExponent(double exponent) {
    mExponent = exponent;
}

void GQUISliderSynchronizer::SliderChanged() {
    const double fraction = double(mSlider->value()) / kSynchronizedSliderEnd;
    // With a range of 0 to 100 and exponent 2, position 500 gives 0.5 squared, hence 25.
    const double number = mMinimum + (mMaximum - mMinimum) * std::pow(fraction, mExponent);
    const QString text = QString::number(number, 'f', mDecimals);
    if (text == mLineEdit->text() || mUpdating)
        return;
    // setText emits textChanged at once. Without the flag EntryChanged would move the slider to
    // the rounded text: in a range of 0 to 1 with one decimal and exponent 1, position 333 writes
    // 0.3 and would jump to 300.
    mUpdating = true;
    mLineEdit->setText(text);
    emit valueChanged();
    mUpdating = false;
}

void GQUISliderSynchronizer::EntryChanged() {
    bool ok = false;
    double number = mLineEdit->text().toDouble(&ok);
    // Text that is no number counts as 0, which is then placed in the range like any other number.
    if (!ok)
        number = 0.0;
    const double fraction = (number - mMinimum) / (mMaximum - mMinimum);
    const int position = SynchronizedSliderPosition(fraction, mExponent);
    if (position == mSlider->value() || mUpdating)
        return;
    // Here the flag protects the typed text, which SliderChanged would otherwise replace with the
    // number of the whole slider position.
    mUpdating = true;
    mSlider->setValue(position);
    emit valueChanged();
    // Starting a running timer restarts it, so the check comes one second after the last change
    // that moved the slider.
    mFinishTimer->start();
    mUpdating = false;
}

void GQUISliderSynchronizer::CheckFinished() {
    const QString text = mLineEdit->text();
    if (const QValidator* validator = mLineEdit->validator()) {
        // validate may alter the text it is given, so it works on a copy; text it had to alter
        // does not count as finished.
        QString judged = text;
        int position = judged.size();
        if (validator->validate(judged, position) != QValidator::Acceptable || judged != text)
            return;
    }
    // Several signals can end the same edit, so a text already reported is not reported again.
    if (text == mLastFinishedText)
        return;
    mLastFinishedText = text;
    emit valueFinished();
}

bool GQUISliderSynchronizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mLineEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier) {
            // Up and Down step the slider, whose valueChanged then updates the text through
            // SliderChanged. The slider stops at its own ends.
            if (key->key() == Qt::Key_Up)
                mSlider->setValue(mSlider->value() + mSlider->singleStep());
            else if (key->key() == Qt::Key_Down)
                mSlider->setValue(mSlider->value() - mSlider->singleStep());
        }
    }
    // The key is not consumed here; the line edit still receives it unless the base class says
    // otherwise.
    return QObject::eventFilter(watched, event);
}
