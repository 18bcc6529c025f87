#include "WJAuthQt/ForgotPasswordDialog.h"
#include "WJAuthQt/ValidateSSOWorker.h"

#include "QJServer/A_TProxy.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/WJAuthQt/UrlCatcher.h"
#include "tests/WJAuthQt/WJAuthQtTestSupport.h"
#include "tests/ui/ModalDriver.h"

#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The reset request and the identity provider's request against an authentication service of
// python3-aiohttp (tests/WJAuthQt/idp_server.py) on port 443 with the test certificate: aiohttp
// decodes what the library sends. This suite runs in a network namespace of its own.

namespace {

// The server's lines: "ready", then one JSON object per request.
class PythonIdp {
public:
    explicit PythonIdp(const std::string& arguments) {
        const std::string pki = hub::TestPkiDirectory();
        const std::string command = std::string("/usr/bin/python3 -B ") + QZV_SOURCE_DIR +
                                    "/tests/WJAuthQt/idp_server.py --certificate " + pki +
                                    "/localhost.pem --key " + pki + "/localhost.key " + arguments;
        m_pipe = popen(command.c_str(), "r");
    }
    ~PythonIdp() { Finish(); }

    bool WaitUntilReady() {
        std::string line;
        while (ReadLine(line)) {
            if (line == "ready") {
                return true;
            }
        }
        return false;
    }
    // The requests, once the server has ended.
    std::vector<QJsonObject> Finish() {
        if (m_pipe != nullptr) {
            std::string line;
            while (ReadLine(line)) {
                const QJsonDocument document =
                    QJsonDocument::fromJson(QByteArray::fromStdString(line));
                if (document.isObject()) {
                    m_requests.push_back(document.object());
                }
            }
            pclose(m_pipe);
            m_pipe = nullptr;
        }
        return m_requests;
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        int c = 0;
        while ((c = std::fgetc(m_pipe)) != EOF && c != '\n') {
            line += static_cast<char>(c);
        }
        return c != EOF || !line.empty();
    }

    FILE* m_pipe = nullptr;
    std::vector<QJsonObject> m_requests;
};

QPushButton* OkOf(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

TEST(IdpPythonServerPrivateNetTest, ResetFormDecodesInItsOrder) {
    ASSERT_FALSE(hub::TestPkiDirectory().empty()) << "QZV_TEST_PKI is not set";
    PythonIdp server("--requests 1 --forgot-status 200");
    ASSERT_TRUE(server.WaitUntilReady());
    WJAuthQt::ForgotPasswordDialog dialog(nullptr, "localhost");
    dialog.show();
    dialog.findChild<QLineEdit*>()->setText(QString::fromUtf8("ann+x@exämple.org & co=1"));
    OkOf(dialog)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return OkOf(dialog)->isEnabled(); }, wjtest::kWaitLimit));
    EXPECT_EQ(dialog.findChildren<QLabel*>().at(0)->text(),
              "applications.message.RESET_PASSWORD_MAIL_SENT");
    const std::vector<QJsonObject> requests = server.Finish();
    ASSERT_EQ(requests.size(), 1u);
    const QJsonObject& request = requests[0];
    EXPECT_EQ(request["method"].toString(), "POST");
    EXPECT_EQ(request["path"].toString(), "/wj/auth/forgotpw.idp");
    EXPECT_EQ(request["ua"].toString(), "WJAuthQt");
    EXPECT_EQ(request["ctype"].toString(), "application/x-www-form-urlencoded");
    const QJsonObject form = request["form"].toObject();
    EXPECT_EQ(form["email"].toString(), QString::fromUtf8("ann+x@exämple.org & co=1"));
    EXPECT_EQ(form["lang"].toString(), "en");
    EXPECT_EQ(form["lnk"].toString(), "0");
    EXPECT_EQ(request["order"].toArray(), (QJsonArray{"email", "lang", "lnk"}));
}

TEST(IdpPythonServerPrivateNetTest, ResetRefusedShowsTheReason) {
    ASSERT_FALSE(hub::TestPkiDirectory().empty()) << "QZV_TEST_PKI is not set";
    PythonIdp server("--requests 1 --forgot-status 403 --reason 'Not an internal user'");
    ASSERT_TRUE(server.WaitUntilReady());
    WJAuthQt::ForgotPasswordDialog dialog(nullptr, "localhost");
    dialog.show();
    dialog.findChild<QLineEdit*>()->setText("ann");
    QString informative;
    uitest::ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        informative = box->informativeText();
        box->accept();
    });
    OkOf(dialog)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.Ran(); }, wjtest::kWaitLimit));
    EXPECT_TRUE(informative.contains("Not an internal user")) << informative.toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(server.Finish().size(), 1u);
}

TEST(IdpPythonServerPrivateNetTest, ProviderRequestCarriesTheFilledQuery) {
    ASSERT_FALSE(hub::TestPkiDirectory().empty()) << "QZV_TEST_PKI is not set";
    PythonIdp server("--requests 2 --address https://idp.example/corp");
    ASSERT_TRUE(server.WaitUntilReady());
    wjtest::UrlCatcher browser;
    zqmtest::PauseRecorder waits;
    std::unique_ptr<A_TProxy> proxy;
    {
        zqmtest::TunnelMode tunnel(true);
        proxy = std::make_unique<A_TProxy>();
    }
    proxy->SetServer(ZQ_TString("localhost"), ZQ_TString("QJServer"), 0, 0);
    proxy->SetWaitFunction(waits.Function());
    const QMap<QString, QVariant> method = {{"prot", "https"},
                                            {"path", "/wj/auth/authreq.idp"},
                                            {"query", "a={idp}&b={id}&c={mod}&d={idp}"},
                                            {"meth", "GET"},
                                            {"name", "Corp Inc"}};
    WJAuthQt::ValidateSSOWorker worker(proxy.get(), "localhost", method);
    QSignalSpy failures(&worker, &WJAuthQt::ValidateSSOWorker::emitFailure);
    worker.start();
    ASSERT_TRUE(worker.wait(60000));
    // The session start answers 410: the code was used up.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).value<WJAuthQt::SignInError>(), WJAuthQt::FatalError);
    const std::vector<QJsonObject> requests = server.Finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["path"].toString(), "/wj/auth/authreq.idp");
    EXPECT_EQ(requests[0]["ua"].toString(), "WJAuthQt");
    const QJsonObject query = requests[0]["query"].toObject();
    EXPECT_EQ(query["a"].toString(), "Corp Inc");
    EXPECT_EQ(query["d"].toString(), "Corp Inc");
    EXPECT_EQ(query["c"].toString(), "tnl");
    const QString key = query["b"].toString();
    EXPECT_TRUE(
        QRegularExpression("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").match(key).hasMatch())
        << key.toStdString();
    EXPECT_EQ(requests[1]["path"].toString(), "/wj/auth/startsession.idp");
    EXPECT_EQ(requests[1]["query"].toObject()["state"].toString(),
              QStringLiteral("Corp Inc,") + key + QStringLiteral(",tnl"));
    ASSERT_EQ(browser.Opened().size(), 1u);
    EXPECT_EQ(browser.Opened()[0], QUrl("https://idp.example/corp"));
}

} // namespace
