#include "visitors/conformance/InvalidCharacterScan.h"

#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncoding.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOTextIteratorImp.h"

namespace invalidcharacterscan {

namespace {

const int32_t kType1Font = 1;
const int32_t kType0Font = 3;
const int32_t kTrueTypeFont = 5;

} // namespace

NotdefTest NotdefTestOf(int32_t fontType) {
    if (fontType == kType1Font)
        return NotdefTest::kGlyphName;
    if (fontType == kTrueTypeFont || fontType == kType0Font)
        return NotdefTest::kGlyphIdZero;
    return NotdefTest::kNone;
}

bool IsNotdefUse(GOTextIterator& glyphs, NotdefTest test, GFEncoding* encoding) {
    if (test == NotdefTest::kNone)
        return false;
    const int32_t status = glyphs.GetImp().GetGlyphStatus();
    if (test == NotdefTest::kGlyphIdZero)
        return status == GFEncoding::kGlyphPresent && glyphs.GetGlyphIndex() == 0;
    if (encoding == nullptr || status == GFEncoding::kGlyphUnknown)
        return false;
    GBuffer code;
    glyphs.GetCode(code);
    GBuffer name;
    const bool named = encoding->CodeToGlyphName(GShortString(code), name);
    // A code the encoding gives no name is its .notdef (the slots of an encoding vector that
    // name nothing hold /.notdef), which every Type 1 program has; a name the program lacks is
    // a missing glyph, no .notdef use.
    if (status != GFEncoding::kGlyphPresent)
        return !named;
    return named && name == GBuffer(".notdef");
}

} // namespace invalidcharacterscan
