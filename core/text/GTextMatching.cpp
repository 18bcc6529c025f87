// Names and strings of unknown encoding compared with each other and with user texts, plainly or
// by regular expression. PDF names often hold UTF-8 or Shift-JIS, older files a single-byte code
// page, so each byte string is read in every encoding that holds it.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "core/text/GRegex.h"
#include "core/text/GString.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

bool IsLittleEndianMachine() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// In the order a match is looked for; code pages the platform lacks are skipped.
GTable<GEncoding*> DefaultCandidates() {
    GTable<GEncoding*> candidates;
    GEncoding* all[] = {GUtf8EncodingGet(), GetShiftJISEncoding(), GWinAnsiEncodingGet(),
                        GMacRomanEncodingGet(), GetSystemAnsiEncoding()};
    for (GEncoding* encoding : all)
        if (encoding)
            candidates.Append(encoding);
    return candidates;
}

// A PDF text string in UTF-16: the mark names the byte order, and a language mark (ESC code
// ESC) is no part of the text.
void AppendMarkedUtf16(const GBuffer& bytes, GTable<GString>& out) {
    const bool bigEndian = static_cast<uint8_t>(bytes.Data()[0]) == 0xFE;
    // A torn last unit cannot be read either way.
    GBuffer units(bytes.Data() + 2, (bytes.Length() - 2) & ~int32_t(1));
    if (bigEndian == IsLittleEndianMachine())
        units.SwapBytes16();
    RemoveLanguageEscape(units);
    units.StripTrailingNul(true);
    out.Append(GString(units, GUnicodeEncodingGet(), true));
}

// Patterns come from profiles and action lists: a malformed or runaway one is a non-match.
template <class Function>
bool FalseOnFailure(Function function) {
    try {
        return function();
    } catch (const GException&) {
        return false;
    }
}

// The texts in their first order, each as UTF-8 and once.
GTable<GString> DistinctTexts(const GTable<GString>& texts) {
    GEncoding* utf8 = GUtf8EncodingGet();
    GTable<GString> distinct;
    GTable<GBuffer> seen;
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        GBuffer bytes = texts[i].Encode(utf8);
        if (seen.IndexOf(bytes) >= 0)
            continue;
        distinct.Append(GString(bytes, utf8, true));
        seen.Append(bytes);
    }
    return distinct;
}

// A check runs one pattern against the names of many objects: the last pattern of each thread
// stays compiled. Throws as RegexMatch does.
bool WholeMatch(const GBuffer& text, const GBuffer& pattern) {
    thread_local GBuffer lastPattern;
    thread_local std::unique_ptr<GRegex> lastCompiled;
    if (!lastCompiled || !(lastPattern == pattern)) {
        lastCompiled.reset();
        lastCompiled = std::make_unique<GRegex>(pattern);
        lastPattern = pattern;
    }
    return lastCompiled->Match(text);
}

} // namespace

bool GBuffer::CandidateTexts(const GBuffer& bytes, GTable<GString>& out,
                             const GTable<GEncoding*>& encodings) {
    out.RemoveAll();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    if (bytes.Length() >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE))) {
        AppendMarkedUtf16(bytes, out);
        return true;
    }
    const GTable<GEncoding*> tried = encodings.GetCount() > 0 ? encodings : DefaultCandidates();
    GEncoding* unicode = GUnicodeEncodingGet();
    const int32_t count = tried.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GEncoding* encoding = tried[i];
        if (!encoding)
            continue;
        GBuffer text(bytes);
        text.StripTrailingNul(encoding == unicode);
        GBuffer converted;
        if (encoding->ToUnicode(text, unicode, converted) == kEncodingOk)
            out.Append(GString(text, encoding, true));
    }
    return out.GetCount() > 0;
}

bool GBuffer::EqualInAnyEncoding(const GBuffer& a, const GBuffer& b, bool ignoreCase) {
    if (a == b)
        return true;
    const GTable<GEncoding*> defaults;
    GTable<GString> textsA;
    GTable<GString> textsB;
    if (!CandidateTexts(a, textsA, defaults) || !CandidateTexts(b, textsB, defaults))
        return false;
    for (int32_t i = 0; i < textsA.GetCount(); ++i)
        for (int32_t j = 0; j < textsB.GetCount(); ++j)
            if (GString::CompareLocale(textsA[i], textsB[j], !ignoreCase) == 0)
                return true;
    return false;
}

bool GBuffer::MatchInAnyEncoding(const GBuffer& pattern, const GBuffer& text, bool regex,
                                 bool ignoreCase) {
    if (ignoreCase || !regex)
        return EqualInAnyEncoding(pattern, text, ignoreCase);
    GBuffer replaced;
    return RegexReplaceInAnyEncoding(text, pattern, GBuffer(), replaced);
}

bool GBuffer::RegexReplaceInAnyEncoding(const GBuffer& source, const GBuffer& pattern,
                                        const GBuffer& replacement, GBuffer& out) {
    const GTable<GEncoding*> defaults;
    GTable<GString> sources;
    GTable<GString> patterns;
    GTable<GString> replacements;
    if (!CandidateTexts(source, sources, defaults) ||
        !CandidateTexts(pattern, patterns, defaults) ||
        !CandidateTexts(replacement, replacements, defaults))
        return false;
    // Most names read the same in several encodings: each distinct text is tried once, as a
    // second try of the same pair can only fail again.
    const GTable<GString> distinctSources = DistinctTexts(sources);
    const GTable<GString> distinctPatterns = DistinctTexts(patterns);
    GString result;
    for (int32_t i = 0; i < distinctSources.GetCount(); ++i) {
        for (int32_t j = 0; j < distinctPatterns.GetCount(); ++j) {
            if (GString::RegexReplace(distinctSources[i], distinctPatterns[j], replacements[0],
                                      result)) {
                out = result.Encode(GUtf8EncodingGet());
                return true;
            }
        }
    }
    return false;
}

bool GString::RegexReplace(const GString& text, const GString& pattern, const GString& replacement,
                           GString& out) {
    GEncoding* utf8 = GUtf8EncodingGet();
    const GBuffer textBytes = text.Encode(utf8);
    const GBuffer patternBytes = pattern.Encode(utf8);
    const GBuffer replacementBytes = replacement.Encode(utf8);
    GBuffer replaced;
    const bool matched = FalseOnFailure([&] {
        if (!WholeMatch(textBytes, patternBytes))
            return false;
        ::RegexReplace(replaced, textBytes, patternBytes, replacementBytes);
        return true;
    });
    if (matched)
        out.Assign(replaced, utf8, true);
    return matched;
}

bool GString::MatchText(const GString& pattern, const GString& text, bool regex) {
    if (!regex)
        return pattern == text;
    GString replaced;
    return RegexReplace(text, pattern, GString(""), replaced);
}
