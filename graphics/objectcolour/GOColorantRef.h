#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"

#include <cstdint>

// One colorant of a special or process colour space. In the target of a channel remap the index
// may also be kAllColorants or kNoColorant, and the space may be null.
struct GOColorantRef {
    static constexpr int32_t kAllColorants = -1;
    static constexpr int32_t kNoColorant = -2;

    GSharedObject<GOColorSpaceResource> mSpace;
    int32_t mIndex = 0;
    GBuffer mName;
};

using GOColorantList = GTable<GOColorantRef>;

// Appends the colorant of the reference's space at its index (every colorant for -1, none for
// -2) unless the list names it already; a listed one is moved to the end when move is set. A
// colorant that the space describes by a colorant space of its own is listed through that space.
void AddColorantsToList(GOColorantList& list, const GOColorantRef& reference, bool move);

// The name of the colorant at the reference's index in its special space; throws 1112023 when the
// space is not a special one or the index lies outside its names.
GBuffer GetColorantNameOf(const GOColorantRef& reference);
