#pragma once

#include <cstdint>

class GBuffer;
class GDate;
class GPathName;
class GString;

// Queries of the disk that the entries make. None of them throws: a failure gives the answer
// stated for it.

// The MD5 digest of the file as 32 lowercase hexadecimal digits; empty for an empty or relative
// path, a missing file and a read failure. A link file may name any path, so only a regular file
// is read, and it is opened without blocking: a FIFO or a device never stalls the caller.
void ComputeFileChecksum(const GPathName& path, GBuffer& out);
// The current user's read right on an existing file or folder; false otherwise.
bool CanReadPath(const GPathName& path);
// The current user's read right on the path, without looking whether it exists first.
bool CanReadFolder(const GPathName& path);
// The last-write date of the file; false (date unchanged) when it cannot be read.
bool ReadLastWriteDate(const GPathName& path, GDate& date);
// The date of 1 January 1901, 12:00:00, that stands for "no date" in the entries.
GDate NoFileDate();
// "Report" becomes "Report (2)", "Report (2)" becomes "Report (3)"; with a nonzero maximum the
// kept part is shortened so that the whole fits.
GString NextCopyName(const GString& text, int32_t maxUnits);
// A regular file (links followed): the only kind of file the database opens.
bool IsRegularFile(const GPathName& path);
