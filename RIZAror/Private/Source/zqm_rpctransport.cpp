#include "RIZAror/zqm_rpctransport.h"

#include "RIZAror/zqm_tauthenticator.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kZQMSourceRpcTransport = "RIZAror/Private/Source/zqm_rpctransport";
constexpr ZQ_TUInt8 kZQMBooleanTag = 9;

template <class E>
[[noreturn]] void ZQMRaise(const ZQ_TString& message, ZQ_TUInt32 line) {
    E exception(message);
    exception.SetOrigin(line, kZQMSourceRpcTransport).Throw();
    __builtin_unreachable();
}

[[noreturn]] void ZQMRaiseInvalidSize(long long size, ZQ_TUInt32 line) {
    ZQMRaise<ZQ_EException>(ZQ_TString::Format("Invalid response size:%lld", size), line);
}

// A head value goes out only when it cannot end its line or start another: no control
// characters. The value itself never appears in the message (it may be a session).
void ZQMCheckHeadValue(const ZQ_TString& value, const char* what) {
    for (ZQ_TUInt32 i = 0; i < value.GetLength(); ++i) {
        const ZQ_TUniChar unit = value.At(static_cast<ZQ_TInt32>(i));
        if (unit < 0x20 || unit == 0x7F) {
            ZQMRaise<ZQ_EException>(
                ZQ_TString("Invalid request head value: control character in ") + what, __LINE__);
        }
    }
}

void ZQMAppendLine(std::string& head, const char* name, const ZQ_TString& value) {
    head += name;
    head += value.GetUTF8();
    head += "\r\n";
}

// Reads the head's lines; a lone CR ends a line too, the byte after it is kept for the next
// line. Byte by byte nothing of the body is taken; in chunks (for a whole response) what was read
// past the head is handed on as the body's start.
class ZQMHeadReader {
public:
    ZQMHeadReader(ZQ_IStream& stream, bool chunked) : m_stream(stream), m_chunked(chunked) {}

    // False at the empty line that ends the head.
    bool ReadLine(std::string& line) {
        line.clear();
        for (;;) {
            const ZQ_TUInt8 byte = Next();
            if (byte == '\n') {
                break;
            }
            if (byte == '\r') {
                const ZQ_TUInt8 after = Next();
                if (after != '\n') {
                    m_pending = after;
                    m_hasPending = true;
                }
                break;
            }
            if (line.size() >= kZQM_MaximumHeadLine) {
                ZQMRaise<ZQ_EException>(ZQ_TString("Invalid response head"), __LINE__);
            }
            line += static_cast<char>(byte);
        }
        if (line.empty()) {
            return false;
        }
        if (++m_lines > kZQM_MaximumHeadLines) {
            ZQMRaise<ZQ_EException>(ZQ_TString("Invalid response head"), __LINE__);
        }
        return true;
    }

    // Moves up to count bytes read past the head into the destination; answers how many.
    ZQ_TUInt32 TakeLeftover(ZQ_TUInt8* destination, ZQ_TUInt32 count) {
        ZQ_TUInt32 taken = 0;
        if (m_hasPending && taken < count) {
            destination[taken++] = m_pending;
            m_hasPending = false;
        }
        const ZQ_TUInt32 waiting = m_count - m_at;
        const ZQ_TUInt32 more = waiting < count - taken ? waiting : count - taken;
        if (more != 0) {
            std::memcpy(destination + taken, m_chunk + m_at, more);
            m_at += more;
            taken += more;
        }
        return taken;
    }

private:
    ZQ_TUInt8 Next() {
        if (m_hasPending) {
            m_hasPending = false;
            return m_pending;
        }
        if (!m_chunked) {
            return m_stream.Read();
        }
        if (m_at == m_count) {
            m_count = m_stream.Read(m_chunk, 1, sizeof(m_chunk));
            m_at = 0;
        }
        return m_chunk[m_at++];
    }

    ZQ_IStream& m_stream;
    bool m_chunked;
    ZQ_TUInt8 m_pending = 0;
    bool m_hasPending = false;
    ZQ_TUInt32 m_lines = 0;
    ZQ_TUInt32 m_at = 0;
    ZQ_TUInt32 m_count = 0;
    ZQ_TUInt8 m_chunk[4096] = {};
};

bool ZQMIsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string ZQMTrim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && ZQMIsTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && ZQMIsTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The decimal value at the start of the text as atoi reads it (sign, digits), without the
// locale, saturating instead of overflowing.
long long ZQMDecimal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < (1LL << 40)) {
            value = value * 10 + (text[i] - '0');
        }
    }
    return negative ? -value : value;
}

bool ZQMEqualsNoCase(const std::string& text, const char* other) {
    std::size_t i = 0;
    for (; i < text.size() && other[i] != 0; ++i) {
        char a = text[i];
        char b = other[i];
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<char>(a - 'A' + 'a');
        }
        if (b >= 'A' && b <= 'Z') {
            b = static_cast<char>(b - 'A' + 'a');
        }
        if (a != b) {
            return false;
        }
    }
    return i == text.size() && other[i] == 0;
}

// Peer text for a message: UTF-8 where it is, otherwise byte by byte.
ZQ_TString ZQMPeerText(const ZQ_TUInt8* bytes, ZQ_TUInt32 count) {
    if (count == 0) {
        return ZQ_TString();
    }
    try {
        return ZQ_TString(reinterpret_cast<const char*>(bytes), count);
    } catch (const ZQ_EStringException&) {
        ZQ_TString text;
        for (ZQ_TUInt32 i = 0; i < count; ++i) {
            text += static_cast<ZQ_TUniChar>(bytes[i]);
        }
        return text;
    }
}

void ZQMReadBody(ZQ_TMemoryStream& buffer, ZQ_IStream& socket, ZQ_TUInt32 size) {
    buffer.SetSize(size);
    buffer.Seek(0);
    if (size != 0) {
        socket.Read(buffer.GetBuffer(), size);
    }
}

// The compressed rest of a legacy reply, inflated under the limit into a stream of its own, so
// that what the reply's counts claim is checked against bytes that are really there.
void ZQMInflateRest(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TMemoryStream& inflated) {
    unzip.SetInflateLimit(kZQM_MaximumReplySize);
    unzip.Attach(&buffer);
    ZQ_TUInt8 chunk[16384];
    try {
        for (;;) {
            const ZQ_TUInt32 count = unzip.Read(chunk, 1, sizeof(chunk));
            inflated.Write(chunk, count);
        }
    } catch (const ZQ_EStreamEndReached&) {
    }
    unzip.Attach(nullptr);
    inflated.Seek(0);
}

} // namespace

void WriteRpcRequest(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket,
                     const ZQ_IPackable& request, const ZQ_TString& host,
                     const ZQ_TString& targetName, ZQ_TInt32 timeout, const ZQ_TString& userAgent,
                     const std::shared_ptr<ZQM_TAuthenticator>& authenticator) {
    ZQMCheckHeadValue(host, "Host");
    ZQMCheckHeadValue(targetName, "the server name");
    ZQMCheckHeadValue(userAgent, "User-Agent");
    std::pair<ZQ_TString, ZQ_TString> extra;
    if (authenticator) {
        extra = authenticator->GetHeader();
        ZQMCheckHeadValue(extra.first, "the authenticator's header name");
        ZQMCheckHeadValue(extra.second, "the authenticator's header value");
        if (extra.first.IsEmpty() || extra.first.Find(':', 0, false) >= 0) {
            ZQMRaise<ZQ_EException>(
                ZQ_TString("Invalid request head value: the authenticator's header name"),
                __LINE__);
        }
    }
    buffer.SetSize(0);
    data.Seek(0);
    data.PackObject(request);
    const ZQ_TUInt32 size = buffer.GetSize();

    std::string head = "POST /wj/rpc/";
    head += targetName.IsEmpty() ? "ZQMD" : targetName.GetUTF8();
    head += " HTTP/1.1\r\n";
    ZQMAppendLine(head, "Host: ", host);
    head += "Content-Length: " + std::to_string(size) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    if (!userAgent.IsEmpty()) {
        ZQMAppendLine(head, "User-Agent: ", userAgent);
    }
    if (authenticator) {
        head += extra.first.GetUTF8();
        head += ": ";
        head += extra.second.GetUTF8();
        head += "\r\n";
    }
    head += "Timeout: " + std::to_string(timeout) + "\r\n\r\n";
    // Head and body leave in one write: one TLS record, one segment for a small call.
    head.append(reinterpret_cast<const char*>(buffer.GetBuffer()), size);
    socket.Write(head.data(), static_cast<ZQ_TUInt32>(head.size()));
    socket.Flush();
}

namespace {

ZQM_THttpResponseHead ZQMReadHead(ZQMHeadReader& reader) {
    ZQM_THttpResponseHead head;
    std::string line;
    while (reader.ReadLine(line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            const std::size_t space = line.find(' ');
            const std::string protocol = ZQMTrim(line.substr(0, space));
            head.protocol = ZQMPeerText(reinterpret_cast<const ZQ_TUInt8*>(protocol.data()),
                                        static_cast<ZQ_TUInt32>(protocol.size()));
            if (space == std::string::npos) {
                continue;
            }
            const std::size_t next = line.find(' ', space + 1);
            const std::string code = ZQMTrim(line.substr(
                space + 1, next == std::string::npos ? std::string::npos : next - space - 1));
            const long long status = ZQMDecimal(code);
            head.statusCode =
                status > 999999 || status < -999999 ? 0 : static_cast<ZQ_TInt32>(status);
            head.reason = ZQ_TString();
            if (next != std::string::npos) {
                const std::string reason = ZQMTrim(line.substr(next + 1));
                head.reason = ZQMPeerText(reinterpret_cast<const ZQ_TUInt8*>(reason.data()),
                                          static_cast<ZQ_TUInt32>(reason.size()));
            }
            continue;
        }
        if (ZQMEqualsNoCase(ZQMTrim(line.substr(0, colon)), "Content-Length")) {
            const long long length = ZQMDecimal(ZQMTrim(line.substr(colon + 1)));
            if (length > static_cast<long long>(kZQM_MaximumReplySize)) {
                ZQMRaiseInvalidSize(length, __LINE__);
            }
            head.contentLength =
                static_cast<ZQ_TInt32>(length < -2147483647LL ? -2147483647LL : length);
        }
    }
    return head;
}

} // namespace

ZQM_THttpResponseHead ReadHttpResponseHead(ZQ_IStream& socket) {
    ZQMHeadReader reader(socket, false);
    return ZQMReadHead(reader);
}

void ReadRpcResponseBody(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket) {
    ZQMHeadReader reader(socket, true);
    const ZQM_THttpResponseHead head = ZQMReadHead(reader);
    if (head.contentLength < 0 ||
        static_cast<ZQ_TUInt32>(head.contentLength) > kZQM_MaximumReplySize) {
        ZQMRaiseInvalidSize(head.contentLength, __LINE__);
    }
    const auto size = static_cast<ZQ_TUInt32>(head.contentLength);
    buffer.SetSize(size);
    buffer.Seek(0);
    if (size != 0) {
        const ZQ_TUInt32 early = reader.TakeLeftover(buffer.GetBuffer(), size);
        if (early < size) {
            socket.Read(buffer.GetBuffer() + early, size - early);
        }
    }
    data.Seek(0);
    if (head.statusCode < 200 || head.statusCode > 299) {
        ZQMRaise<ZQ_EException>(
            ZQ_TString::Format("Unexpected status code: %d\n", head.statusCode) +
                ZQMPeerText(buffer.GetBuffer(), buffer.GetSize()),
            __LINE__);
    }
}

void ReadRpcResponse(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                     ZQ_IStream& socket, ZQ_TAny& reply, bool& ok) {
    ReadRpcResponseBody(buffer, data, socket);
    DecodeReplyBody(buffer, unzip, data, reply, ok);
}

void WriteBlockRequest(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket,
                       const ZQ_IPackable& request) {
    buffer.SetSize(4);
    data.Seek(4);
    data.PackObject(request);
    const ZQ_TUInt32 length = buffer.GetSize() - 4;
    ZQ_TUInt8* bytes = buffer.GetBuffer();
    bytes[0] = static_cast<ZQ_TUInt8>(length >> 24);
    bytes[1] = static_cast<ZQ_TUInt8>(length >> 16);
    bytes[2] = static_cast<ZQ_TUInt8>(length >> 8);
    bytes[3] = static_cast<ZQ_TUInt8>(length);
    socket.Write(bytes, buffer.GetSize());
    socket.Flush();
}

void ReadBlock(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket) {
    ZQ_TUInt8 prefix[4];
    socket.Read(prefix, 4);
    const ZQ_TUInt32 length = (static_cast<ZQ_TUInt32>(prefix[0]) << 24) |
                              (static_cast<ZQ_TUInt32>(prefix[1]) << 16) |
                              (static_cast<ZQ_TUInt32>(prefix[2]) << 8) | prefix[3];
    if (length > kZQM_MaximumReplySize) {
        // The length as the peer's signed field reads, as the size message has always shown it.
        ZQMRaiseInvalidSize(static_cast<long long>(length), __LINE__);
    }
    ZQMReadBody(buffer, socket, length);
    data.Seek(0);
}

void ReadBlockResponse(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                       ZQ_IStream& socket, ZQ_TAny& reply, bool& ok) {
    ReadBlock(buffer, data, socket);
    DecodeReplyBody(buffer, unzip, data, reply, ok);
}

void DecodeReplyBody(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                     ZQ_TAny& reply, bool& ok) {
    if (data.Peek() == kZQMBooleanTag) {
        ZQ_TBool flag = false;
        data.Unpack(flag);
        ok = flag;
        data.UnpackObject(reply);
        return;
    }
    ZQ_TString status;
    data.UnpackObject(status);
    ok = status.GetLength() >= 1 && status.At(0) == '1';
    if (!ok || status.GetLength() < 2 || status.At(1) != '1') {
        data.UnpackObject(reply);
        return;
    }
    ZQ_TMemoryStream inflated;
    inflated.SetGrowable(true);
    ZQMInflateRest(buffer, unzip, inflated);
    try {
        data.Attach(&inflated);
        data.UnpackObject(reply);
    } catch (...) {
        data.Attach(&buffer);
        throw;
    }
    data.Attach(&buffer);
}
