#pragma once

#include "core/text/GName.h"

// The kind keys of parsed streams, interned on first use and compared by identity.
namespace GFKinds {
const GName& Unknown();
const GName& Font();
const GName& FontCFF();
const GName& FontOTFCFF();
const GName& FontTrueType();
const GName& FontType1();
const GName& FontCollection();
const GName& FontMMType1();
const GName& CMap();
const GName& CMapCID();
const GName& CMapUnicode();
} // namespace GFKinds
