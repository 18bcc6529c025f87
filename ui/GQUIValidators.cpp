#include "ui/GQUIValidators.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QRegularExpression& DoublePattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?[0-9]*[.]?[0-9]*\\s*$"));
    return pattern;
}

const QRegularExpression& IntPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?[0-9]*\\s*$"));
    return pattern;
}

} // namespace

QString FixupDoubleText(const QString& text, int32_t decimals, double minimum, double maximum) {
    QString copy = text;
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double value = QLocale::c().toDouble(copy.trimmed(), &ok);
    if (!ok || std::isnan(value))
        value = 0.0;
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    QString out = QLocale::c().toString(value, 'f', decimals);
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return out;
}

QValidator::State ValidateDoubleText(QString& text, int32_t decimals, double minimum,
                                     double maximum) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!DoublePattern().match(text).hasMatch())
        return QValidator::Invalid;
    return FixupDoubleText(text, decimals, minimum, maximum) == text ? QValidator::Acceptable
                                                                     : QValidator::Intermediate;
}

int32_t RoundToInt(double value) {
    return static_cast<int32_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

QString FixupIntText(const QString& text, int32_t minimum, int32_t maximum) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    int64_t value = QLocale::c().toInt(trimmed, &ok);
    if (!ok) {
        const double number = QLocale::c().toDouble(trimmed, &ok);
        if (!ok || std::isnan(number))
            value = 0;
        else if (number >= maximum)
            value = maximum;
        else if (number <= minimum)
            value = minimum;
        else
            value = RoundToInt(number);
    }
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    return QString::number(value);
}

QValidator::State ValidateIntText(const QString& text, int32_t minimum, int32_t maximum) {
    if (!IntPattern().match(text).hasMatch())
        return QValidator::Invalid;
    return FixupIntText(text, minimum, maximum) == text ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
}

GQUIDoubleValidator::GQUIDoubleValidator(QObject* parent)
    : GQUIDoubleValidator(-kDefaultDoubleFieldLimit, kDefaultDoubleFieldLimit,
                          kDefaultDoubleFieldDecimals, parent) {}

GQUIDoubleValidator::GQUIDoubleValidator(double minimum, double maximum, int32_t decimals,
                                         QObject* parent)
    : QValidator(parent), mMinimum(minimum), mMaximum(maximum), mDecimals(decimals) {}

void GQUIDoubleValidator::SetRange(double minimum, double maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
}

QValidator::State GQUIDoubleValidator::validate(QString& text, int&) const {
    return ValidateDoubleText(text, mDecimals, mMinimum, mMaximum);
}

void GQUIDoubleValidator::fixup(QString& text) const {
    text = FixupDoubleText(text, mDecimals, mMinimum, mMaximum);
}

GQUIIntValidator::GQUIIntValidator(QObject* parent)
    : GQUIIntValidator(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                       parent) {}

GQUIIntValidator::GQUIIntValidator(int32_t minimum, int32_t maximum, QObject* parent)
    : QValidator(parent), mMinimum(minimum), mMaximum(maximum) {}

void GQUIIntValidator::SetRange(int32_t minimum, int32_t maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
}

QValidator::State GQUIIntValidator::validate(QString& text, int&) const {
    return ValidateIntText(text, mMinimum, mMaximum);
}

void GQUIIntValidator::fixup(QString& text) const {
    text = FixupIntText(text, mMinimum, mMaximum);
}
