#include "pdf/filters/GJPXHeaders.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GJPXParser.h"

#include <cstdint>
#include <limits>

namespace {
namespace jpxheaders {

// SOC, then the SIZ marker.
constexpr uint8_t kCodestreamStart[] = {0xFF, 0x4F, 0xFF, 0x51};
// From the SOC marker to the first component's Ssiz.
constexpr int64_t kFirstComponentAt = 42;
// Lsiz without the three bytes of each component.
constexpr uint32_t kSizFixedLength = 38;

uint32_t SizBigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

int32_t ClampedSize(uint32_t size) {
    const uint32_t most = uint32_t(std::numeric_limits<int32_t>::max());
    return int32_t(size > most ? most : size);
}

} // namespace jpxheaders
} // namespace

GSmartPtr<GJPXImageInfo> GJPXHeaders::Read(GInStream& source) {
    GBuffer file;
    source.CopyAllTo(file);
    GBuffer codestream;
    bool found = false;
    GSmartPtr<GJPXImageInfo> info;
    try {
        GMemoryInStream boxes(file);
        GJPXParser parser(boxes, codestream, found, true);
        if (parser.IsValid())
            info = parser.GetImageInfo();
    } catch (const GException&) {
        found = false;
        info = GSmartPtr<GJPXImageInfo>();
    }
    if (!found)
        codestream.Swap(file);
    if (info.IsNull()) {
        GSmartPtr<GJPXImageInfo> bare(new GJPXImageInfo);
        if (!ReadCodestreamSize(codestream, *bare))
            return GSmartPtr<GJPXImageInfo>();
        return bare;
    }
    if (info->mComponents == 0)
        ReadCodestreamSize(codestream, *info);
    return info;
}

bool GJPXHeaders::ReadCodestreamSize(const GBuffer& codestream, GJPXImageInfo& info) {
    using namespace jpxheaders;
    const int64_t length = codestream.Length();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(codestream.Data());
    if (length < kFirstComponentAt || !bytes)
        return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[i] != kCodestreamStart[i])
            return false;
    const uint32_t segment = SizBigEndian(bytes + 4, 2);
    const uint32_t components = SizBigEndian(bytes + 40, 2);
    if (components == 0 || segment != kSizFixedLength + 3 * components ||
        int64_t(segment) + 4 > length)
        return false;
    const uint32_t right = SizBigEndian(bytes + 8, 4);
    const uint32_t bottom = SizBigEndian(bytes + 12, 4);
    const uint32_t left = SizBigEndian(bytes + 16, 4);
    const uint32_t top = SizBigEndian(bytes + 20, 4);
    if (right <= left || bottom <= top)
        return false;
    const uint8_t first = uint8_t((bytes[kFirstComponentAt] & 0x7F) + 1);
    uint8_t depth = first;
    for (uint32_t i = 1; i < components; ++i)
        if (uint8_t((bytes[kFirstComponentAt + 3 * i] & 0x7F) + 1) != first)
            depth = 0;
    info.mComponents = uint16_t(components);
    info.mWidth = ClampedSize(right - left);
    info.mHeight = ClampedSize(bottom - top);
    info.mBits = depth;
    return true;
}
