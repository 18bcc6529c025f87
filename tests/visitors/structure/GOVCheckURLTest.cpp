/*
 * Checks how GOVCheckURL decides that a URL answers, against a small local server started as a
 * separate process for each test. The server writes its ports to one file and the requests it gets
 * to another, and the tests read that log back to tell a URL that was refused from one that was
 * asked and failed. One test calls TestURL directly, one sends it through the same server acting
 * as a proxy, and one runs the visitor over a generated PDF and reads the findings. The settings
 * test at the end needs no server: it writes the settings to a record and loads them back.
 */
#include "visitors/structure/GOVCheckURL.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcheckurltest {

// A file that does not exist gives an empty string and no error. SetUp relies on this while it
// waits for the ports file to appear.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A loopback port that nothing listens on: bound, then closed again.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so the number is known only after getsockname has
    // written it back into the address, in network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Gives each test a server process and a scratch folder on top of the run-list fixture. The log
// therefore starts afresh for each test, but it is shared by all the cases inside one test.
class GOVCheckURLTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        runlistfixture::RunListTest::SetUp();
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        mFolder = std::make_unique<scratch::ScratchFolder>();
        const std::string ports = mFolder->Path() + "/ports";
        mLog = mFolder->Path() + "/requests.log";
        std::string pid;
        // The shell puts the server in the background and prints its process id with "echo $!".
        // The server's own output goes to /dev/null, so the id is all that gets captured. A status
        // of 0 says that the shell ran, not that the server is up, hence the wait below.
        ASSERT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/structure/url_check_server.py '" +
                          ports + "' '" + mLog + "' > /dev/null 2>&1 & echo $!",
                      &pid),
                  0);
        mServer = std::stoi(pid);
        // The servers write their ports once they listen.
        for (int tries = 0; tries < 400 && ReadFile(ports).empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // The wait ends after at most 400 tries of 25 ms, about 10 seconds. If the file is still
        // empty by then, the extraction fails, both ports stay 0 and the assertions below stop the
        // test.
        std::istringstream in(ReadFile(ports));
        in >> mPort >> mSilentPort;
        ASSERT_GT(mPort, 0);
        ASSERT_GT(mSilentPort, 0);
    }
    void TearDown() override {
        // The id is still 0 when SetUp stopped before the server started. The test for it matters,
        // since kill with 0 would signal the whole process group, the test program included.
        if (mServer > 0)
            kill(mServer, SIGTERM);
        runlistfixture::RunListTest::TearDown();
    }

    std::string Local(int port, const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Holds the ports file, the request log and, in the link test, the generated PDF.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mLog;
    int mServer = 0;
    int mPort = 0;
    // A port whose requests are expected to fail and to leave no line in the log, in contrast to
    // mPort, where even a missing page counts as an answer.
    int mSilentPort = 0;
};

// Looks at each URL twice: at the result of TestURL, and at whether the server saw the request.
// For the ftp and gopher URLs, which point at the live port, only the log shows that they were
// turned down without asking.
TEST_F(GOVCheckURLTest, AnyAnswerIsReachableAndOnlyHttpIsAsked) {
    struct Case {
        std::string url;
        bool reachable;
        // Text of the request line that the server logs when it is asked.
        const char* marker;
        // Not the same as reachable: it says whether the marker has to turn up in the log. The
        // marker "HEAD /ok " also pins the request method and, by its trailing space, the end of
        // the path.
        bool asked;
    };
    const int closed = ClosedPort();
    const std::string port = std::to_string(mPort);
    const Case kCases[] = {
        {Local(mPort, "/ok"), true, "HEAD /ok ", true},
        {Local(mPort, "/missing"), true, "/missing", true},
        // The redirect is not followed.
        {Local(mPort, "/moved"), true, "/moved", true},
        {"HTTP://127.0.0.1:" + port + "/upper", true, "/upper", true},
        {Local(closed, "/closed"), false, "/closed", false},
        {Local(mSilentPort, "/silent"), false, "/silent", false},
        {"ftp://127.0.0.1:" + port + "/ftp", false, "/ftp", false},
        {"file:///etc/hostname", false, "hostname", false},
        {"mailto:someone@example.org", false, "someone", false},
        {"gopher://127.0.0.1:" + port + "/gopher", false, "/gopher", false},
        {Local(mPort, "/line\n"), false, "/line", false},
        {Local(mPort, "/nul") + std::string(1, '\0') + "x", false, "/nul", false},
        {"", false, "never", false},
    };
    GOVCheckURL check(false, GString(), 0, GString(), GString());
    EXPECT_EQ(check.GetConnectTimeout(), 10);
    EXPECT_EQ(check.GetTotalTimeout(), 30);
    // The silent port would otherwise hold the test until the default limits run out, so they are
    // lowered once the defaults have been checked.
    check.SetTimeouts(2, 2);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.marker);
        // The length is passed along because one URL has a zero byte inside. Built from a plain C
        // string, it would end at "/nul" and be an ordinary URL that the server answers.
        EXPECT_EQ(check.TestURL(GBuffer(c.url.data(), int32_t(c.url.size()))), c.reachable);
    }
    // One read after all the calls is enough, since each case has a marker of its own.
    const std::string log = ReadFile(mLog);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(log.find(c.marker) != std::string::npos, c.asked) << log;
    }
}

// The local server plays the proxy here. The target's host lies under .invalid, a domain reserved
// never to resolve, so a true result can come only by way of the proxy.
TEST_F(GOVCheckURLTest, ProxyCredentialsGoOnlyToTheProxy) {
    struct Case {
        const char* user;
        const char* password;
        // What the log line must hold after a space. The "-" belongs to the case with an empty
        // user, where the password alone must not lead to credentials being sent.
        const char* header;
    };
    // Basic credentials as RFC 7617 spells them: base64 of "user:secret" and "a:b:c".
    const Case kCases[] = {
        {"user", "secret", "Basic dXNlcjpzZWNyZXQ="},
        {"a", "b:c", "Basic YTpiOmM="},
        {"", "ignored", "-"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.user);
        GOVCheckURL check(true, GString("127.0.0.1"), mPort, GString(c.user), GString(c.password));
        check.SetTimeouts(2, 2);
        // The user name in the path gives each case its own line in the shared log: "userproxied",
        // "aproxied" and "proxied". None of the three full URLs is contained in another, so the
        // search cannot land on an earlier case's line.
        const std::string target = std::string("http://example.invalid/") + c.user + "proxied";
        EXPECT_TRUE(check.TestURL(GBuffer(target.c_str())));
        const std::string log = ReadFile(mLog);
        const size_t line = log.find(target);
        ASSERT_NE(line, std::string::npos) << log;
        // Cuts the entry at its line end, so a header logged for another case cannot satisfy the
        // check. Without a line end the length becomes huge and substr takes the rest of the log.
        const std::string entry = log.substr(line, log.find('\n', line) - line);
        EXPECT_NE(entry.find(std::string(" ") + c.header), std::string::npos) << entry;
        GString description;
        check.GetDescription(description);
        // The description must not give away the password. Only the first case, whose password is
        // "secret", puts this to the test.
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()).find("secret"),
                  std::string::npos);
    }
}

// Takes the visitor through a whole run over a PDF whose links point at the live port, the closed
// port and targets that are not http at all.
TEST_F(GOVCheckURLTest, ReportsTheURILinksThatCannotBeReached) {
    const int closed = ClosedPort();
    std::string output;
    // The script gets both port numbers, because they differ from run to run and have to be
    // written into the links. Its error text is captured too and shown if it fails.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/structure/make_url_fixture.py '" +
                                           mFolder->Path() + "' " + std::to_string(mPort) + " " +
                                           std::to_string(closed) + " 2>&1",
                                       &output),
              0)
        << output;
    GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/links.pdf"));
    GOVCheckURL check(false, GString(), 0, GString(), GString());
    check.SetTimeouts(2, 2);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    // From here on the entry found in the expanded list is used, not the check above: the severity
    // is set on it and the record configuration is read from it.
    auto* run = runlistfixture::EntryOf<GOVCheckURL>(entries);
    ASSERT_NE(run, nullptr);
    run->SetSeverity(GrDefaultLogging::kWarning);
    Run(entries, document);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4310920);
    // The closed port, the mail address and the URI that is no string.
    EXPECT_EQ(Instances(document, configuration), 3);
    std::set<std::string> bad;
    // Values of another kind are skipped, so a URL stored in the wrong form shows up as missing
    // from the set. A set also hides duplicates, which is why the count of 3 is checked separately
    // above.
    for (const GrValueRef& value : Values(document, configuration, "BadURL"))
        if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
            bad.insert(std::string(bytes->GetBytes().Data(), size_t(bytes->GetBytes().Length())));
    EXPECT_EQ(bad, (std::set<std::string>{"http://127.0.0.1:" + std::to_string(closed) + "/",
                                          "mailto:someone@example.org", ""}));
    // That the two good links are not reported could also mean that they were never tried. The log
    // shows that they were asked.
    const std::string log = ReadFile(mLog);
    EXPECT_NE(log.find("/ok"), std::string::npos) << log;
    EXPECT_NE(log.find("/missing"), std::string::npos) << log;
}

// Writes the settings to a tagged record, reads each tag on its own, then loads the whole record
// into a second visitor built with different values, so that a match there can only come from the
// record.
TEST(GOVCheckURLSettingsTest, ProxySettingsGoUnderTheirTagsAndLoadOnlyByKind) {
    GOVCheckURL check(true, GString("proxy.example"), 3128, GString("user"), GString("secret"));
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    check.WriteSettings(record);
    bool useProxy = false;
    int32_t port = 0;
    GString server;
    GString user;
    GString password;
    EXPECT_TRUE(record.ReadBool(GOVCheckURL::kUseProxyTag, useProxy));
    EXPECT_TRUE(record.ReadText(GOVCheckURL::kProxyServerTag, server));
    EXPECT_TRUE(record.ReadLong(GOVCheckURL::kProxyPortTag, port));
    EXPECT_TRUE(record.ReadText(GOVCheckURL::kProxyUserTag, user));
    EXPECT_TRUE(record.ReadText(GOVCheckURL::kProxyPasswordTag, password));
    EXPECT_TRUE(useProxy);
    EXPECT_EQ(port, 3128);
    EXPECT_TRUE(server == GString("proxy.example"));
    EXPECT_TRUE(user == GString("user"));
    EXPECT_TRUE(password == GString("secret"));
    GOVCheckURL read(false, GString(), 0, GString(), GString());
    read.ReadSettings(record);
    EXPECT_TRUE(read.GetUseProxy());
    EXPECT_EQ(read.GetProxyPort(), 3128);
    EXPECT_TRUE(read.GetProxyPassword() == GString("secret"));
    // A value of another kind leaves the field as it is.
    read.SetSetting(GBuffer("ProxyPortNumber"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.SetSetting(GBuffer("ProxyUser"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    // This value has the right kind and turns true into false, which proves that LoadSettings did
    // apply what was set, and that the two values above were passed over because of their kind.
    read.SetSetting(GBuffer("UseProxy"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    read.LoadSettings();
    EXPECT_EQ(read.GetProxyPort(), 3128);
    EXPECT_TRUE(read.GetProxyUser() == GString("user"));
    EXPECT_FALSE(read.GetUseProxy());
    // The clone keeps the settings and the time-outs.
    read.SetTimeouts(3, 4);
    // The caller owns the clone. The time-outs 3 and 4 differ from the defaults 10 and 30, so
    // reading 4 shows that the total was copied and not set anew.
    const std::unique_ptr<GOVisitorBase> clone(read.Clone());
    auto* copy = dynamic_cast<GOVCheckURL*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTotalTimeout(), 4);
    EXPECT_TRUE(copy->GetProxyPassword() == GString("secret"));
}

} // namespace govcheckurltest
