/*
 * Supplies the defaults for values of plain data, whose equivalence is equality and which have
 * nothing to copy, and the copying step for kinds that refer to PDF objects.
 */
#include "report/values/GrValue.h"

#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAObject.h"

GrValue::~GrValue() = default;

bool GrValue::IsEquivalent(const GrValue& other) const {
    return Equals(other);
}

void GrValue::KeepCopyIn(const GADoc& /*target*/, GACloneStrategy& /*strategy*/) {}

bool GrValue::CopyInto(const GAObject& object, const GADoc& target, GACloneStrategy& strategy,
                       GAObject& copy) {
    try {
        if (object.IsNull() || object.GetDoc() == target)
            return false;
    } catch (const GAException&) {
        // Only the document check is guarded; an exception from the cloning below reaches the
        // caller.
        return false;
    }
    if (strategy.FindCopy(object, copy))
        return true;
    // The object itself is recorded as the source of its copy, direct or not.
    strategy.ResetTopLevel();
    copy = object;
    copy.Clone(strategy, target);
    return true;
}
