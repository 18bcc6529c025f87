#pragma once

#include <cstdint>

class GmProfile;
class GOVisitorBase;
class GOVisitorList;
class GpetProfileItem;

// What the items share when they build their visitors.

// Appends a check visitor with the item's log level and sign-off flag.
void AddItemCheckVisitor(const GpetProfileItem& item, GOVisitorBase* check, GOVisitorList& out);

// Appends a change or remove visitor that reports its changes only when asked to.
void AddItemFixVisitor(GOVisitorBase* fix, bool report, GOVisitorList& out);

// The page box (1 media to 5 bleed) that the profile's general item names for the page
// geometry: the media box unless the profile holds exactly one general item whose choice is
// one of the five boxes.
int32_t GeneralItemPageBox(const GmProfile& profile);
