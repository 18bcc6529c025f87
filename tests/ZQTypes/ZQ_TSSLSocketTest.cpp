// TLS sockets against the openssl tool's test server, with a test authority and certificates
// made by the tool at test time; verification stays on throughout.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tsslsocket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace {

std::string ZQSSLTestRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

// The test authority, a "localhost" certificate it signed, and a second authority that signed
// nothing of the server's.
class ZQSSLTestCertificates {
public:
    ZQSSLTestCertificates() {
        char folder[] = "/tmp/zq-tls-test-XXXXXX";
        m_folder = mkdtemp(folder) != nullptr ? folder : "";
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        const std::string script =
            "cd " + m_folder + " && " + "openssl req -x509" + key +
            " -keyout ca.key -out ca.pem -subj '/CN=ZQ Test Authority' -days 2 &&"
            " openssl req -x509" + key +
            " -keyout other.key -out other.pem -subj '/CN=ZQ Other Authority' -days 2 &&"
            " openssl req" + key + " -keyout server.key -out server.csr -subj '/CN=localhost' &&"
            " printf 'subjectAltName=DNS:localhost\\n' > ext.txt &&"
            " openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
            " -out server.pem -days 2 -extfile ext.txt";
        m_ok = !m_folder.empty() && std::system(("(" + script + ") >/dev/null 2>&1").c_str()) == 0;
    }
    ~ZQSSLTestCertificates() {
        if (!m_folder.empty()) {
            std::system(("rm -rf " + m_folder).c_str());
        }
    }
    bool IsOk() const { return m_ok; }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
    bool m_ok = false;
};

// "openssl s_server" on a port the system chose, answering HTTP requests with its status page.
class ZQSSLTestServer {
public:
    explicit ZQSSLTestServer(const ZQSSLTestCertificates& certificates) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string cert = certificates.Path("server.pem");
        const std::string key = certificates.Path("server.key");
        const char* argv[] = {"openssl", "s_server", "-4",      "-accept", "0",          "-cert",
                              cert.c_str(), "-key",  key.c_str(), "-www",  nullptr};
        const int failure = posix_spawnp(&m_pid, "openssl", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failure != 0) {
            m_pid = 0;
            close(out[0]);
            return;
        }
        m_output = out[0];
        // Its "ACCEPT 0.0.0.0:<port>" line, waited for at most 10 s.
        std::string text;
        while (text.find('\n', text.find("ACCEPT")) == std::string::npos) {
            pollfd ready{m_output, POLLIN, 0};
            char buffer[256];
            if (poll(&ready, 1, 10000) <= 0) {
                return;
            }
            const ssize_t got = read(m_output, buffer, sizeof(buffer));
            if (got <= 0) {
                return;
            }
            text.append(buffer, static_cast<size_t>(got));
        }
        const size_t colon = text.find(':', text.find("ACCEPT"));
        m_port = static_cast<ZQ_TUInt16>(std::atoi(text.c_str() + colon + 1));
    }
    ~ZQSSLTestServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0) {
            close(m_output);
        }
    }
    ZQ_TUInt16 GetPort() const { return m_port; }

private:
    pid_t m_pid = 0;
    int m_output = -1;
    ZQ_TUInt16 m_port = 0;
};

class ZQ_TSSLSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_certificates->IsOk());
        m_server = std::make_unique<ZQSSLTestServer>(*s_certificates);
        ASSERT_NE(m_server->GetPort(), 0);
        Trust("ca.pem");
    }
    void TearDown() override { unsetenv("SSL_CERT_FILE"); }
    static void SetUpTestSuite() { s_certificates = new ZQSSLTestCertificates; }
    static void TearDownTestSuite() {
        delete s_certificates;
        s_certificates = nullptr;
    }
    static void Trust(const char* authority) {
        setenv("SSL_CERT_FILE", s_certificates->Path(authority).c_str(), 1);
    }
    static ZQ_TInt64 ToolTime(const std::string& dates, const char* key) {
        const size_t at = dates.find(key);
        if (at == std::string::npos) {
            return -1;
        }
        std::tm parts{};
        if (strptime(dates.c_str() + at + std::strlen(key), "%b %d %H:%M:%S %Y GMT", &parts) ==
            nullptr) {
            return -1;
        }
        return static_cast<ZQ_TInt64>(timegm(&parts));
    }
    static std::string ToolCommonName(const std::string& names, const char* key) {
        const size_t line = names.find(key);
        const size_t cn = names.find("CN = ", line);
        if (line == std::string::npos || cn == std::string::npos) {
            return "?";
        }
        const size_t end = names.find_first_of(",\n", cn);
        return names.substr(cn + 5, end - cn - 5);
    }

    static ZQSSLTestCertificates* s_certificates;
    std::unique_ptr<ZQSSLTestServer> m_server;
};

ZQSSLTestCertificates* ZQ_TSSLSocketTest::s_certificates = nullptr;

} // namespace

TEST_F(ZQ_TSSLSocketTest, AHandshakeWithATrustedServerCarriesTheExchange) {
    ZQ_TSSLSocket socket;
    ASSERT_TRUE(socket.Connect(ZQ_TString("localhost"), m_server->GetPort()));
    socket.SetReceiveTimeout(5000);
    const ZQ_TSSLSocket::CertificateInfo before = socket.GetPeerCertificate();
    EXPECT_EQ(before.subjectName.GetLength(), 0U);
    socket.Handshake();
    EXPECT_TRUE(socket.HasTls());
    socket.Handshake(); // nothing more
    EXPECT_TRUE(socket.SetBuffered(true) == false);
    const char request[] = "GET / HTTP/1.0\r\n\r\n";
    socket.Write(request, sizeof(request) - 1);
    EXPECT_TRUE(socket.Flush());
    char head[16] = {};
    socket.Read(head, 15);
    EXPECT_STREQ(head, "HTTP/1.0 200 ok");

    const std::string server = s_certificates->Path("server.pem");
    const std::string names =
        ZQSSLTestRun("openssl x509 -noout -subject -issuer -in " + server);
    const std::string dates = ZQSSLTestRun("openssl x509 -noout -dates -in " + server);
    const ZQ_TSSLSocket::CertificateInfo info = socket.GetPeerCertificate();
    EXPECT_EQ(std::string(info.subjectName.GetUTF8()), ToolCommonName(names, "subject="));
    EXPECT_EQ(std::string(info.issuerName.GetUTF8()), ToolCommonName(names, "issuer="));
    EXPECT_EQ(std::string(info.issuerName.GetUTF8()), "ZQ Test Authority");
    EXPECT_EQ(info.validFrom, ToolTime(dates, "notBefore="));
    EXPECT_EQ(info.validUntil, ToolTime(dates, "notAfter="));
    EXPECT_TRUE(socket.Close());
    EXPECT_FALSE(socket.HasTls());
}

TEST_F(ZQ_TSSLSocketTest, AReceiveTimeOutIsATimeOutAsOnThePlainSocket) {
    ZQ_TSSLSocket socket;
    ASSERT_TRUE(socket.Connect(ZQ_TString("localhost"), m_server->GetPort()));
    socket.Handshake();
    socket.SetReceiveTimeout(300);
    char byte;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(socket.Receive(&byte, 1), ZQ_ESocketTimeOutException);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    // Renewed, it connects and shakes hands again.
    socket.Renew();
    EXPECT_FALSE(socket.HasTls());
    EXPECT_EQ(socket.GetPeerPort(), 0);
    ASSERT_TRUE(socket.Connect(ZQ_TString("localhost"), m_server->GetPort()));
    socket.Handshake();
    EXPECT_TRUE(socket.HasTls());
}

TEST_F(ZQ_TSSLSocketTest, WrongHostsAndUntrustedServersAreRefused) {
    struct Case {
        const char* name;
        bool byAddress;
        ZQ_TString host;
        const char* authority;
        const char* reason;
    };
    const Case cases[] = {
        {"by address: the certificate names no address", true, ZQ_TString(), "ca.pem",
         "IP address mismatch"},
        {"by the machine's own name", false, ZQ_TSocket::GetHostName(), "ca.pem",
         "hostname mismatch"},
        {"another authority", false, ZQ_TString("localhost"), "other.pem",
         "unable to get local issuer certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trust(c.authority);
        ZQ_TSSLSocket socket;
        ASSERT_TRUE(c.byAddress ? socket.Connect(0x7F000001U, m_server->GetPort())
                                : socket.Connect(c.host, m_server->GetPort()));
        try {
            socket.Handshake();
            ADD_FAILURE() << "handshake passed";
        } catch (const ZQ_ESSLHandshakeException& failure) {
            const std::string text = failure.GetMessage().GetUTF8();
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            EXPECT_EQ(text.back(), '\n');
            EXPECT_STREQ(failure.GetFile().GetUTF8(), "ZQTypes/Private/Source/zq_tsslsocket");
        }
        EXPECT_FALSE(socket.HasTls());
    }
}

TEST_F(ZQ_TSSLSocketTest, APlainPeerFailsWithTheLibrarysErrorLines) {
    ZQ_TSocket listener;
    listener.Bind(0, true).Listen(1);
    std::thread peer([&] {
        std::unique_ptr<ZQ_TSocket> served(listener.Accept());
        served->SetReceiveTimeout(5000);
        char hello[5];
        served->Read(hello, 5);
        const char answer[] = "HTTP/1.0 400 plain text, no TLS here\r\n\r\n";
        served->Write(answer, sizeof(answer) - 1);
        served->SetMode(ZQ_TSocket::kGracefulClose);
        served->Close();
    });
    ZQ_TSSLSocket socket;
    ASSERT_TRUE(socket.Connect(ZQ_TString("localhost"), listener.GetLocalPort()));
    socket.SetReceiveTimeout(5000);
    try {
        socket.Handshake();
        ADD_FAILURE() << "handshake passed";
    } catch (const ZQ_ESSLHandshakeException& failure) {
        const std::string text = failure.GetMessage().GetUTF8();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.find("wrong version number"), std::string::npos) << text;
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << text;
    }
    EXPECT_FALSE(socket.HasTls());
    socket.Close();
    peer.join();
}
