#pragma once

#include "visitors/marks/GORegistrationMarksSupport.h"

// Registration marks of four crosses outside the middle of each side, not necessarily centred,
// drawn stroked or filled, sizes and places compared within 0.1.
class GOTomboRegistrationMarksSupport : public GORegistrationMarksSupport {
public:
    void SetSearchAreas(const GRectBase<double>& trim, const GRectBase<double>& media) override;
    bool IsMarkSizeInRange(double length) const override;
    bool IsLineWidthInRange(double width) const override;

    // 0 filled marks, 1 stroked marks.
    enum : int32_t { kFilledMarks = 0, kStrokedMarks = 1 };
    int32_t GetPaintMode() const { return mPaintMode; }
    void SetPaintMode(int32_t mode) { mPaintMode = mode; }

    void FindMarks(std::vector<GORegistrationMarkSet>& out);

private:
    int32_t mPaintMode = kFilledMarks;
};
