#include "visitors/structure/GAVTextStringPathTracker.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAPDFPathRule.h"
#include "pdf/objects/GAPDFPathRuleTables.h"
#include "pdf/objects/GAString.h"

namespace {
namespace textstringpathtracker {

const char kUTF8Mark[] = "\xEF\xBB\xBF";
const char kUTF16Mark[] = "\xFE\xFF";

bool StartsWith(const GBuffer& bytes, const char* mark, int32_t length) {
    if (bytes.Length() < length)
        return false;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    for (int32_t i = 0; i < length; ++i)
        if (data[i] != static_cast<uint8_t>(mark[i]))
            return false;
    return true;
}

bool AnyRuleHolds(const GTable<GAPDFPathRule>& rules, const GADoc& doc,
                  const GAPDFPathExpression& path) {
    for (int32_t i = 0; i < rules.GetCount(); ++i) {
        const GAPDFPathRule& rule = rules[i];
        if (rule.Matches(path) && rule.GetPredicate()(doc, path))
            return true;
    }
    return false;
}

} // namespace textstringpathtracker
} // namespace

GAVTextStringPathTracker::GAVTextStringPathTracker(bool startAtInfo) {
    mPath.Append(GAPDFPathStep(startAtInfo ? "Info" : "Root"));
}

void GAVTextStringPathTracker::EnterDict() {
    mPath.Append(GAPDFPathStep(" "));
}

void GAVTextStringPathTracker::EnterArray() {
    mPath.Append(GAPDFPathStep(int32_t(-1)));
}

void GAVTextStringPathTracker::SetKey(const GName& key) {
    mPath[mPath.GetCount() - 1] = GAPDFPathStep(key);
}

void GAVTextStringPathTracker::SetIndex(int32_t index) {
    mPath[mPath.GetCount() - 1] = GAPDFPathStep(index);
}

void GAVTextStringPathTracker::Leave() {
    if (mPath.GetCount() > 1)
        mPath.RemoveLast();
}

bool GAVTextStringPathTracker::IsBelowEncrypt() const {
    static const GName kEncrypt("Encrypt");
    for (int32_t i = 0; i < mPath.GetCount(); ++i)
        if (mPath[i].mKind == GAPDFPathStep::Kind::Key && mPath[i].mKey == kEncrypt)
            return true;
    return false;
}

GAVTextStringPathTracker::Kind GAVTextStringPathTracker::Classify(const GADoc& doc) const {
    using namespace textstringpathtracker;
    if (IsBelowEncrypt() || AnyRuleHolds(GetByteStringPathRules(), doc, mPath))
        return kUntouchable;
    if (AnyRuleHolds(GetUnmarkedTextStringPathRules(), doc, mPath))
        return kUnicodeRequired;
    if (AnyRuleHolds(GetTextStringPathRules(), doc, mPath))
        return kTextString;
    return kNotText;
}

bool GAVTextStringPathTracker::NeedsReencoding(const GBuffer& bytes, int32_t mode, bool strict) {
    using namespace textstringpathtracker;
    const bool hasUTF8Mark = StartsWith(bytes, kUTF8Mark, 3);
    const bool hasUTF16Mark = !hasUTF8Mark && StartsWith(bytes, kUTF16Mark, 2);
    if (mode == 1)
        return strict ? !hasUTF8Mark : hasUTF16Mark;
    return strict ? !hasUTF16Mark : hasUTF8Mark;
}

bool GAVTextStringPathTracker::Reencode(const GBuffer& bytes, int32_t mode, Kind kind,
                                        GBuffer& out) {
    GString text;
    GAString::DecodeText(bytes, text);
    if (kind != kUnicodeRequired) {
        GAString::EncodeText(text, mode == 1 ? 1 : 0, out);
        return true;
    }
    GBuffer encoded;
    if (mode == 1) {
        if (text.EncodeInto(encoded, GUtf8EncodingGet()) != kEncodingOk)
            return false;
        out = GBuffer(textstringpathtracker::kUTF8Mark, 3);
    } else {
        if (text.EncodeInto(encoded, GUnicodeEncodingGet()) != kEncodingOk)
            return false;
        // Machine order to big-endian, as PDF text strings have it.
        const uint16_t probe = 1;
        if (*reinterpret_cast<const uint8_t*>(&probe) == 1)
            encoded.SwapBytes16();
        out = GBuffer(textstringpathtracker::kUTF16Mark, 2);
    }
    out += encoded;
    return true;
}
