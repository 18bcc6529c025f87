#pragma once

// The entries of the mixing-hints dictionary of a DeviceN space's attributes: how its colorants
// mix when they are painted over one another.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"

#include <optional>

// "Solidities" when it is a dictionary; absent otherwise.
std::optional<GADict> GetSolidities(const GADict& hints);
// "DotGain" when it is a dictionary; absent otherwise.
std::optional<GADict> GetDotGain(const GADict& hints);
// The names of "PrintingOrder" in array order when it is an array of names only; absent for a
// missing key, another kind of value or an element that is no name.
std::optional<GTable<GBuffer>> GetPrintingOrder(const GADict& hints);
// "PrintingOrder" becomes a new array of new name objects in the dictionary's document.
// Object-layer failures pass.
void SetPrintingOrder(const GADict& hints, const GTable<GBuffer>& names);
