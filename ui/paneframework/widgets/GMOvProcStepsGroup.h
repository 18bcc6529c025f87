#pragma once

#include "core/text/GBuffer.h"
#include "ui/variableviews/GvvVariableChooser.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QString>
#include <QWidget>

class GMOvMutatorComboBoxWithCustomValue;

// The processing-steps group of an optional-content layer: one of the seven groups, or any other
// text (or a variable) under "Custom".
class GMOvProcStepsGroup : public QWidget,
                           public GvvVariableChooser,
                           public GvvVariablesEnablerClient {
    Q_OBJECT

public:
    explicit GMOvProcStepsGroup(QWidget* parent);
    ~GMOvProcStepsGroup() override;

    // UTF-8.
    void GetGroup(GBuffer& group) const;
    void SetGroup(const GBuffer& group);
    bool IsCustomGroup() const;

    void SetVariable(const QString& name) override;
    void SetVariablesEnabled(bool on) override;

    GMOvMutatorComboBoxWithCustomValue* GetCombo() const { return mCombo; }

signals:
    void GroupChanged();
    void VariableChanged(const QString& inVariableName);

private:
    // A group is bound to a variable only while the pane's switch is on and "Custom" is current.
    void UpdateVariableMode();

    bool mVariablesEnabled = false;
    GMOvMutatorComboBoxWithCustomValue* mCombo;
};
