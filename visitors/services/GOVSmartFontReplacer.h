#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingNormalizerPDF.h"
#include "fonts/management/GFFont.h"
#include "pdf/objects/GADoc.h"
#include "visitors/services/GOVFontReplacer.h"

#include <vector>

class GFEncoding;

// Gives texts a replacement font program: the encoding normaliser proposes an encoding of the
// program for each text's codes, and the replacer finds or builds, per document and per
// encoding, the font resource that carries it, so that texts ending up with one encoding in one
// document share one resource.
class GOVSmartFontReplacer : public GOVFontReplacer, private GFEncodingNormalizerPDF {
public:
    // The model exception of a font resource that cannot be made.
    static constexpr int32_t kCannotMakeFontResource = 2450;

    // Normalising mode 0 when both kinds are allowed, 1 with simple encodings only, 2 otherwise;
    // no template.
    GOVSmartFontReplacer(const GString& name, const GFFont& program, bool embed, bool allowSimple,
                         bool allowComposite);
    // The resource is the template: its program, name and embedding state, entered in the font
    // cache under its own document and encoding. Mode 0 with anyEncoding, else 2 for a Type 0
    // font and 1 otherwise.
    GOVSmartFontReplacer(const GSharedObject<GOFontResource>& resource, bool anyEncoding);
    ~GOVSmartFontReplacer() override;

    // Mode 1 first turns large gaps into spaces (kept when the replacement fails). The template
    // is tried directly when it lives in the text's document with the text's writing mode;
    // otherwise the normaliser's candidates. False with the reason in the message on failure;
    // a width change without the width option is made and reported with a true result.
    bool Replace(GOTextBase& text, GString& message, int32_t option) override;
    // False for a text whose font's encoding is one of the cached encodings.
    bool NeedsReplacement(GOTextBase& text) override;

    // Font resources the cache holds, over all documents.
    int32_t GetCachedFontCount() const;

private:
    struct CachedFont {
        GSharedObject<GFEncoding> encoding;
        GSharedObject<GOFontResource> font;
    };
    struct DocumentFonts {
        GADoc doc;
        std::vector<CachedFont> fonts;
    };

    bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                      bool changed) override;
    void OnFailed() override;

    bool TryCandidate(const GBuffer& codes, const GSharedObject<GFEncoding>& encoding,
                      bool composite);
    GOFontResource* CachedFontFor(const GSharedObject<GFEncoding>& encoding, const GADoc& doc);
    void CacheFont(const GADoc& doc, const GSharedObject<GFEncoding>& encoding,
                   const GSharedObject<GOFontResource>& font);
    bool TryTemplate(GOTextBase& text, const GBuffer& codes);
    void SetOutcome(int32_t code);

    std::vector<DocumentFonts> mCache;
    GString mName;
    GFFont mProgram;
    GSharedObject<GOFontResource> mTemplate;
    bool mEmbed = false;
    bool mSuccess = false;
    GString mMessage;
    GOTextBase* mText = nullptr;
};
