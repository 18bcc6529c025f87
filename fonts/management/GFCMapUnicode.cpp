/*
 * Ties a CMap handle to the code-to-Unicode kind whenever it is constructed or assigned.
 */
#include "fonts/management/GFCMapUnicode.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFCMapUnicode::GFCMapUnicode(const GFParsedStream& other) : GFCMap(other) {
    CheckOwnKind(GFKinds::CMapUnicode(), GFException::kCMapNotUnicode);
}

GFCMapUnicode::GFCMapUnicode(GInStream& stream) : GFCMap(stream) {
    CheckOwnKind(GFKinds::CMapUnicode(), GFException::kCMapNotUnicode);
}

void GFCMapUnicode::Assign(const GFParsedStream& other) {
    // Checked before the base assigns, so a rejected CMap never replaces the current one.
    CheckKind(other, GFKinds::CMapUnicode(), GFException::kCMapNotUnicode);
    GFCMap::Assign(other);
}
