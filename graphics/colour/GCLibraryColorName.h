#pragma once

#include "core/text/GString.h"

#include <cstdint>

// A library as the user picks it: its name and how its colours are taken.
class GCLibraryColorName {
public:
    enum Kind : int32_t {
        // The colours with whatever values they have.
        kAsDefined = 0,
        kAsCMYK = 1,
        kAsLab = 2,
    };

    GCLibraryColorName() : mKind(kAsDefined) {}
    GCLibraryColorName(const GString& libraryName, int32_t kind)
        : mLibraryName(libraryName), mKind(kind) {}

    const GString& GetLibraryName() const { return mLibraryName; }
    int32_t GetKind() const { return mKind; }

    bool IsEqual(const GCLibraryColorName& other) const;
    // By name; the smaller kind first among equal names.
    bool IsLess(const GCLibraryColorName& other) const;

    // The name, followed by " (" + cmykText + ")" for kind 1 and " (" + labText + ")" for
    // kind 2; any other kind shows the bare name.
    static void GetDisplayName(GString& out, const GCLibraryColorName& key, const GString& cmykText,
                               const GString& labText);

private:
    GString mLibraryName;
    int32_t mKind;
};
