/*
 * Runs the listener against a Python event broker started as a child process, and compares both
 * sides of the conversation. The broker's standard output is its transcript: the test reads it up
 * to "ready" before connecting and takes the rest once the listener is gone. The recorder gives
 * the listener's view of the same run, with five events, a close, a reconnect and a sixth event.
 */
#include "EventBroker/eb_tlistener.h"

#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_tstring.h"
#include "tests/EventBroker/EBTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// The listener in tunnel mode against an event broker written apart from it and from the test
// hub: tests/EventBroker/broker_websocket_server.py on python3-websockets, on port 443 with the
// test certificate, in a network namespace of its own (tests/run-private-net).

namespace {

using namespace ebtest;

constexpr const char* kPythonAgent = "TolvaQuarrandHub/ZQ_PROG_GRANDOVE_V221.158 t/Linux";

// The server's lines up to "ready", then the rest when it ends.
class PythonBroker {
public:
    // popen passes the command to a shell, so the agent stands in single quotes: it contains a
    // space and would otherwise be split into two arguments.
    explicit PythonBroker(const std::string& pki) {
        const std::string command = std::string("/usr/bin/python3 ") + QZV_SOURCE_DIR +
                                    "/tests/EventBroker/broker_websocket_server.py --certificate " +
                                    pki + "/localhost.pem --key " + pki +
                                    "/localhost.key --agent '" + kPythonAgent +
                                    "' --session python-session";
        m_pipe = popen(command.c_str(), "r");
    }
    ~PythonBroker() { Finish(); }

    // False means the output ended without "ready", for instance because the server could not
    // start. The lines read so far are kept and become the beginning of what Finish returns.
    bool WaitUntilReady() {
        std::string line;
        while (ReadLine(line)) {
            m_lines.push_back(line);
            if (line == "ready") {
                return true;
            }
        }
        return false;
    }
    // Every line the server printed, once it has ended.
    std::vector<std::string> Finish() {
        // Reads until the server closes its output, so it blocks while the server runs. The pipe
        // is cleared afterwards, which makes a second call, such as the destructor's, return the
        // same lines at once.
        if (m_pipe != nullptr) {
            std::string line;
            while (ReadLine(line)) {
                m_lines.push_back(line);
            }
            pclose(m_pipe);
            m_pipe = nullptr;
        }
        return m_lines;
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        if (m_pipe == nullptr) {
            return false;
        }
        int c = 0;
        while ((c = std::fgetc(m_pipe)) != EOF && c != '\n') {
            line += static_cast<char>(c);
        }
        // A last line without a newline still counts: "abc" before the end gives true, and the
        // next call false. An empty line gives true with an empty string.
        return c != EOF || !line.empty();
    }

    FILE* m_pipe = nullptr;
    std::vector<std::string> m_lines;
};

TEST(EB_TListenerPythonServerPrivateNetTest, EventsOfAnIndependentBrokerArriveInOrder) {
    const std::string pki = hub::TestPkiDirectory();
    ASSERT_FALSE(pki.empty()) << "QZV_TEST_PKI is not set";
    // These settings belong to the whole process and are put back at the end.
    const bool previousTunnel = ZQM_TClient::GetUseTunnel();
    const ZQ_TString previousAgent = ZQM_TClient::GetUserAgent();
    ZQM_TClient::SetUseTunnel(true);
    ZQM_TClient::SetUserAgent(ZQ_TString(kPythonAgent));
    ZQM_TClient::SetDefaultAuthenticator(MakeSessionAuthenticator(ZQ_TString("python-session")));
    PythonBroker broker(pki);
    ASSERT_TRUE(broker.WaitUntilReady());
    Recorder recorder;
    {
        RecordingListener listener(recorder);
        // The transcript must contain a "ping", which the listener sends when the connection has
        // been silent for a heartbeat period.
        listener.SetHeartbeatPeriod(300);
        listener.AddFilter(TypeFilter("ZIV"));
        listener.Start(ZQ_TString("localhost"));
        listener.EnableHeartbeat(true);
        // Six events and the four entries of one drop and restore.
        ASSERT_TRUE(recorder.WaitForEntries(10));
        listener.EnableHeartbeat(false);
    }
    EXPECT_EQ(recorder.Entries(),
              (std::vector<std::string>{"Seq 1", "Seq 2", "Seq 3", "Seq 4", "Seq 5", "drop",
                                        "drop handler", "up", "up handler", "Seq 6"}));
    // The listener's destructor has run by now, which accounts for the last line: it closes its
    // websocket with 1000 instead of just dropping the connection.
    EXPECT_EQ(broker.Finish(),
              (std::vector<std::string>{"ready", "upgrade ok", "filters ok", "ping", "closed 1000",
                                        "upgrade ok", "filters ok", "listener closed 1000"}));
    ZQM_TClient::ResetDefaultAuthenticator();
    ZQM_TClient::SetUserAgent(previousAgent);
    ZQM_TClient::SetUseTunnel(previousTunnel);
}

} // namespace
