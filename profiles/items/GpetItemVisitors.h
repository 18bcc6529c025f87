#pragma once

#include <cstdint>

class GmProfile;
class GOVisitorBase;
class GOVisitorList;
class GpetProfileItem;

// The page box the general item names, which the page-geometry items build their visitors with.

// The page box (1 media to 5 bleed) that the profile's general item names for the page
// geometry: the media box unless the profile holds exactly one general item whose choice is
// one of the five boxes.
int32_t GeneralItemPageBox(const GmProfile& profile);

// The page-box change's transform code for a page-size fix: shrink to fit (6) when content is 0,
// else the anchor choice's corner (0 lower left 4, 1 lower right 5, 2 upper left 2, 3 upper
// right 3, 4 centre 1), 0 (content left in place) for any other anchor.
int32_t PageSizeFixTransform(int32_t content, int32_t anchor);
