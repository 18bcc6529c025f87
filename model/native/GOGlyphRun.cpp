/*
 * Edits two parallel tables, the shown codes and the displacements around them. Each change to the
 * entries makes the matching change to the positions, so there stays one position more than
 * entries.
 */
#include "model/native/GOGlyphRun.h"

GOGlyphRun::GOGlyphRun() {
    mPositions.Append(0.0);
}

void GOGlyphRun::AppendEntry(const GBuffer& codes, const GMatrix& matrix) {
    // Empty entries made by GrowTo count too: after them the matrix is no longer taken.
    if (mEntries.GetCount() == 0)
        mStartMatrix = matrix;
    mEntries.Append(codes);
    mPositions.Append(0.0);
}

void GOGlyphRun::GrowTo(int32_t index) {
    while (mEntries.GetCount() <= index) {
        mEntries.Append(GBuffer());
        mPositions.Append(0.0);
    }
}

const GBuffer& GOGlyphRun::GetEntry(int32_t index) {
    static const GBuffer none;
    if (index < 0)
        return none;
    GrowTo(index);
    return mEntries[index];
}

const GBuffer* GOGlyphRun::FindEntry(int32_t index) const {
    if (index < 0 || index >= mEntries.GetCount())
        return nullptr;
    return &mEntries[index];
}

void GOGlyphRun::SetEntry(int32_t index, const GBuffer& codes) {
    if (index < 0)
        return;
    GrowTo(index);
    mEntries[index] = codes;
}

void GOGlyphRun::InsertEntry(int32_t index, const GBuffer& codes, double displacement) {
    if (index < 0 || index > mEntries.GetCount())
        return;
    // Inserting B with 20 at index 1 into "0 A -50" gives "0 A 20 B -50"; the trailing position
    // stays last.
    mEntries.InsertAt(index, codes);
    mPositions.InsertAt(index, displacement);
}

void GOGlyphRun::RemoveEntry(int32_t index) {
    if (index < 0 || index >= mEntries.GetCount())
        return;
    mEntries.RemoveAt(index);
    // The displacement before the entry is dropped, not added to its neighbour: "0 A 20 B -50"
    // without entry 0 is "20 B -50".
    mPositions.RemoveAt(index);
}

double GOGlyphRun::GetPosition(int32_t index) const {
    if (index < 0 || index >= mPositions.GetCount())
        return 0.0;
    return mPositions[index];
}

void GOGlyphRun::SetPosition(int32_t index, double displacement) {
    if (index < 0 || index >= mPositions.GetCount())
        return;
    mPositions[index] = displacement;
}

void GOGlyphRun::AddToLastPosition(double displacement) {
    mPositions[mPositions.GetCount() - 1] += displacement;
}
