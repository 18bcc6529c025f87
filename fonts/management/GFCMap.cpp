#include "fonts/management/GFCMap.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFCMap::GFCMap(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::CMap(), GFException::kCMapNotSupported);
}

GFCMap::GFCMap(GInStream& stream) : GFParsedStream(stream) {
    CheckOwnKind(GFKinds::CMap(), GFException::kCMapNotSupported);
}

void GFCMap::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::CMap(), GFException::kCMapNotSupported);
    GFParsedStream::Assign(other);
}
