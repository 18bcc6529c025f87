#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The body the halftone-origin check and select share: three radio buttons on the method key,
// standing for the default origin (1), another one (0) and an origin compared with the one
// given (2), their texts in that order; below them, indented, "Halftone Origin", the comparison
// ("Predicate": 0 not equal, 1 equal), the origin pane (bound to "HTOX", "HTOY" and
// "CoordinateSystem") and the explanation, which are live only while the third button is
// checked. The buttons are named the key, "#" and the value they store. Binds the method, the
// comparison and the origin, in this order.
void BuildHalftoneOriginPane(GMOvVisitorPane* pane, const char* methodKey,
                             const int32_t (&radioTexts)[3]);
