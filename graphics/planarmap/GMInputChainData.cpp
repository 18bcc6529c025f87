/*
 * Stores runs of input contours as chain records whose points and values lie in pages of 8192
 * elements. A run enters through AddChain, which may cut it at the end of a page; FileWhole then
 * copies each piece, makes its record and threads it into the store, path and contour lists.
 * Backward runs are turned round while being copied, so the chain's flag is what remembers their
 * direction. Chains point straight into the pages, so their data lasts only until the stores are
 * reset or the owner is destroyed.
 */
#include "graphics/planarmap/GMInputChainData.h"

#include "graphics/geometry/ADTSmallAllocator.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputPathBuilder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GeoMapper::Input {

void TChain::Init(uint64_t number, TPath* path, uint16_t count, const ADT::TIntPoint* points,
                  bool forward, const int32_t* values, bool valueFlag, TChain* prevInStore,
                  TChain* prevOfPath) {
    Number = number;
    Path = path;
    Points = points;
    Count = count;
    Values = values;
    ChainFlags = static_cast<uint16_t>((forward ? kForward : 0) | (valueFlag ? kHasValueFlag : 0));
    PrevInStore = prevInStore;
    NextOfPath = nullptr;
    NextInContour = nullptr;
    PrevInContour = nullptr;
    NextContour = nullptr;
    // The contour links stay null here; FileWhole sets them once the neighbours are known.
    if (prevOfPath)
        prevOfPath->NextOfPath = this;
}

void TChain::LinkNext(TChain* a, TChain* b) {
    a->NextInContour = b;
    b->PrevInContour = a;
}

namespace {
int64_t PathOrder(const TChain* c) {
    // A chain without a path ranks below those of any path with a non-negative order.
    return c->Path ? c->Path->Order : -1;
}

// The last piece of the capacity-split run that `c` starts; the walk stops when it comes round.
const TChain* LastPieceOfRun(const TChain* c) {
    const TChain* at = c;
    while (at->NextInContour && at->NextInContour != c &&
           at->NextInContour->Forward() == at->Forward())
        at = at->NextInContour;
    return at;
}
} // namespace

// Chains with values win, then the higher path order, then forward runs, then the later number. A
// run cut into pieces 7 and 8 counts as 8 for both, so its pieces rank alike against other runs.
// For equal chains neither precedes the other.
bool TChain::Precedes(const TChain* a, const TChain* b) {
    bool aValues = a->Values != nullptr;
    if (aValues != (b->Values != nullptr))
        return aValues;
    int64_t aOrder = PathOrder(a);
    int64_t bOrder = PathOrder(b);
    if (aOrder != bOrder)
        return aOrder > bOrder;
    if (a->Forward() != b->Forward())
        return a->Forward();
    return LastPieceOfRun(a)->Number > LastPieceOfRun(b)->Number;
}

namespace {
bool sRunsCopiedAsBytes = true;
bool sBackwardRunsInChunks = true;

// out[i] = source[count - 1 - i] for every i, as bytes: 16 of them at a time, the elements of a
// chunk turned round in a register (two of 8 bytes or four of 4), the rest one by one.
template <typename T>
void CopyBackward(T* out, const T* source, uint64_t count) {
    static_assert(std::is_trivially_copyable<T>::value, "runs are copied as bytes");
    uint64_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(T) == 8 || sizeof(T) == 4) {
        constexpr uint64_t kChunk = 16 / sizeof(T);
        // Five 4-byte elements: the chunk loads source[1..4] and writes them reversed to
        // out[0..3], and the tail loop copies source[0] to out[4]. memcpy keeps the loads and
        // stores free of alignment demands.
        for (; i + kChunk <= count; i += kChunk) {
            __m128i chunk;
            std::memcpy(&chunk, source + (count - i - kChunk), sizeof chunk);
            chunk =
                sizeof(T) == 8 ? _mm_shuffle_epi32(chunk, 0x4E) : _mm_shuffle_epi32(chunk, 0x1B);
            std::memcpy(static_cast<void*>(out + i), &chunk, sizeof chunk);
        }
    }
#endif
    for (; i < count; ++i)
        std::memcpy(static_cast<void*>(out + i), source + (count - 1 - i), sizeof(T));
}
} // namespace

void TChainData::SetRunsCopiedAsBytes(bool on) {
    sRunsCopiedAsBytes = on;
}

void TChainData::SetBackwardRunsInChunks(bool on) {
    sBackwardRunsInChunks = on;
}

template <typename T>
T* TPagedStore<T>::Append(uint64_t count, const T* source, bool forward, uint64_t* index) {
    // A refused run changes nothing in the store.
    if (count == 0 || count > kPageSize || Limit_ - NextIndex_ < count)
        return nullptr;
    // The run must be contiguous, so the rest of the page is given up. With 8000 elements used and
    // 300 to come, 192 are filled with T{} and the run gets index 8192, which keeps index / 8192
    // equal to the page number. The first append also comes here, as UsedInPage_ starts at a full
    // page.
    if (kPageSize - UsedInPage_ < count) {
        if (!Pages_.empty())
            std::uninitialized_fill(Pages_.back().get() + UsedInPage_,
                                    Pages_.back().get() + kPageSize, T{});
        NextIndex_ += kPageSize - UsedInPage_;
        std::unique_ptr<T, TPageRelease> page(
            static_cast<T*>(::operator new(sizeof(T) * kPageSize)));
        // Growing the list moves only the owning pointers, so addresses handed out earlier stay
        // valid.
        Pages_.push_back(std::move(page));
        UsedInPage_ = 0;
    }
    T* out = Pages_.back().get() + UsedInPage_;
    if (forward && sRunsCopiedAsBytes)
        std::memcpy(static_cast<void*>(out), source, size_t(count) * sizeof(T));
    else if (forward)
        std::uninitialized_copy(source, source + count, out);
    else if (sBackwardRunsInChunks)
        CopyBackward(out, source, count);
    else
        std::uninitialized_copy(std::make_reverse_iterator(source + count),
                                std::make_reverse_iterator(source), out);
    if (index)
        *index = NextIndex_;
    UsedInPage_ += count;
    NextIndex_ += count;
    ++Runs_;
    return out;
}

template <typename T>
void TPagedStore<T>::Reset() {
    Pages_.clear();
    // A full page count makes the next append start a new page. The limit is kept.
    UsedInPage_ = kPageSize;
    Runs_ = 0;
    NextIndex_ = 0;
}

// The member bodies are in this source file, so other element types need a line here to link.
template class TPagedStore<ADT::TIntPoint>;
template class TPagedStore<int32_t>;

TChainData::TChainData() : Allocator_(std::make_unique<ADT::TSmallAllocator>(1024)) {
    const int32_t m = kFrame;
    // Both chains climb from (-m,-m) to (m,m), one along the left and top of the square, the other
    // along the bottom and right. They take serials 1 and 2 but enter neither the store list nor
    // ChainCount_.
    FramePoints_[0] = {{{-m, -m}, {-m, m}, {m, m}}};
    FramePoints_[1] = {{{-m, -m}, {m, -m}, {m, m}}};
    for (int i = 0; i < 2; ++i) {
        FrameChains_[i] = NewChain();
        FrameChains_[i]->Init(++ChainSerial_, nullptr, 3, FramePoints_[i].data(), true, nullptr,
                              true, nullptr, nullptr);
    }
}

TChainData::~TChainData() {
    Allocator_->DisableFree();
    for (TChain* c = LastChain_; c;) {
        // The link is read before its record is freed.
        TChain* prev = c->PrevInStore;
        Allocator_->Free(c, sizeof(TChain));
        c = prev;
    }
    // The frame chains are not reachable from LastChain_, so they are freed separately.
    for (TChain* frame : FrameChains_)
        Allocator_->Free(frame, sizeof(TChain));
    Allocator_.reset();
    PointStore_.Reset();
    ValueStore_.Reset();
    // Only idle builders are in the pool; an acquired one is not deleted here.
    for (int32_t i = 0; i < PoolCount_; ++i)
        delete Pool_[i];
    PoolCount_ = 0;
}

TChain* TChainData::NewChain() {
    void* storage = Allocator_->Allocate(sizeof(TChain));
    if (!storage)
        throw std::bad_alloc();
    return new (storage) TChain;
}

TPathBuilder* TChainData::AcquireBuilder(TPath* path) {
    TPathBuilder* builder = PoolCount_ > 0 ? Pool_[--PoolCount_] : new TPathBuilder(this);
    builder->SetPath(path);
    return builder;
}

void TChainData::ReleaseBuilder(TPathBuilder* builder) {
    if (PoolCount_ < kMaxPooledBuilders)
        Pool_[PoolCount_++] = builder;
    else
        delete builder;
}

TChain* TChainData::AddChain(TPath* path, uint32_t count, const ADT::TIntPoint* points,
                             bool forward, const int32_t* values, bool valueFlag,
                             TChain*& pathFirst, TChain*& pathLast, TChain*& contourFirst,
                             TChain*& contourLast, TChain* prevContourFirst) {
    constexpr uint64_t page = TPagedStore<ADT::TIntPoint>::kPageSize;
    for (;;) {
        // A fresh store has no room, so its first run goes whole to a new page. Values need one
        // element fewer than points, so the smaller room of the two stores suits both.
        uint64_t room = page - PointStore_.UsedInPage();
        if (values)
            room = std::min(room, page - ValueStore_.UsedInPage());
        // For scraps of 12 or less no cut is made. What is left must then fit one page of 8192, or
        // FileWhole throws.
        if (count <= room || room <= 12)
            break;
        // A page with room to spare takes the head of the run; the pieces share their joint.
        uint32_t piece = static_cast<uint32_t>(room);
        FileWhole(path, piece, points, forward, values, valueFlag, pathFirst, pathLast,
                  contourFirst, contourLast, prevContourFirst);
        // With room 100 and 300 points, the first piece takes points 0 to 99 and the next starts
        // again at 99 with 201. Values advance by the same 99, one for each segment passed.
        points += piece - 1;
        if (values)
            values += piece - 1;
        count -= piece - 1;
    }
    return FileWhole(path, count, points, forward, values, valueFlag, pathFirst, pathLast,
                     contourFirst, contourLast, prevContourFirst);
}

TChain* TChainData::FileWhole(TPath* path, uint32_t count, const ADT::TIntPoint* points,
                              bool forward, const int32_t* values, bool valueFlag,
                              TChain*& pathFirst, TChain*& pathLast, TChain*& contourFirst,
                              TChain*& contourLast, TChain* prevContourFirst) {
    // This comes first, so an oversized run throws before a serial or record is used; it also
    // ensures that count fits the 16-bit field below.
    const ADT::TIntPoint* stored = PointStore_.Append(count, points, forward, nullptr);
    if (!stored)
        throw std::length_error("chain run of " + std::to_string(count) + " points");
    const int32_t* storedValues = nullptr;
    // Values belong to the segments between points, so a single point has none. They are reversed
    // together with the points and stay matched to their segments.
    if (values && count >= 2 && count <= 8193)
        storedValues = ValueStore_.Append(count - 1, values, forward, nullptr);
    TChain* chain = NewChain();
    // pathLast still names the path's previous chain here and must be updated only afterwards.
    chain->Init(++ChainSerial_, path, static_cast<uint16_t>(count), stored, forward, storedValues,
                valueFlag, LastChain_, pathLast);
    LastChain_ = chain;
    pathLast = chain;
    if (!pathFirst)
        pathFirst = chain;
    if (!contourFirst) {
        contourFirst = chain;
        // The first chain of a contour is entered as NextContour in each chain of the previous
        // one. That contour may be a closed ring or still open, hence the two ways to stop.
        for (TChain* c = prevContourFirst; c;) {
            c->NextContour = chain;
            c = c->NextInContour;
            if (c == prevContourFirst)
                break;
        }
    }
    // The last chain is not joined back to the first here.
    if (contourLast)
        TChain::LinkNext(contourLast, chain);
    contourLast = chain;
    ++ChainCount_;
    return chain;
}

} // namespace GeoMapper::Input
