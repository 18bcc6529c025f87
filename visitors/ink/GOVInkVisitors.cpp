#include "visitors/ink/GOVInkVisitors.h"

#include "visitors/ink/GOVChangeColorCurve.h"
#include "visitors/ink/GOVChangeRenameSpot.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kInkCreators[] = {
    {GOVRegistrationList::kChange, 69, CreateChangeRenameSpot},
    {GOVRegistrationList::kChange, 161, CreateChangeColorCurve},
};

} // namespace

void GOVInstallInkVisitors() {
    GOVInstallFamilyCreators(kInkCreators, int32_t(sizeof kInkCreators / sizeof kInkCreators[0]));
}

void GOVRemoveInkVisitors() {
    GOVRemoveFamilyCreators(kInkCreators, int32_t(sizeof kInkCreators / sizeof kInkCreators[0]));
}
