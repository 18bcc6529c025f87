#pragma once

#include "visitors/marks/GORegistrationMarksSupport.h"

// Registration marks of four crosses centred on their lines, one outside the middle of each side of
// the trim box.
class GOCenterRegistrationMarksSupport : public GORegistrationMarksSupport {
public:
    void SetSearchAreas(const GRectBase<double>& trim, const GRectBase<double>& media) override;
    bool IsMarkSizeInRange(double length) const override;
    bool IsLineWidthInRange(double width) const override;

    void FindMarks(std::vector<GORegistrationMarkSet>& out);
};
