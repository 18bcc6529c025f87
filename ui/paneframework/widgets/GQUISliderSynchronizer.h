#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class GQUIDoubleValidator;
class QAbstractSlider;
class QLineEdit;
class QTimer;

// Keeps a slider and a line edit holding a number in step, with a power curve between the
// slider's positions 0 to 1000 and the numbers minimum to maximum. Typing moves the slider and
// leaves the text as typed; moving the slider rewrites the text. A number is reported finished
// when the slider is released, editing ends or a second has passed since the last keystroke,
// provided the text is acceptable and not the one reported last. Both must outlive it; it is a
// child of the slider.
class GQUISliderSynchronizer : public QObject {
    Q_OBJECT

public:
    GQUISliderSynchronizer(QAbstractSlider* slider, QLineEdit* lineEdit);
    ~GQUISliderSynchronizer() override;

    void SetRange(double minimum, double maximum);
    void SetDecimals(int32_t decimals);
    void SetExponent(double exponent);

    // Up and Down without modifiers in the line edit step the slider; the line edit sees them too.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void valueChanged();
    void valueFinished();

private slots:
    void SliderChanged();
    void EntryChanged();
    void CheckFinished();

private:
    QAbstractSlider* mSlider;
    QLineEdit* mLineEdit;
    QPointer<GQUIDoubleValidator> mValidator;
    double mMinimum = 0.0;
    double mMaximum = 255.0;
    int32_t mDecimals = 0;
    double mExponent = 1.0;
    bool mUpdating = false;
    QString mLastFinishedText;
    QTimer* mFinishTimer = nullptr;
};
