#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "ui/variableviews/GvvVariableChooser.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QString>
#include <QWidget>

class GvvLineEditWithVariable;
class QComboBox;

// One of a list of predefined texts, or any other text typed under "Custom", which a pane with
// variables switched on can also bind to a variable. With n listed values the combo box holds
// the values at 0 to n - 1, a separator at n and "Custom" at n + 1; the line edit shows only
// while the separator or "Custom" is current. An empty list gives no combo box at all, only the
// line edit.
class GMOvMutatorComboBoxWithCustomValue : public QWidget,
                                           public GvvVariablesEnablerClient,
                                           public GvvVariableChooser {
    Q_OBJECT

public:
    GMOvMutatorComboBoxWithCustomValue(const GTable<GString>& values, QWidget* parent);
    ~GMOvMutatorComboBoxWithCustomValue() override;

    // Only for a widget built with a non-empty list.
    int GetCurrentIndex() const;
    void SetCurrentIndex(int index);

    bool IsCustom() const;
    // The listed value, or the line edit's text while custom.
    void GetValue(GString& value) const;
    // The first listed value equal to the text (case-sensitive) is selected and the line edit
    // left alone; any other text selects "Custom" and goes into the line edit.
    void SetValue(const GString& text);

    void SetVariable(const QString& name) override;
    void SetVariablesEnabled(bool enabled) override;

    QComboBox* GetComboBox() const { return mComboBox; }
    GvvLineEditWithVariable* GetLineEdit() const { return mLineEdit; }

signals:
    void currentIndexChanged(int index);
    void textChanged(const QString& text);
    void VariableChanged(const QString& inVariableName);

private:
    // The line edit offers variables only while the pane's switch is on and the value is custom.
    void UpdateLineEditVariableMode();

    bool mVariablesEnabled = false;
    GTable<GString> mValues;
    QComboBox* mComboBox = nullptr;
    GvvLineEditWithVariable* mLineEdit = nullptr;
};
