#include "RIZAror/zqm_rpctransport.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"
#include "tests/RIZAror/ZQMTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hub::Bytes;
using zqmtest::BytesOf;
using zqmtest::Concat;

// A request whose packed form is exactly ten bytes: by name "T" (0D 00 00 00 01 54), three raw
// bytes and the end byte.
class TransportTenByteRequest : public ZQ_TObject, public virtual ZQ_IPackable {
public:
    void* GetObject() const override { return const_cast<TransportTenByteRequest*>(this); }
    void Pack(ZQ_IPacking& packer) const override { packer.PackRaw("abc", 3); }
    void Unpack(ZQ_IUnpacking& unpacker) override {
        char scratch[3];
        unpacker.UnpackRaw(scratch, 3);
    }
    ZQ_IPackable* Clone() const override { return new TransportTenByteRequest; }
    bool IsEqual(const ZQ_IPackable* other) const override { return other == this; }
    const char* GetPackClassName() const override { return "T"; }
};

const Bytes kTransportTenBytes = {0x0D, 0x00, 0x00, 0x00, 0x01, 0x54, 0x61, 0x62, 0x63, 0xFF};

struct TransportEnds {
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream data;
    ZQ_TZipStream unzip;
    ZQ_TMemoryStream peer;
    TransportEnds() {
        buffer.SetGrowable(true);
        peer.SetGrowable(true);
        data.Attach(&buffer);
    }
};

std::string TransportMessage(const ZQ_EException& failure) {
    return failure.GetMessage().GetUTF8();
}

TEST(ZQM_RpcTransportTest, DirectRequestIsItsLengthThenThePackedRequest) {
    TransportEnds ends;
    WriteBlockRequest(ends.buffer, ends.data, ends.peer, TransportTenByteRequest());
    EXPECT_EQ(zqmtest::Contents(ends.peer), Concat({{0x00, 0x00, 0x00, 0x0A}, kTransportTenBytes}));
}

struct TunnelHeadCase {
    const char* name;
    const char* host;
    const char* target;
    const char* userAgent;
    const char* session; // none: no authenticator
    int timeout;
    const char* expectedHead;
};

const TunnelHeadCase kTunnelHeadCases[] = {
    {"daemon, bare", "hub.example", "", "", nullptr, 120000,
     "POST /wj/rpc/ZQMD HTTP/1.1\r\nHost: hub.example\r\nContent-Length: 10\r\n"
     "Content-Type: application/octet-stream\r\nTimeout: 120000\r\n\r\n"},
    {"named server with agent and session", "hub.example", "TunnelServer", "Agent/1 X/Linux 6",
     "s3cr3t", 5000,
     "POST /wj/rpc/TunnelServer HTTP/1.1\r\nHost: hub.example\r\nContent-Length: 10\r\n"
     "Content-Type: application/octet-stream\r\nUser-Agent: Agent/1 X/Linux 6\r\n"
     "QuarrandHub-Session: s3cr3t\r\nTimeout: 5000\r\n\r\n"},
    {"non-ASCII host and agent, no time-out",
     "h\xC3\xBC"
     "b",
     "QJServer",
     "Ag\xE2\x82\xAC"
     "nt",
     nullptr, -1,
     "POST /wj/rpc/QJServer HTTP/1.1\r\nHost: h\xC3\xBC"
     "b\r\nContent-Length: 10\r\n"
     "Content-Type: application/octet-stream\r\nUser-Agent: Ag\xE2\x82\xAC"
     "nt\r\n"
     "Timeout: -1\r\n\r\n"},
};

TEST(ZQM_RpcTransportTest, TunnelRequestHeadHasItsLinesInOrderThenTheBody) {
    for (const TunnelHeadCase& c : kTunnelHeadCases) {
        SCOPED_TRACE(c.name);
        TransportEnds ends;
        std::shared_ptr<ZQM_TAuthenticator> authenticator;
        if (c.session != nullptr) {
            authenticator = MakeSessionAuthenticator(ZQ_TString(c.session));
        }
        WriteRpcRequest(ends.buffer, ends.data, ends.peer, TransportTenByteRequest(),
                        ZQ_TString(c.host), ZQ_TString(c.target), c.timeout,
                        ZQ_TString(c.userAgent), authenticator);
        EXPECT_EQ(zqmtest::Contents(ends.peer),
                  Concat({BytesOf(c.expectedHead), kTransportTenBytes}));
    }
}

struct RefusedHeadCase {
    const char* name;
    const char* host;
    const char* target;
    const char* userAgent;
    const char* session;
};

const RefusedHeadCase kRefusedHeadCases[] = {
    {"host with CR LF", "hub\r\nX-Injected: 1", "", "", nullptr},
    {"server name with LF", "hub", "Q\nJ", "", nullptr},
    {"agent with CR", "hub", "", "Agent\r", nullptr},
    {"session with CR LF", "hub", "", "", "s3cr3t\r\nX-Injected: 1"},
};

TEST(ZQM_RpcTransportTest, HeadValuesWithControlCharactersAreRefusedBeforeAnythingIsWritten) {
    for (const RefusedHeadCase& c : kRefusedHeadCases) {
        SCOPED_TRACE(c.name);
        TransportEnds ends;
        std::shared_ptr<ZQM_TAuthenticator> authenticator;
        if (c.session != nullptr) {
            authenticator = MakeSessionAuthenticator(ZQ_TString(c.session));
        }
        try {
            WriteRpcRequest(ends.buffer, ends.data, ends.peer, TransportTenByteRequest(),
                            ZQ_TString(c.host), ZQ_TString(c.target), 1000, ZQ_TString(c.userAgent),
                            authenticator);
            ADD_FAILURE() << "written";
        } catch (const ZQ_EException& failure) {
            EXPECT_EQ(TransportMessage(failure).find("s3cr3t"), std::string::npos);
            EXPECT_NE(TransportMessage(failure).find("Invalid request head value"),
                      std::string::npos);
        }
        EXPECT_EQ(ends.peer.GetSize(), 0u);
    }
}

// The reply body of a string "hi", made by the hub's codec.
Bytes TransportOkString() {
    return hub::OkBody(hub::Writer().AnyString("hi").Get());
}

struct ResponseCase {
    const char* name;
    Bytes response;
    const char* failure; // none: the reply is the string "hi"
};

std::vector<ResponseCase> TransportResponseCases() {
    const Bytes body = TransportOkString();
    const std::string length = std::to_string(body.size());
    std::vector<ResponseCase> cases = {
        {"CR LF, lower-case length",
         Concat({BytesOf("HTTP/1.1 200 OK\r\ncontent-length: " + length + "\r\n\r\n"), body}),
         nullptr},
        {"LF only, extra headers",
         Concat(
             {BytesOf("HTTP/1.1 201 Created\nServer: x\nCONTENT-LENGTH:" + length + "\nX: y\n\n"),
              body}),
         nullptr},
        {"lone CR", Concat({BytesOf("HTTP/1.1 200 OK\rContent-Length: " + length + "\r\r"), body}),
         nullptr},
        {"no length", BytesOf("HTTP/1.1 200 OK\r\n\r\n"), "Invalid response size:-1"},
        {"negative length", BytesOf("HTTP/1.1 200 OK\r\nContent-Length: -7\r\n\r\n"),
         "Invalid response size:-7"},
        {"length over 64 MiB", BytesOf("HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\n"),
         "Invalid response size:67108865"},
        {"busy", BytesOf("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nbusy"),
         "Unexpected status code: 503\nbusy"},
        {"line over 8192 bytes",
         BytesOf("HTTP/1.1 200 OK\r\nX: " + std::string(8190, 'a') + "\r\n\r\n"),
         "Invalid response head"},
    };
    std::string many = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 100; ++i) {
        many += "X-" + std::to_string(i) + ": y\r\n";
    }
    cases.push_back({"101 lines", BytesOf(many + "\r\n"), "Invalid response head"});
    std::string hundred = "HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n";
    for (int i = 0; i < 98; ++i) {
        hundred += "X-" + std::to_string(i) + ": y\r\n";
    }
    cases.push_back({"100 lines", Concat({BytesOf(hundred + "\r\n"), body}), nullptr});
    cases.push_back({"line of 8192 bytes",
                     Concat({BytesOf("HTTP/1.1 200 OK\r\nContent-Length: " + length +
                                     "\r\nX: " + std::string(8189, 'a') + "\r\n\r\n"),
                             body}),
                     nullptr});
    return cases;
}

TEST(ZQM_RpcTransportTest, ResponsesAreReadByStatusAndLengthUnderBounds) {
    for (const ResponseCase& c : TransportResponseCases()) {
        SCOPED_TRACE(c.name);
        TransportEnds ends;
        zqmtest::Fill(ends.peer, c.response);
        ZQ_TAny reply;
        bool ok = false;
        try {
            ReadRpcResponse(ends.buffer, ends.unzip, ends.data, ends.peer, reply, ok);
            EXPECT_EQ(c.failure, nullptr);
            EXPECT_TRUE(ok);
            EXPECT_STREQ(reply.ToUTF8(), "hi");
        } catch (const ZQ_EException& failure) {
            ASSERT_NE(c.failure, nullptr) << TransportMessage(failure);
            EXPECT_EQ(TransportMessage(failure), c.failure);
            EXPECT_STREQ(failure.GetClassName(), "ZQ_EException");
        }
        // A length beyond the bound is refused before room is made for it.
        EXPECT_LE(ends.buffer.GetCapacity(), 1u << 20);
    }
}

TEST(ZQM_RpcTransportTest, DirectReplyLongerThan64MiBIsRefusedBeforeAllocating) {
    TransportEnds ends;
    zqmtest::Fill(ends.peer, {0x04, 0x00, 0x00, 0x01, 0x09});
    ZQ_TAny reply;
    bool ok = false;
    try {
        ReadBlockResponse(ends.buffer, ends.unzip, ends.data, ends.peer, reply, ok);
        ADD_FAILURE() << "read";
    } catch (const ZQ_EException& failure) {
        EXPECT_EQ(TransportMessage(failure), "Invalid response size:67108865");
    }
    EXPECT_LE(ends.buffer.GetCapacity(), 1u << 20);
}

struct BodyCase {
    const char* name;
    Bytes body;
    bool ok;
    const char* replyText;    // the string reply when ok
    const char* failureClass; // the exception the reply holds when not ok
};

std::vector<BodyCase> TransportBodyCases() {
    const Bytes text = hub::Writer().AnyString("legacy").Get();
    return {
        {"current ok", hub::OkBody(text), true, "legacy", nullptr},
        {"legacy 1", hub::LegacyBody("1", text), true, "legacy", nullptr},
        {"legacy 11 compressed", hub::LegacyCompressedBody(text), true, "legacy", nullptr},
        {"legacy 10 plain", hub::LegacyBody("10", text), true, "legacy", nullptr},
        {"legacy 0 failure",
         hub::LegacyBody("0", hub::Writer()
                                  .AnyException("ZQM_EServerNotFound",
                                                hub::ExceptionBases("ZQM_EServerNotFound"), "gone")
                                  .Get()),
         false, nullptr, "ZQM_EServerNotFound"},
        {"current failure", hub::FailureBody("ZQM_EWrongConfiguration", "bad"), false, nullptr,
         "ZQM_EWrongConfiguration"},
    };
}

TEST(ZQM_RpcTransportTest, ReplyBodiesInCurrentAndLegacyForms) {
    for (const BodyCase& c : TransportBodyCases()) {
        SCOPED_TRACE(c.name);
        TransportEnds ends;
        zqmtest::Fill(ends.peer, hub::Block(c.body));
        ZQ_TAny reply;
        bool ok = !c.ok;
        ReadBlockResponse(ends.buffer, ends.unzip, ends.data, ends.peer, reply, ok);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_STREQ(reply.ToUTF8(), c.replyText);
        } else {
            EXPECT_STREQ(reply.GetObjectValue()->GetClassName(), c.failureClass);
        }
        // The data stream reads the buffer again after a compressed reply.
        EXPECT_EQ(ends.data.GetStream(), static_cast<ZQ_IStream*>(&ends.buffer));
    }
}

struct HostileCase {
    const char* name;
    Bytes block;
};

std::vector<HostileCase> TransportHostileCases() {
    const Bytes text = hub::Writer().AnyString("legacy").Get();
    Bytes truncated = hub::OkBody(text);
    truncated.resize(truncated.size() - 3);
    Bytes hugeString =
        hub::Writer().Bool(true).Byte(64).UInt8(18).Byte(65).UInt32(0x7FFFFFFF).Get();
    Bytes bomb = hub::Writer().String("11").Raw(hub::Gzip(Bytes(65u * 1024 * 1024, 0))).Get();
    Bytes badGzip = hub::Writer().String("11").Raw(BytesOf("not compressed at all")).Get();
    return {
        {"truncated body", hub::Block(truncated)},
        {"truncated block", Bytes{0x00, 0x00, 0x00, 0x20, 0x09, 0x01}},
        {"not packed", hub::Block(BytesOf("<html>bad gateway</html>"))},
        {"string claiming 2^31 units", hub::Block(hugeString)},
        {"compressed past 64 MiB", hub::Block(bomb)},
        {"legacy 11 not compressed", hub::Block(badGzip)},
        {"empty body", hub::Block(Bytes())},
    };
}

TEST(ZQM_RpcTransportTest, HostileRepliesEndInCleanExceptionsUnderBoundedMemory) {
    for (const HostileCase& c : TransportHostileCases()) {
        SCOPED_TRACE(c.name);
        TransportEnds ends;
        zqmtest::Fill(ends.peer, c.block);
        ZQ_TAny reply;
        bool ok = false;
        EXPECT_THROW(ReadBlockResponse(ends.buffer, ends.unzip, ends.data, ends.peer, reply, ok),
                     ZQ_EException);
        EXPECT_EQ(ends.data.GetStream(), static_cast<ZQ_IStream*>(&ends.buffer));
    }
}

TEST(ZQM_RpcTransportTest, SessionAuthenticatorSuppliesTheSessionHeader) {
    const std::shared_ptr<ZQM_TAuthenticator> authenticator =
        MakeSessionAuthenticator(ZQ_TString("abc-123"));
    const std::pair<ZQ_TString, ZQ_TString> header = authenticator->GetHeader();
    EXPECT_STREQ(header.first.GetUTF8(), "QuarrandHub-Session");
    EXPECT_STREQ(header.second.GetUTF8(), "abc-123");
}

} // namespace
