#pragma once

#include <cstdint>

class GMOvVisitorPane;

// What the empty-page check, select and removal panes share: "Ignore graphic objects completely
// outside the" with the page box in one row ("IgnoreObjectsOutsidePageBox", "PageBox": media 1,
// crop 2, art 3, trim 4, bleed 5), then "Ignore paper-white and invisible objects"
// ("IgnoreWhiteAndInvisibleObjects"), under an optional title (0 for none). The page box stays
// enabled whatever the first box says. Adds the three handlers in that order.
void AddEmptyPageFields(GMOvVisitorPane* pane, int32_t titleText);
