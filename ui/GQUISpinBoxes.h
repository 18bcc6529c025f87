#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <QValidator>

#include <cstdint>

// An integer field over the full 32-bit range with the rule of GQUIIntValidator; a prefix and
// suffix are judged without, and put back.
class GQUIIntSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit GQUIIntSpinBox(QWidget* parent = nullptr);
    ~GQUIIntSpinBox() override;

    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
};

// One term of a length typed into a GQUIUnitSpinBox: "+ 2mm", "* 3", "1in".
struct GQUILengthTerm {
    QChar mOperator;  // null, '+', '-', '*' or '/'
    QString mNumber;  // sign, digits, point or comma; may be empty
    QString mUnit;    // lower case; empty when none was written
};

// Reads up to ten terms, each an optional operator, a number and an optional unit (pt, p, in, cm,
// mm, m, ft, any case), with blanks anywhere between; the reading is linear in the text. Answers
// acceptable when the whole text is terms, intermediate when it ends in the start of a unit name,
// else invalid; terms holds what was read before the first character that fits nowhere.
QValidator::State ParseLengthTerms(const QString& text, QVector<GQUILengthTerm>& terms);
// The length of the terms in points: a number without a unit is in the default unit; terms add up
// unless an operator says otherwise; a factor or divisor after a plain number gives the unit
// to what came before; division by zero is skipped; the first term without a number ends it.
double EvaluateLengthTerms(const QVector<GQUILengthTerm>& terms, double defaultUnitFactor);

// A length field. Its value is in points; it shows and reads the user's unit and accepts other
// units and a little arithmetic ("1in + 2mm"). It can show a text instead of a number (a variable
// name); a committed change is announced once by ValueChanged. A change of the user's unit
// redraws the field in the new unit without announcing anything: the length itself stays.
class GQUIUnitSpinBox : public QDoubleSpinBox, public GReceiver<GEmptyMessage> {
    Q_OBJECT

public:
    explicit GQUIUnitSpinBox(QWidget* parent = nullptr);
    ~GQUIUnitSpinBox() override;

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

    bool IsTextMode() const { return mTextMode; }
    void Receive(int32_t id, const GEmptyMessage& message) override;

    // Decimals kept for a value in points with the unit of that many points per unit.
    static int32_t DecimalsForUnitFactor(double factor);

signals:
    void ValueChanged(double inValue);

public slots:
    void clear() override;
    virtual void forceValue(double inValue);
    virtual void forceText(QString inValue);

protected:
    void timerEvent(QTimerEvent* event) override;
    StepEnabled stepEnabled() const override;

private slots:
    void Editing(double value);

private:
    void EnterTextMode(const QString& text);

    bool mInEditing = false;
    mutable bool mTextMode = false;
    QString mForcedText;
};
