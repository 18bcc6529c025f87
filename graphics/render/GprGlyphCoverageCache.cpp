#include "graphics/render/GprGlyphCoverageCache.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"

#include <agg_basics.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

std::atomic<bool> gEnabled{true};

// Origins beyond this many pixels are left to the direct path: their whole pixels and the reach
// around them stay far inside 32 bits.
constexpr double kMaxOrigin = 1 << 28;

uint64_t MixWord(uint64_t hash, uint64_t word) {
    hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t HashBytes(const char* data, int32_t length) {
    uint64_t hash = uint64_t(length);
    int32_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        hash = MixWord(hash, word);
    }
    uint64_t tail = 0;
    if (i < length)
        std::memcpy(&tail, data + i, size_t(length - i));
    return MixWord(hash, tail);
}

uint64_t HashDouble(uint64_t hash, double v) {
    uint64_t word = 0;
    std::memcpy(&word, &v, 8);
    return MixWord(hash, word);
}

// What an entry holds besides its rows: the map's node, the key and the entry.
constexpr int64_t kEntryBytes = 256;

// The entry's share of the budget: each packed row's own line (with the spans and covers it
// holds in itself), its place in the row table and the line's pointer, the arrays a row took
// beyond those, and the outline's bytes.
int64_t EntryBytes(const GprScanlines& coverage, int32_t outlineBytes) {
    const int64_t perRow =
        int64_t(sizeof(GprScanlineAA) + sizeof(GprScanlineRow) + sizeof(GprScanline*));
    int64_t bytes = kEntryBytes + outlineBytes;
    for (int32_t i = 0; i < coverage.GetRowCount(); ++i) {
        const auto* line = static_cast<const GprScanlineAA*>(coverage.GetRow(i).line);
        bytes += perRow;
        if (line->AllocatedSpans() > GprScanlineAA::kFirstSpans)
            bytes += int64_t(line->AllocatedSpans()) * int64_t(sizeof(GprScanlineAA::Span));
        if (line->AllocatedCovers() > GprScanlineAA::kFirstCovers)
            bytes += int64_t(line->AllocatedCovers());
    }
    return bytes;
}

bool Inside(const GRectBase<int32_t>& reach, int64_t dx, int64_t dy,
            const GRectBase<int32_t>& clip) {
    return reach.mX0 + dx > int64_t(clip.mX0) && reach.mY0 + dy > int64_t(clip.mY0) &&
           reach.mX1 + dx < int64_t(clip.mX1) && reach.mY1 + dy < int64_t(clip.mY1);
}

} // namespace

bool GprGlyphCoverageCache::Key::operator==(const Key& other) const {
    return mPhaseX == other.mPhaseX && mPhaseY == other.mPhaseY &&
           std::memcmp(mLinear, other.mLinear, sizeof mLinear) == 0 && mOutline == other.mOutline;
}

size_t GprGlyphCoverageCache::KeyHash::operator()(const Key& key) const {
    uint64_t hash = HashBytes(key.mOutline.Data(), key.mOutline.Length());
    for (const double v : key.mLinear)
        hash = HashDouble(hash, v);
    return size_t(MixWord(hash, uint64_t(key.mPhaseX) * kPhases + uint64_t(key.mPhaseY)));
}

bool GprGlyphCoverageCache::ShapeKey::operator==(const ShapeKey& other) const {
    return mGlyph == other.mGlyph && mPhaseX == other.mPhaseX && mPhaseY == other.mPhaseY &&
           std::memcmp(mLinear, other.mLinear, sizeof mLinear) == 0;
}

size_t GprGlyphCoverageCache::ShapeKeyHash::operator()(const ShapeKey& key) const {
    uint64_t hash = MixWord(0, uint64_t(reinterpret_cast<uintptr_t>(key.mGlyph)));
    for (const double v : key.mLinear)
        hash = HashDouble(hash, v);
    return size_t(MixWord(hash, uint64_t(key.mPhaseX) * kPhases + uint64_t(key.mPhaseY)));
}

void GprGlyphCoverageCache::SetEnabled(bool enabled) {
    gEnabled.store(enabled);
}

bool GprGlyphCoverageCache::IsEnabled() {
    return gEnabled.load();
}

GprGlyphCoverageCache::GprGlyphCoverageCache()
    : mBytes(0), mShapeBytes(0), mHits(0), mMisses(0), mShapeHits(0), mShapeMisses(0) {}

GprGlyphCoverageCache::~GprGlyphCoverageCache() = default;

bool GprGlyphCoverageCache::PlaceOrigin(double x, double y, int32_t& pixelX, int32_t& pixelY,
                                        int32_t& phaseX, int32_t& phaseY) {
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxOrigin ||
        std::fabs(y) > kMaxOrigin)
        return false;
    const auto place = [](double v, int32_t& pixel, int32_t& phase) {
        const double whole = std::floor(v);
        pixel = int32_t(whole);
        phase = int32_t(std::floor((v - whole) * kPhases + 0.5));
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
    if (!out.IsAntiAliased())
        return false;
    GMatrix toDevice = glyphToText;
    toDevice.Concat(textToDevice);
    int32_t pixelX = 0;
    int32_t pixelY = 0;
    Key key;
    if (!PlaceOrigin(toDevice.mE, toDevice.mF, pixelX, pixelY, key.mPhaseX, key.mPhaseY))
        return false;
    const double linear[8] = {glyphToText.mA,  glyphToText.mB,  glyphToText.mC,  glyphToText.mD,
                              textToDevice.mA, textToDevice.mB, textToDevice.mC, textToDevice.mD};
    for (int32_t i = 0; i < 8; ++i) {
        if (!std::isfinite(linear[i]))
            return false;
        // -0 and 0 map alike.
        key.mLinear[i] = linear[i] == 0 ? 0.0 : linear[i];
    }
    // Looked up with the outline's bytes borrowed; an entry keeps a copy of its own.
    key.mOutline.AssignBorrowed(outline.Data(), outline.Length());
    const auto found = mEntries.find(key);
    if (found != mEntries.end()) {
        const Entry& entry = found->second;
        const int64_t dx = int64_t(pixelX) - entry.mPixelX;
        const int64_t dy = int64_t(pixelY) - entry.mPixelY;
        if (!Inside(entry.mReach, dx, dy, clip))
            return false;
        GprTranslateCoverage(*entry.mCoverage, int32_t(dx), int32_t(dy), out);
        ++mHits;
        return true;
    }

    // The text moved on the device so that the glyph's origin lies on the grid.
    GMatrix placed = textToDevice;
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
        if (!agg::is_vertex(storage.Vertex(i, x, y)))
            continue;
        const double dx = placed.mA * x + placed.mC * y + placed.mE;
        const double dy = placed.mB * x + placed.mD * y + placed.mF;
        if (!std::isfinite(dx) || !std::isfinite(dy))
            return false;
        x0 = any ? std::fmin(x0, dx) : dx;
        y0 = any ? std::fmin(y0, dy) : dy;
        x1 = any ? std::fmax(x1, dx) : dx;
        y1 = any ? std::fmax(y1, dy) : dy;
        any = true;
    }
    if (!any || x1 - x0 > kMaxSide || y1 - y0 > kMaxSide || std::fabs(x0) > kMaxOrigin ||
        std::fabs(y0) > kMaxOrigin || std::fabs(x1) > kMaxOrigin || std::fabs(y1) > kMaxOrigin)
        return false;
    const GRectBase<int32_t> reach(int32_t(std::floor(x0)), int32_t(std::floor(y0)),
                                   int32_t(std::floor(x1)) + 1, int32_t(std::floor(y1)) + 1);
    if (!Inside(reach, 0, 0, clip))
        return false;
    GprFillCoverage(storage, placed, kGprNonZero, clip, out);
    ++mMisses;
    // Once the budget cannot take even an entry of no rows, glyphs are only found.
    if (mBytes + kEntryBytes + outline.Length() > kByteBudget)
        return true;
    // The swept rows keep room for the whole width of the glyph each; the entry's rows are
    // packed.
    GSharedObject<GprScanlines> packed(new GprScanlines(true));
    GprTranslateCoverage(out, 0, 0, *packed);
    const int64_t bytes = EntryBytes(*packed, outline.Length());
    if (mBytes + bytes > kByteBudget)
        return true;
    mBytes += bytes;
    key.mOutline.Assign(outline.Data(), outline.Length());
    Entry entry;
    entry.mCoverage = packed;
    entry.mPixelX = pixelX;
    entry.mPixelY = pixelY;
    entry.mReach = reach;
    mEntries.emplace(std::move(key), std::move(entry));
    return true;
}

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

GprGlyphCoverageCache::ShapeKey
GprGlyphCoverageCache::MakeShapeKey(const void* glyph, const ShapePlacement& placement) {
    ShapeKey key;
    key.mGlyph = glyph;
    const GMatrix& m = placement.mPlaced;
    const double linear[4] = {m.mA, m.mB, m.mC, m.mD};
    // -0 and 0 map alike.
    for (int32_t i = 0; i < 4; ++i)
        key.mLinear[i] = linear[i] == 0 ? 0.0 : linear[i];
    key.mPhaseX = placement.mPhaseX;
    key.mPhaseY = placement.mPhaseY;
    return key;
}

bool GprGlyphCoverageCache::CopyShape(const void* glyph, const ShapePlacement& placement,
                                      const GRectBase<int32_t>& clip, GprScanlines& out) {
    if (!out.IsAntiAliased())
        return false;
    const auto found = mShapes.find(MakeShapeKey(glyph, placement));
    if (found == mShapes.end())
        return false;
    const Entry& entry = found->second;
    const int64_t dx = int64_t(placement.mPixelX) - entry.mPixelX;
    const int64_t dy = int64_t(placement.mPixelY) - entry.mPixelY;
    if (!Inside(entry.mReach, dx, dy, clip))
        return false;
    GprTranslateCoverage(*entry.mCoverage, int32_t(dx), int32_t(dy), out);
    ++mShapeHits;
    return true;
}

void GprGlyphCoverageCache::ForgetShapes() {
    mShapes.clear();
    mBytes -= mShapeBytes;
    mShapeBytes = 0;
}

void GprGlyphCoverageCache::KeepShape(const void* glyph, const ShapePlacement& placement,
                                      const GRectBase<int32_t>& reach,
                                      const GprScanlines& coverage) {
    ++mShapeMisses;
    if (!coverage.IsAntiAliased() || mBytes + kEntryBytes > kByteBudget)
        return;
    ShapeKey key = MakeShapeKey(glyph, placement);
    if (mShapes.find(key) != mShapes.end())
        return;
    GSharedObject<GprScanlines> packed(new GprScanlines(true));
    GprTranslateCoverage(coverage, 0, 0, *packed);
    const int64_t bytes = EntryBytes(*packed, 0);
    if (mBytes + bytes > kByteBudget)
        return;
    mBytes += bytes;
    mShapeBytes += bytes;
    Entry entry;
    entry.mCoverage = packed;
    entry.mPixelX = placement.mPixelX;
    entry.mPixelY = placement.mPixelY;
    entry.mReach = reach;
    mShapes.emplace(key, std::move(entry));
}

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
            to.Reset(0, 0);
        } else {
            to.Reset(from.MinX() + dx, from.MaxX() + dx);
            const GprScanlineAA::Span* span = from.FirstSpan();
            for (int32_t k = 0; k < from.SpanCount(); ++k, ++span) {
                if (span->len < 0)
                    to.AddSpan(span->x + dx, -span->len, *span->covers);
                else
                    to.AddCovers(span->x + dx, span->len, span->covers);
            }
        }
        to.SetY(row.y + dy);
        out.GetRow(i).y = row.y + dy;
    }
    out.UpdateBounds();
}
