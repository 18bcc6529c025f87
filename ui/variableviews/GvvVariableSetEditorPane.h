#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"

#include <QWidget>

class GvVariableSetEditorTool;
class GvvAuthorizePane;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The set's own properties: name, description and lock. The lock is an editing lock that a
// password lifts; it is no protection of the file's content.
class GvvVariableSetEditorPane : public QWidget, public GObserverT<> {
    Q_OBJECT
public:
    explicit GvvVariableSetEditorPane(QWidget* parent = nullptr);
    ~GvvVariableSetEditorPane() override;

    void SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool);
    void UpdateEnabling();

    QLineEdit* GetNameEdit() const { return mNameEdit; }
    QPlainTextEdit* GetDescriptionEdit() const { return mDescriptionEdit; }
    QComboBox* GetLocking() const { return mLocking; }
    QPushButton* GetPasswordButton() const { return mPassword; }
    GvvAuthorizePane* GetAuthorizePane() const { return mAuthorize; }

    void Update(GSubjectT<>* subject, int32_t code) override;

public slots:
    void NameChanged(const QString& inNewName);
    void DescriptionChanged();
    void LockingChanged();
    void ChangePassword();

private:
    // A new password from the user; false when cancelled or empty.
    bool AskNewPassword(class GString& password);

    GSmartPtr<GvVariableSetEditorTool> mTool;
    QLabel* mNameLabel;
    QLineEdit* mNameEdit;
    QLabel* mDescriptionLabel;
    QPlainTextEdit* mDescriptionEdit;
    QLabel* mPermissionLabel;
    QComboBox* mLocking;
    QPushButton* mPassword;
    GvvAuthorizePane* mAuthorize;
};
