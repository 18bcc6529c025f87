/*
 * Connects the output visitors to the framework through one constant table, in which each row ties
 * a creator function to a registration list and a place in it. The install and remove functions
 * hand the same table to the family helpers, so what is removed matches what was installed. Places
 * are counted per list: place 10 occurs under change, check and select with three different
 * creators. The numbers have gaps and must not be closed up or renumbered, since they follow the
 * visitor id table. Rows stand grouped by list and ascend by place within each group, which makes
 * a duplicate easy to spot.
 */
#include "visitors/output/GOVOutputVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeBlendingColorSpace.h"
#include "visitors/output/GOVChangeCharSpacing.h"
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"
#include "visitors/output/GOVCheckMediaBoxOrigin.h"
#include "visitors/output/GOVChangeDash.h"
#include "visitors/output/GOVChangeFlatness.h"
#include "visitors/output/GOVChangeInfoDictCompliance.h"
#include "visitors/output/GOVChangeLayerUsage.h"
#include "visitors/output/GOVChangeLineCap.h"
#include "visitors/output/GOVChangeLineJoin.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVChangeMiterLimit.h"
#include "visitors/output/GOVChangeOptOnAllSeps.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangePDFX4XMPPrefixes.h"
#include "visitors/output/GOVChangePDFX4pOutpIntToX4.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVChangePointSize.h"
#include "visitors/output/GOVChangeRemoveBG.h"
#include "visitors/output/GOVChangeRemoveNonPDFXHT.h"
#include "visitors/output/GOVChangeRemoveNonWellFormedMetadata.h"
#include "visitors/output/GOVChangeRemovePDFAVersionKey.h"
#include "visitors/output/GOVChangeRemovePDFXVersionKey.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVChangeRemoveUCR.h"
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVChangeSmoothness.h"
#include "visitors/output/GOVChangeStrokeAdjustment.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVChangeType3FontWidths.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVChangeWordSpacing.h"
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"
#include "visitors/output/GOVCheckBlackGeneration.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/output/GOVCheckByTilingPatternSpace.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckFlatness.h"
#include "visitors/output/GOVCheckHalftone.h"
#include "visitors/output/GOVCheckInfoDictCompliance.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckLayerUsage.h"
#include "visitors/output/GOVCheckICMPresent.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVCheckMetadataDate.h"
#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckOutputIntentDotGain.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/output/GOVCheckPDFXJPXImage.h"
#include "visitors/output/GOVCheckPDFXOC.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckPDFXTrueTypeFont.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVCheckPathLength.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVCheckThinObject.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/output/GOVCheckType3FontWidths.h"
#include "visitors/output/GOVCheckUnderColorRemoval.h"
#include "visitors/output/GOVCheckViewerPreferences.h"
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"
#include "visitors/output/GOVCheckZeroFillLineArt.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVRemoveScalingFactor.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectBlackGeneration.h"
#include "visitors/output/GOVSelectBlendModes.h"
#include "visitors/output/GOVSelectByBlendingColorSpace.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/output/GOVSelectByPDFVersion.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"
#include "visitors/output/GOVSelectByTilingPatternSpace.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/output/GOVSelectDeviceNColorants.h"
#include "visitors/output/GOVSelectDeviceNProcessCS.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectFlatness.h"
#include "visitors/output/GOVSelectFontWidths.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectInvisible.h"
#include "visitors/output/GOVSelectLineWidth.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"
#include "visitors/output/GOVSelectOPM.h"
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"
#include "visitors/output/GOVSelectSpotAltSpace.h"
#include "visitors/output/GOVSelectTextPointSize.h"
#include "visitors/output/GOVSelectThinObject.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"
#include "visitors/output/GOVSelectTilingPatternContentsFromParent.h"
#include "visitors/output/GOVSelectType3FontWidths.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 0, CreateChangeCharSpacing},
    {GOVRegistrationList::kChange, 1, CreateChangeDash},
    {GOVRegistrationList::kChange, 2, CreateChangeFlatness},
    {GOVRegistrationList::kChange, 3, CreateChangeLineCap},
    {GOVRegistrationList::kChange, 4, CreateChangeLineJoin},
    {GOVRegistrationList::kChange, 5, CreateChangeMiterLimit},
    {GOVRegistrationList::kChange, 6, CreateChangePointSize},
    {GOVRegistrationList::kChange, 7, CreateChangeRenderingIntent},
    {GOVRegistrationList::kChange, 8, CreateChangeSmoothness},
    {GOVRegistrationList::kChange, 9, CreateChangeStrokeAdjustment},
    {GOVRegistrationList::kChange, 10, CreateChangeWordSpacing},
    {GOVRegistrationList::kChange, 14, CreateChangeTrappedFlag},
    {GOVRegistrationList::kChange, 20, CreateChangeMoveBoxToOrigin},
    {GOVRegistrationList::kChange, 37, CreateChangeLineWidth},
    {GOVRegistrationList::kChange, 40, CreateChangeOverprint},
    {GOVRegistrationList::kChange, 45, CreateChangeRemoveTR},
    {GOVRegistrationList::kChange, 46, CreateChangeRemoveBG},
    {GOVRegistrationList::kChange, 48, CreateChangeRemoveUCR},
    {GOVRegistrationList::kChange, 65, CreateRemoveInvisible},
    {GOVRegistrationList::kChange, 66, CreateChangeBlendingColorSpace},
    {GOVRegistrationList::kChange, 80, CreateChangeApplyTR},
    {GOVRegistrationList::kChange, 88, CreateChangePDFVersion},
    {GOVRegistrationList::kChange, 102, CreateChangePDFXOutputIntent},
    {GOVRegistrationList::kChange, 104, CreateChangePDFXVersionKey},
    {GOVRegistrationList::kChange, 107, CreateRemoveScalingFactor},
    {GOVRegistrationList::kChange, 114, CreateChangeRemoveNonPDFXHT},
    {GOVRegistrationList::kChange, 115, CreateChangeViewerPreferences},
    {GOVRegistrationList::kChange, 120, CreateChangeOptOnAllSeps},
    {GOVRegistrationList::kChange, 122, CreateRemovePSX},
    {GOVRegistrationList::kChange, 134, CreateChangeXMPFileIdentifiers},
    {GOVRegistrationList::kChange, 135, CreateChangePDFX4pOutpIntToX4},
    {GOVRegistrationList::kChange, 136, CreateChangePDFX4XMPPrefixes},
    {GOVRegistrationList::kChange, 162, CreateChangeRemovePDFAVersionKey},
    {GOVRegistrationList::kChange, 163, CreateChangeRemovePDFXVersionKey},
    {GOVRegistrationList::kChange, 164, CreateChangeRemoveNonWellFormedMetadata},
    {GOVRegistrationList::kChange, 183, CreateChangeLayerUsage},
    {GOVRegistrationList::kChange, 207, CreateChangeType3FontWidths},
    {GOVRegistrationList::kChange, 208, CreateChangeInfoDictCompliance},
    {GOVRegistrationList::kCheck, 0, CreateCheckBlackGeneration},
    {GOVRegistrationList::kCheck, 5, CreateCheckHalftone},
    {GOVRegistrationList::kCheck, 10, CreateCheckTextPointSize},
    {GOVRegistrationList::kCheck, 12, CreateCheckUnderColorRemoval},
    {GOVRegistrationList::kCheck, 29, CreateCheckBlendingColorSpace},
    {GOVRegistrationList::kCheck, 39, CreateCheckPathLength},
    {GOVRegistrationList::kCheck, 49, CreateCheckICMPresent},
    {GOVRegistrationList::kCheck, 55, CreateCheckOverprint},
    {GOVRegistrationList::kCheck, 56, CreateCheckInvisible},
    {GOVRegistrationList::kCheck, 57, CreateCheckLineWidth},
    {GOVRegistrationList::kCheck, 58, CreateCheckFlatness},
    {GOVRegistrationList::kCheck, 61, CreateCheckSpotAltSpace},
    {GOVRegistrationList::kCheck, 70, CreateCheckPDFXVersionKey},
    {GOVRegistrationList::kCheck, 71, CreateCheckPDFXTrapnet},
    {GOVRegistrationList::kCheck, 73, CreateCheckPDFXOutputIntent},
    {GOVRegistrationList::kCheck, 78, CreateCheckDocNeedsPostScript3},
    {GOVRegistrationList::kCheck, 80, CreateCheckTrappedFlag},
    {GOVRegistrationList::kCheck, 87, CreateCheckOptionalContent},
    {GOVRegistrationList::kCheck, 92, CreateCheckViewerPreferences},
    {GOVRegistrationList::kCheck, 102, CreateCheckPDFXTrueTypeFont},
    {GOVRegistrationList::kCheck, 104, CreateCheckMediaBoxOrigin},
    {GOVRegistrationList::kCheck, 107, CreateCheckType3FontWidths},
    {GOVRegistrationList::kCheck, 108, CreateCheckMetadataDate},
    {GOVRegistrationList::kCheck, 109, CreateCheckPDFXOC},
    {GOVRegistrationList::kCheck, 114, CreateCheckXMPFileIdentifiers},
    {GOVRegistrationList::kCheck, 124, CreateCheckPDFXJPXImage},
    {GOVRegistrationList::kCheck, 135, CreateCheckPDFX4XMPPrefixes},
    {GOVRegistrationList::kCheck, 148, CreateCheckNumberOfElementsOnPage},
    {GOVRegistrationList::kCheck, 163, CreateCheckLayerUsage},
    {GOVRegistrationList::kCheck, 165, CreateCheckThinObject},
    {GOVRegistrationList::kCheck, 168, CreateCheckByTilingPatternSpace},
    {GOVRegistrationList::kCheck, 171, CreateCheckZeroFillLineArt},
    {GOVRegistrationList::kCheck, 185, CreateCheckInfoDictCompliance},
    {GOVRegistrationList::kCheck, 186, CreateCheckOutputIntentDotGain},
    {GOVRegistrationList::kCheck, 187, CreateCheckPDFXDeviceColors},
    {GOVRegistrationList::kSelect, 8, CreateSelectLineWidth},
    {GOVRegistrationList::kSelect, 10, CreateSelectNumOfColorPlates},
    {GOVRegistrationList::kSelect, 11, CreateSelectTextPointSize},
    {GOVRegistrationList::kSelect, 16, CreateSelectByBlendingColorSpace},
    {GOVRegistrationList::kSelect, 20, CreateSelectExtGState},
    {GOVRegistrationList::kSelect, 33, CreateSelectByTrappedFlag},
    {GOVRegistrationList::kSelect, 36, CreateSelectFlatness},
    {GOVRegistrationList::kSelect, 38, CreateSelectTransparentPages},
    {GOVRegistrationList::kSelect, 39, CreateSelectByRenderingIntent},
    {GOVRegistrationList::kSelect, 41, CreateSelectBlackGeneration},
    {GOVRegistrationList::kSelect, 43, CreateSelectInvisible},
    {GOVRegistrationList::kSelect, 46, CreateSelectByOverprint},
    {GOVRegistrationList::kSelect, 47, CreateSelectTransparency},
    {GOVRegistrationList::kSelect, 52, CreateSelectByPDFVersion},
    {GOVRegistrationList::kSelect, 58, CreateSelectSpotAltSpace},
    {GOVRegistrationList::kSelect, 60, CreateSelectPDFXOutputIntent},
    {GOVRegistrationList::kSelect, 62, CreateSelectOPM},
    {GOVRegistrationList::kSelect, 70, CreateSelectDeviceNColorants},
    {GOVRegistrationList::kSelect, 71, CreateSelectDeviceNProcessCS},
    {GOVRegistrationList::kSelect, 72, CreateSelectDeviceNWithAttr},
    {GOVRegistrationList::kSelect, 73, CreateSelectPDFXTrueTypeFont},
    {GOVRegistrationList::kSelect, 76, CreateSelectFontWidths},
    {GOVRegistrationList::kSelect, 77, CreateSelectType3FontWidths},
    {GOVRegistrationList::kSelect, 80, CreateSelectMetadataConsistent},
    {GOVRegistrationList::kSelect, 81, CreateSelectBlendModes},
    {GOVRegistrationList::kSelect, 82, CreateSelectByOutputIntentCS},
    {GOVRegistrationList::kSelect, 83, CreateSelectICCDiffOutputIntent},
    {GOVRegistrationList::kSelect, 84, CreateSelectXMPFileIdentifiers},
    {GOVRegistrationList::kSelect, 86, CreateSelectPDFX4XMPPrefixes},
    {GOVRegistrationList::kSelect, 97, CreateSelectThinObject},
    {GOVRegistrationList::kSelect, 102, CreateSelectTilingPatternContentsFromParent},
    {GOVRegistrationList::kSelect, 126, CreateSelectByTilingPatternSpace},
    {GOVRegistrationList::kSelect, 130, CreateSelectHalftoneOrigin},
};

} // namespace

// The row count is computed from the array, so a new visitor needs its include and its row but no
// change here. The division works because kCreators is a true array in this scope; on a pointer it
// would give a wrong count.
void GOVInstallOutputVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// Takes the same array and count as the install function. A row added to the table is therefore
// covered by both, and keeping a second list for removal would risk the two drifting apart.
void GOVRemoveOutputVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
