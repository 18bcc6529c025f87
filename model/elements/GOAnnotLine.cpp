/*
 * Reads and writes a line annotation's end points and reads its interior colour straight from the
 * dictionary, keeping no copy of its own.
 */
#include "model/elements/GOAnnotLine.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

GOAnnotLine::GOAnnotLine(const GADict& dictionary) : GOAnnotation(dictionary) {}

void GOAnnotLine::GetLine(GPointBase<double>& start, GPointBase<double>& end) const {
    start = GPointBase<double>(0, 0);
    end = GPointBase<double>(0, 0);
    try {
        const GAArray line = GetDict().GetArray("L");
        start.mX = line.GetNumber(0).GetReal();
        start.mY = line.GetNumber(1).GetReal();
        end.mX = line.GetNumber(2).GetReal();
        end.mY = line.GetNumber(3).GetReal();
    } catch (const GAException&) {
        // A line that cannot be read keeps what was read of it.
    }
}

void GOAnnotLine::SetLine(const GPointBase<double>& start, const GPointBase<double>& end) {
    // Comes before ChangeEntry, so a failure here leaves /L untouched.
    RequireAnnotationPermission();
    ChangeEntry("L", [&] {
        const GADoc doc = GetDict().GetDoc();
        GAArray line(doc, GAObjectImp::kCreateDirect);
        // The order x, y, x, y is the one GetLine reads by index. The array is filled before Put,
        // so the old /L stays in place until all four numbers are ready.
        for (const double value : {start.mX, start.mY, end.mX, end.mY})
            line.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
        GetDict().Put("L", line);
    });
}

bool GOAnnotLine::GetInteriorColor(GOColorSpec& color) const {
    const GAObject entry = GetDict().Get("IC");
    // A missing entry or one of another type answers false and leaves color unchanged.
    if (entry.GetType() != GAObjectImp::kArray)
        return false;
    return ColorFromArray(GAArray(entry), color);
}
