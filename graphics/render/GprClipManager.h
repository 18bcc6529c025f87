#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOClippingObject;
class GprRenderLimits;
class GprScanlines;

// Turns the clips of the objects a blender paints into coverage on its band: caches one
// coverage per nesting level, keeps the stack of enclosing coverages (the band at the bottom,
// then the bounds of the groups and forms entered) and recycles one coverage through its spare
// slot. Lives as long as its blender (one band).
class GprClipManager {
public:
    using Coverage = GSharedObject<GprScanlines>;
    using Clip = GSharedObject<GOClippingObject>;

    // The option bytes are borrowed; the first is the missing-glyph tolerance of text clips. The
    // render limits the vertices of clip outlines count towards are borrowed too (null: none).
    GprClipManager(const GMatrix& deviceMatrix, const GRectBase<int32_t>& band,
                   const uint8_t* options, int32_t antiAliasing, GprRenderLimits* limits = nullptr);
    virtual ~GprClipManager();
    GprClipManager(const GprClipManager&) = delete;
    GprClipManager& operator=(const GprClipManager&) = delete;

    // A clip outline of that many vertices is made: inside tiling cells it counts towards the
    // vertices they may paint (GprRenderLimits::CountPathVertices).
    void CountClipVertices(int64_t vertices);
    // The coverage an object with that clip (null: none) may paint.
    void GetClipCoverage(GOClippingObject* clip, Coverage& coverage);
    void PushCoverage(const Coverage& coverage);
    // Removes the top entry and the cached pairs above the new depth; answers the new depth.
    int32_t PopCoverage();
    void SetCurrent(GOClippingObject* clip, const Coverage& coverage);
    // The current coverage when clip is the current clip, else null.
    Coverage GetCoverageIfCurrent(const GOClippingObject* clip) const;
    // The spare coverage (the manager then holds none), or a new empty one.
    Coverage TakeSpare();
    // A new empty coverage of the manager's flavour.
    Coverage NewCoverage() const;

    const GMatrix& GetDeviceMatrix() const { return mDeviceMatrix; }
    const GRectBase<int32_t>& GetBand() const { return mBand; }
    bool ToleratesMissingGlyphs() const { return mOptions[0] != 0; }
    int32_t GetAntiAliasing() const { return mAntiAliasing; }
    int32_t GetStackDepth() const { return mStack.GetCount(); }
    // The band's whole coverage at the bottom is made when first asked for: a level that paints
    // nothing (a blank page, a manager under a swapped-in coverage) never sweeps its rows.
    const Coverage& GetStackTop() const {
        if (mWholeBandPending && mStack.GetCount() == 1)
            MakeWholeBand();
        return mStack[mStack.GetCount() - 1];
    }
    int32_t GetCacheCount() const { return mCache.GetCount(); }
    // Whether the band's whole coverage has been made (when not deferred, at once).
    bool IsWholeBandMade() const { return !mWholeBandPending; }

    // Test hook: the band's whole coverage made on first use (on, the default) or as the manager
    // is made (off, as before).
    static void SetWholeBandDeferred(bool on);
    static bool IsWholeBandDeferred();

private:
    void MakeWholeBand() const;

    static bool sWholeBandDeferred;

    struct CachePair {
        Clip clip;
        Coverage coverage;
    };

    Clip mCurrentClip;
    Coverage mCurrentCoverage;
    mutable GTable<Coverage> mStack; // the bottom entry null while the whole band is pending
    GTable<CachePair> mCache;
    GMatrix mDeviceMatrix;
    GRectBase<int32_t> mBand;
    Coverage mSpare;
    uint8_t mOptions[2];
    int32_t mAntiAliasing;
    GprRenderLimits* mLimits = nullptr;
    mutable bool mWholeBandPending = false;
};
