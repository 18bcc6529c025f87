// The editor on a server that answers on its middleware port: used directly, without sign-in,
// syncer or keep-alive; its named values become the applied variable set and follow the broker's
// events. Then the server checks on reconnecting, and a server that cannot be reached. Each suite
// starts the editor once, in a network namespace of its own.
#include "app/Application.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "app/ServerSession.h"
#include "tests/RIZAror/hub/BrokerEventPort.h"
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/server/ServerTestSupport.h"
#include "tests/ui/ModalDriver.h"

#include "RIZAror/zqm_tclient.h"
#include "core/localization/GLengthUnits.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

using hub::BrokerEventPort;
using hub::Reply;
using hub::TestHub;
using hub::Writer;
using servertest::KeyLoomEvent;

// Fills in the server name as a user would in the preferences window. It does not close the window
// itself.
void AnswerServer(PreferencesWindow* window, const char* server) {
    window->GetServerEdit()->setText(QString::fromLatin1(server));
}

// Runs one editor start through the whole life of a direct connection: connecting, ignoring
// unrelated events, gathering a burst of changes into one new set, surviving a failed regeneration
// and shutting down. The order matters, because the request counts build up from step to step.
TEST(DirectServerPrivateNetTest, NoSessionAndTheNamedValuesFollowTheEvents) {
    TestHub hub{hub::HubOptions()};
    hub.AddServer("VARLUNETASK");
    hub.AddServer("EventBroker");
    BrokerEventPort events;
    // The broker tells the editor on which port its events arrive, so the event port has to be
    // open before this reply can be written.
    hub.Script("EventBroker", Reply::Value(Writer().AnyUInt16(events.Port()).Get(), "BrokerPort"));
    // Two replies to the same request: the first answers the set made on connecting, the second
    // the one made after the burst. Their different client names show which set is applied.
    hub.Script("VARLUNETASK", servertest::VariableSetReply("ACME"));
    hub.Script("VARLUNETASK", servertest::VariableSetReply("ACME 2"));

    Application& application = AppTestEnvironment::GetApplication();
    // Starts before the editor does, so that the messages printed while connecting are caught as
    // well.
    servertest::OutputCapture output;
    StartAnsweringPreferences(application,
                              [](PreferencesWindow* window) { AnswerServer(window, "localhost"); });
    ASSERT_NE(application.GetMainWindow(), nullptr);
    EXPECT_TRUE(application.IsDirectlyConnected());
    // A direct connection has no session to log in to or keep alive, so proxy, syncer and timer
    // all stay unused.
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);
    EXPECT_EQ(ServerSession::GetSyncer(), nullptr);
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());
    EXPECT_FALSE(ZQM_TClient::GetUseTunnel());
    EXPECT_EQ(application.GetCurrentServer(), QStringLiteral("localhost"));
    // Counts for one complete start. A change in how often the server is asked while connecting
    // shows up here.
    EXPECT_EQ(servertest::CountMethod(hub, "ZQMD", "IsOperational"), 2);
    EXPECT_EQ(servertest::CountMethod(hub, "ZQMD", "GetServerVersion"), 2);

    // The set the server made is the applied one, in a file of the temporary folder.
    EXPECT_TRUE(application.GetKeyLoomsPath().startsWith(QDir::tempPath() + "/qzv_keylooms_"));
    EXPECT_TRUE(application.GetKeyLoomsPath().endsWith(".ovs"));
    EXPECT_EQ(servertest::AppliedValue("tname_Client"), "ACME");
    ASSERT_TRUE(application.HasKeyLoomsListener());
    // The filter is registered some time after the start returns, so the test waits for it. Events
    // sent earlier might not be delivered.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return servertest::CountMethod(hub, "EventBroker", "AddFilter") == 1; },
        servertest::kWaitMilliseconds));
    for (const hub::Request& request : hub.RequestsTo("EventBroker")) {
        if (request.method == "AddFilter") {
            EXPECT_EQ(request.request.dict.at("P1").dict.at("Type").text, "ZIV");
        }
    }

    // Events that are no changes of named values make nothing.
    ASSERT_TRUE(events.SendFrame(KeyLoomEvent("Resources/x", "SetAt")));
    // The two events differ from a real change in one respect each: the first has another name
    // under "Resources/", the second has the right name but the method "Rename".
    ASSERT_TRUE(events.SendFrame(KeyLoomEvent("Resources/tname_Client", "Rename")));
    // Proving that nothing happens takes a wait longer than the second over which changes are
    // gathered; an immediate check would pass even if an update were on its way.
    QTest::qWait(1500);
    EXPECT_FALSE(application.HasUpdater());
    EXPECT_EQ(servertest::CountMethod(hub, "VARLUNETASK", "GenerateVariableSet"), 1);

    // A burst of changes within a second: one more set, which the applied set then reads.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(events.SendFrame(KeyLoomEvent("Resources/tname_Client", "SetAt")));
    // The applied value changes only after the pause for gathering, the request and the reading of
    // the new set, so it is polled and not read at once.
    EXPECT_TRUE(servertest::WaitForAppliedValue("tname_Client", "ACME 2"));
    QTest::qWait(2500);
    // One set from connecting and one for all five events make 2. Handling each event by itself
    // would give 6. The wait before this line leaves time for a late extra request to be seen.
    EXPECT_EQ(servertest::CountMethod(hub, "VARLUNETASK", "GenerateVariableSet"), 2);
    EXPECT_EQ(servertest::AppliedValue("tname_Client"), "ACME 2");

    // A regeneration that fails keeps the set the server made last.
    hub.Script("VARLUNETASK",
               Reply::Failure("ZQM_EException", "no set today", "GenerateVariableSet"));
    // Uses another name and another method than the burst did, so this also shows that "BranchAt"
    // on a name beginning with "tname_" counts as a change.
    ASSERT_TRUE(events.SendFrame(KeyLoomEvent("Resources/tname_Other", "BranchAt")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return servertest::CountMethod(hub, "VARLUNETASK", "GenerateVariableSet") == 3; },
        servertest::kWaitMilliseconds));
    // The request has been counted, but its failure may still be on the way back. The pause lets
    // it be dealt with before the applied value is checked.
    QTest::qWait(500);
    EXPECT_EQ(servertest::AppliedValue("tname_Client"), "ACME 2");

    QuitAndShutDown(application);
    EXPECT_FALSE(application.HasKeyLoomsListener());
    EXPECT_FALSE(application.HasUpdater());
    // Taken after the shutdown so that messages printed on quitting are included. A logout attempt
    // without a session would show here or in the request count below.
    const std::string printed = output.Take();
    EXPECT_NE(printed.find("direct connection succeeded"), std::string::npos);
    EXPECT_EQ(printed.find("logout failed"), std::string::npos);
    EXPECT_EQ(printed.find("including "), std::string::npos) << "no cache folder without syncer";
    EXPECT_EQ(servertest::CountMethod(hub, "QJServer", "qj.logout"), 0);
}

// Reconnects by changing the server between two names of this machine.
TEST(ServerChecksPrivateNetTest, VersionsAndUnchangedSettings) {
    TestHub hub{hub::HubOptions()};
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ASSERT_NE(application.GetMainWindow(), nullptr);
    EXPECT_FALSE(application.IsDirectlyConnected());

    // One round of reconnecting: what the server reports, and the warning and unit expected from
    // it.
    struct Case {
        const char* version;
        bool operational;
        const char* warning; // empty: connected
        const char* unit;    // chosen with the server; it applies only once connected
    };
    // The first two versions differ from "22.1.0" only by a trailing space or a missing part, so
    // the comparison must be exact. The third version matches but the server says it is not
    // running. The good case comes last, because the checks after the loop need a working
    // connection.
    const std::vector<Case> cases = {
        {"22.1.0 ", true, "is of a different version", "cm"},
        {"22.1", true, "is of a different version", "pt"},
        {"22.1.0", false, "is not running", "in"},
        {"22.1.0", true, "", "mm"},
    };
    // The names alternate with i % 2, so each round names a different server than the one before
    // and the settings count as changed. Both names reach the same hub.
    const char* names[] = {"127.0.0.1", "localhost"};
    EditorSettings old;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(std::string("version '") + test.version + "'");
        hub.Script("ZQMD", Reply::Value(Writer().AnyBool(test.operational).Get(), "IsOperational"));
        hub.Script("ZQMD",
                   Reply::Value(Writer().AnyString(test.version).Get(), "GetServerVersion"));
        EditorSettings next;
        next.SetServer(QString::fromLatin1(names[i % 2]));
        next.SetLengthUnitSymbol(QString::fromLatin1(test.unit));
        // Read anew in each round, as the unit that a refused server must leave untouched.
        const int32_t unitBefore = GetDefaultUnit();
        int32_t chosen = 0;
        ASSERT_TRUE(FindUnitByAbbreviation(GString(test.unit), chosen));
        QString text;
        if (test.warning[0] != '\0') {
            // The warning is modal and holds up ApplyServerSettings until it is answered, so the
            // object that presses OK has to be in place before the call.
            uitest::MessageBoxPress press(QMessageBox::Ok);
            application.ApplyServerSettings(old, next);
            text = press.Text();
            EXPECT_TRUE(text.contains(QString::fromLatin1(test.warning))) << text.toStdString();
            EXPECT_TRUE(text.contains("'" + next.GetServer() + "'")) << text.toStdString();
            // A refused server is not kept as the current one, even though the direct connection
            // flag checked at the end of the round is set. The two states are separate, so code
            // must not take one for the other.
            EXPECT_TRUE(application.GetCurrentServer().isEmpty());
            EXPECT_EQ(GetDefaultUnit(), unitBefore);
        } else {
            application.ApplyServerSettings(old, next);
            EXPECT_EQ(application.GetCurrentServer(), next.GetServer());
            // The unit chosen along with the server takes effect only now. In the last round the
            // default becomes "mm", while "cm", "pt" and "in" were never applied.
            EXPECT_EQ(GetDefaultUnit(), chosen);
            // A server that cannot make the named values: no applied set, no listener.
            EXPECT_EQ(servertest::AppliedValue("tname_Client"), "(none)");
            EXPECT_FALSE(application.HasKeyLoomsListener());
        }
        EXPECT_TRUE(application.IsDirectlyConnected());
        // The settings just tried become the old ones even after a warning, so the next round is
        // compared with the last attempt and not with the last success.
        old = next;
    }

    // The same working server again: nothing is asked.
    hub.ClearRequests();
    // Old and new are equal and the server is connected, so no request may go out. The record was
    // cleared just before, which makes any request seen here come from this call.
    application.ApplyServerSettings(old, old);
    EXPECT_TRUE(hub.Requests().empty());
    EXPECT_EQ(application.GetCurrentServer(), old.GetServer());

    // No server: the direct connection ends.
    EditorSettings none;
    // Default settings name no server, and passing them as the new ones is how a connection is
    // given up.
    application.ApplyServerSettings(old, none);
    EXPECT_FALSE(application.IsDirectlyConnected());
    EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    QuitAndShutDown(application);
}

// No hub exists while the editor starts, so nothing answers on the port. The start must still end
// with a visible main window after the warning.
TEST(UnreachableServerPrivateNetTest, AWarningThenTheWindowWithoutNamedValues) {
    Application& application = AppTestEnvironment::GetApplication();
    servertest::OutputCapture output;
    // Two windows have to be answered during one start: the preferences by the lambda and the
    // warning by this object, which is therefore created first.
    uitest::MessageBoxPress press(QMessageBox::Ok);
    StartAnsweringPreferences(application,
                              [](PreferencesWindow* window) { AnswerServer(window, "localhost"); });
    EXPECT_TRUE(press.Text().contains("is not running")) << press.Text().toStdString();
    ASSERT_NE(application.GetMainWindow(), nullptr);
    EXPECT_TRUE(application.GetMainWindow()->isVisible());
    EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    EXPECT_FALSE(application.IsDirectlyConnected());
    EXPECT_FALSE(application.HasKeyLoomsListener());
    EXPECT_FALSE(ZQM_TClient::GetUseTunnel());
    EXPECT_FALSE(application.GetKeepAliveTimer().isActive());
    EXPECT_EQ(ServerSession::GetProxy(), nullptr);

    // Confirming the same server once it answers connects after all.
    TestHub hub{hub::HubOptions()};
    // Old and new settings are the same here too, but this time no server is connected, so the
    // call tries again. Equal settings are skipped only when the connection is already working.
    application.ApplyServerSettings(application.GetSettings(), application.GetSettings());
    EXPECT_TRUE(application.IsDirectlyConnected());
    EXPECT_EQ(application.GetCurrentServer(), QStringLiteral("localhost"));
    // The hub was created after the failed start, so these two requests come from the second
    // attempt alone, as many as a normal start makes.
    EXPECT_EQ(servertest::CountMethod(hub, "ZQMD", "GetServerVersion"), 2);
    QuitAndShutDown(application);
    const std::string printed = output.Take();
    // The failed first attempt must be reported in the output, even though the later one
    // succeeded.
    EXPECT_NE(printed.find("direct connection failed : "), std::string::npos) << printed;
}

} // namespace
