#pragma once

// What the middleware tests share: byte helpers, a memory stream as the peer's side of a
// connection, and the fakes injected for the client's pauses and clock.

#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "tests/RIZAror/hub/HubCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zqmtest {

inline hub::Bytes BytesOf(const std::string& text) {
    return hub::Bytes(text.begin(), text.end());
}

inline hub::Bytes Concat(std::initializer_list<hub::Bytes> parts) {
    hub::Bytes all;
    for (const hub::Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A memory stream holding the bytes, read from their start.
inline void Fill(ZQ_TMemoryStream& stream, const hub::Bytes& bytes) {
    stream.SetGrowable(true);
    stream.SetSize(0);
    stream.Seek(0);
    if (!bytes.empty()) {
        stream.Write(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
    }
    stream.Seek(0);
}

inline hub::Bytes Contents(const ZQ_TMemoryStream& stream) {
    const ZQ_TUInt8* start = stream.GetBuffer();
    return start == nullptr ? hub::Bytes() : hub::Bytes(start, start + stream.GetSize());
}

// Records the pauses instead of sleeping.
struct PauseRecorder {
    std::vector<ZQ_TInt32> pauses;
    ZQM_TClient::SleepFunction Function() {
        return [this](ZQ_TInt32 milliseconds) { pauses.push_back(milliseconds); };
    }
};

// A clock that moves only when told, in 100-ns ticks.
struct ManualClock {
    ZQ_TInt64 now = 130000000000000000LL;
    void AdvanceMilliseconds(ZQ_TInt64 milliseconds) { now += milliseconds * 10000; }
    ZQM_TClient::ClockFunction Function() {
        return [this] { return now; };
    }
};

// Sets the process-wide tunnel flag for the fixture's life.
class TunnelMode {
public:
    explicit TunnelMode(bool tunnel) : m_previous(ZQM_TClient::GetUseTunnel()) {
        ZQM_TClient::SetUseTunnel(tunnel);
    }
    ~TunnelMode() { ZQM_TClient::SetUseTunnel(m_previous); }

private:
    bool m_previous;
};

} // namespace zqmtest
