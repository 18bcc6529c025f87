/*
 * Turns short text programs into charstring bytes and wraps them in a GFCFFFontSet assembled in
 * memory, with no CFF file written or parsed on the way. A test fills a FontSpec, usually with the
 * output of Charstring, and MakeFont turns it into dictionaries and INDEX objects, adding optional
 * entries only where the spec asks for them. Charstring sends a token through OperatorCode first
 * and falls back to AppendNumber, so the operator table decides what counts as a number.
 */
#pragma once

// Font sets built through the CFF object model around hand-written charstrings, for the
// interpreter, tracker and checker tests. Charstrings are written as tokens: numbers, operator
// names, and raw bytes as "#hh".

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace cstest {

using Bytes = std::vector<uint8_t>;

// Picks the shortest form for v: one byte up to 107 either way, two bytes up to 1131 either way,
// otherwise 28 and a big-endian 16-bit value. For 600, w is 492 and the bytes are 248 236. The
// last form keeps only the low 16 bits, so v must lie within -32768 to 32767.
inline void AppendNumber(Bytes& out, int32_t v) {
    if (v >= -107 && v <= 107) {
        out.push_back(uint8_t(v + 139));
    } else if (v >= 108 && v <= 1131) {
        const int32_t w = v - 108;
        out.push_back(uint8_t(247 + w / 256));
        out.push_back(uint8_t(w % 256));
    } else if (v <= -108 && v >= -1131) {
        // -108 gives w = 0 and the bytes 251 0; -1131 gives w = 1023 and 254 255. The first byte
        // therefore stays below 255, which starts another number form in Type 2.
        const int32_t w = -v - 108;
        out.push_back(uint8_t(251 + w / 256));
        out.push_back(uint8_t(w % 256));
    } else {
        out.push_back(28);
        out.push_back(uint8_t(uint32_t(v) >> 8));
        out.push_back(uint8_t(v));
    }
}

// Operator names of the Type 1 and Type 2 formats with their codes (12 x as 3072 + x).
inline int32_t OperatorCode(const std::string& name) {
    static const std::map<std::string, int32_t> codes = {
        {"hstem", 1},      {"vstem", 3},         {"vmoveto", 4},     {"rlineto", 5},
        {"hlineto", 6},    {"vlineto", 7},       {"rrcurveto", 8},   {"closepath", 9},
        {"callsubr", 10},  {"return", 11},       {"hsbw", 13},       {"endchar", 14},
        {"hstemhm", 18},   {"hintmask", 19},     {"cntrmask", 20},   {"rmoveto", 21},
        {"hmoveto", 22},   {"vstemhm", 23},      {"rcurveline", 24}, {"rlinecurve", 25},
        {"vvcurveto", 26}, {"hhcurveto", 27},    {"callgsubr", 29},  {"vhcurveto", 30},
        {"hvcurveto", 31}, {"dotsection", 3072}, {"vstem3", 3073},   {"hstem3", 3074},
        {"and", 3075},     {"or", 3076},         {"not", 3077},      {"seac", 3078},
        {"sbw", 3079},     {"abs", 3081},        {"add", 3082},      {"sub", 3083},
        {"div", 3084},     {"neg", 3086},        {"eq", 3087},       {"callothersubr", 3088},
        {"pop", 3089},     {"drop", 3090},       {"put", 3092},      {"get", 3093},
        {"ifelse", 3094},  {"random", 3095},     {"mul", 3096},      {"sqrt", 3098},
        {"dup", 3099},     {"exch", 3100},       {"index", 3101},    {"roll", 3102},
        {"flex", 3107},
    };
    const auto it = codes.find(name);
    // -1 tells Charstring to read the token as a number.
    return it == codes.end() ? -1 : it->second;
}

// Tokens are separated by white space. A name missing from the operator table ends up in
// std::stoi, which throws, so a misspelt operator cannot slip into a charstring as some other
// byte.
inline Bytes Charstring(const std::string& text) {
    Bytes out;
    std::istringstream tokens(text);
    for (std::string token; tokens >> token;) {
        if (token[0] == '#') {
            // Raw bytes bypass the table: they carry mask data, as in "hintmask #80", or codes
            // without a name there, such as "#02".
            out.push_back(uint8_t(std::stoi(token.substr(1), nullptr, 16)));
            continue;
        }
        const int32_t code = OperatorCode(token);
        if (code >= 3072) {
            // Two-byte operators are written as the escape 12 and the rest of the code: seac,
            // 3078, becomes 12 6.
            out.push_back(12);
            out.push_back(uint8_t(code - 3072));
        } else if (code >= 0) {
            out.push_back(uint8_t(code));
        } else {
            AppendNumber(out, std::stoi(token));
        }
    }
    return out;
}

inline GTable<GBuffer> Items(const std::vector<Bytes>& items) {
    GTable<GBuffer> out;
    for (const Bytes& item : items)
        out.Append(GBuffer(item.data(), int32_t(item.size())));
    return out;
}

inline GSmartPtr<GFCFFObject> Data(const Bytes& bytes) {
    return GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer(bytes.data(), int32_t(bytes.size()))));
}

inline GSmartPtr<GFCFFObject> Operands(const std::vector<int32_t>& numbers) {
    Bytes bytes;
    for (const int32_t n : numbers) {
        // DICT integers: the 28 form takes any 16-bit value.
        bytes.push_back(28);
        // High byte first: 391 becomes 28 1 135.
        bytes.push_back(uint8_t(uint32_t(n) >> 8));
        bytes.push_back(uint8_t(n));
    }
    return Data(bytes);
}

// What a test font holds; glyphs past the listed ones are bare endchars.
struct FontSpec {
    std::vector<Bytes> glyphs;
    // A minimum, not a limit: a list of glyphs that is already longer is kept whole.
    int32_t glyphCount = 0;
    std::vector<Bytes> localSubrs;
    // True with an empty localSubrs still gives a Private DICT with an empty Subrs INDEX; false
    // leaves out the Private DICT itself.
    bool hasLocalSubrs = true;
    std::vector<Bytes> globalSubrs;
    // A negative value leaves the CharstringType entry out, and the CFF default, Type 2, applies.
    int32_t charstringType = -1;
    bool cid = false;
    // Bytes of a FDSelect and the number of font DICTs of a FDArray (each without Private).
    Bytes fdSelect;
    int32_t fontDicts = 0;
};

inline std::unique_ptr<GFCFFFontSet> MakeFont(const FontSpec& spec) {
    auto set = std::make_unique<GFCFFFontSet>();
    std::vector<Bytes> glyphs = spec.glyphs;
    while (int32_t(glyphs.size()) < spec.glyphCount)
        glyphs.push_back({14});
    // The entries below are added through this plain pointer after the dictionary has gone to the
    // set, so the code relies on topDicts holding this very object.
    GFCFFDict* top = new GFCFFDict;
    set->topDicts.AppendDict(GSmartPtr<GFCFFObject>(top));
    // ROS goes in before the other entries because it has to open the Top DICT of a CID font. 391
    // and 392 are the first string numbers past the standard strings.
    if (spec.cid)
        top->AddEntry(3072 + 30, Operands({391, 392, 0}), CFFEntryKind::Operands);
    if (spec.charstringType >= 0)
        top->AddEntry(3072 + 6, Operands({spec.charstringType}), CFFEntryKind::Operands);
    top->AddEntry(kCFFOpCharStrings, GSmartPtr<GFCFFObject>(new GFCFFIndex(Items(glyphs))),
                  CFFEntryKind::Offset);
    if (spec.hasLocalSubrs) {
        GFCFFDict* priv = new GFCFFDict;
        priv->AddEntry(kCFFOpSubrs, GSmartPtr<GFCFFObject>(new GFCFFIndex(Items(spec.localSubrs))),
                       CFFEntryKind::RelativeOffset);
        top->AddEntry(kCFFOpPrivate, GSmartPtr<GFCFFObject>(priv), CFFEntryKind::SizeOffset);
    }
    if (spec.fontDicts > 0) {
        GFCFFDictIndex* fdArray = new GFCFFDictIndex;
        for (int32_t i = 0; i < spec.fontDicts; ++i)
            fdArray->AppendDict(GSmartPtr<GFCFFObject>(new GFCFFDict));
        top->AddEntry(kCFFOpFDArray, GSmartPtr<GFCFFObject>(fdArray), CFFEntryKind::Offset);
    }
    // Independent of fontDicts: a test that wants a working FDSelect has to set both fields.
    if (!spec.fdSelect.empty())
        top->AddEntry(kCFFOpFDSelect, Data(spec.fdSelect), CFFEntryKind::Offset);
    set->globalSubrs.SetItems(Items(spec.globalSubrs));
    return set;
}

// n subroutines, each a bare return.
inline std::vector<Bytes> Returns(int32_t n) {
    return std::vector<Bytes>(size_t(n), Bytes{11});
}

} // namespace cstest
