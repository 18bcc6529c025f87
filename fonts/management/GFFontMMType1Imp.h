#pragma once

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFDesignVector.h"
#include "fonts/formats/GFFace.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStreamImp.h"

class GInStream;

// A multiple master Type 1 font: one design space, from which every request makes a new
// instance font. Not a "Font" itself. It reopens the font for each instance, from the file or
// from its own copy of the stream, so the caller's stream may go after opening.
class GFFontMMType1Imp : public GFParsedStreamImp {
public:
    // Take the open face (face 0) over.
    GFFontMMType1Imp(GInStream& stream, GFFace&& face);
    GFFontMMType1Imp(const GPathName& path, GFFace&& face);
    ~GFFontMMType1Imp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;

    // A new Type 1 font at those design coordinates, the axes the vector does not name at their
    // defaults. Errors of opening and of FreeType's multiple master calls pass on.
    GFFont GetInstance(const GFDesignVector& design);
    // Empty when the face has none.
    void GetPostScriptName(GBuffer& name) const;

private:
    GFFace mFace;
    GInStream* mStream;
    GPathName mPath;
};
