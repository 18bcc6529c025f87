/*
 * Compares library keys by name and then by kind, and composes the text that shows a key to the
 * user.
 */
#include "graphics/colour/GCLibraryColorName.h"

bool GCLibraryColorName::IsEqual(const GCLibraryColorName& other) const {
    return mLibraryName == other.mLibraryName && mKind == other.mKind;
}

bool GCLibraryColorName::IsLess(const GCLibraryColorName& other) const {
    if (mLibraryName == other.mLibraryName)
        return mKind < other.mKind;
    return mLibraryName < other.mLibraryName;
}

void GCLibraryColorName::GetDisplayName(GString& out, const GCLibraryColorName& key,
                                        const GString& cmykText, const GString& labText) {
    // The name goes into out before the value texts are read, so out must not be the same object
    // as cmykText or labText.
    out = key.mLibraryName;
    const GString* valuesText = key.mKind == kAsCMYK  ? &cmykText
                                : key.mKind == kAsLab ? &labText
                                                      : nullptr;
    if (!valuesText)
        return;
    out += GString(" (");
    out += *valuesText;
    out += GString(")");
}
