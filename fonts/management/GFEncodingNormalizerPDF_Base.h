#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFont.h"

#include <cstdint>

class GEncoding;
class GFEncoding;

// The per-font worker behind GFEncodingNormalizerPDF: turns the bytes of a text (in any source
// encoding) into bytes of an encoding of its font. A successful Normalize is followed by exactly
// one Commit or Rollback before the next Normalize; a failing one has already undone its own
// changes. Reasons: 1 = the source cannot say the text completely in Unicode, 2 = it can, but no
// encoding of the font took the text, 0 = none recorded.
class GFEncodingNormalizerPDF_Base {
public:
    explicit GFEncodingNormalizerPDF_Base(const GFFont& font);
    GFEncodingNormalizerPDF_Base(const GFEncodingNormalizerPDF_Base&) = delete;
    GFEncodingNormalizerPDF_Base& operator=(const GFEncodingNormalizerPDF_Base&) = delete;
    virtual ~GFEncodingNormalizerPDF_Base();

    virtual bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded,
                           GBuffer& outBytes, GSharedObject<GFEncoding>& outEncoding, bool& changed,
                           int32_t& reason) = 0;
    virtual void Commit();
    virtual void Rollback();

    // 700000 when the handle is empty.
    const GFFont& GetFont() const;
    // 0 horizontal, 1 vertical; any encoding that is not a font encoding counts as horizontal.
    static int32_t WritingModeOf(GEncoding* encoding);
    // One glyph name of the target font per code of the text; false when the text cannot be cut
    // into codes or a code has no name.
    bool CollectGlyphNames(const GBuffer& bytes, GEncoding* source, GTable<GBuffer>& names) const;
    // The same, telling also whether the font has a glyph of every name collected.
    bool CollectGlyphNames(const GBuffer& bytes, GEncoding* source, GTable<GBuffer>& names,
                           bool& allInFont) const;

    // Whether the target font has a glyph of that name; answers are kept, as the program's own
    // lookup walks every glyph name.
    bool FontHasGlyphName(const GBuffer& name) const;

protected:
    // Reason 2 when the source says the text completely in Unicode, else 1.
    static int32_t UnicodeReason(const GBuffer& bytes, GEncoding* source);

private:
    // The name itself when the font has it, else the first of the glyph list's names of the same
    // character that the font has, else the name unchanged (answering false).
    bool NameTheFontHas(GBuffer& name) const;

    GFFont mFont;
    mutable GDict<GBuffer, uint8_t> mKnownNames;
};
