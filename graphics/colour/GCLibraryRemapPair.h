/*
 * Keeps the source and target library keys of one remapping as plain values set by the
 * constructor, and compares two remappings field by field.
 */
#pragma once

#include "core/text/GString.h"

#include <cstdint>

// An offered remapping of the colours of one library key onto another.
class GCLibraryRemapPair {
public:
    GCLibraryRemapPair(const GString& fromLibrary, int32_t fromKind, const GString& toLibrary,
                       int32_t toKind)
        : mFromLibrary(fromLibrary), mFromKind(fromKind), mToLibrary(toLibrary), mToKind(toKind) {}

    const GString& GetFromLibrary() const { return mFromLibrary; }
    int32_t GetFromKind() const { return mFromKind; }
    const GString& GetToLibrary() const { return mToLibrary; }
    int32_t GetToKind() const { return mToKind; }

    // Direction counts: a pair from A to B does not equal the pair from B to A unless both keys
    // are the same.
    bool IsEqual(const GCLibraryRemapPair& other) const {
        return mFromLibrary == other.mFromLibrary && mFromKind == other.mFromKind &&
               mToLibrary == other.mToLibrary && mToKind == other.mToKind;
    }

private:
    GString mFromLibrary;
    int32_t mFromKind;
    GString mToLibrary;
    int32_t mToKind;
};
