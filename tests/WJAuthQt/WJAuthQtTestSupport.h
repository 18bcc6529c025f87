#pragma once

// What the sign-in library's tests share: the toolkit's log lines captured from every thread,
// the test hub with its HTTPS side on 443 (trusting the test CA), and replies of the
// authentication service.

#include "tests/RIZAror/hub/TestHub.h"

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace wjtest {

// How long a test waits for the dialogs' and workers' events.
constexpr int kWaitLimit = 30000;

// Collects "<level> <text>" lines while it lives (levels: debug, info, warning, critical).
class LogCapture {
public:
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::Handle); }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Taken() const {
        std::lock_guard<std::mutex> lock(Mutex());
        return Lines();
    }
    QString Joined() const { return Taken().join(QLatin1Char('\n')); }
    int Count(const QString& start) const {
        int count = 0;
        for (const QString& line : Taken()) {
            count += line.startsWith(start) ? 1 : 0;
        }
        return count;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        const char* level = type == QtDebugMsg      ? "debug"
                            : type == QtInfoMsg     ? "info"
                            : type == QtWarningMsg  ? "warning"
                            : type == QtCriticalMsg ? "critical"
                                                    : "fatal";
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().push_back(QString::fromLatin1(level) + QLatin1Char(' ') + text);
    }

    QtMessageHandler m_previous = nullptr;
};

// The hub: the daemon on 8088 with "QJServer" and "TunnelServer", the HTTPS side on 443.
inline std::unique_ptr<hub::TestHub> MakeHub() {
    const std::string pki = hub::TestPkiDirectory();
    if (pki.empty()) {
        ADD_FAILURE() << "QZV_TEST_PKI is not set";
        return nullptr;
    }
    hub::HubOptions options;
    options.tunnel = true;
    options.certificateFile = pki + "/localhost.pem";
    options.keyFile = pki + "/localhost.key";
    auto made = std::make_unique<hub::TestHub>(options);
    made->AddServer("QJServer");
    made->AddServer("TunnelServer");
    return made;
}

// A reply of the authentication service ("/wj/auth/<method>").
inline hub::Reply Auth(const std::string& method, int status, const std::string& body,
                       const std::string& type = "application/json",
                       const std::string& reason = std::string()) {
    hub::Reply reply;
    reply.method = method;
    reply.status = status;
    reply.reason = !reason.empty() ? reason : status == 200 ? "OK" : "Failed";
    reply.body.assign(body.begin(), body.end());
    reply.contentType = type;
    return reply;
}

} // namespace wjtest
