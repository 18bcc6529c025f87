/*
 * Gives the shared side search its limits: marks from 8 to 90 long and lines from 0.1 to 2 wide,
 * ends included.
 */
#include "visitors/marks/GOTomboRegistrationMarksSupport.h"

void GOTomboRegistrationMarksSupport::SetSearchAreas(const GRectBase<double>& trim,
                                                     const GRectBase<double>& media) {
    SetSideAreas(trim, media, 90);
}

bool GOTomboRegistrationMarksSupport::IsMarkSizeInRange(double length) const {
    return length >= 8 && length <= 90;
}

bool GOTomboRegistrationMarksSupport::IsLineWidthInRange(double width) const {
    return width >= 0.1 && width <= 2;
}

void GOTomboRegistrationMarksSupport::FindMarks(std::vector<GORegistrationMarkSet>& out) {
    // The paint mode goes in as a flag, true when filled.
    FindSideSets(false, 0.1, mPaintMode == kFilledMarks, out);
}
