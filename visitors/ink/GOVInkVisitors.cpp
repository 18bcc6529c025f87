/*
 * Lists the creators of the ink visitors in one table and hands that table to the shared functions
 * that install and remove a family. Each row names a list (change, select or check), a place in it
 * and the creator for that place. The creators shown in this document register one prototype
 * object when they are called. Installing and removing use the same rows, so a place that is
 * filled is also given back. The rows are not sorted by place: 231 is followed by 99, so the
 * number in the row counts and not the row's position.
 */
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/ink/GOVSelectPageByGraySurface.h"
#include "visitors/ink/GOVSelectPageByNonBlackInkCoverage.h"

#include "visitors/ink/GOVChangeApplyDeviceLink.h"
#include "visitors/ink/GOVChangeBlackPointCompensation.h"
#include "visitors/ink/GOVChangeColorCurve.h"
#include "visitors/ink/GOVChangeConvertShadingToSolid.h"
#include "visitors/ink/GOVChangeConvertToShading.h"
#include "visitors/ink/GOVChangeDeIndex.h"
#include "visitors/ink/GOVChangeFixMissingColorants.h"
#include "visitors/ink/GOVChangeGrayToCMYKBlack.h"
#include "visitors/ink/GOVChangeHalftoneOrigin.h"
#include "visitors/ink/GOVChangeNormalizePantoneLibraryNames.h"
#include "visitors/ink/GOVChangeNothing.h"
#include "visitors/ink/GOVChangeOPM.h"
#include "visitors/ink/GOVChangeRemapAllPantoneLibraryColors.h"
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"
#include "visitors/ink/GOVChangeRemoveBlendModes.h"
#include "visitors/ink/GOVChangeRenameSpot.h"
#include "visitors/ink/GOVChangeTransparency.h"
#include "visitors/ink/GOVChangeTransparencyGroup.h"
#include "visitors/ink/GOVCheckColorSpaceMismatch.h"
#include "visitors/ink/GOVCheckNumberOfColorPlates.h"
#include "visitors/ink/GOVSelectBlackAndWhiteObjects.h"
#include "visitors/ink/GOVSelectBlackPointCompensation.h"
#include "visitors/ink/GOVSelectNonSolidColors.h"
#include "visitors/ink/GOVSelectProcessColorant.h"
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kInkCreators[] = {
    {GOVRegistrationList::kChange, 69, CreateChangeRenameSpot},
    {GOVRegistrationList::kChange, 140, CreateChangeGrayToCMYKBlack},
    {GOVRegistrationList::kChange, 141, CreateChangeApplyDeviceLink},
    {GOVRegistrationList::kChange, 161, CreateChangeColorCurve},
    {GOVRegistrationList::kChange, 225, CreateChangeHalftoneOrigin},
    {GOVRegistrationList::kChange, 231, CreateChangeBlackPointCompensation},
    {GOVRegistrationList::kChange, 99, CreateChangeOPM},
    {GOVRegistrationList::kChange, 105, CreateChangeNothing},
    {GOVRegistrationList::kSelect, 131, CreateSelectBlackPointCompensation},
    {GOVRegistrationList::kChange, 219, CreateChangeRemoveBlendModes},
    {GOVRegistrationList::kCheck, 153, CreateCheckColorSpaceMismatch},
    {GOVRegistrationList::kCheck, 160, CreateCheckNumberOfColorPlates},
    {GOVRegistrationList::kChange, 185, CreateChangeTransparencyGroup},
    {GOVRegistrationList::kSelect, 64, CreateSelectNonSolidColors},
    {GOVRegistrationList::kSelect, 127, CreateSelectProcessColorant},
    {GOVRegistrationList::kChange, 62, CreateChangeTransparency},
    {GOVRegistrationList::kSelect, 123, CreateSelectBlackAndWhiteObjects},
    {GOVRegistrationList::kChange, 169, CreateChangeFixMissingColorants},
    {GOVRegistrationList::kSelect, 116, CreateSelectSpotColorFromTolvaNormalizedPDFXMP},
    {GOVRegistrationList::kSelect, 109, CreateSelectPageByNonBlackInkCoverage},
    {GOVRegistrationList::kSelect, 110, CreateSelectPageByGraySurface},
    {GOVRegistrationList::kChange, 147, CreateChangeDeIndex},
    {GOVRegistrationList::kChange, 158, CreateChangeConvertToShading},
    {GOVRegistrationList::kChange, 159, CreateChangeConvertShadingToSolid},
    {GOVRegistrationList::kChange, 188, CreateChangeNormalizePantoneLibraryNames},
    {GOVRegistrationList::kChange, 189, CreateChangeRemapPantoneLibraryColors},
    {GOVRegistrationList::kChange, 191, CreateChangeRemapAllPantoneLibraryColors},
};

} // namespace

// The row count comes from the size of the array, 27 rows at present, so a row added to the table
// is installed and removed without another edit. This works because kInkCreators is a true array
// here; with a pointer the division would give a wrong count.
void GOVInstallInkVisitors() {
    GOVInstallFamilyCreators(kInkCreators, int32_t(sizeof kInkCreators / sizeof kInkCreators[0]));
}

// Takes the same array and the same count as the installation. A row whose place is changed
// changes for both calls together, and no two rows of the table share a place.
void GOVRemoveInkVisitors() {
    GOVRemoveFamilyCreators(kInkCreators, int32_t(sizeof kInkCreators / sizeof kInkCreators[0]));
}
