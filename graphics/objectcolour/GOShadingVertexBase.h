#pragma once

#include "core/containers/GTable.h"

#include <memory>
#include <vector>

class GBitWriter;
class GOColorSpaceResource;
class GOColorSpec;

// One record of a mesh shading's data stream (a vertex of types 4 and 5, a patch of types 6 and
// 7): its flag and points kept as the raw fields read, its colours as raw fields that decode
// through the record's Decode ranges.
class GOShadingVertexBase {
public:
    virtual ~GOShadingVertexBase();

    // Appends one new colour spec per colour, in stream order, in the record's colour space.
    virtual void GetColors(std::vector<std::unique_ptr<GOColorSpec>>& out) const = 0;
    // The colours decoded, one table of components per colour, in stream order (out emptied).
    virtual void GetDecodedColors(GTable<GTable<double>>& out) const = 0;
    // New colours in the target's components, one table per colour: packed in the target's
    // component ranges with the record's bits per component, which the record then decodes by.
    virtual void SetColors(const GTable<GTable<double>>& colors, GOColorSpaceResource& target) = 0;
    // Writes the record and moves the writer to the next byte.
    virtual void Write(GBitWriter& writer) const = 0;
};
