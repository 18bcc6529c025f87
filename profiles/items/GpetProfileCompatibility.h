#pragma once

#include <cstdint>

class GString;
class GmProfile;
template <typename T>
class GTable;

// What the editor, the Veriform check and the profile comparison ask of a profile before they
// trust it: whether this system reads and edits it without loss, whether an older one can be
// brought up to date, whether it restricts the general PDF-standards category and which
// variables it depends on. Plain functions over the profile; they keep no state.

// The newest format this system reads and writes.
constexpr int32_t kNewestProfileMajor = 4;
constexpr int32_t kNewestProfileMinor = 0;

// Major version 3 or 4.
bool IsCurrentFormat(const GmProfile& profile);
// Major 3 and 4 are current already; major 2 runs the version-2 conversion and answers its
// result (its exceptions reach the caller); major 1 and any other never upgrade.
bool UpgradeToCurrentFormat(GmProfile& profile);
// Whether every category and item is known here, so that editing loses nothing. allCategories:
// examine switched-off categories too. noGeneralRestrictions: category 100 must not be
// restricted (none or only the "not restricted" entry).
bool IsReadable(GmProfile& profile, bool allCategories, bool noGeneralRestrictions);
// Gives every category from 100 to 113 that has no restriction entry the entry -1.
void AddDefaultRestrictionEntries(GmProfile& profile);
// Category 100 has restriction entries other than the single entry -1.
bool HasGeneralRestrictions(const GmProfile& profile);
// Version 4 on, and the category has an entry of that id.
bool HasRestrictionEntry(const GmProfile& profile, int32_t category, int32_t id);
// The variable the entry's "Enabled" is bound to; empty without an entry or a binding. A
// "Variables" value the binding reader refuses throws its exception.
void GetEntryEnablingVariable(const GmProfile& profile, int32_t category, int32_t id, GString& out);
// Appends the names of every variable the profile's active items and embedded action lists use;
// a name may appear several times. Nothing below version 3.
void CollectUsedVariables(GmProfile& profile, GTable<GString>& out);
bool UsesVariables(GmProfile& profile);
// The two items every new profile starts with: the colour-management item in category 114 and
// the general item in category 115, both switched on.
void InitNewProfile(GmProfile& profile);
// A profile item's comparison choice as the visitors' operator code; other choices leave the
// code as the caller preset it.
void ItemComparatorToCode(int32_t choice, int32_t& code);
