#include "graphics/planarmap/GMChainSample.h"

#include <stdexcept>

namespace GeoMapper {

TChainSampleList::TChainSampleList(int32_t count) : Count_(count > 0 ? count : 0) {
    if (count < 0)
        throw std::length_error("negative chain sample count");
    if (Count_ == 0)
        return;
    const size_t n = size_t(Count_);
    const size_t entries = n * size_t(TChainSample::kSize);
    Records_.reset(new TChainSample[n]);
    Values_.reset(new int32_t[entries]());
    Sides_.reset(new uint8_t[entries]());
    Segments_.reset(new TGridSegment[n * 2]);
    for (size_t i = 0; i < n * 2; ++i)
        Segments_[i] = TGridSegment{0, 0, 1, 1};
    for (size_t i = 0; i < n; ++i) {
        TChainSample& r = Records_[i];
        r.Values = &Values_[i * size_t(TChainSample::kSize)];
        r.Sides = &Sides_[i * size_t(TChainSample::kSize)];
        r.Next = i + 1 < n ? &Records_[i + 1] : nullptr;
    }
}

} // namespace GeoMapper
