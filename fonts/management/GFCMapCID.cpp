/*
 * Narrows a CMap handle to CMaps that map codes to CIDs, and builds the two Identity CMaps without
 * a file. The built-in ones are written out as CMap program text and parsed through the stream
 * constructor, so they pass the same kind checks as a CMap read from elsewhere.
 */
#include "fonts/management/GFCMapCID.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

#include <string>

GFCMapCID::GFCMapCID(const GFParsedStream& other) : GFCMap(other) {
    CheckOwnKind(GFKinds::CMapCID(), GFException::kCMapNotCID);
}

GFCMapCID::GFCMapCID(GInStream& stream) : GFCMap(stream) {
    CheckOwnKind(GFKinds::CMapCID(), GFException::kCMapNotCID);
}

void GFCMapCID::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::CMapCID(), GFException::kCMapNotCID);
    GFCMap::Assign(other);
}

bool GFCMapCID::IsUnicodeCoded() const {
    // Tested first because GetName throws on an empty handle.
    if (IsEmpty())
        return false;
    GBuffer name;
    GetName(name);
    const std::string text = GBuffer::ToStdString(name);
    // The hyphens on both sides are part of the match: "UniGB-UCS2-H" counts as Unicode,
    // "UniJIS-UTF8-H" doesn't.
    return text.find("-UCS2-") != std::string::npos || text.find("-UTF16-") != std::string::npos;
}

bool GFCMapCID::MakeIdentity(const GBuffer& name, GFCMapCID& out) {
    const bool horizontal = name == GBuffer("Identity-H");
    if (!horizontal && name != GBuffer("Identity-V"))
        return false;
    // The program the published files hold: the code space, then one CID range per first byte
    // (a range varies its last byte only), at most 100 ranges to a block.
    std::string program = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo 3 dict dup begin\n/Registry (Adobe) def\n"
                          "/Ordering (Identity) def\n/Supplement 0 def\nend def\n";
    program += horizontal ? "/CMapName /Identity-H def\n" : "/CMapName /Identity-V def\n";
    program += "/CMapType 1 def\n";
    program += horizontal ? "/WMode 0 def\n" : "/WMode 1 def\n";
    program += "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    static const char kHex[] = "0123456789abcdef";
    for (int first = 0; first < 256; first += 100) {
        // The 256 first bytes fall into blocks of 100, 100 and 56 ranges, and the count written
        // ahead of a block must equal the lines in it.
        const int count = first + 100 <= 256 ? 100 : 256 - first;
        program += std::to_string(count) + " begincidrange\n";
        for (int high = first; high < first + count; ++high) {
            // Two hex digits and a terminator: high = 31 gives "1f" and the line "<1f00> <1fff>
            // 7936", where 7936 is 31 * 256.
            const char h[3] = {kHex[high >> 4], kHex[high & 15], 0};
            program +=
                std::string("<") + h + "00> <" + h + "ff> " + std::to_string(high * 256) + "\n";
        }
        program += "endcidrange\n";
    }
    program += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    // The new handle is built completely before it is assigned, so an exception from parsing or
    // from the kind check leaves out unchanged.
    out = GFCMapCID(stream);
    return true;
}
