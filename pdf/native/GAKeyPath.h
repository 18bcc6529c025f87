#pragma once

class GName;
template <typename T>
class GTable;

// The keys under which the value being processed sits, outermost first. File-backed
// dictionaries push each entry's key around the work on its value, so that a string can tell
// whether it is a signature's contents. One list for the process; used by one thread.
void PushKeyPath(const GName& key);
// Nothing when the path is empty.
void PopKeyPath();
const GTable<GName>& GetKeyPath();
