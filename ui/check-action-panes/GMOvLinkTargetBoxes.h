#pragma once

#include <cstdint>

class GMOvVisitorPane;
class GvvCheckBoxWithVariable;

// The column of the link panes: the sentence, then "Files" (bit 1), "Applications" (2) and
// "Web pages" (4), the boxes of one bit-set setting under the key; targets receives the boxes.
void BuildLinkTargetBoxes(GMOvVisitorPane* pane, int32_t labelId, const char* key,
                          GvvCheckBoxWithVariable* (&targets)[3]);
