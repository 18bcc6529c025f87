#pragma once

#include "core/streams/GInStream.h"

#include <cstdint>
#include <memory>
#include <vector>

// The decoded bytes of an image kept by GprBitImageCache, read as its data stream would be:
// the stream and its clones share the bytes, which stay unchanged while any of them lasts.
class GprKeptImageStream : public GInStream {
public:
    explicit GprKeptImageStream(std::shared_ptr<const std::vector<uint8_t>> bytes);
    ~GprKeptImageStream() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    int64_t Skip(int64_t n) override;
    void Rewind() override;

private:
    int64_t Remaining() const;

    std::shared_ptr<const std::vector<uint8_t>> mBytes;
    int64_t mPosition;
};
