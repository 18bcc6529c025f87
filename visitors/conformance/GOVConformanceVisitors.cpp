#include "visitors/conformance/GOVConformanceVisitors.h"

#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"
#include "visitors/conformance/GOVChangeRemoveEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckAdditionalActions.h"
#include "visitors/conformance/GOVCheckAltPresentations.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckDPartMetadata.h"
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckDocumentID.h"
#include "visitors/conformance/GOVCheckEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVCheckFontMetadata.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataPresent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckSubPageNavigation.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/conformance/GOVCheckTransfer.h"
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
    {GOVRegistrationList::kChange, 82, CreateChangeRemoveHTP},
    {GOVRegistrationList::kChange, 103, CreateChangePDFAVersionKey},
    {GOVRegistrationList::kChange, 116, CreateChangeRemoveAdditionalActions},
    {GOVRegistrationList::kChange, 117, CreateChangeRemoveAltPresentations},
    {GOVRegistrationList::kChange, 119, CreateChangeRemoveSubPageNavigation},
    {GOVRegistrationList::kChange, 123, CreateChangeDocumentID},
    {GOVRegistrationList::kChange, 128, CreateChangeOCFlatten},
    {GOVRegistrationList::kChange, 132, CreateChangeMetadataConsistent},
    {GOVRegistrationList::kChange, 150, CreateChangePDFAXMPSchemas},
    {GOVRegistrationList::kChange, 152, CreateChangeOptionalContent},
    {GOVRegistrationList::kChange, 223, CreateRemoveDPartMetadata},
    {GOVRegistrationList::kChange, 226, CreateChangeRemoveEnforcedViewerPreferences},
    {GOVRegistrationList::kChange, 228, CreateRemoveBlackPointCompensation},
    {GOVRegistrationList::kChange, 229, CreateChangeRemoveHalftoneOrigin},
    {GOVRegistrationList::kCheck, 8, CreateCheckRenderingIntent},
    {GOVRegistrationList::kCheck, 11, CreateCheckTransfer},
    {GOVRegistrationList::kCheck, 17, CreateCheckDocEncryption},
    {GOVRegistrationList::kCheck, 34, CreateCheckFontMetadata},
    {GOVRegistrationList::kCheck, 66, CreateCheckHalftonePhase},
    {GOVRegistrationList::kCheck, 68, CreateCheckPDFAVersionKey},
    {GOVRegistrationList::kCheck, 90, CreateCheckPDFXHalftone},
    {GOVRegistrationList::kCheck, 91, CreateCheckDocumentID},
    {GOVRegistrationList::kCheck, 110, CreateCheckMetadataConsistent},
    {GOVRegistrationList::kCheck, 112, CreateCheckMetadataFilter},
    {GOVRegistrationList::kCheck, 115, CreateCheckDeprecatedXMPAttr},
    {GOVRegistrationList::kCheck, 116, CreateCheckPDFAXMPSchemas},
    {GOVRegistrationList::kCheck, 117, CreateCheckAccessControl},
    {GOVRegistrationList::kCheck, 120, CreateCheckAltPresentations},
    {GOVRegistrationList::kCheck, 121, CreateCheckSubPageNavigation},
    {GOVRegistrationList::kCheck, 122, CreateCheckXFAForm},
    {GOVRegistrationList::kCheck, 119, CreateCheckBlendModes},
    {GOVRegistrationList::kCheck, 126, CreateCheckMetadataWellFormed},
    {GOVRegistrationList::kCheck, 127, CreateCheckOverprintMode},
    {GOVRegistrationList::kCheck, 134, CreateCheckHeaderGarbage},
    {GOVRegistrationList::kCheck, 140, CreateCheckAnnotFlags},
    {GOVRegistrationList::kCheck, 141, CreateCheckAdditionalActions},
    {GOVRegistrationList::kCheck, 142, CreateCheckAppearances},
    {GOVRegistrationList::kCheck, 143, CreateCheckHighASCIIBytesInHeader},
    {GOVRegistrationList::kCheck, 144, CreateCheckTrailingGarbage},
    {GOVRegistrationList::kCheck, 145, CreateCheckPDFAFileStructure},
    {GOVRegistrationList::kCheck, 149, CreateCheckMetadataType},
    {GOVRegistrationList::kCheck, 150, CreateCheckMetadataPresent},
    {GOVRegistrationList::kCheck, 179, CreateCheckDPartMetadata},
    {GOVRegistrationList::kCheck, 181, CreateCheckEnforcedViewerPreferences},
    {GOVRegistrationList::kCheck, 183, CreateCheckHalftoneOrigin},
    {GOVRegistrationList::kCheck, 184, CreateCheckBlackPointCompensation},
};

} // namespace

void GOVInstallConformanceVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveConformanceVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
