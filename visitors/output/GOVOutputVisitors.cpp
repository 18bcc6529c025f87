#include "visitors/output/GOVOutputVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 37, CreateChangeLineWidth},
    {GOVRegistrationList::kCheck, 57, CreateCheckLineWidth},
    {GOVRegistrationList::kSelect, 8, CreateSelectLineWidth},
};

} // namespace

void GOVInstallOutputVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveOutputVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
