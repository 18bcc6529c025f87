#pragma once

#include "visitors/marks/GORegistrationMarksSupport.h"

// Registration marks of eight centred crosses, two beside each corner of the trim box: one above
// or below it, one to its left or right. The set's positions hold the crosses of the search
// areas 4, 6, 2, 0, 5, 7, 3, 1 in that order.
class GOIllustratorRegistrationMarksSupport : public GORegistrationMarksSupport {
public:
    void SetSearchAreas(const GRectBase<double>& trim, const GRectBase<double>& media) override;
    bool IsMarkSizeInRange(double length) const override;
    bool IsLineWidthInRange(double width) const override;

    void FindMarks(std::vector<GORegistrationMarkSet>& out);
};
