/*
 * Binds creator functions of bleed visitors to a registration list and a place in it, as rows of
 * one constant table. Installing and removing hand that same table and its length to the shared
 * family functions, so a row added to the table is covered by both.
 */
#include "visitors/bleed/GOVBleedVisitors.h"

#include "visitors/bleed/GOVAddBleed.h"
#include "visitors/bleed/GOVAddBleedAroundContour.h"
#include "visitors/bleed/GOVAddHemsOrPockets.h"
#include "visitors/bleed/GOVChangeClipBleedAroundContour.h"
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"
#include "visitors/bleed/GOVChangeOffsetPath.h"
#include "visitors/bleed/GOVCheckBleed.h"
#include "visitors/bleed/GOVCheckBleedAroundContour.h"
#include "visitors/bleed/GOVCheckBleedContours.h"
#include "visitors/bleed/GOVSelectInContour.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 174, CreateAddBleed},
    {GOVRegistrationList::kChange, 181, CreateChangeCloseGapsInContour},
    {GOVRegistrationList::kChange, 192, CreateChangeOffsetPath},
    {GOVRegistrationList::kChange, 213, CreateAddBleedAroundContour},
    {GOVRegistrationList::kChange, 214, CreateChangeClipBleedAroundContour},
    {GOVRegistrationList::kChange, 216, CreateAddHemsOrPockets},
    {GOVRegistrationList::kCheck, 169, CreateCheckBleed},
    {GOVRegistrationList::kCheck, 172, CreateCheckBleedAroundContour},
    {GOVRegistrationList::kCheck, 173, CreateCheckBleedContours},
    {GOVRegistrationList::kSelect, 114, CreateSelectInContour},
};

} // namespace

// The length is worked out from the table itself, ten rows at present, so a new row needs no
// change here.
void GOVInstallBleedVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// Takes the same rows as the install, so what it names is exactly what was installed.
void GOVRemoveBleedVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
