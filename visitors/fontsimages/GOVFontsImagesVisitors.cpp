#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"
#include "visitors/fontsimages/GOVChangeSplitInWords.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/fontsimages/GOVSelectFontArtificial.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontLicense.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 51, CreateChangeEmbedFont},
    {GOVRegistrationList::kChange, 54, CreateUnEmbedFont},
    {GOVRegistrationList::kChange, 126, CreateChangeSplitInWords},
    {GOVRegistrationList::kChange, 221, CreateChangeRemoveGlyphSet},
    {GOVRegistrationList::kCheck, 25, CreateCheckFontArtificial},
    {GOVRegistrationList::kCheck, 31, CreateCheckFontComplSubset},
    {GOVRegistrationList::kCheck, 32, CreateCheckFontEmbedded},
    {GOVRegistrationList::kCheck, 35, CreateCheckFontType},
    {GOVRegistrationList::kCheck, 52, CreateCheckByFontName},
    {GOVRegistrationList::kCheck, 53, CreateCheckCityFonts},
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
    {GOVRegistrationList::kSelect, 54, CreateSelectFontArtificial},
    {GOVRegistrationList::kSelect, 56, CreateSelectNotInSafeTypeZone},
    {GOVRegistrationList::kSelect, 63, CreateSelectOpenTypeEmbedded},
    {GOVRegistrationList::kSelect, 94, CreateSelectParentContentObject},
    {GOVRegistrationList::kSelect, 101, CreateSelectFontXHeight},
};

} // namespace

void GOVInstallFontsImagesVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveFontsImagesVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
