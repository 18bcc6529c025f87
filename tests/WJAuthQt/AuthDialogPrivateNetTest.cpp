#include "WJAuthQt/AuthDialog.h"

#include "QJServer/A_TProxy.h"
#include "WJAuthQt/ClickableLabel.h"
#include "WJAuthQt/ForgotPasswordDialog.h"
#include "WJAuthQt/ValidateSSOWorker.h"
#include "tests/QJServer/QJTestSupport.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/WJAuthQt/UrlCatcher.h"
#include "tests/WJAuthQt/WJAuthQtTestSupport.h"
#include "tests/ui/ModalDriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The sign-in dialog offscreen against the test hub's HTTPS side (tunnel mode), with the English
// catalogue installed. This suite runs in a network namespace of its own.

namespace {

using hub::Reply;
using wjtest::Auth;

struct BoxSeen {
    QString title;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onTop = false;
    bool parented = false;
};

// Answers the next message box, keeping what it showed.
class BoxAnswer {
public:
    BoxAnswer()
        : m_seen(std::make_shared<BoxSeen>()), m_driver([seen = m_seen](QMessageBox* box) {
              seen->title = box->windowTitle();
              seen->text = box->text();
              seen->informative = box->informativeText();
              seen->icon = box->icon();
              seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
              seen->parented = box->parentWidget() != nullptr;
              box->accept();
          }) {}
    const BoxSeen& Seen() const { return *m_seen; }
    bool Ran() const { return m_driver.Ran(); }

private:
    std::shared_ptr<BoxSeen> m_seen;
    uitest::ModalDriver<QMessageBox> m_driver;
};

class AuthDialogPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = wjtest::MakeHub();
        ASSERT_NE(m_hub, nullptr);
        ASSERT_TRUE(m_english.load(QStringLiteral(":/Strings/WJAuthQt_en")));
        QCoreApplication::installTranslator(&m_english);
        zqmtest::TunnelMode tunnel(true);
        m_proxy = std::make_unique<A_TProxy>();
        m_proxy->SetServer(ZQ_TString("localhost"), ZQ_TString("QJServer"), 0, 0);
        m_proxy->SetWaitFunction(m_waits.Function());
    }
    void TearDown() override {
        m_dialog.reset();
        QCoreApplication::removeTranslator(&m_english);
    }

    // The dialog shown, once the methods worker has ended.
    WJAuthQt::AuthDialog& Open(const std::string& methods) {
        m_hub->Script("auth", Auth("auth-methods.idp", 200, methods));
        m_dialog = std::make_unique<WJAuthQt::AuthDialog>(nullptr, m_proxy.get(), "localhost");
        EXPECT_EQ(Info(), "Connecting to localhost...");
        EXPECT_FALSE(Ok()->isEnabled());
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Busy()->isHidden(); }, wjtest::kWaitLimit));
        return *m_dialog;
    }

    QString Info() const {
        for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                return label->text();
            }
        }
        return QString();
    }
    QLabel* Busy() const {
        for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
            if (label->movie() != nullptr) {
                return label;
            }
        }
        return nullptr;
    }
    QPushButton* Ok() const {
        return m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    QLineEdit* Field(const char* name) const { return m_dialog->findChild<QLineEdit*>(name); }
    QWidget* Group() const { return m_dialog->findChild<QWidget*>("AUTH DIALOG SSO GROUP"); }
    WJAuthQt::ClickableLabel* Entry(int index) const {
        return m_dialog->findChild<WJAuthQt::ClickableLabel*>(
            QStringLiteral("AUTH DIALOG SSO ENTRY %1").arg(index));
    }
    WJAuthQt::ClickableLabel* Forgot() const {
        for (auto* label : m_dialog->findChildren<WJAuthQt::ClickableLabel*>()) {
            if (!label->objectName().startsWith("AUTH DIALOG SSO ENTRY")) {
                return label;
            }
        }
        return nullptr;
    }
    bool Shown(QWidget* widget) const { return widget->isVisibleTo(m_dialog.get()); }

    std::unique_ptr<hub::TestHub> m_hub;
    QTranslator m_english;
    zqmtest::PauseRecorder m_waits;
    std::unique_ptr<A_TProxy> m_proxy;
    std::unique_ptr<WJAuthQt::AuthDialog> m_dialog;
};

TEST_F(AuthDialogPrivateNetTest, TheMethodsDecideWhatIsOffered) {
    struct Case {
        const char* name;
        std::string methods;
        QString info;
        bool form;
        std::vector<int> entries;
        std::vector<QString> entryTexts;
    };
    const std::vector<Case> cases = {
        {"password only",
         R"([{"type":"usr-pw"}])",
         "Enter a user name and password that is valid for \"localhost\".",
         true,
         {},
         {}},
        {"single sign-on only",
         R"([{"signon-method":"oidc","name":"Okta"}])",
         "Sign in to \"localhost\" with your identity provider.",
         false,
         {0},
         {"Sign In with Okta"}},
        {"both, the other sign-on method ignored",
         R"([{"type":"usr-pw"},{"signon-method":"oidc","name":"Okta"},)"
         R"({"signon-method":"saml","type":"usr-pw"},{"signon-method":"oidc","name":"Corp"}])",
         "Sign in with your identity provider or enter a user name and password that is valid "
         "for \"localhost\".",
         true,
         {1, 3},
         {"Sign In with Okta", "Sign In with Corp"}},
        {"no method", "[]", " ", false, {}, {}},
        {"a sign-on method not oidc, though of type usr-pw",
         R"([{"signon-method":"saml","type":"usr-pw"}])",
         " ",
         false,
         {},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WJAuthQt::AuthDialog& dialog = Open(test.methods);
        EXPECT_EQ(dialog.windowTitle(), "Sign In");
        EXPECT_EQ(dialog.minimumWidth(), 375);
        EXPECT_EQ(Info(), test.info);
        for (const char* name : {"AUTH DIALOG USER NAME", "AUTH DIALOG PASSWORD"}) {
            EXPECT_EQ(Shown(Field(name)), test.form) << name;
        }
        EXPECT_EQ(Shown(Forgot()), test.form);
        EXPECT_EQ(Field("AUTH DIALOG PASSWORD")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Shown(Group()), !test.entries.empty());
        EXPECT_TRUE(Group()->isEnabled());
        EXPECT_FALSE(Ok()->isEnabled());
        EXPECT_EQ(dialog.focusWidget() == Field("AUTH DIALOG USER NAME"), test.form);
        std::size_t shown = 0;
        for (int index = 0; index < 5; ++index) {
            if (WJAuthQt::ClickableLabel* entry = Entry(index)) {
                ASSERT_LT(shown, test.entries.size());
                EXPECT_EQ(index, test.entries[shown]);
                EXPECT_EQ(entry->text(), test.entryTexts[shown]);
                EXPECT_EQ(entry->parentWidget(), Group());
                ++shown;
            }
        }
        EXPECT_EQ(shown, test.entries.size());
        // The user name enables OK while the form is there, and only then.
        Field("AUTH DIALOG USER NAME")->setText("ann");
        EXPECT_EQ(Ok()->isEnabled(), test.form);
        Field("AUTH DIALOG USER NAME")->clear();
        EXPECT_FALSE(Ok()->isEnabled());
    }
}

TEST_F(AuthDialogPrivateNetTest, UnreachableServerShowsTheFailureAndStaysWithoutForm) {
    m_hub->Script("auth", Auth("auth-methods.idp", 503, "{}"));
    BoxAnswer box;
    m_dialog = std::make_unique<WJAuthQt::AuthDialog>(nullptr, m_proxy.get(), "localhost");
    m_dialog->show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return box.Ran() && Busy()->isHidden(); }, wjtest::kWaitLimit));
    EXPECT_EQ(box.Seen().title, " ");
    EXPECT_EQ(box.Seen().text, "Failed to connect to server.");
    EXPECT_EQ(box.Seen().informative, "There was a problem connecting to \"localhost\". Please "
                                      "verify whether Quarrand Hub is up and running.");
    EXPECT_EQ(box.Seen().icon, QMessageBox::NoIcon);
    EXPECT_TRUE(box.Seen().onTop);
    EXPECT_FALSE(box.Seen().parented);
    EXPECT_EQ(Info(), "Failed to connect to \"localhost\".");
    EXPECT_FALSE(Shown(Field("AUTH DIALOG USER NAME")));
    EXPECT_FALSE(Ok()->isEnabled());
}

TEST_F(AuthDialogPrivateNetTest, FailureTextsPerCode) {
    Open(R"([{"type":"usr-pw"}])");
    Field("AUTH DIALOG USER NAME")->setText("ann");
    const QString wrong = "The user name or password you entered is incorrect. Please try again.";
    const QString full = "The maximum number of client connections has been reached. Please "
                         "contact your Quarrand Hub system administrator.";
    const QString member = "You are not a member of any required group. Please check with the "
                           "administrator of the involved identity provider.";
    const QString fatal =
        "The system could not log you on. Please verify whether Quarrand Hub is up and running.";
    const QString firewall =
        "A firewall may be blocking Quarrand Hub. Please contact your administrator.";
    struct Case {
        WJAuthQt::SignInError code;
        QString password;
        QString signOn;
    };
    const std::vector<Case> cases = {
        {WJAuthQt::LoginNotAllowed, fatal, firewall}, {WJAuthQt::LoginFailed, wrong, wrong},
        {WJAuthQt::MaxSessionsReached, full, full},   {WJAuthQt::NeedToBeMemberOf, member, member},
        {WJAuthQt::FatalError, fatal, firewall},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.code));
        {
            BoxAnswer box;
            m_dialog->slotSignInFailed(test.code);
            EXPECT_EQ(box.Seen().text, "Login failed for \"ann\".");
            EXPECT_EQ(box.Seen().informative, test.password);
        }
        {
            BoxAnswer box;
            Group()->setEnabled(false);
            m_dialog->slotSSOFailed(test.code);
            EXPECT_EQ(box.Seen().text, "Failed to Sign In with SSO account.");
            EXPECT_EQ(box.Seen().informative, test.signOn);
            EXPECT_TRUE(Group()->isEnabled());
        }
    }
}

TEST_F(AuthDialogPrivateNetTest, FailedPasswordKeepsTheFieldsAndTheNextOkSignsIn) {
    Open(R"([{"type":"usr-pw"}])");
    QSignalSpy sessions(m_dialog.get(), &WJAuthQt::AuthDialog::emitSessionID);
    QTest::keyClicks(Field("AUTH DIALOG USER NAME"), "ann");
    QTest::keyClicks(Field("AUTH DIALOG PASSWORD"), "pw-secret");
    ASSERT_TRUE(Ok()->isEnabled());
    m_hub->Script("auth", Auth("login.idp", 200, R"({"Error":"EXC-LOGINFAILED"})"));
    {
        BoxAnswer box;
        Ok()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.Ran(); }, wjtest::kWaitLimit));
        EXPECT_EQ(box.Seen().text, "Login failed for \"ann\".");
        EXPECT_EQ(box.Seen().informative,
                  "The user name or password you entered is incorrect. Please try again.");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Busy()->isHidden(); }, wjtest::kWaitLimit));
    EXPECT_EQ(Field("AUTH DIALOG USER NAME")->text(), "ann");
    EXPECT_EQ(Field("AUTH DIALOG PASSWORD")->text(), "pw-secret");
    EXPECT_TRUE(m_dialog->isVisible());

    m_hub->Script("auth", Auth("login.idp", 200, R"({"QJ-Session":"S-7"})"));
    m_hub->Script("QJServer", Reply::Value(qjtest::AnyUser(qjtest::UserFields()), "qj.getuser"));
    Field("AUTH DIALOG PASSWORD")->setText("pw-2");
    Ok()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dialog->isVisible(); }, wjtest::kWaitLimit));
    ASSERT_EQ(sessions.count(), 1);
    EXPECT_EQ(sessions.at(0).at(0).toString(), "S-7");
    std::vector<std::string> bodies;
    for (const hub::Request& request : m_hub->RequestsTo("auth")) {
        if (request.method == "login.idp") {
            bodies.emplace_back(request.payload.begin(), request.payload.end());
        }
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"user=ann&pw=pw-secret", "user=ann&pw=pw-2"}));
}

TEST_F(AuthDialogPrivateNetTest, SecondProviderAfterAFailedFirstSignsIn) {
    wjtest::UrlCatcher browser;
    Open(R"([{"signon-method":"oidc","name":"Okta","prot":"https","path":"/wj/auth/authreq.idp",)"
         R"("query":"idp={idp}&id={id}"},{"signon-method":"oidc","name":"Corp","prot":"https",)"
         R"("path":"/wj/auth/authreq.idp","query":"idp={idp}&id={id}"}])");
    QSignalSpy sessions(m_dialog.get(), &WJAuthQt::AuthDialog::emitSessionID);
    m_hub->Script("auth", Auth("authreq.idp", 500, "", "text/plain"));
    {
        BoxAnswer box;
        QTest::mouseClick(Entry(0), Qt::LeftButton);
        EXPECT_FALSE(Group()->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.Ran(); }, wjtest::kWaitLimit));
        EXPECT_EQ(box.Seen().text, "Failed to Sign In with SSO account.");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Busy()->isHidden(); }, wjtest::kWaitLimit));
    EXPECT_TRUE(Group()->isEnabled());

    m_hub->Script("auth", Auth("authreq.idp", 200, "https://idp.example/corp", "text/plain"));
    m_hub->Script("auth", Auth("startsession.idp", 200, "S-9", "text/plain"));
    m_hub->Script("QJServer", Reply::Value(qjtest::AnyUser(qjtest::UserFields()), "qj.getuser"));
    QTest::mouseClick(Entry(1), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dialog->isVisible(); }, wjtest::kWaitLimit));
    ASSERT_EQ(sessions.count(), 1);
    EXPECT_EQ(sessions.at(0).at(0).toString(), "S-9");
    std::vector<std::string> lines;
    for (const hub::Request& request : m_hub->RequestsTo("auth")) {
        if (request.method == "authreq.idp") {
            lines.push_back(request.requestLine.substr(0, request.requestLine.find("&id=")));
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /wj/auth/authreq.idp?idp=Okta",
                                               "GET /wj/auth/authreq.idp?idp=Corp"}));
    ASSERT_EQ(browser.Opened().size(), 1u);
    EXPECT_EQ(browser.Opened()[0], QUrl("https://idp.example/corp"));
}

TEST_F(AuthDialogPrivateNetTest, ClosingCutsTheSignOnWaitShort) {
    wjtest::UrlCatcher browser;
    Open(R"([{"signon-method":"oidc","name":"Okta","prot":"https","path":"/wj/auth/authreq.idp",)"
         R"("query":"id={id}"}])");
    QSignalSpy sessions(m_dialog.get(), &WJAuthQt::AuthDialog::emitSessionID);
    m_hub->Script("auth", Auth("authreq.idp", 200, "https://idp.example/okta", "text/plain"));
    Reply late = Auth("startsession.idp", 200, "S-late", "text/plain");
    late.delayMs = 1500;
    m_hub->Script("auth", late);
    m_hub->Script("QJServer", Reply::Value(qjtest::AnyUser(qjtest::UserFields()), "qj.getuser"));
    QTest::mouseClick(Entry(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.Opened().empty(); }, wjtest::kWaitLimit));
    QElapsedTimer clock;
    clock.start();
    m_dialog->close();
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->ssoWorker()->isFinished());
    QTest::qWait(50);
    EXPECT_EQ(sessions.count(), 0);
}

TEST_F(AuthDialogPrivateNetTest, CapsLockHintFollowsTheKeyboard) {
    Open(R"([{"type":"usr-pw"}])");
    int state = 1;
    WJAuthQt::AuthDialog::SetCapsLockProbe([&state] { return state; });
    QLineEdit* password = Field("AUTH DIALOG PASSWORD");
    password->setFocus();
    QTest::keyClick(password, Qt::Key_A);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "CapsLock is ON");
    EXPECT_EQ(password->text(), "a"); // the key is not consumed
    // An empty tip hides the shown one (after the tool tip's own short delay).
    state = 0;
    QTest::keyClick(password, Qt::Key_CapsLock);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, wjtest::kWaitLimit));
    for (int other : {3, 2, -1}) { // held down, or not toggled: not the hint's state
        SCOPED_TRACE(other);
        state = 1;
        m_dialog->slotCheckTooltip();
        EXPECT_TRUE(QToolTip::isVisible());
        state = other;
        m_dialog->slotCheckTooltip();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, wjtest::kWaitLimit));
    }
    WJAuthQt::AuthDialog::SetCapsLockProbe(nullptr);
}

TEST_F(AuthDialogPrivateNetTest, ForgotPasswordLinkAndQuittingApplication) {
    Open(R"([{"type":"usr-pw"}])");
    QString title;
    QWidget* parent = nullptr;
    {
        uitest::ModalDriver<WJAuthQt::ForgotPasswordDialog> forgot(
            [&](WJAuthQt::ForgotPasswordDialog* shown) {
                title = shown->windowTitle();
                parent = shown->parentWidget();
                shown->reject();
            });
        QTest::mouseClick(Forgot(), Qt::LeftButton);
    }
    EXPECT_EQ(title, "Reset Password");
    EXPECT_EQ(parent, m_dialog.get());
    EXPECT_TRUE(m_dialog->isVisible());
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    EXPECT_FALSE(m_dialog->isVisible());
}

} // namespace

namespace {

TEST_F(AuthDialogPrivateNetTest, ResultsQueuedAfterTheCloseShowNothing) {
    Reply slow = Auth("auth-methods.idp", 503, "{}");
    slow.delayMs = 300;
    m_hub->Script("auth", slow);
    uitest::NoModalGuard noBox;
    m_dialog = std::make_unique<WJAuthQt::AuthDialog>(nullptr, m_proxy.get(), "localhost");
    m_dialog->show();
    m_dialog->close();
    // The worker's failure was queued while the close waited for it.
    QTest::qWait(200);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(Info(), "Connecting to localhost...");
}

} // namespace

namespace {

TEST_F(AuthDialogPrivateNetTest, GridPlacesEveryWidget) {
    Open(R"([{"type":"usr-pw"},{"signon-method":"oidc","name":"Okta"}])");
    auto* grid = qobject_cast<QGridLayout*>(m_dialog->layout());
    ASSERT_NE(grid, nullptr);
    QLabel* logo = nullptr;
    QLabel* message = nullptr;
    QLabel* userLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    QLabel* empty = nullptr;
    for (QLabel* label : m_dialog->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString text = label->text();
        if (!label->pixmap(Qt::ReturnByValue).isNull()) {
            logo = label;
        } else if (text == "Sign In to Quarrand Hub") {
            message = label;
        } else if (text == "User Name:") {
            userLabel = label;
        } else if (text == "Password:") {
            passwordLabel = label;
        } else if (text.isEmpty() && label->movie() == nullptr &&
                   qobject_cast<WJAuthQt::ClickableLabel*>(label) == nullptr) {
            empty = label;
        }
    }
    QFrame* separator = nullptr;
    for (QFrame* frame : m_dialog->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (frame->frameShape() == QFrame::HLine && frame->frameShadow() == QFrame::Sunken) {
            separator = frame;
        }
    }
    struct Case {
        const char* name;
        QWidget* widget;
        int row, column, rowSpan, columnSpan;
        Qt::Alignment alignment;
    };
    const int last = grid->columnCount();
    const std::vector<Case> cases = {
        {"logo", logo, 0, 0, 7, 1, Qt::AlignLeft | Qt::AlignTop},
        {"message", message, 0, 2, 1, last - 2, Qt::AlignLeft | Qt::AlignTop},
        {"sso group", Group(), 4, 2, 1, last - 2, Qt::AlignLeft},
        {"separator", separator, 5, 2, 1, last - 2, Qt::Alignment()},
        {"user name label", userLabel, 6, 2, 1, 1, Qt::Alignment()},
        {"user name", Field("AUTH DIALOG USER NAME"), 6, 3, 1, 1, Qt::Alignment()},
        {"password label", passwordLabel, 7, 2, 1, 1, Qt::Alignment()},
        {"password", Field("AUTH DIALOG PASSWORD"), 7, 3, 1, 1, Qt::Alignment()},
        {"forgot", Forgot(), 8, 1, 1, last - 1, Qt::AlignRight},
        {"busy", Busy(), 7, 0, 1, 1, Qt::Alignment()},
        {"empty", empty, 9, 0, 1, last, Qt::Alignment()},
        {"buttons", m_dialog->findChild<QDialogButtonBox*>(), 10, 0, 1, last, Qt::Alignment()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(test.widget, nullptr);
        const int index = grid->indexOf(test.widget);
        ASSERT_GE(index, 0);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, test.row);
        EXPECT_EQ(column, test.column);
        EXPECT_EQ(rowSpan, test.rowSpan);
        EXPECT_EQ(columnSpan, test.columnSpan);
        EXPECT_EQ(grid->itemAt(index)->alignment(), test.alignment);
    }
    EXPECT_EQ(grid->rowMinimumHeight(5), 20);
}

} // namespace
