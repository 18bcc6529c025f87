#include "visitors/output/GOVOutputVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/output/GOVChangeInfoDictCompliance.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckInfoDictCompliance.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVCheckViewerPreferences.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectInvisible.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 37, CreateChangeLineWidth},
    {GOVRegistrationList::kChange, 65, CreateRemoveInvisible},
    {GOVRegistrationList::kChange, 115, CreateChangeViewerPreferences},
    {GOVRegistrationList::kChange, 122, CreateRemovePSX},
    {GOVRegistrationList::kChange, 208, CreateChangeInfoDictCompliance},
    {GOVRegistrationList::kCheck, 56, CreateCheckInvisible},
    {GOVRegistrationList::kCheck, 57, CreateCheckLineWidth},
    {GOVRegistrationList::kCheck, 78, CreateCheckDocNeedsPostScript3},
    {GOVRegistrationList::kCheck, 92, CreateCheckViewerPreferences},
    {GOVRegistrationList::kCheck, 185, CreateCheckInfoDictCompliance},
    {GOVRegistrationList::kSelect, 8, CreateSelectLineWidth},
    {GOVRegistrationList::kSelect, 43, CreateSelectInvisible},
};

} // namespace

void GOVInstallOutputVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveOutputVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
