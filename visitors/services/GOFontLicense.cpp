/*
 * Turns the fsType word of a font program into four permissions. One function gets the word and
 * the embedding state from the font, and the other holds the pure bit logic. That logic starts
 * with everything allowed and only takes permissions away, so once the precedence step has run the
 * order of the tests does not matter.
 */
#include "visitors/services/GOFontLicense.h"

#include "fonts/management/GFFont.h"
#include "model/elements/GOFontResource.h"

namespace {
namespace fontlicense {

const int32_t kRestricted = 0x2;
const int32_t kPreviewAndPrint = 0x4;
const int32_t kEditable = 0x8;
const int32_t kNoSubsetting = 0x100;
const int32_t kBitmapOnly = 0x200;

} // namespace fontlicense
} // namespace

void EvaluateFontLicenseBits(int32_t fsType, bool embedded, bool isSubset, bool& embed,
                             bool& subset, bool& outline, bool& previewAndPrint) {
    using namespace fontlicense;
    embed = subset = outline = previewAndPrint = true;
    // The tests below look at one bit each, so overruled bits must go first: 0xE becomes 0x8 and
    // denies nothing, 0x6 becomes 0x4.
    if (fsType & kEditable)
        fsType &= ~(kRestricted | kPreviewAndPrint);
    else if (fsType & kPreviewAndPrint)
        fsType &= ~kRestricted;
    if (fsType & kRestricted)
        embed = subset = outline = previewAndPrint = false;
    if ((fsType & kPreviewAndPrint) && embedded)
        subset = outline = false;
    if (fsType & kNoSubsetting) {
        subset = false;
        if (isSubset)
            outline = previewAndPrint = false;
    }
    if (fsType & kBitmapOnly) {
        embed = subset = false;
        if (embedded)
            outline = previewAndPrint = false;
    }
}

void EvaluateFontLicense(GOFontResource& font, bool& embed, bool& subset, bool& outline,
                         bool& previewAndPrint) {
    // Set before the early return, so that a font without a readable word still leaves all four
    // outputs defined.
    embed = subset = outline = previewAndPrint = true;
    GFFont program;
    int32_t fsType = 0;
    if (!font.GetFontProgram(program) || program.IsEmpty() || !program.GetFSType(fsType))
        return;
    // The embedding state is asked only where a bit depends on it.
    const int32_t dependent = 0x4 | 0x100 | 0x200;
    const bool embedded = (fsType & dependent) ? font.IsEmbedded() : false;
    const bool isSubset = (fsType & 0x100) ? font.IsSubset() : false;
    EvaluateFontLicenseBits(fsType, embedded, isSubset, embed, subset, outline, previewAndPrint);
}
