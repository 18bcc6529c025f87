#pragma once

#include <cstdint>

class GPathName;
class GString;

// The regular file that name names inside folder, for data that a document keeps in files of
// its own: name must be relative and hold no ".." piece, links are followed before the test, so
// that neither can lead out of the folder, and the file holds at most maxSize bytes. False (and
// out emptied) when there is no such file.
bool ResolveExternalFileInside(const GPathName& folder, const GString& name, int64_t maxSize,
                               GPathName& out);
