#pragma once

// Asks the server on a thread of its own which authentication methods it offers.

#include "ZQTypes/zq_tstring.h"

#include <QMap>
#include <QString>
#include <QThread>
#include <QVector>

class A_TProxy;
class ZQ_TArray;

namespace WJAuthQt {

using AuthMethodList = QVector<QMap<QString, QString>>;

class RetrieveAuthenticationMethodsWorker : public QThread {
    Q_OBJECT
public:
    RetrieveAuthenticationMethodsWorker(A_TProxy* proxy, const QString& serverName);
    ~RetrieveAuthenticationMethodsWorker() override;

    // One map per method: its text entries, and those of dictionaries one level down.
    static AuthMethodList FlattenMethods(const ZQ_TArray& methods);

signals:
    void emitAuthMethods(QVector<QMap<QString, QString>> methods);
    void emitFailure();

protected:
    void run() override;

private:
    A_TProxy* m_proxy;
    ZQ_TString m_serverName;
};

} // namespace WJAuthQt
