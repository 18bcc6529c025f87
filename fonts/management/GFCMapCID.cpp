#include "fonts/management/GFCMapCID.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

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
