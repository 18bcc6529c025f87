#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/formats/GFDesignVector.h"
#include "fonts/formats/GFFace.h"
#include "fonts/formats/GFFreeTypeLibrary.h"

#include <cstdint>

class GFFontImp;
class GFParsedStreamImp;
class GInStream;
class GPathName;

// Turns font programs into implementations. Opening answers by FreeType's driver: OpenType with
// CFF outlines, bare CFF, TrueType (also the faces of collections), Type 1 and CID-keyed Type 1,
// and any other scalable format as a plain font; a file of several faces becomes a collection
// that opens its further faces here on demand, a multiple master Type 1 font one that makes its
// instances here. A Type 1 font whose Private dictionary names its own RunInt procedure is
// refused like any unusable program.
//
// Every face has exactly one owner, and implementations must go before the loader.
class GFFontLoader {
public:
    GFFontLoader();
    ~GFFontLoader();
    GFFontLoader(const GFFontLoader&) = delete;
    GFFontLoader& operator=(const GFFontLoader&) = delete;

    // Face 0's implementation, or null for anything that is no usable font; never throws for
    // the program's content.
    GSharedObject<GFParsedStreamImp> ParseStream(GInStream& stream);
    GSharedObject<GFParsedStreamImp> ParseFile(const GPathName& path);
    // The main file first, then its metrics files; null when any of them fails.
    GSharedObject<GFParsedStreamImp> ParseFiles(const GTable<GPathName>& paths);

    // One face. GFException 700022 for a format FreeType does not know or a face that is not a
    // usable scalable font, GFFreeTypeException for other FreeType errors, 700000 when no
    // implementation results.
    GSharedObject<GFFontImp> OpenFontFromStream(GInStream& stream, int32_t face);
    // The same, with the path recorded on the implementation.
    GSharedObject<GFFontImp> OpenFontFromFile(const GPathName& path, int32_t face);

    // A new instance of the multiple master font in face 0 at the design vector (copied; axes it
    // does not name take their defaults). Opening errors as above; GFFreeTypeException when the
    // face has no multiple master data or refuses the coordinates.
    GSharedObject<GFFontImp> OpenInstanceFromStream(GInStream& stream,
                                                    const GFDesignVector& design);
    GSharedObject<GFFontImp> OpenInstanceFromFile(const GPathName& path,
                                                  const GFDesignVector& design);

    // The implementation for an open face, by its driver; takes the face over.
    GSharedObject<GFFontImp> CreateFontImp(GFFace&& face);

    FT_Library GetLibrary() const { return mLibrary.Get(); }
    // The process's one CMap reader, asked for what is no font.
    GFCMapReader& GetCMapReader() { return mCMapReader; }

private:
    GFFace OpenFaceFromStream(GInStream& stream, int32_t face);
    GFFace OpenFaceFromFile(const GPathName& path, int32_t face);
    // 0 with the face, 2 for a program that is no usable font, or FreeType's error.
    int32_t TryOpenFaceFromFile(const GPathName& path, int32_t face, GFFace& out);
    int32_t TryOpenFaceFromStream(GInStream& stream, int32_t face, GFFace& out);
    static bool IsSupportedFace(FT_Face face);
    GSharedObject<GFFontImp> CreateInstance(GFFace&& face, const GFDesignVector& design);
    GSharedObject<GFParsedStreamImp> MakeFileLevelImp(GFFace&& face, GInStream* stream,
                                                      const GPathName* path);

    GFFreeTypeLibrary mLibrary;
    // Goes before the library.
    GFCMapReader mCMapReader;
};

// The process's loader, made on first use (a FreeType failure throws and keeps nothing).
GFFontLoader& GFGetFontLoader();
// Ends the loader at the font layer's end; a later use makes a fresh one.
void GFReleaseFontLoader();

// The driver that opened a face: "truetype", "cff", "type1", "t1cid", or another name.
const char* GFGetDriverName(FT_Face face);
