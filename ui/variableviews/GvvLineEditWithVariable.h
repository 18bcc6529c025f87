#pragma once

#include "ui/GQUILineEditWithWidgets.h"
#include "ui/variableviews/GvvDisableableVariablesEnablerClient.h"
#include "ui/variableviews/GvvVariableChooser.h"

#include <QString>

class GvvSetVariableButton;
class GvvVariableNameButton;

// A line edit for a plain text that can show a bound variable instead: the name button on the
// left takes the text's place, the "[ ]" button on the right starts a binding. Binding never
// changes the plain text; the pane hears of bindings through VariableChanged.
class GvvLineEditWithVariable : public GQUILineEditWithWidgets,
                                public GvvVariableChooser,
                                public GvvDisableableVariablesEnablerClient {
    Q_OBJECT

public:
    explicit GvvLineEditWithVariable(QWidget* parent = nullptr);
    ~GvvLineEditWithVariable() override;

    void SetVariable(const QString& name) override;
    void ApplyVariablesEnabled(bool enabled) override;

    // The bound name while the name button shows; empty while variables are off, although the
    // name is kept.
    QString GetVariableId() const;
    // Under the same test, the text the name button shows.
    QString GetVariableDisplayName() const;

    GvvVariableNameButton* GetNameButton() const { return mNameButton; }
    GvvSetVariableButton* GetSetVariableButton() const { return mSetVariableButton; }

    // On (the default), the variable buttons are made as children of the edit; off, they are
    // made as windows and the edit takes them in. Both give the same look.
    static void SetButtonsBornAsChildren(bool on);

signals:
    void VariableChanged(const QString& name);

public slots:
    void SetVariableClicked();
    void ChangeVariableClicked();

private:
    void ShowBound();
    void ShowUnbound(bool setButtonShown);

    GvvSetVariableButton* mSetVariableButton;
    GvvVariableNameButton* mNameButton;
    // The echo mode the field shows its own text in (a password field's stays masked), put back
    // when a variable no longer stands for it.
    EchoMode mUnboundEchoMode = Normal;
};
