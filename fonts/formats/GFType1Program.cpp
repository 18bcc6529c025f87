#include "fonts/formats/GFType1Program.h"

#include "core/streams/GException.h"
#include "fonts/formats/GFFreeTypeStreamAdapter.h"
#include "fonts/formats/GFStripperPFB.h"
#include "fonts/formats/GFType1Decrypt.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace {

constexpr int32_t kReadChunk = 65536;

bool GFType1ProgramIsWhite(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

bool GFType1ProgramIsDelimiter(uint8_t c) {
    return GFType1ProgramIsWhite(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

// Whether keys are looked for by their first byte through memchr, or byte by byte.
bool gKeysByFirstByte = true;

// A plain view of bytes with the few token steps the scans need.
struct GFType1ProgramText {
    const uint8_t* mData;
    int64_t mLength;

    // Where the key (with its slash) starts at or after from as a whole token, or -1.
    int64_t FindKey(const char* key, int64_t from, int64_t end) const {
        const int64_t n = static_cast<int64_t>(std::strlen(key));
        for (int64_t i = from; i + n <= end; ++i) {
            // The decrypted program is tens of kilobytes in which a key's first byte is rare.
            if (gKeysByFirstByte) {
                const void* hit =
                    std::memchr(mData + i, key[0], static_cast<size_t>(end - n + 1 - i));
                if (!hit)
                    return -1;
                i = static_cast<const uint8_t*>(hit) - mData;
            }
            if (mData[i] != static_cast<uint8_t>(key[0]) || std::memcmp(mData + i, key, n) != 0)
                continue;
            if (i + n == end || GFType1ProgramIsDelimiter(mData[i + n]))
                return i;
        }
        return -1;
    }
    int64_t SkipWhite(int64_t at, int64_t end) const {
        while (at < end && GFType1ProgramIsWhite(mData[at]))
            ++at;
        return at;
    }
    // The token's bytes up to the next delimiter.
    std::string Word(int64_t at, int64_t end) const {
        int64_t stop = at;
        while (stop < end && !GFType1ProgramIsDelimiter(mData[stop]))
            ++stop;
        return std::string(reinterpret_cast<const char*>(mData + at),
                           static_cast<size_t>(stop - at));
    }
};

GBuffer ReadAll(GInStream& stream) {
    GBuffer all;
    GBuffer chunk;
    for (;;) {
        const int32_t got = stream.Read(chunk, kReadChunk);
        if (got <= 0)
            break;
        all.Append(chunk.Data(), got);
    }
    return all;
}

// The eexec section as plain text (a binary one keeps its four random leading bytes, which no key
// matches). The trailer's zeros decrypt to noise that no key matches either.
GBuffer DecryptEexec(const GBuffer& program) {
    GBuffer plain;
    const GFType1ProgramText text{reinterpret_cast<const uint8_t*>(program.Data()),
                                  program.Length()};
    const int64_t keyword = text.FindKey("eexec", 0, text.mLength);
    if (keyword < 0)
        return plain;
    // One line end or blank follows the keyword; a binary section's first byte may look white.
    int64_t start = keyword + 5;
    if (start < text.mLength && text.mData[start] == '\r')
        ++start;
    if (start < text.mLength &&
        (text.mData[start] == '\n' || text.mData[start] == ' ' || text.mData[start] == '\t'))
        ++start;
    const int64_t length = text.mLength - start;
    bool hex = length >= 4;
    for (int64_t i = start; hex && i < start + 4; ++i)
        hex = std::isxdigit(text.mData[i]) != 0;
    if (hex || length < 4) {
        if (!GFType1DecryptEexec(text.mData + start, length, plain))
            plain = GBuffer();
        return plain;
    }
    // The usual binary section in one pass: no copy of the cipher, the random bytes kept.
    plain.SetLength(static_cast<int32_t>(length));
    GFType1Decrypt(text.mData + start, length, kType1EexecKey,
                   reinterpret_cast<uint8_t*>(plain.WritableCStr()));
    return plain;
}

// A PostScript number of the clear text: integer, real or radix number (16#FF), read without
// the locale.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const char* const end = text.data() + text.size();
    const size_t hash = text.find('#');
    if (hash != std::string::npos) {
        int32_t radix = 0;
        const auto r = std::from_chars(text.data(), text.data() + hash, radix);
        if (r.ec != std::errc() || r.ptr != text.data() + hash || radix < 2 || radix > 36)
            return false;
        int64_t value = 0;
        const auto v = std::from_chars(text.data() + hash + 1, end, value, radix);
        if (v.ec != std::errc() || v.ptr != end)
            return false;
        out = double(value);
        return true;
    }
    const char* begin = text.data();
    if (*begin == '+')
        ++begin;
    const auto r = std::from_chars(begin, end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// The font dictionary's StrokeWidth and FontMatrix from the clear text, up to eexec. The font
// dictionary is the one the first begin opens: its own keys stand at depth 1, those of FontInfo
// and other inner dictionaries deeper. Strings, comments and hexadecimal strings are skipped.
void ReadFontDictFacts(const GFType1ProgramText& text, GFType1ProgramFacts& facts) {
    const uint8_t* data = text.mData;
    const int64_t n = text.mLength;
    int32_t depth = 0;
    std::string key;
    int64_t at = 0;
    while (at < n) {
        const uint8_t c = data[at];
        if (GFType1ProgramIsWhite(c)) {
            ++at;
            continue;
        }
        if (c == '%') {
            while (at < n && data[at] != '\n' && data[at] != '\r')
                ++at;
            continue;
        }
        const std::string pending = key;
        key.clear();
        if (c == '(') {
            int32_t nesting = 0;
            for (; at < n; ++at) {
                if (data[at] == '\\') {
                    ++at;
                } else if (data[at] == '(') {
                    ++nesting;
                } else if (data[at] == ')' && --nesting == 0) {
                    ++at;
                    break;
                }
            }
            continue;
        }
        if (c == '<') {
            if (at + 1 < n && data[at + 1] == '<') {
                at += 2;
                continue;
            }
            while (at < n && data[at] != '>')
                ++at;
            ++at;
            continue;
        }
        if (c == '[' || c == '{') {
            ++at;
            if (pending != "FontMatrix")
                continue;
            // Six numbers and the closing bracket, or the value is not taken.
            double values[6];
            int32_t count = 0;
            for (;;) {
                at = text.SkipWhite(at, n);
                if (at >= n)
                    break;
                if (data[at] == ']' || data[at] == '}') {
                    ++at;
                    if (count == 6) {
                        facts.mHasFontMatrix = true;
                        std::memcpy(facts.mFontMatrix, values, sizeof values);
                    }
                    break;
                }
                const std::string word = text.Word(at, n);
                double value = 0;
                if (word.empty() || count == 6 || !ParseNumber(word, value))
                    break;
                values[count++] = value;
                at += int64_t(word.size());
            }
            continue;
        }
        if (GFType1ProgramIsDelimiter(c) && c != '/') {
            ++at;
            continue;
        }
        const bool name = c == '/';
        if (name)
            ++at;
        const std::string word = text.Word(at, n);
        at += int64_t(word.size());
        if (name) {
            if (depth == 1)
                key = word;
            continue;
        }
        if (word == "eexec")
            return;
        if (word == "begin") {
            // Deep nesting only matters for telling the levels apart.
            if (depth < 1000)
                ++depth;
        } else if (word == "end") {
            if (depth > 0)
                --depth;
        } else if (pending == "StrokeWidth") {
            double value = 0;
            if (ParseNumber(word, value)) {
                facts.mHasStrokeWidth = true;
                facts.mStrokeWidth = value;
            }
        }
    }
}

void ReadCIDFacts(const GBuffer& program, GFType1ProgramFacts& facts) {
    GFCIDFontProgram font;
    std::string reason;
    const auto* bytes = reinterpret_cast<const uint8_t*>(program.Data());
    if (!GFCIDFontReader::Read(bytes, program.Length(), font, reason)) {
        // Still refuse what the clear text plainly asks for; the glyph data is no text.
        const GFType1ProgramText text{bytes, program.Length()};
        const int64_t data = text.FindKey("StartData", 0, text.mLength);
        facts.mForeignRunInt = GFHasForeignRunInt(bytes, data < 0 ? text.mLength : data);
        return;
    }
    facts.mFontDictCount = static_cast<int32_t>(font.fdArray.size());
    if (!font.fdArray.empty())
        facts.mFirstPrivate = font.fdArray[0].privateValues;
    for (const GFCIDFontDict& dict : font.fdArray)
        facts.mForeignRunInt = facts.mForeignRunInt || GFIsForeignRunInt(dict.privateValues.runInt);
}

} // namespace

void GFSetType1KeysByFirstByte(bool on) {
    gKeysByFirstByte = on;
}

bool GFIsForeignRunInt(const std::string& name) {
    return !name.empty() && name != "CCRun";
}

bool GFHasForeignRunInt(const uint8_t* data, int64_t n) {
    if (!data || n <= 0)
        return false;
    const GFType1ProgramText text{data, n};
    for (int64_t at = text.FindKey("/RunInt", 0, n); at >= 0;
         at = text.FindKey("/RunInt", at + 7, n)) {
        const int64_t value = text.SkipWhite(at + 7, n);
        if (value >= n || data[value] != '/')
            continue;
        if (GFIsForeignRunInt(text.Word(value + 1, n)))
            return true;
    }
    return false;
}

namespace {

// Whether GFReadType1ForeignRunInt leaves the plain font dictionary's facts unread.
bool gRunIntReadAlone = true;

// The facts of the program, or only mForeignRunInt (runIntAlone: a plain font's dictionary facts
// left unread, as a font's acceptance needs none of them).
GFType1ProgramFacts ReadProgramFacts(const GBuffer& program, bool cidKeyed, bool runIntAlone) {
    GFType1ProgramFacts facts;
    if (cidKeyed) {
        ReadCIDFacts(program, facts);
    } else {
        if (!runIntAlone)
            ReadFontDictFacts(GFType1ProgramText{reinterpret_cast<const uint8_t*>(program.Data()),
                                                 program.Length()},
                              facts);
        const GBuffer plain = DecryptEexec(program);
        facts.mForeignRunInt =
            GFHasForeignRunInt(reinterpret_cast<const uint8_t*>(plain.Data()), plain.Length());
    }
    return facts;
}

GFType1ProgramFacts ReadFaceFacts(FT_Face face, bool cidKeyed, bool runIntAlone) {
    // A program beyond what a buffer holds is not read; FreeType opened it, so it is a file.
    if (!face || !face->stream || face->stream->size >= 0x7FFFFFF0u)
        return GFType1ProgramFacts();
    try {
        const FT_Stream stream = face->stream;
        // A program FreeType holds in memory (or mapped) is read in place unless it is a PFB.
        if (stream->base && stream->size > 0 && stream->base[0] != 0x80) {
            GBuffer view;
            view.AssignBorrowed(reinterpret_cast<const char*>(stream->base),
                                static_cast<int32_t>(stream->size));
            return ReadProgramFacts(view, cidKeyed, runIntAlone);
        }
        std::unique_ptr<GInStream> source(new GFFreeTypeStreamAdapter(stream, nullptr));
        if (GFStripperPFB::IsPFB(*source))
            source.reset(new GFStripperPFB(source.release()));
        return ReadProgramFacts(ReadAll(*source), cidKeyed, runIntAlone);
    } catch (const GException&) {
        return GFType1ProgramFacts();
    }
}

} // namespace

GFType1ProgramFacts GFReadType1ProgramFacts(const GBuffer& program, bool cidKeyed) {
    return ReadProgramFacts(program, cidKeyed, false);
}

GFType1ProgramFacts GFReadType1ProgramFacts(FT_Face face, bool cidKeyed) {
    return ReadFaceFacts(face, cidKeyed, false);
}

bool GFReadType1ForeignRunInt(FT_Face face, bool cidKeyed) {
    return ReadFaceFacts(face, cidKeyed, gRunIntReadAlone).mForeignRunInt;
}

void GFSetType1RunIntReadAlone(bool on) {
    gRunIntReadAlone = on;
}
