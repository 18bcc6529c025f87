#pragma once

#include <cstdint>

class GPathName;
class QMimeData;
template <typename T>
class GTable;

// Lists of files carried through drag and drop: the program's own string table under
// "ostrivo/filetable" for drags between its views, the standard URI list for files from outside.
constexpr const char* kFileTableMimeType = "ostrivo/filetable";
constexpr const char* kUriListMimeType = "text/uri-list";
// A drop payload beyond this is refused unread: no list of files comes near it, and a hostile
// drag source must not make the program take unbounded memory.
constexpr int32_t kMaxDropPayloadBytes = 16 * 1024 * 1024;

// New data for a drag (owned by the caller): the paths in order, each once.
QMimeData* MakeFileTableMimeData(const GTable<GPathName>& paths);

// Empties out, then reads it from the file table when the data offers one, else from the URI
// list (a URL that names no local file gives an empty path); true when either was there. A
// payload over the size limit, or a file table of an odd number of bytes (no UTF-16 text),
// answers false with out empty.
bool ReadDroppedFiles(const QMimeData& data, GTable<GPathName>& out);
