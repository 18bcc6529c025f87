/*
 * Supplies the size limits for centred side marks and leaves the area layout and the search to
 * helpers of the base class.
 */
#include "visitors/marks/GOCenterRegistrationMarksSupport.h"

void GOCenterRegistrationMarksSupport::SetSearchAreas(const GRectBase<double>& trim,
                                                      const GRectBase<double>& media) {
    SetSideAreas(trim, media, 60);
}

// Both ends count: 8 and 60 pass, 60.1 fails.
bool GOCenterRegistrationMarksSupport::IsMarkSizeInRange(double length) const {
    return length >= 8 && length <= 60;
}

bool GOCenterRegistrationMarksSupport::IsLineWidthInRange(double width) const {
    return width >= 0.1 && width <= 2;
}

void GOCenterRegistrationMarksSupport::FindMarks(std::vector<GORegistrationMarkSet>& out) {
    FindSideSets(true, 0.002, false, out);
}
