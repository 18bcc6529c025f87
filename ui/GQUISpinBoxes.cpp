/*
 * Provides an integer field and a length field that reads small sums with units. Typed length text
 * goes through ParseLengthTerms, which splits it into terms, and EvaluateLengthTerms, which
 * reduces them to points; the field rounds the result, and textFromValue divides it by the default
 * unit's factor for display. A text mode lets the length field show words instead, and mTextMode
 * then makes both conversions bypass the number. Committed changes come out of Editing as
 * ValueChanged, and Editing also ends text mode.
 */
#include "ui/GQUISpinBoxes.h"

#include "core/localization/GLengthUnits.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"

#include <QLineEdit>
#include <QLocale>
#include <QTimerEvent>

#include <cmath>
#include <limits>

namespace {

constexpr int kMaxLengthTerms = 10;
constexpr double kUnitSpinBoxLimit = 999999999999.0;
constexpr double kPointsPerInch = 72.0;

// In the order they are tried, so that "pt" wins over "p" and "mm" over "m".
struct UnitName {
    const char* mName;
    // Passed to GetUnitFactor, so it must follow that function's numbering and not the row's
    // position here.
    int32_t mIndex;
};
const UnitName kUnitNames[] = {{"pt", 0}, {"p", 1}, {"in", 2}, {"cm", 3},
                               {"mm", 4}, {"m", 5}, {"ft", 6}};

bool IsBlank(QChar c) {
    return c.isSpace();
}

bool IsOperator(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') ||
           c == QLatin1Char('/');
}

void SkipBlanks(const QString& text, int& i) {
    while (i < text.size() && IsBlank(text[i]))
        ++i;
}

// The number at i: sign, digits, one separator, digits.
QString ReadNumber(const QString& text, int& i) {
    const int start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // isDigit() also accepts digits of other scripts; the limit keeps to ASCII, which the C locale
    // conversion reads.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(',')))
        ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    return text.mid(start, i - start);
}

enum class UnitMatch { None, Full, Partial };

// Moves i only on a full match and then gives the table's lower-case spelling, which FactorOfUnit
// compares exactly. Partial means that all the remaining text begins some name: in "2 i" the "i"
// may become "in".
UnitMatch ReadUnit(const QString& text, int& i, QString& unit) {
    const QStringRef rest = text.midRef(i);
    for (const UnitName& candidate : kUnitNames) {
        const QLatin1String name(candidate.mName);
        if (rest.startsWith(name, Qt::CaseInsensitive)) {
            unit = QString(name);
            i += name.size();
            return UnitMatch::Full;
        }
    }
    for (const UnitName& candidate : kUnitNames) {
        const QString name = QLatin1String(candidate.mName);
        if (!rest.isEmpty() && name.startsWith(rest, Qt::CaseInsensitive))
            return UnitMatch::Partial;
    }
    return UnitMatch::None;
}

double FactorOfUnit(const QString& unit, double defaultFactor) {
    for (const UnitName& candidate : kUnitNames) {
        if (unit == QLatin1String(candidate.mName))
            return GetUnitFactor(candidate.mIndex);
    }
    return defaultFactor;
}

} // namespace

QValidator::State ParseLengthTerms(const QString& text, QVector<GQUILengthTerm>& terms) {
    terms.clear();
    int i = 0;
    while (i < text.size()) {
        // Each pass reads one term; a term that reads nothing means a character fits nowhere.
        const int start = i;
        GQUILengthTerm term;
        // A leading sign is taken as the operator, so "-5" becomes operator '-' with number 5; in
        // "2 * -5" the '-' stays in the number.
        if (IsOperator(text[i]))
            term.mOperator = text[i++];
        SkipBlanks(text, i);
        term.mNumber = ReadNumber(text, i);
        SkipBlanks(text, i);
        const UnitMatch unit = ReadUnit(text, i, term.mUnit);
        if (unit == UnitMatch::Partial) {
            // The rest of the text is the start of a unit name.
            if (i == start)
                return terms.size() < kMaxLengthTerms ? QValidator::Intermediate
                                                      : QValidator::Invalid;
            if (terms.size() == kMaxLengthTerms)
                return QValidator::Invalid;
            terms.append(term);
            return QValidator::Intermediate;
        }
        SkipBlanks(text, i);
        // An eleventh term makes the text invalid, and the ten already read stay in terms. An
        // operator alone still counts as a term.
        if (i == start || terms.size() == kMaxLengthTerms)
            return QValidator::Invalid;
        terms.append(term);
    }
    return QValidator::Acceptable;
}

// Goes strictly from left to right without precedence: "1in + 2in * 3" is 9in, or 648 points.
// unitWritten notes that some term so far named a unit; converted notes that running is a real
// length and no longer a plain number counted in the default unit.
double EvaluateLengthTerms(const QVector<GQUILengthTerm>& terms, double defaultUnitFactor) {
    double running = 0.0;
    bool unitWritten = false;
    bool converted = false;
    for (const GQUILengthTerm& term : terms) {
        // An operator with nothing after it ends up here, so "1in +" is still 72 points.
        if (term.mNumber.isEmpty())
            break;
        QString number = term.mNumber;
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        double n = QLocale::c().toDouble(number, &ok);
        if (!ok)
            n = 0.0;
        if (!term.mUnit.isEmpty())
            unitWritten = true;
        const double factor = FactorOfUnit(term.mUnit, defaultUnitFactor);
        const QChar op = term.mOperator;
        if (op.isNull() || op == QLatin1Char('+') || op == QLatin1Char('-')) {
            running += (op == QLatin1Char('-') ? -n : n) * factor;
            if (unitWritten)
                converted = true;
        } else if (op == QLatin1Char('*')) {
            if (converted || !unitWritten) {
                running *= n;
            } else {
                // Takes the default unit back out and applies the written one: "3 * 2in" gives 3 *
                // 72 * 2 = 432 points, whatever the default unit is.
                running = running / defaultUnitFactor * factor * n;
                converted = true;
            }
        } else if (n != 0.0) {
            if (converted || !unitWritten) {
                running /= n;
            } else {
                // "2 / 4in" is half an inch, 36 points.
                running = running / defaultUnitFactor / n * factor;
                converted = true;
            }
        }
    }
    return running;
}

// --- GQUIIntSpinBox ---------------------------------------------------------------------------

GQUIIntSpinBox::GQUIIntSpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

GQUIIntSpinBox::~GQUIIntSpinBox() = default;

QValidator::State GQUIIntSpinBox::validate(QString& text, int& position) const {
    QString rest = text;
    if (!prefix().isEmpty() && rest.startsWith(prefix()))
        rest.remove(0, prefix().size());
    if (!suffix().isEmpty() && rest.endsWith(suffix()))
        rest.chop(suffix().size());
    const QValidator::State state = ValidateIntText(rest, minimum(), maximum());
    text = prefix() + rest + suffix();
    position = qBound(0, position, text.size());
    return state;
}

void GQUIIntSpinBox::fixup(QString& text) const {
    text = FixupIntText(text, minimum(), maximum());
}

// --- GQUIUnitSpinBox --------------------------------------------------------------------------

int32_t GQUIUnitSpinBox::DecimalsForUnitFactor(double factor) {
    // About 2.83 for mm and 72 for an inch give 4 decimals; about 28.35 for cm gives 3.
    if (factor <= 3.0 || factor >= kPointsPerInch)
        return 4;
    return 3;
}

GQUIUnitSpinBox::GQUIUnitSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(DecimalsForUnitFactor(GetDefaultUnitFactor()));
    setRange(-kUnitSpinBoxLimit, kUnitSpinBoxLimit);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Without tracking, valueChanged waits for Enter or lost focus instead of firing at each key,
    // so half-typed lengths are not announced.
    setKeyboardTracking(false);
    Connect(kLengthUnitChangedMessageId);
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &GQUIUnitSpinBox::Editing);
}

GQUIUnitSpinBox::~GQUIUnitSpinBox() {
    Disconnect(kLengthUnitChangedMessageId);
}

QValidator::State GQUIUnitSpinBox::validate(QString& text, int&) const {
    QVector<GQUILengthTerm> terms;
    const QValidator::State state = ParseLengthTerms(text, terms);
    // Typing a text that can be a length leaves text mode; the forced text itself does not, even
    // if it would parse.
    if (mTextMode && state != QValidator::Invalid && text != mForcedText)
        mTextMode = false;
    return state;
}

double GQUIUnitSpinBox::valueFromText(const QString& text) const {
    if (mTextMode)
        return 0.0;
    QVector<GQUILengthTerm> terms;
    ParseLengthTerms(text, terms);
    const double points = EvaluateLengthTerms(terms, GetDefaultUnitFactor());
    if (!std::isfinite(points))
        return 0.0;
    const double scale = std::pow(10.0, decimals());
    const double rounded = std::round(points * scale) / scale;
    return std::isfinite(rounded) ? rounded : points;
}

QString GQUIUnitSpinBox::textFromValue(double value) const {
    if (mTextMode)
        return mForcedText;
    const double factor = GetDefaultUnitFactor();
    // 36 points in inches are written with 5 decimals as 0.50000 and trimmed to 0.5.
    const int shown = decimals() + (factor > 3.0 ? 1 : 0);
    QString text = QLocale::c().toString(value / factor, 'f', shown);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value rounds to "-0.0000" and is trimmed to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text + QLatin1Char(' ') + QStringFromGString(GetDefaultUnitAbbreviation());
}

void GQUIUnitSpinBox::Receive(int32_t, const GEmptyMessage&) {
    // Only the drawing changes: a host must not hear of a length nobody edited.
    const GQUISignalBlocker blocker(this);
    // Read before setDecimals, which rounds the current value to the new number of decimals.
    const double points = value();
    const double factor = GetDefaultUnitFactor();
    setSingleStep(factor);
    setDecimals(DecimalsForUnitFactor(factor));
    setValue(points);
}

void GQUIUnitSpinBox::clear() {
    // The value goes first: its change signal runs Editing, which would switch text mode off
    // again.
    setValue(0.0);
    EnterTextMode(QString());
}

void GQUIUnitSpinBox::forceValue(double inValue) {
    if (std::isnan(inValue)) {
        EnterTextMode(QStringLiteral("nan"));
        return;
    }
    mTextMode = false;
    setValue(inValue);
    lineEdit()->setText(textFromValue(value()));
}

void GQUIUnitSpinBox::forceText(QString inValue) {
    bool ok = false;
    // A text that reads as a number is taken as points, not as the user's unit.
    const double number = inValue.toDouble(&ok);
    if (ok && !std::isnan(number)) {
        forceValue(number);
        return;
    }
    EnterTextMode(inValue);
}

void GQUIUnitSpinBox::EnterTextMode(const QString& text) {
    mTextMode = true;
    mForcedText = text;
    lineEdit()->setText(text);
}

void GQUIUnitSpinBox::timerEvent(QTimerEvent* event) {
    // While listeners of ValueChanged run, timer events are swallowed, so a slot that runs its own
    // event loop cannot set off auto-repeat steps.
    if (mInEditing) {
        event->accept();
        return;
    }
    QDoubleSpinBox::timerEvent(event);
}

QAbstractSpinBox::StepEnabled GQUIUnitSpinBox::stepEnabled() const {
    // StepNone also turns off stepping by arrow keys and wheel.
    if (buttonSymbols() == QAbstractSpinBox::NoButtons)
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void GQUIUnitSpinBox::Editing(double) {
    mTextMode = false;
    // Saved and restored, so a nested change does not clear the flag while the outer one is still
    // being announced.
    const bool wasEditing = mInEditing;
    mInEditing = true;
    emit ValueChanged(value());
    mInEditing = wasEditing;
}
