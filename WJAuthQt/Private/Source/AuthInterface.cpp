#include "WJAuthQt/AuthInterface.h"

#include "WJAuthQt/AuthResources.h"

namespace WJAuthQt {

AuthInterface::AuthInterface(A_TProxy* proxy, const std::string& serverName)
    : m_serverName(serverName), m_proxy(proxy) {
    RegisterAuthResources();
}

AuthInterface::~AuthInterface() = default;

void AuthInterface::receiveSessionID(const QString& sessionId) {
    m_sessionId = sessionId.toUtf8().toStdString();
}

} // namespace WJAuthQt
