#include "RIZAror/zqm_tserver.h"

#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_module.h"
#include "tests/RIZAror/ServerTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Set in a forked child: the test hub's threads did not come along, so what they hold looks lost
// to the leak check the child's exit runs.
bool gInForkedChild = false;

} // namespace

// The leak check's own switch, asked when the process exits.
extern "C" int __lsan_is_turned_off() {
    return gInForkedChild ? 1 : 0;
}

// The server's link to the middleware daemon, against the test hub's daemon on its fixed port
// (own network namespace): it greets, answers registrations as scripted and pushes commands.

namespace {

using zqmtest::RecordingServer;
using zqmtest::ScopedSetting;

// The registrations the daemon received, in order (the identification left out).
std::vector<hub::Request> Registrations(const hub::TestHub& daemon) {
    std::vector<hub::Request> found;
    for (const hub::Request& request : daemon.RequestsTo("ZQMD")) {
        if (request.method != "SetClientIdentification") {
            found.push_back(request);
        }
    }
    return found;
}

hub::Bytes Command(const std::string& word) {
    return hub::Writer().String(word).Get();
}

hub::Reply Number(std::uint16_t number, const std::string& method) {
    return hub::Reply::Value(hub::Writer().AnyUInt16(number).Get(), method);
}

class ZQM_TServerDaemonPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__()); }
    ScopedSetting m_host{"ZQ_ZQMD", "127.0.0.1"};
    hub::TestHub m_daemon{hub::HubOptions()};
};

TEST_F(ZQM_TServerDaemonPrivateNetTest, NamedServerRegistersAndObeysCommands) {
    m_daemon.Script("ZQMD", Number(1, "RegisterEx"));
    RecordingServer server;
    server.Start(ZQ_TString("Alpha"));
    std::vector<hub::Request> registrations = Registrations(m_daemon);
    ASSERT_EQ(registrations.size(), 1u);
    hub::Item& first = registrations[0].request;
    EXPECT_EQ(registrations[0].method, "RegisterEx");
    EXPECT_EQ(first.dict["P1"].text, ZQ_TSocket::GetHostName().GetUTF8());
    EXPECT_EQ(first.dict["P2"].text, "Alpha");
    EXPECT_EQ(first.dict["P3"].unsignedValue, server.GetPort());
    EXPECT_EQ(first.dict["P3"].anyCode, 7); // unsigned 16-bit
    EXPECT_EQ(first.dict["P4"].unsignedValue, 0u);
    EXPECT_EQ(first.dict["P5"].unsignedValue, static_cast<std::uint64_t>(getpid()));
    EXPECT_EQ(first.dict["P5"].anyCode, 8); // unsigned 32-bit
    EXPECT_EQ(server.GetImpl().GetRegistrationNumber(), 1u);

    EXPECT_FALSE(server.WaitForDaemonCommand(0));

    ASSERT_TRUE(m_daemon.Push("ZQMD", hub::Writer().String("DEBUGLEVEL").Int32(7).Get()));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_EQ(server.GetImpl().GetDebugLevel(), 7);
    EXPECT_TRUE(server.WaitForLine("Server Alpha received DEBUGLEVEL"));
    EXPECT_TRUE(server.WaitForLine("Changed debug level to 7"));

    ASSERT_TRUE(m_daemon.Push("ZQMD", Command("THREADDUMP")));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_EQ(m_daemon.Connections("ZQMD"), 1);

    // An unknown word: logged, then the link is rebuilt and the server registered again with
    // its number.
    m_daemon.Script("ZQMD", Number(2, "RegisterEx"));
    ASSERT_TRUE(m_daemon.Push("ZQMD", Command("HELLO")));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_TRUE(server.WaitForLine("Unrecognized command from ZQMD: "));
    EXPECT_TRUE(
        server.WaitForLine("Problem with the connection to ZQMD, disconnecting and reconnecting"));
    EXPECT_EQ(m_daemon.Connections("ZQMD"), 2);
    registrations = Registrations(m_daemon);
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[1].request.dict["P4"].unsignedValue, 1u);
    EXPECT_EQ(server.GetImpl().GetRegistrationNumber(), 2u);

    ASSERT_TRUE(m_daemon.Push("ZQMD", Command("SHUTDOWN")));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_TRUE(server.GetImpl().IsShuttingDown());
}

TEST_F(ZQM_TServerDaemonPrivateNetTest, OlderDaemonGetsRegisterWithFourParameters) {
    // The hub's daemon answers "RegisterEx", which it does not know, with ZQM_ENoSuchServerMethod.
    m_daemon.Script("ZQMD", Number(3, "Register"));
    ZQM_TServer server;
    testing::internal::CaptureStdout();
    server.Start(ZQ_TString("Beta"));
    server.Log("registered");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<hub::Request> registrations = Registrations(m_daemon);
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[0].method, "RegisterEx");
    EXPECT_EQ(registrations[1].method, "Register");
    hub::Item request = registrations[1].request;
    EXPECT_EQ(request.dict.size(), 5u); // M and P1..P4
    EXPECT_EQ(request.dict["P1"].text, "Beta");
    EXPECT_EQ(request.dict["P2"].unsignedValue, server.GetPort());
    EXPECT_EQ(server.GetImpl().GetRegistrationNumber(), 3u);
    // From registration 2 on the number follows the name.
    EXPECT_EQ(out.rfind("Beta#3[", 0), 0u) << out;
}

TEST_F(ZQM_TServerDaemonPrivateNetTest, ForceQuitEndsTheProcessWithCodeTwo) {
    m_daemon.Script("ZQMD", Number(1, "RegisterEx"));
    // The child says when its registration was answered: a command pushed before would be read
    // as the answer.
    int registered[2];
    ASSERT_EQ(pipe(registered), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        gInForkedChild = true;
        close(registered[0]);
        try {
            ZQM_TServer server;
            server.Start(ZQ_TString("Gamma"));
            const char ready = 'r';
            if (write(registered[1], &ready, 1) != 1) {
                _exit(6);
            }
            for (int i = 0; i < 100; ++i) {
                server.WaitForDaemonCommand(200);
            }
        } catch (...) {
            _exit(7);
        }
        _exit(5);
    }
    close(registered[1]);
    char ready = 0;
    const bool started = read(registered[0], &ready, 1) == 1;
    close(registered[0]);
    EXPECT_TRUE(started);
    if (started) {
        EXPECT_TRUE(m_daemon.Push("ZQMD", Command("FORCEQUIT")));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
