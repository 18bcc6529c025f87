#include "WJAuthQt/ForgotPasswordDialog.h"

#include "tests/WJAuthQt/WJAuthQtTestSupport.h"
#include "tests/ui/ModalDriver.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The forgot-password dialog offscreen, posting to the test hub's HTTPS side with the English
// catalogue installed. This suite runs in a network namespace of its own.

namespace {

using wjtest::Auth;

const char* const kPreset = "Check the user name or e-mail and try again. Please note that the "
                            "password can only be reset for internal users for which an e-mail "
                            "address is configured.";

struct Box {
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onTop = false;
};

class ForgotPasswordDialogPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = wjtest::MakeHub();
        ASSERT_NE(m_hub, nullptr);
        ASSERT_TRUE(m_english.load(QStringLiteral(":/Strings/WJAuthQt_en")));
        QCoreApplication::installTranslator(&m_english);
        m_dialog = std::make_unique<WJAuthQt::ForgotPasswordDialog>(nullptr, "localhost");
        m_dialog->show();
    }
    void TearDown() override {
        m_dialog.reset();
        QCoreApplication::removeTranslator(&m_english);
    }

    QPushButton* Button(QDialogButtonBox::StandardButton which) const {
        return m_dialog->findChild<QDialogButtonBox*>()->button(which);
    }
    QLineEdit* Name() const { return m_dialog->findChild<QLineEdit*>(); }
    QLabel* Label(int index) const { return m_dialog->findChildren<QLabel*>().at(index); }

    // Clicks OK and answers the message box it shows.
    Box ClickOkAnsweringTheBox() {
        auto seen = std::make_shared<Box>();
        uitest::ModalDriver<QMessageBox> driver([seen](QMessageBox* box) {
            seen->text = box->text();
            seen->informative = box->informativeText();
            seen->icon = box->icon();
            seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->accept();
        });
        Button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Ran(); }, wjtest::kWaitLimit));
        return *seen;
    }

    std::unique_ptr<hub::TestHub> m_hub;
    QTranslator m_english;
    std::unique_ptr<WJAuthQt::ForgotPasswordDialog> m_dialog;
};

TEST_F(ForgotPasswordDialogPrivateNetTest, FormAndEmptyNameSendsNothing) {
    EXPECT_EQ(m_dialog->windowTitle(), "Reset Password");
    EXPECT_EQ(m_dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(Label(0)->text(), "Reset Password.");
    EXPECT_EQ(Name()->placeholderText(), "Account name or e-mail address");
    EXPECT_EQ(Button(QDialogButtonBox::Ok)->text(), "Reset Password");
    EXPECT_EQ(Button(QDialogButtonBox::Cancel)->text(), "Cancel");
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        const Box box = ClickOkAnsweringTheBox();
        EXPECT_EQ(box.text, "Complete the name or e-mail address.");
        EXPECT_EQ(box.informative, "The name or e-mail address is required.");
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_TRUE(box.onTop);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_TRUE(Button(QDialogButtonBox::Ok)->isEnabled());
    }
    EXPECT_TRUE(m_hub->RequestsTo("auth").empty());
}

TEST_F(ForgotPasswordDialogPrivateNetTest, SentResetTurnsOkIntoClose) {
    m_hub->Script("auth", Auth("forgotpw.idp", 200, "", "text/plain"));
    QTest::keyClicks(Name(), "ann+x@example.org");
    Button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Label(0)->text() != "Reset Password."; }, wjtest::kWaitLimit));
    EXPECT_EQ(Label(0)->text(), "An e-mail has been sent.");
    EXPECT_EQ(Label(1)->text(),
              "An e-mail with instructions on how to reset your password has been sent.");
    EXPECT_FALSE(Name()->isVisible());
    EXPECT_FALSE(Button(QDialogButtonBox::Cancel)->isVisible());
    EXPECT_EQ(Button(QDialogButtonBox::Ok)->text(), "OK");
    ASSERT_TRUE(Button(QDialogButtonBox::Ok)->isEnabled());

    const std::vector<hub::Request> requests = m_hub->RequestsTo("auth");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "POST /wj/auth/forgotpw.idp HTTP/1.1");
    EXPECT_EQ(std::string(requests[0].payload.begin(), requests[0].payload.end()),
              "email=ann%2Bx%40example.org&lang=en&lnk=0");
    std::vector<std::string> heads;
    for (const std::string& line : requests[0].headLines) {
        if (line.rfind("User-Agent:", 0) == 0 || line.rfind("Content-Type:", 0) == 0) {
            heads.push_back(line);
        }
    }
    EXPECT_EQ(heads.size(), 2u);
    EXPECT_NE(std::find(heads.begin(), heads.end(), "User-Agent: WJAuthQt"), heads.end());
    EXPECT_NE(
        std::find(heads.begin(), heads.end(), "Content-Type: application/x-www-form-urlencoded"),
        heads.end());

    Button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_hub->RequestsTo("auth").size(), 1u);
}

TEST_F(ForgotPasswordDialogPrivateNetTest, FailuresShowTheirDetailAndClose) {
    struct Case {
        const char* name;
        int status;
        int delayMs;
        int timeout;
        QString detail; // a part of the box's informative text
    };
    const std::vector<Case> cases = {
        {"server error", 500, 0, 180000, "server replied: Failed"},
        {"not found", 404, 0, 180000, "server replied: Failed"},
        {"no answer in time", 200, 5000, 300, kPreset},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        hub::Reply reply = Auth("forgotpw.idp", test.status, "", "text/plain");
        reply.delayMs = test.delayMs;
        m_hub->Script("auth", reply);
        m_dialog = std::make_unique<WJAuthQt::ForgotPasswordDialog>(nullptr, "localhost");
        m_dialog->setResetTimeout(test.timeout);
        m_dialog->show();
        Name()->setText("ann");
        const Box box = ClickOkAnsweringTheBox();
        EXPECT_EQ(box.text, "Failed to reset password.");
        EXPECT_TRUE(box.informative.contains(test.detail)) << box.informative.toStdString();
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_FALSE(m_dialog->isVisible());
    }
}

TEST_F(ForgotPasswordDialogPrivateNetTest, BodyIsFullyPercentEncodedInItsOrder) {
    // Expected: RFC 3986 percent-encoding of UTF-8, only the unreserved characters kept.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"ann", "email=ann&lang=en&lnk=0"},
        {"a b&lang=de", "email=a%20b%26lang%3Dde&lang=en&lnk=0"},
        {QString::fromUtf8("Zoë~x.y_z-1"), "email=Zo%C3%AB~x.y_z-1&lang=en&lnk=0"},
        {"", "email=&lang=en&lnk=0"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(WJAuthQt::ForgotPasswordDialog::ResetBody(name), body);
    }
}

} // namespace
