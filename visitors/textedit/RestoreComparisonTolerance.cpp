#include "visitors/textedit/RestoreComparisonTolerance.h"

#include "core/geometry/GComparisonTolerance.h"

RestoreComparisonTolerance::RestoreComparisonTolerance(double tolerance)
    : mTolerance(GComparisonTolerance::GetTolerance()),
      mRelative(GComparisonTolerance::GetRelative()) {
    GComparisonTolerance::SetTolerance(tolerance);
    GComparisonTolerance::SetRelative(false);
}

RestoreComparisonTolerance::~RestoreComparisonTolerance() {
    GComparisonTolerance::SetTolerance(mTolerance);
    GComparisonTolerance::SetRelative(mRelative);
}
