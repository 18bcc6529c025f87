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
    if (glyphs.GetImp().GetGlyphStatus() != GFEncoding::kGlyphPresent)
        return false;
    if (test == NotdefTest::kGlyphIdZero)
        return glyphs.GetGlyphIndex() == 0;
    if (encoding == nullptr)
        return false;
    GBuffer code;
    glyphs.GetCode(code);
    GBuffer name;
    return encoding->CodeToGlyphName(GShortString(code), name) && name == GBuffer(".notdef");
}

} // namespace invalidcharacterscan
