/*
 * Hands out the anti-aliased coverage of glyphs, rasterising an outline only when the store has no
 * entry for the same bytes, linear maps and sub-pixel phase. Origins are rounded to a grid of
 * kPhases steps per pixel, so that a stored coverage serves other positions by a move of whole
 * pixels. Outlines go through Fill or Place, which look up, rasterise and keep in one call.
 * Painted shapes go through PlaceShape, then CopyShape or PlaceKeptShape, and KeepShape once the
 * caller has drawn a missing one. A false result leaves the drawing to the caller.
 */
#include "graphics/render/GprGlyphCoverageCache.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"

#include <agg_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Read only through IsEnabled: Fill, Place and the shape methods do not look at it, so the choice
// lies with their caller.
std::atomic<bool> gEnabled{true};
// When off, each outline lookup hashes all the outline's bytes again.
std::atomic<bool> gOutlineHashesKept{true};
// When off, a glyph that does not lie inside the clip with a pixel to spare is refused with false
// instead of being kept whole and cropped.
std::atomic<bool> gReachesKept{true};

// Origins beyond this many pixels are left to the direct path: their whole pixels and the reach
// around them stay far inside 32 bits.
constexpr double kMaxOrigin = 1 << 28;

// Every cache's epochs differ, so that shapes kept under an address are met only by the cache
// and between the ForgetShapes that kept them.
std::atomic<uint64_t> gAddressEpochs{0};

} // namespace

void GprGlyphCoverageCache::SetEnabled(bool enabled) {
    gEnabled.store(enabled);
}

bool GprGlyphCoverageCache::IsEnabled() {
    return gEnabled.load();
}

void GprGlyphCoverageCache::SetOutlineHashesKept(bool kept) {
    gOutlineHashesKept.store(kept);
}

void GprGlyphCoverageCache::SetReachesKept(bool kept) {
    gReachesKept.store(kept);
}

namespace {

// Whether the reach grown by a pixel each way shares no pixel with the clip: the glyph's
// coverage, which lies within its reach, shows nothing there.
bool ReachMissesClip(const GRectBase<int32_t>& reach, const GRectBase<int32_t>& clip) {
    // Upper edges are exclusive: a reach ending at 20 misses a clip that starts at 21, but not one
    // that starts at 20. The sums are made in 64 bits so that a clip or reach at the end of the
    // 32-bit range does not overflow.
    return int64_t(reach.mX1) + 1 <= clip.mX0 || int64_t(reach.mY1) + 1 <= clip.mY0 ||
           int64_t(reach.mX0) - 1 >= clip.mX1 || int64_t(reach.mY0) - 1 >= clip.mY1;
}

// An empty coverage for a glyph that shows nothing in the clip, as Fill or Place give it.
void GiveNoCoverage(GprScanlines* out, GprPlacedCoverage* placedOut) {
    // Just one of out and placedOut is set, here and in the other helpers that take both: Fill
    // passes out, Place passes placedOut.
    if (out) {
        out->Empty();
        return;
    }
    placedOut->mCoverage = new GprScanlines(true);
    placedOut->mDense = GSharedObject<GprDenseCoverage>();
    placedOut->mDx = 0;
    placedOut->mDy = 0;
    placedOut->mKept = false;
}

// The coverage moved by dx, dy and cropped to the clip, as Fill or Place give it.
void GiveCropped(const GprScanlines& coverage, int32_t dx, int32_t dy,
                 const GRectBase<int32_t>& clip, GprScanlines* out, GprPlacedCoverage* placedOut) {
    if (out) {
        GprMoveAndCropCoverage(coverage, dx, dy, clip, *out);
        return;
    }
    placedOut->mCoverage = new GprScanlines(true);
    placedOut->mDense = GSharedObject<GprDenseCoverage>();
    GprMoveAndCropCoverage(coverage, dx, dy, clip, *placedOut->mCoverage);
    // The crop has already moved the coverage to its device position, so no offset is left to
    // apply.
    placedOut->mDx = 0;
    placedOut->mDy = 0;
    placedOut->mKept = false;
}

} // namespace

// mStore is initialised from mOwnStore, so mOwnStore has to be declared before it in the class.
GprGlyphCoverageCache::GprGlyphCoverageCache()
    : mOwnStore(std::make_unique<GprGlyphCoverageStore>()), mStore(mOwnStore.get()),
      mAddressEpoch(++gAddressEpochs), mHits(0), mMisses(0), mShapeHits(0), mShapeMisses(0) {}

// The store is borrowed and must outlive this cache; mOwnStore stays empty.
GprGlyphCoverageCache::GprGlyphCoverageCache(GprGlyphCoverageStore& store)
    : mStore(&store), mAddressEpoch(++gAddressEpochs), mHits(0), mMisses(0), mShapeHits(0),
      mShapeMisses(0) {}

GprGlyphCoverageCache::~GprGlyphCoverageCache() = default;

// Splits each coordinate into a pixel and its nearest phase. With 4 phases, say, 2.4 gives pixel 2
// and phase 2. Because of floor, negative values work alike: -0.25 lies in pixel -1 with a
// fraction of 0.75, which is phase 3. On false the outputs are untouched.
bool GprGlyphCoverageCache::PlaceOrigin(double x, double y, int32_t& pixelX, int32_t& pixelY,
                                        int32_t& phaseX, int32_t& phaseY) {
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxOrigin ||
        std::fabs(y) > kMaxOrigin)
        return false;
    const auto place = [](double v, int32_t& pixel, int32_t& phase) {
        const double whole = std::floor(v);
        pixel = int32_t(whole);
        phase = int32_t(std::floor((v - whole) * kPhases + 0.5));
        // A fraction within half a step of 1 rounds up to the next pixel: with 4 phases, 2.9 gives
        // phase 4, which becomes pixel 3, phase 0. Without the carry the same place would have two
        // keys.
        if (phase == kPhases) {
            phase = 0;
            ++pixel;
        }
    };
    place(x, pixelX, phaseX);
    place(y, pixelY, phaseY);
    return true;
}

bool GprGlyphCoverageCache::Fill(const GOPathSegments& outline, const GMatrix& glyphToText,
                                 const GMatrix& textToDevice, const GRectBase<int32_t>& clip,
                                 GprScanlines& out) {
    // GprTranslateCoverage and GprMoveAndCropCoverage throw for a target that is not anti-aliased,
    // so such a target is turned away first.
    if (!out.IsAntiAliased())
        return false;
    return FillOrPlace(outline, glyphToText, textToDevice, clip, &out, nullptr);
}

bool GprGlyphCoverageCache::Place(const GOPathSegments& outline, const GMatrix& glyphToText,
                                  const GMatrix& textToDevice, const GRectBase<int32_t>& clip,
                                  GprPlacedCoverage& out) {
    return FillOrPlace(outline, glyphToText, textToDevice, clip, nullptr, &out);
}

// Works in three stages: make the key, ask the store, and only when it has no entry flatten,
// measure and rasterise the outline. Each return of false comes before out or placedOut is
// written, so the caller can still draw into them.
bool GprGlyphCoverageCache::FillOrPlace(const GOPathSegments& outline, const GMatrix& glyphToText,
                                        const GMatrix& textToDevice, const GRectBase<int32_t>& clip,
                                        GprScanlines* out, GprPlacedCoverage* placedOut) {
    GMatrix toDevice = glyphToText;
    toDevice.Concat(textToDevice);
    int32_t pixelX = 0;
    int32_t pixelY = 0;
    GprGlyphCoverageStore::Key key;
    key.mKind = GprGlyphCoverageStore::kOutline;
    if (!PlaceOrigin(toDevice.mE, toDevice.mF, pixelX, pixelY, key.mPhaseX, key.mPhaseY))
        return false;
    // The two maps enter the key separately, not as their product: the outline is flattened after
    // glyphToText with a tolerance taken from the stretch of textToDevice, so equal products split
    // differently can give different vertices. The translations are left out, since the phase and
    // the pixel stand for them.
    const double linear[8] = {glyphToText.mA,  glyphToText.mB,  glyphToText.mC,  glyphToText.mD,
                              textToDevice.mA, textToDevice.mB, textToDevice.mC, textToDevice.mD};
    for (int32_t i = 0; i < 8; ++i) {
        if (!std::isfinite(linear[i]))
            return false;
        // -0 and 0 map alike.
        key.mLinear[i] = linear[i] == 0 ? 0.0 : linear[i];
    }
    // Looked up with the outline's bytes borrowed; an entry keeps a copy of its own.
    key.mBody.AssignBorrowed(outline.Data(), outline.Length());
    // The hash of the outline's bytes remembered under their address and length: entries are
    // kept under the hashes of their own bytes, so that a hash remembered for other bytes once
    // at that address finds no entry, and is made again from the bytes before the glyph is
    // taken for one the store lacks.
    const bool remember = gOutlineHashesKept;
    OutlineHash* remembered = nullptr;
    if (remember) {
        const auto found = mOutlineHashes.find(outline.Data());
        // The length is compared as well, so that a shorter or longer outline at a reused address
        // is hashed anew.
        if (found != mOutlineHashes.end() && found->second.mLength == outline.Length())
            remembered = &found->second;
    }
    if (remembered) {
        key.HashWithBodyHash(remembered->mHash);
    } else {
        const uint64_t bodyHash = key.BodyHash();
        key.HashWithBodyHash(bodyHash);
        if (remember) {
            // The table is emptied whole when full, which bounds it. This cannot leave remembered
            // dangling, as this branch runs only when that is null.
            if (mOutlineHashes.size() >= kOutlineHashes)
                mOutlineHashes.clear();
            mOutlineHashes[outline.Data()] = OutlineHash{outline.Length(), bodyHash};
        }
    }
    GSharedObject<GprScanlines> kept;
    GSharedObject<GprDenseCoverage> dense;
    // The dense form is asked for only by Place; Fill writes scanlines and has no use for it.
    GSharedObject<GprDenseCoverage>* denseOut = placedOut ? &dense : nullptr;
    int32_t dx = 0;
    int32_t dy = 0;
    GprGlyphCoverageStore::Found found =
        mStore->Find(key, pixelX, pixelY, clip, kept, dx, dy, denseOut);
    // A miss under a remembered hash may only mean that other bytes now lie at the address. The
    // bytes are hashed again, and a second lookup is made only if the hash changed; the corrected
    // hash is remembered for the next call.
    if (found == GprGlyphCoverageStore::Found::kAbsent && remembered) {
        const uint64_t bodyHash = key.BodyHash();
        if (bodyHash != remembered->mHash) {
            remembered->mHash = bodyHash;
            key.HashWithBodyHash(bodyHash);
            found = mStore->Find(key, pixelX, pixelY, clip, kept, dx, dy, denseOut);
        }
    }
    switch (found) {
    case GprGlyphCoverageStore::Found::kCopied:
        ++mHits;
        if (out) {
            // Fill's target belongs to the caller, so the stored coverage is copied into it at its
            // new place.
            GprTranslateCoverage(*kept, dx, dy, *out);
        } else {
            placedOut->mCoverage = kept;
            placedOut->mDense = dense;
            placedOut->mDx = dx;
            placedOut->mDy = dy;
            // Marks the coverage as shared with the store; GprMoveIntoPlace then makes a copy even
            // when the offset is zero.
            placedOut->mKept = true;
        }
        return true;
    // The glyph is known but shows nothing in this clip, so an empty coverage is a full answer and
    // counts as a missed clip, not as a hit.
    case GprGlyphCoverageStore::Found::kMissed:
        if (!gReachesKept)
            return false;
        ++mMissedClips;
        GiveNoCoverage(out, placedOut);
        return true;
    // The stored coverage crosses the edge of the clip and is cropped to it, which makes a new
    // coverage that is not shared with the store.
    case GprGlyphCoverageStore::Found::kOutside:
        if (!gReachesKept)
            return false;
        ++mHits;
        GiveCropped(*kept, dx, dy, clip, out, placedOut);
        return true;
    case GprGlyphCoverageStore::Found::kAbsent:
        break;
    }

    // The text moved on the device so that the glyph's origin lies on the grid.
    GMatrix placed = textToDevice;
    // Moving the text's translation moves the glyph's origin by the same amount. With 4 phases an
    // origin at 10.3 is placed at pixel 10, phase 1, so mE changes by 10.25 - 10.3 = -0.05.
    placed.mE += pixelX + double(key.mPhaseX) / kPhases - toDevice.mE;
    placed.mF += pixelY + double(key.mPhaseY) / kPhases - toDevice.mF;
    GprVertexStorage storage;
    storage.SetFillFlattening(GprMatrixStretch(textToDevice));
    GprPathToVertices(outline, &glyphToText, storage, false);
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool any = false;
    for (uint32_t i = 0; i < storage.TotalVertices(); ++i) {
        double x = 0;
        double y = 0;
        // Commands that carry no point, such as the end of a polygon, must not widen the box.
        if (!agg::is_vertex(storage.Vertex(i, x, y)))
            continue;
        const double dx = placed.mA * x + placed.mC * y + placed.mE;
        const double dy = placed.mB * x + placed.mD * y + placed.mF;
        if (!std::isfinite(dx) || !std::isfinite(dy))
            return false;
        // The first point sets the box; starting from the zeros above would stretch it to the
        // device's origin.
        x0 = any ? std::fmin(x0, dx) : dx;
        y0 = any ? std::fmin(y0, dy) : dy;
        x1 = any ? std::fmax(x1, dx) : dx;
        y1 = any ? std::fmax(y1, dy) : dy;
        any = true;
    }
    // An outline without points has no box, and the other limits keep the reach, even grown by a
    // pixel, inside 32 bits. Such glyphs are not kept.
    if (!any || x1 - x0 > kMaxSide || y1 - y0 > kMaxSide || std::fabs(x0) > kMaxOrigin ||
        std::fabs(y0) > kMaxOrigin || std::fabs(x1) > kMaxOrigin || std::fabs(y1) > kMaxOrigin)
        return false;
    // The upper edges are exclusive, hence the 1 added after floor: points from 3.2 to 7.0 give a
    // reach from 3 to 8.
    const GRectBase<int32_t> reach(int32_t(std::floor(x0)), int32_t(std::floor(y0)),
                                   int32_t(std::floor(x1)) + 1, int32_t(std::floor(y1)) + 1);
    // Only a glyph strictly inside the clip may be rasterised with the clip and kept. At an edge
    // the clip could cut the coverage, and the store would then hand the cut glyph to other places
    // on the page.
    if (reach.mX0 <= clip.mX0 || reach.mY0 <= clip.mY0 || reach.mX1 >= clip.mX1 ||
        reach.mY1 >= clip.mY1)
        return KeepBeyondClip(storage, placed, key, pixelX, pixelY, reach, clip, out, placedOut);
    // Place has no target of its own, so one is made here. own keeps it alive while out points to
    // it, and the rest of the method serves both callers.
    GSharedObject<GprScanlines> own;
    if (!out) {
        own = new GprScanlines(true);
        out = own.Get();
    }
    GprFillCoverage(storage, placed, kGprNonZero, clip, *out);
    ++mMisses;
    mStore->Keep(key, pixelX, pixelY, reach, *out);
    if (placedOut) {
        placedOut->mCoverage = own;
        placedOut->mDense = GSharedObject<GprDenseCoverage>();
        placedOut->mDx = 0;
        placedOut->mDy = 0;
        // This coverage was drawn in place and is not an object found in the store, so
        // GprMoveIntoPlace can return it without a copy.
        placedOut->mKept = false;
    }
    return true;
}

// Rasterises the whole glyph whatever the clip shows of it, keeps that, and only then gives the
// caller its part. One glyph cut by several bands is thus rasterised once, at the first band that
// meets it.
bool GprGlyphCoverageCache::KeepBeyondClip(GprVertexStorage& storage, const GMatrix& placed,
                                           const GprGlyphCoverageStore::Key& key, int32_t pixelX,
                                           int32_t pixelY, const GRectBase<int32_t>& reach,
                                           const GRectBase<int32_t>& clip, GprScanlines* out,
                                           GprPlacedCoverage* placedOut) {
    if (!gReachesKept)
        return false;
    // Found within a clip of its own, its reach inside with a pixel to spare as a band's would
    // be: the very coverage the bands it lies inside would find, kept for them.
    const GRectBase<int32_t> own(reach.mX0 - 1, reach.mY0 - 1, reach.mX1 + 1, reach.mY1 + 1);
    GprScanlines coverage(true);
    GprFillCoverage(storage, placed, kGprNonZero, own, coverage);
    ++mMisses;
    mStore->Keep(key, pixelX, pixelY, reach, coverage);
    // The coverage is already kept at this point, so a band that shows none of the glyph still
    // saves the work for the bands that do.
    if (ReachMissesClip(reach, clip)) {
        ++mMissedClips;
        GiveNoCoverage(out, placedOut);
        return true;
    }
    // Across the clip's edge: the pixels of the coverage inside the clip, those a clip around
    // the whole glyph (one band for the page) shows there.
    GiveCropped(coverage, 0, 0, clip, out, placedOut);
    return true;
}

// Snaps a shape's origin to the phase grid and gives the matrix to draw it with. Coverage handed
// to KeepShape has to be drawn through mPlaced: drawn through the matrix passed in here, it would
// be off by part of a step from what its key says. A map that is singular or not finite is
// refused.
bool GprGlyphCoverageCache::PlaceShape(const GMatrix& glyphToDevice, ShapePlacement& out) {
    const GMatrix& m = glyphToDevice;
    const double det = m.mA * m.mD - m.mB * m.mC;
    if (!std::isfinite(m.mA) || !std::isfinite(m.mB) || !std::isfinite(m.mC) ||
        !std::isfinite(m.mD) || !std::isfinite(det) || det == 0)
        return false;
    if (!PlaceOrigin(m.mE, m.mF, out.mPixelX, out.mPixelY, out.mPhaseX, out.mPhaseY))
        return false;
    out.mPlaced = m;
    out.mPlaced.mE = out.mPixelX + double(out.mPhaseX) / kPhases;
    out.mPlaced.mF = out.mPixelY + double(out.mPhaseY) / kPhases;
    return true;
}

// The key borrows the glyph's bytes, so it must not be used after the buffer changes or goes away.
// Hash comes last because it has to see the finished fields.
void GprGlyphCoverageCache::MakeShapeKey(const GBuffer& glyph, const ShapePlacement& placement,
                                         GprGlyphCoverageStore::Key& key) {
    key.mKind = GprGlyphCoverageStore::kShape;
    key.mBody.AssignBorrowed(glyph.Data(), glyph.Length());
    const GMatrix& m = placement.mPlaced;
    const double linear[4] = {m.mA, m.mB, m.mC, m.mD};
    // -0 and 0 map alike.
    for (int32_t i = 0; i < 4; ++i)
        key.mLinear[i] = linear[i] == 0 ? 0.0 : linear[i];
    key.mPhaseX = placement.mPhaseX;
    key.mPhaseY = placement.mPhaseY;
    key.Hash();
}

bool GprGlyphCoverageCache::CopyShape(const GBuffer& glyph, const ShapePlacement& placement,
                                      const GRectBase<int32_t>& clip, GprScanlines& out) {
    if (!out.IsAntiAliased())
        return false;
    GprGlyphCoverageStore::Key key;
    MakeShapeKey(glyph, placement, key);
    // Anything but a full copy is reported as false, also when the store knows the shape but the
    // clip cuts or misses it. The caller then draws the shape itself.
    if (mStore->Copy(key, placement.mPixelX, placement.mPixelY, clip, out) !=
        GprGlyphCoverageStore::Found::kCopied)
        return false;
    ++mShapeHits;
    return true;
}

// Does the same lookup as CopyShape but shares the stored coverage and gives the offset to apply
// instead of copying the spans.
bool GprGlyphCoverageCache::PlaceKeptShape(const GBuffer& glyph, const ShapePlacement& placement,
                                           const GRectBase<int32_t>& clip, GprPlacedCoverage& out) {
    GprGlyphCoverageStore::Key key;
    MakeShapeKey(glyph, placement, key);
    GSharedObject<GprScanlines> kept;
    GSharedObject<GprDenseCoverage> dense;
    int32_t dx = 0;
    int32_t dy = 0;
    if (mStore->Find(key, placement.mPixelX, placement.mPixelY, clip, kept, dx, dy, &dense) !=
        GprGlyphCoverageStore::Found::kCopied)
        return false;
    ++mShapeHits;
    out.mCoverage = kept;
    out.mDense = dense;
    out.mDx = dx;
    out.mDy = dy;
    out.mKept = true;
    return true;
}

void GprGlyphCoverageCache::KeepShape(const GBuffer& glyph, const ShapePlacement& placement,
                                      const GRectBase<int32_t>& reach,
                                      const GprScanlines& coverage) {
    // Misses are counted here, not in the lookups, so a shape counts once it has been drawn, even
    // if its coverage is then not kept for lack of anti-aliasing.
    ++mShapeMisses;
    if (!coverage.IsAntiAliased())
        return;
    GprGlyphCoverageStore::Key key;
    MakeShapeKey(glyph, placement, key);
    mStore->Keep(key, placement.mPixelX, placement.mPixelY, reach, coverage);
}

// The pointer leads into the table, so ForgetShapes ends its validity. Null means that nothing is
// remembered for the procedure.
const GBuffer* GprGlyphCoverageCache::FindShapeDescription(const void* procedure) const {
    const auto found = mDescriptions.find(procedure);
    return found == mDescriptions.end() ? nullptr : &found->second;
}

void GprGlyphCoverageCache::RememberShapeDescription(const void* procedure,
                                                     const GBuffer& description) {
    mDescriptions[procedure] = description;
}

// Gives a key body of 17 bytes, the tag and two words of 8. Since the epoch is part of it, the
// same address describes another shape after ForgetShapes.
void GprGlyphCoverageCache::DescribeByAddress(const void* procedure, GBuffer& out) const {
    // A tag no description of painted paths begins with, the epoch and the address.
    const uint64_t words[2] = {mAddressEpoch, uint64_t(reinterpret_cast<uintptr_t>(procedure))};
    out.Assign("@", 1);
    out.Append(reinterpret_cast<const char*>(words), int32_t(sizeof words));
}

// The new epoch is what cuts off shapes kept by address: their entries may remain in the store,
// but no later description matches them. The outline hashes can stay, because a miss checks them
// against the bytes.
void GprGlyphCoverageCache::ForgetShapes() {
    mDescriptions.clear();
    mAddressEpoch = ++gAddressEpochs;
}

// Gives a coverage at its device position. A kept one is copied even for a zero offset, because
// the store holds the same object and a change by the caller would reach later glyphs.
GSharedObject<GprScanlines> GprMoveIntoPlace(const GprPlacedCoverage& placed) {
    if (!placed.mKept && placed.mDx == 0 && placed.mDy == 0)
        return placed.mCoverage;
    GSharedObject<GprScanlines> moved(new GprScanlines(true));
    GprTranslateCoverage(*placed.mCoverage, placed.mDx, placed.mDy, *moved);
    return moved;
}

// Copies row by row, adding dx to the columns and dy to the rows; the coverage bytes stay as they
// are. The check at the start is what makes the casts to GprScanlineAA below valid.
void GprTranslateCoverage(const GprScanlines& a, int32_t dx, int32_t dy, GprScanlines& out) {
    if (!a.IsAntiAliased() || !out.IsAntiAliased())
        throw GException();
    const int32_t rows = a.GetRowCount();
    out.SetRowCount(rows);
    for (int32_t i = 0; i < rows; ++i) {
        const GprScanlineRow& row = a.GetRow(i);
        const auto& from = static_cast<const GprScanlineAA&>(*row.line);
        auto& to = static_cast<GprScanlineAA&>(*out.GetLine(i));
        if (from.SpanCount() == 0) {
            // An empty row is copied as an empty row, so that row indices stay the same in both.
            to.Reset(0, 0);
        } else {
            to.Reset(from.MinX() + dx, from.MaxX() + dx);
            const GprScanlineAA::Span* span = from.FirstSpan();
            for (int32_t k = 0; k < from.SpanCount(); ++k, ++span) {
                // A negative length marks a run with a single coverage byte for all its pixels: -5
                // stands for five pixels and one byte. A positive length has one byte for each
                // pixel.
                if (span->len < 0)
                    to.AddSpan(span->x + dx, -span->len, *span->covers);
                else
                    to.AddCovers(span->x + dx, span->len, span->covers);
            }
        }
        // The row number is held twice, in the line and in the row record, and both have to move.
        to.SetY(row.y + dy);
        out.GetRow(i).y = row.y + dy;
    }
    out.UpdateBounds();
}

// Goes over the rows twice, first to count those inside the clip, since the target's row count is
// set before its lines are filled, then to copy them. Positions are 64-bit until they are known to
// lie in the clip.
void GprMoveAndCropCoverage(const GprScanlines& a, int32_t dx, int32_t dy,
                            const GRectBase<int32_t>& clip, GprScanlines& out) {
    if (!a.IsAntiAliased() || !out.IsAntiAliased())
        throw GException();
    const auto inside = [&](const GprScanlineRow& row) {
        const int64_t y = int64_t(row.y) + dy;
        return y >= clip.mY0 && y < clip.mY1;
    };
    int32_t kept = 0;
    for (int32_t i = 0; i < a.GetRowCount(); ++i)
        kept += inside(a.GetRow(i)) ? 1 : 0;
    out.SetRowCount(kept);
    int32_t k = 0;
    for (int32_t i = 0; i < a.GetRowCount(); ++i) {
        const GprScanlineRow& row = a.GetRow(i);
        if (!inside(row))
            continue;
        const auto& from = static_cast<const GprScanlineAA&>(*row.line);
        auto& to = static_cast<GprScanlineAA&>(*out.GetLine(k));
        // The range is inclusive at both ends. A row without spans gets 1 to 0, which the test
        // below takes as empty, as it does a row wholly beside the clip.
        const int64_t first =
            from.SpanCount() == 0 ? 1 : std::max<int64_t>(int64_t(from.MinX()) + dx, clip.mX0);
        const int64_t last =
            from.SpanCount() == 0 ? 0 : std::min<int64_t>(int64_t(from.MaxX()) + dx, clip.mX1 - 1);
        if (first > last) {
            to.Reset(0, 0);
        } else {
            to.Reset(int32_t(first), int32_t(last));
            const GprScanlineAA::Span* span = from.FirstSpan();
            for (int32_t s = 0; s < from.SpanCount(); ++s, ++span) {
                const int64_t x = int64_t(span->x) + dx;
                // The part of the span to keep, with a1 exclusive. A span of 6 pixels at x = 8 in
                // a clip from 10 to 12 gives a0 = 10 and a1 = 12, so two pixels are copied,
                // starting at its third coverage byte.
                const int64_t a0 = std::max<int64_t>(x, first);
                const int64_t a1 = std::min<int64_t>(x + std::abs(span->len), last + 1);
                if (a0 >= a1)
                    continue;
                if (span->len < 0)
                    to.AddSpan(int32_t(a0), int32_t(a1 - a0), *span->covers);
                else
                    to.AddCovers(int32_t(a0), int32_t(a1 - a0), span->covers + (a0 - x));
            }
        }
        // The row passed the clip test, so the sum fits 32 bits again.
        const int32_t y = int32_t(int64_t(row.y) + dy);
        to.SetY(y);
        out.GetRow(k).y = y;
        ++k;
    }
    // Comes last, as the bounds depend on the finished rows.
    out.UpdateBounds();
}
