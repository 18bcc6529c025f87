/*
 * Ties creator functions to places in the kChange registration list through one constant table,
 * and offers two entry points that pass that table on, one to the installer and one to the
 * remover. No visitor is made here; the table holds just function pointers. The rows are not
 * sorted, so the place number written in a row, not the row's position, says where its creator
 * belongs. Each place occurs once in the table, and a new row needs a place that no other row
 * uses, together with the header that declares its creator. Both entry points depend on this table
 * alone and keep no state.
 */
#include "visitors/editing/GOVEditingVisitors.h"

#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/editing/GOVAddPageNumber.h"
#include "visitors/editing/GOVAddSimpleObject.h"
#include "visitors/editing/GOVAddTracePath.h"
#include "visitors/editing/GOVChangeClosePath.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeCombinePaths.h"
#include "visitors/editing/GOVChangeConsolidateFonts.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeCreateVarnish.h"
#include "visitors/editing/GOVChangeCropImageToClip.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"
#include "visitors/editing/GOVChangeExtGState.h"
#include "visitors/editing/GOVChangeFillStroke.h"
#include "visitors/editing/GOVChangeFillType.h"
#include "visitors/editing/GOVChangeFont.h"
#include "visitors/editing/GOVChangeGroup.h"
#include "visitors/editing/GOVChangeLayering.h"
#include "visitors/editing/GOVChangeMakeClip.h"
#include "visitors/editing/GOVChangeOpenPath.h"
#include "visitors/editing/GOVChangeOpiInfo.h"
#include "visitors/editing/GOVChangePosition.h"
#include "visitors/editing/GOVChangeProcSet.h"
#include "visitors/editing/GOVChangeProcessToSpot.h"
#include "visitors/editing/GOVChangeReleaseClip.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/editing/GOVChangeReversePath.h"
#include "visitors/editing/GOVChangeRotate.h"
#include "visitors/editing/GOVChangeScaleSelection.h"
#include "visitors/editing/GOVChangeScalingFactor.h"
#include "visitors/editing/GOVChangeSelectionToForm.h"
#include "visitors/editing/GOVChangeSeparateStrokeAndFill.h"
#include "visitors/editing/GOVChangeSplitPath.h"
#include "visitors/editing/GOVChangeSpotColor.h"
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/editing/GOVChangeTransformPageBox.h"
#include "visitors/editing/GOVIndexImage.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 22, CreateChangeTransformPage},
    {GOVRegistrationList::kChange, 29, CreateChangeFont},
    {GOVRegistrationList::kChange, 36, CreateChangeLayering},
    {GOVRegistrationList::kChange, 38, CreateChangeMakeClip},
    {GOVRegistrationList::kChange, 39, CreateChangeOpiInfo},
    {GOVRegistrationList::kChange, 41, CreateChangePosition},
    {GOVRegistrationList::kChange, 49, CreateChangeRotate},
    {GOVRegistrationList::kChange, 42, CreateChangeReleaseClip},
    {GOVRegistrationList::kChange, 52, CreateIndexImage},
    {GOVRegistrationList::kChange, 76, CreateMoveObjectsInOutBox},
    {GOVRegistrationList::kChange, 83, CreateChangeOpenPath},
    {GOVRegistrationList::kChange, 84, CreateChangeClosePath},
    {GOVRegistrationList::kChange, 85, CreateChangeReversePath},
    {GOVRegistrationList::kChange, 89, CreateChangeCombinePaths},
    {GOVRegistrationList::kChange, 91, CreateChangeSplitPath},
    {GOVRegistrationList::kChange, 94, CreateChangeCropImageToClip},
    {GOVRegistrationList::kChange, 95, CreateChangeCropLineArtToClip},
    {GOVRegistrationList::kChange, 97, CreateChangeExtGState},
    {GOVRegistrationList::kChange, 110, CreateChangeSelectionToForm},
    {GOVRegistrationList::kChange, 144, CreateChangeTransformPageBox},
    {GOVRegistrationList::kChange, 187, CreateChangeScaleSelection},
    {GOVRegistrationList::kChange, 190, CreateChangeScalingFactor},
    {GOVRegistrationList::kChange, 197, CreateChangeGroup},
    {GOVRegistrationList::kChange, 198, CreateChangeUngroup},
    {GOVRegistrationList::kChange, 193, CreateChangeCombineLineArt},
    {GOVRegistrationList::kChange, 194, CreateChangeConvertStrokeToFill},
    {GOVRegistrationList::kChange, 27, CreateChangeFillStroke},
    {GOVRegistrationList::kChange, 28, CreateChangeFillType},
    {GOVRegistrationList::kChange, 215, CreateChangeSeparateStrokeAndFill},
    {GOVRegistrationList::kChange, 26, CreateChangeCreateVarnish},
    {GOVRegistrationList::kChange, 19, CreateAddSimpleObject},
    {GOVRegistrationList::kChange, 17, CreateAddArbitraryObject},
    {GOVRegistrationList::kChange, 203, CreateAddTracePath},
    {GOVRegistrationList::kChange, 18, CreateAddPageNumber},
    {GOVRegistrationList::kChange, 209, CreateChangeProcSet},
    {GOVRegistrationList::kChange, 210, CreateChangeConsolidateFonts},
    {GOVRegistrationList::kChange, 50, CreateChangeSpotColor},
    {GOVRegistrationList::kChange, 92, CreateChangeRemapAltCS},
    {GOVRegistrationList::kChange, 93, CreateChangeProcessToSpot},
};

} // namespace

// The row count comes from the array itself: the size of the whole table divided by the size of
// one row, which gives 39 for the rows above. A row can therefore be added or dropped without
// touching a number here. This works only while kCreators is a true array in this scope; turned
// into a pointer, the division would give a number unrelated to the rows. The cast narrows the
// size_t result to the int32_t count.
void GOVInstallEditingVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// Removal passes the same table and the same count as installation, so the two sides name the same
// lists, places and creators. Keep it that way: with a separate list for removal, a row added to
// one and forgotten in the other would leave the pair out of step. The table is constant and has
// static storage, so its address and its contents are the same in both calls.
void GOVRemoveEditingVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
