#pragma once

// Collects the session id the sign-in dialog obtains, on the user-interface thread.

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class A_TProxy;

namespace WJAuthQt {

class AuthInterface : public QObject {
    Q_OBJECT
public:
    // Registers the library's resource bundle; the proxy stays the caller's.
    AuthInterface(A_TProxy* proxy, const std::string& serverName);
    ~AuthInterface() override;

    A_TProxy* GetProxy() const { return m_proxy; }
    const std::string& GetServerName() const { return m_serverName; }
    const std::optional<std::string>& GetSessionId() const { return m_sessionId; }
    void ClearSessionId() { m_sessionId.reset(); }

public slots:
    void receiveSessionID(const QString& sessionId);

private:
    std::string m_serverName;
    std::optional<std::string> m_sessionId;
    A_TProxy* m_proxy;
};

} // namespace WJAuthQt
