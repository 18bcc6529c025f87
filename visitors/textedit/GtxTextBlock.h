#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GtxTextRecognitionLine;

// The lines of one paragraph block (borrowed from the builder's lines) and the paragraph's
// alignment: 0 left, 1 centred, 2 right, 3 justified.
class GtxTextBlock {
public:
    using LineTable = GTable<GtxTextRecognitionLine*>;

    // Lines are added by their indexes in the source table until the block is finished.
    explicit GtxTextBlock(const LineTable& source) : mSource(&source) {}

    void AddLine(int32_t index);
    void AddLines(int32_t first, int32_t last);
    // Marks the last line as the block's last and takes its alignment (none counts as left);
    // the source table is no longer needed.
    void Finish();

    const LineTable& GetLines() const { return mLines; }
    int32_t GetAlignment() const { return mAlignment; }

private:
    const LineTable* mSource;
    LineTable mLines;
    int32_t mAlignment = 0;
};
