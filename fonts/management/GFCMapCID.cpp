#include "fonts/management/GFCMapCID.h"

#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

#include <string>

GFCMapCID::GFCMapCID(const GFParsedStream& other) : GFCMap(other) {
    CheckOwnKind(GFKinds::CMapCID(), GFException::kCMapNotCID);
}

GFCMapCID::GFCMapCID(GInStream& stream) : GFCMap(stream) {
    CheckOwnKind(GFKinds::CMapCID(), GFException::kCMapNotCID);
}

void GFCMapCID::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::CMapCID(), GFException::kCMapNotCID);
    GFCMap::Assign(other);
}

bool GFCMapCID::IsUnicodeCoded() const {
    if (IsEmpty())
        return false;
    GBuffer name;
    GetName(name);
    const std::string text = GBuffer::ToStdString(name);
    return text.find("-UCS2-") != std::string::npos || text.find("-UTF16-") != std::string::npos;
}
