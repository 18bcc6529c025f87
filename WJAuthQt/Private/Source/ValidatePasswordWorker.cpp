#include "WJAuthQt/ValidatePasswordWorker.h"

#include "QJServer/A_TProxy.h"
#include "WJAuthQt/Private/Source/SignInFailure.h"
#include "ZQTypes/zq_tdict.h"

#include <QDebug>

namespace WJAuthQt {

ValidatePasswordWorker::ValidatePasswordWorker(A_TProxy* proxy, const QString& userName,
                                               const QString& password)
    : m_userName(userName), m_password(password), m_proxy(proxy) {}

ValidatePasswordWorker::~ValidatePasswordWorker() = default;

void ValidatePasswordWorker::setUserName(const QString& userName) {
    m_userName = userName;
}

void ValidatePasswordWorker::setPassword(const QString& password) {
    m_password = password;
}

void ValidatePasswordWorker::run() {
    try {
        const ZQ_TDict answer = m_proxy->Login(ZQ_TString(m_userName.toUtf8().constData()),
                                               ZQ_TString(m_password.toUtf8().constData()));
        const auto& session = *static_cast<const ZQ_TString*>(
            ZQ_IInterface::CastChecked(&answer.Get("session.id"), "ZQ_TString"));
        emit emitSessionID(QString::fromUtf8(session.GetUTF8()));
        qInfo().noquote() << "Signed in to" << QString::fromUtf8(m_proxy->GetHost().GetUTF8())
                          << "as" << m_userName;
    } catch (...) {
        emit emitFailure(
            MapSignInFailure(std::current_exception(), false, "Login failed:", "Login failed : "));
    }
}

} // namespace WJAuthQt
