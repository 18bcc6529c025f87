#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibInfo.h"

#include <cstdint>
#include <functional>
#include <memory>

class GCColorLibraryImp;
class GPathName;

// Libraries are shared by the process-wide list and by the lists callers copy from it, on any
// thread that loads them, so the handle counts atomically; a library dies with its last handle.
using GCColorLibraryHandle = std::shared_ptr<GCColorLibraryImp>;
using GCColorLibraryPredicate = std::function<bool(const GCColorLibInfo&)>;

// One colour library, a named collection of named colours, over one of its file forms. Only the
// head of the file is read when the library is opened; the colours are read at the first request
// for them and kept. Reading the colours is not guarded: one thread at a time.
class GCColorLibraryImp {
public:
    virtual ~GCColorLibraryImp();

    virtual GString GetName() = 0;
    // In the current language, possibly empty.
    virtual GString GetLicenseText() = 0;
    virtual int32_t GetColorCount() = 0;
    // Throws GCSimpleException kInvalidColorLibrary when the colours are damaged; the library
    // then holds no colours and reads them afresh at the next request.
    virtual const GTable<GCColorLibInfo>& GetColors() = 0;
    virtual GCColorLibraryHandle Clone() = 0;
    // Removes every colour the predicate answers true for; the others keep their order.
    virtual void RemoveColors(const GCColorLibraryPredicate& predicate) = 0;

protected:
    GCColorLibraryImp() = default;
    GCColorLibraryImp(const GCColorLibraryImp&) = default;
    GCColorLibraryImp& operator=(const GCColorLibraryImp&) = delete;

    // From the last colour down, so that removing one never skips its neighbour.
    static void RemoveFrom(GTable<GCColorLibInfo>& colors,
                           const GCColorLibraryPredicate& predicate);
};

// The file-type id of binary colour-library files in the core's file-type table.
constexpr int32_t kGCBinaryColorLibraryFileType = 43;
// That type's extension, lower-cased ("oclbin"); empty while the file types are not started.
GString GetBinaryColorLibraryExtension();

// The binary form for a path with the extension of the binary colour-library file type (in any
// case, as the colour-library folder is walked), otherwise the text form. Throws
// GCSimpleException kInvalidColorLibrary for a damaged head, or the file stream's exception
// when the file cannot be read.
GCColorLibraryHandle OpenColorLibrary(const GPathName& path);
