#pragma once

#include "core/geometry/GPointBase.h"
#include "model/elements/GOAnnotation.h"

// A line annotation: its line /L and interior colour /IC.
class GOAnnotLine : public GOAnnotation {
public:
    explicit GOAnnotLine(const GADict& dictionary);

    // Both points start at the origin and keep what could be read: never fails.
    void GetLine(GPointBase<double>& start, GPointBase<double>& end) const;
    void SetLine(const GPointBase<double>& start, const GPointBase<double>& end);
    // /IC of 1, 3 or 4 numbers; false otherwise.
    bool GetInteriorColor(GOColorSpec& color) const;
};
