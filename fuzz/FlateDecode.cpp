// Decodes the input as Flate data, behind a predictor chosen and parameterised by the first
// bytes, in requests of varying size: it may fail only with the filters' own errors, and never
// hands out more than asked. It decodes with small reads served from bytes inflated ahead and
// with every read inflated on its own, which must give the same bytes, failure and damage, and
// so again over a source that fails part way (chosen by the colours byte's high bits): every
// read, and two after a failure, must give the same bytes or failure and leave the source read
// as often either way. Then
// encodes the data at a fuzzed level and decodes it again, which must give it back. Aborts on
// any disagreement.
//
// Layout: [request pattern] [predictor: 0 none, 1 TIFF, 2 PNG] [columns high] [columns low]
// [colors; bit 3 a failing source, bits 4 to 7 its block size] [bits index into 1 2 4 8 16]
// [level], then the data. The failing source fails at the columns times 7 modulo one more than
// the data's length.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/filters/GPNGOptiDecode.h"
#include "pdf/filters/GTIFFPred2Decode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeader = 7;

std::string ReadAll(GInStream& stream, uint8_t pattern) {
    std::string all;
    GBuffer chunk;
    for (uint32_t step = 0;; ++step) {
        const int32_t request = 1 + static_cast<int32_t>((pattern >> (step % 8)) & 7) * 4099;
        const int32_t n = stream.Read(chunk, request);
        if (n < 0)
            break;
        Check(n > 0 && n == chunk.Length() && n <= request);
        all.append(chunk.Data(), static_cast<size_t>(n));
    }
    return all;
}

struct Outcome {
    std::string bytes;
    int32_t error = 0;
    bool damaged = false;
};

// Hands out the data in blocks of at most a given size up to a byte, and fails at every read
// from there on; counts the reads asked of it.
class FailingSource : public GInStream {
public:
    static constexpr int32_t kFailure = 40000;

    FailingSource(const GBuffer& data, int32_t block, int64_t failAt)
        : mData(data), mBlock(block), mFailAt(failAt) {}
    GInStream* Clone() override { return nullptr; }
    int32_t Read(GBuffer& out, int32_t n) override {
        ++mReads;
        if (mPosition >= mFailAt)
            throw GSimpleException(kFailure);
        const int64_t count = std::min<int64_t>({int64_t(n), int64_t(mBlock), mFailAt - mPosition,
                                                 int64_t(mData.Length()) - mPosition});
        if (n <= 0 || count <= 0) {
            out = GBuffer();
            return -1;
        }
        out.Assign(mData.Data() + mPosition, static_cast<int32_t>(count));
        mPosition += count;
        return static_cast<int32_t>(count);
    }
    void Rewind() override { mPosition = 0; }
    int64_t GetReads() const { return mReads; }

private:
    const GBuffer& mData;
    int32_t mBlock;
    int64_t mFailAt;
    int64_t mPosition = 0;
    int64_t mReads = 0;
};

// Each read's bytes or failure id, and the source's reads after it, up to the end or to the
// third failure.
std::vector<std::string> ReadsOverFailingSource(const GBuffer& payload, int32_t block,
                                                int64_t failAt, uint8_t pattern, bool readAhead) {
    GFlateDecode::SetReadAhead(readAhead);
    std::vector<std::string> reads;
    auto* source = new FailingSource(payload, block, failAt);
    GFlateDecode decoder(source);
    GBuffer chunk;
    int32_t failures = 0;
    for (uint32_t step = 0; failures < 3; ++step) {
        const int32_t request = 1 + static_cast<int32_t>((pattern >> (step % 8)) & 7) * 613;
        std::string entry;
        try {
            const int32_t n = decoder.Read(chunk, request);
            entry = n < 0 ? std::string("end") : GBuffer::ToStdString(chunk);
            if (n < 0)
                failures = 3;
        } catch (const GException& e) {
            entry = "failure " + std::to_string(e.GetErrorId());
            ++failures;
        }
        reads.push_back(entry + " after " + std::to_string(source->GetReads()));
    }
    GFlateDecode::SetReadAhead(true);
    return reads;
}

bool IsFilterError(int32_t id) {
    return id == 2452 || id == 2455 || id == 2457;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader || size > (1u << 20))
        return 0;
    // A small limit keeps bombs fast and proves that they stop.
    GFilterStream::SetMaxDecodedSize(16 << 20);
    const uint8_t pattern = data[0];
    const int32_t columns = (data[2] << 8 | data[3]) % 4096 + 1;
    const int32_t colors = data[4] % 8 + 1;
    static const int32_t kBits[] = {1, 2, 4, 8, 16};
    const int32_t bits = kBits[data[5] % 5];
    const GBuffer payload(data + kHeader, static_cast<int32_t>(size - kHeader));
    const auto decode = [&](bool readAhead) {
        GFlateDecode::SetReadAhead(readAhead);
        Outcome outcome;
        std::unique_ptr<GInStream> chain(
            new GFlateDecode(new GMemoryInStream(new GBuffer(payload))));
        try {
            if (data[1] % 3 == 1)
                chain.reset(new GTIFFPred2Decode(chain.release(), columns, colors, bits));
            else if (data[1] % 3 == 2)
                chain.reset(new GPNGOptiDecode(chain.release(), columns, colors, bits));
            outcome.bytes = ReadAll(*chain, pattern);
            Check(outcome.bytes.size() <= size_t(16 << 20));
            outcome.damaged = GFilterStream::IsChainDamaged(*chain);
        } catch (const GException& e) {
            outcome.error = e.GetErrorId();
            Check(IsFilterError(outcome.error));
        }
        GFlateDecode::SetReadAhead(true);
        return outcome;
    };
    const Outcome ahead = decode(true);
    const Outcome alone = decode(false);
    Check(ahead.error == alone.error);
    if (ahead.error == 0)
        Check(ahead.bytes == alone.bytes && ahead.damaged == alone.damaged);
    if (data[4] & 8) {
        const int32_t block = 1 + (data[4] >> 4) * 271;
        const int64_t failAt =
            int64_t(data[2] << 8 | data[3]) * 7 % (int64_t(payload.Length()) + 1);
        Check(ReadsOverFailingSource(payload, block, failAt, pattern, true) ==
              ReadsOverFailingSource(payload, block, failAt, pattern, false));
    }
    {
        GMemoryInStream source(payload);
        GFlateDecode decoder(new GFlateEncode(source, static_cast<int8_t>(data[6]) % 12));
        Check(ReadAll(decoder, static_cast<uint8_t>(pattern * 31)) ==
              GBuffer::ToStdString(payload));
    }
    return 0;
}
