#pragma once

// Signs in with user name and password on a thread of its own.

#include "WJAuthQt/SignInError.h"

#include <QString>
#include <QThread>

class A_TProxy;

namespace WJAuthQt {

class ValidatePasswordWorker : public QThread {
    Q_OBJECT
public:
    ValidatePasswordWorker(A_TProxy* proxy, const QString& userName, const QString& password);
    ~ValidatePasswordWorker() override;

    void setUserName(const QString& userName);
    void setPassword(const QString& password);

signals:
    void emitSessionID(const QString& sessionID);
    void emitFailure(WJAuthQt::SignInError error);

protected:
    void run() override;

private:
    QString m_userName;
    QString m_password;
    A_TProxy* m_proxy;
};

} // namespace WJAuthQt
