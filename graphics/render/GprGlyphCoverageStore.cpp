#include "graphics/render/GprGlyphCoverageStore.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"
#include "core/text/GByteHash.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"

#include <cstring>

namespace {

bool gDenseRowsKept = true;

GprGlyphCoverageStore* gSharedGlyphStore = nullptr;

// The entry's share of the budget: each packed row's own line (with the spans and covers it
// holds in itself), its place in the row table and the line's pointer, the arrays a row took
// beyond those, and the key's bytes.
int64_t StoreEntryBytes(const GprScanlines& coverage, int32_t keyBytes) {
    const int64_t perRow =
        int64_t(sizeof(GprScanlineAA) + sizeof(GprScanlineRow) + sizeof(GprScanline*));
    int64_t bytes = GprGlyphCoverageStore::kEntryBytes + keyBytes;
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

bool StoreInside(const GRectBase<int32_t>& reach, int64_t dx, int64_t dy,
                 const GRectBase<int32_t>& clip) {
    return reach.mX0 + dx > int64_t(clip.mX0) && reach.mY0 + dy > int64_t(clip.mY0) &&
           reach.mX1 + dx < int64_t(clip.mX1) && reach.mY1 + dy < int64_t(clip.mY1);
}

// Whether the reach moved by dx, dy and grown by a pixel each way shares no pixel with the clip.
bool StoreMissed(const GRectBase<int32_t>& reach, int64_t dx, int64_t dy,
                 const GRectBase<int32_t>& clip) {
    return reach.mX1 + dx + 1 <= int64_t(clip.mX0) || reach.mY1 + dy + 1 <= int64_t(clip.mY0) ||
           reach.mX0 + dx - 1 >= int64_t(clip.mX1) || reach.mY0 + dy - 1 >= int64_t(clip.mY1);
}

} // namespace

struct GprGlyphCoverageStore::Linking {
    explicit Linking(GprGlyphCoverageStore& store) : mStore(store) { mStore.mLinking = true; }
    ~Linking() {
        mStore.mLinking = false;
        if (mStore.mClearPending) {
            mStore.mClearPending = false;
            mStore.Clear();
        }
    }
    Linking(const Linking&) = delete;
    Linking& operator=(const Linking&) = delete;
    GprGlyphCoverageStore& mStore;
};

void GprGlyphCoverageStore::Key::Hash() {
    HashWithBodyHash(BodyHash());
}

uint64_t GprGlyphCoverageStore::Key::BodyHash() const {
    return GHashBytes64(uint64_t(mKind), mBody.Data(), mBody.Length());
}

void GprGlyphCoverageStore::Key::HashWithBodyHash(uint64_t bodyHash) {
    uint64_t hash = bodyHash;
    for (const double v : mLinear) {
        uint64_t word = 0;
        std::memcpy(&word, &v, 8);
        hash = GHashMix64(hash, word);
    }
    mHash = GHashMix64(hash, uint64_t(uint32_t(mPhaseX)) << 32 | uint64_t(uint32_t(mPhaseY)));
}

bool GprGlyphCoverageStore::Key::operator==(const Key& other) const {
    return mHash == other.mHash && mKind == other.mKind && mPhaseX == other.mPhaseX &&
           mPhaseY == other.mPhaseY && std::memcmp(mLinear, other.mLinear, sizeof mLinear) == 0 &&
           mBody == other.mBody;
}

GprGlyphCoverageStore::GprGlyphCoverageStore(int64_t budget) : mBudget(budget) {
    Connect(GAllocator::kLowMemoryMessageId);
}

GprGlyphCoverageStore::~GprGlyphCoverageStore() = default;

GprGlyphCoverageStore& GprGlyphCoverageStore::Shared() {
    if (!gSharedGlyphStore)
        gSharedGlyphStore = new GprGlyphCoverageStore;
    return *gSharedGlyphStore;
}

void GprGlyphCoverageStore::ReleaseShared() {
    delete gSharedGlyphStore;
    gSharedGlyphStore = nullptr;
}

GprGlyphCoverageStore::Found GprGlyphCoverageStore::Copy(const Key& key, int32_t pixelX,
                                                         int32_t pixelY,
                                                         const GRectBase<int32_t>& clip,
                                                         GprScanlines& out) {
    GSharedObject<GprScanlines> coverage;
    int32_t dx = 0;
    int32_t dy = 0;
    const Found found = Find(key, pixelX, pixelY, clip, coverage, dx, dy);
    // The copy allocates out's rows: the low-memory message may let every entry go meanwhile,
    // the coverage held here lasting as long as the copy needs it.
    if (found == Found::kCopied)
        GprTranslateCoverage(*coverage, dx, dy, out);
    return found;
}

GprGlyphCoverageStore::Found
GprGlyphCoverageStore::Find(const Key& key, int32_t pixelX, int32_t pixelY,
                            const GRectBase<int32_t>& clip, GSharedObject<GprScanlines>& coverage,
                            int32_t& dx, int32_t& dy, GSharedObject<GprDenseCoverage>* dense) {
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        return Found::kAbsent;
    Entry& entry = found->second;
    const int64_t moveX = int64_t(pixelX) - entry.mPixelX;
    const int64_t moveY = int64_t(pixelY) - entry.mPixelY;
    if (!StoreInside(entry.mReach, moveX, moveY, clip)) {
        if (StoreMissed(entry.mReach, moveX, moveY, clip))
            return Found::kMissed;
        // Across the clip's edge: the caller may take the coverage and crop it.
        coverage = entry.mCoverage;
        dx = int32_t(moveX);
        dy = int32_t(moveY);
        mAges.splice(mAges.begin(), mAges, entry.mAge);
        return Found::kOutside;
    }
    coverage = entry.mCoverage;
    if (dense)
        *dense = entry.mDense;
    dx = int32_t(moveX);
    dy = int32_t(moveY);
    mAges.splice(mAges.begin(), mAges, entry.mAge);
    return Found::kCopied;
}

void GprGlyphCoverageStore::SetDenseRowsKept(bool kept) {
    gDenseRowsKept = kept;
}

int64_t GprGlyphCoverageStore::Keep(const Key& key, int32_t pixelX, int32_t pixelY,
                                    const GRectBase<int32_t>& reach, const GprScanlines& coverage) {
    if (!coverage.IsAntiAliased() || mEntries.find(key) != mEntries.end())
        return 0;
    if (int64_t(kEntryBytes) + key.mBody.Length() > mBudget)
        return 0;
    // The swept rows keep room for the whole width of the glyph each; the entry's rows are
    // packed.
    GSharedObject<GprScanlines> packed(new GprScanlines(true));
    GprTranslateCoverage(coverage, 0, 0, *packed);
    GSharedObject<GprDenseCoverage> dense;
    if (gDenseRowsKept)
        dense = new GprDenseCoverage(packed);
    const int64_t bytes =
        StoreEntryBytes(*packed, key.mBody.Length()) + (dense.IsNull() ? 0 : dense->GetBytes());
    if (bytes > mBudget)
        return 0;
    while (mBytes + bytes > mBudget && !mAges.empty())
        EvictOldest();
    Key kept;
    kept.mKind = key.mKind;
    kept.mBody.Assign(key.mBody.Data(), key.mBody.Length());
    std::memcpy(kept.mLinear, key.mLinear, sizeof kept.mLinear);
    kept.mPhaseX = key.mPhaseX;
    kept.mPhaseY = key.mPhaseY;
    kept.mHash = key.mHash;
    Entry entry;
    entry.mCoverage = packed;
    entry.mDense = dense;
    entry.mPixelX = pixelX;
    entry.mPixelY = pixelY;
    entry.mReach = reach;
    entry.mBytes = bytes;
    // The entry's place in the age list made before it is linked in, so that linking it
    // allocates only in the map's emplace; a low-memory message then waits for the entry to
    // be in place.
    std::list<const Key*> age(1, nullptr);
    const Linking linking(*this);
    const auto placed = mEntries.emplace(std::move(kept), std::move(entry)).first;
    age.front() = &placed->first;
    mAges.splice(mAges.begin(), age);
    placed->second.mAge = mAges.begin();
    mBytes += bytes;
    ++mCounts[key.mKind];
    return bytes;
}

void GprGlyphCoverageStore::EvictOldest() {
    const auto found = mEntries.find(*mAges.back());
    mAges.pop_back();
    if (found == mEntries.end())
        throw GException();
    mBytes -= found->second.mBytes;
    --mCounts[found->first.mKind];
    ++mEvictions;
    mEntries.erase(found);
}

void GprGlyphCoverageStore::Clear() {
    mAges.clear();
    mEntries.clear();
    mBytes = 0;
    mCounts[kOutline] = 0;
    mCounts[kShape] = 0;
}

void GprGlyphCoverageStore::Receive(int32_t id, const GEmptyMessage& /*message*/) {
    if (id != GAllocator::kLowMemoryMessageId || mEntries.empty())
        return;
    if (mLinking) {
        mClearPending = true;
        return;
    }
    Clear();
    GAllocator::Get().SetMemoryReleased(true);
}
