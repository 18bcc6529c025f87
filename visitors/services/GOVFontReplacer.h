#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

class GFParsedStream;
class GOFontResource;
class GOTextBase;
class GOVFontReplacerMaker;
class GString;

// What the font fixes hand each text to: puts a replacement font on the text. The factories
// choose the kind for a font program or a font resource; they never throw, and a replacement
// that cannot be had becomes a replacer that fails every text with a fixed message.
class GOVFontReplacer : private GNonCopyable {
public:
    // The message of a replacement font that cannot be had.
    static constexpr int32_t kFontDoesNotExist = 4310063;

    virtual ~GOVFontReplacer();
    // Puts the replacement font on the text; false with the reason in the message otherwise.
    virtual bool Replace(GOTextBase& text, GString& message, int32_t option) = 0;
    virtual bool NeedsReplacement(GOTextBase& text) = 0;

    // Handed to the text's font replacement inverted.
    bool GetFirstOption() const { return mFirstOption; }
    void SetFirstOption(bool value) { mFirstOption = value; }
    // Handed to the text's font replacement as it is.
    bool GetSecondOption() const { return mSecondOption; }
    void SetSecondOption(bool value) { mSecondOption = value; }
    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }

    // A smart replacer for the program (embedding it unless mode is 1, simple encodings allowed
    // when second is 1, composite ones when third is 1), with the options set where their
    // arguments are 1; a failing replacer with "Font does not exist" for an empty program and
    // with an empty message when the replacer cannot be made. Owned by the caller.
    static std::unique_ptr<GOVFontReplacer>
    CreateForFontProgram(const GString& name, const GFParsedStream& program, int32_t mode,
                         int32_t second, int32_t third, int32_t firstOption, int32_t secondOption);
    // The replacer for a font resource: the resource itself when it serves unchanged, a smart
    // replacer built from it when it is marked for embedding, embedded or has a loadable program,
    // else the resource unchanged when first is 0 and a failing replacer with "Font does not
    // exist" otherwise (also without a resource); a failure on the way gives a failing replacer
    // with an empty message. The holder's reference is taken on every path: the holder is empty
    // afterwards. Owned by the caller.
    static std::unique_ptr<GOVFontReplacer>
    CreateForFontResource(GSharedObject<GOFontResource>& holder, int32_t smart, int32_t first,
                          int32_t second);

    // Installs the maker of the single and smart kinds (none removes it). Until one is
    // installed, a kind that is asked for cannot be made.
    static void SetMaker(std::unique_ptr<GOVFontReplacerMaker> maker);
    // Borrowed; null without one.
    static const GOVFontReplacerMaker* GetMaker();

protected:
    GOVFontReplacer() = default;

private:
    bool mFirstOption = false;
    bool mSecondOption = false;
    int32_t mMode = 1;
};
