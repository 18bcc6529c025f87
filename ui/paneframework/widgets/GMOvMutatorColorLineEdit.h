#pragma once

#include "ui/variableviews/GvvDisableableVariablesEnablerClient.h"
#include "ui/variableviews/GvvVariableChooser.h"

#include <QString>
#include <QWidget>

class GQUIDoubleValidator;
class GvvLineEditWithVariable;

// One percentage (0 to 100 with two decimals unless the bounds are changed) that can stand for
// a variable. A confirmed edit (Return or leaving the field with an acceptable text) announces
// the number; setting a value announces nothing and leaves a text showing the same number alone,
// so a refresh never disturbs the cursor of a field being edited.
class GMOvMutatorColorLineEdit : public QWidget,
                                 public GvvDisableableVariablesEnablerClient,
                                 public GvvVariableChooser {
    Q_OBJECT

public:
    explicit GMOvMutatorColorLineEdit(QWidget* parent);
    ~GMOvMutatorColorLineEdit() override;

    void SetValue(double value);
    // The text read as a number; 0 when it is none.
    double GetValue() const;
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);

    void SetVariable(const QString& name) override;
    // The requested state goes to the inner field, which shows variables unless it is switched
    // off for them.
    void SetVariablesEnabled(bool enabled) override;
    void ApplyVariablesEnabled(bool enabled) override;

    GvvLineEditWithVariable* GetLineEdit() const { return mField; }

signals:
    void valueChanged(double value);
    void VariableChanged(const QString& inVariableName);

private slots:
    void OnTextEdited();

private:
    GvvLineEditWithVariable* mField = nullptr;
    GQUIDoubleValidator* mValidator = nullptr;
};
