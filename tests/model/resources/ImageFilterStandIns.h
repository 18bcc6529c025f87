#pragma once

// Image filter stages for tests: a head that hands out a fixed list of pixel values, and a
// chaining stage that inverts every value.

#include "core/containers/GTable.h"
#include "model/resources/GOImageChainingFilter.h"
#include "model/resources/GOImageFilter.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace imagefilterstandins {

// Hands out the values pixel after pixel, at most perCall pixels per ReadPixels (0: as many as
// asked). Counts its deletions in the counter given.
class ValuesFilter : public GOImageFilter {
public:
    ValuesFilter(GOColorSpaceResource* space, int32_t width, int32_t height, int32_t components,
                 int32_t bits, std::vector<double> values, int32_t perCall = 0,
                 int* deletions = nullptr)
        : mSpace(space), mWidth(width), mHeight(height), mComponents(components), mBits(bits),
          mValues(std::move(values)), mPerCall(perCall), mDeletions(deletions) {}
    ValuesFilter(const ValuesFilter& other) = default;
    ~ValuesFilter() override {
        if (mDeletions)
            ++*mDeletions;
    }

    std::unique_ptr<GOImageFilter> Clone() override {
        return std::make_unique<ValuesFilter>(*this);
    }
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {mWidth, mHeight}; }
    int32_t GetComponentCount() override { return mComponents; }
    int32_t GetBitsPerComponent() override { return mBits; }
    GOColorSpaceResource* GetColorSpace() override { return mSpace; }
    bool IsStencilMask() override { return false; }
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        values.RemoveAll();
        const size_t total = mValues.size() / size_t(mComponents);
        if (mNext >= total)
            return false;
        size_t take = std::min(size_t(count), total - mNext);
        if (mPerCall > 0)
            take = std::min(take, size_t(mPerCall));
        values.AppendArray(mValues.data() + mNext * size_t(mComponents),
                           int32_t(take * size_t(mComponents)));
        mNext += take;
        return true;
    }
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return mUnchanged; }

    bool mUnchanged = false;

private:
    GOColorSpaceResource* mSpace;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mComponents;
    int32_t mBits;
    std::vector<double> mValues;
    int32_t mPerCall;
    int* mDeletions;
    size_t mNext = 0;
};

// 1 - v for every value (v itself without mInvert); optionally claims to leave the samples
// unchanged, to answer in another colour space and to refuse palettes. Counts its deletions in
// the counter given.
class InvertFilter : public GOImageChainingFilter {
public:
    explicit InvertFilter(std::unique_ptr<GOImageFilter> upstream = nullptr,
                          int* deletions = nullptr)
        : GOImageChainingFilter(std::move(upstream)), mDeletions(deletions) {}
    InvertFilter(const InvertFilter& other) = default;
    ~InvertFilter() override {
        if (mDeletions)
            ++*mDeletions;
    }

    std::unique_ptr<GOImageFilter> Clone() override {
        return std::make_unique<InvertFilter>(*this);
    }
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        if (!Upstream().ReadPixels(values, count))
            return false;
        if (!mUnchanged && mInvert) {
            for (int32_t i = 0; i < values.GetCount(); ++i)
                values[i] = 1.0 - values[i];
        }
        return true;
    }
    GOColorSpaceResource* GetColorSpace() override {
        return mSpace ? mSpace : Upstream().GetColorSpace();
    }
    bool LeavesSamplesUnchanged() override { return mUnchanged; }
    bool CanFilterPalette() override { return mPalette; }

    bool mUnchanged = false;
    bool mInvert = true;
    bool mPalette = true;
    GOColorSpaceResource* mSpace = nullptr;
    int* mDeletions = nullptr;
};

} // namespace imagefilterstandins
