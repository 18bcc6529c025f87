/*
 * Puts a line edit that can hold a variable into a one-widget row and converts between its text
 * and a double. Reading a value and announcing an edit use the same conversion, so both see the
 * same number. Finished edits come out as valueChanged, bindings are relayed from the inner field,
 * and the switches for variables are passed down to it.
 */
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"

#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>

namespace {

constexpr double kColorLineEditMaximum = 100.0;
constexpr int32_t kColorLineEditDecimals = 2;
// Numeric variables only.
constexpr int32_t kColorLineEditResultType = 0;

// The text as a number in the C locale; 0 when it is none.
double ColorLineEditNumber(const QString& text, bool* isNumber = nullptr) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (isNumber)
        *isNumber = ok;
    return ok ? number : 0.0;
}

} // namespace

GMOvMutatorColorLineEdit::GMOvMutatorColorLineEdit(QWidget* parent) : QWidget(parent) {
    mField = new GvvLineEditWithVariable(this);
    mField->setObjectName(QStringLiteral("colorLineEdit"));
    // QLineEdit::setValidator takes no ownership, so the field is made the validator's parent.
    mValidator =
        new GQUIDoubleValidator(0.0, kColorLineEditMaximum, kColorLineEditDecimals, mField);
    mField->setValidator(mValidator);
    mField->SetResultType(kColorLineEditResultType);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mField);
    row->addStretch(1);
    connect(mField, SIGNAL(editingFinished()), this, SLOT(OnTextEdited()));
    connect(mField, SIGNAL(VariableChanged(const QString&)), this,
            SIGNAL(VariableChanged(const QString&)));
}

GMOvMutatorColorLineEdit::~GMOvMutatorColorLineEdit() = default;

void GMOvMutatorColorLineEdit::SetValue(double value) {
    const int32_t decimals = mValidator->GetDecimals();
    const QString text = QString::number(value, 'f', decimals);
    // Both numbers are compared as text with the validator's decimals: with two, a field reading
    // "50" stays as it is for 50.001, while 50.006 writes "50.01". Without isNumber an empty field
    // would pass for 0, and SetValue(0) would leave it empty.
    bool isNumber = false;
    const double current = ColorLineEditNumber(mField->text(), &isNumber);
    if (!isNumber || QString::number(current, 'f', decimals) != text)
        mField->setText(text);
}

double GMOvMutatorColorLineEdit::GetValue() const {
    return ColorLineEditNumber(mField->text());
}

void GMOvMutatorColorLineEdit::SetMinimum(double minimum) {
    mValidator->SetMinimum(minimum);
}

void GMOvMutatorColorLineEdit::SetMaximum(double maximum) {
    mValidator->SetMaximum(maximum);
}

void GMOvMutatorColorLineEdit::SetVariable(const QString& name) {
    mField->SetVariable(name);
}

void GMOvMutatorColorLineEdit::SetVariablesEnabled(bool enabled) {
    mField->SetVariablesEnabled(enabled);
}

void GMOvMutatorColorLineEdit::ApplyVariablesEnabled(bool enabled) {
    // An inner field switched off for variables gets false whatever is asked here.
    mField->ApplyVariablesEnabled(enabled && !mField->IsVariablesDisabled());
}

void GMOvMutatorColorLineEdit::OnTextEdited() {
    emit valueChanged(ColorLineEditNumber(mField->text()));
}
