/*
 * Applies a change to a whole path unless one of its sub-paths is selected; that check finishes
 * before the first hook runs, so a path is never left partly edited.
 */
#include "visitors/editing/GOVSubPathEdits.h"

#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOVChange.h"

int32_t GOVChangeEverySubPath(GOVChange& change, GOPathBase& path) {
    const int32_t count = path.GetSubPathCount();
    for (int32_t i = 0; i < count; ++i)
        if (path.GetSubPath(i)->IsSelected())
            return 0;
    // Bits accumulate: results 1 and 2 give 3.
    int32_t mask = 0;
    // The hooks change sub-paths in place; the count stays.
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i)
        mask |= change.ChangeSubPath(path.GetSubPath(i));
    return mask;
}
