#pragma once

#include "graphics/raster/Ress.h"
#include "graphics/raster/SimplePathInterface.h"

#include <cstdint>

namespace GraphicsTools {
class ScanConverter;

namespace Private {
class ScanEdgeTable;

// The sink at the end of a stroke: every line becomes a clipped coverage edge; FinishPath
// converts the table by the touched-pixels rule (nonzero) and unites the outcome into the
// region held. A failed edge sets status 3 and the path goes on; a RasPath never throws.
class RasPath : public SimplePathInterface {
public:
    static constexpr int32_t kStatusDone = 0;
    static constexpr int32_t kStatusOutOfMemory = 3;

    // Neither the table (prepared by the creator for the rows to paint) nor the converter is
    // owned.
    RasPath(ScanEdgeTable& table, ScanConverter& converter);
    ~RasPath() override;

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo() override;
    void ClosePath() override;
    void FinishPath() override;

    int32_t Status() const { return mStatus; }
    const int32_t* StatusAddress() const { return &mStatus; }
    const Ress& Region() const { return mRegion; }

private:
    // A device coordinate in fixed point, rounded half away from zero; false when it does not
    // fit in 32 bits.
    static bool ToFixed(double v, int32_t& fixed);
    void AddLine(int32_t x, int32_t y);

    ScanEdgeTable& mTable;
    ScanConverter& mConverter;
    int32_t mStatus;
    int32_t mStartX;
    int32_t mStartY;
    int32_t mCurrentX;
    int32_t mCurrentY;
    Ress mRegion;
};

} // namespace Private
} // namespace GraphicsTools
