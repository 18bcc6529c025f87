#pragma once

#include "fonts/formats/GFDesignVector.h"
#include "fonts/management/GFParsedStream.h"

class GBuffer;
class GFFont;
class GFFontMMType1Imp;

// A handle to a multiple-master Type 1 font, which hands out its instances as fonts.
class GFFontMMType1 : public GFParsedStream {
public:
    GFFontMMType1() = default;
    // 700026 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontMMType1(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700026 when of another kind.
    GFFontMMType1Imp* GetImp() const;

    // A new instance font at the design coordinates; axes the vector does not name take their
    // defaults, and the caller's vector stays as it is.
    GFFont& GetInstance(GFFont& out, const GFDesignVector& design) const;
    void GetPostScriptName(GBuffer& name) const;
};
