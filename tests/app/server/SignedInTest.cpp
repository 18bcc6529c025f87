// The editor signing in to a server that is reached over HTTPS only (nothing answers on its
// middleware port): a new user types the server into the preferences and signs in with the
// password form; the session starts the syncer, whose folder gives both managers the server's
// files, and the keep-alive. Then a cancelled sign-in and a syncer that does not run. Each suite
// starts the editor once, in a network namespace of its own.
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "app/ServerSession.h"
#include "tests/RIZAror/hub/BrokerWebSocket.h"
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/WJSyncLib/ScriptedSyncer.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/server/ServerTestSupport.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"

#include "QJServer/A_TProxy.h"
#include "RIZAror/zqm_tclient.h"
#include "WJAuthQt/AuthDialog.h"
#include "core/files/GFileTypeTable.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace {

using hub::Reply;
using hub::TestHub;
using wjtest::ScriptedAnswer;
using wjtest::ScriptedSyncer;

// Drives the whole editor against local test servers: a TestHub for HTTPS, a ScriptedSyncer where
// a test wants a running syncer, and a broker websocket in the first test. Login replies are
// scripted before the editor starts, because the sign-in is over by the time
// StartAnsweringPreferences returns; ModalDriver callbacks answer the dialogs that open meanwhile.
// The tests then read the state of Application, ServerSession and ZQM_TClient and hold it against
// the requests the hub has recorded. Each test ends the program through QuitAndShutDown.
constexpr const char* kSession = "S-anna-session-77";
// The space and the ampersand are there to be escaped: a bare ampersand in the login form would
// begin a new field.
constexpr const char* kPassword = "pw with &";

hub::Reply AuthReply(const std::string& method, const std::string& body) {
    hub::Reply reply;
    reply.method = method;
    reply.body.assign(body.begin(), body.end());
    reply.contentType = "application/json";
    return reply;
}

std::string HttpOk(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The hub's HTTPS side on 443 alone: the middleware port stays closed. With a broker, its
// websocket takes the tunnel's upgrades.
std::unique_ptr<TestHub> MakeTunnelHub(const hub::BrokerWebSocket* broker = nullptr) {
    hub::HubOptions options;
    options.daemonPort = 0;
    options.tunnel = true;
    // The port is read once, here, so the broker must be built before the hub. Without a broker
    // the port is 0.
    options.webSocketPort = broker ? broker->Port() : 0;
    const std::string pki = hub::TestPkiDirectory();
    options.certificateFile = pki + "/localhost.pem";
    options.keyFile = pki + "/localhost.key";
    auto made = std::make_unique<TestHub>(options);
    made->AddServer("QJServer");
    made->AddServer("VARLUNETASK");
    made->Script("auth", AuthReply("version.idp", R"({"version":"22.1.0"})"));
    // The single usr-pw method leads the dialog to its password form. The login reply is not
    // scripted here but in the tests that submit that form.
    made->Script("auth", AuthReply("auth-methods.idp", R"([{"type":"usr-pw"}])"));
    return made;
}

// Runs inside the modal dialog. The form becomes visible only some time after the dialog opens, so
// the wait keeps processing events until then. A failed ASSERT returns from this function alone,
// leaving the dialog unanswered and the calling test still running.
void SignInThrough(WJAuthQt::AuthDialog* dialog, const QString& user, const QString& password) {
    auto* name = dialog->findChild<QLineEdit*>("AUTH DIALOG USER NAME");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, servertest::kWaitMilliseconds));
    name->setText(user);
    dialog->findChild<QLineEdit*>("AUTH DIALOG PASSWORD")->setText(password);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

void AnswerLocalhost(PreferencesWindow* window) {
    window->GetServerEdit()->setText(QStringLiteral("localhost"));
}

// Compares whole lines, so the field's name must match in case and spacing as well as in its
// value.
bool HasHeadLine(const hub::Request& request, const std::string& line) {
    for (const std::string& seen : request.headLines) {
        if (seen == line)
            return true;
    }
    return false;
}

// Looks for the path in the tree's model, not on the screen. Manager 0 is asked for action lists
// and manager 1 for profiles. Callers poll it while events are processed, since the rows need not
// be there at once.
bool ManagerShows(Application& application, int manager, const std::string& path) {
    const ManagerWidgets& widgets = application.GetMainWindow()->GetPane()->GetManager(manager);
    return FindModelIndexOfPath(*widgets.mTreeView->GetTreeView()->model(), GPathName(path.c_str()),
                                GfmvFileTreeModel::kPathRole)
        .isValid();
}

// The five changes of a burst: whole messages, one compressed, one in two pieces.
std::vector<hub::Bytes> ChangeBurst() {
    using hub::BrokerWebSocket;
    const hub::Bytes event = servertest::KeyLoomEvent("Resources/tname_Client", "SetAt");
    const std::size_t half = event.size() / 2;
    // Six messages carry the five changes, because the third change is cut in two: 1 opens it and
    // 3 closes it. Neither half is a whole event, so the listener has to join them before
    // decoding. With an odd size the extra byte falls into the second half.
    return {BrokerWebSocket::Message(0, false, event),
            BrokerWebSocket::Message(0, true, BrokerWebSocket::Zlib(event)),
            BrokerWebSocket::Message(1, false, hub::Bytes(event.begin(), event.begin() + half)),
            BrokerWebSocket::Message(3, false, hub::Bytes(event.begin() + half, event.end())),
            BrokerWebSocket::Message(0, false, event),
            BrokerWebSocket::Message(0, false, event)};
}

TEST(SignedInPrivateNetTest, ANewUserSignsInAndTheSessionEndsWithTheProgram) {
    // Changes the default TLS configuration of the whole process, so it has to come before the
    // editor makes its first connection.
    servertest::TrustTestCa();
    const std::string pki = hub::TestPkiDirectory();
    hub::BrokerWebSocket broker(pki + "/localhost.pem", pki + "/localhost.key", 0);
    std::unique_ptr<TestHub> hub = MakeTunnelHub(&broker);
    hub->Script("auth",
                AuthReply("login.idp", std::string(R"({"QJ-Session":")") + kSession + R"("})"));
    hub->Script("VARLUNETASK", servertest::VariableSetReply("ACME"));
    hub->Script("auth", AuthReply("logout.idp", "{}"));
    scratch::ScratchFolder cache;
    const std::string folder = cache.Path("Varlune");
    servertest::WriteServerResources(folder);
    // The editor looks for its syncer on this port; the test that builds no ScriptedSyncer gets
    // the critical message instead.
    ScriptedSyncer syncer(28560);
    syncer.Script({HttpOk("{}")});
    // Answers are used in order: the empty object goes to the getCacheMap request, and the
    // folder's path, as the plain body, to the request for the varlune resources.
    syncer.Script({HttpOk(folder)});

    Application& application = AppTestEnvironment::GetApplication();
    servertest::OutputCapture output;
    {
        // Must exist before StartAnsweringPreferences, which opens the dialog and does not return
        // until it is closed. The block ends the driver afterwards, so that it cannot answer a
        // later dialog.
        uitest::ModalDriver<WJAuthQt::AuthDialog> signIn([](WJAuthQt::AuthDialog* dialog) {
            SignInThrough(dialog, QStringLiteral("anna"), QString::fromLatin1(kPassword));
        });
        StartAnsweringPreferences(application, AnswerLocalhost);
    }
    ASSERT_NE(application.GetMainWindow(), nullptr);
    A_TProxy* proxy = ServerSession::GetProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->GetSessionId().GetUTF8(), kSession);
    EXPECT_NE(ServerSession::GetSyncer(), nullptr);
    // With the middleware port closed, the client's calls have to travel through HTTPS, hence the
    // tunnel and, below, no direct connection.
    EXPECT_TRUE(ZQM_TClient::GetUseTunnel());
    EXPECT_NE(ZQM_TClient::GetDefaultAuthenticator(), nullptr);
    EXPECT_TRUE(application.GetKeepAliveTimer().isActive());
    // 300000 ms is five minutes.
    EXPECT_EQ(application.GetKeepAliveTimer().interval(), 300000);
    EXPECT_FALSE(application.IsDirectlyConnected());
    EXPECT_EQ(application.GetCurrentServer(), QStringLiteral("localhost"));

    // The password went as the form's fields; the user was read with the session.
    bool loggedIn = false;
    bool userRead = false;
    for (const hub::Request& request : hub->Requests()) {
        if (request.endpoint == "auth" && request.method == "login.idp") {
            loggedIn = true;
            // The space arrives as %20 and the ampersand as %26, so the hub sees exactly two
            // fields.
            EXPECT_EQ(std::string(request.payload.begin(), request.payload.end()),
                      "user=anna&pw=pw%20with%20%26");
        }
        if (request.endpoint == "QJServer" && request.method == "qj.getuser") {
            userRead = true;
            EXPECT_TRUE(HasHeadLine(request, std::string("QuarrandHub-Session: ") + kSession));
        }
    }
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(userRead);
    // Loading the named values checked the connection without a second sign-in.
    EXPECT_EQ(servertest::CountMethod(*hub, "auth", "login.idp"), 1);
    // A lower bound is enough here, as repeating these checks does no harm, while a second login
    // above would be an error.
    EXPECT_GE(servertest::CountMethod(*hub, "ZQMD", "IsOperational"), 1);
    EXPECT_GE(servertest::CountMethod(*hub, "ZQMD", "GetServerVersion"), 1);

    // The syncer's folder is a database of both managers, once.
    const std::vector<std::string> requests = syncer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("GET /syncer/getCacheMap?publicWJHost=localhost"),
              std::string::npos);
    EXPECT_NE(requests[1].find("resourceType=varlune&resourcePath=."), std::string::npos);
    // File type 5 goes with the action lists and 2 with the PDF profiles; each has its own manager
    // set and its own subfolder of the syncer's folder.
    for (const auto& [kind, sub] : {std::pair<int, const char*>{5, "/Action Lists"},
                                    std::pair<int, const char*>{2, "/PDF Profiles"}}) {
        GfmtAdditionalDatabases* added =
            GfmFileManagerSet::Find(FindFileType(kind))->GetAdditionalDatabases();
        EXPECT_TRUE(added->HasDatabase(GPathName((folder + sub).c_str()))) << sub;
    }
    // Loading the same folder again must not add it a second time, so the count stays at 1.
    application.LoadServerDatabases(GPathName(folder.c_str()));
    EXPECT_EQ(GfmFileManagerSet::Find(FindFileType(5))->GetAdditionalDatabases()->GetCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ManagerShows(application, 0, folder + "/Action Lists/Server list.oal"); },
        servertest::kWaitMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ManagerShows(application, 1, folder + "/PDF Profiles/Server profile.vpp"); },
        servertest::kWaitMilliseconds));

    // The named values came through the tunnel with the session.
    EXPECT_EQ(servertest::AppliedValue("tname_Client"), "ACME");
    // This loop would pass with no requests at all; the applied value ACME above is what shows
    // that the set was fetched.
    for (const hub::Request& request : hub->RequestsTo("VARLUNETASK")) {
        EXPECT_TRUE(HasHeadLine(request, std::string("QuarrandHub-Session: ") + kSession));
    }

    // The listener came through the tunnel with the session and asked for the named values.
    ASSERT_TRUE(application.HasKeyLoomsListener());
    ASSERT_TRUE(broker.WaitForConnections(1, servertest::kWaitMilliseconds));
    const hub::Upgrade upgrade = broker.Upgrades().at(0);
    EXPECT_EQ(upgrade.target, "/wj/eventbrokerevents");
    EXPECT_EQ(upgrade.fields.at("quarrandhub-session"), kSession);
    ASSERT_TRUE(broker.WaitForMessages(1, servertest::kWaitMilliseconds));
    // The listener's first message calls SetFilters with a list of one filter. Its type, ZIV, is
    // the one KeyLoomEvent puts into the events sent below.
    const hub::Item filters = hub::DecodeObject(broker.Messages().at(0));
    EXPECT_EQ(filters.dict.at("M").text, "SetFilters");
    ASSERT_EQ(filters.dict.at("P1").list.size(), 1u);
    EXPECT_EQ(filters.dict.at("P1").list.at(0).dict.at("Type").text, "ZIV");

    // The server changes the value: a burst of five changes makes the set once more.
    hub->Script("VARLUNETASK", servertest::VariableSetReply("ACME 2"));
    ASSERT_TRUE(broker.SendAll(ChangeBurst()));
    EXPECT_TRUE(servertest::WaitForAppliedValue("tname_Client", "ACME 2"));
    QTest::qWait(2500);
    // One set was made at sign-in and one for the whole burst. The 2.5 seconds before this give a
    // surplus request time to show up; counting as soon as the value changed could miss it.
    EXPECT_EQ(servertest::CountMethod(*hub, "VARLUNETASK", "GenerateVariableSet"), 2);

    // The keep-alive touches the session.
    application.TouchServer();
    int touches = 0;
    for (const hub::Request& request : hub->RequestsTo("QJServer")) {
        if (request.method == "qj.touch") {
            ++touches;
            EXPECT_EQ(request.request.dict.at("P1").text, kSession);
        }
    }
    EXPECT_EQ(touches, 1);
    // A failed touch is only reported; the session stays.
    hub->Script("QJServer", Reply::Failure("ZQM_EException", "EXC-SESSIONEXPIRED", "qj.touch"));
    application.TouchServer();
    EXPECT_EQ(ServerSession::GetProxy(), proxy);
    EXPECT_TRUE(application.GetKeepAliveTimer().isActive());

    QuitAndShutDown(application);
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    // There are two sign-outs to find: qj.logout on the middleware side, with the session id and a
    // true flag, and logout.idp on the HTTPS side.
    bool loggedOut = false;
    bool idpLoggedOut = false;
    for (const hub::Request& request : hub->Requests()) {
        if (request.endpoint == "QJServer" && request.method == "qj.logout") {
            loggedOut = true;
            EXPECT_EQ(request.request.dict.at("P1").text, kSession);
            EXPECT_EQ(request.request.dict.at("P2").kind, hub::Item::Kind::kBool);
            EXPECT_EQ(request.request.dict.at("P2").unsignedValue, 1u);
        }
        if (request.endpoint == "auth" &&
            request.requestLine.find("/wj/auth/logout.idp?ur=1") != std::string::npos)
            idpLoggedOut = true;
    }
    EXPECT_TRUE(loggedOut);
    EXPECT_TRUE(idpLoggedOut);
    // Taken after the shutdown, so that anything printed while signing out is included.
    const std::string printed = output.Take();
    EXPECT_NE(printed.find("authentication succeeded"), std::string::npos);
    EXPECT_EQ(printed.find("logout failed"), std::string::npos) << printed;
    EXPECT_NE(printed.find("including "), std::string::npos);
    EXPECT_NE(printed.find("TouchServer failed : "), std::string::npos);
    EXPECT_NE(printed.find("EXC-SESSIONEXPIRED"), std::string::npos);
    // The escaped piece of the password is listed too, because a printed form body would not
    // contain the password in its plain spelling.
    for (const std::string& secret :
         {std::string(kPassword), std::string("pw%20with"), std::string(kSession)}) {
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
    }
}

TEST(SignOutPrivateNetTest, AnEmptiedServerEndsTheSession) {
    servertest::TrustTestCa();
    std::unique_ptr<TestHub> hub = MakeTunnelHub();
    hub->Script("auth",
                AuthReply("login.idp", std::string(R"({"QJ-Session":")") + kSession + R"("})"));
    hub->Script("auth", AuthReply("logout.idp", "{}"));
    scratch::ScratchFolder cache;
    const std::string folder = cache.Path("Varlune");
    servertest::WriteServerResources(folder);
    ScriptedSyncer syncer(28560);
    syncer.Script({HttpOk("{}")});
    syncer.Script({HttpOk(folder)});
    // The sign-in uses two answers, as the first test counts; this third one keeps the folder
    // available if it is asked for again.
    syncer.Script({HttpOk(folder)});
    Application& application = AppTestEnvironment::GetApplication();
    {
        uitest::ModalDriver<WJAuthQt::AuthDialog> signIn([](WJAuthQt::AuthDialog* dialog) {
            SignInThrough(dialog, QStringLiteral("anna"), QStringLiteral("secret"));
        });
        StartAnsweringPreferences(application, AnswerLocalhost);
    }
    ASSERT_NE(ServerSession::GetSyncer(), nullptr);
    GfmtAdditionalDatabases* lists =
        GfmFileManagerSet::Find(FindFileType(5))->GetAdditionalDatabases();
    // Needed for the check after the sign-out, which would prove nothing if the database had never
    // been added.
    EXPECT_TRUE(lists->HasDatabase(GPathName((folder + "/Action Lists").c_str())));

    // Default settings name no server, so going from the current settings to these is what ends
    // the session.
    EditorSettings none;
    application.ApplyServerSettings(application.GetSettings(), none);
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());
    EXPECT_FALSE(ZQM_TClient::GetUseTunnel());
    EXPECT_EQ(ZQM_TClient::GetDefaultAuthenticator(), nullptr);
    EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    EXPECT_FALSE(application.HasKeyLoomsListener());
    EXPECT_EQ(servertest::CountMethod(*hub, "QJServer", "qj.logout"), 1);
    // The server's databases went with it.
    EXPECT_FALSE(lists->HasDatabase(GPathName((folder + "/Action Lists").c_str())));
    QuitAndShutDown(application);
    // Still one: the shutdown must not sign out a session that has already ended.
    EXPECT_EQ(servertest::CountMethod(*hub, "QJServer", "qj.logout"), 1);
}

TEST(SignInCancelledPrivateNetTest, ThePreferencesOpenAgainAndNothingIsKept) {
    servertest::TrustTestCa();
    std::unique_ptr<TestHub> hub = MakeTunnelHub();
    Application& application = AppTestEnvironment::GetApplication();
    servertest::OutputCapture output;
    {
        // Closing the dialog stands for the user's cancel. The form is never submitted, so this
        // test scripts no login reply.
        uitest::ModalDriver<WJAuthQt::AuthDialog> cancel(
            [](WJAuthQt::AuthDialog* dialog) { dialog->close(); });
        StartAnsweringPreferences(application, AnswerLocalhost);
    }
    ASSERT_NE(application.GetMainWindow(), nullptr);
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    EXPECT_FALSE(ZQM_TClient::GetUseTunnel());
    EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());

    // The preferences open by themselves shortly after.
    bool reopened = false;
    // Set up only after the start, to catch the window that the editor opens by itself. The typed
    // name is offered again although no current server was kept. Rejecting the window closes it
    // without a new sign-in attempt.
    uitest::ModalDriver<PreferencesWindow> again([&](PreferencesWindow* window) {
        reopened = true;
        EXPECT_EQ(window->GetServerEdit()->text(), QStringLiteral("localhost"));
        window->reject();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened; }, servertest::kWaitMilliseconds));
    QuitAndShutDown(application);
    EXPECT_NE(output.Take().find("authentication cancelled"), std::string::npos);
}

TEST(EmptySessionPrivateNetTest, TheWarningAndStillTheServerCheck) {
    servertest::TrustTestCa();
    std::unique_ptr<TestHub> hub = MakeTunnelHub();
    Application& application = AppTestEnvironment::GetApplication();
    {
        uitest::ModalDriver<WJAuthQt::AuthDialog> signIn([](WJAuthQt::AuthDialog* dialog) {
            // Emits the dialog's own signal with an empty id, so the sign-in ends without a
            // session and without the form being filled in.
            emit dialog->emitSessionID(QString());
            dialog->close();
        });
        uitest::MessageBoxPress warning(QMessageBox::Ok);
        StartAnsweringPreferences(application, AnswerLocalhost);
        EXPECT_TRUE(warning.Text().contains("is not running")) << warning.Text().toStdString();
    }
    ASSERT_NE(application.GetMainWindow(), nullptr);
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());
    // Unlike after a cancel, the server stays the current one and is still checked, but there is
    // no syncer and no keep-alive.
    EXPECT_EQ(application.GetCurrentServer(), QStringLiteral("localhost"));
    EXPECT_GE(servertest::CountMethod(*hub, "ZQMD", "IsOperational"), 1);
    EXPECT_GE(servertest::CountMethod(*hub, "ZQMD", "GetServerVersion"), 1);
    QuitAndShutDown(application);
}

TEST(SyncerMissingPrivateNetTest, TheCriticalMessageAndNoSession) {
    servertest::TrustTestCa();
    std::unique_ptr<TestHub> hub = MakeTunnelHub();
    hub->Script("auth",
                AuthReply("login.idp", std::string(R"({"QJ-Session":")") + kSession + R"("})"));
    Application& application = AppTestEnvironment::GetApplication();
    {
        uitest::ModalDriver<WJAuthQt::AuthDialog> signIn([](WJAuthQt::AuthDialog* dialog) {
            SignInThrough(dialog, QStringLiteral("anna"), QStringLiteral("secret"));
        });
        // Has to be waiting before the start, because the message box opens during it; title and
        // text are read afterwards.
        uitest::MessageBoxPress critical(QMessageBox::Ok);
        StartAnsweringPreferences(application, AnswerLocalhost);
        EXPECT_EQ(critical.Title(), QStringLiteral("The Quarrand Hub Syncer tool is not active"));
        // Same link as SyncerDownloadsAnchor gives for localhost.
        EXPECT_TRUE(critical.Text().contains(
            "<a href='https://localhost/workspaces/#/downloads?tab=tools'>"))
            << critical.Text().toStdString();
    }
    ASSERT_NE(application.GetMainWindow(), nullptr);
    // The login itself succeeded and produced a session. Without a syncer it has to be undone
    // again: no proxy, no current server, no timer, and one logout sent to the hub.
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);
    EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());
    // The session was not left on the server.
    EXPECT_EQ(servertest::CountMethod(*hub, "QJServer", "qj.logout"), 1);
    QuitAndShutDown(application);
}

} // namespace
