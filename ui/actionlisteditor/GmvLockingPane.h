#pragma once

#include "core/containers/GObserverT.h"

#include <QWidget>

#include <cstdint>

class GBuffer;
class GmActionList;
class GmtActionListEditorTool;
class GvvLineEditWithVariable;
class QLabel;
class QPushButton;
class QRadioButton;

// The page on which the user locks the edited action list and sets its password. Every change
// of the level goes through the list's own password check; a password that passed is kept as the
// window's unlock token in the editor security.
class GmvLockingPane : public QWidget, public GObserverT<> {
    Q_OBJECT

public:
    GmvLockingPane(QWidget* parent, GmtActionListEditorTool* tool);
    ~GmvLockingPane() override;

    // Asked before the window accepts: false keeps the window open.
    virtual bool ConfirmLockSettings();
    // 0 not locked, 2 partially locked, 1 locked; 0 when no radio button is on.
    int32_t GetSelectedLockLevel() const;

    void Changed(GSubjectT<>* subject) override;

    QRadioButton* GetNotLockedButton() const { return mNotLocked; }
    QRadioButton* GetPartiallyLockedButton() const { return mPartiallyLocked; }
    QRadioButton* GetLockedButton() const { return mLocked; }
    GvvLineEditWithVariable* GetPasswordField() const { return mPassword; }
    GvvLineEditWithVariable* GetConfirmField() const { return mConfirm; }
    QPushButton* GetApplyButton() const { return mApply; }
    QLabel* GetErrorText() const { return mErrorText; }
    QLabel* GetErrorIcon() const { return mErrorIcon; }

private slots:
    void LockLevelClicked();
    void ApplyPressed();
    void UpdateApplyEnabling();

private:
    void UpdateLockingView();
    bool ApplyPassword(const GBuffer& check, const GBuffer& password);
    bool ApplyLockLevel(const GBuffer& password, int32_t level);
    void ShowUnlockPassword();
    void ShowLockLevel();
    void ShowWrongPassword();
    void StoreUnlockToken(const GBuffer& password);
    bool IsLockChosen() const;
    GmActionList& List() const;

    GmtActionListEditorTool* mTool;
    QRadioButton* mNotLocked;
    QRadioButton* mPartiallyLocked;
    QRadioButton* mLocked;
    GvvLineEditWithVariable* mPassword;
    GvvLineEditWithVariable* mConfirm;
    QPushButton* mApply;
    QLabel* mPasswordLabel;
    QLabel* mConfirmLabel;
    QLabel* mErrorText;
    QLabel* mErrorIcon;
};
