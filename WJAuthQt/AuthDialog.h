#pragma once

// The sign-in window: asks the server for its authentication methods, offers a user-name and
// password form and one link per identity provider, runs every exchange on a worker thread and
// passes the session id of a successful sign-in on.

#include "WJAuthQt/SignInError.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class A_TProxy;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QMovie;

namespace WJAuthQt {

class ClickableLabel;
class RetrieveAuthenticationMethodsWorker;
class ValidatePasswordWorker;
class ValidateSSOWorker;

class AuthDialog : public QDialog {
    Q_OBJECT
public:
    // The Caps Lock state as the window system reports it: 1 when toggled on and not held.
    using CapsLockProbe = std::function<int()>;

    AuthDialog(QWidget* parent, A_TProxy* proxy, const QString& server);
    ~AuthDialog() override;

    void setIcon(const QIcon& icon);

    // The probe every dialog asks; an empty one restores the window system's.
    static void SetCapsLockProbe(CapsLockProbe probe);
    // The window system's answer: Xlib's keyboard indicator on xcb, else off.
    static int SystemCapsLockState();

    ValidateSSOWorker* ssoWorker() const { return m_ssoWorker; }

signals:
    void emitSessionID(const QString& sessionid);

public slots:
    void slotAcceptLogin();
    void slotForgotPassword();
    void slotConnectionFailed();
    void slotSSOFailed(WJAuthQt::SignInError error);
    void slotSignInFailed(WJAuthQt::SignInError error);
    void slotCheckTooltip();
    void addAuthMethods(QVector<QMap<QString, QString>> authenticationFlavors);
    void busyOff();
    void enableOKButton(const QString& username = QString());
    void receiveSessionID(const QString& sessionid);
    void ssoLogin(QVariant meth);
    bool eventFilter(QObject* obj, QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateWidgets();
    void ConnectToServer(const QString& server);
    void ShowForm(bool visible);
    void ShowSignOn(bool visible);
    void StartBusy();
    void ShowFailure(const QString& text, const QString& informative);
    void StopWorkers();

    QLabel* m_userNameLabel = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLabel* m_busyLabel = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    ClickableLabel* m_forgotPassword = nullptr;
    QFrame* m_separator = nullptr;
    QWidget* m_ssoGroup = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    RetrieveAuthenticationMethodsWorker* m_methodsWorker = nullptr;
    ValidatePasswordWorker* m_passwordWorker = nullptr;
    ValidateSSOWorker* m_ssoWorker = nullptr;
    A_TProxy* m_proxy;
    QString m_server;
    QMovie* m_busy = nullptr;
    QList<ClickableLabel*> m_ssoLinks;
    bool m_closed = false;
};

} // namespace WJAuthQt
