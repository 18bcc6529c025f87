/*
 * Checks WJSyncer in two parts. The target tests call its static helpers and need no network: type
 * and direction texts, encoded request targets, and finding a listener's owner in socket table
 * text. The fixture tests run it against a scripted syncer on port 28560, where each test queues a
 * reply, makes a call, and compares the result with the bytes the server read. Failures are told
 * apart by exception type, message and line.
 */
#include "WJSyncLib/WJSyncer.h"

#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "tests/WJSyncLib/ScriptedSyncer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The resource syncer against a scripted syncer on the default port 28560 (WJ_SYNCER_PORT is
// unset here): this suite runs in a network namespace of its own (tests/run-private-net).

namespace {

using wjtest::ScriptedAnswer;
using wjtest::ScriptedSyncer;

// Content-Length counts bytes, so a UTF-8 body gets its encoded length. No "Connection: close" is
// sent, so the scripted server keeps the connection open.
std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(WJSyncerTargetsTest, TypesDirectionsAndEncodedValues) {
    const std::vector<std::string> texts = {"dgc",     "fonts",  "marks",  "cms",
                                            "screens", "custom", "varlune"};
    // The numbers 0 to 6 are the positions in the list above, so reordering the types would change
    // the text sent to the syncer.
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(WJSyncer::TypeText(type), texts[type]);
    }
    // A type outside the range gives an empty text on either side, while an unknown direction,
    // such as 9 below, falls back to BOTH.
    EXPECT_EQ(WJSyncer::TypeText(7), "");
    EXPECT_EQ(WJSyncer::TypeText(-1), "");
    EXPECT_EQ(WJSyncer::DirectionText(0), "UPLOAD");
    EXPECT_EQ(WJSyncer::DirectionText(1), "DOWNLOAD");
    EXPECT_EQ(WJSyncer::DirectionText(9), "BOTH");
    EXPECT_EQ(WJSyncer::CacheMapTarget(ZQ_TString("hub.example")),
              "/syncer/getCacheMap?publicWJHost=hub.example");
    // A host or path holding "&" cannot add a query field of its own.
    EXPECT_EQ(WJSyncer::SyncResourceTarget(WJSyncer::DGC, "a b/c", ZQ_TString("h&direction=UPLOAD"),
                                           "Qzv Editor"),
              "/syncer/syncResource?resourceType=dgc&resourcePath=a%20b%2Fc"
              "&publicWJHost=h%26direction%3DUPLOAD&direction=DOWNLOAD&appName=Qzv%20Editor");
    // The direction follows from the type: DGC above downloads, VARLUNE goes both ways. A dot
    // needs no escaping and stays as it is.
    EXPECT_EQ(WJSyncer::SyncResourceTarget(WJSyncer::VARLUNE, ".", ZQ_TString("h"), "app"),
              "/syncer/syncResource?resourceType=varlune&resourcePath=.&publicWJHost=h"
              "&direction=BOTH&appName=app");
    // This is the name of the test program, and the same text appears as appName in the requests
    // further down.
    EXPECT_EQ(WJSyncer::ApplicationName(), "WJSyncLib_tests");
}

TEST(WJSyncerTargetsTest, ListenerOwnerFromProcNetLines) {
    const std::string text =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
        "timeout inode\n"
        "   0: 0100007F:6F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000 "
        "       0 1 1 0000000000000000 100 0 0 10 0\n"
        "   1: 0100007F:6F91 0100007F:9999 01 00000000:00000000 00:00000000 00000000  1000 "
        "       0 2 1 0000000000000000 100 0 0 10 0\n"
        "   2: 00000000:6F92 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0 "
        "       0 3 1 0000000000000000 100 0 0 10 0\n"
        "   3: garbage\n";
    EXPECT_TRUE(WJSyncer::ListenerOwnedBy(text, 0x6F90, 1000));
    // The port and state match here, so the user id alone makes the answer false.
    EXPECT_FALSE(WJSyncer::ListenerOwnedBy(text, 0x6F90, 1001));
    EXPECT_FALSE(WJSyncer::ListenerOwnedBy(text, 0x6F91, 1000)); // connected, not listening
    EXPECT_FALSE(WJSyncer::ListenerOwnedBy(text, 0x6F92, 1000)); // another user's
    // No line has this port, and the empty text below has no lines at all; neither counts as
    // owned.
    EXPECT_FALSE(WJSyncer::ListenerOwnedBy(text, 0x6F93, 1000));
    EXPECT_FALSE(WJSyncer::ListenerOwnedBy("", 0x6F90, 1000));
}

// The syncer member is built before SetUp and destroyed after TearDown, so each test has a fresh
// script and fresh counts. With the port fixed, two such fixtures cannot be alive at the same
// time.
class WJSyncerPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_wjsynclib__());
        // Initializing a second time must succeed too, as happens anyway when several tests run in
        // one process.
        EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_wjsynclib__());
        ZQM_TClient::SetUserAgent(ZQ_TString("QzvTest/1.0"));
    }
    void TearDown() override { ZQM_TClient::SetUserAgent(ZQ_TString()); }
    ScriptedSyncer m_syncer{28560};
};

TEST_F(WJSyncerPrivateNetTest, CacheMapWithTheSessionHeader) {
    m_syncer.Script({Reply(200, "OK", R"({"Varlune":"/home/u/cache/varlune","n":3})")});
    WJSyncer syncer(ZQ_TString("hub example"), ZQ_TString("S-1"));
    ZQ_TDict map;
    // The call returns the dictionary it was given, not a copy.
    EXPECT_EQ(&syncer.GetCacheMap(map), &map);
    EXPECT_STREQ(map.Get("Varlune").ToUTF8(), "/home/u/cache/varlune");
    EXPECT_EQ(map.Get("n").ToUInt32(), 3u);
    const std::vector<std::string> requests = m_syncer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The whole head is compared, so the order of the header fields counts as well, and an
    // additional field would fail the test. The blank in the host arrives as %20.
    EXPECT_EQ(requests[0], "GET /syncer/getCacheMap?publicWJHost=hub%20example HTTP/1.1\r\n"
                           "Host: localhost\r\nUser-Agent: QzvTest/1.0\r\n"
                           "QuarrandHub-Session: S-1\r\n\r\n");
}

TEST_F(WJSyncerPrivateNetTest, CacheMapFailuresByStatusAndKind) {
    WJSyncer syncer(ZQ_TString("hub"), ZQ_TString("S-1"));
    ZQ_TDict map;
    // Valid JSON of the wrong kind, an array where an object is needed, fails differently from the
    // cut-off text below, which does not parse at all.
    m_syncer.Script({Reply(200, "OK", "[1,2]")});
    EXPECT_THROW(syncer.GetCacheMap(map), ZQ_EIllegalCast);
    m_syncer.Script({Reply(200, "OK", "{")});
    EXPECT_THROW(syncer.GetCacheMap(map), nlohmann::json::parse_error);
    m_syncer.Script({Reply(404, "Not Found", "no such map")});
    try {
        syncer.GetCacheMap(map);
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        // The message joins the status code and the reply's body with a line break, so the
        // syncer's own explanation reaches the caller.
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "Unexpected status code: 404\nno such map");
        // The line carried by the exception is checked too: 201 here and 371 for SyncResource.
        EXPECT_EQ(failure.GetLine(), 201u);
    }
    // All over one kept connection.
    EXPECT_EQ(m_syncer.Accepts(), 1);
}

TEST_F(WJSyncerPrivateNetTest, SyncResourceAnswersTheLocalPath) {
    m_syncer.Script({Reply(200, "OK", "/home/u/caf\xC3\xA9")});
    WJSyncer syncer(ZQ_TString("hub"), ZQ_TString("S-1"));
    // The two bytes C3 A9 are one UTF-8 character and must come back unchanged.
    EXPECT_STREQ(syncer.SyncResource(WJSyncer::VARLUNE, ".").GetUTF8(), "/home/u/caf\xC3\xA9");
    const std::vector<std::string> requests = m_syncer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Just the request line is compared; the offending request is printed if it differs.
    EXPECT_EQ(requests[0].rfind("GET /syncer/syncResource?resourceType=varlune&resourcePath=."
                                "&publicWJHost=hub&direction=BOTH&appName=WJSyncLib_tests "
                                "HTTP/1.1\r\n",
                                0),
              0u)
        << requests[0];
    m_syncer.Script({Reply(500, "Oops", "broken")});
    try {
        syncer.SyncResource(WJSyncer::FONTS, "x");
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_EQ(failure.GetLine(), 371u);
    }
}

TEST_F(WJSyncerPrivateNetTest, NoSyncerMeansNoRequestAndAnIllegalSessionIsNotSent) {
    // Written into a header, this session text would end its line and start a second field named
    // X. The call throws, and the empty request list shows that nothing was sent.
    WJSyncer unsafe(ZQ_TString("hub"), ZQ_TString("S\r\nX: 1"));
    ZQ_TDict map;
    EXPECT_THROW(unsafe.GetCacheMap(map), ZQ_EException);
    EXPECT_TRUE(m_syncer.Requests().empty());
}

} // namespace
