#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GtxTextRecognitionLine;

// Some lines of a table of lines (borrowed), named by their indexes in order.
class GtxLineGroup {
public:
    using LineTable = GTable<GtxTextRecognitionLine*>;

    explicit GtxLineGroup(const LineTable& lines) : mLines(&lines) {}

    // Appends every index from first to last.
    void FillIndexes(int32_t first, int32_t last);
    void AddIndex(int32_t index) { mIndexes.Append(index); }
    // Appends the lines of the indexes, in order.
    void AppendLines(LineTable& out) const;
    void SortIndexes();

    const LineTable& GetLines() const { return *mLines; }
    int32_t GetCount() const { return mIndexes.GetCount(); }
    int32_t GetIndex(int32_t position) const { return mIndexes[position]; }
    GtxTextRecognitionLine* GetLine(int32_t position) const {
        return (*mLines)[mIndexes[position]];
    }

private:
    const LineTable* mLines;
    GTable<int32_t> mIndexes;
};
