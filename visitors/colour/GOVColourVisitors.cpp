/*
 * Ties the creator functions of the colour visitors to their places in the control, change, check
 * and select lists. A single constant table holds one row per visitor, made of the list, the place
 * in it and the creator, and the two public functions pass that same table on, one to install the
 * rows and the other to remove them. Places are counted per list, so control 1 and check 1 are
 * different visitors. The rows are not sorted by place or strictly grouped by list, so look
 * through the whole table before giving a number to a new visitor.
 */
#include "visitors/colour/GOVColourVisitors.h"

#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVChangeDeviceNRemap.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckNumSpotColors.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVChangeStrokeFillColor.h"
#include "visitors/colour/GOVChangeColorUI.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVCheckSpotSuffix.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckContentCompression.h"
#include "visitors/colour/GOVCheckDiffPageBoxes.h"
#include "visitors/colour/GOVCheckForSolidsAndTints.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/colour/GOVCheckInkCoverage.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"
#include "visitors/colour/GOVSelectICCTag.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/colour/GOVSelectColorUI.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/colour/GOVSelectGray.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kControl, 0, CreateChangeColorManagement},
    {GOVRegistrationList::kControl, 1, CreatePushCMMLevel},
    {GOVRegistrationList::kControl, 2, CreatePopCMMLevel},
    {GOVRegistrationList::kChange, 23, CreateChangeColorRemap},
    {GOVRegistrationList::kChange, 24, CreateChangeColorUI},
    {GOVRegistrationList::kChange, 25, CreateChangeConvertColor},
    {GOVRegistrationList::kChange, 31, CreateChangeRemoveNChannel},
    {GOVRegistrationList::kChange, 32, CreateChangeRemoveICCTagColor},
    {GOVRegistrationList::kChange, 33, CreateChangeICCTagColor},
    {GOVRegistrationList::kChange, 56, CreateChangeConvertAltToCMYK},
    {GOVRegistrationList::kChange, 57, CreateChangeRemapSpot},
    {GOVRegistrationList::kChange, 79, CreateChangeSpotSuffix},
    {GOVRegistrationList::kChange, 100, CreateChangeDefaultColors},
    {GOVRegistrationList::kCheck, 3, CreateCheckColorType},
    {GOVRegistrationList::kChange, 101, CreateChangeColorSet},
    {GOVRegistrationList::kChange, 165, CreateChangeDeviceNRemap},
    {GOVRegistrationList::kChange, 172, CreateChangeStrokeFillColor},
    {GOVRegistrationList::kCheck, 37, CreateCheckICCTag},
    {GOVRegistrationList::kCheck, 38, CreateCheckNumSpotColors},
    {GOVRegistrationList::kCheck, 62, CreateCheckSpotSuffix},
    {GOVRegistrationList::kCheck, 63, CreateCheckSpotByName},
    {GOVRegistrationList::kCheck, 64, CreateCheckSpotByPantoneLibrary},
    {GOVRegistrationList::kCheck, 65, CreateCheckNumSeparations},
    {GOVRegistrationList::kCheck, 76, CreateCheckColorSet},
    {GOVRegistrationList::kCheck, 83, CreateCheckDefaultColors},
    {GOVRegistrationList::kCheck, 20, CreateCheckContentCompression},
    {GOVRegistrationList::kCheck, 23, CreateCheckDiffPageBoxes},
    {GOVRegistrationList::kCheck, 174, CreateCheckForSolidsAndTints},
    {GOVRegistrationList::kCheck, 146, CreateCheckInkCoverage},
    {GOVRegistrationList::kCheck, 1, CreateCheckCMYKInkCoverage},
    {GOVRegistrationList::kSelect, 67, CreateSelectCMYKInkCoverage},
    {GOVRegistrationList::kSelect, 0, CreateSelectColorRange},
    {GOVRegistrationList::kSelect, 19, CreateSelectColorUI},
    {GOVRegistrationList::kSelect, 24, CreateSelectICCTag},
    {GOVRegistrationList::kSelect, 31, CreateSelectSpotColor},
    {GOVRegistrationList::kSelect, 44, CreateSelectByColorSpace},
    {GOVRegistrationList::kSelect, 45, CreateSelectByICCTagSubType},
    {GOVRegistrationList::kSelect, 57, CreateSelectDefaultColors},
    {GOVRegistrationList::kSelect, 90, CreateSelectSpotSuffix},
    {GOVRegistrationList::kSelect, 91, CreateSelectGray},
};

} // namespace

// Hands over the table of creators without calling a creator itself; the rows hold plain function
// pointers. The table has static storage, so pointers into it stay valid after this returns.
void GOVInstallColourVisitors() {
    // The row count is the size of the table divided by the size of one row, at present 40, so an
    // added row is picked up with no other change. This works only while kCreators is a real array
    // in scope; through a pointer the division would give a wrong count.
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// The counterpart of GOVInstallColourVisitors. It must name the same table, so that each row that
// was installed is also the one taken out, at the same list and place.
void GOVRemoveColourVisitors() {
    // The count is worked out in the same way as for installing, which keeps the two calls equal
    // when rows are added or dropped.
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
