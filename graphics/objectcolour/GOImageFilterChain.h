#pragma once

#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>

// A pipeline of chaining filters that behaves as one filter: an upstream attached to the chain
// feeds its first filter, and the chain delivers what its last filter delivers. The chain owns
// the last filter, which owns the ones before it.
class GOImageFilterChain : public GOImageChainingFilter {
public:
    // The filter becomes first and last; none gives an empty chain.
    explicit GOImageFilterChain(std::unique_ptr<GOImageChainingFilter> first);
    // A copy of every filter of the chain and of the first filter's upstream.
    GOImageFilterChain(const GOImageFilterChain& other);
    ~GOImageFilterChain() override;

    // The filter reads from the current last one and becomes the last.
    void Append(std::unique_ptr<GOImageChainingFilter> filter);

    std::unique_ptr<GOImageFilter> Clone() override;
    // Of the last filter; an empty chain raises GOSimpleException 1116020.
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    int32_t GetComponentCount() override;
    int32_t GetBitsPerComponent() override;
    GOColorSpaceResource* GetColorSpace() override;
    bool IsStencilMask() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override;
    bool LeavesSamplesUnchanged() override;
    // Reaches the first filter.
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;
    bool CanFilterPalette() override { return true; }

    // Borrowed; null for an empty chain.
    GOImageChainingFilter* GetFirst() const { return mFirst; }
    GOImageChainingFilter* GetLast() const { return mLast.get(); }

private:
    GOImageChainingFilter& Last();

    std::unique_ptr<GOImageChainingFilter> mLast;
    GOImageChainingFilter* mFirst = nullptr;
    int32_t mCount = 0;
};
