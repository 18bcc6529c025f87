#pragma once

class GName;
template <typename T>
class GTable;

// The keys under which the value being processed sits, outermost first. File-backed
// dictionaries push each entry's key around the work on its value, so that a string can tell
// whether it is a signature's contents. One list for the process; used by one thread.
// `inSignature` tells whether the dictionary holding the entry is a signature dictionary: only
// a signature's contents are left in clear, an annotation's Contents is enciphered as usual.
void PushKeyPath(const GName& key, bool inSignature = false);
// Nothing when the path is empty.
void PopKeyPath();
const GTable<GName>& GetKeyPath();
// Whether the innermost key belongs to a signature dictionary; false when the path is empty.
bool IsKeyPathInSignature();
