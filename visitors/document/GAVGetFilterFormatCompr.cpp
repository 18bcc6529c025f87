#include "visitors/document/GAVGetFilterFormatCompr.h"

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <memory>

namespace {

int32_t KindIndexOfFilter(const GAFilter& filter) {
    const int32_t type = filter.IsValid() ? filter.GetFilterType() : GAFilterImp::kUnknown;
    return type >= 0 && type < GAVGetFilterFormatCompr::kKindCount ? type : GAFilterImp::kUnknown;
}

} // namespace

GAVGetFilterFormatCompr::GAVGetFilterFormatCompr(bool scanUnfiltered)
    : mScanUnfiltered(scanUnfiltered), mASCIIOnly(true), mSeen{} {}

GAVGetFilterFormatCompr::~GAVGetFilterFormatCompr() = default;

void GAVGetFilterFormatCompr::VisitStream(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    if (filters.GetCount() > 0) {
        for (int32_t i = 0; i < filters.GetCount(); ++i)
            mSeen[KindIndexOfFilter(filters[i])] = true;
        const int32_t first = KindIndexOfFilter(filters[0]);
        if (first != GAFilterImp::kASCIIHex && first != GAFilterImp::kASCII85)
            mASCIIOnly = false;
        return;
    }
    if (mASCIIOnly && mScanUnfiltered && HasHighByte(stream))
        mASCIIOnly = false;
}

bool GAVGetFilterFormatCompr::HasHighByte(const GAStream& stream) const {
    const std::unique_ptr<GInStream> data(stream.OpenData(false));
    if (!data)
        return false;
    GBuffer chunk;
    for (;;) {
        const int32_t got = data->Read(chunk, kScanChunk);
        const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.Data());
        for (int32_t i = 0; i < got && i < chunk.Length(); ++i)
            if (bytes[i] > 127)
                return true;
        if (got < kScanChunk)
            return false;
    }
}

bool GAVGetFilterFormatCompr::AnyFilterSeen() const {
    for (bool seen : mSeen)
        if (seen)
            return true;
    return false;
}

void GAVGetFilterFormatCompr::GetSeenKinds(GTable<int32_t>& out) const {
    out.RemoveAll();
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        if (mSeen[kind])
            out.Append(kind);
}
