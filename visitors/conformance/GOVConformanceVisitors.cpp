#include "visitors/conformance/GOVConformanceVisitors.h"

#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 229, CreateChangeRemoveHalftoneOrigin},
};

} // namespace

void GOVInstallConformanceVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveConformanceVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
