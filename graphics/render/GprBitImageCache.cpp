#include "graphics/render/GprBitImageCache.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"

#include <algorithm>
#include <atomic>

namespace {

// The bytes asked of the stream at a time.
constexpr int64_t kBitImageReadChunk = int64_t(1) << 20;

std::shared_ptr<const std::vector<uint8_t>> ReadBitImageBytes(GOImageInterface& image,
                                                              int64_t length) {
    length = std::min(length, GprBitImageCache::kByteBudget);
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::unique_ptr<GInStream> data = image.OpenDecodedData(false);
    if (!data)
        return bytes;
    // Storage for all the bytes at once rather than copies of what was read at every doubling;
    // what the data leaves unused goes back.
    bytes->reserve(size_t(length));
    GBuffer piece;
    try {
        while (int64_t(bytes->size()) < length) {
            const int32_t want =
                int32_t(std::min<int64_t>(kBitImageReadChunk, length - int64_t(bytes->size())));
            const int32_t got = data->Read(piece, want);
            if (got <= 0)
                break;
            const auto* from = reinterpret_cast<const uint8_t*>(piece.Data());
            bytes->insert(bytes->end(), from, from + got);
            if (got < want)
                break; // a short read is the end of the data
        }
    } catch (const GException&) {
        // Damaged data: the drawing reads the rows it shows itself, and fails only where the
        // damage lies among them.
        return nullptr;
    }
    if (bytes->size() < bytes->capacity() / 2)
        bytes->shrink_to_fit();
    return bytes;
}

std::atomic<bool> gBitImageCounting{true};

} // namespace

void GprBitImageCache::SetCounting(bool counting) {
    gBitImageCounting.store(counting);
}

bool GprBitImageCache::IsCounting() {
    return gBitImageCounting.load();
}

GprBitImageCache::GprBitImageCache() : mBytes(0), mHits(0), mMisses(0) {}

GprBitImageCache::~GprBitImageCache() = default;

std::shared_ptr<const std::vector<uint8_t>>
GprBitImageCache::Bytes(GprBitImageCache* cache, GOImageInterface& image, int64_t length) {
    auto* element = dynamic_cast<GOImage*>(&image);
    GOImageResource* resource = element ? element->GetImageResource() : nullptr;
    if (!cache || !resource)
        return ReadBitImageBytes(image, length);
    const auto found = cache->mEntries.find(resource);
    if (found != cache->mEntries.end() && found->second.mLength == length) {
        ++cache->mHits;
        return found->second.mBytes;
    }
    ++cache->mMisses;
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadBitImageBytes(image, length);
    const int64_t size = bytes ? int64_t(bytes->size()) : 0;
    if (found == cache->mEntries.end() && cache->mBytes + size <= kByteBudget) {
        Entry& entry = cache->mEntries[resource];
        entry.mResource = resource;
        entry.mLength = length;
        entry.mBytes = bytes;
        cache->mBytes += size;
    }
    return bytes;
}
