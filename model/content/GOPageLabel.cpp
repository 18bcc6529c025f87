/*
 * Turns page label dictionaries into label values, formats those values as text and writes them
 * back as dictionaries. Reading and writing share one table of style names, whose order must match
 * the style numbering. A default left out on writing is the one that reading assumes for a missing
 * entry.
 */
#include "model/content/GOPageLabel.h"

#include "core/text/GBuffer.h"
#include "core/text/GNumberFormat.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

#include <string>

namespace {

// The /S names of styles 1 to 5.
const char* const kPageLabelStyleNames[] = {"D", "R", "r", "A", "a"};

// Letters repeat instead of counting on like digits: 26 gives Z, 27 gives AA and 28 gives BB. For
// 28, 27 / 26 + 1 makes two letters and 27 % 26 picks the second one of the alphabet.
GString PageLabelLetters(int32_t number, char first) {
    if (number < 1)
        return GString();
    const int32_t repeat = (number - 1) / 26 + 1;
    const std::string letters(static_cast<size_t>(repeat),
                              static_cast<char>(first + (number - 1) % 26));
    return GString(letters.c_str());
}

GString PageLabelRoman(int32_t number, bool upper) {
    // Rejects zero and negatives before the cast to unsigned, which would turn a negative number
    // into a huge one.
    if (number < 1)
        return GString();
    const unsigned n = static_cast<unsigned>(number);
    const GBuffer digits = upper ? RomanNumeralUpper(n) : RomanNumeralLower(n);
    return GString(GBuffer::ToStdString(digits).c_str());
}

} // namespace

GOPageLabel::GOPageLabel(NumberStyle style, const GString& prefix, int32_t number)
    : mStyle(style), mPrefix(prefix), mNumber(number) {}

bool GOPageLabel::operator==(const GOPageLabel& other) const {
    return mStyle == other.mStyle && mPrefix == other.mPrefix && mNumber == other.mNumber;
}

// The sum is formed in 64 bits, so a label numbered INT32_MAX has no successor instead of
// overflowing.
bool GOPageLabel::IsContinuedBy(const GOPageLabel& next) const {
    return next.mStyle == mStyle && next.mPrefix == mPrefix &&
           static_cast<int64_t>(next.mNumber) == static_cast<int64_t>(mNumber) + 1;
}

GString GOPageLabel::GetText() const {
    GString text = mPrefix;
    switch (mStyle) {
    case kDecimal:
        text += GString(mNumber);
        break;
    case kUpperRoman:
    case kLowerRoman:
        text += PageLabelRoman(mNumber, mStyle == kUpperRoman);
        break;
    case kUpperLetters:
    case kLowerLetters:
        text += PageLabelLetters(mNumber, mStyle == kUpperLetters ? 'A' : 'a');
        break;
    // Without a numbering style the label is the prefix alone.
    default:
        break;
    }
    return text;
}

void GOPageLabel::ReadFrom(const GADict& labelDict, int32_t offset) {
    // Stays in force when the style entry is missing, is not a name or matches none of the five.
    mStyle = kNoNumber;
    const GAObject style = labelDict.Get("S");
    if (style.GetType() == GAObjectImp::kName) {
        const GAName name(style);
        for (int32_t i = 0; i < 5; ++i)
            if (name.EqualsChars(kPageLabelStyleNames[i]))
                mStyle = static_cast<NumberStyle>(i + 1);
    }
    const GAObject prefix = labelDict.Get("P");
    mPrefix = prefix.GetType() == GAObjectImp::kString ? GAString(prefix).GetText() : GString();
    const GAObject start = labelDict.Get("St");
    const int64_t first =
        start.GetType() == GAObjectImp::kNumber ? GANumber(start).GetLong() : int64_t{1};
    // The offset counts on from the range's start number: a start of 5 with offset 3 gives 8. The
    // sum is 64 bits wide so that the check below sees results that do not fit mNumber.
    const int64_t number = first + offset;
    if (first < INT32_MIN || number < INT32_MIN || number > INT32_MAX)
        throw GAExWrongObjectType();
    mNumber = static_cast<int32_t>(number);
}

GADict GOPageLabel::WriteTo(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(doc, GBuffer("PageLabel"), GAObjectImp::kCreateDirect));
    // The range test also guards the table index, as style 1 reads entry 0; other styles write no
    // entry.
    if (mStyle >= kDecimal && mStyle <= kLowerLetters)
        dict.Put("S", GAName(doc, GBuffer(kPageLabelStyleNames[mStyle - 1]),
                             GAObjectImp::kCreateDirect));
    if (!mPrefix.IsEmpty())
        dict.Put("P", GAString(doc, mPrefix, GAObjectImp::kCreateDirect));
    // A start of 1 is omitted because ReadFrom takes a missing one as 1.
    if (mNumber != 1)
        dict.Put("St", GANumber(doc, mNumber, GAObjectImp::kCreateDirect));
    return dict;
}
