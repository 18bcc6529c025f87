#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"

#include <cstdint>

class GFCMapCID;
class GFCMapUnicode;
class GFEncodingComposite;
class GFFileInfoCached;
class GFFont;
class GFParsedStream;
class GString;
template <typename T>
class GTable;

// Finds fonts and CMaps by name and kind and opens the file behind a font record. This base
// finds nothing and opens nothing; a miss is false, never an exception.
class GFParsedStreamManager {
public:
    GFParsedStreamManager() = default;
    GFParsedStreamManager(const GFParsedStreamManager&) = delete;
    GFParsedStreamManager& operator=(const GFParsedStreamManager&) = delete;
    virtual ~GFParsedStreamManager();

    // Opens the font of a record this manager knows.
    virtual bool Open(GFFileInfoCached* record, GFParsedStream& out);
    // The name as UTF-8 bytes; CID-keyed fonts only when cidAllowed is not 0.
    virtual bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
                      int32_t cidAllowed);
    // "GFParsedStreamManager", "GFParsedStreamManagerFiles" or "GFParsedStreamManagerCombined".
    virtual GName GetClassKey() const;

    bool FindFont(const GBuffer& name, GFParsedStream& out, bool cidAllowed);
    bool FindMMFont(const GBuffer& name, GFParsedStream& out);
    // The CMap with every CMap it uses (usecmap) attached. False when the CMap is not found, or
    // when a CMap of its chain is missing or the chain comes back to a name it passed; the
    // CMap found is in out even then. 700044 when a CMap uses one of the other mapping kind.
    bool FindCMapCID(const GBuffer& name, GFParsedStream& out);
    bool FindCMapUnicode(const GBuffer& name, GFParsedStream& out);

    // The CMap services below find CMaps through FindCMapCID and FindCMapUnicode. Registry,
    // ordering and stems compare exactly; a writing mode other than 1 counts as horizontal.

    // The collection's CID-to-Unicode CMap (R-O-UCS2) and, for the five Adobe collections that
    // have one, its Unicode-to-CID CMap of the writing mode. A CMap not found (or not readable)
    // leaves its handle as it was; the supplement takes no part.
    void FindPredefinedCMaps(const GBuffer& registry, const GBuffer& ordering, int32_t supplement,
                             int32_t writingMode, GFCMapUnicode& cidToUnicode,
                             GFCMapCID& unicodeToCID);
    // The same for the CMap's own collection and writing mode; a Unicode-coded CMap is its own
    // Unicode-to-CID CMap.
    void FindPredefinedCMapsFor(const GFCMapCID& cmap, GFCMapUnicode& cidToUnicode,
                                GFCMapCID& unicodeToCID);
    // Stores the collection and its predefined CMaps in the encoding.
    void AttachPredefinedCMaps(const GBuffer& registry, const GBuffer& ordering,
                               int32_t supplement, int32_t writingMode,
                               GFEncodingComposite& encoding);
    // Whether every character of the text has a code in the CMap; text in a composite font
    // encoding of the same collection is tested through its CIDs.
    bool CanEncodeText(const GFCMapCID& cmap, const GString& text);
    // The code-to-CID CMap of a new composite font for the program and the text; candidates are
    // CMap name stems ("-H" or "-V" is appended), the default list when empty. 700040 when
    // nothing was chosen.
    void ChooseCMap(const GFFont& font, bool identityAllowed, const GString& text,
                    int32_t writingMode, const GTable<GBuffer>& candidates, GFCMapCID& out);
    // Fills the encoding for the font (may be empty) and the CMap: collection, predefined
    // CMaps, glyph map of a TrueType font, and a ToUnicode CMap for Identity CMaps.
    void SetupCompositeEncoding(const GFFont& font, bool identityGlyphMapAllowed,
                                const GFCMapCID& cmap, GFEncodingComposite& encoding);
    void PrepareCompositeEncoding(const GFFont& font, bool identityAllowed, const GString& text,
                                  int32_t writingMode, GFEncodingComposite& encoding);
    void PrepareCompositeEncodingWithCandidates(const GFFont& font, bool identityAllowed,
                                                const GString& text, int32_t writingMode,
                                                const GTable<GBuffer>& candidates,
                                                GFEncodingComposite& encoding);

private:
    bool FindCMapChain(const GBuffer& name, const GName& type, GFParsedStream& out,
                       GSet<GBuffer>& visited);
};
