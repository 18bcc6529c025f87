/*
 * Fills, resolves and sorts the indexes by which a group picks lines from a borrowed table,
 * leaving the table itself unchanged.
 */
#include "visitors/textedit/GtxLineGroup.h"

#include <algorithm>

void GtxLineGroup::FillIndexes(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i)
        mIndexes.Append(i);
}

void GtxLineGroup::AppendLines(LineTable& out) const {
    for (int32_t i = 0; i < mIndexes.GetCount(); ++i)
        out.Append((*mLines)[mIndexes[i]]);
}

void GtxLineGroup::SortIndexes() {
    int32_t* first = mIndexes.GetElements();
    if (first)
        std::sort(first, first + mIndexes.GetCount());
}
