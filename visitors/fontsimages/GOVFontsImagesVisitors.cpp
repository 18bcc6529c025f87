/*
 * Ties the font and image visitors to their positions in the registration lists. Each row of one
 * constant table names a list, a place in that list and the creator function for it; the install
 * and remove functions hand this same table to the shared family helpers. No visitor is
 * constructed by the code here itself, which deals only in function pointers. A creator such as
 * CreateCheckSkewed or CreateCheckXYScalingDifference does the construction when it is called, by
 * registering a new instance of its visitor.
 */
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include "visitors/fontsimages/GOVChangeAddImageAlternates.h"
#include "visitors/fontsimages/GOVChangeCleanRes.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVChangeFlattenType3Fonts.h"
#include "visitors/fontsimages/GOVChangeImageBrightnessContrast.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"
#include "visitors/fontsimages/GOVChangeImageGaussianBlur.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVChangeImageUnsharpMask.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVChangeRenderPage.h"
#include "visitors/fontsimages/GOVChangeRenderSandwich.h"
#include "visitors/fontsimages/GOVChangeShadingToImage.h"
#include "visitors/fontsimages/GOVChangeSplitInWords.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/fontsimages/GOVChangeTextToOutlines.h"
#include "visitors/fontsimages/GOVChangeType3FontBBox.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVCheckFindImage.h"
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageCorruption.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/fontsimages/GOVSelectByImageResolution.h"
#include "visitors/fontsimages/GOVSelectByImageSize.h"
#include "visitors/fontsimages/GOVSelectFontArtificial.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontLicense.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/fontsimages/GOVSelectSingleImagePageImage.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kControl, 3, CreateChangeImageCompressionRules},
    {GOVRegistrationList::kChange, 34, CreateChangeImageCompression},
    {GOVRegistrationList::kChange, 35, CreateChangeImageResolution},
    {GOVRegistrationList::kChange, 51, CreateChangeEmbedFont},
    {GOVRegistrationList::kChange, 53, CreateChangeSubstituteFont},
    {GOVRegistrationList::kChange, 54, CreateUnEmbedFont},
    {GOVRegistrationList::kChange, 55, CreateChangeRemoveAlternates},
    {GOVRegistrationList::kChange, 96, CreateChangeAddImageAlternates},
    {GOVRegistrationList::kChange, 155, CreateChangeImageBrightnessContrast},
    {GOVRegistrationList::kChange, 156, CreateChangeImageGaussianBlur},
    {GOVRegistrationList::kChange, 157, CreateChangeImageUnsharpMask},
    {GOVRegistrationList::kCheck, 4, CreateCheckFlipped},
    {GOVRegistrationList::kCheck, 9, CreateCheckSkewed},
    {GOVRegistrationList::kCheck, 13, CreateCheckXYScalingDifference},
    {GOVRegistrationList::kChange, 106, CreateChangeCleanRes},
    {GOVRegistrationList::kChange, 108, CreateChangeTextToOutlines},
    {GOVRegistrationList::kChange, 167, CreateChangeFlattenType3Fonts},
    {GOVRegistrationList::kChange, 206, CreateChangeType3FontBBox},
    {GOVRegistrationList::kChange, 126, CreateChangeSplitInWords},
    {GOVRegistrationList::kChange, 221, CreateChangeRemoveGlyphSet},
    {GOVRegistrationList::kCheck, 25, CreateCheckFontArtificial},
    {GOVRegistrationList::kCheck, 31, CreateCheckFontComplSubset},
    {GOVRegistrationList::kCheck, 32, CreateCheckFontEmbedded},
    {GOVRegistrationList::kCheck, 35, CreateCheckFontType},
    {GOVRegistrationList::kCheck, 41, CreateCheckRotated},
    {GOVRegistrationList::kCheck, 52, CreateCheckByFontName},
    {GOVRegistrationList::kCheck, 53, CreateCheckCityFonts},
    {GOVRegistrationList::kCheck, 54, CreateCheckImageAlternates},
    {GOVRegistrationList::kCheck, 79, CreateCheckFontVendor},
    {GOVRegistrationList::kCheck, 88, CreateCheckOpenTypeEmbedded},
    {GOVRegistrationList::kCheck, 94, CreateCheckMissingCharacters},
    {GOVRegistrationList::kCheck, 155, CreateCheckFontXHeight},
    {GOVRegistrationList::kSelect, 1, CreateSelectFontCanBeEmulated},
    {GOVRegistrationList::kSelect, 2, CreateSelectFontEmbedded},
    {GOVRegistrationList::kSelect, 3, CreateSelectFontLicense},
    {GOVRegistrationList::kSelect, 4, CreateSelectByFontName},
    {GOVRegistrationList::kSelect, 5, CreateSelectFontStandard14},
    {GOVRegistrationList::kSelect, 6, CreateSelectFontSubsetted},
    {GOVRegistrationList::kSelect, 7, CreateSelectFontType},
    {GOVRegistrationList::kSelect, 51, CreateSelectImageAlternates},
    {GOVRegistrationList::kSelect, 63, CreateSelectOpenTypeEmbedded},
    {GOVRegistrationList::kChange, 44, CreateChangeRemoveOPI},
    {GOVRegistrationList::kCheck, 6, CreateCheckOPIType},
    {GOVRegistrationList::kCheck, 30, CreateCheckImageFilters},
    {GOVRegistrationList::kCheck, 59, CreateCheckImageCompression},
    {GOVRegistrationList::kCheck, 86, CreateCheckBitsPerChannel},
    {GOVRegistrationList::kCheck, 154, CreateCheckImageResolution},
    {GOVRegistrationList::kCheck, 170, CreateCheckImageCorruption},
    {GOVRegistrationList::kSelect, 22, CreateSelectImageType},
    {GOVRegistrationList::kSelect, 25, CreateSelectObjectsWithOPI},
    {GOVRegistrationList::kSelect, 37, CreateSelectImageByFilterType},
    {GOVRegistrationList::kSelect, 66, CreateSelectByImageResolution},
    {GOVRegistrationList::kSelect, 99, CreateSelectByImageSize},
    {GOVRegistrationList::kFurther, 1, CreateCheckCallbackOPI},
    {GOVRegistrationList::kSelect, 100, CreateSelectSingleImagePageImage},
    {GOVRegistrationList::kSelect, 54, CreateSelectFontArtificial},
    {GOVRegistrationList::kSelect, 56, CreateSelectNotInSafeTypeZone},
    {GOVRegistrationList::kSelect, 94, CreateSelectParentContentObject},
    {GOVRegistrationList::kSelect, 101, CreateSelectFontXHeight},
    {GOVRegistrationList::kChange, 149, CreateChangeRenderPage},
    {GOVRegistrationList::kChange, 151, CreateChangeRenderSandwich},
    {GOVRegistrationList::kChange, 179, CreateChangeShadingToImage},
    {GOVRegistrationList::kChange, 196, CreateChangeRasteriseSelection},
    {GOVRegistrationList::kCheck, 166, CreateCheckScanBarcode},
    {GOVRegistrationList::kCheck, 167, CreateCheckFindImage},
};

} // namespace

// A place has meaning only together with its list. Place 155, for example, occurs twice: in
// kChange it belongs to CreateChangeImageBrightnessContrast, in kCheck to CreateCheckFontXHeight.
// Within one list no place occurs twice, and a new row has to keep it that way. The rows are not
// sorted, neither by list nor by place, since every row states its place itself; place 106 of
// kChange comes after place 13 of kCheck. A row can therefore be added anywhere in the table, but
// changing its number changes the place it asks for.
void GOVInstallFontsImagesVisitors() {
    // The count comes from the array itself, so a new row is included without a number to update
    // here. The division works only where kCreators is visible as an array: inside a function that
    // received it as a pointer, sizeof would give the size of the pointer and the count would be
    // wrong. The array has static storage duration, so the pointer handed over stays valid after
    // this function returns.
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// The counterpart of the install function, working from the same rows. Because both read one
// table, a visitor added to it or taken out of it changes installation and removal together, and
// the two cannot drift apart as two separate lists could. A row left out of the table is neither
// installed nor removed from here, even if the header of its visitor is included above.
void GOVRemoveFontsImagesVisitors() {
    // The arguments have to match those of the install call: the same array and its full length. A
    // shorter count would leave the creators of the last rows out of the removal, while a longer
    // one would let the helper read past the end of the table.
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
