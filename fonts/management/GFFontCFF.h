#pragma once

#include "fonts/management/GFFont.h"

class GBuffer;
class GFFontCFFImp;
class GFReport;

// A handle to a CFF font: a bare CFF program or an OpenType font with CFF outlines.
class GFFontCFF : public GFFont {
public:
    GFFontCFF() = default;
    // 700027 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontCFF(const GFParsedStream& other);
    explicit GFFontCFF(GInStream& stream);
    // Converts a Type 1 font to CFF (problems go to report) and holds a font over the result; a
    // CFF font is taken as it is. 700010 for an empty handle, 700022 when the conversion or the
    // writing fails, 700624 for any other kind or an empty result.
    GFFontCFF(const GFParsedStream& font, GFReport& report);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700027 when of another kind.
    GFFontCFFImp* GetImp() const;

    // The registry, ordering and supplement of a CID-keyed font; false for any other.
    bool GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement) const;
    bool IsCIDKeyed() const;
};
