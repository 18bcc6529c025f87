#pragma once

// Several input streams read one after the other as one: what one has left comes first, then
// the next takes over. The streams are shared with whoever else holds them.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

#include <memory>
#include <vector>

class ZQ_TSequenceInputStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    using Streams = std::vector<std::shared_ptr<ZQ_IStream>>;

    ZQ_TSequenceInputStream() = default;
    ZQ_TSequenceInputStream(const ZQ_TSequenceInputStream& other) { *this = other; }
    ~ZQ_TSequenceInputStream() override = default;

    // Reads the streams from the first on (its own list only rewinds).
    virtual ZQ_TSequenceInputStream& SetStreams(const Streams& streams);
    // Shares the other's streams and reads them from the first.
    virtual ZQ_TSequenceInputStream& operator=(const ZQ_TSequenceInputStream& other);

    bool Close() override { return true; }
    bool Flush() override { return true; }
    bool IsReadable() const override { return true; }
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;

private:
    void MoveOn();

    Streams m_streams;
    size_t m_current = 0;
};
