#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <list>
#include <unordered_map>

class GprDenseCoverage;
class GprScanlines;

// The glyph coverages that outlive a render: every render's glyph cache (GprGlyphCoverageCache)
// looks its glyphs up here and keeps the ones it finds here, so that a page rendered again, or
// another document showing the same glyphs, copies them rather than flattening and sweeping them
// again. Nothing here points into a document: a key is made of the bytes the coverage was found
// from (a glyph outline, or the description of a Type 3 glyph procedure's paths), the linear
// part of the matrix to the device and the origin's phase on the cache's grid, so an edited
// glyph, a glyph of a document closed meanwhile or one of another document never meets a
// coverage that is not its own.
//
// The entries hold at most the budget's bytes (counted as GprGlyphCoverageCache counts them);
// the least recently used ones go first to make room, and all go at the low-memory message.
// That message may come while Copy or Keep allocates: the coverage being copied stays alive
// until the copy ends, and an entry being put in place is put there whole before the entries
// go.
// Renders run on one thread, as the pool allocator their coverages come from does: so does the
// store.
class GprGlyphCoverageStore : public GReceiver<GEmptyMessage> {
public:
    // 32 MiB: the glyphs of a page of a typeset paper (some 1,100 outlines and phases of small
    // text) take 4.9 MiB at 150 dpi and 8.6 MiB at 300 dpi, their rows as runs of bytes included
    // (4.3 and 7.3 MiB without them), so the store keeps those of several such pages, and the
    // pages of a document that share their fonts share most of them; the bands of one render
    // hold several times as much.
    static constexpr int64_t kByteBudget = int64_t(32) << 20;
    // What an entry holds besides its rows and key bytes: the map's node, the key, the entry and
    // its place in the age list.
    static constexpr int64_t kEntryBytes = 256;

    enum Kind : int32_t { kOutline = 0, kShape = 1 };

    // What a coverage is found from. The body is borrowed for looking up; Keep keeps a copy.
    struct Key {
        Kind mKind = kOutline;
        GBuffer mBody;
        double mLinear[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        int32_t mPhaseX = 0;
        int32_t mPhaseY = 0;
        // Set by Hash before the key is used.
        uint64_t mHash = 0;
        void Hash();
        // Hash with the hash of the kind and body (BodyHash) given.
        void HashWithBodyHash(uint64_t bodyHash);
        uint64_t BodyHash() const;
        bool operator==(const Key& other) const;
    };

    // Found: the entry was copied; Outside: the entry's moved reach would not lie inside the
    // clip with a pixel to spare (out untouched); Missed: the moved reach, grown by a pixel each
    // way, would share no pixel with the clip, so that the coverage shows nothing there (out
    // untouched); Absent: no entry.
    enum class Found { kCopied, kOutside, kMissed, kAbsent };

    explicit GprGlyphCoverageStore(int64_t budget = kByteBudget);
    ~GprGlyphCoverageStore() override;
    GprGlyphCoverageStore(const GprGlyphCoverageStore&) = delete;
    GprGlyphCoverageStore& operator=(const GprGlyphCoverageStore&) = delete;

    // The store of the process, which every render shares, made on first use.
    static GprGlyphCoverageStore& Shared();
    // Lets the process's store go (the rendering module's shutdown); the next use makes another.
    static void ReleaseShared();

    // The coverage kept under the key (found with its origin's whole pixels somewhere else),
    // moved to the origin's whole pixels pixelX, pixelY, into out (anti-aliased, emptied first).
    Found Copy(const Key& key, int32_t pixelX, int32_t pixelY, const GRectBase<int32_t>& clip,
               GprScanlines& out);
    // The coverage kept under the key as it is, shared, and the pixels dx, dy it moves by to the
    // origin's whole pixels pixelX, pixelY (Copy without the copy); the coverage stays alive
    // for its holders when the entry goes. Outside gives them too (the coverage reaching across
    // the clip's edge), for a caller that crops it to the clip. Where dense is given, Found
    // gives the coverage's rows as runs of bytes there too, kept with the entry.
    Found Find(const Key& key, int32_t pixelX, int32_t pixelY, const GRectBase<int32_t>& clip,
               GSharedObject<GprScanlines>& coverage, int32_t& dx, int32_t& dy,
               GSharedObject<GprDenseCoverage>* dense = nullptr);
    // Keeps a packed copy of the coverage (anti-aliased) and its rows as runs of bytes
    // (GprDenseCoverage, while SetDenseRowsKept is on), found with its origin's whole pixels at
    // pixelX, pixelY and reaching no pixel outside reach (x1 and y1 exclusive), under a copy of
    // the key; the least recently used entries go until it fits. An entry already kept stays;
    // an entry larger than the budget is not kept. The bytes the entry costs, 0 when it was not
    // kept.
    int64_t Keep(const Key& key, int32_t pixelX, int32_t pixelY, const GRectBase<int32_t>& reach,
                 const GprScanlines& coverage);

    // Whether Keep keeps an entry's rows as runs of bytes too (on, the default), for painters
    // that take a glyph's row as one run; off, entries kept hold none.
    static void SetDenseRowsKept(bool kept);

    // Lets every entry go.
    void Clear();
    // The low-memory message lets every entry go (while Keep puts an entry in place, once it
    // is there; nothing is released meanwhile).
    void Receive(int32_t id, const GEmptyMessage& message) override;

    int64_t GetBudget() const { return mBudget; }
    int64_t GetBytes() const { return mBytes; }
    int32_t GetEntryCount(Kind kind) const { return mCounts[kind]; }
    // Entries let go to make room.
    int64_t GetEvictions() const { return mEvictions; }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const { return size_t(key.mHash); }
    };
    struct Entry {
        // Shared with a copy under way and with coverages painted in place, which a Clear
        // meanwhile must not pull from under them.
        GSharedObject<GprScanlines> mCoverage;
        // Its rows as runs of bytes; null when not kept.
        GSharedObject<GprDenseCoverage> mDense;
        int32_t mPixelX = 0;
        int32_t mPixelY = 0;
        GRectBase<int32_t> mReach;
        int64_t mBytes = 0;
        // Its place in the age list (most recently used first).
        std::list<const Key*>::iterator mAge;
    };
    void EvictOldest();
    // Set while Keep links an entry in: the low-memory message then leaves the entries to the
    // end of Keep.
    struct Linking;

    int64_t mBudget;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    std::list<const Key*> mAges;
    int64_t mBytes = 0;
    int32_t mCounts[2] = {0, 0};
    int64_t mEvictions = 0;
    bool mLinking = false;
    bool mClearPending = false;
};
