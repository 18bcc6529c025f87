#pragma once

#include "core/containers/GDict.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryRemapPair.h"

#include <cstdint>

class GBuffer;
class GMOvVisitorPane;
class QComboBox;
class QString;

// The library popups of the panes over the colour libraries the colour engine loaded: items and
// their values built from the loaded libraries when the pane is made, for a
// GalvPopupHandler<GCLibraryColorName> or GalvPopupHandler<GCLibraryRemapPair> to bind.

// The popup handlers compare whole records.
bool operator==(const GCLibraryColorName& a, const GCLibraryColorName& b);
bool operator==(const GCLibraryRemapPair& a, const GCLibraryRemapPair& b);

// The name, with " (CMYK)" or " (Lab)" after it for those kinds.
QString LibraryDefinitionText(const GCLibraryColorName& definition);
// "<family> (<edition and kind> to <edition and kind>)": the family is the source name without
// its first " coated" (or else " uncoated"), the edition "Coated" when the name holds " coated",
// else "Uncoated"; the kind adds " CMYK" or " Lab".
QString LibraryMatchText(const GCLibraryRemapPair& match);

// Fills the popup with the definitions of the loaded libraries in their order, each item mapped
// to its definition. The definition stored under the key on the pane's visitor (none when it is
// of another type) stays the first item when no loaded library offers it; an empty one is
// replaced at once by the first definition offered, written to the visitor and committed.
// Without any item the popup gets one empty item for the empty definition, and the answer is
// false: the popup is to be hidden.
bool FillLibraryDefinitionItems(GMOvVisitorPane& pane, const GBuffer& key, QComboBox& popup,
                                GDict<int32_t, GCLibraryColorName>& items);

// The same for the remappings offered between the loaded libraries (taken in the order of their
// names), with a separator item (the empty remapping) between remappings of different families
// and after a stored remapping that is no longer offered. A stored remapping with a library name
// missing is replaced by the first one offered.
bool FillLibraryMatchItems(GMOvVisitorPane& pane, const GBuffer& key, QComboBox& popup,
                           GDict<int32_t, GCLibraryRemapPair>& items);
