/*
 * Parses a CFF program into a temporary font set and copies a few dictionary values out of it.
 * ReadCFFPrivateFacts looks at the first top DICT alone: its Private DICT, its ROS entry, then the
 * first DICT of its FDArray. Values are written only where found, so absent entries leave the
 * struct as it was passed in and callers should pass a fresh one.
 */
#include "fonts/formats/GFCFFPrivateFacts.h"

#include "core/containers/GTable.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFPredefinedTables.h"

#include <memory>

namespace {

// Two-byte operators keep the escape byte 12 in the high byte, hence 12 * 256 = 3072.
enum : uint16_t {
    kOpStdHW = 10,
    kOpStdVW = 11,
    kOpForceBold = 3072 + 14,
};

// The last number of an entry's operands, as the rasteriser takes it.
bool LastNumber(const GFCFFDict& dict, uint16_t op, double& value) {
    const GFCFFObject* operands = dict.FindValue(op);
    if (!operands || operands->GetKind() != CFFObjectKind::Data)
        return false;
    const GBuffer& bytes = static_cast<const GFCFFData*>(operands)->GetBuffer();
    const uint8_t* at = reinterpret_cast<const uint8_t*>(bytes.Data());
    const uint8_t* end = at + bytes.Length();
    bool found = false;
    // Each number overwrites the one before, so operands 50 60 leave 60. Undecodable bytes end the
    // loop but keep what was read; with no number at all, value stays untouched.
    while (at < end) {
        double number;
        const int32_t used = DecodeCFFNumber(at, end, number);
        if (used < 0)
            break;
        value = number;
        found = true;
        at += used;
    }
    return found;
}

const GFCFFDict* PrivateOf(const GFCFFDict& dict) {
    const GFCFFObject* value = dict.FindValue(kCFFOpPrivate);
    return value && value->GetKind() == CFFObjectKind::Dict ? static_cast<const GFCFFDict*>(value)
                                                            : nullptr;
}

// String INDEX items are numbered from the first SID after the standard strings. A standard SID
// gives a negative index and is refused, not looked up.
bool CustomString(const GFCFFFontSet& fontSet, int32_t sid, GBuffer& out) {
    const int32_t custom = sid - kCFFStandardStringCount;
    if (custom < 0 || custom >= fontSet.strings.GetCount())
        return false;
    fontSet.strings.GetItem(custom, out);
    return true;
}

} // namespace

bool ReadCFFPrivateFacts(const uint8_t* data, int64_t length, GFCFFPrivateFacts& facts) {
    if (!data || length <= 0)
        return false;
    // Borrowed views are enough: the model lives only inside this call.
    GFCFFObjectReader reader(data, data + length, false, 0);
    std::unique_ptr<GFCFFFontSet> fontSet;
    if (!reader.ReadFontSet(fontSet, nullptr) || fontSet->topDicts.GetCount() == 0)
        return false;
    const GFCFFDict& top = *fontSet->topDicts.GetDict(0);

    if (const GFCFFDict* own = PrivateOf(top)) {
        // The result can be ignored, since a failed lookup leaves the field at its earlier value.
        LastNumber(*own, kOpStdHW, facts.mStdHW);
        LastNumber(*own, kOpStdVW, facts.mStdVW);
        double forceBold = 0;
        if (LastNumber(*own, kOpForceBold, forceBold))
            facts.mForceBold = forceBold != 0;
    }

    const GFCFFObject* ros = top.FindValue(kCFFOpROS);
    if (ros && ros->GetKind() == CFFObjectKind::Data) {
        GTable<int> numbers;
        ReadCFFIntegers(static_cast<const GFCFFData*>(ros)->GetBuffer(), numbers);
        // The registry may already be filled when the ordering fails, so mIsCIDKeyed is the flag
        // that vouches for all three ROS fields.
        if (numbers.GetCount() >= 3 && CustomString(*fontSet, numbers[0], facts.mRegistry) &&
            CustomString(*fontSet, numbers[1], facts.mOrdering)) {
            facts.mIsCIDKeyed = true;
            facts.mSupplement = numbers[2];
        }
    }

    const GFCFFObject* fdArray = top.FindValue(kCFFOpFDArray);
    if (fdArray && fdArray->GetKind() == CFFObjectKind::DictIndex) {
        const GFCFFDictIndex& fonts = *static_cast<const GFCFFDictIndex*>(fdArray);
        if (fonts.GetCount() > 0) {
            // Set for any non-empty FDArray, even when its first DICT has no Private DICT and the
            // sub stems stay as they were.
            facts.mHasSubFonts = true;
            if (const GFCFFDict* sub = PrivateOf(*fonts.GetDict(0))) {
                LastNumber(*sub, kOpStdHW, facts.mSubStdHW);
                LastNumber(*sub, kOpStdVW, facts.mSubStdVW);
            }
        }
    }
    return true;
}
