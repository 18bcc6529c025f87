#pragma once

#include <cstdint>

class GFFont;
class GFParsedStreamImp;

// The fonts under a character check: while a font program is in the set, its own Unicode tables
// are bypassed, so that the check judges a text only by what the PDF font itself declares. There
// is no count: one Remove takes a font out however often it was added. Used by one thread.
class GFFontUseRegistry {
public:
    // The font's implementation, which is also the key for Remove; null for an empty handle.
    static const GFParsedStreamImp* Add(const GFFont& font);
    static void Remove(const GFParsedStreamImp* key);
    static bool Contains(const GFParsedStreamImp* imp);
    // Changes with every Add and Remove: answers cached from fonts' Unicode tables are stale
    // when the generation they were made in differs.
    static uint32_t Generation();
};
