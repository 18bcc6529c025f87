#pragma once

// Signs in through an identity provider on a thread of its own: asks the server for the
// provider's address, opens it in the browser and waits for the server to report the session.

#include "WJAuthQt/SignInError.h"

#include <QList>
#include <QMap>
#include <QSslError>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>

class A_TProxy;
class QNetworkAccessManager;
class QNetworkReply;

namespace WJAuthQt {

class ValidateSSOWorker : public QThread {
    Q_OBJECT
public:
    // How long the server may take to name the identity provider's address.
    static constexpr int kAuthRequestTimeout = 180000;

    ValidateSSOWorker(A_TProxy* proxy, const QString& serverHost, const QVariant& method);
    ~ValidateSSOWorker() override;

    void setMethod(const QVariant& method);
    // Ends a run at its next look at the cancel check (the wait for the address, the proxy's
    // wait for the session); the next start clears it.
    void cancel();
    // The time-out of the address request; tests shorten it.
    void setAuthRequestTimeout(int milliseconds) { m_authRequestTimeout = milliseconds; }

signals:
    void emitSessionID(const QString& sessionID);
    void emitFailure(WJAuthQt::SignInError error);

public slots:
    void sslErrorOccured(QNetworkReply* reply, QList<QSslError> errors);

protected:
    void run() override;

private:
    // The identity provider's address, or none when the run ends without one (the failure
    // already reported, or the wait timed out or was cut short).
    std::optional<QString> RequestProviderAddress(const QString& key);

    A_TProxy* m_proxy;
    QString m_serverHost;
    QMap<QString, QVariant> m_method;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::atomic<bool> m_cancelled{false};
    int m_authRequestTimeout = kAuthRequestTimeout;
};

} // namespace WJAuthQt
