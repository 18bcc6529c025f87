/*
 * Holds one open face for the name query and a source, stream copy or path, from which each
 * instance is opened anew. The constructor settles which source it is, and GetInstance tells them
 * apart by whether mStream is null.
 */
#include "fonts/management/GFFontMMType1Imp.h"

#include "core/streams/GInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontMMType1Imp::GFFontMMType1Imp(GInStream& stream, GFFace&& face)
    : mFace(std::move(face)), mStream(stream.Clone()) {
    // Nothing needs deleting on this throw: the clone is null, and mFace is destroyed as a
    // finished member.
    if (!mStream)
        throw GFException(GFException::kNoData);
}

GFFontMMType1Imp::GFFontMMType1Imp(const GPathName& path, GFFace&& face)
    : mFace(std::move(face)), mStream(nullptr), mPath(path) {}

GFFontMMType1Imp::~GFFontMMType1Imp() {
    delete mStream;
}

GName GFFontMMType1Imp::GetKind() const {
    return GFKinds::FontMMType1();
}

bool GFFontMMType1Imp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontMMType1() || GFParsedStreamImp::IsKindOf(kind);
}

GFFont GFFontMMType1Imp::GetInstance(const GFDesignVector& design) {
    GFFontLoader& loader = GFGetFontLoader();
    // FreeType sets design coordinates on the face itself, so instances sharing a face would
    // change each other; hence a fresh one each time.
    GSharedObject<GFFontImp> imp = mStream ? loader.OpenInstanceFromStream(*mStream, design)
                                           : loader.OpenInstanceFromFile(mPath, design);
    return GFFont(imp.Get());
}

void GFFontMMType1Imp::GetPostScriptName(GBuffer& name) const {
    // FreeType returns null for a face without a PostScript name.
    const char* text = mFace.IsNull() ? nullptr : FT_Get_Postscript_Name(mFace.Get());
    name = GBuffer(text ? text : "");
}
