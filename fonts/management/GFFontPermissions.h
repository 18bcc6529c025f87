#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// Embedding permissions from the OpenType fsType bits. Use kinds: 1 embedding for viewing and
// printing, 2 embedding in a document that stays editable, 3 a subset for viewing and printing,
// 4 a subset in an editable document; any other kind is not restricted.
enum : int32_t {
    kFontUseEmbedPrint = 1,
    kFontUseEmbedEdit = 2,
    kFontUseSubsetPrint = 3,
    kFontUseSubsetEdit = 4,
};

// Whether the permission check is on; it is in every build.
bool IsFontUseCheckEnabled();
// The least restrictive usage bit wins; the restricted-licence bit counts only alone.
bool IsFontUseAllowed(int32_t fsType, int32_t useKind);

// The commercial Type 1 families that carry no permission bits of their own and allow only
// preview-and-print embedding. Exact, case-sensitive match of the whole PostScript name.
class RestrictedFamilyList {
public:
    RestrictedFamilyList();
    bool Contains(const GBuffer& name) const { return mNames.Find(name) != nullptr; }
    int32_t GetCount() const { return mNames.Count(); }

private:
    GDict<GBuffer, int32_t> mNames;
};

// The process-wide list: installing deletes the previous one; null empties the slot.
void InstallRestrictedFamilyList(RestrictedFamilyList* list);
// Null before the font layer starts and after it ends.
const RestrictedFamilyList* GetRestrictedFamilyList();
