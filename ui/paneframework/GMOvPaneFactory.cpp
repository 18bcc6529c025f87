/*
 * Builds the configuration pane for an action, optionally wrapped in decorations. The visitor's id
 * is looked up in the dispatch rows for a class name, and that name is looked up in a table here
 * for a function that constructs the pane; every failure on this path ends in a pane with a short
 * message instead. Decorations are made from a list of codes, outermost first, by a recursion that
 * ends in the plain pane. Selections without a single action get a titled placeholder that has no
 * visitor. The factory keeps no state between calls.
 */
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/check-action-panes/GMOvCheckBlendingColorSpace.h"
#include "ui/check-action-panes/GMOvCheckDeviceNAttr.h"
#include "ui/check-action-panes/GMOvCheckDocTrapFlag.h"
#include "ui/check-action-panes/GMOvCheckICCDiffOutputIntent.h"
#include "ui/check-action-panes/GMOvCheckICCProfileVersion.h"
#include "ui/check-action-panes/GMOvCheckOutputIntent.h"
#include "ui/check-action-panes/GMOvCheckPDFVersion.h"
#include "ui/check-action-panes/GMOvCheckPDFXDeviceColors.h"
#include "ui/check-action-panes/GMOvCheckPDFXTrapnet.h"
#include "ui/check-action-panes/GMOvCheckPDFXVersionKey.h"
#include "ui/fix-action-panes/GMOvChangeBlendingColorSpace.h"
#include "ui/fix-action-panes/GMOvChangePDFVersion.h"
#include "ui/fix-action-panes/GMOvChangePDFXVersionKey.h"
#include "ui/fix-action-panes/GMOvChangeRemoveOutputIntent.h"
#include "ui/fix-action-panes/GMOvChangeRemoveSpecificOutputIntentKeys.h"

// The bleed and contour panes.
#include "ui/add-action-panes/GMOvAddBleed.h"
#include "ui/add-action-panes/GMOvAddHemsOrPockets.h"
#include "ui/check-action-panes/GMOvCheckBleed.h"
#include "ui/fix-action-panes/GMOvChangeCloseGapsInContour.h"
#include "ui/fix-action-panes/GMOvChangeOffsetPath.h"
#include "ui/select-action-panes/GMOvSelectConcealedObjects.h"
#include "ui/select-action-panes/GMOvSelectInContour.h"
#include "ui/select-action-panes/GMOvSelectOverlappingObjects.h"

// The bleed-around-contour panes.
#include "ui/add-action-panes/GMOvAddBleedAroundContour.h"
#include "ui/check-action-panes/GMOvCheckBleedAroundContour.h"
#include "ui/check-action-panes/GMOvCheckBleedContours.h"
#include "ui/fix-action-panes/GMOvChangeClipBleedAroundContour.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"
#include "ui/check-action-panes/GMOvCheckAccessControl.h"
#include "ui/check-action-panes/GMOvCheckActions.h"
#include "ui/check-action-panes/GMOvCheckAnnotFlags.h"
#include "ui/check-action-panes/GMOvCheckAnnotPrintSetting.h"
#include "ui/check-action-panes/GMOvCheckAnnotationType.h"
#include "ui/check-action-panes/GMOvCheckAppearences.h"
#include "ui/check-action-panes/GMOvCheckBlackPointCompensation.h"
#include "ui/check-action-panes/GMOvCheckComprObjStreams.h"
#include "ui/check-action-panes/GMOvCheckDocBinding.h"
#include "ui/check-action-panes/GMOvCheckDocDataFormat.h"
#include "ui/check-action-panes/GMOvCheckDocEncryption.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsRepair.h"
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"
#include "ui/check-action-panes/GMOvCheckDocTrapFlag.h"
#include "ui/check-action-panes/GMOvCheckDocVeriform.h"
#include "ui/check-action-panes/GMOvCheckDocumentDates.h"
#include "ui/check-action-panes/GMOvCheckEmptyLayers.h"
#include "ui/check-action-panes/GMOvCheckEmptyPage.h"
#include "ui/check-action-panes/GMOvCheckExternalLink.h"
#include "ui/check-action-panes/GMOvCheckFileSpecs.h"
#include "ui/check-action-panes/GMOvCheckFileStructure.h"
#include "ui/check-action-panes/GMOvCheckFilespecKeys.h"
#include "ui/check-action-panes/GMOvCheckFontEncoding.h"
#include "ui/check-action-panes/GMOvCheckFontLicense.h"
#include "ui/check-action-panes/GMOvCheckFontToUnicode.h"
#include "ui/check-action-panes/GMOvCheckFontWidth.h"
#include "ui/check-action-panes/GMOvCheckFontByName.h"
#include "ui/check-action-panes/GMOvCheckFontComplSubset.h"
#include "ui/check-action-panes/GMOvCheckFontEmbedded.h"
#include "ui/check-action-panes/GMOvCheckFontType.h"
#include "ui/check-action-panes/GMOvCheckFontVendor.h"
#include "ui/check-action-panes/GMOvCheckMissingCharacters.h"
#include "ui/check-action-panes/GMOvCheckOpenTypeEmbedded.h"
#include "ui/check-action-panes/GMOvCheckHighASCIIBytesInHeader.h"
#include "ui/check-action-panes/GMOvCheckInfoDictCompliance.h"
#include "ui/check-action-panes/GMOvCheckInfoString.h"
#include "ui/check-action-panes/GMOvCheckInlineImageSyntax.h"
#include "ui/check-action-panes/GMOvCheckFilters.h"
#include "ui/check-action-panes/GMOvCheckFindImage.h"
#include "ui/check-action-panes/GMOvCheckScanBarcode.h"
#include "ui/check-action-panes/GMOvCheckImageAlternates.h"
#include "ui/check-action-panes/GMOvCheckImageCompression.h"
#include "ui/check-action-panes/GMOvCheckImageResolution.h"
#include "ui/check-action-panes/GMOvCheckOPIType.h"
#include "ui/fix-action-panes/GMOvChangeApplyTranferFunc.h"
#include "ui/fix-action-panes/GMOvChangeOptOnAllSeps.h"
#include "ui/fix-action-panes/GMOvChangeRemoveEmptyPage.h"
#include "ui/select-action-panes/GMOvSelectByImageResolution.h"
#include "ui/select-action-panes/GMOvSelectByOverprint.h"
#include "ui/select-action-panes/GMOvSelectEmptyPage.h"
#include "ui/select-action-panes/GMOvSelectImageAlternates.h"
#include "ui/select-action-panes/GMOvSelectImageByFilterType.h"
#include "ui/select-action-panes/GMOvSelectImageBySize.h"
#include "ui/select-action-panes/GMOvSelectImageType.h"
#include "ui/check-action-panes/GMOvCheckInvalidCharacters.h"
#include "ui/check-action-panes/GMOvCheckLayerUsage.h"
#include "ui/check-action-panes/GMOvCheckLineWeight.h"
#include "ui/check-action-panes/GMOvCheckLogSelection.h"
#include "ui/check-action-panes/GMOvCheckNameEncoding.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/check-action-panes/GMOvCheckNumSpotColors.h"
#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"
#include "ui/check-action-panes/GMOvCheckPathLength.h"
#include "ui/check-action-panes/GMOvCheckTransparency.h"
#include "ui/check-action-panes/GMOvCheckNumberOfElementsOnPage.h"
#include "ui/check-action-panes/GMOvCheckNumberOfNodesOnPage.h"
#include "ui/check-action-panes/GMOvCheckOCVisibility.h"
#include "ui/check-action-panes/GMOvCheckObjectOutsideBox.h"
#include "ui/check-action-panes/GMOvCheckOptionalContent.h"
#include "ui/check-action-panes/GMOvCheckOutputIntent.h"
#include "ui/check-action-panes/GMOvCheckOverprint.h"
#include "ui/check-action-panes/GMOvCheckOverprintMode.h"
#include "ui/check-action-panes/GMOvCheckPDFVersion.h"
#include "ui/check-action-panes/GMOvCheckPDFXStreamFilters.h"
#include "ui/check-action-panes/GMOvCheckPDFXTrapnet.h"
#include "ui/check-action-panes/GMOvCheckPDFXVersionKey.h"
#include "ui/check-action-panes/GMOvCheckPDFXViewerPreferences.h"
#include "ui/fix-action-panes/GMOvChangePDFVersion.h"
#include "ui/fix-action-panes/GMOvChangePDFXVersionKey.h"
#include "ui/fix-action-panes/GMOvChangeRemoveOutputIntent.h"
#include "ui/fix-action-panes/GMOvChangeRemoveSpecificOutputIntentKeys.h"
// The PDF/X rule checks of JPEG 2000 images, layers and TrueType fonts.
#include "ui/check-action-panes/GMOvCheckPDFXJPXImage.h"
#include "ui/check-action-panes/GMOvCheckPDFXOC.h"
#include "ui/check-action-panes/GMOvCheckPDFXTrueTypeFont.h"
// The metadata and XMP actions.
#include "ui/check-action-panes/GMOvCheckMetadataConsistent.h"
#include "ui/check-action-panes/GMOvCheckMetadataType.h"
#include "ui/check-action-panes/GMOvCheckPDFAVersionKey.h"
#include "ui/check-action-panes/GMOvCheckPDFAXMPSchemas.h"
#include "ui/fix-action-panes/GMOvChangeMetadataConsistent.h"
#include "ui/fix-action-panes/GMOvChangePDFAVersionKey.h"
#include "ui/fix-action-panes/GMOvChangePDFAXMPSchemas.h"
#include "ui/fix-action-panes/GMOvChangeRemoveNonWellFormedMetadata.h"
#include "ui/fix-action-panes/GMOvChangeTrappedFlag.h"
#include "ui/select-action-panes/GMOvEmbedFont.h"
#include "ui/select-action-panes/GMOvSelectByTrappedFlag.h"
#include "ui/select-action-panes/GMOvSelectFontEmbedded.h"
#include "ui/select-action-panes/GMOvSelectFontName.h"
#include "ui/select-action-panes/GMOvSelectFontType.h"
#include "ui/select-action-panes/GMOvSelectInlineImageSyntax.h"
#include "ui/select-action-panes/GMOvSelectMediaBoxOrigin.h"
#include "ui/select-action-panes/GMOvSelectMetadataConsistent.h"
#include "ui/select-action-panes/GMOvSelectMetadataType.h"
// The graphics-state actions, part two: flatness, halftone origin and phase, graphics-state
// selection, tiling patterns, thin objects and text point sizes.
#include "ui/check-action-panes/GMOvCheckByTilingPatternSpace.h"
#include "ui/check-action-panes/GMOvCheckFlatness.h"
#include "ui/check-action-panes/GMOvCheckHalftoneOrigin.h"
#include "ui/check-action-panes/GMOvCheckHalftonePhase.h"
#include "ui/check-action-panes/GMOvCheckPageBox.h"
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"
#include "ui/check-action-panes/GMOvCheckProcessingSteps.h"
#include "ui/check-action-panes/GMOvCheckRenderingIntent.h"
#include "ui/check-action-panes/GMOvCheckRequirements.h"
#include "ui/check-action-panes/GMOvCheckScalingFactor.h"
#include "ui/check-action-panes/GMOvCheckSpotAltSpace.h"
#include "ui/check-action-panes/GMOvCheckSpotAmbiguity.h"
#include "ui/check-action-panes/GMOvCheckTextPointSize.h"
#include "ui/check-action-panes/GMOvCheckTextStringEncoding.h"
#include "ui/check-action-panes/GMOvCheckThinObject.h"
#include "ui/check-action-panes/GMOvCheckURL.h"
#include "ui/check-action-panes/GMOvCheckXFAForm.h"
// The object-geometry selections and counts, and the page-box checks.
#include "ui/check-action-panes/GMOvCheckLengthOfLineArt.h"
#include "ui/check-action-panes/GMOvCheckPageBoxDefined.h"
#include "ui/check-action-panes/GMOvCheckPageBoxesDifferent.h"
#include "ui/check-action-panes/GMOvCheckPageBoxesTooLarge.h"
#include "ui/check-action-panes/GMOvCheckBleedBoxWithBox.h"
#include "ui/select-action-panes/GMOvSelectSize.h"
#include "ui/select-action-panes/GMOvSelectRotated.h"
#include "ui/select-action-panes/GMOvSelectByPathLength.h"
#include "ui/select-action-panes/GMOvSelectOutsideMask.h"
#include "ui/select-action-panes/GMOvSelectOverlapping.h"
#include "ui/select-action-panes/GMOvSelectDenseGraphics.h"
#include "ui/select-action-panes/GMOvSelectCropMarks.h"
#include "ui/check-action-panes/GMOvCheckCropMarks.h"
#include "ui/fix-action-panes/GMOvChangeSetBoxFromMarks.h"
#include "ui/select-action-panes/GMOvSelectRegistrationMarks.h"
#include "ui/select-action-panes/GMOvSelectColorBars.h"
#include "ui/fix-action-panes/GMOvChangeAddRegistrationMarks.h"
#include "ui/add-action-panes/GMOvAddSeparationNames.h"
#include "ui/add-action-panes/GMOvAddColorBar.h"
#include "ui/add-action-panes/GMOvAddBarcode.h"
#include "ui/add-action-panes/GMOvAddOverlayPDF.h"
#include "ui/select-action-panes/GMOvSelectPageByNumberOfElements.h"
#include "ui/select-action-panes/GMOvSelectPageByNumberOfNodes.h"
#include "ui/select-action-panes/GMOvSelectPageByBoxProps.h"
#include "ui/fix-action-panes/GMOvChangeAnnotFlags.h"
#include "ui/fix-action-panes/GMOvChangeAnnotPrintSetting.h"
#include "ui/fix-action-panes/GMOvChangeBinding.h"
#include "ui/fix-action-panes/GMOvChangeCharSpacing.h"
#include "ui/fix-action-panes/GMOvChangeDash.h"
#include "ui/fix-action-panes/GMOvChangeDocEncoding.h"
#include "ui/fix-action-panes/GMOvChangeDocInfo.h"
#include "ui/fix-action-panes/GMOvChangeDocumentDates.h"
#include "ui/fix-action-panes/GMOvChangeFlatness.h"
#include "ui/fix-action-panes/GMOvChangeFontWidth.h"
#include "ui/fix-action-panes/GMOvChangeUnEmbed.h"
#include "ui/fix-action-panes/GMOvChangeInfoDictCompliance.h"
#include "ui/fix-action-panes/GMOvChangeInitialView.h"
#include "ui/fix-action-panes/GMOvChangeImposeDocument.h"
#include "ui/fix-action-panes/GMOvChangeInlineImageSyntax.h"
#include "ui/fix-action-panes/GMOvChangeLayerProcessingStep.h"
#include "ui/fix-action-panes/GMOvChangeLayerUsage.h"
#include "ui/fix-action-panes/GMOvChangeLineCap.h"
#include "ui/fix-action-panes/GMOvChangeLineJoin.h"
#include "ui/fix-action-panes/GMOvChangeLineWidth.h"
#include "ui/fix-action-panes/GMOvChangeMetadataConsistent.h"
#include "ui/fix-action-panes/GMOvChangeMiterLimit.h"
#include "ui/fix-action-panes/GMOvChangeNumPages.h"
#include "ui/fix-action-panes/GMOvChangeOCFlatten.h"
#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"
#include "ui/fix-action-panes/GMOvChangeOptionalContent.h"
#include "ui/fix-action-panes/GMOvChangeOverprint.h"
#include "ui/fix-action-panes/GMOvChangePDFAVersionKey.h"
#include "ui/fix-action-panes/GMOvChangePDFAXMPSchemas.h"
#include "ui/fix-action-panes/GMOvChangePageBoxDefaults.h"
// The page-geometry panes: page boxes, page size, close to the page edge, orientation, rotation
// and format.
#include "ui/fix-action-panes/GMOvChangeBox.h"
#include "ui/fix-action-panes/GMOvChangeMinMaxBox.h"
#include "ui/check-action-panes/GMOvCheckCloseToPageEdge.h"
#include "ui/select-action-panes/GMOvSelectCloseToPageEdge.h"
#include "ui/fix-action-panes/GMOvChangePageOrientation.h"
#include "ui/check-action-panes/GMOvCheckPageOrientation.h"
#include "ui/check-action-panes/GMOvCheckPageRotation.h"
#include "ui/check-action-panes/GMOvCheckPageFormat.h"
#include "ui/fix-action-panes/GMOvChangeCloseToPageEdge.h"
#include "ui/fix-action-panes/GMOvChangeFitPageToRowsCols.h"
#include "ui/check-action-panes/GMOvCheckSafeTypeZone.h"
#include "ui/fix-action-panes/GMOvChangeNormalizePageRotateKey.h"
// The page-box layout panes and adding objects to layers.
#include "ui/fix-action-panes/GMOvChangePageLayout.h"
#include "ui/check-action-panes/GMOvCheckPageLayout.h"
#include "ui/fix-action-panes/GMOvChangeOCAdd.h"
#include "ui/fix-action-panes/GMOvChangePageLabels.h"
#include "ui/fix-action-panes/GMOvChangePointSize.h"
#include "ui/fix-action-panes/GMOvChangeRemoveActions.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFilespecKeys.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFromOC.h"
#include "ui/fix-action-panes/GMOvChangeRemoveMetaInfo.h"
#include "ui/fix-action-panes/GMOvChangeRemoveNonWellFormedMetadata.h"
#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"
#include "ui/fix-action-panes/GMOvChangeRenderPage.h"
#include "ui/fix-action-panes/GMOvChangeRasteriseSelection.h"
#include "ui/fix-action-panes/GMOvChangeRenderSandwich.h"
#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeReorderPages.h"
#include "ui/fix-action-panes/GMOvChangeRequirements.h"
#include "ui/fix-action-panes/GMOvChangeRoundingRules.h"
#include "ui/fix-action-panes/GMOvChangeShadingToImage.h"
#include "ui/fix-action-panes/GMOvChangeSmoothness.h"
#include "ui/fix-action-panes/GMOvChangeStrokeAdjustment.h"
#include "ui/fix-action-panes/GMOvChangeTextStringEncoding.h"
#include "ui/fix-action-panes/GMOvChangeTrappedFlag.h"
#include "ui/fix-action-panes/GMOvChangeViewerPreferences.h"
#include "ui/fix-action-panes/GMOvChangeWordSpacing.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/select-action-panes/GMOvCosmeticGroupView.h"
#include "ui/select-action-panes/GMOvLoggedActionPane.h"
#include "ui/select-action-panes/GMOvPDFXOutputIntent.h"
#include "ui/select-action-panes/GMOvRemoveEmptyLayers.h"
#include "ui/select-action-panes/GMOvRemoveTransparency.h"
#include "ui/select-action-panes/GMOvSelectAnnotAppearanceContentsFromAnnot.h"
#include "ui/select-action-panes/GMOvSelectAnnotFlags.h"
#include "ui/select-action-panes/GMOvSelectAnnotation.h"
#include "ui/select-action-panes/GMOvSelectAnnotationByPrint.h"
#include "ui/select-action-panes/GMOvSelectBlendModes.h"
#include "ui/select-action-panes/GMOvSelectByBinding.h"
#include "ui/select-action-panes/GMOvSelectByBlendingColorSpace.h"
#include "ui/select-action-panes/GMOvSelectByDocDataFormat.h"
#include "ui/select-action-panes/GMOvSelectByDocInfo.h"
#include "ui/select-action-panes/GMOvSelectByOutputIntentCS.h"
#include "ui/select-action-panes/GMOvSelectByPageBox.h"
#include "ui/select-action-panes/GMOvSelectByRenderingIntent.h"
#include "ui/select-action-panes/GMOvSelectByTilingPatternSpace.h"
#include "ui/select-action-panes/GMOvSelectByTrappedFlag.h"
#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"
#include "ui/select-action-panes/GMOvSelectDeviceNWithAttr.h"
#include "ui/select-action-panes/GMOvSelectExtGState.h"
#include "ui/select-action-panes/GMOvSelectExtLinkAnnot.h"
#include "ui/select-action-panes/GMOvSelectFlatness.h"
#include "ui/select-action-panes/GMOvSelectFontWidth.h"
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"
#include "ui/select-action-panes/GMOvSelectHalftoneOrigin.h"
#include "ui/select-action-panes/GMOvSelectICCDiffOutputIntent.h"
// The image-compression, resampling, image-filter, alternate and colour-curve panes.
#include "ui/fix-action-panes/GMOvChangeImageCompression.h"
#include "ui/fix-action-panes/GMOvChangeImageCompressionRules.h"
#include "ui/fix-action-panes/GMOvChangeImageResolution.h"
#include "ui/fix-action-panes/GMOvChangeAddImageAlt.h"
#include "ui/fix-action-panes/GMOvImageFilterPane.h"
#include "ui/fix-action-panes/GMOvChangeRemoveAlternates.h"
#include "ui/fix-action-panes/GMOvChangeColorCurve.h"
#include "ui/check-action-panes/GMOvCheckColorType.h"
#include "ui/select-action-panes/GMOvColorSet.h"
#include "ui/select-action-panes/GMOvSelectByColorSpace.h"
#include "ui/select-action-panes/GMOvSelectByICCTagSubType.h"
#include "ui/select-action-panes/GMOvSelectColorRange.h"
#include "ui/select-action-panes/GMOvSelectColorUI.h"
#include "ui/select-action-panes/GMOvSelectGray.h"
#include "ui/check-action-panes/GMOvCheckCMYKInkCoverage.h"
#include "ui/check-action-panes/GMOvCheckDiffPageBoxes.h"
#include "ui/check-action-panes/GMOvCheckForSolidsAndTints.h"
#include "ui/check-action-panes/GMOvCheckInkCoverage.h"
#include "ui/select-action-panes/GMOvSelectCMYKInkCoverage.h"
#include "ui/select-action-panes/GMOvSelectPageByGraySurface.h"
#include "ui/select-action-panes/GMOvSelectPageByNonBlackInkCoverage.h"
#include "ui/check-action-panes/GMOvCheckDefaultColors.h"
#include "ui/check-action-panes/GMOvCheckICCTag.h"
#include "ui/fix-action-panes/GMOvChangeColorManagement.h"
#include "ui/fix-action-panes/GMOvChangeConvertAltToCMYK.h"
#include "ui/fix-action-panes/GMOvChangeConvertColor.h"
#include "ui/fix-action-panes/GMOvChangeDefaultColors.h"
#include "ui/fix-action-panes/GMOvChangePDFX3DeviceColors.h"
#include "ui/fix-action-panes/GMOvChangeICCTagColor.h"
#include "ui/fix-action-panes/GMOvChangeRemoveICCTagColor.h"
// The spot-colour, NChannel and stroke/fill colour panes.
#include "ui/fix-action-panes/GMOvChangeRemoveNChannel.h"
#include "ui/fix-action-panes/GMOvChangeSpotSuffix.h"
#include "ui/fix-action-panes/GMOvChangeStrokeFillColor.h"
#include "ui/check-action-panes/GMOvCheckNumSeparations.h"
#include "ui/check-action-panes/GMOvCheckSpotSuffix.h"
#include "ui/select-action-panes/GMOvSelectSpotSuffix.h"
// The colour-library, alternate-space and spot-conversion panes.
#include "ui/check-action-panes/GMOvCheckSpotByPantoneLibrary.h"
#include "ui/fix-action-panes/GMOvChangeNormalizePantoneLibraryNames.h"
#include "ui/fix-action-panes/GMOvChangeProcessToSpot.h"
#include "ui/fix-action-panes/GMOvChangeRemapAllPantoneLibraryColors.h"
#include "ui/fix-action-panes/GMOvChangeRemapAltCS.h"
#include "ui/fix-action-panes/GMOvChangeRemapPantoneLibraryColors.h"
#include "ui/fix-action-panes/GMOvChangeSpotColor.h"
// The spot-colour rename, name check and select panes and the transparency panes.
#include "ui/fix-action-panes/GMOvChangeRenameSpot.h"
#include "ui/fix-action-panes/GMOvChangeColorRemap.h"
#include "ui/check-action-panes/GMOvCheckSpotByName.h"
#include "ui/select-action-panes/GMOvSelectSpotColor.h"
#include "ui/fix-action-panes/GMOvChangeTransparency.h"
#include "ui/fix-action-panes/GMOvChangeTransparencyGroup.h"
// The colour change and spot-colour remap panes.
#include "ui/fix-action-panes/GMOvChangeColorUI.h"
#include "ui/fix-action-panes/GMOvChangeRemapSpot.h"
// The page-content transforms and the object-editing fixes.
#include "ui/fix-action-panes/GMOvChangeMovePageContents.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContToCenter.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContToCrn.h"
#include "ui/fix-action-panes/GMOvChangeShrinkToFit.h"
#include "ui/fix-action-panes/GMOvChangeScaleXY.h"
#include "ui/fix-action-panes/GMOvChangeRotPageCont.h"
#include "ui/fix-action-panes/GMOvChangeMove.h"
#include "ui/fix-action-panes/GMOvChangeMovePageBox.h"
#include "ui/fix-action-panes/GMOvChangeRotateSelection.h"
#include "ui/fix-action-panes/GMOvChangeFlipSelection.h"
#include "ui/fix-action-panes/GMOvChangeAlignObjects.h"
#include "ui/fix-action-panes/GMOvChangeAddPageBoxMarks.h"
#include "ui/fix-action-panes/GMOvChangePageRotation.h"
#include "ui/fix-action-panes/GMOvChangeSplitPagesInHalf.h"
#include "ui/fix-action-panes/GMOvChangeScaleEntirePage.h"
#include "ui/fix-action-panes/GMOvChangeFlipPageContents.h"
#include "ui/fix-action-panes/GMOvChangeTransformPageBox.h"
#include "ui/fix-action-panes/GMOvChangeLayering.h"
#include "ui/fix-action-panes/GMOvChangeProcSet.h"
#include "ui/fix-action-panes/GMOvChangeExtGState.h"
// The transparency, press-parameter and ink-select panes.
#include "ui/fix-action-panes/GMOvChangeOPM.h"
#include "ui/fix-action-panes/GMOvChangeHalftoneOrigin.h"
#include "ui/fix-action-panes/GMOvChangeBlackPointCompensation.h"
#include "ui/select-action-panes/GMOvSelectBlackPointCompensation.h"
#include "ui/fix-action-panes/GMOvChangeRemoveBlendModes.h"
#include "ui/select-action-panes/GMOvSelectProcessColorant.h"
#include "ui/select-action-panes/GMOvSelectBlackAndWhiteObjects.h"
// The shading-to-solid, missing-colorant and ink-filter panes.
#include "ui/fix-action-panes/GMOvChangeConvertShadingToSolid.h"
#include "ui/fix-action-panes/GMOvChangeApplyDeviceLink.h"
#include "ui/fix-action-panes/GMOvChangeFixMissingColorants.h"
#include "ui/select-action-panes/GMOvSelectSpotColorFromTolvaNormalizedPDFXMP.h"
#include "ui/select-action-panes/GMOvSelectDefaultColors.h"
#include "ui/select-action-panes/GMOvSelectICCTag.h"
#include "ui/select-action-panes/GMOvSelectInlineImageSyntax.h"
#include "ui/select-action-panes/GMOvSelectLayersByName.h"
#include "ui/select-action-panes/GMOvSelectLayersByProcessingStep.h"
#include "ui/select-action-panes/GMOvSelectLayersByUsage.h"
#include "ui/select-action-panes/GMOvSelectLineWidth.h"
#include "ui/select-action-panes/GMOvSelectNumOfColorPlates.h"
#include "ui/select-action-panes/GMOvSelectTransparency.h"
#include "ui/select-action-panes/GMOvSelectMetadataConsistent.h"
#include "ui/select-action-panes/GMOvSelectMetadataType.h"
#include "ui/select-action-panes/GMOvSelectOC.h"
#include "ui/select-action-panes/GMOvSelectOPM.h"
#include "ui/select-action-panes/GMOvSelectOpenTypeEmbedded.h"
#include "ui/select-action-panes/GMOvSelectOperatorROLL.h"
#include "ui/select-action-panes/GMOvSelectPDFVersion.h"
#include "ui/select-action-panes/GMOvSelectPDFXTrueTypeFont.h"
#include "ui/select-action-panes/GMOvSelectPageIfObjSel.h"
#include "ui/select-action-panes/GMOvSelectPageOrientation.h"
#include "ui/select-action-panes/GMOvSelectPageRotation.h"
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"
#include "ui/select-action-panes/GMOvSelectRestore.h"
#include "ui/select-action-panes/GMOvSelectSave.h"
#include "ui/select-action-panes/GMOvSelectSpecialPages.h"
#include "ui/select-action-panes/GMOvSelectSpotAltSpace.h"
#include "ui/select-action-panes/GMOvSelectTextPointSize.h"
#include "ui/select-action-panes/GMOvSelectThinObject.h"
#include "ui/select-action-panes/GMOvSelectTilingPatternContentsFromParent.h"
#include "ui/select-action-panes/GMOvSplitActionList.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
// The geometric-edit panes.
#include "ui/check-action-panes/GMOvCheckRotated.h"
#include "ui/check-action-panes/GMOvCheckXYScalingDiff.h"
#include "ui/fix-action-panes/GMOvChangePosition.h"
#include "ui/fix-action-panes/GMOvChangeRotate.h"
#include "ui/fix-action-panes/GMOvChangeScaleSelection.h"
#include "ui/fix-action-panes/GMOvChangeSelectionToForm.h"
#include "ui/fix-action-panes/GMOvLineArtEditPanes.h"
#include "ui/select-action-panes/GMOvMoveObjectsInOutBox.h"
#include "ui/select-action-panes/GMOvSelectInRegion.h"
// The font replacement and text conversion panes.
#include "ui/fix-action-panes/GMOvChangeFont.h"
#include "ui/fix-action-panes/GMOvChangeFontSubstitute.h"
#include "ui/fix-action-panes/GMOvChangeConsolidateFonts.h"
#include "ui/fix-action-panes/GMOvChangeTextToOutlines.h"
#include "ui/check-action-panes/GMOvCheckFontArtificial.h"
#include "ui/check-action-panes/GMOvCheckFontXHeight.h"
#include "ui/select-action-panes/GMOvSelectFontXHeight.h"
#include "ui/select-action-panes/GMOvSelectFontSubsetted.h"
#include "ui/select-action-panes/GMOvSelectFontLicense.h"
// The trace-path, arbitrary-object, simple-object, page-number, fill and stroke, varnish and
// page scaling panes.
#include "ui/add-action-panes/GMOvAddTracePath.h"
#include "ui/fix-action-panes/GMOvChangeAddArbitraryObj.h"
#include "ui/fix-action-panes/GMOvChangeAddPageNumber.h"
#include "ui/fix-action-panes/GMOvChangeAddSimpleObject.h"
#include "ui/fix-action-panes/GMOvChangeCreateVarnish.h"
#include "ui/fix-action-panes/GMOvChangeAddBackground.h"
#include "ui/fix-action-panes/GMOvChangeCopyToNamedClipboard.h"
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeType.h"
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeValue.h"
#include "ui/select-action-panes/GMOvPasteFromNamedClipboard.h"
#include "ui/select-action-panes/GMOvSelectTolvaBarcodeType.h"
#include "ui/fix-action-panes/GMOvChangeFillStroke.h"
#include "ui/fix-action-panes/GMOvChangeFillType.h"
#include "ui/fix-action-panes/GMOvChangeScalingFactor.h"
// The find-and-replace pane.
#include "ui/fix-action-panes/GMOvChangeFindAndReplaceText.h"
// The key-phrase selection pane.
#include "ui/select-action-panes/GMOvSelectFindText.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstring>
#include <iterator>

namespace {

// Shown when no pane can be made for an id and the action is not known to be without options
// either.
constexpr int32_t kUnknownActionText = 5203001;
// Serves three cases: an action listed as having no options, a pane whose construction failed with
// a GException, and the body of the placeholder panes.
constexpr int32_t kNoAttributesText = 5203002;
// This text and the next one are titles of placeholder panes, not their body.
constexpr int32_t kMultipleSelectedText = 5203003;
constexpr int32_t kNoneSelectedText = 5203004;

using PaneCreator = GMOvActionPane* (*)(GOVisitorBase* visitor, QWidget* parent);

// Gives every pane class a function of one common signature, since a constructor has no address
// that a table could hold. A class fits when it derives from GMOvActionPane and can be constructed
// from a visitor and a parent. Naming it in the table instantiates this function, so a class that
// does not fit stops the build instead of failing when its action is selected.
template <class Pane>
GMOvActionPane* Create(GOVisitorBase* visitor, QWidget* parent) {
    // When the constructor throws, the language frees the memory and destroys the finished base
    // parts. The QWidget base then takes itself off its parent and deletes the children already
    // made, so CreateVisitorPane can build a replacement in the same parent.
    return new Pane(visitor, parent);
}

// The page-box fixes 1044 to 1048 change the box kinds 1 (media box) to 5 (bleed box).
GMOvActionPane* CreateChangeBox(GOVisitorBase* visitor, QWidget* parent) {
    // The kind follows from the id by subtraction: 1044 - 1043 = 1 and 1048 - 1043 = 5. Nothing
    // checks the range here, so a dispatch row may name GMOvChangeBox only for these five ids. The
    // visitor is not null, because CreateVisitorPane returns before the lookup when it is.
    return new GMOvChangeBox(visitor, parent, visitor->GetID() - 1043);
}

// One row of the table that turns a class name, which is plain text in the dispatch data, into
// code that builds the class. To add a pane, its row here and its dispatch row must spell the name
// identically; with the row here alone, no id leads to the pane.
struct PaneClass {
    // Points to a string literal, so nothing has to free it.
    const char* name;
    // Must not be null: FindCreator returns null to say that there is no pane, and a null here
    // would be taken for that.
    PaneCreator create;
};

// The pane classes that exist so far; a dispatch row naming any other class falls through to
// "Unknown action" until its pane comes.
const PaneClass kPaneClasses[] = {
    {"GMOvChangeDash", &Create<GMOvChangeDash>},
    {"GMOvChangeDocEncoding", &Create<GMOvChangeDocEncoding>},
    {"GMOvChangeFlatness", &Create<GMOvChangeFlatness>},
    {"GMOvChangeLayerProcessingStep", &Create<GMOvChangeLayerProcessingStep>},
    {"GMOvChangeLayerUsage", &Create<GMOvChangeLayerUsage>},
    {"GMOvChangeLineCap", &Create<GMOvChangeLineCap>},
    {"GMOvChangeLineJoin", &Create<GMOvChangeLineJoin>},
    {"GMOvChangeLineWidth", &Create<GMOvChangeLineWidth>},
    {"GMOvChangeMiterLimit", &Create<GMOvChangeMiterLimit>},
    {"GMOvChangeOCFlatten", &Create<GMOvChangeOCFlatten>},
    {"GMOvChangeOCVisibility", &Create<GMOvChangeOCVisibility>},
    {"GMOvChangeOptionalContent", &Create<GMOvChangeOptionalContent>},
    {"GMOvChangeRemoveFromOC", &Create<GMOvChangeRemoveFromOC>},
    {"GMOvChangeRenameLayer", &Create<GMOvChangeRenameLayer>},
    {"GMOvCheckComprObjStreams", &Create<GMOvCheckComprObjStreams>},
    {"GMOvCheckDocDataFormat", &Create<GMOvCheckDocDataFormat>},
    {"GMOvCheckDocFlagsLinear", &Create<GMOvCheckDocFlagsLinear>},
    {"GMOvCheckDocFlagsRepair", &Create<GMOvCheckDocFlagsRepair>},
    {"GMOvCheckDocPermissions", &Create<GMOvCheckDocPermissions>},
    {"GMOvCheckDocVeriform", &Create<GMOvCheckDocVeriform>},
    {"GMOvCheckEmptyLayers", &Create<GMOvCheckEmptyLayers>},
    {"GMOvCheckLayerUsage", &Create<GMOvCheckLayerUsage>},
    {"GMOvCheckLineWeight", &Create<GMOvCheckLineWeight>},
    {"GMOvCheckLogSelection", &Create<GMOvCheckLogSelection>},
    {"GMOvCheckNumPages", &Create<GMOvCheckNumPages>},
    {"GMOvCheckNumSpotColors", &Create<GMOvCheckNumSpotColors>},
    {"GMOvCheckNumberOfColorPlates", &Create<GMOvCheckNumberOfColorPlates>},
    {"GMOvCheckPathLength", &Create<GMOvCheckPathLength>},
    {"GMOvCheckNumberOfElementsOnPage", &Create<GMOvCheckNumberOfElementsOnPage>},
    {"GMOvCheckNumberOfNodesOnPage", &Create<GMOvCheckNumberOfNodesOnPage>},
    {"GMOvCheckOCVisibility", &Create<GMOvCheckOCVisibility>},
    {"GMOvCheckOptionalContent", &Create<GMOvCheckOptionalContent>},
    {"GMOvCheckProcessingSteps", &Create<GMOvCheckProcessingSteps>},
    {"GMOvCheckObjectOutsideBox", &Create<GMOvCheckObjectOutsideBox>},
    {"GMOvCheckPageBox", &Create<GMOvCheckPageBox>},
    {"GMOvCheckPagesSameSize", &Create<GMOvCheckPagesSameSize>},
    {"GMOvCosmeticGroupView", &Create<GMOvCosmeticGroupView>},
    {"GMOvRemoveEmptyLayers", &Create<GMOvRemoveEmptyLayers>},
    {"GMOvSelectByDocDataFormat", &Create<GMOvSelectByDocDataFormat>},
    {"GMOvSelectContentsByLayerName", &Create<GMOvSelectContentsByLayerName>},
    {"GMOvSelectLayersByName", &Create<GMOvSelectLayersByName>},
    {"GMOvSelectLayersByProcessingStep", &Create<GMOvSelectLayersByProcessingStep>},
    {"GMOvSelectLayersByUsage", &Create<GMOvSelectLayersByUsage>},
    {"GMOvSelectByPageBox", &Create<GMOvSelectByPageBox>},
    {"GMOvSelectContentsFromForm", &Create<GMOvSelectContentsFromForm>},
    {"GMOvSelectFormFromContents", &Create<GMOvSelectFormFromContents>},
    {"GMOvSelectLineWidth", &Create<GMOvSelectLineWidth>},
    {"GMOvSelectNumOfColorPlates", &Create<GMOvSelectNumOfColorPlates>},
    {"GMOvCheckEmptyPage", &Create<GMOvCheckEmptyPage>},
    {"GMOvChangeRemoveEmptyPage", &Create<GMOvChangeRemoveEmptyPage>},
    {"GMOvSelectEmptyPage", &Create<GMOvSelectEmptyPage>},
    {"GMOvChangeApplyTranferFunc", &Create<GMOvChangeApplyTranferFunc>},
    {"GMOvChangeOptOnAllSeps", &Create<GMOvChangeOptOnAllSeps>},
    {"GMOvSelectByOverprint", &Create<GMOvSelectByOverprint>},
    {"GMOvCheckTransparency", &Create<GMOvCheckTransparency>},
    {"GMOvRemoveTransparency", &Create<GMOvRemoveTransparency>},
    {"GMOvSelectTransparency", &Create<GMOvSelectTransparency>},
    {"GMOvSelectOC", &Create<GMOvSelectOC>},
    {"GMOvSelectOperatorROLL", &Create<GMOvSelectOperatorROLL>},
    {"GMOvSelectRestore", &Create<GMOvSelectRestore>},
    {"GMOvSelectSave", &Create<GMOvSelectSave>},
    {"GMOvSelectSpecialPages", &Create<GMOvSelectSpecialPages>},
    {"GMOvSplitActionList", &Create<GMOvSplitActionList>},
    {"GMOvSelectByBinding", &Create<GMOvSelectByBinding>},
    {"GMOvSelectByDocInfo", &Create<GMOvSelectByDocInfo>},
    {"GMOvChangeDocInfo", &Create<GMOvChangeDocInfo>},
    {"GMOvChangeViewerPreferences", &Create<GMOvChangeViewerPreferences>},
    {"GMOvChangeInitialView", &Create<GMOvChangeInitialView>},
    {"GMOvChangeImposeDocument", &Create<GMOvChangeImposeDocument>},
    {"GMOvChangePageLabels", &Create<GMOvChangePageLabels>},
    {"GMOvChangeReorderPages", &Create<GMOvChangeReorderPages>},
    {"GMOvChangeNumPages", &Create<GMOvChangeNumPages>},
    {"GMOvCheckInfoString", &Create<GMOvCheckInfoString>},
    {"GMOvCheckPDFXViewerPreferences", &Create<GMOvCheckPDFXViewerPreferences>},
    {"GMOvCheckInfoDictCompliance", &Create<GMOvCheckInfoDictCompliance>},
    {"GMOvCheckDocumentDates", &Create<GMOvCheckDocumentDates>},
    {"GMOvCheckDocBinding", &Create<GMOvCheckDocBinding>},
    {"GMOvChangeInfoDictCompliance", &Create<GMOvChangeInfoDictCompliance>},
    {"GMOvChangeDocumentDates", &Create<GMOvChangeDocumentDates>},
    {"GMOvChangeBinding", &Create<GMOvChangeBinding>},
    // The PDF/X rule checks of JPEG 2000 images, layers and TrueType fonts.
    {"GMOvCheckPDFXTrueTypeFont", &Create<GMOvCheckPDFXTrueTypeFont>},
    {"GMOvCheckPDFXJPXImage", &Create<GMOvCheckPDFXJPXImage>},
    {"GMOvCheckPDFXOC", &Create<GMOvCheckPDFXOC>},
    // The metadata and XMP actions.
    {"GMOvChangeMetadataConsistent", &Create<GMOvChangeMetadataConsistent>},
    {"GMOvCheckMetadataConsistent", &Create<GMOvCheckMetadataConsistent>},
    {"GMOvSelectMetadataConsistent", &Create<GMOvSelectMetadataConsistent>},
    {"GMOvCheckMetadataType", &Create<GMOvCheckMetadataType>},
    {"GMOvSelectMetadataType", &Create<GMOvSelectMetadataType>},
    {"GMOvChangeRemoveNonWellFormedMetadata", &Create<GMOvChangeRemoveNonWellFormedMetadata>},
    {"GMOvChangePDFAVersionKey", &Create<GMOvChangePDFAVersionKey>},
    {"GMOvChangePDFAXMPSchemas", &Create<GMOvChangePDFAXMPSchemas>},
    {"GMOvCheckPDFAVersionKey", &Create<GMOvCheckPDFAVersionKey>},
    {"GMOvCheckPDFAXMPSchemas", &Create<GMOvCheckPDFAXMPSchemas>},
    {"GMOvChangeTrappedFlag", &Create<GMOvChangeTrappedFlag>},
    {"GMOvSelectByTrappedFlag", &Create<GMOvSelectByTrappedFlag>},
    {"GMOvSelectInlineImageSyntax", &Create<GMOvSelectInlineImageSyntax>},
    // The PDF/X and PDF/A identity actions: output intents, version keys, PDF versions, trapping.
    {"GMOvPDFXOutputIntent", &Create<GMOvPDFXOutputIntent>},
    {"GMOvChangePDFVersion", &Create<GMOvChangePDFVersion>},
    {"GMOvChangePDFXVersionKey", &Create<GMOvChangePDFXVersionKey>},
    {"GMOvCheckPDFVersion", &Create<GMOvCheckPDFVersion>},
    {"GMOvSelectPDFVersion", &Create<GMOvSelectPDFVersion>},
    {"GMOvCheckPDFXVersionKey", &Create<GMOvCheckPDFXVersionKey>},
    {"GMOvCheckPDFXTrapnet", &Create<GMOvCheckPDFXTrapnet>},
    {"GMOvCheckDocTrapFlag", &Create<GMOvCheckDocTrapFlag>},
    {"GMOvCheckOutputIntent", &Create<GMOvCheckOutputIntent>},
    {"GMOvChangeRemoveOutputIntent", &Create<GMOvChangeRemoveOutputIntent>},
    {"GMOvChangeRemoveSpecificOutputIntentKeys", &Create<GMOvChangeRemoveSpecificOutputIntentKeys>},
    // The graphics-state actions: text state, stroke, overprint, rendering intent, black-point
    // compensation and blend modes.
    {"GMOvChangeOverprint", &Create<GMOvChangeOverprint>},
    {"GMOvChangePointSize", &Create<GMOvChangePointSize>},
    {"GMOvChangeCharSpacing", &Create<GMOvChangeCharSpacing>},
    {"GMOvChangeWordSpacing", &Create<GMOvChangeWordSpacing>},
    {"GMOvChangeSmoothness", &Create<GMOvChangeSmoothness>},
    // The rendering fixes.
    {"GMOvChangeRenderPage", &Create<GMOvChangeRenderPage>},
    {"GMOvChangeRenderSandwich", &Create<GMOvChangeRenderSandwich>},
    {"GMOvChangeShadingToImage", &Create<GMOvChangeShadingToImage>},
    {"GMOvChangeRasteriseSelection", &Create<GMOvChangeRasteriseSelection>},
    // The page scans.
    {"GMOvCheckScanBarcode", &Create<GMOvCheckScanBarcode>},
    {"GMOvCheckFindImage", &Create<GMOvCheckFindImage>},
    {"GMOvChangeStrokeAdjustment", &Create<GMOvChangeStrokeAdjustment>},
    {"GMOvChangeRenderingIntent", &Create<GMOvChangeRenderingIntent>},
    {"GMOvCheckRenderingIntent", &Create<GMOvCheckRenderingIntent>},
    {"GMOvCheckOverprint", &Create<GMOvCheckOverprint>},
    {"GMOvCheckOverprintMode", &Create<GMOvCheckOverprintMode>},
    {"GMOvCheckBlackPointCompensation", &Create<GMOvCheckBlackPointCompensation>},
    {"GMOvSelectBlendModes", &Create<GMOvSelectBlendModes>},
    {"GMOvSelectByRenderingIntent", &Create<GMOvSelectByRenderingIntent>},
    {"GMOvSelectOPM", &Create<GMOvSelectOPM>},
    // Interactive content: annotations, links and URLs, actions and access control, XFA forms,
    // meta information, page-label selection.
    {"GMOvCheckAccessControl", &Create<GMOvCheckAccessControl>},
    {"GMOvCheckActions", &Create<GMOvCheckActions>},
    {"GMOvCheckAnnotFlags", &Create<GMOvCheckAnnotFlags>},
    {"GMOvCheckAnnotPrintSetting", &Create<GMOvCheckAnnotPrintSetting>},
    {"GMOvCheckAnnotationType", &Create<GMOvCheckAnnotationType>},
    {"GMOvCheckAppearences", &Create<GMOvCheckAppearences>},
    {"GMOvCheckExternalLink", &Create<GMOvCheckExternalLink>},
    {"GMOvCheckURL", &Create<GMOvCheckURL>},
    {"GMOvCheckXFAForm", &Create<GMOvCheckXFAForm>},
    {"GMOvChangeAnnotFlags", &Create<GMOvChangeAnnotFlags>},
    {"GMOvChangeAnnotPrintSetting", &Create<GMOvChangeAnnotPrintSetting>},
    {"GMOvChangeRemoveActions", &Create<GMOvChangeRemoveActions>},
    {"GMOvChangeRemoveMetaInfo", &Create<GMOvChangeRemoveMetaInfo>},
    {"GMOvSelectAnnotAppearanceContentsFromAnnot",
     &Create<GMOvSelectAnnotAppearanceContentsFromAnnot>},
    {"GMOvSelectAnnotFlags", &Create<GMOvSelectAnnotFlags>},
    {"GMOvSelectAnnotation", &Create<GMOvSelectAnnotation>},
    {"GMOvSelectAnnotationByPrint", &Create<GMOvSelectAnnotationByPrint>},
    {"GMOvSelectExtLinkAnnot", &Create<GMOvSelectExtLinkAnnot>},
    {"GMOvSelectPagesWithPageLabel", &Create<GMOvSelectPagesWithPageLabel>},
    // The colour-space rules and colour conformance actions: blending spaces, spot alternates
    // and ambiguity, output-intent colour selections, PDF/X device colours, ICC versions, DeviceN.
    {"GMOvChangeBlendingColorSpace", &Create<GMOvChangeBlendingColorSpace>},
    {"GMOvCheckBlendingColorSpace", &Create<GMOvCheckBlendingColorSpace>},
    {"GMOvSelectByBlendingColorSpace", &Create<GMOvSelectByBlendingColorSpace>},
    {"GMOvCheckSpotAltSpace", &Create<GMOvCheckSpotAltSpace>},
    {"GMOvSelectSpotAltSpace", &Create<GMOvSelectSpotAltSpace>},
    {"GMOvCheckSpotAmbiguity", &Create<GMOvCheckSpotAmbiguity>},
    {"GMOvCheckDeviceNAttr", &Create<GMOvCheckDeviceNAttr>},
    {"GMOvSelectDeviceNWithAttr", &Create<GMOvSelectDeviceNWithAttr>},
    {"GMOvCheckICCProfileVersion", &Create<GMOvCheckICCProfileVersion>},
    {"GMOvCheckICCDiffOutputIntent", &Create<GMOvCheckICCDiffOutputIntent>},
    {"GMOvSelectICCDiffOutputIntent", &Create<GMOvSelectICCDiffOutputIntent>},
    {"GMOvSelectByOutputIntentCS", &Create<GMOvSelectByOutputIntentCS>},
    {"GMOvCheckPDFXDeviceColors", &Create<GMOvCheckPDFXDeviceColors>},
    // Colour management, colour conversion, alternates to CMYK, ICC tagging and untagging,
    // default colour spaces.
    {"GMOvChangeColorManagement", &Create<GMOvChangeColorManagement>},
    {"GMOvChangeConvertColor", &Create<GMOvChangeConvertColor>},
    {"GMOvChangeICCTagColor", &Create<GMOvChangeICCTagColor>},
    {"GMOvChangeConvertAltToCMYK", &Create<GMOvChangeConvertAltToCMYK>},
    {"GMOvChangeRemoveICCTagColor", &Create<GMOvChangeRemoveICCTagColor>},
    {"GMOvChangeDefaultColors", &Create<GMOvChangeDefaultColors>},
    {"GMOvChangePDFX3DeviceColors", &Create<GMOvChangePDFX3DeviceColors>},
    {"GMOvCheckDefaultColors", &Create<GMOvCheckDefaultColors>},
    {"GMOvSelectDefaultColors", &Create<GMOvSelectDefaultColors>},
    {"GMOvCheckICCTag", &Create<GMOvCheckICCTag>},
    {"GMOvSelectICCTag", &Create<GMOvSelectICCTag>},
    // The graphics-state actions, part two: flatness, halftone origin and phase, graphics-state
    // selection, tiling patterns, thin objects and text point sizes.
    {"GMOvCheckFlatness", &Create<GMOvCheckFlatness>},
    {"GMOvSelectFlatness", &Create<GMOvSelectFlatness>},
    {"GMOvCheckHalftoneOrigin", &Create<GMOvCheckHalftoneOrigin>},
    {"GMOvSelectHalftoneOrigin", &Create<GMOvSelectHalftoneOrigin>},
    {"GMOvCheckHalftonePhase", &Create<GMOvCheckHalftonePhase>},
    {"GMOvSelectExtGState", &Create<GMOvSelectExtGState>},
    {"GMOvCheckByTilingPatternSpace", &Create<GMOvCheckByTilingPatternSpace>},
    {"GMOvSelectByTilingPatternSpace", &Create<GMOvSelectByTilingPatternSpace>},
    {"GMOvSelectTilingPatternContentsFromParent",
     &Create<GMOvSelectTilingPatternContentsFromParent>},
    {"GMOvCheckThinObject", &Create<GMOvCheckThinObject>},
    {"GMOvSelectThinObject", &Create<GMOvSelectThinObject>},
    {"GMOvCheckTextPointSize", &Create<GMOvCheckTextPointSize>},
    {"GMOvSelectTextPointSize", &Create<GMOvSelectTextPointSize>},
    // File-level conformance: header bytes, file structure, security method, requirements, file
    // specifications and their keys, page scaling, stream filters, name and text-string
    // encodings, inline-image syntax.
    {"GMOvChangeInlineImageSyntax", &Create<GMOvChangeInlineImageSyntax>},
    {"GMOvChangeRemoveFilespecKeys", &Create<GMOvChangeRemoveFilespecKeys>},
    {"GMOvChangeRequirements", &Create<GMOvChangeRequirements>},
    {"GMOvChangeTextStringEncoding", &Create<GMOvChangeTextStringEncoding>},
    {"GMOvCheckDocEncryption", &Create<GMOvCheckDocEncryption>},
    {"GMOvCheckFileSpecs", &Create<GMOvCheckFileSpecs>},
    {"GMOvCheckFileStructure", &Create<GMOvCheckFileStructure>},
    {"GMOvCheckFilespecKeys", &Create<GMOvCheckFilespecKeys>},
    {"GMOvCheckHighASCIIBytesInHeader", &Create<GMOvCheckHighASCIIBytesInHeader>},
    {"GMOvCheckInlineImageSyntax", &Create<GMOvCheckInlineImageSyntax>},
    {"GMOvCheckNameEncoding", &Create<GMOvCheckNameEncoding>},
    {"GMOvCheckPDFXStreamFilters", &Create<GMOvCheckPDFXStreamFilters>},
    {"GMOvCheckRequirements", &Create<GMOvCheckRequirements>},
    {"GMOvCheckScalingFactor", &Create<GMOvCheckScalingFactor>},
    {"GMOvCheckTextStringEncoding", &Create<GMOvCheckTextStringEncoding>},
    // The font conformance actions: glyph widths, encoding and ToUnicode compliance, invalid
    // characters, licence flags and PDF/X TrueType fonts.
    {"GMOvChangeFontWidth", &Create<GMOvChangeFontWidth>},
    {"GMOvCheckFontWidth", &Create<GMOvCheckFontWidth>},
    {"GMOvSelectFontWidth", &Create<GMOvSelectFontWidth>},
    {"GMOvCheckFontEncoding", &Create<GMOvCheckFontEncoding>},
    {"GMOvCheckFontToUnicode", &Create<GMOvCheckFontToUnicode>},
    {"GMOvCheckFontLicense", &Create<GMOvCheckFontLicense>},
    {"GMOvCheckInvalidCharacters", &Create<GMOvCheckInvalidCharacters>},
    {"GMOvSelectPDFXTrueTypeFont", &Create<GMOvSelectPDFXTrueTypeFont>},
    // The font checks, selects and embedding fixes: font type, embedding and OpenType, complete
    // subsets, missing characters, font name and vendor, embed and un-embed.
    {"GMOvCheckFontType", &Create<GMOvCheckFontType>},
    {"GMOvCheckFontEmbedded", &Create<GMOvCheckFontEmbedded>},
    {"GMOvCheckFontComplSubset", &Create<GMOvCheckFontComplSubset>},
    {"GMOvCheckOpenTypeEmbedded", &Create<GMOvCheckOpenTypeEmbedded>},
    {"GMOvSelectOpenTypeEmbedded", &Create<GMOvSelectOpenTypeEmbedded>},
    {"GMOvCheckMissingCharacters", &Create<GMOvCheckMissingCharacters>},
    {"GMOvChangeUnEmbed", &Create<GMOvChangeUnEmbed>},
    {"GMOvCheckFontByName", &Create<GMOvCheckFontByName>},
    {"GMOvSelectFontName", &Create<GMOvSelectFontName>},
    {"GMOvCheckFontVendor", &Create<GMOvCheckFontVendor>},
    {"GMOvEmbedFont", &Create<GMOvEmbedFont>},
    {"GMOvSelectFontEmbedded", &Create<GMOvSelectFontEmbedded>},
    {"GMOvSelectFontType", &Create<GMOvSelectFontType>},
    {"GMOvChangePageBoxDefaults", &Create<GMOvChangePageBoxDefaults>},
    // The page-geometry panes: page boxes, page size, close to the page edge, orientation,
    // rotation and format.
    {"GMOvChangeBox", &CreateChangeBox},
    {"GMOvChangeMinMaxBox", &Create<GMOvChangeMinMaxBox>},
    {"GMOvCheckCloseToPageEdge", &Create<GMOvCheckCloseToPageEdge>},
    {"GMOvSelectCloseToPageEdge", &Create<GMOvSelectCloseToPageEdge>},
    {"GMOvChangePageOrientation", &Create<GMOvChangePageOrientation>},
    {"GMOvCheckPageOrientation", &Create<GMOvCheckPageOrientation>},
    {"GMOvCheckPageRotation", &Create<GMOvCheckPageRotation>},
    {"GMOvCheckPageFormat", &Create<GMOvCheckPageFormat>},
    {"GMOvChangeCloseToPageEdge", &Create<GMOvChangeCloseToPageEdge>},
    {"GMOvChangeFitPageToRowsCols", &Create<GMOvChangeFitPageToRowsCols>},
    {"GMOvCheckSafeTypeZone", &Create<GMOvCheckSafeTypeZone>},
    {"GMOvChangeNormalizePageRotateKey", &Create<GMOvChangeNormalizePageRotateKey>},
    // The page-box layout panes and adding objects to layers.
    {"GMOvChangePageLayout", &Create<GMOvChangePageLayout>},
    {"GMOvCheckPageLayout", &Create<GMOvCheckPageLayout>},
    {"GMOvChangeOCAdd", &Create<GMOvChangeOCAdd>},
    {"GMOvChangeRoundingRules", &Create<GMOvChangeRoundingRules>},
    {"GMOvSelectPageOrientation", &Create<GMOvSelectPageOrientation>},
    {"GMOvSelectPageRotation", &Create<GMOvSelectPageRotation>},
    {"GMOvSelectMediaBoxOrigin", &Create<GMOvSelectMediaBoxOrigin>},
    {"GMOvSelectPageIfObjSel", &Create<GMOvSelectPageIfObjSel>},
    {"GMOvCheckLengthOfLineArt", &Create<GMOvCheckLengthOfLineArt>},
    {"GMOvCheckPageBoxDefined", &Create<GMOvCheckPageBoxDefined>},
    {"GMOvCheckPageBoxesDifferent", &Create<GMOvCheckPageBoxesDifferent>},
    {"GMOvCheckPageBoxesTooLarge", &Create<GMOvCheckPageBoxesTooLarge>},
    {"GMOvCheckBleedBoxWithBox", &Create<GMOvCheckBleedBoxWithBox>},
    {"GMOvSelectSize", &Create<GMOvSelectSize>},
    {"GMOvSelectRotated", &Create<GMOvSelectRotated>},
    {"GMOvSelectByPathLength", &Create<GMOvSelectByPathLength>},
    {"GMOvSelectOutsideMask", &Create<GMOvSelectOutsideMask>},
    {"GMOvSelectOverlapping", &Create<GMOvSelectOverlapping>},
    {"GMOvSelectDenseGraphics", &Create<GMOvSelectDenseGraphics>},
    // The printer's-marks finders and the registration marks.
    {"GMOvSelectCropMarks", &Create<GMOvSelectCropMarks>},
    {"GMOvCheckCropMarks", &Create<GMOvCheckCropMarks>},
    {"GMOvChangeSetBoxFromMarks", &Create<GMOvChangeSetBoxFromMarks>},
    {"GMOvSelectRegistrationMarks", &Create<GMOvSelectRegistrationMarks>},
    {"GMOvSelectColorBars", &Create<GMOvSelectColorBars>},
    {"GMOvChangeAddRegistrationMarks", &Create<GMOvChangeAddRegistrationMarks>},
    {"GMOvAddSeparationNames", &Create<GMOvAddSeparationNames>},
    {"GMOvAddColorBar", &Create<GMOvAddColorBar>},
    // The bleed and contour actions: add and check bleed, hems or pockets, closing gaps,
    // offsetting paths, and the concealed, overlapping and in-contour selections.
    {"GMOvAddBleed", &Create<GMOvAddBleed>},
    {"GMOvCheckBleed", &Create<GMOvCheckBleed>},
    {"GMOvAddHemsOrPockets", &Create<GMOvAddHemsOrPockets>},
    {"GMOvChangeCloseGapsInContour", &Create<GMOvChangeCloseGapsInContour>},
    {"GMOvChangeOffsetPath", &Create<GMOvChangeOffsetPath>},
    {"GMOvSelectConcealedObjects", &Create<GMOvSelectConcealedObjects>},
    {"GMOvSelectOverlappingObjects", &Create<GMOvSelectOverlappingObjects>},
    {"GMOvSelectInContour", &Create<GMOvSelectInContour>},
    // Bleed around a contour: check, check the contours, clip and add.
    {"GMOvCheckBleedAroundContour", &Create<GMOvCheckBleedAroundContour>},
    {"GMOvCheckBleedContours", &Create<GMOvCheckBleedContours>},
    {"GMOvChangeClipBleedAroundContour", &Create<GMOvChangeClipBleedAroundContour>},
    {"GMOvAddBleedAroundContour", &Create<GMOvAddBleedAroundContour>},
    {"GMOvAddBarcode", &Create<GMOvAddBarcode>},
    {"GMOvAddOverlayPDF", &Create<GMOvAddOverlayPDF>},
    {"GMOvSelectPageByNumberOfElements", &Create<GMOvSelectPageByNumberOfElements>},
    {"GMOvSelectPageByNumberOfNodes", &Create<GMOvSelectPageByNumberOfNodes>},
    {"GMOvSelectPageByBoxProps", &Create<GMOvSelectPageByBoxProps>},
    // The image checks and selects: resolution, compression, filters, alternates, OPI type,
    // image type and pixel size.
    {"GMOvCheckImageResolution", &Create<GMOvCheckImageResolution>},
    {"GMOvSelectByImageResolution", &Create<GMOvSelectByImageResolution>},
    {"GMOvCheckImageCompression", &Create<GMOvCheckImageCompression>},
    {"GMOvCheckFilters", &Create<GMOvCheckFilters>},
    {"GMOvSelectImageByFilterType", &Create<GMOvSelectImageByFilterType>},
    {"GMOvCheckImageAlternates", &Create<GMOvCheckImageAlternates>},
    {"GMOvSelectImageAlternates", &Create<GMOvSelectImageAlternates>},
    {"GMOvCheckOPIType", &Create<GMOvCheckOPIType>},
    {"GMOvSelectImageType", &Create<GMOvSelectImageType>},
    {"GMOvSelectImageBySize", &Create<GMOvSelectImageBySize>},
    // The image-compression, resampling, image-filter, alternate and colour-curve panes.
    {"GMOvChangeImageCompression", &Create<GMOvChangeImageCompression>},
    {"GMOvChangeImageCompressionRules", &Create<GMOvChangeImageCompressionRules>},
    {"GMOvChangeImageResolution", &Create<GMOvChangeImageResolution>},
    {"GMOvChangeAddImageAlt", &Create<GMOvChangeAddImageAlt>},
    {"GMOvChangeImageBrightnessContrast", &Create<GMOvChangeImageBrightnessContrast>},
    {"GMOvChangeImageGaussianBlur", &Create<GMOvChangeImageGaussianBlur>},
    {"GMOvChangeImageUnsharpMask", &Create<GMOvChangeImageUnsharpMask>},
    {"GMOvChangeRemoveAlternates", &Create<GMOvChangeRemoveAlternates>},
    {"GMOvChangeColorCurve", &Create<GMOvChangeColorCurve>},
    // The colour sets, colour types and colour selects.
    {"GMOvCheckColorType", &Create<GMOvCheckColorType>},
    {"GMOvColorSet", &Create<GMOvColorSet>},
    {"GMOvSelectByColorSpace", &Create<GMOvSelectByColorSpace>},
    {"GMOvSelectByICCTagSubType", &Create<GMOvSelectByICCTagSubType>},
    {"GMOvSelectColorRange", &Create<GMOvSelectColorRange>},
    {"GMOvSelectColorUI", &Create<GMOvSelectColorUI>},
    {"GMOvSelectGray", &Create<GMOvSelectGray>},
    // The ink-coverage checks and selects, solids and tints, and the page-box difference check.
    {"GMOvCheckCMYKInkCoverage", &Create<GMOvCheckCMYKInkCoverage>},
    {"GMOvCheckDiffPageBoxes", &Create<GMOvCheckDiffPageBoxes>},
    {"GMOvCheckForSolidsAndTints", &Create<GMOvCheckForSolidsAndTints>},
    {"GMOvCheckInkCoverage", &Create<GMOvCheckInkCoverage>},
    {"GMOvSelectCMYKInkCoverage", &Create<GMOvSelectCMYKInkCoverage>},
    {"GMOvSelectPageByGraySurface", &Create<GMOvSelectPageByGraySurface>},
    {"GMOvSelectPageByNonBlackInkCoverage", &Create<GMOvSelectPageByNonBlackInkCoverage>},
    {"GMOvChangePosition", &Create<GMOvChangePosition>},
    {"GMOvChangeRotate", &Create<GMOvChangeRotate>},
    {"GMOvChangeScaleSelection", &Create<GMOvChangeScaleSelection>},
    {"GMOvMoveObjectsInBox", &Create<GMOvMoveObjectsInBox>},
    {"GMOvMoveObjectsOutBox", &Create<GMOvMoveObjectsOutBox>},
    {"GMOvChangeCombineLineArt", &Create<GMOvChangeCombineLineArt>},
    {"GMOvChangeCropImage", &Create<GMOvChangeCropImage>},
    {"GMOvChangeConvertStrokeToFill", &Create<GMOvChangeConvertStrokeToFill>},
    {"GMOvChangeCropLineArtToClip", &Create<GMOvChangeCropLineArtToClip>},
    {"GMOvCheckRotated", &Create<GMOvCheckRotated>},
    {"GMOvCheckXYScalingDiff", &Create<GMOvCheckXYScalingDiff>},
    {"GMOvChangeSelectionToForm", &Create<GMOvChangeSelectionToForm>},
    {"GMOvSelectInRegion", &Create<GMOvSelectInRegion>},
    // The page-content transforms and the object-editing fixes.
    {"GMOvChangeMovePageContents", &Create<GMOvChangeMovePageContents>},
    {"GMOvChangeMovePageContToCenter", &Create<GMOvChangeMovePageContToCenter>},
    {"GMOvChangeMovePageContToCrn", &Create<GMOvChangeMovePageContToCrn>},
    {"GMOvChangeShrinkToFit", &Create<GMOvChangeShrinkToFit>},
    {"GMOvChangeScaleXY", &Create<GMOvChangeScaleXY>},
    {"GMOvChangeRotPageCont", &Create<GMOvChangeRotPageCont>},
    {"GMOvChangeMove", &Create<GMOvChangeMove>},
    {"GMOvChangeMovePageBox", &Create<GMOvChangeMovePageBox>},
    {"GMOvChangeRotateSelection", &Create<GMOvChangeRotateSelection>},
    {"GMOvChangeFlipSelection", &Create<GMOvChangeFlipSelection>},
    {"GMOvChangeAlignObjects", &Create<GMOvChangeAlignObjects>},
    {"GMOvChangeAddPageBoxMarks", &Create<GMOvChangeAddPageBoxMarks>},
    {"GMOvChangePageRotation", &Create<GMOvChangePageRotation>},
    {"GMOvChangeSplitPagesInHalf", &Create<GMOvChangeSplitPagesInHalf>},
    {"GMOvChangeScaleEntirePage", &Create<GMOvChangeScaleEntirePage>},
    {"GMOvChangeFlipPageContents", &Create<GMOvChangeFlipPageContents>},
    {"GMOvChangeTransformPageBox", &Create<GMOvChangeTransformPageBox>},
    {"GMOvChangeLayering", &Create<GMOvChangeLayering>},
    {"GMOvChangeProcSet", &Create<GMOvChangeProcSet>},
    {"GMOvChangeExtGState", &Create<GMOvChangeExtGState>},
    {"GMOvChangeFont", &Create<GMOvChangeFont>},
    {"GMOvChangeFontSubstitute", &Create<GMOvChangeFontSubstitute>},
    {"GMOvChangeConsolidateFonts", &Create<GMOvChangeConsolidateFonts>},
    {"GMOvChangeTextToOutlines", &Create<GMOvChangeTextToOutlines>},
    {"GMOvCheckFontArtificial", &Create<GMOvCheckFontArtificial>},
    {"GMOvCheckFontXHeight", &Create<GMOvCheckFontXHeight>},
    {"GMOvSelectFontXHeight", &Create<GMOvSelectFontXHeight>},
    {"GMOvSelectFontSubsetted", &Create<GMOvSelectFontSubsetted>},
    {"GMOvSelectFontLicense", &Create<GMOvSelectFontLicense>},
    // The spot-colour, NChannel and stroke/fill colour panes.
    {"GMOvChangeRemoveNChannel", &Create<GMOvChangeRemoveNChannel>},
    {"GMOvChangeSpotSuffix", &Create<GMOvChangeSpotSuffix>},
    {"GMOvChangeStrokeFillColor", &Create<GMOvChangeStrokeFillColor>},
    {"GMOvCheckSpotSuffix", &Create<GMOvCheckSpotSuffix>},
    {"GMOvCheckNumSeparations", &Create<GMOvCheckNumSeparations>},
    {"GMOvSelectSpotSuffix", &Create<GMOvSelectSpotSuffix>},
    // The colour-library, alternate-space and spot-conversion panes.
    {"GMOvChangeNormalizePantoneLibraryNames", &Create<GMOvChangeNormalizePantoneLibraryNames>},
    {"GMOvChangeProcessToSpot", &Create<GMOvChangeProcessToSpot>},
    {"GMOvChangeRemapAllPantoneLibraryColors", &Create<GMOvChangeRemapAllPantoneLibraryColors>},
    {"GMOvChangeRemapAltCS", &Create<GMOvChangeRemapAltCS>},
    {"GMOvChangeRemapPantoneLibraryColors", &Create<GMOvChangeRemapPantoneLibraryColors>},
    {"GMOvChangeSpotColor", &Create<GMOvChangeSpotColor>},
    {"GMOvCheckSpotByPantoneLibrary", &Create<GMOvCheckSpotByPantoneLibrary>},
    // The transparency, press-parameter and ink-select panes.
    {"GMOvChangeOPM", &Create<GMOvChangeOPM>},
    {"GMOvChangeHalftoneOrigin", &Create<GMOvChangeHalftoneOrigin>},
    {"GMOvChangeBlackPointCompensation", &Create<GMOvChangeBlackPointCompensation>},
    {"GMOvSelectBlackPointCompensation", &Create<GMOvSelectBlackPointCompensation>},
    {"GMOvChangeRemoveBlendModes", &Create<GMOvChangeRemoveBlendModes>},
    {"GMOvSelectProcessColorant", &Create<GMOvSelectProcessColorant>},
    {"GMOvSelectBlackAndWhiteObjects", &Create<GMOvSelectBlackAndWhiteObjects>},
    // The shading-to-solid, missing-colorant and ink-filter panes.
    {"GMOvChangeConvertShadingToSolid", &Create<GMOvChangeConvertShadingToSolid>},
    {"GMOvChangeApplyDeviceLink", &Create<GMOvChangeApplyDeviceLink>},
    {"GMOvChangeFixMissingColorants", &Create<GMOvChangeFixMissingColorants>},
    {"GMOvSelectSpotColorFromTolvaNormalizedPDFXMP",
     &Create<GMOvSelectSpotColorFromTolvaNormalizedPDFXMP>},
    // The spot-colour rename, name check and select panes and the transparency panes.
    {"GMOvChangeRenameSpot", &Create<GMOvChangeRenameSpot>},
    {"GMOvCheckSpotByName", &Create<GMOvCheckSpotByName>},
    {"GMOvSelectSpotColor", &Create<GMOvSelectSpotColor>},
    {"GMOvChangeTransparency", &Create<GMOvChangeTransparency>},
    {"GMOvChangeTransparencyGroup", &Create<GMOvChangeTransparencyGroup>},
    // The colour-remap pane.
    {"GMOvChangeColorRemap", &Create<GMOvChangeColorRemap>},
    // The colour change and spot-colour remap panes.
    {"GMOvChangeColorUI", &Create<GMOvChangeColorUI>},
    {"GMOvChangeRemapSpot", &Create<GMOvChangeRemapSpot>},
    // The trace-path, arbitrary-object, simple-object, page-number, fill and stroke, varnish
    // and page scaling panes.
    {"GMOvAddTracePath", &Create<GMOvAddTracePath>},
    {"GMOvChangeAddArbitraryObj", &Create<GMOvChangeAddArbitraryObj>},
    {"GMOvChangeAddSimpleObject", &Create<GMOvChangeAddSimpleObject>},
    {"GMOvChangeAddPageNumber", &Create<GMOvChangeAddPageNumber>},
    {"GMOvChangeFillStroke", &Create<GMOvChangeFillStroke>},
    {"GMOvChangeFillType", &Create<GMOvChangeFillType>},
    {"GMOvChangeCreateVarnish", &Create<GMOvChangeCreateVarnish>},
    {"GMOvChangeScalingFactor", &Create<GMOvChangeScalingFactor>},
    // The find-and-replace pane.
    {"GMOvChangeFindAndReplaceText", &Create<GMOvChangeFindAndReplaceText>},
    // The background, named-clipboard copy and paste, and page-piece barcode panes.
    {"GMOvChangeAddBackground", &Create<GMOvChangeAddBackground>},
    {"GMOvChangeCopyToNamedClipboard", &Create<GMOvChangeCopyToNamedClipboard>},
    {"GMOvPasteFromNamedClipboard", &Create<GMOvPasteFromNamedClipboard>},
    {"GMOvCheckTolvaBarcodeType", &Create<GMOvCheckTolvaBarcodeType>},
    {"GMOvSelectTolvaBarcodeType", &Create<GMOvSelectTolvaBarcodeType>},
    {"GMOvCheckTolvaBarcodeValue", &Create<GMOvCheckTolvaBarcodeValue>},
    // The key-phrase selection pane.
    {"GMOvSelectFindText", &Create<GMOvSelectFindText>},
};

// Searches the table from the top and compares names exactly, including case. The first match
// wins, so a second row with the same name would never be used. The order of the rows has no other
// meaning and they may be grouped freely.
PaneCreator FindCreator(const char* paneClass) {
    // FindPaneClassName gives null for an id without a row, and strcmp must not be handed a null
    // pointer.
    if (!paneClass)
        return nullptr;
    for (const PaneClass& entry : kPaneClasses) {
        // Compares the characters, not the pointers: equal literals in different source files need
        // not share one address.
        if (std::strcmp(entry.name, paneClass) == 0)
            return entry.create;
    }
    // Null stands both for a missing name and for a name without a row here. CreateVisitorPane has
    // to tell the two apart and therefore looks at the name again.
    return nullptr;
}

// Makes the pane that shows a message in place of options. The visitor is handed on even though
// nothing of it can be set; PlaceholderPane passes null, since it stands for no action at all.
GMOvActionPane* UnknownPane(GOVisitorBase* visitor, QWidget* parent, int32_t textId) {
    return new GMOvUnknown(visitor, parent, GetLocalizedQString(textId));
}

// Wraps the "no attributes" message in a title, so an empty or multiple selection has the same
// outer form as a selected action. Only the title differs between the two uses.
GMOvActionPane* PlaceholderPane(QWidget* parent, int32_t titleId) {
    auto* titled = new GMOvTitledActionPane(parent, GetLocalizedString(titleId));
    // The titled pane has to exist first, because its content holder is the parent the body is
    // made with. SetContentPane then places the body in the holder and connects its change signal.
    titled->SetContentPane(UnknownPane(nullptr, titled->GetContentHolder(), kNoAttributesText));
    return titled;
}

} // namespace

// Every caller shares this one object. It is created on the first call, which the language makes
// happen once even with several threads, and handed out const, so that no caller can alter it for
// the others.
const GMOvPaneFactory& GMOvPaneFactory::Instance() {
    static const GMOvPaneFactory factory;
    return factory;
}

// Tells whether the table has a row for the class, without building a pane and without asking the
// dispatch rows. True therefore does not say that some action leads to the class. A null name
// gives false.
bool GMOvPaneFactory::IsPaneClassAvailable(const char* paneClass) {
    return FindCreator(paneClass) != nullptr;
}

// Has four outcomes for a visitor: the pane of its class, the "no attributes" message when
// building that pane fails, the same message for an action without options, and "Unknown action"
// for everything else. Callers that pass a visitor thus get a pane in each of these cases.
GMOvActionPane* GMOvPaneFactory::CreateVisitorPane(GOVisitorBase* visitor, QWidget* parent) const {
    // The one case with a null result. No message is shown for it; the panes for an empty or
    // multiple selection are made by functions of their own.
    if (!visitor)
        return nullptr;
    const int32_t id = visitor->GetID();
    // Kept in a variable because it is needed twice: as the key for the creator, and below to tell
    // an id without a row from one whose class has no creator.
    const char* paneClass = FindPaneClassName(id);
    // An available pane comes first. The list of actions without options is consulted only when
    // there is no creator, so an id found in both places still gets its pane.
    if (PaneCreator create = FindCreator(paneClass)) {
        GMOvActionPane* pane = nullptr;
        // Only exceptions derived from GException are answered with a message; others, such as
        // std::bad_alloc, pass through to the caller.
        try {
            // Most entries lead to the Create template, which does nothing but construct the
            // class; the page-box fixes first derive the box kind from the id.
            pane = create(visitor, parent);
        } catch (const GException&) {
            // A setting of an unexpected type: show the action without its options rather than
            // let the failure reach the editor's selection slot.
            pane = nullptr;
        }
        // The pane is null here only after a caught exception. The replacement still gets the
        // visitor and the same parent, so the action stays selected and named, just without its
        // options.
        return pane ? pane : UnknownPane(visitor, parent, kNoAttributesText);
    }
    // The name has to be null as well. An id whose row names a class that the table does not have
    // is meant to have options, so it must not be described as having none; it falls through to
    // the line below.
    if (!paneClass && IsActionWithoutOptions(id))
        return UnknownPane(visitor, parent, kNoAttributesText);
    // Two kinds of id arrive here: those with a row naming a class that is not in the table, and
    // those that neither the rows nor the list of actions without options mention.
    return UnknownPane(visitor, parent, kUnknownActionText);
}

// Builds the chain from the outside in. With {kTitled, kLogged, kActionsMenu}, the first call
// makes the titled pane and calls itself with {kLogged, kActionsMenu}, that call makes the logged
// pane, and so on until the list is empty and the action's own pane is made. The table is taken by
// value, because each level removes codes from it and the caller's list must stay as it is. Note
// that the parent comes first here, while CreateVisitorPane takes the visitor first.
GMOvActionPane* GMOvPaneFactory::CreateDecoratedVisitorPane(QWidget* parent, GOVisitorBase* visitor,
                                                            GTable<int32_t> decorations) const {
    // Decorations read the visitor, so a null visitor gets none.
    while (decorations.GetCount() > 0 && visitor) {
        // Copied out before the entry is removed, since afterwards index 0 is the next code.
        const int32_t code = decorations[0];
        // Removing the code before anything else does two jobs: the recursive call gets only the
        // codes that are left, and the loop gets shorter on every pass, so a list of nothing but
        // unknown codes still comes to an end.
        decorations.RemoveAt(0);
        // Stays null when no branch below knows the code, and that is how an unknown one is
        // recognised. A new kind of decoration needs its own branch here; without one its code is
        // skipped silently.
        GMOvActionPaneDecorator* decoration = nullptr;
        // The title is the one decoration that needs the visitor at construction, and it takes it
        // by reference. The loop condition has already made sure that there is one.
        if (code == kTitled)
            decoration =
                new GMOvTitledActionPane(parent, GMOvTitledActionPane::TitleForVisitor(*visitor));
        else if (code == kLogged)
            decoration = new GMOvLoggedActionPane(parent);
        else if (code == kActionsMenu)
            decoration = new GMOvActionsMenuDecorator(parent);
        // An unknown code is passed over so that the rest of the chain is still made.
        if (!decoration)
            continue;
        // The rest of the chain is made with this decoration's holder as its parent, not with the
        // parent of the call, so every level sits inside the one before it. The holder must
        // therefore exist as soon as the decoration has been constructed.
        GMOvActionPane* inner =
            CreateDecoratedVisitorPane(decoration->GetContentHolder(), visitor, decorations);
        // Connects the inner pane's VisitorChanged to this decoration. As each level does the
        // same, whoever uses the result needs to listen to the outermost pane only. The content is
        // not null here, since the visitor is not and CreateVisitorPane then gives at least a
        // message pane.
        decoration->SetContentPane(inner);
        // The loop ends at the first known code, because the recursive call has dealt with all the
        // others. It goes round again only after an unknown one: for an unknown code followed by
        // kTitled, the first pass drops the code and the second returns the titled pane.
        return decoration;
    }
    // Reached with no codes left, which is the innermost level, or with a null visitor. In the
    // second case the codes are ignored and the result is null, not an empty decoration, so
    // callers have to be ready for that.
    return CreateVisitorPane(visitor, parent);
}

// Takes no visitors, because several selected actions have no common one to configure. The result
// answers null for GetVisitor(), which callers must check before using it.
GMOvActionPane* GMOvPaneFactory::CreateMultipleSelectionPane(QWidget* parent) const {
    return PlaceholderPane(parent, kMultipleSelectedText);
}

// Differs from passing a null visitor to CreateDecoratedVisitorPane, which gives no pane at all:
// here there is a widget to show while nothing is selected.
GMOvActionPane* GMOvPaneFactory::CreateNoSelectionPane(QWidget* parent) const {
    return PlaceholderPane(parent, kNoneSelectedText);
}

// Returns a new table with the full set of decorations in the form CreateDecoratedVisitorPane
// expects. The caller owns it and may change it without affecting later calls.
GTable<int32_t> GMOvPaneFactory::PrependTitleDecoration() const {
    // The order is the nesting, outermost first: the title encloses the logged pane, which
    // encloses the actions menu, which encloses the action's own pane. Swapping two codes swaps
    // the two layers on screen.
    return GTable<int32_t>{kTitled, kLogged, kActionsMenu};
}
