#pragma once

// The tunnel-mode event connection: one TLS websocket to port 443 of the server host, on the
// path "/wj/eventbrokerevents". The broker's messages start with a header byte (bits 0-1: whole
// message, first, middle or last piece; bit 2: the payload is zlib data, read on a whole message
// and on the last piece); the listener sends one binary message, its filters.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsequenceinputstream.h"
#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_tzipstream.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZQ_TDict;

// One received piece, read behind its header byte.
class FlatBufferStream : public virtual ZQ_IStream {
public:
    explicit FlatBufferStream(std::vector<ZQ_TUInt8>&& piece) : m_piece(std::move(piece)) {}

    void* GetObject() const override { return const_cast<FlatBufferStream*>(this); }
    void* QueryInterface(const char* name) const override;

    bool Close() override { return true; }
    bool Flush() override { return true; }
    bool IsReadable() const override { return true; }
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;

    ZQ_TUInt32 GetLength() const { return static_cast<ZQ_TUInt32>(m_piece.size()); }

private:
    std::vector<ZQ_TUInt8> m_piece;
    ZQ_TUInt32 m_position = 1;
};

// Turns the broker's messages, one at a time, into the stream an event is unpacked from: whole
// messages directly, split ones once their last piece is there, through the unzip stream when
// compressed.
class EventMessageAssembler {
public:
    // The longest event payload (the pieces of a split message together) and the most an event
    // may inflate to.
    static constexpr ZQ_TUInt32 kMaximumMessageSize = 64u * 1024u * 1024u;
    // Where the lines on pieces out of order go; standard output by default.
    using ReportFunction = std::function<void(const char*)>;

    EventMessageAssembler();
    EventMessageAssembler(const EventMessageAssembler&) = delete;
    EventMessageAssembler& operator=(const EventMessageAssembler&) = delete;

    void SetReportFunction(ReportFunction report) { m_report = std::move(report); }
    // Takes one message as received. True when an event is ready; then EventStream reads it. A
    // whole message is read where it lies: the bytes must stay until the next Take. Split
    // messages whose pieces together pass the limit raise ZQ_EException.
    bool Take(const ZQ_TUInt8* message, std::size_t size);
    ZQ_IStream& EventStream();
    // Drops the pieces held (a new connection).
    void Reset();
    std::size_t HeldPieces() const { return m_pieces.size(); }

private:
    void Report(const char* line);

    ReportFunction m_report;
    std::vector<std::shared_ptr<ZQ_IStream>> m_pieces;
    std::size_t m_heldBytes = 0;
    bool m_compressed = false;
    bool m_split = false;
    ZQ_TMemoryStream m_message;
    ZQ_TSequenceInputStream m_sequence;
    ZQ_TZipStream m_unzip;
};

class WebSocketConnection {
public:
    static constexpr const char* kPath = "/wj/eventbrokerevents";
    static constexpr const char* kService = "443";

    // The user agent is the middleware's, taken now; without one the program name stands in.
    explicit WebSocketConnection(const ZQ_TString& programName);
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;
    ~WebSocketConnection();

    // Returns when the websocket is open; a failure is a boost::system::system_error whose text
    // begins with the step: "on_resolve", "on_connect", "on_ssl_handshake", "on_ws_handshake".
    void Connect(const std::string& host);
    // The next event's stream (valid until the next ReadMessage); failures: "on_read".
    ZQ_IStream& ReadMessage();
    // One binary message holding the packed dictionary; returns when it is written.
    void Send(const ZQ_TDict& dictionary);
    void Ping();
    // Closes the websocket (code 1000) and ends the input/output thread; a later Connect starts
    // it again.
    void Close();

    EventMessageAssembler& Assembler();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
