#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// One finding of the object syntax check: what is wrong and where inside the object.
class GAPDFObjectFinding {
public:
    // Message ids of the findings are this plus the code.
    static constexpr int32_t kMessageBase = 1001000;

    GAPDFObjectFinding() : mCode(0) {}
    GAPDFObjectFinding(int32_t code, const GTable<GBuffer>& location)
        : mCode(code), mLocation(location) {}

    int32_t GetCode() const { return mCode; }
    int32_t GetMessageID() const { return kMessageBase + mCode; }
    // The steps joined by single spaces, e.g. "1234 /Kids [2]".
    GBuffer GetLocation() const;
    const GTable<GBuffer>& GetLocationSteps() const { return mLocation; }

private:
    int32_t mCode;
    GTable<GBuffer> mLocation;
};
