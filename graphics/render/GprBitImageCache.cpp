#include "graphics/render/GprBitImageCache.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprKeptImageStream.h"
#include "graphics/render/GprRenderLimits.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

namespace {

// The bytes asked of the stream at a time.
constexpr int64_t kBitImageReadChunk = int64_t(1) << 20;

// before, when given, is told the bytes already read and the end of the next piece before the
// piece is asked of the stream, so that a reader may bound what is read: what it throws leaves
// the rest unread.
std::shared_ptr<const std::vector<uint8_t>>
ReadBitImageBytes(GOImageInterface& image, int64_t length,
                  const std::function<void(int64_t, int64_t)>& before = {}) {
    length = std::min(length, GprBitImageCache::kByteBudget);
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::unique_ptr<GInStream> data = image.OpenDecodedData(false);
    if (!data)
        return bytes;
    // Storage for all the bytes at once rather than copies of what was read at every doubling;
    // what the data leaves unused goes back.
    bytes->reserve(size_t(length));
    GBuffer piece;
    while (int64_t(bytes->size()) < length) {
        const int32_t want =
            int32_t(std::min<int64_t>(kBitImageReadChunk, length - int64_t(bytes->size())));
        // Outside the damage's catch: what the reader throws ends the drawing.
        if (before)
            before(int64_t(bytes->size()), int64_t(bytes->size()) + want);
        int32_t got = 0;
        try {
            got = data->Read(piece, want);
        } catch (const GException&) {
            // Damaged data: the drawing reads the rows it shows itself, and fails only where the
            // damage lies among them.
            return nullptr;
        }
        if (got <= 0)
            break;
        const auto* from = reinterpret_cast<const uint8_t*>(piece.Data());
        bytes->insert(bytes->end(), from, from + got);
        if (got < want)
            break; // a short read is the end of the data
    }
    if (bytes->size() < bytes->capacity() / 2)
        bytes->shrink_to_fit();
    return bytes;
}

std::atomic<bool> gBitImageCounting{true};
std::atomic<bool> gImageKeeping{true};
std::atomic<int64_t> gByteLimit{GprBitImageCache::kByteBudget};

// The length of an image's decoded data, each row padded to a whole byte; -1 for an image of
// no samples or of a depth the sources refuse. The pixels are at most pixelLimit, so that the
// length fits.
int64_t DecodedLengthOf(GOImageInterface& image, int64_t pixelLimit) {
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int32_t bits = image.GetBitsPerComponent();
    if (size.first <= 0 || size.second <= 0 ||
        (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 32))
        return -1;
    if (int64_t(size.first) * size.second > pixelLimit)
        return -1;
    int64_t components = 1;
    if (!image.IsImageMask()) {
        GOColorSpaceResource* space = image.GetColorSpace();
        if (!space)
            return -1;
        if (!(space->GetType() & GOColorSpaceResource::kIndexed))
            components = image.GetComponentCount();
    }
    if (components <= 0 || components > 32)
        return -1;
    return (int64_t(size.first) * components * bits + 7) / 8 * size.second;
}

std::unique_ptr<GOImageFilterSource> StreamedSource(GOImageInterface& image,
                                                    GprRenderLimits* limits) {
    auto source = std::make_unique<GOImageFilterSource>(image, false);
    if (limits)
        source->SetReadCounter([limits](int64_t pixels) { limits->CountImageSamples(pixels); });
    return source;
}

} // namespace

void GprBitImageCache::SetCounting(bool counting) {
    gBitImageCounting.store(counting);
}

bool GprBitImageCache::IsCounting() {
    return gBitImageCounting.load();
}

void GprBitImageCache::SetKeeping(bool keeping) {
    gImageKeeping.store(keeping);
}

bool GprBitImageCache::IsKeeping() {
    return gImageKeeping.load();
}

void GprBitImageCache::SetByteLimit(int64_t limit) {
    gByteLimit.store(std::clamp<int64_t>(limit, 0, kByteBudget));
}

int64_t GprBitImageCache::GetByteLimit() {
    return gByteLimit.load();
}

GprBitImageCache::GprBitImageCache()
    : mByteLimit(gByteLimit.load()), mBytes(0), mHits(0), mMisses(0) {}

GprBitImageCache::~GprBitImageCache() = default;

const GprBitImageCache::Entry* GprBitImageCache::Find(const GOImageResource* resource,
                                                      int64_t length) {
    const auto found = mEntries.find(resource);
    if (found == mEntries.end() || found->second.mLength != length)
        return nullptr;
    mUses.splice(mUses.begin(), mUses, found->second.mUse);
    ++mHits;
    return &found->second;
}

void GprBitImageCache::LetGoLeastRecentlyUsed() {
    const auto found = mEntries.find(mUses.back());
    mBytes -= found->second.mBytes ? int64_t(found->second.mBytes->size()) : 0;
    mEntries.erase(found);
    mUses.pop_back();
}

void GprBitImageCache::Keep(GOImageResource* resource, int64_t length,
                            const std::shared_ptr<const std::vector<uint8_t>>& bytes,
                            GprRenderLimits* limits) {
    if (mEntries.count(resource))
        return;
    const int64_t size = bytes ? int64_t(bytes->size()) : 0;
    // The kept bytes stand for raster values of eight bytes each.
    const auto fits = [&] {
        return mBytes + size <= mByteLimit &&
               (!limits || limits->HasLiveRoomFor((mBytes + size + 7) / 8));
    };
    if (size > mByteLimit)
        return;
    while (!fits() && !mUses.empty())
        LetGoLeastRecentlyUsed();
    if (!fits())
        return;
    mUses.push_front(resource);
    Entry& entry = mEntries[resource];
    entry.mResource = resource;
    entry.mLength = length;
    entry.mBytes = bytes;
    entry.mUse = mUses.begin();
    mBytes += size;
}

std::shared_ptr<const std::vector<uint8_t>> GprBitImageCache::Bytes(GprBitImageCache* cache,
                                                                    GOImageInterface& image,
                                                                    int64_t length, bool* kept) {
    if (kept)
        *kept = false;
    auto* element = dynamic_cast<GOImage*>(&image);
    GOImageResource* resource = element ? element->GetImageResource() : nullptr;
    if (!cache || !resource)
        return ReadBitImageBytes(image, length);
    // Damaged data is kept as such: null again, without reading it again.
    if (const Entry* found = cache->Find(resource, length)) {
        if (kept)
            *kept = true;
        return found->mBytes;
    }
    ++cache->mMisses;
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadBitImageBytes(image, length);
    cache->Keep(resource, length, bytes, nullptr);
    return bytes;
}

std::unique_ptr<GOImageFilterSource> GprBitImageCache::OpenSource(GprBitImageCache* cache,
                                                                  GOImageInterface& image,
                                                                  GprRenderLimits* limits) {
    if (!cache || !limits || !IsKeeping() || !limits->IsInCells())
        return StreamedSource(image, limits);
    auto* element = dynamic_cast<GOImage*>(&image);
    GOImageResource* resource = element ? element->GetImageResource() : nullptr;
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int64_t pixels = int64_t(std::max(size.first, 0)) * std::max(size.second, 0);
    const int64_t length =
        limits->KeepsImageOf(pixels) ? DecodedLengthOf(image, pixels) : int64_t(-1);
    if (!resource || length <= 0 || length > cache->mByteLimit)
        return StreamedSource(image, limits);
    if (const Entry* found = cache->Find(resource, length)) {
        // Damaged data: drawn from its stream and counted as read, as while keeping is off.
        if (!found->mBytes)
            return StreamedSource(image, limits);
        auto source = std::make_unique<GOImageFilterSource>(
            image, std::make_unique<GprKeptImageStream>(found->mBytes));
        source->SetReadCounter([limits](int64_t read) { limits->CountKeptSamples(read); });
        return source;
    }
    // Bytes that could not be kept beside the rasters alive now, were every entry let go, are
    // not read whole: the drawing reads the rows it shows, counted as read.
    if (!limits->HasLiveRoomFor((length + 7) / 8))
        return StreamedSource(image, limits);
    ++cache->mMisses;
    // Read whole, each piece counted as the pixels it holds (rounded so that the pieces add up
    // to the image's pixels) before it is read.
    const auto count = [&](int64_t from, int64_t to) {
        const auto pixelsTo = [&](int64_t end) { return (end * pixels + length - 1) / length; };
        limits->CountImageSamples(pixelsTo(to) - pixelsTo(from));
    };
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadBitImageBytes(image, length, count);
    cache->Keep(resource, length, bytes, limits);
    // Damaged data: drawn from its stream, which fails only where the rows shown are damaged
    // (its samples are counted above); kept as such, so that later drawings read only the rows
    // they show, counted as read.
    if (!bytes)
        return StreamedSource(image, nullptr);
    return std::make_unique<GOImageFilterSource>(image,
                                                 std::make_unique<GprKeptImageStream>(bytes));
}
