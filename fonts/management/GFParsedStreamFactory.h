#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFCMapReader.h"

class GFParsedStreamImp;
class GInStream;
class GPathName;

// The front through which handles are built from files and streams: a font first (through the
// font loader), then a CMap program (through the loader's CMap reader). Never null and never
// raising for unreadable input: what cannot be read gives a bare implementation of kind "Unknown".
// The paths are recorded on the result. Only a failure to start FreeType itself propagates.
namespace GFParsedStreamFactory {
GSharedObject<GFParsedStreamImp> CreateFromPaths(const GTable<GPathName>& paths);
GSharedObject<GFParsedStreamImp> CreateFromPath(const GPathName& path);
// As CreateFromPath, except that of a CMap program only its identity is read, into cmap, and the
// result is null: a file search needs no more of the many CMaps a machine holds.
GSharedObject<GFParsedStreamImp> CreateFromPathUnlessCMap(const GPathName& path,
                                                          GFCMapReader::Identity& cmap);
GSharedObject<GFParsedStreamImp> CreateFromStream(GInStream& stream);
} // namespace GFParsedStreamFactory
