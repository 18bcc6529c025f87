/*
 * Runs the client, and then the resource syncer built on it, against a real aiohttp service in a
 * child process. A test waits for the ready line, sends its requests, and then calls Finish, which
 * reads the service's output to the end and returns one JSON object per request. Equal peer ports
 * in two objects mean that one connection carried both requests. The number of requests sent
 * matches the --requests argument.
 */
#include "WJSyncLib/HttpClient.h"
#include "WJSyncLib/WJSyncer.h"

#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_tdict.h"
#include "tests/WJSyncLib/PythonSyncer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The syncer client and the resource syncer against a syncer service of python3-aiohttp
// (tests/WJSyncLib/syncer_server.py), which keeps connections by its own rules and answers one
// chosen request with "Connection: close". Each request's client port tells its connection.

namespace {

namespace http = boost::beast::http;
using wjtest::PythonSyncer;

HttpClient::HttpRequest SyncerGet(const std::string& target) {
    HttpClient::HttpRequest request(http::verb::get, target, 11);
    request.set(http::field::host, "localhost");
    return request;
}

TEST(SyncerPythonServerTest, TwoRequestsOnOneConnectionThenAnewAfterAClosingReply) {
    PythonSyncer server("--requests 4 --close-after 2");
    const int port = server.WaitUntilReady();
    // Port 0 means that the output ended without a ready line, so going on would be pointless.
    ASSERT_NE(port, 0);
    HttpClient client("127.0.0.1", port);
    const HttpClient::HttpResponse map = client.Request(SyncerGet("/syncer/getCacheMap"), 10000);
    EXPECT_EQ(map.result_int(), 200);
    EXPECT_EQ(nlohmann::json::parse(map.body()),
              nlohmann::json({{"Varlune", "/cache/varlune"}, {"n", 3}}));
    // The service answers with the decoded path: %20 comes back as a blank and %2F as a slash.
    const HttpClient::HttpResponse closing =
        client.Request(SyncerGet("/syncer/syncResource?resourcePath=a%20b%2Fc"), 10000);
    EXPECT_EQ(closing.body(), "a b/c");
    EXPECT_EQ(closing[http::field::connection], "close");
    // A 404 is an ordinary response at this level, with status and body for the caller to judge;
    // WJSyncer is what turns it into an exception.
    const HttpClient::HttpResponse missing = client.Request(SyncerGet("/syncer/nothing"), 10000);
    EXPECT_EQ(missing.result_int(), 404);
    EXPECT_EQ(missing.body(), "no such endpoint");
    EXPECT_EQ(client.Request(SyncerGet("/syncer/getCacheMap"), 10000).result_int(), 200);

    const std::vector<nlohmann::json> requests = server.Finish();
    ASSERT_EQ(requests.size(), 4u);
    // The second reply closed the connection, so requests 0 and 1 share one port, and 2 and 3
    // share another.
    EXPECT_EQ(requests[0]["peer"], requests[1]["peer"]);
    EXPECT_NE(requests[1]["peer"], requests[2]["peer"]);
    EXPECT_EQ(requests[2]["peer"], requests[3]["peer"]);
    EXPECT_EQ(requests[0]["host"], "localhost");
}

// The resource syncer on the default syncer port: this suite runs in a network namespace of its
// own (tests/run-private-net).
TEST(SyncerPythonServerPrivateNetTest, CacheMapAndResourceOverOneConnectionWithTheSession) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_wjsynclib__());
    // The user agent is static state of ZQM_TClient, so it is cleared again below to keep it from
    // later tests.
    ZQM_TClient::SetUserAgent(ZQ_TString("QzvTest/1.0"));
    // The port is fixed because WJSyncer is given none and goes to the default one.
    PythonSyncer server("--port 28560 --requests 3 --close-after 2");
    ASSERT_EQ(server.WaitUntilReady(), 28560);
    // The host carries "&direction=UPLOAD" on purpose: unescaped, it would add a second direction
    // field to the query.
    WJSyncer syncer(ZQ_TString("hub&direction=UPLOAD"), ZQ_TString("S-1"));
    ZQ_TDict map;
    syncer.GetCacheMap(map);
    EXPECT_STREQ(map.Get("Varlune").ToUTF8(), "/cache/varlune");
    EXPECT_EQ(map.Get("n").ToUInt32(), 3u);
    // The echoed path shows that "/", "&" and "=" survive encoding and decoding, and that "&x=1"
    // stayed part of the value.
    EXPECT_STREQ(syncer.SyncResource(WJSyncer::FONTS, "a b/c&x=1").GetUTF8(), "a b/c&x=1");
    // The second reply closed the connection, so this request has to open another without the
    // caller noticing.
    syncer.GetCacheMap(map);
    ZQM_TClient::SetUserAgent(ZQ_TString());

    const std::vector<nlohmann::json> requests = server.Finish();
    ASSERT_EQ(requests.size(), 3u);
    // The host name, user agent and session go with each request, the one after the reconnect
    // included.
    for (const nlohmann::json& request : requests) {
        EXPECT_EQ(request["host"], "localhost");
        EXPECT_EQ(request["ua"], "QzvTest/1.0");
        EXPECT_EQ(request["session"], "S-1");
        EXPECT_EQ(request["query"]["publicWJHost"], "hub&direction=UPLOAD");
    }
    EXPECT_EQ(requests[0]["path"], "/syncer/getCacheMap");
    // Comparing the whole query object also rules out additional fields: "direction" is BOTH, the
    // choice for fonts, and neither x nor UPLOAD appears as a field of its own.
    EXPECT_EQ(requests[1]["query"], nlohmann::json({{"resourceType", "fonts"},
                                                    {"resourcePath", "a b/c&x=1"},
                                                    {"publicWJHost", "hub&direction=UPLOAD"},
                                                    {"direction", "BOTH"},
                                                    {"appName", "WJSyncLib_tests"}}));
    EXPECT_EQ(requests[0]["peer"], requests[1]["peer"]);
    EXPECT_NE(requests[1]["peer"], requests[2]["peer"]);
}

} // namespace
