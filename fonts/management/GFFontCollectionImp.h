#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "fonts/formats/GFFace.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStreamImp.h"

#include <cstdint>

class GInStream;

// A file of several faces. Only the face opened with the file is parsed at once; the others
// open on first request, from the file or from the collection's own copy of the stream, so the
// caller's stream may go after opening. Not a "Font": its faces are.
class GFFontCollectionImp : public GFParsedStreamImp {
public:
    // Take the open face over (the factory opens face 0).
    GFFontCollectionImp(GInStream& stream, GFFace&& face);
    GFFontCollectionImp(const GPathName& path, GFFace&& face);
    ~GFFontCollectionImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;

    int32_t GetFontCount() const { return mFaces.GetCount(); }
    // 700021 outside [0, face count); FreeType errors of opening pass on, leaving the entry
    // empty for a later try.
    GFFont GetFont(int32_t face);

private:
    void Init(GFFace&& face);

    GTable<GFFont> mFaces;
    GPathName mPath;
    GInStream* mStream;
};
