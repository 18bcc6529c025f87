#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprGlyphCoverageStore.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GOPathSegments;
class GprScanlines;
class GprVertexStorage;

// A coverage as it is kept (anti-aliased), shared, and the pixels it is moved by to where it is
// shown. A coverage of the store (mKept) is read only: it serves other glyphs too; its rows as
// runs of bytes come with it where the store keeps them (null otherwise), for painters that take
// a row as one run.
struct GprPlacedCoverage {
    GSharedObject<GprScanlines> mCoverage;
    GSharedObject<GprDenseCoverage> mDense;
    int32_t mDx = 0;
    int32_t mDy = 0;
    bool mKept = false;
};

// The placed coverage as a set of its own, moved into place (the coverage itself when it is
// neither the store's nor moved).
GSharedObject<GprScanlines> GprMoveIntoPlace(const GprPlacedCoverage& placed);

// The anti-aliased fill coverages of glyph outlines, each found once per outline, matrix and
// sub-pixel phase and then copied to every place the glyph is shown at, as other renderers keep
// their glyphs. A glyph's device origin is put on a grid of kPhases steps a pixel each way; at
// that origin the coverage is the one GprFillCoverage finds for the outline (flattened in text
// space as the text's glyphs are), and a glyph shown a whole number of pixels away gets it moved
// by those pixels. Only glyphs that lie, with a pixel to spare, inside the clip rectangle and
// whose outlines reach at most kMaxSide pixels are kept; others are left to the caller. Keys
// compare the outline's bytes, not its address, so an outline freed and another one made at its
// address never meet an old entry.
// Beside the outlines the cache keeps the shapes of Type 3 glyphs that paint as stencils: the
// coverage their procedure paints, found by the caller at an origin on the same grid and kept
// under the caller's description of the procedure (bytes that change whenever the shape would),
// the glyph's matrix and the phase. The caller may remember a procedure's description here for
// as long as it keeps the procedure alive and unchanged, until it forgets the shapes.
// The entries live in a store (GprGlyphCoverageStore): a render's cache shares the process's
// store, so that the glyphs of one render serve the next; a cache made on its own has a store of
// its own. Coverages are in device pixels: one cache serves every band of a render, its entries
// copied wherever they lie inside the band being rendered; a glyph found in a band it does not lie
// inside is kept for the bands it shows in, and given as empty in those it misses.
class GprGlyphCoverageCache : public GRefCount {
public:
    static constexpr int32_t kPhases = 4;
    static constexpr int32_t kMaxSide = 256;
    // The longest description of a Type 3 glyph procedure a caller keys its shape by; a longer
    // one is described by its address instead. A description is hashed and compared at every
    // show and kept with each of the glyph's shapes: 8 KiB holds a procedure of some 40 paths, or
    // one path of some 150 curves (an outline as complex as a font's), and costs about what the
    // rows of a small glyph do, so the budget still holds thousands of shapes. A procedure of
    // thousands of paths is found again in each band rather than let its description crowd the
    // other glyphs out.
    static constexpr int32_t kMaxShapeDescription = 8192;

    // With a store of its own (of the store's default budget).
    GprGlyphCoverageCache();
    // Over the store, borrowed: it must outlive the cache.
    explicit GprGlyphCoverageCache(GprGlyphCoverageStore& store);
    ~GprGlyphCoverageCache() override;
    GprGlyphCoverageCache(const GprGlyphCoverageCache&) = delete;
    GprGlyphCoverageCache& operator=(const GprGlyphCoverageCache&) = delete;

    // The non-zero fill coverage of the outline (glyph space) through glyphToText and then
    // textToDevice, its origin on the phase grid, into out (anti-aliased, emptied first); false,
    // out untouched, when the glyph is not one the cache takes (matrices not finite or singular,
    // an outline too large, or, without SetReachesKept, not inside clip with a pixel to spare).
    bool Fill(const GOPathSegments& outline, const GMatrix& glyphToText,
              const GMatrix& textToDevice, const GRectBase<int32_t>& clip, GprScanlines& out);
    // Fill without the copy: the glyph's coverage as the store keeps it and the pixels it moves
    // by (a glyph found here and now: a coverage of its own, not moved); false, out untouched,
    // where Fill is false. The pixels out stands for are those Fill gives.
    bool Place(const GOPathSegments& outline, const GMatrix& glyphToText,
               const GMatrix& textToDevice, const GRectBase<int32_t>& clip, GprPlacedCoverage& out);

    // The device origin of a glyph put on the phase grid: the whole pixels and the phase steps
    // (0 ... kPhases - 1) of each coordinate; false when the origin is not finite or lies beyond
    // the pixel coordinates.
    static bool PlaceOrigin(double x, double y, int32_t& pixelX, int32_t& pixelY, int32_t& phaseX,
                            int32_t& phaseY);

    // Whether the renders begun from now on keep their glyphs here (the default); without, every
    // glyph is found where it stands, the path the cache is compared against.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Whether the hash of an outline's bytes is remembered under their address for the cache's
    // life (the default) or made from the bytes at every glyph, the path the other is tested
    // against; the glyphs found are the same.
    static void SetOutlineHashesKept(bool kept);
    // Whether a glyph whose reach does not lie inside the clip with a pixel to spare is kept
    // all the same, found within a clip of its own around its reach (the default): where its
    // reach misses the clip by a pixel to spare it is given as an empty coverage, kept or not,
    // without its outline being flattened again, and where it reaches across the clip's edge as
    // its coverage cropped to the clip, the pixels a clip around the whole glyph (one band for
    // the page) shows there. Without, both are left to the caller, who finds them again in
    // every band, those across a band's edge where they lie rather than on the phase grid: the
    // path the other is tested against.
    static void SetReachesKept(bool kept);

    // Where a Type 3 glyph's shape is found and looked up: the glyph's matrix to the device with
    // its origin moved onto the phase grid, the whole pixels and phases of that origin.
    struct ShapePlacement {
        GMatrix mPlaced;
        int32_t mPixelX = 0;
        int32_t mPixelY = 0;
        int32_t mPhaseX = 0;
        int32_t mPhaseY = 0;
    };
    // The placement of a glyph of the matrix (glyph space to device); false when the matrix is
    // not finite or singular, or its origin lies beyond the pixel coordinates.
    static bool PlaceShape(const GMatrix& glyphToDevice, ShapePlacement& out);
    // The shape kept for the glyph described by the bytes at the placement's matrix and phase,
    // moved to its whole pixels, into out (anti-aliased, emptied first); false, out untouched,
    // when none is kept or the moved shape's reach would not lie inside clip with a pixel to
    // spare.
    bool CopyShape(const GBuffer& glyph, const ShapePlacement& placement,
                   const GRectBase<int32_t>& clip, GprScanlines& out);
    // CopyShape without the copy: the shape as the store keeps it and the pixels it moves by;
    // false, out untouched, where CopyShape is false. The pixels out stands for are those
    // CopyShape gives.
    bool PlaceKeptShape(const GBuffer& glyph, const ShapePlacement& placement,
                        const GRectBase<int32_t>& clip, GprPlacedCoverage& out);
    // Keeps the coverage (anti-aliased), found for the glyph at the placement and reaching no
    // pixel outside reach (x1 and y1 exclusive), as the glyph's shape; a shape already kept
    // stays.
    void KeepShape(const GBuffer& glyph, const ShapePlacement& placement,
                   const GRectBase<int32_t>& reach, const GprScanlines& coverage);
    // The description remembered for the procedure, or null.
    const GBuffer* FindShapeDescription(const void* procedure) const;
    void RememberShapeDescription(const void* procedure, const GBuffer& description);
    // Bytes that describe the procedure for this cache's shapes only until they are forgotten:
    // for a procedure whose shape cannot be described by what it paints.
    void DescribeByAddress(const void* procedure, GBuffer& out) const;
    // Forgets the descriptions remembered (a glyph procedure may be freed or changed once the
    // caller no longer holds it); the shapes kept under procedures' addresses are never met
    // again.
    void ForgetShapes();
    // The shapes the store keeps (of every cache that shares it).
    int32_t GetShapeCount() const { return mStore->GetEntryCount(GprGlyphCoverageStore::kShape); }
    // Shapes copied from an entry, and shapes found.
    int64_t GetShapeHits() const { return mShapeHits; }
    int64_t GetShapeMisses() const { return mShapeMisses; }

    // The store's bytes and outline entries (of every cache that shares it).
    int64_t GetBytes() const { return mStore->GetBytes(); }
    int32_t GetEntryCount() const { return mStore->GetEntryCount(GprGlyphCoverageStore::kOutline); }
    // Glyphs copied from an entry, and glyphs found.
    int64_t GetHits() const { return mHits; }
    int64_t GetMisses() const { return mMisses; }
    // Glyphs given as empty because their kept reach misses the clip.
    int64_t GetMissedClips() const { return mMissedClips; }

private:
    // Fill into out, or (out null) Place into placed.
    bool FillOrPlace(const GOPathSegments& outline, const GMatrix& glyphToText,
                     const GMatrix& textToDevice, const GRectBase<int32_t>& clip, GprScanlines* out,
                     GprPlacedCoverage* placed);
    // FillOrPlace for a glyph found absent whose reach (found from the flattened storage under
    // the placed matrix) does not lie inside the clip with a pixel to spare: kept, and given as
    // empty where it misses the clip; false where it is left to the caller.
    bool KeepBeyondClip(GprVertexStorage& storage, const GMatrix& placed,
                        const GprGlyphCoverageStore::Key& key, int32_t pixelX, int32_t pixelY,
                        const GRectBase<int32_t>& reach, const GRectBase<int32_t>& clip,
                        GprScanlines* out, GprPlacedCoverage* placedOut);
    static void MakeShapeKey(const GBuffer& glyph, const ShapePlacement& placement,
                             GprGlyphCoverageStore::Key& key);

    std::unique_ptr<GprGlyphCoverageStore> mOwnStore;
    GprGlyphCoverageStore* mStore;
    std::unordered_map<const void*, GBuffer> mDescriptions;
    // The hashes of outlines' bytes (GprGlyphCoverageStore::Key::BodyHash) by their address,
    // with their length; all are forgotten when there are kOutlineHashes of them.
    struct OutlineHash {
        int32_t mLength = 0;
        uint64_t mHash = 0;
    };
    static constexpr size_t kOutlineHashes = 8192;
    std::unordered_map<const void*, OutlineHash> mOutlineHashes;
    // Tells apart the shapes kept under addresses before and after each ForgetShapes, of this
    // cache and of every other.
    uint64_t mAddressEpoch;
    int64_t mHits;
    int64_t mMisses;
    int64_t mShapeHits;
    int64_t mShapeMisses;
    int64_t mMissedClips = 0;
};

// out := a moved by dx, dy pixels, its rows' spans packed (anti-aliased sets only).
void GprTranslateCoverage(const GprScanlines& a, int32_t dx, int32_t dy, GprScanlines& out);
// out := a moved by dx, dy pixels and cropped to the clip (x1 and y1 exclusive): the rows and the
// pixels of their spans inside it, packed (anti-aliased sets only).
void GprMoveAndCropCoverage(const GprScanlines& a, int32_t dx, int32_t dy,
                            const GRectBase<int32_t>& clip, GprScanlines& out);
