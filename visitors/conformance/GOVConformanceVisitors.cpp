/*
 * Ties the creator functions of the conformance visitors to their places in two registration
 * lists, one for changes and one for checks, and installs or removes them as one family. The
 * constant table is the only data, and both public functions hand the whole of it to the shared
 * family code, so the two always speak of the same rows. A row names the list, the place in it and
 * the function to call. The creators seen at work here, such as CreateCheckXFAForm, build a
 * prototype visitor and pass it to Register.
 */
#include "visitors/conformance/GOVConformanceVisitors.h"

#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVChangeInlineImageSyntax.h"
#include "visitors/conformance/GOVChangeInvalidCharacters.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"
#include "visitors/conformance/GOVChangeRemoveAssociatedFiles.h"
#include "visitors/conformance/GOVChangeRemoveEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVChangeRemoveExternalStreams.h"
#include "visitors/conformance/GOVChangeRemoveFilespecKeys.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"
#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"
#include "visitors/conformance/GOVChangeRemoveSpecificOutputIntentKeys.h"
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVChangeRequirements.h"
#include "visitors/conformance/GOVChangeStripOpenType.h"
#include "visitors/conformance/GOVChangeTextStringEncoding.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckAdditionalActions.h"
#include "visitors/conformance/GOVCheckAltPresentations.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckAssociatedFiles.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckDPartMetadata.h"
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckDocumentID.h"
#include "visitors/conformance/GOVCheckEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVCheckExternalStreams.h"
#include "visitors/conformance/GOVCheckFileSpecKeys.h"
#include "visitors/conformance/GOVCheckFileSpecs.h"
#include "visitors/conformance/GOVCheckFontEncoding.h"
#include "visitors/conformance/GOVCheckFontLicense.h"
#include "visitors/conformance/GOVCheckFontMetadata.h"
#include "visitors/conformance/GOVCheckFontToUnicode.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckImageInterpolate.h"
#include "visitors/conformance/GOVCheckInlineImageSyntax.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataPresent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckMixingHintsInOutputIntent.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckNameTree.h"
#include "visitors/conformance/GOVCheckOutputIntent.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"
#include "visitors/conformance/GOVCheckPresenceOfSpectralData.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckReferenceXObjects.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckRequirements.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/conformance/GOVCheckSolidities.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/conformance/GOVCheckSubPageNavigation.h"
#include "visitors/conformance/GOVCheckTextStringEncoding.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/conformance/GOVCheckXFAForm.h"
#include "visitors/conformance/GOVRemoveBlackPointCompensation.h"
#include "visitors/conformance/GOVRemoveDPartMetadata.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 30, CreateChangeFontMetadata},
    {GOVRegistrationList::kChange, 47, CreateChangeRemoveHT},
    {GOVRegistrationList::kChange, 63, CreateChangeRemoveTrans},
    {GOVRegistrationList::kChange, 82, CreateChangeRemoveHTP},
    {GOVRegistrationList::kChange, 103, CreateChangePDFAVersionKey},
    {GOVRegistrationList::kChange, 116, CreateChangeRemoveAdditionalActions},
    {GOVRegistrationList::kChange, 117, CreateChangeRemoveAltPresentations},
    {GOVRegistrationList::kChange, 118, CreateChangeRemoveExternalStreams},
    {GOVRegistrationList::kChange, 119, CreateChangeRemoveSubPageNavigation},
    {GOVRegistrationList::kChange, 121, CreateChangePDFX3DeviceColors},
    {GOVRegistrationList::kChange, 123, CreateChangeDocumentID},
    {GOVRegistrationList::kChange, 128, CreateChangeOCFlatten},
    {GOVRegistrationList::kChange, 131, CreateChangeFontWidths},
    {GOVRegistrationList::kChange, 132, CreateChangeMetadataConsistent},
    {GOVRegistrationList::kChange, 138, CreateChangeStripOpenType},
    {GOVRegistrationList::kChange, 150, CreateChangePDFAXMPSchemas},
    {GOVRegistrationList::kChange, 152, CreateChangeOptionalContent},
    {GOVRegistrationList::kChange, 153, CreateChangeInvalidCharacters},
    {GOVRegistrationList::kChange, 201, CreateChangeInlineImageSyntax},
    {GOVRegistrationList::kChange, 202, CreateChangeTextStringEncoding},
    {GOVRegistrationList::kChange, 217, CreateChangeRemoveAssociatedFiles},
    {GOVRegistrationList::kChange, 220, CreateChangeRemoveOutputIntent},
    {GOVRegistrationList::kChange, 222, CreateChangeRequirements},
    {GOVRegistrationList::kChange, 223, CreateRemoveDPartMetadata},
    {GOVRegistrationList::kChange, 224, CreateChangeRemoveSpecificOutputIntentKeys},
    {GOVRegistrationList::kChange, 226, CreateChangeRemoveEnforcedViewerPreferences},
    {GOVRegistrationList::kChange, 227, CreateChangeRemoveFilespecKeys},
    {GOVRegistrationList::kChange, 228, CreateRemoveBlackPointCompensation},
    {GOVRegistrationList::kChange, 229, CreateChangeRemoveHalftoneOrigin},
    {GOVRegistrationList::kChange, 230, CreateChangePDFVersionForPDFX},
    {GOVRegistrationList::kCheck, 8, CreateCheckRenderingIntent},
    {GOVRegistrationList::kCheck, 11, CreateCheckTransfer},
    {GOVRegistrationList::kCheck, 14, CreateCheckMixingHintsInOutputIntent},
    {GOVRegistrationList::kCheck, 17, CreateCheckDocEncryption},
    {GOVRegistrationList::kCheck, 22, CreateCheckPDFVersion},
    {GOVRegistrationList::kCheck, 33, CreateCheckFontLicense},
    {GOVRegistrationList::kCheck, 34, CreateCheckFontMetadata},
    {GOVRegistrationList::kCheck, 36, CreateCheckFontToUnicode},
    {GOVRegistrationList::kCheck, 44, CreateCheckTransparency},
    {GOVRegistrationList::kCheck, 66, CreateCheckHalftonePhase},
    {GOVRegistrationList::kCheck, 68, CreateCheckPDFAVersionKey},
    {GOVRegistrationList::kCheck, 69, CreateCheckPDFXCompatibilityWithPDFVersion},
    {GOVRegistrationList::kCheck, 82, CreateCheckSeparatedPage},
    {GOVRegistrationList::kCheck, 89, CreateCheckScalingFactor},
    {GOVRegistrationList::kCheck, 90, CreateCheckPDFXHalftone},
    {GOVRegistrationList::kCheck, 96, CreateCheckICCProfileVersion},
    {GOVRegistrationList::kCheck, 91, CreateCheckDocumentID},
    {GOVRegistrationList::kCheck, 93, CreateCheckExternalStreams},
    {GOVRegistrationList::kCheck, 106, CreateCheckFontWidths},
    {GOVRegistrationList::kCheck, 110, CreateCheckMetadataConsistent},
    {GOVRegistrationList::kCheck, 112, CreateCheckMetadataFilter},
    {GOVRegistrationList::kCheck, 115, CreateCheckDeprecatedXMPAttr},
    {GOVRegistrationList::kCheck, 116, CreateCheckPDFAXMPSchemas},
    {GOVRegistrationList::kCheck, 117, CreateCheckAccessControl},
    {GOVRegistrationList::kCheck, 118, CreateCheckReferenceXObjects},
    {GOVRegistrationList::kCheck, 120, CreateCheckAltPresentations},
    {GOVRegistrationList::kCheck, 121, CreateCheckSubPageNavigation},
    {GOVRegistrationList::kCheck, 122, CreateCheckXFAForm},
    {GOVRegistrationList::kCheck, 119, CreateCheckBlendModes},
    {GOVRegistrationList::kCheck, 125, CreateCheckPDFXStreamFilters},
    {GOVRegistrationList::kCheck, 126, CreateCheckMetadataWellFormed},
    {GOVRegistrationList::kCheck, 131, CreateCheckICCDiffOutputIntent},
    {GOVRegistrationList::kCheck, 127, CreateCheckOverprintMode},
    {GOVRegistrationList::kCheck, 40, CreateCheckSpotAmbiguity},
    {GOVRegistrationList::kCheck, 97, CreateCheckNChannel},
    {GOVRegistrationList::kCheck, 98, CreateCheckDeviceNColorants},
    {GOVRegistrationList::kCheck, 99, CreateCheckDeviceNProcessCS},
    {GOVRegistrationList::kCheck, 101, CreateCheckSolidities},
    {GOVRegistrationList::kCheck, 111, CreateCheckPrintingOrder},
    {GOVRegistrationList::kCheck, 128, CreateCheckDeviceNAttr},
    {GOVRegistrationList::kCheck, 129, CreateCheckFileSpecs},
    {GOVRegistrationList::kCheck, 130, CreateCheckFileSpecKeys},
    {GOVRegistrationList::kCheck, 132, CreateCheckInvalidCharacters},
    {GOVRegistrationList::kCheck, 134, CreateCheckHeaderGarbage},
    {GOVRegistrationList::kCheck, 136, CreateCheckNameTree},
    {GOVRegistrationList::kCheck, 137, CreateCheckType0CMap},
    {GOVRegistrationList::kCheck, 138, CreateCheckType2CIDToGIDMap},
    {GOVRegistrationList::kCheck, 139, CreateCheckFontEncoding},
    {GOVRegistrationList::kCheck, 140, CreateCheckAnnotFlags},
    {GOVRegistrationList::kCheck, 141, CreateCheckAdditionalActions},
    {GOVRegistrationList::kCheck, 142, CreateCheckAppearances},
    {GOVRegistrationList::kCheck, 143, CreateCheckHighASCIIBytesInHeader},
    {GOVRegistrationList::kCheck, 144, CreateCheckTrailingGarbage},
    {GOVRegistrationList::kCheck, 145, CreateCheckPDFAFileStructure},
    {GOVRegistrationList::kCheck, 147, CreateCheckImageInterpolate},
    {GOVRegistrationList::kCheck, 149, CreateCheckMetadataType},
    {GOVRegistrationList::kCheck, 150, CreateCheckMetadataPresent},
    {GOVRegistrationList::kCheck, 85, CreateCheckUnknown},
    {GOVRegistrationList::kCheck, 123, CreateCheckNameEncoding},
    {GOVRegistrationList::kCheck, 151, CreateCheckGlyphSet},
    {GOVRegistrationList::kCheck, 175, CreateCheckAssociatedFiles},
    {GOVRegistrationList::kCheck, 176, CreateCheckTextStringEncoding},
    {GOVRegistrationList::kCheck, 177, CreateCheckOutputIntent},
    {GOVRegistrationList::kCheck, 178, CreateCheckRequirements},
    {GOVRegistrationList::kCheck, 182, CreateCheckInlineImageSyntax},
    {GOVRegistrationList::kCheck, 179, CreateCheckDPartMetadata},
    {GOVRegistrationList::kCheck, 180, CreateCheckPresenceOfSpectralData},
    {GOVRegistrationList::kCheck, 181, CreateCheckEnforcedViewerPreferences},
    {GOVRegistrationList::kCheck, 183, CreateCheckHalftoneOrigin},
    {GOVRegistrationList::kCheck, 184, CreateCheckBlackPointCompensation},
};

} // namespace

// Hands over the rows for both lists in one call. A list and a place together identify a row:
// place 82 occurs twice, for CreateChangeRemoveHTP among the changes and for
// CreateCheckSeparatedPage among the checks. Within one list no place is used twice, and a new row
// has to keep that. The rows are not sorted, as check 96 stands before 91 and check 85 close to
// the end, so look through the whole list for a place before taking it. The creator's header must
// be included above as well.
void GOVInstallConformanceVisitors() {
    // The array decays to a pointer to its first row, so the number of rows has to travel with it.
    // Dividing the size of the table by the size of one row gives that number at compile time: 30
    // change rows and 70 check rows make 100, and one more row makes 101 with no edit here. This
    // holds only while kCreators is a true array; with a pointer in its place the division would
    // still compile but would no longer count rows. The table has static storage, so its address
    // stays valid after the call.
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// The counterpart of the install function, driven by the same table. A row added for installation
// is therefore covered by removal too, and no second list has to be kept in step. Since the table
// is constant, the rows passed here are the ones passed at installation, with the same lists,
// places and functions.
void GOVRemoveConformanceVisitors() {
    // The count is derived as for installation and must stay equal to it. A fixed number would go
    // stale with the next row: 100 for a table of 101 rows would leave the last one out of the
    // removal.
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
