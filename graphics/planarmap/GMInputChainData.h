#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace ADT {
class TSmallAllocator;
}

namespace GeoMapper::Input {

class TPath;
class TPathBuilder;

// One run of an input contour, monotone in sweep order (y, then x), as the sweeps read it.
struct TChain {
    static constexpr uint16_t kForward = 1;
    static constexpr uint16_t kHasValueFlag = 2;

    uint64_t Number = 0;
    TChain* PrevInStore = nullptr;
    TChain* NextOfPath = nullptr;
    TChain* NextInContour = nullptr;
    TChain* PrevInContour = nullptr;
    TChain* NextContour = nullptr;
    TPath* Path = nullptr;
    const ADT::TIntPoint* Points = nullptr;
    const int32_t* Values = nullptr;
    uint16_t Count = 0;
    uint16_t ChainFlags = 0;

    bool Forward() const { return (ChainFlags & kForward) != 0; }
    bool HasValueFlag() const { return (ChainFlags & kHasValueFlag) != 0; }

    void Init(uint64_t number, TPath* path, uint16_t count, const ADT::TIntPoint* points,
              bool forward, const int32_t* values, bool valueFlag, TChain* prevInStore,
              TChain* prevOfPath);
    static void LinkNext(TChain* a, TChain* b);
    // Which of two overlapping chains leads: the one whose tag and owner should win.
    static bool Precedes(const TChain* a, const TChain* b);
};

// Paged array of fixed-size elements; a run never straddles two pages, so a chain's points are
// contiguous.
template <typename T>
class TPagedStore {
public:
    static constexpr uint64_t kPageSize = 8192;

    // Address of the first stored element, or null for an empty or oversized run.
    T* Append(uint64_t count, const T* source, bool forward, uint64_t* index);
    void Reset();

    uint64_t UsedInPage() const { return UsedInPage_; }
    uint64_t Runs() const { return Runs_; }
    uint64_t NextIndex() const { return NextIndex_; }
    uint64_t PageCount() const { return Pages_.size(); }
    const T* Page(uint64_t i) const { return Pages_.at(i).get(); }
    void SetLimit(uint64_t limit) { Limit_ = limit; }

private:
    // Pages are raw storage: a run's elements are constructed as it is copied in, the rest of
    // a page when the next page starts, so a map of few points does not clear whole pages.
    static_assert(std::is_trivially_destructible<T>::value, "pages are released unrun");
    static_assert(std::is_trivially_copyable<T>::value, "runs are copied as bytes");
    struct TPageRelease {
        void operator()(T* page) const { ::operator delete(page); }
    };
    std::vector<std::unique_ptr<T, TPageRelease>> Pages_;
    uint64_t Limit_ = UINT64_MAX;
    uint64_t UsedInPage_ = kPageSize;
    uint64_t Runs_ = 0;
    uint64_t NextIndex_ = 0;
};

// The points, values and chain records of every path of one input stack, with a pool of idle
// path builders and the two frame chains that enclose all coordinates.
class TChainData {
public:
    static constexpr int32_t kFrame = 536870911;
    static constexpr int32_t kMaxPooledBuilders = 16;

    TChainData();
    ~TChainData();

    TChainData(const TChainData&) = delete;
    TChainData& operator=(const TChainData&) = delete;

    // On: a run filed forward is copied into its page as bytes. Off: element by element (the
    // general path the byte copy is checked against). Both store the same points and values.
    static void SetRunsCopiedAsBytes(bool on);
    // On: a run filed backward is copied into its page 16 bytes at a time, each chunk's
    // elements turned round in a register. Off: element by element through reverse iterators
    // (the general path the chunks are checked against). Both store the same points and values.
    static void SetBackwardRunsInChunks(bool on);

    TPathBuilder* AcquireBuilder(TPath* path);
    void ReleaseBuilder(TPathBuilder* builder);
    int32_t PooledBuilders() const { return PoolCount_; }

    // Files one run of the path builder; pieces are split off where a page has room enough.
    TChain* AddChain(TPath* path, uint32_t count, const ADT::TIntPoint* points, bool forward,
                     const int32_t* values, bool valueFlag, TChain*& pathFirst, TChain*& pathLast,
                     TChain*& contourFirst, TChain*& contourLast, TChain* prevContourFirst);

    TPagedStore<ADT::TIntPoint>& PointStore() { return PointStore_; }
    TPagedStore<int32_t>& ValueStore() { return ValueStore_; }
    int32_t ChainCount() const { return ChainCount_; }
    uint64_t ChainSerial() const { return ChainSerial_; }
    TChain* LastChain() const { return LastChain_; }
    const TChain* FrameChain(int i) const { return FrameChains_.at(i); }

private:
    int32_t PoolCount_ = 0;
    std::array<TPathBuilder*, kMaxPooledBuilders> Pool_{};
    TPagedStore<ADT::TIntPoint> PointStore_;
    TPagedStore<int32_t> ValueStore_;
    int32_t ChainCount_ = 0;
    uint64_t ChainSerial_ = 0;
    TChain* LastChain_ = nullptr;
    std::array<TChain*, 2> FrameChains_{};
    std::unique_ptr<ADT::TSmallAllocator> Allocator_;
    std::array<std::array<ADT::TIntPoint, 3>, 2> FramePoints_{};

    TChain* NewChain();
    TChain* FileWhole(TPath* path, uint32_t count, const ADT::TIntPoint* points, bool forward,
                      const int32_t* values, bool valueFlag, TChain*& pathFirst, TChain*& pathLast,
                      TChain*& contourFirst, TChain*& contourLast, TChain* prevContourFirst);
};

} // namespace GeoMapper::Input
