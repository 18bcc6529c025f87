#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The rows of the panes that compare the rotation of objects with an angle: the lead text with
// the comparison popup, the angle in degrees, and the boxes that normalize angles to 0-45
// degrees and ignore aligned objects; bound to "Angle", "CompareRotation", "NormalizeTo_0_45"
// and "IgnoreAligned".
void BuildRotationComparisonRows(GMOvVisitorPane* pane, int32_t leadTextId);
