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
#include <string>
#include <unordered_map>

namespace {

bool GTextMatchingIsLittleEndianMachine() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

constexpr int32_t kMaxCandidates = 5;

// The encodings a match is looked for in, in that order; code pages the platform lacks are
// skipped. Read afresh on every call, as the fixed encodings may be replaced at run time.
struct CandidateList {
    GEncoding* encodings[kMaxCandidates] = {};
    int32_t count = 0;

    bool operator==(const CandidateList& other) const {
        if (count != other.count)
            return false;
        for (int32_t i = 0; i < count; ++i)
            if (encodings[i] != other.encodings[i])
                return false;
        return true;
    }
};

CandidateList CurrentCandidates() {
    CandidateList list;
    GEncoding* all[] = {GUtf8EncodingGet(), GetShiftJISEncoding(), GWinAnsiEncodingGet(),
                        GMacRomanEncodingGet(), GetSystemAnsiEncoding()};
    for (GEncoding* encoding : all)
        if (encoding)
            list.encodings[list.count++] = encoding;
    return list;
}

GTable<GEncoding*> GTextMatchingDefaultCandidates() {
    const CandidateList list = CurrentCandidates();
    GTable<GEncoding*> candidates;
    for (int32_t i = 0; i < list.count; ++i)
        candidates.Append(list.encodings[i]);
    return candidates;
}

// A PDF text string in UTF-16: the mark names the byte order, and a language mark (ESC code
// ESC) is no part of the text.
void AppendMarkedUtf16(const GBuffer& bytes, GTable<GString>& out) {
    const bool bigEndian = static_cast<uint8_t>(bytes.Data()[0]) == 0xFE;
    // A torn last unit cannot be read either way.
    GBuffer units(bytes.Data() + 2, (bytes.Length() - 2) & ~int32_t(1));
    if (bigEndian == GTextMatchingIsLittleEndianMachine())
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
const GRegex& CompiledPattern(const GBuffer& pattern) {
    thread_local GBuffer lastPattern;
    thread_local std::unique_ptr<GRegex> lastCompiled;
    if (!lastCompiled || !(lastPattern == pattern)) {
        lastCompiled.reset();
        lastCompiled = std::make_unique<GRegex>(pattern);
        lastPattern = pattern;
    }
    return *lastCompiled;
}

// Bytes below 0x80 that every candidate reads as that same character: a name made only of
// them has a single text, its own bytes, and is matched without converting it at all.
struct PlainBytes {
    CandidateList candidates;
    bool plain[0x80] = {};
};

bool ReadsAsItself(GEncoding* encoding, GEncoding* unicode, uint8_t byte) {
    if (encoding == unicode)
        return false;
    const GBuffer one(&byte, 1);
    GBuffer units;
    try {
        if (encoding->ToUnicode(one, unicode, units) != kEncodingOk || units.Length() != 2)
            return false;
    } catch (const GException&) {
        return false;
    }
    uint16_t unit;
    std::memcpy(&unit, units.Data(), 2);
    return unit == byte;
}

const PlainBytes& PlainBytesOf(const CandidateList& candidates, GEncoding* unicode) {
    thread_local PlainBytes cached;
    thread_local bool filled = false;
    if (filled && cached.candidates == candidates)
        return cached;
    PlainBytes table;
    table.candidates = candidates;
    // Zero bytes end the text for the regular expressions and are left to the general path.
    for (uint8_t byte = 1; byte < 0x80; ++byte) {
        bool plain = true;
        for (int32_t i = 0; i < candidates.count && plain; ++i)
            plain = ReadsAsItself(candidates.encodings[i], unicode, byte);
        table.plain[byte] = plain;
    }
    cached = table;
    filled = true;
    return cached;
}

// The distinct readings of some bytes in UTF-8, at most one per candidate.
struct Utf8Texts {
    GBuffer texts[kMaxCandidates];
    int32_t count = 0;

    bool Contains(const GBuffer& text, int32_t before) const {
        for (int32_t i = 0; i < before; ++i)
            if (texts[i] == text)
                return true;
        return false;
    }
};

// The texts CandidateTexts gives with the default candidates, each as UTF-8 and once, in their
// first order; false when there is none. Each reading is converted once, and buffers are reused
// from call to call.
bool DistinctUtf8Texts(const GBuffer& bytes, Utf8Texts& out) {
    out.count = 0;
    const CandidateList candidates = CurrentCandidates();
    if (candidates.count == 0)
        return false;
    GEncoding* utf8 = GUtf8EncodingGet();
    GEncoding* unicode = GUnicodeEncodingGet();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    bool general = !utf8 || !unicode ||
                   (bytes.Length() >= 2 &&
                    ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE)));
    for (int32_t i = 0; i < candidates.count; ++i)
        general = general || candidates.encodings[i] == unicode;
    if (general) {
        GTable<GString> texts;
        if (!GBuffer::CandidateTexts(bytes, texts, GTable<GEncoding*>()))
            return false;
        const GTable<GString> distinct = DistinctTexts(texts);
        for (int32_t i = 0; i < distinct.GetCount() && i < kMaxCandidates; ++i)
            out.texts[out.count++] = distinct[i].Encode(utf8);
        return true;
    }

    int32_t length = bytes.Length();
    while (length > 0 && p[length - 1] == 0)
        --length;
    const PlainBytes& plainBytes = PlainBytesOf(candidates, unicode);
    bool plain = true;
    for (int32_t i = 0; i < length && plain; ++i)
        plain = p[i] < 0x80 && plainBytes.plain[p[i]];
    if (plain) {
        out.texts[0].Assign(p, length);
        out.count = 1;
        return true;
    }

    GBuffer text;
    text.AssignBorrowed(p, length);
    thread_local GBuffer units;
    for (int32_t i = 0; i < candidates.count; ++i) {
        GEncoding* encoding = candidates.encodings[i];
        if (encoding->ToUnicode(text, unicode, units) != kEncodingOk)
            continue;
        GBuffer& reading = out.texts[out.count];
        if (encoding == utf8)
            reading.Assign(p, length);
        else
            utf8->ConvertFrom(units, unicode, reading);
        if (!out.Contains(reading, out.count))
            ++out.count;
    }
    return out.count > 0;
}

// The distinct texts of the last pattern of this thread with their compiled forms; a text that
// does not compile is kept without one and never matches.
struct PatternTexts {
    GBuffer pattern;
    CandidateList candidates;
    bool readable = false;
    Utf8Texts texts;
    std::unique_ptr<GRegex> compiled[kMaxCandidates];
    // Whether a name matches, by its bytes: the objects of a document share few distinct names
    // (the same colorants on every page), and each costs several readings and matches.
    std::unordered_map<std::string, bool> knownNames;
};

// Bounds the memory of the names remembered for one pattern; the table starts afresh when full.
constexpr size_t kMaxKnownNames = 1 << 14;

PatternTexts& PatternTextsOf(const GBuffer& pattern) {
    thread_local std::unique_ptr<PatternTexts> cached;
    const CandidateList candidates = CurrentCandidates();
    if (cached && cached->candidates == candidates && cached->pattern == pattern)
        return *cached;
    auto fresh = std::make_unique<PatternTexts>();
    fresh->pattern = pattern;
    fresh->candidates = candidates;
    fresh->readable = DistinctUtf8Texts(pattern, fresh->texts);
    for (int32_t i = 0; i < fresh->texts.count; ++i) {
        try {
            fresh->compiled[i] = std::make_unique<GRegex>(fresh->texts.texts[i]);
        } catch (const GException&) {
        }
    }
    cached = std::move(fresh);
    return *cached;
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
    const GTable<GEncoding*> tried = encodings.GetCount() > 0 ? encodings : GTextMatchingDefaultCandidates();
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
    // A whole match is all that is asked: the replacement of the matched text by nothing would
    // only be thrown away.
    PatternTexts& patterns = PatternTextsOf(pattern);
    if (!patterns.readable)
        return false;
    std::string name(text.Data() ? text.Data() : "", static_cast<size_t>(text.Length()));
    const auto known = patterns.knownNames.find(name);
    if (known != patterns.knownNames.end())
        return known->second;
    thread_local Utf8Texts sources;
    bool matched = false;
    if (DistinctUtf8Texts(text, sources)) {
        for (int32_t i = 0; i < sources.count && !matched; ++i) {
            for (int32_t j = 0; j < patterns.texts.count && !matched; ++j) {
                const GRegex* compiled = patterns.compiled[j].get();
                matched = compiled &&
                          FalseOnFailure([&] { return compiled->Match(sources.texts[i]); });
            }
        }
    }
    if (patterns.knownNames.size() >= kMaxKnownNames)
        patterns.knownNames.clear();
    patterns.knownNames.emplace(std::move(name), matched);
    return matched;
}

bool GBuffer::RegexReplaceInAnyEncoding(const GBuffer& source, const GBuffer& pattern,
                                        const GBuffer& replacement, GBuffer& out) {
    thread_local Utf8Texts sources;
    thread_local Utf8Texts replacements;
    if (!DistinctUtf8Texts(source, sources))
        return false;
    const PatternTexts& patterns = PatternTextsOf(pattern);
    if (!patterns.readable || !DistinctUtf8Texts(replacement, replacements))
        return false;
    // Most names read the same in several encodings: each distinct text is tried once, as a
    // second try of the same pair can only fail again.
    GBuffer replaced;
    for (int32_t i = 0; i < sources.count; ++i) {
        for (int32_t j = 0; j < patterns.texts.count; ++j) {
            const GRegex* compiled = patterns.compiled[j].get();
            if (!compiled)
                continue;
            const bool matched = FalseOnFailure([&] {
                if (!compiled->Match(sources.texts[i]))
                    return false;
                compiled->Replace(replaced, sources.texts[i], replacements.texts[0]);
                return true;
            });
            if (matched) {
                out = replaced;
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
        const GRegex& compiled = CompiledPattern(patternBytes);
        if (!compiled.Match(textBytes))
            return false;
        compiled.Replace(replaced, textBytes, replacementBytes);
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
