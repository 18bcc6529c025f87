#pragma once

// Kept apart from the toolkit's headers, whose "slots" keyword the core's containers cannot meet.
namespace uitest {

// Preferences in memory at the per-user and shared levels where the program registered none, so
// that a choice such as the length unit can be stored and read back.
void UseMemoryPreferencesWhereMissing();

} // namespace uitest
