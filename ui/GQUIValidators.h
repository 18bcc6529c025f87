#pragma once

#include <QString>
#include <QValidator>

#include <cstdint>

// The one rule of every numeric field: text that matches the field's pattern is normalised by the
// fixup; unchanged it is acceptable, changed it is intermediate (the toolkit applies the fixup
// when editing ends); text that does not match is invalid and the keystroke is refused. Numbers
// are read and written in the C locale whatever the user's locale.

// Commas read as points; out of range clamps; written with the decimals, trailing zeros and a
// trailing point removed. Text that does not read is 0.
QString FixupDoubleText(const QString& text, int32_t decimals, double minimum, double maximum);
// Turns the text's commas into points (the field shows the point at once).
QValidator::State ValidateDoubleText(QString& text, int32_t decimals, double minimum,
                                     double maximum);
// A decimal integer, else a number rounded half away from zero, clamped.
QString FixupIntText(const QString& text, int32_t minimum, int32_t maximum);
QValidator::State ValidateIntText(const QString& text, int32_t minimum, int32_t maximum);
int32_t RoundToInt(double value);

class GQUIDoubleValidator : public QValidator {
public:
    explicit GQUIDoubleValidator(QObject* parent = nullptr);
    GQUIDoubleValidator(double minimum, double maximum, int32_t decimals, QObject* parent = nullptr);

    void SetMinimum(double minimum) { mMinimum = minimum; }
    void SetMaximum(double maximum) { mMaximum = maximum; }
    void SetRange(double minimum, double maximum);
    void SetDecimals(int32_t decimals) { mDecimals = decimals; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    int32_t GetDecimals() const { return mDecimals; }

    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

private:
    double mMinimum;
    double mMaximum;
    int32_t mDecimals;
};

class GQUIIntValidator : public QValidator {
public:
    explicit GQUIIntValidator(QObject* parent = nullptr);
    GQUIIntValidator(int32_t minimum, int32_t maximum, QObject* parent = nullptr);

    void SetMinimum(int32_t minimum) { mMinimum = minimum; }
    void SetRange(int32_t minimum, int32_t maximum);

    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

private:
    int32_t mMinimum;
    int32_t mMaximum;
};

constexpr double kDefaultDoubleFieldLimit = 999999999999.0;
constexpr int32_t kDefaultDoubleFieldDecimals = 14;
