#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"

#include <cstdint>

class GOTextBase;

// One text of a line record and the matrix that maps its content space into page space.
struct GtxTextRecordItem {
    GOTextBase* mText = nullptr;
    GMatrix mMatrix;
};

// A line, or a paragraph block, of a page's text as its users get it: the texts in reading
// order along the line (block records: line after line), the mean direction in radians and
// the alignment code (0 for a line record). The texts stay the page's.
class GtxTextLineRecord {
public:
    GtxTextLineRecord() = default;
    GtxTextLineRecord(const GtxTextLineRecord&) = delete;
    GtxTextLineRecord& operator=(const GtxTextLineRecord&) = delete;
    virtual ~GtxTextLineRecord() = default;

    GTable<GtxTextRecordItem> mItems;
    double mAngle = 0;
    int32_t mAlignment = 0;
};
