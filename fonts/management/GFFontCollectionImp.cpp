/*
 * Keeps one font handle per face and fills the empty ones on demand. Init takes the face already
 * open, sizes the table from it and stores its font at its own index; GetFont opens any other face
 * when first asked and hands out the stored handle afterwards. A non-null mStream means reopening
 * from the stream, null means from the path.
 */
#include "fonts/management/GFFontCollectionImp.h"

#include "core/streams/GInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontCollectionImp::GFFontCollectionImp(GInStream& stream, GFFace&& face)
    : mStream(stream.Clone()) {
    if (!mStream)
        throw GFException(GFException::kNoData);
    try {
        Init(std::move(face));
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the cloned stream has to be
        // deleted here.
        delete mStream;
        throw;
    }
}

GFFontCollectionImp::GFFontCollectionImp(const GPathName& path, GFFace&& face)
    : mPath(path), mStream(nullptr) {
    Init(std::move(face));
}

GFFontCollectionImp::~GFFontCollectionImp() {
    delete mStream;
}

void GFFontCollectionImp::Init(GFFace&& face) {
    GFFace opened = std::move(face);
    // Count and index must be read before the face is moved into the loader below.
    const int32_t count = static_cast<int32_t>(opened->num_faces);
    // FreeType keeps a named-instance number in the bits above the low 16; the mask leaves the
    // face index, so 0x20001 gives 1.
    const int32_t index = static_cast<int32_t>(opened->face_index & 0xFFFF);
    mFaces.Reserve(count);
    for (int32_t i = 0; i < count; ++i)
        mFaces.Append(GFFont());
    GSharedObject<GFFontImp> imp = GFGetFontLoader().CreateFontImp(std::move(opened));
    if (!mPath.IsEmpty())
        imp->SetPath(mPath);
    if (index >= 0 && index < count)
        mFaces[index] = GFParsedStream(imp.Get());
}

GName GFFontCollectionImp::GetKind() const {
    return GFKinds::FontCollection();
}

bool GFFontCollectionImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontCollection() || GFParsedStreamImp::IsKindOf(kind);
}

GFFont GFFontCollectionImp::GetFont(int32_t face) {
    if (face < 0 || face >= mFaces.GetCount())
        throw GFException(GFException::kFontNotFound);
    GFFont& entry = mFaces[face];
    if (entry.IsEmpty()) {
        GFFontLoader& loader = GFGetFontLoader();
        GSharedObject<GFFontImp> imp = mStream ? loader.OpenFontFromStream(*mStream, face)
                                               : loader.OpenFontFromFile(mPath, face);
        entry = GFParsedStream(imp.Get());
    }
    return entry;
}
