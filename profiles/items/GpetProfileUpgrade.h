#pragma once

#include <cstdint>

class GmProfile;
class GpetProfileItem;

// The conversion of a profile of format version 2 (numbered legacy settings in "Data") into
// version 3.0 (categories 100 to 116 with their item records, the embedded action lists in
// category 113). It needs every item class, so it lives with them rather than with the profile.
//
// The category, list and item operations of the profile address the version-3 categories when
// the recorded major version is above 2 and the numbered settings otherwise: the steps record
// 3.0 around every such write and 2.0 around every legacy read; 3.0 stays only at the end.
// Nothing is caught: a failing step leaves the profile with the steps already done.

// True. The steps in order: the legacy settings are brought to their newest layout (a major
// version other than 2 throws GException 2450 first), the embedded action lists, the
// categories with their items; every "Data" key outside 100..116 goes; version 3.0;
// "IDWithinDatabase" and "LastChanged" leave the profile dictionary, "LastChanged2",
// "Password" and "LockState" leave "Info", whose "Creator" moves to "Description". An "Info"
// that is not a dictionary throws GAExWrongObjectType.
bool UpgradeFromVersion2(GmProfile& profile);
// Setting 1034 (on when it reads non-zero) becomes category 113's switch and goes; the arrays
// of settings 36101 and 36100 move to list kinds 1 and 0 of category 113.
void UpgradeEmbeddedActionLists(GmProfile& profile);
// Categories 115 and 114, then every category whose legacy switches read non-zero, are switched
// on and given one imported item of every type the item manager has for them; setting 1006 and
// the switches 1000 to 1035 go.
void UpgradeCategories(GmProfile& profile);
// Runs the item's legacy import: 1 stores one record, 2 stores one and asks again while the
// answer is 2; any other answer stores nothing. The repetition ends after 1000 instances.
void ImportLegacyItem(GmProfile& profile, int32_t category, GpetProfileItem& item);
// Writes the item into a new direct dictionary (decimal keys, typed values) appended to the
// category's "Items", and touches the profile.
void AppendItemRecord(GmProfile& profile, int32_t category, const GpetProfileItem& item);
