#pragma once

// Asks the server over HTTPS for a password-reset e-mail for an internal account, and shows the
// confirmation in place of the form or a failure message.

#include <QDialog>
#include <QList>
#include <QSslError>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QNetworkReply;

namespace WJAuthQt {

class ForgotPasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResetTimeout = 180000;

    ForgotPasswordDialog(QWidget* parent, const QString& server);
    ~ForgotPasswordDialog() override;

    // The reset request's form body: email, lang and lnk, every reserved byte percent-encoded.
    static QByteArray ResetBody(const QString& nameOrEmail);
    // The time-out of the reset request; tests shorten it.
    void setResetTimeout(int milliseconds) { m_resetTimeout = milliseconds; }

public slots:
    void sslErrorOccured(QNetworkReply* reply, QList<QSslError> errors);

private slots:
    void slotResetPassword();

private:
    // The failure's detail, or none when the server took the request.
    bool SendReset(QString& detail);
    void ShowSent();

    QLabel* m_infoLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QString m_server;
    int m_resetTimeout = kResetTimeout;
};

} // namespace WJAuthQt
