#include "model/resources/GOXMPPacketLimits.h"

#include "core/text/GBuffer.h"

#include <cstring>

namespace {

// The position of the first occurrence of the byte at or after i; n when there is none.
int32_t Find(const char* p, int32_t n, int32_t i, char c) {
    if (i >= n)
        return n;
    const void* hit = std::memchr(p + i, c, static_cast<size_t>(n - i));
    return hit != nullptr ? static_cast<int32_t>(static_cast<const char*>(hit) - p) : n;
}

// The position just past the first occurrence of the terminator at or after i; n when none.
int32_t SkipPast(const char* p, int32_t n, int32_t i, const char* terminator) {
    const size_t length = std::strlen(terminator);
    for (i = Find(p, n, i, terminator[0]); i < n; i = Find(p, n, i + 1, terminator[0])) {
        if (static_cast<size_t>(n - i) < length)
            return n;
        if (std::memcmp(p + i, terminator, length) == 0)
            return i + static_cast<int32_t>(length);
    }
    return n;
}

bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The local part of the tag name starting at i: its start, and its end in end.
int32_t LocalName(const char* p, int32_t n, int32_t i, int32_t& end) {
    int32_t local = i;
    for (end = i; end < n && !IsNameEnd(p[end]); ++end) {
        if (p[end] == ':')
            local = end + 1;
    }
    return local;
}

bool Equals(const char* p, int32_t start, int32_t end, const char* word) {
    const size_t length = std::strlen(word);
    return static_cast<size_t>(end - start) == length && std::memcmp(p + start, word, length) == 0;
}

} // namespace

bool GOXMPPacketLimits::IsWithinLimits(const GBuffer& packet) {
    const char* p = packet.Data();
    const int32_t n = packet.Length();
    // Per open element: its named children and attributes, and whether it is rdf:Description.
    int32_t siblings[kMaxNesting + 1] = {};
    bool description[kMaxNesting + 1] = {};
    int32_t depth = 0;
    int32_t topLevel = 0;
    int32_t named = 0;
    int32_t namespaces = 0;
    for (int32_t i = Find(p, n, 0, '<'); i < n; i = Find(p, n, i, '<')) {
        const char next = i + 1 < n ? p[i + 1] : 0;
        if (next == '/') {
            depth = depth > 0 ? depth - 1 : 0;
            i = Find(p, n, i + 2, '>');
            continue;
        }
        if (next == '?') {
            i = SkipPast(p, n, i + 2, "?>");
            continue;
        }
        if (next == '!') {
            if (i + 3 < n && p[i + 2] == '-' && p[i + 3] == '-')
                i = SkipPast(p, n, i + 4, "-->");
            else if (i + 8 < n && std::memcmp(p + i, "<![CDATA[", 9) == 0)
                i = SkipPast(p, n, i + 9, "]]>");
            else
                i = Find(p, n, i + 2, '>');
            continue;
        }
        // A start tag: a child of the element open at depth.
        int32_t nameEnd = 0;
        const int32_t local = LocalName(p, n, i + 1, nameEnd);
        const bool item = Equals(p, local, nameEnd, "li");
        if (!item) {
            ++named;
            if (depth > 0 && ++siblings[depth] > kMaxSiblings)
                return false;
            if (depth > 0 && description[depth])
                ++topLevel;
        }
        if (++depth > kMaxNesting)
            return false;
        siblings[depth] = 0;
        description[depth] = Equals(p, local, nameEnd, "Description");
        // To the ">" that ends the tag, past quoted attribute values; each "=" outside them is
        // one attribute.
        int32_t attributes = 0;
        int32_t j = nameEnd;
        while (j < n && p[j] != '>') {
            if (p[j] == '"' || p[j] == '\'')
                j = Find(p, n, j + 1, p[j]);
            else if (p[j] == '=')
                ++attributes;
            else if (p[j] == 'x' && IsNameEnd(p[j - 1]) && n - j >= 5 &&
                     std::memcmp(p + j, "xmlns", 5) == 0)
                ++namespaces;
            if (j < n)
                ++j;
        }
        siblings[depth] += attributes;
        named += attributes;
        if (description[depth])
            topLevel += attributes;
        if (siblings[depth] > kMaxSiblings || topLevel > kMaxTopLevel || named > kMaxNamed ||
            namespaces > kMaxNamespaces)
            return false;
        if (j < n && p[j - 1] == '/')
            --depth;
        i = j;
    }
    return true;
}
