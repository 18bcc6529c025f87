/*
 * Turns colour spaces into spot colour entries and files them under normalized names. A space is
 * resolved to its base, its colorants are read by the chosen evaluation method, and each resulting
 * entry passes through Add, which merges, appends or drops it. The entry list, the position index
 * by key, the conflict list and the key count change together there, so entries should not be
 * appended or removed elsewhere. The name options act when a key is built; set them before the
 * first space is added, because existing keys are not recomputed.
 */
#include "visitors/output/GOSpotColorRegister.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace {
namespace spotcolorregister {

// Colorant spaces of a DeviceN space are Separation spaces; a damaged file may nest further.
const int32_t kMaxDefinitionDepth = 8;

// The conversion to Unicode serves only as a test of whether the bytes are valid UTF-8; its output
// is discarded. Other bytes are read in the system's ANSI encoding, or in WinAnsi when the
// platform offers none.
GString NameText(const GBuffer& name) {
    GBuffer unicode;
    if (GUtf8EncodingGet()->ToUnicode(name, GUnicodeEncodingGet(), unicode) == kEncodingOk)
        return GString(name, GUtf8EncodingGet(), true);
    GPlatformEncodingFactory* platform = GetPlatformEncodingFactory();
    GEncoding* encoding = platform ? platform->GetSystemAnsi() : nullptr;
    return GString(name, encoding ? encoding : GWinAnsiEncodingGet(), true);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

GBuffer Prefix(const GBuffer& bytes, int32_t length) {
    GBuffer out;
    out.Assign(bytes.Data(), length);
    return out;
}

// Upper-cases a copy of the word, so the library test ignores case while the key keeps its own
// spelling.
bool FirstWordIsSpotLibrary(const GBuffer& text, int32_t firstSpace) {
    GString word = NameText(Prefix(text, firstSpace < 0 ? text.Length() : firstSpace));
    word.ToUpper();
    const GBuffer upper = word.Encode(GUtf8EncodingGet());
    for (const char* library : {"PANTONE", "HKS", "ANPA"})
        if (upper == GBuffer(library))
            return true;
    return false;
}

// Works on UTF-8 bytes: a space or an ASCII digit never occurs inside a multi-byte character, so a
// cut at one cannot split a character.
GBuffer WithoutSuffix(const GBuffer& text) {
    const char* data = text.Data();
    const int32_t length = text.Length();
    int32_t firstSpace = -1;
    int32_t lastSpace = -1;
    int32_t spaces = 0;
    int32_t firstDigit = -1;
    for (int32_t i = 0; i < length; ++i) {
        if (data[i] == ' ') {
            if (firstSpace < 0)
                firstSpace = i;
            lastSpace = i;
            ++spaces;
        } else if (firstDigit < 0 && IsDigit(data[i])) {
            firstDigit = i;
        }
    }
    // "PANTONE 185 C" has two spaces and becomes "PANTONE 185". "PANTONE 185" has only one, so it
    // goes on to the digit rule, which leaves it whole because nothing follows the digits.
    if (spaces >= 2 && FirstWordIsSpotLibrary(text, firstSpace))
        return Prefix(text, lastSpace);
    if (firstDigit < 0)
        return text;
    // Only the first run of digits counts: "Spot12ab3" has its first digit at 4, end stops at 6,
    // and the result is "Spot12".
    int32_t end = firstDigit;
    while (end < length && IsDigit(data[end]))
        ++end;
    return end < length ? Prefix(text, end) : text;
}

// The alternate colour of the colorant at the index at full tint, the others of the count at
// none, through the space's tint transform; the alternate's type code goes to type.
void AlternateValuesOf(GOSpecialColorSpace& space, int32_t index, int32_t count, int32_t& type,
                       GTable<double>& values) {
    // One tint per colorant is needed, in the order of the space's names: index 1 of 3 gives 0, 1,
    // 0.
    GTable<double> tints;
    for (int32_t i = 0; i < count; ++i)
        tints.Append(i == index ? 1.0 : 0.0);
    const GSharedObject<GOColorSpaceResource> alternate = space.GetAlternateSpace();
    type = alternate.IsNull() ? 0 : int32_t(alternate->GetType());
    space.GetTintTransform()->Evaluate(tints, values);
}

} // namespace spotcolorregister
} // namespace

// Case folding precedes the suffix cut, and both work on the decoded text, so equal names in
// different encodings can share a key.
GBuffer NormalizeSpotColorName(const GBuffer& name, bool ignoreSuffixes, bool ignoreCase) {
    using namespace spotcolorregister;
    GString text = NameText(name);
    if (ignoreCase)
        text.ToUpper();
    const GBuffer utf8 = text.Encode(GUtf8EncodingGet());
    return ignoreSuffixes ? WithoutSuffix(utf8) : utf8;
}

void GOSpotColorRegister::AddColorSpace(GOColorSpaceResource* space, bool withDeviceN,
                                        bool mergeByName) {
    if (mEvaluationMethod == kByAlternateValues)
        AddByAlternateValues(space, withDeviceN, mergeByName);
    else if (mEvaluationMethod == kBySpaceDefinition)
        AddBySpaceDefinition(space, withDeviceN, mergeByName);
}

void GOSpotColorRegister::AddByAlternateValues(GOColorSpaceResource* space, bool withDeviceN,
                                               bool mergeByName) {
    using namespace spotcolorregister;
    // The cast gives null for a space of another class, and such a space registers nothing.
    auto* special =
        dynamic_cast<GOSpecialColorSpace*>(GOColorSpaceResource::ResolveBaseSpace(space));
    if (!special)
        return;
    const int32_t type = special->GetType();
    if (type != GOColorSpaceResource::kSeparation &&
        !(withDeviceN && type == GOColorSpaceResource::kDeviceN))
        return;
    try {
        GTable<GBuffer> names;
        special->GetColorantNames(names);
        const bool spaceHasNone = special->FindNoneColorant();
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            GOSpotColorEntry entry;
            entry.mKey = NormalizeSpotColorName(names[i], mIgnoreSuffixes, mIgnoreCase);
            entry.mFoundNames.Append(names[i]);
            // A colorant with its own space within a DeviceN space is judged by that space, with a
            // single tint of 1. This lets it match the same ink used elsewhere as a plain
            // Separation.
            auto* own =
                type == GOColorSpaceResource::kDeviceN
                    ? dynamic_cast<GOSpecialColorSpace*>(special->GetColorantSpace(names[i]))
                    : nullptr;
            if (own) {
                AlternateValuesOf(*own, 0, 1, entry.mAlternateType, entry.mAlternateValues);
                entry.mHasNone = own->FindNoneColorant();
            } else {
                // Without an own space, the shared tint transform is evaluated with this colorant
                // alone at 1, so the position in names must match the transform's input.
                AlternateValuesOf(*special, i, names.GetCount(), entry.mAlternateType,
                                  entry.mAlternateValues);
                entry.mHasNone = spaceHasNone;
            }
            Add(entry, mergeByName);
        }
    } catch (const GException&) {
        // A space whose colorants or tint transform cannot be read registers no further entry.
    }
}

void GOSpotColorRegister::AddBySpaceDefinition(GOColorSpaceResource* space, bool withDeviceN,
                                               bool mergeByName) {
    AddSpaceDefinitionAt(space, withDeviceN, mergeByName, 0);
}

// Calls itself for the colorants of a DeviceN space. Depths 0 to 8 are handled and depth 9
// returns, which ends the recursion even if a damaged space refers back to itself.
void GOSpotColorRegister::AddSpaceDefinitionAt(GOColorSpaceResource* space, bool withDeviceN,
                                               bool mergeByName, int32_t depth) {
    auto* special =
        dynamic_cast<GOSpecialColorSpace*>(GOColorSpaceResource::ResolveBaseSpace(space));
    if (!special || depth > spotcolorregister::kMaxDefinitionDepth)
        return;
    try {
        if (special->GetType() == GOColorSpaceResource::kSeparation) {
            GBuffer name;
            special->GetSeparationName(name);
            GOSpotColorEntry entry;
            entry.mKey = NormalizeSpotColorName(name, mIgnoreSuffixes, mIgnoreCase);
            entry.mFoundNames.Append(name);
            entry.mAlternateType = GOColorSpaceResource::kSeparation;
            // With this array kept, Compare uses the definition and disregards the alternate type
            // set above.
            entry.mColorSpace = special->GetPDFObject();
            Add(entry, mergeByName);
        } else if (withDeviceN && special->GetType() == GOColorSpaceResource::kDeviceN) {
            GTable<GBuffer> names;
            special->GetColorantNames(names);
            // Colorants without a space of their own have no definition to keep and are passed
            // over.
            for (int32_t i = 0; i < names.GetCount(); ++i)
                if (GOColorSpaceResource* colorant = special->GetColorantSpace(names[i]))
                    AddSpaceDefinitionAt(colorant, withDeviceN, mergeByName, depth + 1);
        }
    } catch (const GException&) {
        // A space that cannot be read registers no further entry.
    }
}

// The index holds positions rather than pointers because mEntries may move its elements when it
// grows. The lookup creates an empty list for a new key, and that emptiness is what marks the key
// as new further down.
void GOSpotColorRegister::Add(const GOSpotColorEntry& entry, bool mergeByName) {
    std::vector<size_t>& sameKey = mEntriesByKey[entry.mKey];
    bool anyDifferent = false;
    for (size_t position : sameKey) {
        GOSpotColorEntry& known = mEntries.at(position);
        const GOSpotColorEntry::CompareResult result =
            mergeByName ? GOSpotColorEntry::kIdentical : known.Compare(entry);
        if (result == GOSpotColorEntry::kIdentical) {
            for (int32_t i = 0; i < entry.mFoundNames.GetCount(); ++i)
                known.AddFoundName(entry.mFoundNames[i]);
            return;
        }
        anyDifferent = anyDifferent || result == GOSpotColorEntry::kDifferent;
    }
    // Reached with a known key and no difference, this means that each comparison gave
    // kNotComparable.
    if (!sameKey.empty() && !anyDifferent)
        return;
    // Must run before the position is pushed, or a new key would look known. For one key with
    // three differing definitions the distinct count rises once, the conflict list gains one key
    // and mEntries gains three entries.
    if (sameKey.empty()) {
        ++mDistinctKeyCount;
    } else if (mConflictingKeys.IndexOf(entry.mKey) < 0) {
        mConflictingKeys.Append(entry.mKey);
    }
    // The size before the append is the index the new entry will get.
    sameKey.push_back(mEntries.size());
    mEntries.push_back(entry);
}

// Entries and index must be emptied together, as leftover positions would point past the end of
// mEntries. The name options and the evaluation method stay as set.
void GOSpotColorRegister::Clear() {
    mEntries.clear();
    mEntriesByKey.clear();
    mConflictingKeys.RemoveAll();
    mDistinctKeyCount = 0;
}
