#pragma once

// What goes over the wire for one remote call: direct blocks (a 4-byte big-endian length and the
// bytes), tunnelled requests (one HTTP/1.1 POST each) and their responses, and the reply body
// (an ok flag, or a legacy status text, then the reply). Every length read from the peer is
// checked before anything is allocated for it.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tstring.h"

#include <memory>

class ZQM_TAuthenticator;
class ZQ_IPackable;
class ZQ_IStream;
class ZQ_TDataStream;
class ZQ_TMemoryStream;
class ZQ_TZipStream;

// The largest reply body, greeting or Content-Length accepted (and the most a legacy compressed
// reply inflates to).
constexpr ZQ_TUInt32 kZQM_MaximumReplySize = 64u * 1024 * 1024;
// The longest line of a response head, in bytes without its end, and the most lines it has.
constexpr ZQ_TUInt32 kZQM_MaximumHeadLine = 8192;
constexpr ZQ_TUInt32 kZQM_MaximumHeadLines = 100;

struct ZQM_THttpResponseHead {
    ZQ_TString protocol;
    ZQ_TInt32 statusCode = 0;
    ZQ_TString reason;
    ZQ_TInt32 contentLength = -1;
};

// Packs the request into the buffer and writes the tunnel request: head lines, then the body.
// A head value holding a control character is refused before anything is written.
void WriteRpcRequest(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket,
                     const ZQ_IPackable& request, const ZQ_TString& host,
                     const ZQ_TString& targetName, ZQ_TInt32 timeout, const ZQ_TString& userAgent,
                     const std::shared_ptr<ZQM_TAuthenticator>& authenticator);
// Reads one tunnel response and decodes its body.
void ReadRpcResponse(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                     ZQ_IStream& socket, ZQ_TAny& reply, bool& ok);
ZQM_THttpResponseHead ReadHttpResponseHead(ZQ_IStream& socket);
// Reads one tunnel response's head and body into the buffer, the data stream standing at the
// body's start; a status outside 200 to 299 fails with the body's text.
void ReadRpcResponseBody(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket);
// Packs the request as one direct block (length, then the packed request) and writes it.
void WriteBlockRequest(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket,
                       const ZQ_IPackable& request);
// Reads one direct block into the buffer, the data stream standing at its start.
void ReadBlock(ZQ_TMemoryStream& buffer, ZQ_TDataStream& data, ZQ_IStream& socket);
// Reads one direct reply block and decodes it.
void ReadBlockResponse(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                       ZQ_IStream& socket, ZQ_TAny& reply, bool& ok);
// Decodes the reply body the data stream stands at the start of.
void DecodeReplyBody(ZQ_TMemoryStream& buffer, ZQ_TZipStream& unzip, ZQ_TDataStream& data,
                     ZQ_TAny& reply, bool& ok);
