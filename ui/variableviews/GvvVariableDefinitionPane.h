/*
 * Declares a widget that edits one variable's definition through Qt child editors and a shared
 * editor tool. Edits come in through the public slots, while a rename arrives through Update with
 * the old and the new name. The getters expose the child editors as raw pointers and hand over no
 * ownership.
 */
#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"

#include <QIcon>
#include <QWidget>

class GvVariable;
class GvVariableSetEditorTool;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Edits the definition of one variable: name, user-readable name, source type, result type,
// default unit and description. Every change goes into the set at once.
class GvvVariableDefinitionPane : public QWidget, public GObserverT<GString, GString> {
    Q_OBJECT
public:
    GvvVariableDefinitionPane(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                              QWidget* parent);
    ~GvvVariableDefinitionPane() override;

    void ReadVariable(const GvVariable& variable);
    // -1 takes the result type shown now.
    void FillResultTypes(int32_t resultType);
    void UpdateUnitVisibility();
    // Returns a reference to the member, so a caller that needs the name after a rename or after
    // the pane is gone has to copy it.
    const GString& GetName() const { return mName; }

    QLineEdit* GetNameEdit() const { return mNameEdit; }
    QLineEdit* GetUserReadableNameEdit() const { return mUserReadableNameEdit; }
    QComboBox* GetSourceTypeCombo() const { return mSourceTypeCombo; }
    QComboBox* GetResultTypeCombo() const { return mResultTypeCombo; }
    QComboBox* GetUnitCombo() const { return mUnitCombo; }
    QPlainTextEdit* GetDescriptionEdit() const { return mDescriptionEdit; }

    // The set: a variable was renamed.
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& oldName,
                const GString& newName) override;

public slots:
    void NameChanged();
    void UserReadableNameChanged(const QString& inUserReadableName);
    void VariableResultTypeChanged(int inIndex);
    void VariableSourceTypeChanged(int inIndex);
    void VariableDefaultUnitChanged(int inIndex);
    void DescriptionChanged();

private:
    GSmartPtr<GvVariableSetEditorTool> mTool;
    // The pane keeps the variable's name and no handle to it, which is why it has to follow
    // renames to go on addressing the same variable.
    GString mName;
    QIcon mProblemIcon;
    QLineEdit* mNameEdit;
    QLineEdit* mUserReadableNameEdit;
    QComboBox* mSourceTypeCombo;
    QComboBox* mResultTypeCombo;
    QLabel* mUnitLabel;
    QComboBox* mUnitCombo;
    QPlainTextEdit* mDescriptionEdit;
};
