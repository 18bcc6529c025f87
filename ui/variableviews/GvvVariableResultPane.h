#pragma once

#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvPredefinedResults.h"
#include "variables/GvValue.h"

#include <QValidator>
#include <QWidget>

#include <cstdint>
#include <memory>

class GQUIPaneHolder;
class GQUIUnitSpinBox;
class GvVariable;
class QComboBox;

// The description of a variable's value as a constant: its value in the result type, whether
// the user may type, and its predefined values. Rules and calculations give an empty value, free
// input and no list.
void GetConstantDescription(const GvVariable& variable, GvValue& value, bool& allowKeyboardInput,
                            GvvPredefinedList& list);

// The small editor of one variable's value: a line edit, a unit spin box, a Yes/No box or a box
// of the predefined values, as the variable needs. An impossible value is kept and shown in red
// with the reason as tool tip; ValueChanged follows every real change of the value.
class GvvVariableResultPane : public QWidget {
    Q_OBJECT
public:
    struct Description {
        int32_t ResultType = -1;
        GvValue DefaultValue;
        bool AllowKeyboardInput = true;
        GvvPredefinedList Predefined;
    };

    explicit GvvVariableResultPane(QWidget* parent = nullptr);
    ~GvvVariableResultPane() override;

    // Null gives a free text editor.
    void SetVariable(const GvVariable* variable, bool forceKeyboardInput);
    // Builds a new editor only when something differs; the current value stays.
    void SetDescription(const Description& description);
    void SetValue(const GvValue& value);
    GvValue GetValue() const { return mValue; }
    QWidget* GetEditor() const;
    GQUIPaneHolder* GetHolder() const { return mHolder; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();

public slots:
    void ValueChangedInternal();

private:
    QWidget* BuildEditor(const Description& description);
    void FillList(QComboBox* combo, const Description& description);
    QString DisplayText(const GvValue& value) const;
    bool SameValue(const GvValue& a, const GvValue& b) const;
    int FindItem(const QComboBox* combo, const GvValue& value) const;
    void InsertValueItem(QComboBox* combo, const GvValue& value);
    void ShowValue();
    void ShowValidity();
    bool IsInputAcceptable() const;
    QVariant ReadEditorValue() const;

    GQUIPaneHolder* mHolder;
    Description mDescription;
    GvValue mValue;
    bool mHasEditor = false;
    std::unique_ptr<GQUIUnitSpinBox> mFormatter;
};

// The validator of an editable box of predefined numbers: the listed texts and free numbers.
class PredefinedDoubleValidator : public GQUIDoubleValidator {
public:
    explicit PredefinedDoubleValidator(QComboBox* combo);
    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

private:
    QComboBox* mCombo;
};

// The validator of an editable box of predefined lengths: the listed texts and free lengths in
// the user's unit.
class PredefinedLengthValidator : public QValidator {
public:
    explicit PredefinedLengthValidator(QComboBox* combo);
    ~PredefinedLengthValidator() override;
    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    // The length (points) a text gives, defaultValue when it gives none.
    double ParseLength(const QString& text, double defaultValue = 0) const;

private:
    QComboBox* mCombo;
    std::unique_ptr<GQUIUnitSpinBox> mSpinBox;
};

// Acceptable when an item's text equals the text, Intermediate when one begins with it.
QValidator::State MatchComboItems(const QComboBox* combo, const QString& text);
