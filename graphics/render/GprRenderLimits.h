#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>

// What one band's rendering may hold and do, shared by the blender of the band and its nested
// blenders: raster values alive at a time (four times the band budget above what was alive
// when the band began), tiling cells per painted coverage (nested cells included) and the
// depth of nested renderings. A hostile page that asks for more (an XStep of 1e-6, masks
// within groups within cells without end) ends the band with GprSimpleException 16002.
class GprRenderLimits : public GRefCount {
public:
    static constexpr int32_t kPageTooComplex = 16002;
    static constexpr int64_t kLiveValueLimit = 4 * 20971520LL;
    static constexpr int64_t kCellLimit = 1 << 20;
    static constexpr int32_t kNestingLimit = 64;

    GprRenderLimits();
    ~GprRenderLimits() override;

    // Raises 16002 when the rasters alive now hold more than the limit above the baseline.
    void CheckLiveValues() const;

    // A painted coverage starts its cells; only the outermost one resets the count.
    void BeginCells();
    void EndCells();
    // One more cell; raises 16002 beyond the limit.
    void CountCell();

    // A nested rendering starts and ends; raises 16002 beyond the depth limit.
    void EnterNested();
    void LeaveNested() { --mNesting; }

    int64_t GetCellCount() const { return mCells; }

private:
    int64_t mBaseline;
    int64_t mCells;
    int32_t mCellScopes;
    int32_t mNesting;
};
