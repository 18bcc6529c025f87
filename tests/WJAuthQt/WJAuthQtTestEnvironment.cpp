#include "WJAuthQt/AuthResources.h"
#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"
#include "WJAuthQt/SignInError.h"
#include "WJAuthQt/WJAuthQt.h"

#include <QApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// The offscreen platform of Qt 5.15 never deletes its screen (the plugin allocates it itself).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n";
}

namespace {

// One application for the process, offscreen; the modules started as a program starts them,
// the bundle registered, and TLS trusting the test CA alone when there is one.
class WJAuthQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "WJAuthQt_tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QApplication>(argc, argv);
        ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_WJAuthQt__());
        WJAuthQt::RegisterAuthResources();
        // As the sign-in registers them, for the spies on the workers' signals.
        qRegisterMetaType<WJAuthQt::AuthMethodList>("QVector<QMap<QString, QString>>");
        qRegisterMetaType<WJAuthQt::SignInError>("WJAuthQt::SignInError");
        if (const char* pki = std::getenv("QZV_TEST_PKI")) {
            const QList<QSslCertificate> ca =
                QSslCertificate::fromPath(QString::fromUtf8(pki) + QStringLiteral("/ca.pem"));
            ASSERT_FALSE(ca.isEmpty());
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setCaCertificates(ca);
            QSslConfiguration::setDefaultConfiguration(tls);
        }
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};

const ::testing::Environment* const wjAuthQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new WJAuthQtEnvironment);

} // namespace
