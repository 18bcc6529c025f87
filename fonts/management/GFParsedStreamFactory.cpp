/*
 * Turns paths or a stream into a parsed implementation, trying the font loader first and, for a
 * single path or a stream, the CMap reader next. A GException raised while reading is caught and
 * leaves a null holder. OrUnknown then puts a bare implementation in its place, so there is an
 * object to record the paths on.
 */
#include "fonts/management/GFParsedStreamFactory.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFParsedStreamImp.h"

namespace {

using ImpHandle = GSharedObject<GFParsedStreamImp>;

ImpHandle OrUnknown(const ImpHandle& imp) {
    return imp.IsNull() ? ImpHandle(new GFParsedStreamImp()) : imp;
}

bool IsUsablePath(const GPathName& path) {
    return !path.IsEmpty() && path.IsFileNoThrow();
}

// A font, else a CMap: made whole, or only its identity read into cmap (and null returned) when
// cmap is given.
ImpHandle ReadPath(const GPathName& path, GFCMapReader::Identity* cmap) {
    // Fetched outside the try block, so a failure to get the loader reaches the caller and does
    // not become an "Unknown" result.
    GFFontLoader& loader = GFGetFontLoader();
    ImpHandle imp;
    if (IsUsablePath(path)) {
        try {
            imp = loader.ParseFile(path);
            // Reached with null only when the loader found no font. If the identity is then read,
            // null is returned at once and no path is recorded; if not, the path ends as
            // "Unknown".
            if (imp.IsNull() && cmap) {
                if (loader.GetCMapReader().ReadFileIdentity(path, *cmap))
                    return ImpHandle();
            } else if (imp.IsNull()) {
                imp = ImpHandle(loader.GetCMapReader().ReadFile(path).Get());
            }
        } catch (const GException&) {
            imp = ImpHandle();
        }
    }
    imp = OrUnknown(imp);
    imp->SetPath(path);
    return imp;
}

} // namespace

namespace GFParsedStreamFactory {

ImpHandle CreateFromPaths(const GTable<GPathName>& paths) {
    // A single path takes the route that also tries a CMap; a longer list is tried only as a font.
    if (paths.GetCount() == 1)
        return CreateFromPath(paths[0]);
    GFFontLoader& loader = GFGetFontLoader();
    ImpHandle imp;
    // An empty list, or one unusable path among several, skips parsing. With three paths and the
    // second missing, the loader is not called, yet the result records all three.
    bool usable = paths.GetCount() > 0;
    for (int32_t i = 0; usable && i < paths.GetCount(); ++i)
        usable = IsUsablePath(paths[i]);
    if (usable) {
        try {
            imp = loader.ParseFiles(paths);
        } catch (const GException&) {
            imp = ImpHandle();
        }
    }
    imp = OrUnknown(imp);
    imp->SetPaths(paths);
    return imp;
}

ImpHandle CreateFromPath(const GPathName& path) {
    return ReadPath(path, nullptr);
}

ImpHandle CreateFromPathUnlessCMap(const GPathName& path, GFCMapReader::Identity& cmap) {
    return ReadPath(path, &cmap);
}

ImpHandle CreateFromStream(GInStream& stream) {
    GFFontLoader& loader = GFGetFontLoader();
    ImpHandle imp;
    try {
        imp = loader.ParseStream(stream);
        if (imp.IsNull())
            imp = ImpHandle(loader.GetCMapReader().Read(stream).Get());
    } catch (const GException&) {
        imp = ImpHandle();
    }
    // A stream brings no paths to record, so the base IsEqual gives false for such a result.
    return OrUnknown(imp);
}

} // namespace GFParsedStreamFactory
