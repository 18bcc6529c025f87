/*
 * Opens font programs with FreeType and picks the implementation class that fits each face. The
 * Try functions open one face from a stream or file and report failure as a number. The Parse
 * functions turn every such failure into a null handle, while the Open functions turn it into an
 * exception. An opened face moves from holder to holder until an implementation takes it, so at
 * each step one object answers for it. Parsing looks at the file as a whole and may yield a
 * multiple master or collection object; the Open functions yield a single font or instance.
 */
#include "fonts/formats/GFFontLoader.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontCFFImp.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontOTFCFFImp.h"
#include "fonts/formats/GFFontTrueTypeImp.h"
#include "fonts/formats/GFFontType1Imp.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontCollectionImp.h"
#include "fonts/management/GFFontMMType1Imp.h"

#include FT_FONT_FORMATS_H
#include FT_MULTIPLE_MASTERS_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shares its value with FreeType's error for an unknown file format. A format FreeType does not
// recognise and a face refused here therefore both reach the kFormatNotSupported branch of the
// throwing openers.
constexpr int32_t kUnusableProgram = 2;

GFFontLoader* gLoader = nullptr;

// FreeType's file functions take a narrow C string, so the path is brought to its long native form
// and then encoded as UTF-8. Callers keep the returned string in a local while FreeType reads its
// c_str().
std::string NativeUtf8(const GPathName& path) {
    GString text;
    ToLongNativeString(path, text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

} // namespace

// Never returns null, so callers can hand the result straight to strcmp; a face without a format
// name gives "". Both bare CFF and OpenType with CFF outlines answer "cff", which is why
// CreateFontImp also asks whether the face is an sfnt. Formats not listed keep FreeType's own
// name.
const char* GFGetDriverName(FT_Face face) {
    const char* format = FT_Get_Font_Format(face);
    if (!format)
        return "";
    if (std::strcmp(format, "TrueType") == 0)
        return "truetype";
    if (std::strcmp(format, "CFF") == 0)
        return "cff";
    if (std::strcmp(format, "Type 1") == 0)
        return "type1";
    if (std::strcmp(format, "CID Type 1") == 0)
        return "t1cid";
    return format;
}

GFFontLoader::GFFontLoader() = default;
GFFontLoader::~GFFontLoader() = default;

// Only the two Type 1 drivers need their program read; for all others the answer is true at once.
bool GFFontLoader::IsSupportedFace(FT_Face face) {
    const char* driver = GFGetDriverName(face);
    const bool cidKeyed = std::strcmp(driver, "t1cid") == 0;
    if (!cidKeyed && std::strcmp(driver, "type1") != 0)
        return true;
    // A font that runs its own initialisation procedure instead of the standard one renders
    // differently elsewhere; FreeType does not say, so the program itself is read.
    return !GFReadType1ForeignRunInt(face, cidKeyed);
}

int32_t GFFontLoader::TryOpenFaceFromStream(GInStream& stream, int32_t faceIndex, GFFace& out) {
    const FT_Stream record = CreateFreeTypeStream(stream);
    FT_Open_Args args;
    std::memset(&args, 0, sizeof args);
    args.flags = FT_OPEN_STREAM;
    args.stream = record;
    FT_Face face = nullptr;
    const FT_Error error = FT_Open_Face(GetLibrary(), &args, faceIndex, &face);
    // No face came into being, so no GFFace will take the stream record over and it has to be
    // released here.
    if (error != 0) {
        DeleteFreeTypeStream(record);
        return error;
    }
    // From here the face and its stream record belong together in the holder, which also covers
    // the early return below. The out argument is assigned only once the face has been accepted,
    // so a refused program leaves it as it was.
    GFFace holder(face, record);
    if (!FT_IS_SCALABLE(face) || !IsSupportedFace(face))
        return kUnusableProgram;
    out = std::move(holder);
    return 0;
}

int32_t GFFontLoader::TryOpenFaceFromFile(const GPathName& path, int32_t faceIndex, GFFace& out) {
    GPathName target = path;
    // A shortcut is replaced by its target before opening, since FreeType would otherwise be given
    // the shortcut file itself.
    if (path.IsShortcut())
        path.ResolveShortcut(target);
    const std::string native = NativeUtf8(target);
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(GetLibrary(), native.c_str(), faceIndex, &face);
    if (error != 0)
        return error;
    GFFace holder(face, nullptr);
    if (!FT_IS_SCALABLE(face) || !IsSupportedFace(face))
        return kUnusableProgram;
    out = std::move(holder);
    return 0;
}

GFFace GFFontLoader::OpenFaceFromStream(GInStream& stream, int32_t faceIndex) {
    GFFace face;
    const int32_t error = TryOpenFaceFromStream(stream, faceIndex, face);
    if (error == kUnusableProgram)
        throw GFException(GFException::kFormatNotSupported);
    if (error != 0)
        throw GFFreeTypeException(error);
    return face;
}

GFFace GFFontLoader::OpenFaceFromFile(const GPathName& path, int32_t faceIndex) {
    GFFace face;
    const int32_t error = TryOpenFaceFromFile(path, faceIndex, face);
    if (error == kUnusableProgram)
        throw GFException(GFException::kFormatNotSupported);
    if (error != 0)
        throw GFFreeTypeException(error);
    return face;
}

// The driver name decides the class, and the face is moved only inside the chosen branch. By the
// last branch both Type 1 drivers have been dealt with, so IsSupportedFace answers true there and
// any other format becomes a plain GFFontImp.
GSharedObject<GFFontImp> GFFontLoader::CreateFontImp(GFFace&& face) {
    const char* driver = GFGetDriverName(face.Get());
    GSharedObject<GFFontImp> imp;
    if (std::strcmp(driver, "cff") == 0) {
        if (FT_IS_SFNT(face.Get()))
            imp = new GFFontOTFCFFImp(std::move(face));
        else
            imp = new GFFontCFFImp(std::move(face));
    } else if (std::strcmp(driver, "truetype") == 0) {
        imp = new GFFontTrueTypeImp(std::move(face));
    } else if (std::strcmp(driver, "type1") == 0 || std::strcmp(driver, "t1cid") == 0) {
        imp = new GFFontType1Imp(std::move(face));
    } else if (IsSupportedFace(face.Get())) {
        imp = new GFFontImp(std::move(face));
    }
    if (imp.IsNull())
        throw GFException(GFException::kUnknownFontError);
    return imp;
}

// Callers pass either a stream or a path and null for the other; without a stream the path is
// dereferenced, so both must not be null. Multiple master data is asked for first, then the number
// of faces, and only a file with neither becomes a single font.
GSharedObject<GFParsedStreamImp> GFFontLoader::MakeFileLevelImp(GFFace&& face, GInStream* stream,
                                                                const GPathName* path) {
    FT_Multi_Master master;
    if (FT_Get_Multi_Master(face.Get(), &master) == 0) {
        if (stream)
            return GSharedObject<GFParsedStreamImp>(new GFFontMMType1Imp(*stream, std::move(face)));
        return GSharedObject<GFParsedStreamImp>(new GFFontMMType1Imp(*path, std::move(face)));
    }
    if (face->num_faces > 1) {
        if (stream)
            return GSharedObject<GFParsedStreamImp>(
                new GFFontCollectionImp(*stream, std::move(face)));
        return GSharedObject<GFParsedStreamImp>(new GFFontCollectionImp(*path, std::move(face)));
    }
    return GSharedObject<GFParsedStreamImp>(CreateFontImp(std::move(face)).Get());
}

// A FreeType error and a refused face both come back as non-zero and give null. A GException
// thrown while the implementation is built gives null too; exceptions of other types still reach
// the caller.
GSharedObject<GFParsedStreamImp> GFFontLoader::ParseStream(GInStream& stream) {
    try {
        GFFace face;
        if (TryOpenFaceFromStream(stream, 0, face) != 0)
            return GSharedObject<GFParsedStreamImp>();
        return MakeFileLevelImp(std::move(face), &stream, nullptr);
    } catch (const GException&) {
        return GSharedObject<GFParsedStreamImp>();
    }
}

GSharedObject<GFParsedStreamImp> GFFontLoader::ParseFile(const GPathName& path) {
    try {
        GFFace face;
        if (TryOpenFaceFromFile(path, 0, face) != 0)
            return GSharedObject<GFParsedStreamImp>();
        return MakeFileLevelImp(std::move(face), nullptr, &path);
    } catch (const GException&) {
        return GSharedObject<GFParsedStreamImp>();
    }
}

// The first path must be the font program, because the others are attached to the face it opens.
// With a font program and one metrics file, the loop runs once, for index 1. An empty list gives
// null before paths[0] is touched.
GSharedObject<GFParsedStreamImp> GFFontLoader::ParseFiles(const GTable<GPathName>& paths) {
    if (paths.GetCount() == 0)
        return GSharedObject<GFParsedStreamImp>();
    try {
        GFFace face;
        if (TryOpenFaceFromFile(paths[0], 0, face) != 0)
            return GSharedObject<GFParsedStreamImp>();
        for (int32_t i = 1; i < paths.GetCount(); ++i) {
            const std::string native = NativeUtf8(paths[i]);
            if (FT_Attach_File(face.Get(), native.c_str()) != 0)
                return GSharedObject<GFParsedStreamImp>();
        }
        return MakeFileLevelImp(std::move(face), nullptr, &paths[0]);
    } catch (const GException&) {
        return GSharedObject<GFParsedStreamImp>();
    }
}

GSharedObject<GFFontImp> GFFontLoader::OpenFontFromStream(GInStream& stream, int32_t faceIndex) {
    return CreateFontImp(OpenFaceFromStream(stream, faceIndex));
}

GSharedObject<GFFontImp> GFFontLoader::OpenFontFromFile(const GPathName& path, int32_t faceIndex) {
    GSharedObject<GFFontImp> imp = CreateFontImp(OpenFaceFromFile(path, faceIndex));
    // Records the path as the caller gave it, even when a shortcut was followed to open the file.
    imp->SetPath(path);
    return imp;
}

GSharedObject<GFFontImp> GFFontLoader::OpenInstanceFromStream(GInStream& stream,
                                                              const GFDesignVector& design) {
    return CreateInstance(OpenFaceFromStream(stream, 0), design);
}

GSharedObject<GFFontImp> GFFontLoader::OpenInstanceFromFile(const GPathName& path,
                                                            const GFDesignVector& design) {
    GSharedObject<GFFontImp> imp = CreateInstance(OpenFaceFromFile(path, 0), design);
    imp->SetPath(path);
    return imp;
}

// Builds one coordinate per axis in the face's own axis order, which is the order FreeType
// expects, whatever the order of the design vector. The completed vector, defaults included, goes
// to the implementation, and the caller's vector stays unchanged.
GSharedObject<GFFontImp> GFFontLoader::CreateInstance(GFFace&& face, const GFDesignVector& design) {
    FT_MM_Var* variation = nullptr;
    const FT_Error error = FT_Get_MM_Var(face.Get(), &variation);
    if (error != 0)
        throw GFFreeTypeException(error);
    GFDesignVector instance = design;
    std::vector<FT_Long> coordinates;
    try {
        // emplace leaves an existing entry alone, so a value named by the caller wins over the
        // axis default. For an axis the caller left out, a default of 0x01900000 shifted right by
        // 16 adds 400. An axis without a name is looked up under "".
        for (FT_UInt i = 0; i < variation->num_axis; ++i) {
            const FT_Var_Axis& axis = variation->axis[i];
            const std::string name(axis.name ? axis.name : "");
            // Type 1 design values are whole numbers; FreeType hands the default as 16.16.
            const auto found = instance.emplace(name, static_cast<int32_t>(axis.def >> 16)).first;
            coordinates.push_back(found->second);
        }
    } catch (...) {
        // The axis description was allocated by FreeType and has no owning object, so it must be
        // released before an exception from the string, map or vector work goes on.
        FT_Done_MM_Var(GetLibrary(), variation);
        throw;
    }
    // The count is copied out first because the description is gone after the next line, while
    // setting the coordinates still needs it.
    const FT_UInt count = variation->num_axis;
    FT_Done_MM_Var(GetLibrary(), variation);
    const FT_Error set = FT_Set_MM_Design_Coordinates(face.Get(), count, coordinates.data());
    // FreeType's Type 1 driver answers -1 for coordinates the face already has.
    if (set != 0 && set != -1)
        throw GFFreeTypeException(set);
    return GSharedObject<GFFontImp>(new GFFontType1Imp(std::move(face), instance));
}

// The pointer is set only after the constructor has finished, so a throw leaves it null and the
// next call tries again.
GFFontLoader& GFGetFontLoader() {
    if (!gLoader)
        gLoader = new GFFontLoader();
    return *gLoader;
}

void GFReleaseFontLoader() {
    // Deleting a null pointer does nothing, so a release without prior use is harmless. Clearing
    // the pointer lets GFGetFontLoader make a new loader instead of returning the deleted one.
    delete gLoader;
    gLoader = nullptr;
}
