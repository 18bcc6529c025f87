#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"

class GOColorSpaceResource;
class GOPage;

// The inks a page's marks are drawn for: the colorant names its objects use, cleaned of what is
// no ink, in press order, each with its full-strength colour from the page's own colour spaces.

using GOVSeparationNameList = GTable<GBuffer>;
// Colorant name to the space that defines it, for one page's drawing.
using GOVSeparationSpaces = GDict<GBuffer, GSharedObject<GOColorSpaceResource>>;

// Whether two colorant names stand for one ink: equal bytes, or some decoding of the first
// (UTF-8, Shift-JIS, WinAnsi, MacRoman, the system code page) equal to some decoding of the
// second by the user's locale; with asPattern the first is a regular expression that must match
// a decoding of the second as a whole.
bool ColorantNameMatches(const GBuffer& a, const GBuffer& b, bool asPattern, bool ignoreCase);

// Drops "None", "All" (and with excludeProcess the four process inks), also names that only
// decode to them, and repeats; the first occurrences stay in their order.
void FilterSeparationNames(GOVSeparationNameList& names, bool excludeProcess);
// Cyan, Magenta, Yellow, Black first, then the other names in byte order.
bool CompareSeparationNames(const GBuffer& a, const GBuffer& b);
void SortSeparationNames(GOVSeparationNameList& names);
bool IsProcessColorantName(const GBuffer& name);

// The Separation and DeviceN spaces among those the page's objects paint with that define the
// names: a Separation space for a name wins; a DeviceN space counts for a name it lists without
// a Separation space in its colorant definitions.
void GatherSeparationSpaces(GOPage& page, const GOVSeparationNameList& names,
                            GOVSeparationSpaces& separations, GOVSeparationSpaces& deviceN);
// The ink's full-strength colour; empty when neither a process name nor a gathered space.
GOColorSpec GetSeparationColor(const GBuffer& name, const GOVSeparationSpaces& separations,
                               const GOVSeparationSpaces& deviceN);
GOColorSpec MakeProcessColorantColor(const GBuffer& name);
GOColorSpec MakeDeviceNColorantColor(const GBuffer& name, GOColorSpaceResource& space);
// One colour per tint: every component that is exactly 1.0 becomes the tint.
void MakeTintVariants(const GOColorSpec& color, const GTable<double>& tints,
                      GTable<GOColorSpec>& out);
