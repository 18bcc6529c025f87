#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>

class GFFileInfo;
class GOFontResource;

// One font as the font picker hands it to a pane: its name, how it is to be embedded, and where
// it comes from (a font resource of a document, a font file of the system, or only the name).
// Copies share the resource and the font file.
class GotFont {
public:
    enum : int32_t { kDontEmbed = 0, kEmbed = 1, kEmbedSubset = 2 };

    GotFont();
    // A font of the system's font folders: the name the font file manager keeps for the file.
    GotFont(GFFileInfo* fontFile, int32_t kind);
    GotFont(const GString& name, int32_t kind, GOFontResource* resource, GFFileInfo* fontFile);
    GotFont(const GotFont& other);
    GotFont& operator=(const GotFont& other);
    virtual ~GotFont();

    const GString& GetName() const { return mName; }
    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    // Null unless the font was taken from a page or a document.
    GOFontResource* GetExistingResource() const { return mResource.Get(); }
    // Null unless the font is one of the system's font files.
    GFFileInfo* GetFontFile() const { return mFontFile.Get(); }

private:
    GString mName;
    int32_t mKind;
    GSharedObject<GOFontResource> mResource;
    GSharedObject<GFFileInfo> mFontFile;
};
