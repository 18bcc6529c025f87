#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GInStreamConnector.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// The tables of an sfnt file by tag (the big-endian reading of the tag's four bytes).
using GFTTTableMap = GDict<uint32_t, GSmartPtr<GBuffer>>;

// An sfnt file streamed from a table map: the directory, then the tables in ascending tag order,
// each padded to four bytes. The table buffers are shared, not copied; the 'head' buffer gets
// the file's checkSumAdjustment written into it.
class GFTTStream : public GInStreamConnector {
public:
    explicit GFTTStream(GFTTTableMap& tables);

    // The tags in ascending order.
    static GTable<uint32_t> CollectTables(const GFTTTableMap& tables);
    static void WriteTableDirectory(const GFTTTableMap& tables, const GTable<uint32_t>& tags,
                                    GBuffer& out);

private:
    GFTTStream(GFTTTableMap& tables, GTable<GInStream*>&& scratch);
    static GTable<GInStream*>& MakeSources(GFTTTableMap& tables, GTable<GInStream*>& sources);
    void AdjustChecksum(GFTTTableMap& tables);
};

// The sum of the bytes as big-endian 32-bit words, a last partial word padded with zeros.
uint32_t ComputeTableChecksum(const GBuffer& bytes);
