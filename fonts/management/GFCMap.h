#pragma once

#include "fonts/management/GFParsedStream.h"

#include <cstdint>

class GBuffer;
class GFCMapImp;

// A handle to a CMap.
class GFCMap : public GFParsedStream {
public:
    GFCMap() = default;
    // 700041 when the other is not empty and of another kind (the base's checks first).
    explicit GFCMap(const GFParsedStream& other);
    explicit GFCMap(GInStream& stream);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700041 when of another kind.
    GFCMapImp* GetImp() const;

    void GetName(GBuffer& name) const;
    // 0 horizontal, 1 vertical.
    int32_t GetWritingMode() const;
    // The name of the CMap this one uses; false when it uses none.
    bool GetUseCMapName(GBuffer& name) const;
    // Makes the parent the CMap this one uses; 700044 when the two map to different things
    // (CIDs and Unicode).
    void SetUseCMap(const GFCMap& parent);
};
