#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GAllocator.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// What a run of text-showing operators drew, as a TJ array: position 0, entry 0, position 1,
// entry 1, ..., the last position. An entry holds the character codes of one shown string; a
// position is a displacement in thousandths of text space with the sign of a TJ number, so there
// is always one more position than entries. The start matrix is the text matrix before the first
// entry.
class GOGlyphRun : public GFastAllocatable {
public:
    // No entry, one position 0, the identity.
    GOGlyphRun();
    GOGlyphRun(const GOGlyphRun& other) = default;
    GOGlyphRun& operator=(const GOGlyphRun& other) = default;

    int32_t GetEntryCount() const { return mEntries.GetCount(); }
    int32_t GetPositionCount() const { return mPositions.GetCount(); }
    const GMatrix& GetStartMatrix() const { return mStartMatrix; }
    void SetStartMatrix(const GMatrix& matrix) { mStartMatrix = matrix; }

    // The matrix becomes the start matrix only when the run has no entry yet; a position 0
    // follows the codes.
    void AppendEntry(const GBuffer& codes, const GMatrix& matrix);
    // Grows with empty entries and positions 0 until entry i exists. A negative index answers an
    // empty entry and grows nothing.
    const GBuffer& GetEntry(int32_t index);
    // The entry when it exists, else null; the run does not grow.
    const GBuffer* FindEntry(int32_t index) const;
    // Grows as GetEntry does; a negative index changes nothing.
    void SetEntry(int32_t index, const GBuffer& codes);
    // The codes become entry i and the displacement position i: the old position i now stands
    // before the old entry, now i + 1. An index outside 0..count changes nothing.
    void InsertEntry(int32_t index, const GBuffer& codes, double displacement);
    // Entry i and position i; an index outside the entries changes nothing.
    void RemoveEntry(int32_t index);
    // 0 outside the positions.
    double GetPosition(int32_t index) const;
    // Only for a valid position index.
    void SetPosition(int32_t index, double displacement);
    void AddToLastPosition(double displacement);

private:
    void GrowTo(int32_t index);

    GTable<GBuffer> mEntries;
    GTable<double> mPositions;
    GMatrix mStartMatrix;
};
