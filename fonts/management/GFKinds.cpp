/*
 * Defines the accessors of the kind keys through one macro, each returning a reference to its own
 * single name object.
 */
#include "fonts/management/GFKinds.h"

// The name is a local static, built at the first call, so a key is ready even for code that runs
// while other globals are still being initialised.
#define GF_KIND(function, text)                                                                    \
    const GName& function() {                                                                      \
        static const GName name(text);                                                             \
        return name;                                                                               \
    }

namespace GFKinds {
GF_KIND(Unknown, "Unknown")
GF_KIND(Font, "Font")
GF_KIND(FontCFF, "FontCFF")
GF_KIND(FontOTFCFF, "FontOTFCFF")
GF_KIND(FontTrueType, "FontTrueType")
GF_KIND(FontType1, "FontType1")
GF_KIND(FontCollection, "FontCollection")
GF_KIND(FontMMType1, "FontMMType1")
GF_KIND(CMap, "CMap")
GF_KIND(CMapCID, "CMapCID")
GF_KIND(CMapUnicode, "CMapUnicode")
} // namespace GFKinds
