#pragma once

#include "ui/GQUIWindow.h"

class GBuffer;
class GString;
class QLineEdit;

// Modal dialogs that ask for a new password twice or for one password. They never see a stored
// password: checking what was typed is the caller's business.
class GQUICreatePasswordDialog : public GQUIWindow {
    Q_OBJECT

public:
    GQUICreatePasswordDialog(const GString& title, const GString& prompt);
    ~GQUICreatePasswordDialog() override;

    QSize sizeHint() const override;
    bool IsAccepted() const { return mAccepted; }
    QLineEdit* GetPasswordField() const { return mPassword; }
    QLineEdit* GetConfirmationField() const { return mConfirmation; }

public slots:
    void Accept();
    void Reject();

private:
    bool mAccepted = false;
    QLineEdit* mPassword;
    QLineEdit* mConfirmation;
};

class GQUIPasswordWindow : public GQUIWindow {
    Q_OBJECT

public:
    GQUIPasswordWindow(const GString& title, const GString& prompt);
    ~GQUIPasswordWindow() override;

    QSize sizeHint() const override;
    bool IsAccepted() const { return mAccepted; }
    QLineEdit* GetPasswordField() const { return mPassword; }

public slots:
    void Accept();
    void Reject();

private:
    bool mAccepted = false;
    QLineEdit* mPassword;
};

// Asks until both entries match or the user cancels (then false and an empty text). Two empty
// entries match.
bool CreatePassword(const GString& title, const GString& prompt, GString& password);
bool EnterPassword(const GString& title, const GString& prompt, GString& password);
// The typed text as ASCII bytes.
bool EnterPasswordBytes(const GString& title, const GString& prompt, GBuffer& password);

// The width a password dialog needs beyond its title.
constexpr int kPasswordTitleMargin = 80;
constexpr int kPasswordIconSize = 40;
