/*
 * Holds one table of creator functions for the geometry visitors and hands it to the shared family
 * helpers, which install or remove the entries. An entry names a list, a place and a creator;
 * place 125 occurs under both change and select, so a place is unique only within its list.
 */
#include "visitors/geometry/GOVGeometryVisitors.h"

#include "visitors/geometry/GOVChangeAlignObjects.h"
#include "visitors/geometry/GOVChangeAngle.h"
#include "visitors/geometry/GOVChangeAspectRatio.h"
#include "visitors/geometry/GOVChangePathDrawingSpace.h"
#include "visitors/geometry/GOVChangeScaleEntirePage.h"
#include "visitors/geometry/GOVChangeSplitPagesInHalf.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"
#include "visitors/geometry/GOVPageBoxProps.h"
#include "visitors/geometry/GOVSelectConcealedObjects.h"
#include "visitors/geometry/GOVSelectDenseGraphics.h"
#include "visitors/geometry/GOVSelectOverlappingObjects.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 109, CreateChangeScaleEntirePage},
    {GOVRegistrationList::kChange, 124, CreateChangeAspectRatio},
    {GOVRegistrationList::kChange, 125, CreateChangeAngle},
    {GOVRegistrationList::kChange, 142, CreateChangePathDrawingSpace},
    {GOVRegistrationList::kChange, 154, CreateChangeSplitPagesInHalf},
    {GOVRegistrationList::kChange, 211, CreateChangeAlignObjects},
    {GOVRegistrationList::kCheck, 50, CreateCheckPageBoxProps},
    {GOVRegistrationList::kCheck, 164, CreateCheckLengthOfLineArt},
    {GOVRegistrationList::kSelect, 35, CreateSelectByPageBoxProps},
    {GOVRegistrationList::kSelect, 119, CreateSelectConcealedObjects},
    {GOVRegistrationList::kSelect, 120, CreateSelectOverlappingObjects},
    {GOVRegistrationList::kSelect, 125, CreateSelectDenseGraphics},
};

} // namespace

// The count comes from the array itself, so a new table entry is installed and removed without
// further edits here.
void GOVInstallGeometryVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// Passes the same table as the install, so that what is removed matches what was put in.
void GOVRemoveGeometryVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
