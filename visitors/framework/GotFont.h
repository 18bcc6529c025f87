#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>

class GFFileInfo;
class GFFont;
class GName;
class GODocument;
class GOFontResource;
class GPathName;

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

    // The font resource that draws the text with this font in the document: a deep copy of the
    // existing resource, else one made for the program of a usable font file (embedded for
    // kEmbed and kEmbedSubset), else one for an installed font of the name (embedded for kEmbed
    // only); null when none can be made. Not a new reference: the caller takes its own at once.
    // A font file that cannot be read raises GFException.
    GOFontResource* MakeFontResource(GODocument& document, const GString& text) const;
    // The embedding word, with the font kind's abbreviation in brackets for existing resources:
    // "Embedded Subset (TT)".
    void GetStatusText(GString& out) const;
    // The font type as the picker's lists show it ("Type 1", "Composite TT", "OpenType"...).
    void GetTypeText(GString& out) const;

    // The existing resource's font type (0 without one): 1 Type 1, 2 Type 3, 4 multiple master,
    // 5 TrueType; a Type 0 font answers 1 over a CIDFontType0 and 5 over a CIDFontType2
    // descendant, else 3.
    int32_t GetFontType() const;
    // The existing resource's own font type, 3 for every Type 0 font (0 without one).
    int32_t GetResourceType() const;
    // The existing resource holds an OpenType program.
    bool IsOpenType() const;
    // The font file's type key, or the null name.
    GName GetFileType() const;
    // A font file whose licence is unknown or allows embedding; false without a font file.
    bool CanEmbed() const;
    // The program of the existing resource, else of a usable font file; false when there is
    // neither or it cannot be read.
    bool ReadFontProgram(GFFont& out) const;
    // The font file's path, or the empty path.
    void GetFontFilePath(GPathName& out) const;
    // A font file that a font resource can be made from: TrueType, CFF, OpenType-CFF, or Type 1
    // when it is not CID-keyed.
    bool HasUsableFontFile() const;

private:
    GString mName;
    int32_t mKind;
    GSharedObject<GOFontResource> mResource;
    GSharedObject<GFFileInfo> mFontFile;
};
