#pragma once

#include "fonts/management/GFFont.h"

#include <cstdint>

class GBuffer;
class GFFontType1Imp;
class GInStream;

// A handle to a Type 1 font.
class GFFontType1 : public GFFont {
public:
    GFFontType1() = default;
    // 700024 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontType1(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700024 when of another kind.
    GFFontType1Imp* GetImp() const;

    // Length1, Length2 and Length3 of a binary Type 1 program (as NewProgramStream hands it
    // out); 0 for a program without an eexec section, whose lengths stay untouched.
    static int32_t GetSegmentLengths(GInStream& program, int32_t& length1, int32_t& length2,
                                     int32_t& length3);
    bool GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement) const;
    bool IsCIDKeyed() const;
    bool IsMultipleMaster() const;
};
