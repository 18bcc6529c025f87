#pragma once

#include <cstdint>

class GBuffer;

// The shape a packet may have before the XMP toolkit or libxml2 sees it. The toolkit builds its
// tree recursively (a packet nested some ten thousand elements deep exhausts the stack), and it
// and libxml2 look up each property and attribute among its siblings one by one (a packet of a
// hundred thousand properties in one schema keeps them busy for minutes). Real packets stay far
// below these limits; arrays of any length are fine, since their items are appended.
struct GOXMPPacketLimits {
    static constexpr int32_t kMaxNesting = 256;
    // Named children (elements other than array items) plus attributes of one element.
    static constexpr int32_t kMaxSiblings = 1000;
    // Top-level properties (children and attributes of rdf:Description) of the whole packet,
    // which the toolkit gathers under their schemas.
    static constexpr int32_t kMaxTopLevel = 5000;
    // Named elements and attributes of the whole packet.
    static constexpr int32_t kMaxNamed = 200000;
    // Namespace declarations of the whole packet (the toolkit looks schemas up one by one too).
    static constexpr int32_t kMaxNamespaces = 1000;

    // Counts tags as an XML reader would, in one pass, skipping declarations, comments, CDATA
    // sections and quoted attribute values; bytes that are no XML only ever make the counts err
    // upwards.
    static bool IsWithinLimits(const GBuffer& packet);
};
