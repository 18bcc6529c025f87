#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "fonts/management/GFEncodingNormalizerPDF.h"

#include <cstdint>
#include <memory>
#include <vector>

class GBuffer;
class GFEncoding;
class GFFont;
class GODocument;
class GOColorSpec;
class GOElement;
class GOFontResource;
class GOPage;
class GOText;
class GString;

// Makes label texts for marks: the normaliser finds or builds an encoding of the label font
// that shows the whole text, and the creator turns the encoded bytes into a text element whose
// font resource is made once per encoding and document, so that all labels of a document that
// share an encoding share one font resource.
class GOVTextCreator : public GFEncodingNormalizerPDF {
public:
    using TextList = std::vector<std::unique_ptr<GOText>>;

    // The document (borrowed) receives the font resources.
    explicit GOVTextCreator(GODocument* document);
    ~GOVTextCreator() override;

    bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                      bool changed) override;
    void OnFailed() override;

    // The font resource of the encoding, made on first use; GOSimpleException 2450 when the
    // factory makes none.
    GOFontResource* GetFontResource(GFEncoding& encoding);
    int32_t GetFontResourceCount() const { return mFonts.Count(); }

    // Set by RunTextCreator only while it runs.
    void SetOutput(TextList* out) { mOutput = out; }
    bool GetSuccess() const { return mSuccess; }
    void SetSuccess(bool success) { mSuccess = success; }

private:
    struct EncodingKey {
        GFEncoding* encoding;
        bool operator==(const EncodingKey& other) const { return encoding == other.encoding; }
        uint32_t Hash() const;
    };
    struct CachedFont {
        GSharedObject<GFEncoding> encoding;
        GSharedObject<GOFontResource> font;
    };

    GODocument* mDocument;
    GDict<EncodingKey, CachedFont> mFonts;
    bool mSuccess = false;
    TextList* mOutput = nullptr;
};

// True when the font cannot be used: no installed font of the name and kind "Font", or one
// whose embedding permissions refuse embedding for use (restricted or bitmap-only embedding).
bool LoadFontByName(const GString& name, GFFont& font);
// True when the text was made; the creator's failure and any GException clear the success.
bool RunTextCreator(GOVTextCreator& creator, const GString& text, const GFFont& font,
                    GOVTextCreator::TextList& out);
// The label of one ink, its baseline at (0, 0) of the page's user space: the name read as UTF-8,
// else through the system's code page, at the size, in the ink's colour when coloured (else the
// default colour), fill overprint on, overprint mode 1, appended to the page and listed in out.
// A label that cannot be made sets the status to 1 and adds nothing.
void MakeSeparationLabel(GOVTextCreator& creator, GOPage& page, const GBuffer& name,
                         const GFFont& font, double size, bool coloured, const GOColorSpec& color,
                         std::vector<GOElement*>& out, int32_t& status);
