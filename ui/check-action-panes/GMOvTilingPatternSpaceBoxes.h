#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The boxes of the tiling-pattern panes: the objects painted with a pattern (fill, stroke,
// image), then, after a line, the kinds of pattern (coloured, uncoloured). Box i reads the text
// firstTextId + i and is bound to the bool setting of the prefix followed by "Fill", "Stroke",
// "Image", "ByColored" or "ByUncolored".
void BuildTilingPatternSpaceBoxes(GMOvVisitorPane* pane, int32_t firstTextId,
                                  const char* keyPrefix);
