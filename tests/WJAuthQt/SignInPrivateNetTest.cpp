#include "WJAuthQt/WJAuthQt.h"

#include "QJServer/A_TProxy.h"
#include "WJAuthQt/AuthDialog.h"
#include "WJAuthQt/AuthInterface.h"
#include "tests/QJServer/QJTestSupport.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/WJAuthQt/WJAuthQtTestSupport.h"
#include "tests/ui/ModalDriver.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QSequentialIterable>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The sign-in library's public face: the proxy it makes, and the sign-in that runs the dialog
// modally against the test hub. This suite runs in a network namespace of its own.

namespace {

using hub::Reply;
using wjtest::Auth;

// Restores "ZQ_SERVER" as it was.
class ServerVariable {
public:
    explicit ServerVariable(const char* value) {
        if (const char* old = std::getenv("ZQ_SERVER")) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv("ZQ_SERVER", value, 1);
        } else {
            unsetenv("ZQ_SERVER");
        }
    }
    ~ServerVariable() {
        if (m_old) {
            setenv("ZQ_SERVER", m_old->c_str(), 1);
        } else {
            unsetenv("ZQ_SERVER");
        }
    }

private:
    std::optional<std::string> m_old;
};

class SignInPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = wjtest::MakeHub();
        ASSERT_NE(m_hub, nullptr);
        m_hub->Script("auth", Auth("auth-methods.idp", 200, R"([{"type":"usr-pw"}])"));
        m_proxy.reset(WJAuthQt::CreateProxy("localhost", 2));
    }

    zqmtest::TunnelMode m_keepTunnelFlag{ZQM_TClient::GetUseTunnel()};
    std::unique_ptr<hub::TestHub> m_hub;
    std::unique_ptr<A_TProxy> m_proxy;
};

// Signs in with the user name and password once the form shows.
void SignInThrough(WJAuthQt::AuthDialog* dialog, const QString& user, const QString& password) {
    auto* name = dialog->findChild<QLineEdit*>("AUTH DIALOG USER NAME");
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, wjtest::kWaitLimit));
    name->setText(user);
    dialog->findChild<QLineEdit*>("AUTH DIALOG PASSWORD")->setText(password);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST_F(SignInPrivateNetTest, CreateProxyChoosesTheModeAndTheHost) {
    struct Case {
        const char* host;
        int mode;
        const char* server; // ZQ_SERVER, or unset
        bool tunnel;
        const char* expectedHost;
    };
    const std::vector<Case> cases = {
        {"192.168.7.9", 0, nullptr, false, "192.168.7.9"},
        {"10.1.2.3", 0, nullptr, false, "10.1.2.3"},
        {"203.0.113.9", 0, nullptr, true, "203.0.113.9"},
        {"192.168.7.9", 2, nullptr, true, "192.168.7.9"},
        {"203.0.113.9", 1, nullptr, false, "203.0.113.9"},
        {"", 1, nullptr, false, ""},
        {"", 1, "hub.example", false, "hub.example"},
        {"given.example", 1, "hub.example", false, "given.example"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.host) + " mode " + std::to_string(test.mode));
        ServerVariable server(test.server);
        std::unique_ptr<A_TProxy> proxy(WJAuthQt::CreateProxy(test.host, test.mode));
        EXPECT_EQ(ZQM_TClient::GetUseTunnel(), test.tunnel);
        EXPECT_EQ(proxy->UsesTunnel(), test.tunnel);
        EXPECT_STREQ(proxy->GetHost().GetUTF8(), test.expectedHost);
        EXPECT_STREQ(proxy->GetServerName().GetUTF8(), "QJServer");
        EXPECT_EQ(proxy->GetLocateNumber(), 0);
        EXPECT_EQ(proxy->GetLocateFlag(), 0);
        EXPECT_STREQ(ZQM_TClient::GetUserAgent().GetUTF8(),
                     ZQM_TClient::MakeUserAgent(ZQ_TString(), ZQ_TString()).GetUTF8());
    }
}

TEST_F(SignInPrivateNetTest, SignInAnswersTheSessionAndShowsNoSecret) {
    m_hub->Script("auth", Auth("login.idp", 200, R"({"QJ-Session":"S-secret-7"})"));
    m_hub->Script("QJServer", Reply::Value(qjtest::AnyUser(qjtest::UserFields()), "qj.getuser"));
    WJAuthQt::WJAuthQt auth(m_proxy.get(), "localhost");
    wjtest::LogCapture log;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    uitest::ModalDriver<WJAuthQt::AuthDialog> driver(
        [](WJAuthQt::AuthDialog* dialog) { SignInThrough(dialog, "ann", "pw-secret"); });
    const std::optional<std::string> session = auth.SignIn(0, nullptr, "");
    const std::string printed =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(*session, "S-secret-7");
    EXPECT_STREQ(m_proxy->GetSessionId().GetUTF8(), "S-secret-7");
    for (const char* secret : {"pw-secret", "S-secret-7"}) {
        EXPECT_FALSE(log.Joined().contains(secret)) << log.Joined().toStdString();
        EXPECT_EQ(printed.find(secret), std::string::npos) << printed;
    }
    EXPECT_EQ(log.Count("info Signed in to localhost as ann"), 1);

    // The types the workers' queued signals carry, by their names.
    const int code = QMetaType::type("WJAuthQt::SignInError");
    ASSERT_NE(code, QMetaType::UnknownType);
    EXPECT_TRUE(QMetaType::typeFlags(code).testFlag(QMetaType::IsEnumeration));
    const int methods = QMetaType::type("QVector<QMap<QString, QString>>");
    ASSERT_NE(methods, QMetaType::UnknownType);
    EXPECT_TRUE(QMetaType::hasRegisteredConverterFunction(
        methods, qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()));
}

TEST_F(SignInPrivateNetTest, ClosedDialogAnswersNothingAndTheLastIdWins) {
    WJAuthQt::WJAuthQt auth(m_proxy.get(), "localhost");
    auth.GetInterface().receiveSessionID("S-old");
    {
        uitest::ModalDriver<WJAuthQt::AuthDialog> driver(
            [](WJAuthQt::AuthDialog* dialog) { dialog->close(); });
        EXPECT_FALSE(auth.SignIn(0, nullptr, "").has_value());
    }
    {
        uitest::ModalDriver<WJAuthQt::AuthDialog> driver([&auth](WJAuthQt::AuthDialog* dialog) {
            auth.GetInterface().receiveSessionID("S-first");
            auth.GetInterface().receiveSessionID("S-second");
            dialog->close();
        });
        const std::optional<std::string> session = auth.SignIn(0, nullptr, "");
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ(*session, "S-second");
    }
}

TEST_F(SignInPrivateNetTest, LanguageOfTheDialogWithEnglishBeneath) {
    struct Case {
        const char* language;
        QString title;
        QString cancel;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"de", "Anmelden", "Abbrechen", 0},
        {"de_DE", "Anmelden", "Abbrechen", 0},
        {"fr", "Se connecter", "Annuler", 0},
        {"zh_TW", QString::fromUtf8("登入"), QString::fromUtf8("取消"), 0},
        {"xx", "Sign In", "Cancel", 1},
    };
    WJAuthQt::WJAuthQt auth(m_proxy.get(), "localhost");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.language);
        wjtest::LogCapture log;
        QString title;
        QString cancel;
        uitest::ModalDriver<WJAuthQt::AuthDialog> driver([&](WJAuthQt::AuthDialog* dialog) {
            title = dialog->windowTitle();
            cancel =
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            dialog->close();
        });
        EXPECT_FALSE(auth.SignIn(0, nullptr, test.language).has_value());
        EXPECT_EQ(title, test.title);
        EXPECT_EQ(cancel, test.cancel);
        EXPECT_EQ(
            log.Count(QStringLiteral("warning Failed to load translations for ") + test.language),
            test.warnings)
            << log.Joined().toStdString();
    }
}

} // namespace
