#pragma once

#include "core/containers/GDict.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"

class GFEncodingComposite;
class GFParsedStreamManager;

// Builds one composite encoding of its font per code-to-CID CMap (and embedding), choosing the
// CMap for each text that no encoding made so far can take.
class GFEncodingNormalizerPDF_Composite : public GFEncodingNormalizerPDF_Base {
public:
    // The manager and the list of preferred CMap stems are borrowed.
    GFEncodingNormalizerPDF_Composite(const GFFont& font, GFParsedStreamManager* manager,
                                      const GTable<GBuffer>* preferred);
    ~GFEncodingNormalizerPDF_Composite() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;

    // The encoding made for the CMap and embedding, made on first request; null when the font
    // cannot have one (kept as null, so it is not tried again).
    GSharedObject<GFEncodingComposite> EncodingForCMap(const GFCMapCID& cmap, bool embedded);

private:
    struct Key {
        GFCMapCID cmap;
        uint8_t embedded;
        bool operator==(const Key& other) const {
            return cmap == other.cmap && embedded == other.embedded;
        }
        uint32_t Hash() const;
    };

    // An encoding of the cache that takes the text; Adobe-Identity ones are left to ChooseCMap.
    bool FindCached(const GBuffer& bytes, GEncoding* source, bool embedded, int32_t mode,
                    GBuffer& outBytes, GSharedObject<GFEncoding>& outEncoding);

    GFParsedStreamManager* mManager;
    const GTable<GBuffer>* mPreferred;
    GDict<Key, GSharedObject<GFEncodingComposite>> mEncodings;
};
