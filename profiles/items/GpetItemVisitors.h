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
