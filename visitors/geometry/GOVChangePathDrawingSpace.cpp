/*
 * Replaces the matrix of a distorted stroked path with the identity and moves its effect into the
 * points, so that the line has one width in all directions. The work is done in ChangePath; the
 * visitor has no settings to store.
 */
#include "visitors/geometry/GOVChangePathDrawingSpace.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const uint32_t kGOVChangePathDrawingSpaceFlags = 0x4000;
const int32_t kGOVChangePathDrawingSpaceName = 473330;
const int32_t kGOVChangePathDrawingSpaceMessage = 4310526;
const int32_t kGOVChangePathDrawingSpacePageContents = 6;
const int32_t kGOVChangePathDrawingSpaceFormContents = 7;

} // namespace

GOVChangePathDrawingSpace::GOVChangePathDrawingSpace() {
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangePathDrawingSpacePageContents) |
                       GOObjectKindSet(kGOVChangePathDrawingSpaceFormContents));
    SetID(kVisitorID);
    SetFlags(kGOVChangePathDrawingSpaceFlags);
}

GOVChangePathDrawingSpace::~GOVChangePathDrawingSpace() = default;

GOVisitorBase* GOVChangePathDrawingSpace::Clone() const {
    return new GOVChangePathDrawingSpace(*this);
}

void GOVChangePathDrawingSpace::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangePathDrawingSpaceName, out);
}

void GOVChangePathDrawingSpace::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePathDrawingSpace::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangePathDrawingSpace::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangePathDrawingSpace::ConfigurationCreated() {
    SetMessage(kGOVChangePathDrawingSpaceMessage);
}

int32_t GOVChangePathDrawingSpace::ChangePath(GOPath* path) {
    if (path == nullptr || !path->IsStroked())
        return 0;
    const GMatrix m = path->GetMatrix();
    // A similar space draws the stroke uniformly already.
    if (std::fabs(m.mA) == std::fabs(m.mD) && std::fabs(m.mB) == std::fabs(m.mC))
        return 0;
    // The width has to be read while the old matrix is still in place, and set again only once the
    // identity is there.
    const double width = path->GetTransformedLineWidth();
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
        if (GOSubPath* subPath = path->GetSubPath(i))
            subPath->Transform(m);
    // The points now carry the matrix: under (2, 0, 0, 3) the point (10, 10) became (20, 30).
    // Keeping the matrix would apply it twice.
    path->SetMatrix(GMatrix());
    path->SetTransformedLineWidth(width);
    AddOwnInstance();
    return 3;
}

void CreateChangePathDrawingSpace(GOVisitorRegistration&) {
    Register(new GOVChangePathDrawingSpace());
}
