/*
 * Reads the interior colour afresh at each call and leaves the choice of colour space to the base
 * class's ColorFromArray.
 */
#include "model/elements/GOAnnotSquareCircle.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"

GOAnnotSquareCircle::GOAnnotSquareCircle(const GADict& dictionary) : GOAnnotation(dictionary) {}

bool GOAnnotSquareCircle::GetInteriorColor(GOColorSpec& color) const {
    const GAObject entry = GetDict().Get("IC");
    if (entry.GetType() != GAObjectImp::kArray)
        return false;
    return ColorFromArray(GAArray(entry), color);
}
