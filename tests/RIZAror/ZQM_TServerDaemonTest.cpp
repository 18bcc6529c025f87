#include "RIZAror/zqm_tserver.h"

#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_module.h"
#include "tests/RIZAror/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <map>
#include <thread>

// The server's link to the middleware daemon, against a fake daemon on the daemon's fixed port
// (own network namespace): it greets, answers registrations as scripted and pushes commands.

namespace {

using zqmtest::RecordingServer;
using zqmtest::ScopedSetting;

class FakeDaemon {
public:
    struct Call {
        std::string method;
        hub::Item request;
    };

    FakeDaemon() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(8088);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listener, 8) != 0) {
            throw std::runtime_error("daemon port taken");
        }
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeDaemon() {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_connections) {
            close(fd);
        }
    }

    void Answer(const std::string& method, const hub::Bytes& body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[method] = body;
    }
    // Writes the bytes on the newest connection, as a command.
    void Push(const hub::Bytes& bytes) {
        int fd;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            fd = m_connections.back();
        }
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    int ConnectionCount() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_connections.size());
    }
    bool WaitForCalls(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_calls.size() >= count; });
    }

private:
    void Serve() {
        std::vector<std::thread> readers;
        for (;;) {
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0) {
                break;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_connections.push_back(fd);
            }
            const hub::Bytes greeting = hub::Block(hub::GreetingBody(1, 0, "ZQMD"));
            send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL);
            readers.emplace_back([this, fd] { Read(fd); });
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (int fd : m_connections) {
                shutdown(fd, SHUT_RDWR);
            }
        }
        for (std::thread& reader : readers) {
            reader.join();
        }
    }
    void Read(int fd) {
        for (;;) {
            std::uint8_t head[4];
            if (recv(fd, head, 4, MSG_WAITALL) != 4) {
                return;
            }
            const std::uint32_t length = (std::uint32_t(head[0]) << 24) |
                                         (std::uint32_t(head[1]) << 16) |
                                         (std::uint32_t(head[2]) << 8) | head[3];
            hub::Bytes body(length);
            if (length > (1u << 20) ||
                recv(fd, body.data(), length, MSG_WAITALL) != static_cast<ssize_t>(length)) {
                return;
            }
            Call call;
            call.request = hub::DecodeObject(body);
            call.method = call.request.dict["M"].text;
            hub::Bytes answer = hub::OkBody(hub::Writer().AnyBool(true).Get());
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto found = m_answers.find(call.method);
                if (found != m_answers.end()) {
                    answer = found->second;
                } else if (call.method != "SetClientIdentification") {
                    answer = hub::FailureBody("ZQM_ENoSuchServerMethod", call.method);
                }
                m_calls.push_back(call);
            }
            m_changed.notify_all();
            const hub::Bytes block = hub::Block(answer);
            send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        }
    }

    int m_listener = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_connections;
    std::map<std::string, hub::Bytes> m_answers;
    std::vector<Call> m_calls;
};

std::vector<FakeDaemon::Call> Registrations(FakeDaemon& daemon) {
    std::vector<FakeDaemon::Call> found;
    for (const FakeDaemon::Call& call : daemon.Calls()) {
        if (call.method != "SetClientIdentification") {
            found.push_back(call);
        }
    }
    return found;
}

hub::Bytes Command(const std::string& word) {
    return hub::Writer().String(word).Get();
}

class ZQM_TServerDaemonPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__()); }
    ScopedSetting m_host{"ZQ_ZQMD", "127.0.0.1"};
};

TEST_F(ZQM_TServerDaemonPrivateNetTest, NamedServerRegistersAndObeysCommands) {
    FakeDaemon daemon;
    daemon.Answer("RegisterEx", hub::OkBody(hub::Writer().AnyUInt16(1).Get()));
    RecordingServer server;
    server.Start(ZQ_TString("Alpha"));
    std::vector<FakeDaemon::Call> registrations = Registrations(daemon);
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

    daemon.Push(hub::Writer().String("DEBUGLEVEL").Int32(7).Get());
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_EQ(server.GetImpl().GetDebugLevel(), 7);
    EXPECT_TRUE(server.WaitForLine("Server Alpha received DEBUGLEVEL"));
    EXPECT_TRUE(server.WaitForLine("Changed debug level to 7"));

    daemon.Push(Command("THREADDUMP"));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_EQ(daemon.ConnectionCount(), 1);

    // An unknown word: logged, then the link is rebuilt and the server registered again with
    // its number.
    daemon.Answer("RegisterEx", hub::OkBody(hub::Writer().AnyUInt16(2).Get()));
    daemon.Push(Command("HELLO"));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_TRUE(server.WaitForLine("Unrecognized command from ZQMD: "));
    EXPECT_TRUE(
        server.WaitForLine("Problem with the connection to ZQMD, disconnecting and reconnecting"));
    EXPECT_EQ(daemon.ConnectionCount(), 2);
    registrations = Registrations(daemon);
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[1].request.dict["P4"].unsignedValue, 1u);
    EXPECT_EQ(server.GetImpl().GetRegistrationNumber(), 2u);

    daemon.Push(Command("SHUTDOWN"));
    EXPECT_TRUE(server.WaitForDaemonCommand(10000));
    EXPECT_TRUE(server.GetImpl().IsShuttingDown());
}

TEST_F(ZQM_TServerDaemonPrivateNetTest, OlderDaemonGetsRegisterWithFourParameters) {
    FakeDaemon daemon;
    daemon.Answer("Register", hub::OkBody(hub::Writer().AnyUInt16(3).Get()));
    ZQM_TServer server;
    testing::internal::CaptureStdout();
    server.Start(ZQ_TString("Beta"));
    server.Log("registered");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<FakeDaemon::Call> registrations = Registrations(daemon);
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
    FakeDaemon daemon;
    daemon.Answer("RegisterEx", hub::OkBody(hub::Writer().AnyUInt16(1).Get()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ZQM_TServer server;
        server.Start(ZQ_TString("Gamma"));
        for (int i = 0; i < 100; ++i) {
            server.WaitForDaemonCommand(200);
        }
        _exit(5);
    }
    ASSERT_TRUE(daemon.WaitForCalls(2)); // identification and registration
    daemon.Push(Command("FORCEQUIT"));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
