/*
 * Runs a message server in the test process and checks it over loopback TCP: settings, method
 * table, blocks on the wire, logging, shutdown and asynchronous calls. Two kinds of peer drive it.
 * ZQM_TClient uses the library's own codec and turns failure replies into exceptions, while
 * RawPeer exchanges blocks built with the hub's codec, so the bytes themselves can be compared. A
 * raw peer reads the greeting block first, since it would otherwise be taken for the first reply.
 * The server works on threads of its own, so tests wait for a log line, a reply or a latch before
 * they judge an effect.
 */
#include "RIZAror/zqm_tserver.h"

#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsocket.h"
#include "tests/RIZAror/ServerTestSupport.h"
#include "tests/TestRegex.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <atomic>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using zqmtest::RawPeer;
using zqmtest::RecordingServer;
using zqmtest::Request;
using zqmtest::ScopedSetting;

// Recomputes the expected default for the pool's maximum, five threads for each hardware thread.
// hardware_concurrency may return 0 when the number is unknown, and that counts as one: 8 gives
// 40, 0 gives 5.
ZQ_TUInt32 DefaultMaximum() {
    const unsigned count = std::thread::hardware_concurrency();
    return 5 * (count == 0 ? 1 : count);
}

// Call it after the server's Start, because the port is read from the server here, when the client
// is made.
std::unique_ptr<ZQM_TClient> ClientOf(const ZQM_TServer& server) {
    return std::make_unique<ZQM_TClient>(ZQ_TString("127.0.0.1"), server.GetPort(), 1);
}

// A null answer from CastValue becomes the marker "<no text>", so a value of another type shows up
// as a readable mismatch in EXPECT_EQ and is not dereferenced. The text is copied, so the result
// may outlive a temporary passed in.
std::string TextOf(const ZQ_TAny& value) {
    const auto* text = static_cast<const ZQ_TString*>(value.CastValue("ZQ_TString"));
    return text == nullptr ? std::string("<no text>") : std::string(text->GetUTF8());
}

// A gate an asynchronous method waits on, and the count of those waiting.
class Latch {
public:
    // Opens the gate for good: later calls to Wait return at once, which the second and third call
    // of "Slow" rely on. The notification comes after the inner block has released the mutex, so
    // woken threads do not run straight into a held lock.
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Counts the arrival and announces it before sleeping, so a test blocked in WaitForArrivals
    // learns that the method is running. The mutex is released while wait_for sleeps, which lets
    // Open get in. After 20 seconds it returns even with the gate closed, so a failed test does
    // not hold a server thread forever.
    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
    }
    // Returns true as soon as count calls of Wait have begun, false after 10 seconds. m_arrived is
    // not lowered when a waiter leaves, so this is a running total and not the number waiting at
    // the moment.
    bool WaitForArrivals(int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_arrived >= count; });
    }

private:
    // Guards m_open and m_arrived, which the test's thread and the server's threads both touch.
    std::mutex m_mutex;
    // Serves both directions, the gate opening and a new arrival. That is why it is signalled with
    // notify_all: notify_one could wake a thread that waits for the other condition.
    std::condition_variable m_changed;
    bool m_open = false;
    int m_arrived = 0;
};

// The mark clears when the reply's write has completed, which may be just after the peer read it.
bool BecomesIdle(ZQM_TServer& server) {
    // The steady clock is used because a change of the wall clock would stretch or cut the 10
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.IsIdle()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

class ZQM_TServerEnvironment : public ::testing::Environment {
public:
    // A fatal failure here makes googletest skip the tests, so none of them runs on an
    // uninitialized module.
    void SetUp() override { ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__()); }
};
// The initializer runs before main, in time for RUN_ALL_TESTS to find the environment. Googletest
// takes ownership of the object, so it must not be deleted here.
const auto* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ZQM_TServerEnvironment);

// ---- configuration ----

TEST(ZQM_TServerConfigurationTest, SettingsReplaceDefaultsOnlyWhenAcceptable) {
    const ZQ_TUInt32 maximum = DefaultMaximum();
    // One above the default whatever the machine: with 8 hardware threads the default is 40 and
    // this is "41". The string has to outlive the table below, which keeps pointers into it.
    const std::string aboveMaximum = std::to_string(maximum + 1);
    // The five texts after the name are the settings, null for one that is not set; the remaining
    // fields are what the server must report for them.
    struct Case {
        const char* name;
        const char* usePool;
        const char* debug;
        const char* minimum;
        const char* maximumText;
        const char* idle;
        bool pool;
        ZQ_TInt32 level;
        ZQ_TUInt32 min;
        ZQ_TUInt32 max;
        ZQ_TUInt32 idleMinutes;
    };
    // A value that is malformed or out of range leaves the default in place and does not make the
    // constructor fail. The bounds also affect each other: with a default maximum of 40, a minimum
    // of 41 lifts the maximum to 41 as well, while a maximum of 2 is ignored and 40 stays.
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, nullptr, nullptr, true, 0, 1, maximum, 15},
        {"lower-case false", "false", nullptr, nullptr, nullptr, nullptr, true, 0, 1, maximum, 15},
        {"FALSE and a space", "FALSE ", nullptr, nullptr, nullptr, nullptr, true, 0, 1, maximum,
         15},
        {"exactly FALSE", "FALSE", nullptr, nullptr, nullptr, nullptr, false, 0, 1, maximum, 15},
        {"debug -3", nullptr, "-3", nullptr, nullptr, nullptr, true, 0, 1, maximum, 15},
        {"debug 12", nullptr, "12", nullptr, nullptr, nullptr, true, 12, 1, maximum, 15},
        {"debug not a number", nullptr, "7x", nullptr, nullptr, nullptr, true, 0, 1, maximum, 15},
        {"maximum below default", nullptr, nullptr, nullptr, "2", nullptr, true, 0, 1, maximum, 15},
        {"maximum above default", nullptr, nullptr, nullptr, aboveMaximum.c_str(), nullptr, true, 0,
         1, maximum + 1, 15},
        {"minimum above maximum", nullptr, nullptr, aboveMaximum.c_str(), nullptr, nullptr, true, 0,
         maximum + 1, maximum + 1, 15},
        {"minimum -3", nullptr, nullptr, "-3", nullptr, nullptr, true, 0, 1, maximum, 15},
        {"idle 20", nullptr, nullptr, nullptr, nullptr, "20", true, 0, 1, maximum, 20},
        {"idle 3", nullptr, nullptr, nullptr, nullptr, "3", true, 0, 1, maximum, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are declared before the server so that they are in force when its
        // constructor runs, and they are destroyed after it. Nothing here calls Start: the
        // configuration is already complete on construction.
        ScopedSetting usePool("ZQM_TSERVER_USE_THREADPOOL", c.usePool);
        ScopedSetting debug("ZQM_TSERVER_DEBUG", c.debug);
        ScopedSetting minimum("ZQM_TSERVER_MIN_THREADS", c.minimum);
        ScopedSetting maximumSetting("ZQM_TSERVER_MAX_THREADS", c.maximumText);
        ScopedSetting idle("ZQM_TSERVER_IDLE_THREAD_TIMEOUT", c.idle);
        RecordingServer server;
        ZQM_TServerImpl& impl = server.GetImpl();
        EXPECT_EQ(impl.UsesThreadPool(), c.pool);
        EXPECT_EQ(impl.GetThreadPool() != nullptr, c.pool);
        EXPECT_EQ(impl.GetDebugLevel(), c.level);
        // Without a pool GetThreadPool returns null, so the figures can be asked only in this
        // case.
        if (c.pool) {
            EXPECT_EQ(impl.GetThreadPool()->GetMinimumThreads(), c.min);
            EXPECT_EQ(impl.GetThreadPool()->GetMaximumThreads(), c.max);
            // The pool holds its minimum number of threads from the beginning, before any request
            // has come in.
            EXPECT_EQ(impl.GetThreadPool()->GetNumberThreads(), c.min);
            EXPECT_EQ(impl.GetThreadPool()->GetIdleTimeout(),
                      static_cast<ZQ_TInt32>(c.idleMinutes));
        }
    }
}

TEST(ZQM_TServerConfigurationTest, DaemonHostComesFromTheSettingElseTheHostName) {
    {
        ScopedSetting host("ZQ_ZQMD", "daemon.example");
        ZQM_TServer server;
        EXPECT_STREQ(server.GetImpl().GetDaemonHost().GetUTF8(), "daemon.example");
    }
    ScopedSetting host("ZQ_ZQMD", nullptr);
    // gethostname need not terminate a name it had to cut off. The buffer is zeroed and one byte
    // less than its size is passed, so the last byte stays 0 and the text always ends.
    char name[256] = {};
    ASSERT_EQ(gethostname(name, sizeof(name) - 1), 0);
    ZQM_TServer server;
    EXPECT_EQ(std::string(server.GetImpl().GetDaemonHost().GetUTF8()), std::string(name));
}

// ---- the method table and dispatch ----

TEST(ZQM_TServerTest, BuiltInsComeFirstInNameOrderAndReregisteringReplacesInPlace) {
    ZQM_TServer server;
    // Asks the server anew on each call, so the same lambda gives the state before and after the
    // registrations.
    const auto names = [&server] {
        std::vector<std::string> all;
        for (const ZQ_TString& name : server.GetImpl().GetMethodNames()) {
            all.push_back(name.GetUTF8());
        }
        return all;
    };
    const std::vector<std::string> builtIns = {
        "GetBuildNumber",  "GetClients",      "GetNumberConnections", "GetServerVersion",
        "GetVersionLabel", "GetZQMDebugInfo", "SetDebugLevel"};
    EXPECT_EQ(names(), builtIns);
    server.RegisterMethod(ZQ_TString("Echo"),
                          [](const ZQ_TDict&, ZQ_TAny& r) { r = ZQ_TInt32(1); });
    server.RegisterMethod(
        ZQ_TString("Echo"), [](const ZQ_TDict&, ZQ_TAny& r) { r = ZQ_TInt32(2); }, false);
    std::vector<std::string> expected = builtIns;
    // The names come back sorted, not in the order of registration: "Echo" was added last but
    // sorts ahead of "GetBuildNumber". Registered twice, it still appears once.
    expected.insert(expected.begin(), "Echo");
    EXPECT_EQ(names(), expected);
    server.Start();
    auto client = ClientOf(server);
    // The answer 2 comes from the second handler, so registering the name again replaced the first
    // handler and was not ignored.
    EXPECT_EQ(client->Call(ZQ_TString("Echo")).ToInt32(), 2);
}

TEST(ZQM_TServerTest, BuiltInsAnswerAClient) {
    RecordingServer server;
    server.Start();
    auto client = ClientOf(server);
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("GetServerVersion"))), "22.1.0");
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("GetVersionLabel"))), "22.07");
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("GetBuildNumber"))), "158");
    EXPECT_EQ(client->Call(ZQ_TString("GetNumberConnections")).ToUInt32(), 1u);
    EXPECT_TRUE(client->Call(ZQ_TString("SetDebugLevel"), ZQ_TAny(ZQ_TInt32(3))).ToBool());
    EXPECT_EQ(server.GetImpl().GetDebugLevel(), 3);
    EXPECT_TRUE(server.WaitForLine("Changed debug level to 3"));

    // The dictionary below is reached through a pointer into this value, so the value is kept in a
    // variable for as long as the pointer is used.
    const ZQ_TAny info = client->Call(ZQ_TString("GetZQMDebugInfo"));
    const auto* dict = static_cast<const ZQ_TDict*>(info.CastValue("ZQ_TDict"));
    ASSERT_NE(dict, nullptr);
    EXPECT_TRUE(dict->Get("UseThreadPool").ToBool());
    EXPECT_EQ(dict->Get("MinThreads").ToUInt32(), 1u);
    EXPECT_EQ(dict->Get("MaxThreads").ToUInt32(), DefaultMaximum());
    EXPECT_EQ(dict->Get("NumberThreads").ToUInt32(), 1u);
    // The figures are taken while this very call is being answered, yet they show no queued task
    // and no active thread: a built-in method does not count as work of the pool.
    EXPECT_EQ(dict->Get("Tasks").ToUInt32(), 0u);
    EXPECT_EQ(dict->Get("ActiveThreads").ToInt32(), 0);
    EXPECT_EQ(dict->Get("IdleTimeoutMinutes").ToInt32(), 15);
    // The exact count makes an entry added to the dictionary fail here until it is checked as
    // well.
    EXPECT_EQ(dict->GetCount(), 7u);

    // The client identified itself on connecting: its name is the path of its peer URL.
    const ZQ_TAny clients = client->Call(ZQ_TString("GetClients"));
    const auto* list = static_cast<const ZQ_TList*>(clients.CastValue("ZQ_TList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1u);
    // The server names a peer by the address and port it sees, and that port is the local port of
    // the client's socket.
    const std::string expected =
        "tcp://127.0.0.1:" + std::to_string(client->GetSocket().GetLocalPort()) + "/" +
        ZQM_TClient::GetClientIdentification().GetUTF8();
    EXPECT_EQ(TextOf(list->GetFirst()), expected);
}

TEST(ZQM_TServerTest, DebugInfoWithoutAPoolHoldsOnlyTheFlag) {
    ScopedSetting usePool("ZQM_TSERVER_USE_THREADPOOL", "FALSE");
    ZQM_TServer server;
    server.Start();
    auto client = ClientOf(server);
    const ZQ_TAny info = client->Call(ZQ_TString("GetZQMDebugInfo"));
    const auto* dict = static_cast<const ZQ_TDict*>(info.CastValue("ZQ_TDict"));
    ASSERT_NE(dict, nullptr);
    // Pins that the pool's figures are left out altogether and not reported as zeros.
    EXPECT_EQ(dict->GetCount(), 1u);
    EXPECT_FALSE(dict->Get("UseThreadPool").ToBool());
}

TEST(ZQM_TServerTest, FailuresOfMethodsComeBackAsFailureReplies) {
    ZQM_TServer server;
    server.RegisterMethod(ZQ_TString("Own"), [](const ZQ_TDict&, ZQ_TAny&) {
        ZQM_EIllegalArgument failure(ZQ_TString("bad argument"));
        failure.SetOrigin(__LINE__, __FILE__).Throw();
    });
    server.RegisterMethod(ZQ_TString("Standard"),
                          [](const ZQ_TDict&, ZQ_TAny&) { throw std::runtime_error("boom"); });
    server.RegisterMethod(ZQ_TString("Other"), [](const ZQ_TDict&, ZQ_TAny&) { throw 42; });
    server.Start();
    auto client = ClientOf(server);
    struct Case {
        const char* method;
        const char* className;
        const char* message;
        const char* detail;
    };
    // One row for each way a call can fail. The library's own exception keeps its class and
    // message; a standard exception becomes a ZQ_EException with a fixed message and the text of
    // what() as detail; any other thrown value leaves only a fixed message, as nothing can be read
    // from it. For an unknown method the message is the method's name.
    const Case cases[] = {
        {"Own", "ZQM_EIllegalArgument", "bad argument", nullptr},
        {"Standard", "ZQ_EException", "Failed to handle request", "boom"},
        {"Other", "ZQ_EException", "Unhandled exception while handling request", nullptr},
        {"Missing", "ZQM_ENoSuchServerMethod", "Missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Call throws the failure that the reply carried. It is caught by the base class, so the
        // class that really arrived has to be checked by name.
        try {
            client->Call(ZQ_TString(c.method));
            ADD_FAILURE() << "no failure";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetClassName(), c.className);
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.message);
            if (c.detail != nullptr) {
                EXPECT_EQ(TextOf(failure.GetDetail()), c.detail);
            }
        }
    }
    // The connection stayed open through the failures.
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("GetServerVersion"))), "22.1.0");
    // A default handler answers names without entry.
    server.GetImpl().SetDefaultHandler([](const ZQ_TDict& request, ZQ_TAny& result) {
        // M carries the name of the called method, so echoing it shows that the handler was given
        // the request itself. The handler is set while the connection is open and already applies
        // to its next call.
        result.Assign(*static_cast<const ZQ_TString*>(request.Get("M").CastValue("ZQ_TString")));
    });
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("Missing"))), "Missing");
}

// ---- blocks on the wire, checked with the hub's own codec ----

TEST(ZQM_TServerBlocksTest, GreetingThenRequestsAndRepliesInTheBlockForm) {
    ZQM_TServer server;
    server.Start();
    RawPeer peer(server.GetPort());
    // The greeting arrives without any request. A server started without a name introduces itself
    // as "ZQMD".
    EXPECT_EQ(peer.ReadBlock(), hub::GreetingBody(1, 0, "ZQMD"));
    peer.SendBlock(Request("GetServerVersion"));
    // The whole body is compared, success marker and typed value together, so a change in either
    // shows.
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyString("22.1.0").Get()));
    // Identification: false without P1, true with it.
    peer.SendBlock(Request("SetClientIdentification"));
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyBool(false).Get()));
    peer.SendBlock(Request("GetClients"));
    zqmtest::PlainReply reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    ASSERT_EQ(reply.value.list.size(), 1u);
    // Without an identification the path is empty: the URL's text form ends in "/".
    EXPECT_EQ(reply.value.list[0].text,
              "tcp://127.0.0.1:" + std::to_string(peer.LocalPort()) + "/");
    peer.SendBlock(Request("SetClientIdentification", {hub::Writer().AnyString("probe-7").Get()}));
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyBool(true).Get()));
    peer.SendBlock(Request("GetClients"));
    reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    ASSERT_EQ(reply.value.list.size(), 1u);
    EXPECT_EQ(reply.value.list[0].text,
              "tcp://127.0.0.1:" + std::to_string(peer.LocalPort()) + "/probe-7");
    // With P1 true the host is the name the system's resolver gives the address.
    sockaddr_in loopback{};
    // Port and address are stored in network byte order, hence htons and htonl. The structure
    // describes the peer's own end of the connection, which is the address the server looks up.
    loopback.sin_family = AF_INET;
    loopback.sin_port = htons(peer.LocalPort());
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char name[NI_MAXHOST] = {};
    // The expected name depends on the machine, so it is asked for here and not written down. With
    // flags 0 getnameinfo gives the numeric address when there is no name, so a missing name alone
    // is no error.
    ASSERT_EQ(getnameinfo(reinterpret_cast<sockaddr*>(&loopback), sizeof(loopback), name,
                          sizeof(name), nullptr, 0, 0),
              0);
    peer.SendBlock(Request("GetClients", {hub::Writer().AnyBool(true).Get()}));
    reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    ASSERT_EQ(reply.value.list.size(), 1u);
    EXPECT_EQ(reply.value.list[0].text,
              "tcp://" + std::string(name) + ":" + std::to_string(peer.LocalPort()) + "/probe-7");
    // Failures are plain replies carrying the exception under its own class.
    peer.SendBlock(Request("NoSuchMethod", {}, true));
    reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value.text, "ZQM_ENoSuchServerMethod");
}

TEST(ZQM_TServerBlocksTest, CompressedSuccessStartsWithElevenThenOneGzipMember) {
    ZQM_TServer server;
    server.RegisterMethod(ZQ_TString("Big"), [](const ZQ_TDict&, ZQ_TAny& result) {
        result.Assign(ZQ_TString(std::string(40000, 'z').c_str()));
    });
    server.Start();
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    peer.SendBlock(Request("Big", {}, true));
    const hub::Bytes body = peer.ReadBlock();
    const hub::Bytes eleven = hub::Writer().String("11").Get();
    // A gzip member needs 18 bytes besides its data, 10 for the header and 8 for the trailer. The
    // assertion also keeps the indexing below within the body.
    ASSERT_GT(body.size(), eleven.size() + 18);
    EXPECT_EQ(hub::Bytes(body.begin(), body.begin() + eleven.size()), eleven);
    EXPECT_EQ(body[eleven.size()], 0x1f); // gzip magic
    EXPECT_EQ(body[eleven.size() + 1], 0x8b);
    // At two bytes a character the text would take 80000 bytes unpacked, so staying below 2000
    // shows that it was really compressed and not merely stored in a gzip frame.
    EXPECT_LT(body.size(), 2000u);
    // Our client reads the same reply in full.
    auto client = ClientOf(server);
    // The request is put together by hand because PZIPPED must be an entry of the dictionary next
    // to M.
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("Big")));
    request.Set("PZIPPED", ZQ_TAny(ZQ_TBool(true)));
    EXPECT_EQ(TextOf(client->Call(request)), std::string(40000, 'z'));
}

TEST(ZQM_TServerBlocksTest, LengthsOutsideTheLimitsCloseTheConnectionWithTheirMessage) {
    RecordingServer server;
    server.Start();
    struct Case {
        std::uint32_t length;
        const char* message;
    };
    // The limit is 20 * 1024 * 1024 = 20971520 bytes, and the second row is one byte above it. The
    // third would be -1 if it were read as a signed number; the size in its message shows that the
    // length is taken as unsigned.
    const Case cases[] = {
        {0, "Invalid request size:0"},
        {20971521, "Request size 20971521 exceeds maximum request size 20971520"},
        {0xFFFFFFFFu, "Request size 4294967295 exceeds maximum request size 20971520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RawPeer peer(server.GetPort());
        peer.ReadBlock();
        // Sends only the four length bytes, highest first, and no body: 20971521 is 0x01400001 and
        // goes out as 01 40 00 01. The server therefore has to refuse on the length alone, without
        // waiting for the bytes it announces.
        peer.Send({static_cast<std::uint8_t>(c.length >> 24),
                   static_cast<std::uint8_t>(c.length >> 16),
                   static_cast<std::uint8_t>(c.length >> 8), static_cast<std::uint8_t>(c.length)});
        EXPECT_TRUE(peer.SeesClose());
        // The port in the text ties the line to this connection, as the server has already logged
        // closings for the earlier cases.
        EXPECT_TRUE(server.WaitForLine(
            "Closing connection to tcp://127.0.0.1:" + std::to_string(peer.LocalPort()) + "/ : "));
        bool found = false;
        // Message and origin must stand in the same line. Lines also returns those of earlier
        // cases, but each case has a message of its own, so an older line cannot match.
        for (const std::string& line : server.Lines()) {
            found = found || (line.find(c.message) != std::string::npos &&
                              line.find("  of file ") != std::string::npos);
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(server.IsIdle());
}

TEST(ZQM_TServerBlocksTest, RequestOfExactlyTheMaximumLengthIsRead) {
    ZQM_TServer server;
    server.RegisterMethod(ZQ_TString("Length"), [](const ZQ_TDict& request, ZQ_TAny& result) {
        result = static_cast<ZQ_TUInt32>(
            static_cast<const ZQ_TString*>(request.Get("P1").CastValue("ZQ_TString"))->GetLength());
    });
    server.Start();
    // The packed string takes two bytes a character; a second parameter evens the size out.
    std::vector<hub::Bytes> rest;
    // Builds the request with an empty text to measure everything but the characters. This assumes
    // that the overhead does not grow with the length of the text, which the size check on the
    // finished body confirms.
    std::size_t overhead = Request("Length", {hub::Writer().AnyString("").Get()}).size();
    // With an overhead of 41 bytes, 20971479 would remain, an odd number that two-byte characters
    // cannot fill. The extra parameter must then shift the overhead by an odd amount, and the
    // assertion after this block checks that it did.
    if ((20971520 - overhead) % 2 != 0) {
        rest.push_back(hub::Writer().AnyUInt16(1).Get());
        overhead = Request("Length", {hub::Writer().AnyString("").Get(), rest[0]}).size();
    }
    ASSERT_EQ((20971520 - overhead) % 2, 0u);
    // With an overhead of 40 bytes this gives 20971480 / 2 = 10485740 characters.
    const std::size_t text = (20971520 - overhead) / 2;
    std::vector<hub::Bytes> parameters = {hub::Writer().AnyString(std::string(text, 'a')).Get()};
    // The filler goes behind the text, because the method reads the text as P1.
    parameters.insert(parameters.end(), rest.begin(), rest.end());
    const hub::Bytes body = Request("Length", parameters);
    ASSERT_EQ(body.size(), 20971520u);
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    peer.SendBlock(body);
    const zqmtest::PlainReply reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    EXPECT_TRUE(reply.ok);
    // The method answers with the length in characters, so equality shows that the text arrived
    // whole.
    EXPECT_EQ(reply.value.unsignedValue, text);
}

TEST(ZQM_TServerBlocksTest, BodyThatIsNoRequestClosesTheConnectionWithoutAReply) {
    RecordingServer server;
    server.Start();
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    // The length sent in front of these three bytes is within the limits, so it is the decoding of
    // the body that fails and not the size check.
    peer.SendBlock({0x41, 0x42, 0x43});
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_TRUE(server.WaitForLine("Closing connection to"));
    // A second connection shows that the server goes on serving. The count of 1 is this new peer
    // alone, so the closed one is no longer listed.
    RawPeer next(server.GetPort());
    next.ReadBlock();
    next.SendBlock(Request("GetNumberConnections"));
    EXPECT_EQ(zqmtest::DecodePlainReply(next.ReadBlock()).value.unsignedValue, 1u);
}

TEST(ZQM_TServerBlocksTest, PeerLeavingIsLoggedOnlyFromDebugLevelOne) {
    RecordingServer server;
    server.Start();
    for (ZQ_TInt32 level : {0, 1}) {
        SCOPED_TRACE(level);
        server.SetDebugLevel(level);
        // Declared outside the block because it is needed after the peer is gone, while the port
        // in it can only be asked for while the peer exists.
        std::string leaving;
        {
            RawPeer peer(server.GetPort());
            peer.ReadBlock();
            leaving = "Closing connection to tcp://127.0.0.1:" + std::to_string(peer.LocalPort()) +
                      "/ : ";
        }
        // The removal is seen through the connection count of a second peer.
        RawPeer probe(server.GetPort());
        probe.ReadBlock();
        // Asks until the probe is the only connection left, at most 1000 times. Without this wait,
        // finding no line at level 0 would prove nothing, since the server might not have noticed
        // the closing yet.
        for (int i = 0; i < 1000; ++i) {
            probe.SendBlock(Request("GetNumberConnections"));
            if (zqmtest::DecodePlainReply(probe.ReadBlock()).value.unsignedValue == 1u) {
                break;
            }
        }
        std::size_t closing = 0;
        for (const std::string& line : server.Lines()) {
            // rfind with position 0 matches only at the start of the line, which makes it a test
            // for a prefix. The port in the prefix matters in the second round: the probe of the
            // first round closes just before the level is raised, so its own line may turn up
            // there.
            closing += line.rfind(leaving, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(closing, level == 0 ? 0u : 1u);
        if (level == 1) {
            EXPECT_TRUE(server.WaitForLine("Closing connection to"));
            bool oneSpace = false;
            for (const std::string& line : server.Lines()) {
                // A peer that merely leaves gives a line with one space before "of file", whereas
                // the lines for refused lengths have two there.
                oneSpace = oneSpace || (line.find(" of file ") != std::string::npos &&
                                        line.find("  of file ") == std::string::npos);
            }
            EXPECT_TRUE(oneSpace);
        }
    }
}

// ---- the connection handle ----

TEST(ZQM_TServerTest, ConnectionHandleClonesDuplicatesAndNeverPacks) {
    ZQM_TServer server;
    // Carries the outcome of the packing attempt from the handler to the test. A promise can be
    // set only once, so "Inspect" must be called a single time.
    std::promise<std::string> packing;
    server.RegisterMethod(
        ZQ_TString("Inspect"), [&packing](const ZQ_TDict& request, ZQ_TAny& result) {
            // The client sends nothing but the method's name. ZQM_ASYNC and ZQM_CLIENT_URL are
            // entries the server adds to the request before it calls the method.
            const auto* handle = static_cast<const PackableConnectionHandle*>(
                request.Get("ZQM_ASYNC").CastValue("PackableConnectionHandle"));
            // The clone belongs to the caller. Equality is checked from both sides, since each
            // object answers with its own IsEqual.
            std::unique_ptr<ZQ_IPackable> clone(handle->Clone());
            const bool cloneEqual = handle->IsEqual(clone.get()) && clone->IsEqual(handle);
            auto* copy = static_cast<PackableConnectionHandle*>(
                clone->QueryInterface("PackableConnectionHandle"));
            // Duplicate moves the content out: afterwards the copy is empty, the new object equals
            // the original handle, and the filled handle no longer equals the emptied copy. It is
            // done on the clone so that the handle in the request keeps its connection.
            std::unique_ptr<ZQ_IPackable> taken(copy->Duplicate());
            const bool duplicateLeavesEmpty =
                !copy->Get() && handle->IsEqual(taken.get()) && !handle->IsEqual(copy);
            const auto* url =
                static_cast<const ZQ_TURL*>(request.Get("ZQM_CLIENT_URL").CastValue("ZQ_TURL"));
            ZQ_TMemoryStream buffer;
            // The buffer may grow, so a failure to pack comes from the handle and not from a lack
            // of room.
            buffer.SetGrowable(true);
            ZQ_TDataStream data;
            data.Attach(&buffer);
            // Packing the request has to fail because of the handle inside it. The exception is
            // caught here, as it would otherwise become the reply and the client would not get the
            // result below.
            try {
                data.PackObject(request);
                packing.set_value("packed");
            } catch (const ZQ_EException& failure) {
                packing.set_value(failure.GetMessage().GetUTF8());
            }
            result = ZQ_TBool(cloneEqual && duplicateLeavesEmpty && url != nullptr);
        });
    server.Start();
    auto client = ClientOf(server);
    EXPECT_TRUE(client->Call(ZQ_TString("Inspect")).ToBool());
    EXPECT_EQ(packing.get_future().get(), "PackableSharedPointer cannot be packed");
    ZQ_TObject* made = ZQ_ClassRegistry::FindClass("PackableConnectionHandle")->CreateInstance();
    // The instance belongs to the caller. It is put under ownership before the assertions, since a
    // failing one returns from the test at once.
    std::unique_ptr<ZQ_TObject> owned(made);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->QueryInterface("ZQ_IPackable"), nullptr);
    // An instance made by the registry refers to no connection until it is given one.
    EXPECT_FALSE(
        static_cast<PackableConnectionHandle*>(made->CastTo("PackableConnectionHandle"))->Get());
}

// ---- log lines ----

TEST(ZQM_TServerLogTest, LinesNameTheServerThreadAndTimeAndLevelChangesOnlyOnAChange) {
    ZQM_TServer server;
    testing::internal::CaptureStdout();
    server.Log("hello");
    server.Log(std::string("text"));
    // The level is 0 already, so this writes nothing, and neither does the second call with 7. Of
    // the three calls only the one in the middle leaves a line.
    server.SetDebugLevel(0);
    server.SetDebugLevel(7);
    server.SetDebugLevel(7);
    const std::string out = testing::internal::GetCapturedStdout();
    // The expression has to match the whole output, so one line too many fails as well. Only the
    // first line spells out the time, as day, month and clock with milliseconds; the other two
    // accept its characters in any order.
    const testregex::Regex line(
        "ZQMD\\[[0-9]+\\] [0-9]{2} [A-Z][a-z]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} - hello\n"
        "ZQMD\\[[0-9]+\\] [0-9 A-Za-z:.]+ - text\n"
        "ZQMD\\[[0-9]+\\] [0-9 A-Za-z:.]+ - Changed debug level to 7\n");
    EXPECT_TRUE(line.FullMatch(out)) << out;
    // The number in brackets is the kernel's id of the thread that logs, which here is the test's
    // own thread.
    const std::string thread = "[" + std::to_string(static_cast<long>(gettid())) + "] ";
    EXPECT_NE(out.find(thread), std::string::npos) << out;
}

TEST(ZQM_TServerLogTest, LoggedRequestsShowParametersOnlyByClass) {
    RecordingServer server;
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("qj.login")));
    request.Set("P1", ZQ_TAny(ZQ_TString("operator")));
    request.Set("P2", ZQ_TAny(ZQ_TString("secret-password")));
    request.Set("P3", ZQ_TAny(ZQ_TInt32(4711)));
    testing::internal::CaptureStdout();
    // The debug level is 0, so an object logged at level 0 is written, while the one at level 1
    // leaves neither its heading nor its content.
    server.GetImpl().LogObject(0, "Request:", request);
    server.GetImpl().LogObject(1, "Hidden:", request);
    const std::string out = testing::internal::GetCapturedStdout();
    // The method's name is shown in full, the parameters only by class, so the password text does
    // not appear. The object goes to standard output, while the heading takes the way of ordinary
    // log lines and is found in Lines.
    EXPECT_EQ(out, "{ M = \"qj.login\", P1 : ZQ_TString, P2 : ZQ_TString, P3 : ZQ_TInt32 }\n");
    EXPECT_EQ(server.Lines(), std::vector<std::string>{"Request:"});
}

// ---- shutdown ----

TEST(ZQM_TServerTest, RequestAlreadyBeingProcessedDuringShutdownIsAskedToTryAgain) {
    RecordingServer server;
    server.SetDebugLevel(10);
    server.Start();
    auto client = ClientOf(server);
    // Without retries the first failure reaches the test; a repeated call would meet a server that
    // is already shutting down. The timeout bounds the wait in case no reply comes.
    client->SetCallRetries(0);
    client->SetTimeout(10000);
    // The awaited line marks the moment when a request has been taken up but not answered. Calling
    // Shutdown from the hook places the shutdown exactly there, with no sleeping or guessing at
    // times.
    server.SetHook([&server](const std::string& line) {
        if (line.rfind("Processing incoming rpc for ", 0) == 0) {
            server.Shutdown();
        }
    });
    try {
        client->Call(ZQ_TString("GetServerVersion"));
        ADD_FAILURE() << "no failure";
    } catch (const ZQ_ESocketException& failure) {
        // The handler above would also catch a derived class, so the exact class is checked by
        // name.
        EXPECT_STREQ(failure.GetClassName(), "ZQ_ESocketException");
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "Exiting, try again!");
        EXPECT_EQ(TextOf(failure.GetDetail()), "ZQMD");
    }
    EXPECT_TRUE(server.GetImpl().IsShuttingDown());
    EXPECT_TRUE(server.WaitForLine("Asked to shut down, dropping connection with ZQMD"));
    EXPECT_TRUE(server.WaitForLine("No longer accepting connections"));
}

// ---- asynchronous methods ----

class ZQM_TServerAsyncTest : public ::testing::TestWithParam<bool> {};

// A single connection makes three "Slow" calls: one held at the latch, one failing with the
// library's exception and one failing with a standard exception. The order matters, because the
// last call gets no reply and leaves the connection marked as busy, so no further request on it
// would be answered.
TEST_P(ZQM_TServerAsyncTest, AsynchronousMethodRepliesLaterAndHoldsTheConnection) {
    // For true the setting stays unset, which means a pool. Only the exact word FALSE turns the
    // pool off and gives each request a thread of its own.
    ScopedSetting usePool("ZQM_TSERVER_USE_THREADPOOL", GetParam() ? nullptr : "FALSE");
    RecordingServer server;
    Latch latch;
    // Calls seen by the thread a request ran on: a fresh thread starts again at one.
    std::atomic<int> mostCallsOnOneThread{0};
    std::atomic<int> calls{0};
    server.RegisterMethod(
        ZQ_TString("Slow"),
        [&](const ZQ_TDict& request, ZQ_TAny& result) {
            thread_local int callsHere = 0;
            ++callsHere;
            ++calls;
            int most = mostCallsOnOneThread;
            // Raises the shared maximum without a lock. A failed exchange loads the current value
            // into most and the condition is tested again: with callsHere 2 and most 1 it stores
            // 2, but if another thread has stored 2 meanwhile, 2 > 2 is false and the loop ends.
            while (callsHere > most &&
                   !mostCallsOnOneThread.compare_exchange_weak(most, callsHere)) {
            }
            latch.Wait();
            // Find returns null when the entry is absent, as in the first call, which then falls
            // through to the ordinary result.
            const ZQ_TAny* kind = request.Find("P1");
            const std::string what = kind == nullptr ? "" : TextOf(*kind);
            if (what == "own") {
                ZQM_EIllegalArgument failure(ZQ_TString("late failure"));
                failure.SetOrigin(__LINE__, __FILE__).Throw();
            }
            if (what == "standard") {
                throw std::runtime_error("standard failure");
            }
            result.Assign(ZQ_TString(std::string(5000, 'q').c_str()));
        },
        true);
    server.Start();
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    peer.SendBlock(Request("Slow", {}, true));
    // Makes sure the method is running before the next checks; otherwise the server could still
    // look idle because it had not taken up the request.
    ASSERT_TRUE(latch.WaitForArrivals(1));
    EXPECT_FALSE(server.IsIdle());
    peer.SendBlock(Request("GetServerVersion"));
    // Silence can be shown only for a limited time. A reply sent too early would also be noticed
    // further down, where the next block has to be the compressed result.
    EXPECT_FALSE(peer.HasData(100));
    latch.Open();
    // The compressed result first, then the second request, read only now.
    const hub::Bytes eleven = hub::Writer().String("11").Get();
    const hub::Bytes first = peer.ReadBlock();
    EXPECT_EQ(hub::Bytes(first.begin(), first.begin() + eleven.size()), eleven);
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyString("22.1.0").Get()));
    EXPECT_TRUE(BecomesIdle(server));

    // A foundation failure is replied plainly even with PZIPPED.
    peer.SendBlock(Request("Slow", {hub::Writer().AnyString("own").Get()}, true));
    zqmtest::PlainReply reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value.text, "ZQM_EIllegalArgument");

    // A standard exception: nothing is replied, the log says why.
    peer.SendBlock(Request("Slow", {hub::Writer().AnyString("standard").Get()}));
    // Waiting for the log line first means the exception has already been dealt with when the test
    // looks for data, so silence then is not just a slow method.
    EXPECT_TRUE(server.WaitForLine(
        "The dispatch thread terminated due to an unknown exception while handling the request "));
    EXPECT_FALSE(peer.HasData(100));
    EXPECT_FALSE(server.IsIdle());
    // The two "Slow" calls that failed are counted as well, since the counter is raised before
    // anything can throw.
    EXPECT_EQ(calls, 3);
    if (!GetParam()) {
        EXPECT_EQ(mostCallsOnOneThread, 1); // a thread of its own for each request
    } else {
        // Pool workers take request after request: on k workers one took at least 3/k of them.
        // (A request may come while the worker still finishes the previous reply: k may be 2.)
        const int workers = static_cast<int>(server.GetImpl().GetThreadPool()->GetNumberThreads());
        ASSERT_GE(workers, 1);
        ASSERT_LE(workers, 3);
        // A division rounded up: three calls make at least 3 on one worker, (3 + 1) / 2 = 2 on two
        // workers, and 5 / 3 = 1 on three.
        EXPECT_GE(mostCallsOnOneThread, (3 + workers - 1) / workers);
    }
}

// Bool() supplies false and true, so the suite runs once without and once with the pool.
INSTANTIATE_TEST_SUITE_P(PoolOrThreads, ZQM_TServerAsyncTest, ::testing::Bool());

// A reply that cannot be built is a failure reply, whether the method answered at once or later:
// the asynchronous connection would otherwise stay marked and never read again.
TEST(ZQM_TServerBlocksTest, ReplyThatCannotBeBuiltIsAFailureReplyAlsoForAsynchronousMethods) {
    RecordingServer server;
    // Both names share one handler, so a difference between the two replies could come only from
    // the way the reply is produced.
    const auto answer = [](const ZQ_TDict&, ZQ_TAny& result) { result = ZQ_TInt32(5); };
    server.RegisterMethod(ZQ_TString("Now"), answer);
    server.RegisterMethod(ZQ_TString("Later"), answer, true);
    server.Start();
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    std::vector<std::string> classes;
    for (const char* method : {"Now", "Later"}) {
        SCOPED_TRACE(method);
        std::vector<std::pair<std::string, hub::Bytes>> entries;
        entries.emplace_back("M", hub::Writer().AnyString(method).Get());
        // Text stands here in place of a flag, so the method itself succeeds and the failure
        // arises when its result is turned into a reply. The request is packed entry by entry
        // because Request takes this argument only as a bool.
        entries.emplace_back("PZIPPED", hub::Writer().AnyString("yes").Get());
        peer.SendBlock(hub::Writer().Dict(entries).Get());
        const zqmtest::PlainReply reply = zqmtest::DecodePlainReply(peer.ReadBlock());
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.value.kind, hub::Item::Kind::kObject);
        classes.push_back(reply.value.text);
    }
    // No particular class is asked for, only that both ways of replying fail with the same one.
    EXPECT_EQ(classes[0], classes[1]);
    EXPECT_TRUE(BecomesIdle(server));
    peer.SendBlock(Request("GetServerVersion"));
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyString("22.1.0").Get()));
}

// A pointer value arrives without its pointee (the packed form keeps only its type) and cannot
// be packed again: an asynchronous method echoing it gets a failure reply, and the log line,
// which names every parameter by its type, is written whatever the parameters hold.
TEST(ZQM_TServerBlocksTest, AsynchronousEchoOfAValueThatCannotBePackedIsAFailureReply) {
    RecordingServer server;
    // The method only copies the value and succeeds. The failure comes afterwards, when the result
    // is packed for the reply.
    server.RegisterMethod(
        ZQ_TString("EchoLater"),
        [](const ZQ_TDict& request, ZQ_TAny& result) { result = request.Get("P1"); }, true);
    server.Start();
    RawPeer peer(server.GetPort());
    peer.ReadBlock();
    const hub::Bytes pointer = hub::Writer().Byte(64).Byte(5).Byte(17).Get();
    peer.SendBlock(Request("EchoLater", {pointer, hub::Writer().AnyInt32(7).Get()}));
    const zqmtest::PlainReply reply = zqmtest::DecodePlainReply(peer.ReadBlock());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value.text, "ZQ_EAnyContainsUnpackableType");
    EXPECT_TRUE(
        server.WaitForLine("The dispatch thread was terminated due to following exception"));
    bool described = false;
    for (const std::string& line : server.Lines()) {
        // P2 stands behind the pointer, so finding it in the line shows that the description goes
        // on past the value that cannot be packed.
        described = described ||
                    line.find("while handling the request { M = \"EchoLater\", P1 : NULL, P2 : "
                              "ZQ_TInt32 }") != std::string::npos;
    }
    EXPECT_TRUE(described);
    EXPECT_TRUE(BecomesIdle(server));
    peer.SendBlock(Request("GetServerVersion"));
    EXPECT_EQ(peer.ReadBlock(), hub::OkBody(hub::Writer().AnyString("22.1.0").Get()));
}

TEST(ZQM_TServerTest, AsynchronousMethodThatCannotBeHandedOverIsAnsweredWithTheFailure) {
    RecordingServer server;
    server.RegisterMethod(
        ZQ_TString("Later"), [](const ZQ_TDict&, ZQ_TAny& r) { r = ZQ_TInt32(1); }, true);
    server.Start();
    // Stops the pool while the server goes on running, so requests are still read but an
    // asynchronous one cannot be queued.
    server.GetImpl().GetThreadPool()->Stop(10);
    auto client = ClientOf(server);
    EXPECT_THROW(client->Call(ZQ_TString("Later")), ZQM_EAsyncHandlingNotPossible);
    EXPECT_TRUE(server.WaitForLine(
        "Exception in ZQM_TServerImpl::SubmitRequest: enqueue on stopped ThreadPool"));
    // The mark on the connection has to be taken back when the handover fails; if it stayed, the
    // next call on this connection would not be read.
    EXPECT_TRUE(server.IsIdle());
    EXPECT_EQ(TextOf(client->Call(ZQ_TString("GetServerVersion"))), "22.1.0");
}

// A client written in Python from the block table alone, sharing nothing with our code.
TEST(ZQM_TServerBlocksTest, IndependentClientSpeaksTheBlocks) {
    RecordingServer server;
    server.RegisterMethod(ZQ_TString("Echo"), [](const ZQ_TDict& request, ZQ_TAny& result) {
        result = request.Get("P1");
    });
    server.Start();
    // Redirecting standard error into the output puts a Python traceback into the message of a
    // failing check.
    const std::string command = std::string("/usr/bin/python3 ") + QZV_SOURCE_DIR +
                                "/tests/RIZAror/scripts/block-client.py " +
                                std::to_string(server.GetPort()) + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[512];
    // Reads up to the end of the output before pclose, so the script is not stopped by a full pipe
    // or by writing to a closed one.
    while (fgets(chunk, sizeof(chunk), pipe) != nullptr) {
        output += chunk;
    }
    // pclose waits for the script and returns its exit status; 0 means that it ended normally with
    // code 0.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output, "ok\n");
    EXPECT_TRUE(server.WaitForLine("Closing connection to"));
    bool sizeMessage = false;
    for (const std::string& line : server.Lines()) {
        // The script is this server's only peer, so the line shows that it also announced a length
        // one byte above the limit.
        sizeMessage = sizeMessage ||
                      line.find("Request size 20971521 exceeds maximum request size 20971520") !=
                          std::string::npos;
    }
    EXPECT_TRUE(sizeMessage);
}

TEST(ZQM_TServerTest, PortInUseFailsToBind) {
    ZQM_TServer first;
    first.Start();
    ZQM_TServer second;
    // Taking the port from a running server guarantees that it is in use, with no fixed number
    // that might be free or taken on some machine.
    EXPECT_THROW(second.Start(ZQ_TString(), first.GetPort()), ZQ_ECouldNotBindSocket);
    // A failed Start does not prevent another attempt on the same object. Port 0 lets the system
    // choose a free port, so here only the address can be refused.
    EXPECT_THROW(second.Start(ZQ_TString(), 0, "not an address"), ZQ_ECouldNotBindSocket);
}

// A failing ConnectionDropped of a derived server is logged; the connection goes all the same.
class DroppingServer : public RecordingServer {
public:
    // Closes the connections while this class is still whole. Once its destructor has finished,
    // virtual calls go to the base class and the counter is gone, so later drops would miss the
    // override below.
    ~DroppingServer() override { GetImpl().Close(); }
    // The first drop throws the library's exception and all later ones a standard exception, so
    // the two rounds of the test reach both ways of logging.
    void ConnectionDropped(ZQM_TServerSocket&) override {
        ++dropped;
        if (dropped == 1) {
            ZQM_EIllegalArgument failure(ZQ_TString("drop refused"));
            failure.SetOrigin(__LINE__, __FILE__).Throw();
        }
        throw std::runtime_error("drop refused again");
    }
    std::atomic<int> dropped{0};
};

TEST(ZQM_TServerTest, FailingConnectionDroppedIsLoggedAndTheConnectionRemoved) {
    DroppingServer server;
    server.Start();
    // Connects before the rounds and stays throughout, so the drops counted in them are those of
    // the short-lived peers.
    RawPeer probe(server.GetPort());
    probe.ReadBlock();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::string prefix;
        {
            RawPeer peer(server.GetPort());
            peer.ReadBlock();
            prefix =
                "ConnectionDropped failed (tcp://127.0.0.1:" + std::to_string(peer.LocalPort()) +
                "/)";
        }
        ASSERT_TRUE(server.WaitForLine(prefix));
        for (const std::string& line : server.Lines()) {
            if (line.rfind(prefix, 0) == 0) {
                // The foundation's failure is printed after the text; any other shows nothing.
                EXPECT_EQ(line.size() > prefix.size(), round == 1) << line;
            }
        }
        // A count of 1 is the probe alone: the peer was removed although the callback threw.
        probe.SendBlock(Request("GetNumberConnections"));
        EXPECT_EQ(zqmtest::DecodePlainReply(probe.ReadBlock()).value.unsignedValue, 1u);
    }
}

TEST(ZQM_TServerTest, ServerIsMadeByClassName) {
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass("ZQM_TServer");
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->baseClass->name, "ZQ_TObject");
    // The registry hands the new instance to the caller, who has to delete it.
    std::unique_ptr<ZQ_TObject> server(record->CreateInstance());
    ASSERT_NE(server->CastTo("ZQM_TServer"), nullptr);
    EXPECT_STREQ(server->GetClassName(), "ZQM_TServer");
}

} // namespace
