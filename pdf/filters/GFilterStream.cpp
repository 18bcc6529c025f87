#include "pdf/filters/GFilterStream.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"

#include <atomic>
#include <limits>

namespace {

std::atomic<int64_t> gMaxDecodedSize{GFilterStream::kDefaultMaxDecodedSize};

// Room a row buffer keeps for the pool's two trailing zero bytes and a PNG tag byte.
constexpr int64_t kMaxRowLength = std::numeric_limits<int32_t>::max() - 16;

} // namespace

GFilterStream::~GFilterStream() {
    if (mOwnsSource)
        delete mSource;
}

bool GFilterStream::IsDamaged() const {
    return mDamaged || (mSource != nullptr && IsChainDamaged(*mSource));
}

bool GFilterStream::IsChainDamaged(const GInStream& stream) {
    const auto* filter = dynamic_cast<const GFilterStream*>(&stream);
    return filter != nullptr && filter->IsDamaged();
}

bool GFilterStream::ReadRowInBlocks(GBuffer& row, int32_t rowLength) {
    int32_t request = rowLength < kBlockSize ? rowLength : kBlockSize;
    if (mSource->Read(row, request) <= 0)
        return false;
    // A short read is the end of the data.
    bool more = row.Length() == request;
    GBuffer block;
    while (more && row.Length() < rowLength) {
        const int32_t left = rowLength - row.Length();
        request = left < kBlockSize ? left : kBlockSize;
        more = mSource->Read(block, request) == request;
        row += block;
    }
    return true;
}

int64_t GFilterStream::GetMaxDecodedSize() {
    return gMaxDecodedSize.load(std::memory_order_relaxed);
}

void GFilterStream::SetMaxDecodedSize(int64_t size) {
    gMaxDecodedSize.store(size > 0 ? size : kDefaultMaxDecodedSize, std::memory_order_relaxed);
}

void GFilterStream::CheckDecodedTotal(int64_t total) {
    if (total > GetMaxDecodedSize())
        throw GSimpleException(kInvalidDataToDecode);
}

int32_t GFilterStream::CheckedRowLength(int32_t columns, int32_t colors, int32_t bits) {
    if (columns < 1 || colors < 1 || bits < 1)
        throw GSimpleException(kInvalidDataToDecode);
    // Each factor is below 2^31, so the first product fits 62 bits; the second is checked
    // against the limit by division before it is formed.
    const int64_t samples = int64_t(columns) * colors;
    if (samples > (kMaxRowLength * 8) / bits)
        throw GSimpleException(kInvalidDataToDecode);
    return static_cast<int32_t>((samples * bits - 1) / 8 + 1);
}
