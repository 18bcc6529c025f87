#include "RIZAror/zqm_tclient.h"

#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// curl, an independent HTTPS client, posts request bytes written by hand from the packed form's
// tables to the hub on 443: it proves the hub's TLS, HTTP and codec apart from the client, and
// the client's own request of the same call must be those bytes. Runs in a network namespace of
// its own (tests/run-private-net).

namespace {

using hub::Bytes;

// {"M": the method}: dict 45, count 1; key string 41 "M"; value any 40, code 18, string.
Bytes CurlRequestFor(const std::string& method) {
    Bytes bytes = {0x45,
                   0x07,
                   0x00,
                   0x00,
                   0x00,
                   0x01,
                   0x41,
                   0x07,
                   0x00,
                   0x00,
                   0x00,
                   0x01,
                   0x0F,
                   0x00,
                   0x00,
                   0x00,
                   0x02,
                   0x00,
                   0x4D,
                   0x40,
                   0x05,
                   0x12,
                   0x41,
                   0x07,
                   0x00,
                   0x00,
                   0x00,
                   static_cast<std::uint8_t>(method.size()),
                   0x0F,
                   0x00,
                   0x00,
                   0x00,
                   static_cast<std::uint8_t>(method.size() * 2)};
    for (char c : method) {
        bytes.push_back(0x00);
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}

struct CurlCase {
    const char* method;
    Bytes reply;
};

const CurlCase kCurlCases[] = {
    // ok true; any code 10 (bool) holding true.
    {"IsOperational", {0x09, 0x01, 0x40, 0x05, 0x0A, 0x09, 0x01}},
    // ok true; any code 18 holding the string "22.1.0".
    {"GetServerVersion",
     {0x09, 0x01, 0x40, 0x05, 0x12, 0x41, 0x07, 0x00, 0x00, 0x00, 0x06, 0x0F, 0x00, 0x00,
      0x00, 0x0C, 0x00, 0x32, 0x00, 0x32, 0x00, 0x2E, 0x00, 0x31, 0x00, 0x2E, 0x00, 0x30}},
};

class HubCurlPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pki = hub::TestPkiDirectory();
        ASSERT_FALSE(m_pki.empty()) << "QZV_TEST_PKI is not set";
        hub::HubOptions options;
        options.tunnel = true;
        options.certificateFile = m_pki + "/localhost.pem";
        options.keyFile = m_pki + "/localhost.key";
        m_hub = std::make_unique<hub::TestHub>(options);
        char folder[] = "/tmp/qzv-hub-curl-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }
    void TearDown() override {
        std::remove((m_folder + "/request").c_str());
        std::remove((m_folder + "/reply").c_str());
        rmdir(m_folder.c_str());
    }

    Bytes Post(const Bytes& request, std::string& status) {
        {
            std::ofstream out(m_folder + "/request", std::ios::binary);
            out.write(reinterpret_cast<const char*>(request.data()),
                      static_cast<std::streamsize>(request.size()));
        }
        const std::string command =
            "curl -s --cacert '" + m_pki + "/ca.pem' -o '" + m_folder +
            "/reply' -w '%{http_code}'" +
            " -H 'Content-Type: application/octet-stream' --data-binary '@" + m_folder +
            "/request' https://localhost/wj/rpc/ZQMD";
        status.clear();
        FILE* pipe = popen(command.c_str(), "r");
        char chunk[64];
        while (pipe != nullptr && fgets(chunk, sizeof(chunk), pipe) != nullptr) {
            status += chunk;
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        std::ifstream in(m_folder + "/reply", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_pki;
    std::string m_folder;
    std::unique_ptr<hub::TestHub> m_hub;
};

TEST_F(HubCurlPrivateNetTest, HandWrittenRequestsPostedByCurlGetTheDaemonsReplies) {
    for (const CurlCase& c : kCurlCases) {
        SCOPED_TRACE(c.method);
        m_hub->ClearRequests();
        std::string status;
        EXPECT_EQ(Post(CurlRequestFor(c.method), status), c.reply);
        EXPECT_EQ(status, "200");
        const std::vector<hub::Request> requests = m_hub->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].requestLine, "POST /wj/rpc/ZQMD HTTP/1.1");
    }
}

TEST_F(HubCurlPrivateNetTest, ClientSendsTheHandWrittenBytes) {
    zqmtest::TunnelMode tunnel(true);
    ZQM_TClient client;
    client.SetServer(ZQ_TString("localhost"), ZQ_TString(), 0, 0);
    for (const CurlCase& c : kCurlCases) {
        SCOPED_TRACE(c.method);
        m_hub->ClearRequests();
        client.Call(ZQ_TString(c.method));
        const std::vector<hub::Request> requests = m_hub->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].payload, CurlRequestFor(c.method));
    }
}

} // namespace
