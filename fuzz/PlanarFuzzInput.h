#pragma once

// How the planar-map targets turn fuzz bytes into scenes: small integer coordinates with the two
// extreme ones mixed in, fill rules, map options and opaque or transparent elements on an input
// stack. Missing bytes read as zero, so every input decodes to some scene; the seed corpora rely
// on this byte format staying as it is.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMMapOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace PlanarFuzz {

using TContour = std::vector<ADT::TIntPoint>;

struct TReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    bool AtEnd() const { return at >= size; }
};

inline void Check(bool ok) {
    if (!ok)
        std::abort();
}

// One of the eight fill-rule codes: 10 to 13 and their complements 100 to 103.
inline int32_t FillRule(uint8_t selector) {
    static const int32_t kRules[] = {10, 11, 12, 13, 100, 101, 102, 103};
    return kRules[selector % 8];
}

// A coordinate in [-half, half], or one of the extremes the grid still takes (bytes FF and FE).
inline int32_t Coordinate(TReader& r, int32_t half = 16) {
    const uint8_t b = r.Byte();
    if (b == 0xFF)
        return 536870910;
    if (b == 0xFE)
        return -536870910;
    return int32_t(b % (2 * half + 1)) - half;
}

inline ADT::TIntPoint Point(TReader& r, int32_t half = 16) {
    ADT::TIntPoint p;
    p.x = Coordinate(r, half);
    p.y = Coordinate(r, half);
    return p;
}

// A count byte for 2 + byte % spread points, then the points.
inline TContour ReadContour(TReader& r, int spread) {
    TContour points(2 + r.Byte() % spread);
    for (ADT::TIntPoint& p : points)
        p = Point(r);
    return points;
}

// The head byte's bit 2 picks the mode, its bits 3 up the small-region distance 0, 1 or 3.
inline GeoMapper::TMapOptions MapOptions(uint8_t head) {
    static const double kDistances[] = {0, 1, 3};
    GeoMapper::TMapOptions options;
    options.Mode = (head >> 2) & 1;
    options.Distance = kDistances[(head >> 3) % 3];
    return options;
}

// Each contour as a move and lines; the path closes it.
inline void FeedPath(GeoMapper::Input::TPath* path, int32_t rule,
                     const std::vector<TContour>& contours) {
    path->FillRule = rule;
    for (const TContour& c : contours) {
        path->MoveTo(c[0]);
        for (size_t k = 1; k < c.size(); ++k)
            path->LineTo(c[k]);
    }
}

// An input stack whose elements' attributes live as long as it does.
struct TScene {
    GeoMapper::Input::TStack Stack;
    std::vector<std::unique_ptr<GeoMapper::TSimpleElementAttribute>> Attributes;

    // Puts the path on top of the root group.
    GeoMapper::Input::TElement* AddElement(GeoMapper::Input::TPath* path, bool opaque) {
        Attributes.push_back(std::make_unique<GeoMapper::TSimpleElementAttribute>(opaque));
        return Stack.RootGroup()->AddElement(path, Attributes.back().get());
    }
};

} // namespace PlanarFuzz
