#pragma once

#include <cstdint>

// The counted start and end of the profile and action-list model: the first start brings up
// the document model, keeps the format version of new profiles and registers the texts of the
// variable-binding reader (17000, 17001) and of the restrictions (15000-15104); only the last
// end takes the model down. Main thread only.
bool GmLibraryStartup(int32_t major, int32_t minor);
void GmLibraryShutdown();
// The version given to the first start.
void GmGetDefaultProfileVersion(int32_t& major, int32_t& minor);
