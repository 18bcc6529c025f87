/*
 * Pins what Qt's meta-object system reports for the action panes, their decorations and the colour
 * widgets: the class name, the direct base, and the signals and slots a class declares itself.
 * Each test keeps a local table of expectations, walks it row by row, sorts the class's own meta
 * methods into signals and slots and compares the result with the row. These table checks read
 * static meta objects, so they need no instance. The last two tests also build a few widgets and
 * ask qt_metacast for interfaces by name, expecting the address of that base subobject or null.
 * String-based connections find methods by the same signatures, so a renamed, retyped or reordered
 * slot must be changed here together with its class.
 */
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIWindow.h"
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/check-action-panes/GMOvCheckAccessControl.h"
#include "ui/check-action-panes/GMOvCheckActions.h"
#include "ui/check-action-panes/GMOvCheckAnnotFlags.h"
#include "ui/check-action-panes/GMOvCheckAnnotPrintSetting.h"
#include "ui/check-action-panes/GMOvCheckAnnotationType.h"
#include "ui/check-action-panes/GMOvCheckAppearences.h"
#include "ui/check-action-panes/GMOvCheckBlackPointCompensation.h"
#include "ui/check-action-panes/GMOvCheckComprObjStreams.h"
#include "ui/check-action-panes/GMOvCheckDocDataFormat.h"
#include "ui/check-action-panes/GMOvCheckDocEncryption.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsRepair.h"
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"
#include "ui/check-action-panes/GMOvCheckDocVeriform.h"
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
#include "ui/check-action-panes/GMOvCheckICCProfileVersion.h"
#include "ui/check-action-panes/GMOvCheckInlineImageSyntax.h"
#include "ui/check-action-panes/GMOvCheckFilters.h"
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
#include "ui/check-action-panes/GMOvCheckPathLength.h"
#include "ui/check-action-panes/GMOvCheckTransparency.h"
#include "ui/check-action-panes/GMOvCheckOCVisibility.h"
#include "ui/check-action-panes/GMOvCheckObjectOutsideBox.h"
#include "ui/check-action-panes/GMOvCheckOptionalContent.h"
#include "ui/check-action-panes/GMOvCheckOverprint.h"
#include "ui/check-action-panes/GMOvCheckOverprintMode.h"
#include "ui/check-action-panes/GMOvCheckPDFVersion.h"
#include "ui/check-action-panes/GMOvCheckPDFXStreamFilters.h"
#include "ui/check-action-panes/GMOvCheckPageBox.h"
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"
#include "ui/check-action-panes/GMOvCheckProcessingSteps.h"
#include "ui/check-action-panes/GMOvCheckRenderingIntent.h"
#include "ui/check-action-panes/GMOvCheckRequirements.h"
#include "ui/check-action-panes/GMOvCheckScalingFactor.h"
#include "ui/check-action-panes/GMOvCheckSpotAmbiguity.h"
#include "ui/check-action-panes/GMOvCheckTextStringEncoding.h"
#include "ui/check-action-panes/GMOvCheckURL.h"
#include "ui/check-action-panes/GMOvCheckXFAForm.h"
#include "ui/fix-action-panes/GMOvChangeAnnotFlags.h"
#include "ui/fix-action-panes/GMOvChangeAnnotPrintSetting.h"
#include "ui/fix-action-panes/GMOvChangeCharSpacing.h"
#include "ui/fix-action-panes/GMOvChangeDash.h"
#include "ui/fix-action-panes/GMOvChangeDocEncoding.h"
#include "ui/fix-action-panes/GMOvChangeFontWidth.h"
#include "ui/fix-action-panes/GMOvChangeUnEmbed.h"
#include "ui/fix-action-panes/GMOvChangeInlineImageSyntax.h"
#include "ui/fix-action-panes/GMOvChangeLayerProcessingStep.h"
#include "ui/fix-action-panes/GMOvChangeLayerUsage.h"
#include "ui/fix-action-panes/GMOvChangeNumPages.h"
#include "ui/fix-action-panes/GMOvChangeOCFlatten.h"
#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"
#include "ui/fix-action-panes/GMOvChangeOptionalContent.h"
#include "ui/fix-action-panes/GMOvChangeOverprint.h"
#include "ui/fix-action-panes/GMOvChangePageLabels.h"
#include "ui/fix-action-panes/GMOvChangePointSize.h"
#include "ui/fix-action-panes/GMOvChangeRemoveActions.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFilespecKeys.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFromOC.h"
#include "ui/fix-action-panes/GMOvChangeRemoveMetaInfo.h"
#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"
#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeReorderPages.h"
#include "ui/fix-action-panes/GMOvChangeRequirements.h"
#include "ui/fix-action-panes/GMOvChangeSmoothness.h"
#include "ui/fix-action-panes/GMOvChangeStrokeAdjustment.h"
#include "ui/fix-action-panes/GMOvChangeTextStringEncoding.h"
#include "ui/fix-action-panes/GMOvChangeWordSpacing.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvColorPane.h"
#include "ui/paneframework/widgets/GMOvMutatorCMYKColorEntry.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUICMYKColoredSlider.h"
#include "ui/paneframework/widgets/GQUICMYKColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSlider.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GovCmykSlidersView.h"
#include "ui/select-action-panes/GMOvCosmeticGroupView.h"
#include "ui/select-action-panes/GMOvLoggedActionPane.h"
#include "ui/select-action-panes/GMOvRemoveEmptyLayers.h"
#include "ui/select-action-panes/GMOvRemoveTransparency.h"
#include "ui/select-action-panes/GMOvSelectAnnotAppearanceContentsFromAnnot.h"
#include "ui/select-action-panes/GMOvSelectAnnotFlags.h"
#include "ui/select-action-panes/GMOvSelectAnnotation.h"
#include "ui/select-action-panes/GMOvSelectAnnotationByPrint.h"
#include "ui/select-action-panes/GMOvSelectBlendModes.h"
#include "ui/select-action-panes/GMOvSelectByDocDataFormat.h"
#include "ui/select-action-panes/GMOvSelectByPageBox.h"
#include "ui/select-action-panes/GMOvSelectByRenderingIntent.h"
#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"
#include "ui/select-action-panes/GMOvSelectExtLinkAnnot.h"
#include "ui/select-action-panes/GMOvSelectFontWidth.h"
#include "ui/select-action-panes/GMOvEmbedFont.h"
#include "ui/select-action-panes/GMOvSelectFontEmbedded.h"
#include "ui/select-action-panes/GMOvSelectFontName.h"
#include "ui/fix-action-panes/GMOvChangeFont.h"
#include "ui/fix-action-panes/GMOvChangeFontSubstitute.h"
#include "ui/fix-action-panes/GMOvChangeConsolidateFonts.h"
#include "ui/fix-action-panes/GMOvChangeTextToOutlines.h"
#include "ui/check-action-panes/GMOvCheckFontArtificial.h"
#include "ui/check-action-panes/GMOvCheckFontXHeight.h"
#include "ui/select-action-panes/GMOvSelectFontXHeight.h"
#include "ui/select-action-panes/GMOvSelectFontSubsetted.h"
#include "ui/select-action-panes/GMOvSelectFontLicense.h"
#include "ui/select-action-panes/GMOvSelectFontType.h"
#include "ui/select-action-panes/GMOvSelectOpenTypeEmbedded.h"
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"
#include "ui/select-action-panes/GMOvSelectLayersByName.h"
#include "ui/select-action-panes/GMOvSelectLayersByProcessingStep.h"
#include "ui/select-action-panes/GMOvSelectLayersByUsage.h"
#include "ui/select-action-panes/GMOvSelectLineWidth.h"
#include "ui/select-action-panes/GMOvSelectNumOfColorPlates.h"
#include "ui/select-action-panes/GMOvSelectTransparency.h"
#include "ui/select-action-panes/GMOvSelectOC.h"
#include "ui/select-action-panes/GMOvSelectOPM.h"
#include "ui/select-action-panes/GMOvSelectOperatorROLL.h"
#include "ui/select-action-panes/GMOvSelectPDFVersion.h"
#include "ui/select-action-panes/GMOvSelectPDFXTrueTypeFont.h"
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"
#include "ui/select-action-panes/GMOvSelectRestore.h"
#include "ui/select-action-panes/GMOvSelectSave.h"
#include "ui/select-action-panes/GMOvSelectSpecialPages.h"
#include "ui/select-action-panes/GMOvSplitActionList.h"

// The graphics-state actions, part two.
#include "ui/check-action-panes/GMOvCheckByTilingPatternSpace.h"
#include "ui/check-action-panes/GMOvCheckFlatness.h"
#include "ui/check-action-panes/GMOvCheckHalftoneOrigin.h"
#include "ui/check-action-panes/GMOvCheckHalftonePhase.h"
#include "ui/check-action-panes/GMOvCheckTextPointSize.h"
#include "ui/check-action-panes/GMOvCheckThinObject.h"
#include "ui/select-action-panes/GMOvSelectByTilingPatternSpace.h"
#include "ui/select-action-panes/GMOvSelectExtGState.h"
#include "ui/select-action-panes/GMOvSelectFlatness.h"
#include "ui/select-action-panes/GMOvSelectHalftoneOrigin.h"
#include "ui/select-action-panes/GMOvSelectTextPointSize.h"
#include "ui/select-action-panes/GMOvSelectThinObject.h"
#include "ui/select-action-panes/GMOvSelectTilingPatternContentsFromParent.h"

// The page-box defaults, rounding rules and page-geometry selections.
#include "ui/fix-action-panes/GMOvChangePageBoxDefaults.h"
// The page-geometry panes.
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
#include "ui/fix-action-panes/GMOvChangeImposeDocument.h"
#include "ui/check-action-panes/GMOvCheckSafeTypeZone.h"
#include "ui/fix-action-panes/GMOvChangeNormalizePageRotateKey.h"
// The page-box layout panes and adding objects to layers.
#include "ui/fix-action-panes/GMOvChangePageLayout.h"
#include "ui/check-action-panes/GMOvCheckPageLayout.h"
#include "ui/fix-action-panes/GMOvChangeOCAdd.h"
#include "ui/fix-action-panes/GMOvChangeRoundingRules.h"
#include "ui/select-action-panes/GMOvSelectMediaBoxOrigin.h"
#include "ui/select-action-panes/GMOvSelectPageIfObjSel.h"
#include "ui/select-action-panes/GMOvSelectPageOrientation.h"
#include "ui/select-action-panes/GMOvSelectPageRotation.h"
// The image-compression, resampling, image-filter, alternate and colour-curve panes.
#include "ui/fix-action-panes/GMOvChangeImageCompression.h"
#include "ui/fix-action-panes/GMOvChangeImageCompressionRules.h"
#include "ui/fix-action-panes/GMOvChangeImageResolution.h"
#include "ui/fix-action-panes/GMOvChangeAddImageAlt.h"
#include "ui/fix-action-panes/GMOvImageFilterPane.h"
#include "ui/fix-action-panes/GMOvChangeRemoveAlternates.h"
#include "ui/fix-action-panes/GMOvChangeColorCurve.h"
// The colour sets, colour types and colour selects.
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
// The colour-management, colour-conversion, ICC-tagging and default-colour panes.
#include "ui/check-action-panes/GMOvCheckDefaultColors.h"
#include "ui/check-action-panes/GMOvCheckICCTag.h"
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
#include "ui/fix-action-panes/GMOvChangePageRotation.h"
#include "ui/fix-action-panes/GMOvChangeSplitPagesInHalf.h"
#include "ui/fix-action-panes/GMOvChangeScaleEntirePage.h"
#include "ui/fix-action-panes/GMOvChangeFlipPageContents.h"
#include "ui/fix-action-panes/GMOvChangeTransformPageBox.h"
#include "ui/fix-action-panes/GMOvChangeLayering.h"
#include "ui/fix-action-panes/GMOvChangeProcSet.h"
#include "ui/fix-action-panes/GMOvChangeExtGState.h"
#include "ui/add-action-panes/GMOvAddTracePath.h"
#include "ui/fix-action-panes/GMOvChangeAddArbitraryObj.h"
#include "ui/fix-action-panes/GMOvChangeFindAndReplaceText.h"
#include "ui/fix-action-panes/GMOvChangeAddBackground.h"
#include "ui/fix-action-panes/GMOvChangeCopyToNamedClipboard.h"
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeType.h"
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeValue.h"
#include "ui/select-action-panes/GMOvPasteFromNamedClipboard.h"
#include "ui/select-action-panes/GMOvSelectTolvaBarcodeType.h"
#include "ui/select-action-panes/GMOvSelectFindText.h"
#include "ui/fix-action-panes/GMOvChangeAddPageNumber.h"
#include "ui/fix-action-panes/GMOvChangeAddSimpleObject.h"
#include "ui/fix-action-panes/GMOvChangeCreateVarnish.h"
#include "ui/fix-action-panes/GMOvChangeFillStroke.h"
#include "ui/fix-action-panes/GMOvChangeFillType.h"
#include "ui/fix-action-panes/GMOvChangeScalingFactor.h"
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
#include "ui/fix-action-panes/GMOvChangeColorManagement.h"
#include "ui/fix-action-panes/GMOvChangeConvertAltToCMYK.h"
#include "ui/fix-action-panes/GMOvChangeConvertColor.h"
#include "ui/fix-action-panes/GMOvChangeDefaultColors.h"
#include "ui/fix-action-panes/GMOvChangePDFX3DeviceColors.h"
#include "ui/fix-action-panes/GMOvChangeICCTagColor.h"
#include "ui/fix-action-panes/GMOvChangeRemoveICCTagColor.h"
#include "ui/fix-action-panes/GMOvChangeRemoveNChannel.h"
#include "ui/fix-action-panes/GMOvChangeSpotSuffix.h"
#include "ui/fix-action-panes/GMOvChangeStrokeFillColor.h"
#include "ui/check-action-panes/GMOvCheckNumSeparations.h"
#include "ui/check-action-panes/GMOvCheckSpotSuffix.h"
#include "ui/select-action-panes/GMOvSelectSpotSuffix.h"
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
#include "ui/select-action-panes/GMOvSelectDefaultColors.h"
#include "ui/select-action-panes/GMOvSelectICCTag.h"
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

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>

#include <vector>

namespace {

// The Qt side of the panes as string-based connections see it: base, and the class's own signals
// and slots in declaration order. Each pane that comes adds its row.
struct MetaRow {
    // Points at a staticMetaObject, which has static storage, so the row owns nothing and no pane
    // has to be built to be checked. If a pane lacks Q_OBJECT, the qualified name in its row still
    // compiles, because lookup finds the staticMetaObject of the base; the pointer then describes
    // the base. For GMOvCheckLineWeight, className() would read "GMOvVisitorPane", and the name
    // check in the loop would expose it.
    const QMetaObject* meta;
    // Repeats the class as text, because the pointer alone cannot show which class the row was
    // meant to describe. It is both the expected result of className() and the label on failures
    // in the row. A row copied from a neighbour with just one of the two places changed therefore
    // fails, and the label shows the text typed here, not the name Qt reports.
    const char* className;
    // Signals the class declares itself; inherited ones stay out, since the loop does not visit
    // them. Rows are filled by position, and this list and the next have the same type, so
    // swapping the two brace groups compiles and shows up as a size mismatch at run time. The bare
    // words signals and slots would be poor field names, as the Qt headers define them as macros
    // unless QT_NO_KEYWORDS is set.
    std::vector<const char*> signalList;
    // Entries must be spelled the way Qt normalises signatures: no parameter names, no space after
    // a comma, and a const reference reduced to the plain type. A const QString& parameter is thus
    // written (QString), and two ints are written (int,int), as for GMOvCheckLogSelection. A slot
    // with a default argument needs two entries, because moc records the full signature and after
    // it a shorter clone without that argument.
    std::vector<const char*> slotList;
};

// Covers the panes whose direct base is GMOvVisitorPane, then that base itself, whose own methods
// sit just below the range examined for each pane. Only static data is read, so no QApplication is
// needed. A failed EXPECT lets the loop go on to the next pane. A failed ASSERT on a list size
// leaves the whole test, so the rows after it and the closing checks on the visitor pane are not
// run in that case.
TEST(GMOvPaneMetaObjectsTest, OwnSignalsAndSlotsInDeclarationOrder) {
    // The array takes its length from its rows, so a new pane needs its header and a row but no
    // count. The order of rows is free; the order inside a list is not. GMOvCheckICCTag and
    // GMOvSelectICCTag list the same two slots in opposite order, each following its own class.
    // Parameters count too: DataEntry_InkCoverageImagesTextChanged takes nothing in
    // GMOvCheckCMYKInkCoverage and a double in GMOvSelectCMYKInkCoverage. An empty list is also a
    // claim: the class must declare no slot.
    const MetaRow rows[] = {
        {&GMOvChangeDash::staticMetaObject,
         "GMOvChangeDash",
         {},
         {"TmpEntryTextChanged(double)", "NoDashButtonClicked()", "SimpleDashButtonClicked()"}},
        {&GMOvChangeNumPages::staticMetaObject,
         "GMOvChangeNumPages",
         {},
         {"RadioButton_InsertFromDocumentClicked(bool)", "UpdateVisibility()",
          "BrowseButtonClicked()"}},
        {&GMOvCheckNumPages::staticMetaObject,
         "GMOvCheckNumPages",
         {},
         {"CompareOperatorChanged(int)", "NumOfPagesChanged()"}},
        {&GMOvCheckDocVeriform::staticMetaObject,
         "GMOvCheckDocVeriform",
         {},
         {"ProfileCheckBoxClicked(int)", "ProfilePopupMenuSelectionChanged(int)",
          "BrowseButtonClicked()", "PreflightedCheckBoxClicked(int)",
          "RadioButtonGroupClicked(int)", "HistoryTrellmarkBoxClicked(int)",
          "HistoryStatusPopupMenuSelectionChanged(int)"}},
        // Panes without signals or slots of their own still carry their own class name.
        {&GMOvCheckLineWeight::staticMetaObject, "GMOvCheckLineWeight", {}, {}},
        {&GMOvSelectLineWidth::staticMetaObject, "GMOvSelectLineWidth", {}, {}},
        {&GMOvSelectNumOfColorPlates::staticMetaObject, "GMOvSelectNumOfColorPlates", {}, {}},
        {&GMOvCheckPathLength::staticMetaObject, "GMOvCheckPathLength", {}, {}},
        {&GMOvCheckEmptyPage::staticMetaObject, "GMOvCheckEmptyPage", {}, {}},
        {&GMOvChangeRemoveEmptyPage::staticMetaObject, "GMOvChangeRemoveEmptyPage", {}, {}},
        {&GMOvSelectEmptyPage::staticMetaObject, "GMOvSelectEmptyPage", {}, {}},
        {&GMOvChangeApplyTranferFunc::staticMetaObject, "GMOvChangeApplyTranferFunc", {}, {}},
        {&GMOvChangeOptOnAllSeps::staticMetaObject, "GMOvChangeOptOnAllSeps", {}, {}},
        {&GMOvSelectByOverprint::staticMetaObject,
         "GMOvSelectByOverprint",
         {},
         {"UpdateOnToggle(bool)"}},
        {&GMOvCheckTransparency::staticMetaObject,
         "GMOvCheckTransparency",
         {},
         {"RadioButtonClicked(bool)"}},
        {&GMOvRemoveTransparency::staticMetaObject,
         "GMOvRemoveTransparency",
         {},
         {"RadioButton2Clicked(bool)"}},
        {&GMOvSelectTransparency::staticMetaObject,
         "GMOvSelectTransparency",
         {},
         {"RadioButtonClicked(bool)"}},
        {&GMOvSelectOperatorROLL::staticMetaObject, "GMOvSelectOperatorROLL", {}, {}},
        {&GMOvSplitActionList::staticMetaObject, "GMOvSplitActionList", {}, {}},
        {&GMOvCosmeticGroupView::staticMetaObject, "GMOvCosmeticGroupView", {}, {}},
        {&GMOvChangeDocEncoding::staticMetaObject, "GMOvChangeDocEncoding", {}, {}},
        {&GMOvChangePageLabels::staticMetaObject, "GMOvChangePageLabels", {}, {}},
        {&GMOvCheckDocDataFormat::staticMetaObject, "GMOvCheckDocDataFormat", {}, {}},
        {&GMOvCheckComprObjStreams::staticMetaObject, "GMOvCheckComprObjStreams", {}, {}},
        {&GMOvCheckDocFlagsLinear::staticMetaObject, "GMOvCheckDocFlagsLinear", {}, {}},
        {&GMOvCheckDocFlagsRepair::staticMetaObject, "GMOvCheckDocFlagsRepair", {}, {}},
        {&GMOvCheckDocPermissions::staticMetaObject, "GMOvCheckDocPermissions", {}, {}},
        {&GMOvSelectByDocDataFormat::staticMetaObject, "GMOvSelectByDocDataFormat", {}, {}},
        {&GMOvCheckOptionalContent::staticMetaObject,
         "GMOvCheckOptionalContent",
         {},
         {"WriteVisitor()"}},
        {&GMOvChangeLayerUsage::staticMetaObject, "GMOvChangeLayerUsage", {}, {}},
        {&GMOvCheckLayerUsage::staticMetaObject, "GMOvCheckLayerUsage", {}, {}},
        {&GMOvChangeOCFlatten::staticMetaObject, "GMOvChangeOCFlatten", {}, {}},
        {&GMOvChangeOptionalContent::staticMetaObject, "GMOvChangeOptionalContent", {}, {}},
        {&GMOvSelectOC::staticMetaObject, "GMOvSelectOC", {}, {}},
        {&GMOvChangeLayerProcessingStep::staticMetaObject, "GMOvChangeLayerProcessingStep", {}, {}},
        {&GMOvCheckProcessingSteps::staticMetaObject, "GMOvCheckProcessingSteps", {}, {}},
        {&GMOvSelectLayersByProcessingStep::staticMetaObject,
         "GMOvSelectLayersByProcessingStep",
         {},
         {}},
        {&GMOvChangeOCVisibility::staticMetaObject,
         "GMOvChangeOCVisibility",
         {},
         {"PopupMenu_EqualsSelectionChanged(int)"}},
        {&GMOvCheckOCVisibility::staticMetaObject,
         "GMOvCheckOCVisibility",
         {},
         {"PopupMenu_EqualsSelectionChanged(int)"}},
        {&GMOvRemoveEmptyLayers::staticMetaObject,
         "GMOvRemoveEmptyLayers",
         {},
         {"PopupMenu_EqualsSelectionChanged(int)"}},
        {&GMOvSelectLayersByName::staticMetaObject,
         "GMOvSelectLayersByName",
         {},
         {"PopupMenu_EqualsSelectionChanged(int)"}},
        {&GMOvSelectContentsByLayerName::staticMetaObject,
         "GMOvSelectContentsByLayerName",
         {},
         {"PopupMenu_EqualsSelectionChanged(int)"}},
        {&GMOvSelectLayersByUsage::staticMetaObject, "GMOvSelectLayersByUsage", {}, {}},
        {&GMOvChangeRenameLayer::staticMetaObject, "GMOvChangeRenameLayer", {}, {}},
        {&GMOvChangeReorderPages::staticMetaObject, "GMOvChangeReorderPages", {}, {}},
        {&GMOvChangeRemoveFromOC::staticMetaObject, "GMOvChangeRemoveFromOC", {}, {}},
        {&GMOvCheckEmptyLayers::staticMetaObject, "GMOvCheckEmptyLayers", {}, {}},
        {&GMOvCheckObjectOutsideBox::staticMetaObject, "GMOvCheckObjectOutsideBox", {}, {}},
        {&GMOvCheckPagesSameSize::staticMetaObject, "GMOvCheckPagesSameSize", {}, {}},
        {&GMOvSelectContentsFromForm::staticMetaObject, "GMOvSelectContentsFromForm", {}, {}},
        {&GMOvSelectFormFromContents::staticMetaObject, "GMOvSelectFormFromContents", {}, {}},
        {&GMOvSelectSave::staticMetaObject, "GMOvSelectSave", {}, {}},
        {&GMOvSelectSpecialPages::staticMetaObject,
         "GMOvSelectSpecialPages",
         {},
         {"PopupMenu_PageSelectionSelectionChanged(int)", "Popup_CompareSelectionChanged(int)",
          "Popup_EvenOddChanged(int)", "Radio_CompareClicked(bool)", "Radio_EvenOddClicked(bool)",
          "Radio_MultipleClicked(bool)"}},
        {&GMOvCheckLogSelection::staticMetaObject,
         "GMOvCheckLogSelection",
         {},
         {"LogMenuSelectionChanged(int)", "LogTextDataEntryTextChanged(int,int)"}},
        {&GMOvSelectRestore::staticMetaObject, "GMOvSelectRestore", {}, {}},
        // Interactive content: annotations, links and URLs, actions and access control, XFA
        // forms, meta information, page-label selection.
        {&GMOvCheckAccessControl::staticMetaObject, "GMOvCheckAccessControl", {}, {}},
        {&GMOvCheckActions::staticMetaObject, "GMOvCheckActions", {}, {}},
        {&GMOvCheckAnnotFlags::staticMetaObject, "GMOvCheckAnnotFlags", {}, {}},
        {&GMOvCheckAnnotPrintSetting::staticMetaObject, "GMOvCheckAnnotPrintSetting", {}, {}},
        {&GMOvCheckAnnotationType::staticMetaObject, "GMOvCheckAnnotationType", {}, {}},
        {&GMOvCheckAppearences::staticMetaObject, "GMOvCheckAppearences", {}, {}},
        {&GMOvCheckExternalLink::staticMetaObject, "GMOvCheckExternalLink", {}, {}},
        {&GMOvCheckURL::staticMetaObject, "GMOvCheckURL", {}, {}},
        {&GMOvCheckXFAForm::staticMetaObject, "GMOvCheckXFAForm", {}, {}},
        {&GMOvChangeAnnotFlags::staticMetaObject, "GMOvChangeAnnotFlags", {}, {}},
        {&GMOvChangeAnnotPrintSetting::staticMetaObject, "GMOvChangeAnnotPrintSetting", {}, {}},
        {&GMOvChangeRemoveActions::staticMetaObject, "GMOvChangeRemoveActions", {}, {}},
        {&GMOvChangeRemoveMetaInfo::staticMetaObject, "GMOvChangeRemoveMetaInfo", {}, {}},
        {&GMOvSelectAnnotAppearanceContentsFromAnnot::staticMetaObject,
         "GMOvSelectAnnotAppearanceContentsFromAnnot",
         {},
         {"RadioButtonGroupClicked(int)"}},
        {&GMOvSelectAnnotFlags::staticMetaObject, "GMOvSelectAnnotFlags", {}, {}},
        {&GMOvSelectAnnotation::staticMetaObject, "GMOvSelectAnnotation", {}, {}},
        {&GMOvSelectAnnotationByPrint::staticMetaObject, "GMOvSelectAnnotationByPrint", {}, {}},
        {&GMOvSelectExtLinkAnnot::staticMetaObject, "GMOvSelectExtLinkAnnot", {}, {}},
        {&GMOvSelectPagesWithPageLabel::staticMetaObject, "GMOvSelectPagesWithPageLabel", {}, {}},
        // File-level conformance: header bytes, file structure, security method, requirements,
        // file specifications and their keys, page scaling, stream filters, name and text-string
        // encodings, inline-image syntax.
        {&GMOvChangeInlineImageSyntax::staticMetaObject, "GMOvChangeInlineImageSyntax", {}, {}},
        {&GMOvChangeRemoveFilespecKeys::staticMetaObject, "GMOvChangeRemoveFilespecKeys", {}, {}},
        {&GMOvChangeRequirements::staticMetaObject, "GMOvChangeRequirements", {}, {}},
        {&GMOvChangeTextStringEncoding::staticMetaObject, "GMOvChangeTextStringEncoding", {}, {}},
        {&GMOvCheckDocEncryption::staticMetaObject,
         "GMOvCheckDocEncryption",
         {},
         {"PopupMenu0SelectionChanged(int)"}},
        {&GMOvCheckFileSpecs::staticMetaObject, "GMOvCheckFileSpecs", {}, {}},
        {&GMOvCheckFileStructure::staticMetaObject, "GMOvCheckFileStructure", {}, {}},
        {&GMOvCheckFilespecKeys::staticMetaObject, "GMOvCheckFilespecKeys", {}, {}},
        {&GMOvCheckHighASCIIBytesInHeader::staticMetaObject,
         "GMOvCheckHighASCIIBytesInHeader",
         {},
         {}},
        {&GMOvCheckInlineImageSyntax::staticMetaObject, "GMOvCheckInlineImageSyntax", {}, {}},
        {&GMOvCheckNameEncoding::staticMetaObject, "GMOvCheckNameEncoding", {}, {}},
        {&GMOvCheckPDFXStreamFilters::staticMetaObject, "GMOvCheckPDFXStreamFilters", {}, {}},
        {&GMOvCheckRequirements::staticMetaObject, "GMOvCheckRequirements", {}, {}},
        {&GMOvCheckScalingFactor::staticMetaObject,
         "GMOvCheckScalingFactor",
         {},
         {"UpdateEnabledStates()"}},
        {&GMOvCheckTextStringEncoding::staticMetaObject, "GMOvCheckTextStringEncoding", {}, {}},
        {&GMOvSelectByPageBox::staticMetaObject, "GMOvSelectByPageBox", {}, {}},
        {&GMOvCheckPageBox::staticMetaObject,
         "GMOvCheckPageBox",
         {},
         {"RectangleSizePopupMenuSelectionChanged(int)"}},
        // The PDF/X and PDF/A identity actions.
        {&GMOvCheckPDFVersion::staticMetaObject, "GMOvCheckPDFVersion", {}, {}},
        {&GMOvSelectPDFVersion::staticMetaObject,
         "GMOvSelectPDFVersion",
         {},
         {"PopupMenu0SelectionChanged(int)", "VersionSelectionChanged(int)"}},
        // The graphics-state actions.
        {&GMOvChangeOverprint::staticMetaObject, "GMOvChangeOverprint", {}, {"ListenToMessage()"}},
        {&GMOvChangePointSize::staticMetaObject, "GMOvChangePointSize", {}, {}},
        {&GMOvChangeCharSpacing::staticMetaObject, "GMOvChangeCharSpacing", {}, {}},
        {&GMOvChangeWordSpacing::staticMetaObject, "GMOvChangeWordSpacing", {}, {}},
        {&GMOvChangeSmoothness::staticMetaObject, "GMOvChangeSmoothness", {}, {}},
        {&GMOvChangeStrokeAdjustment::staticMetaObject, "GMOvChangeStrokeAdjustment", {}, {}},
        {&GMOvChangeRenderingIntent::staticMetaObject, "GMOvChangeRenderingIntent", {}, {}},
        {&GMOvCheckRenderingIntent::staticMetaObject,
         "GMOvCheckRenderingIntent",
         {},
         {"PopupMenu_ConditionSelectionChanged(int)",
          "PopupMenu_RenderingTypeSelectionChanged(int)"}},
        {&GMOvCheckOverprint::staticMetaObject, "GMOvCheckOverprint", {}, {}},
        {&GMOvCheckOverprintMode::staticMetaObject, "GMOvCheckOverprintMode", {}, {}},
        {&GMOvCheckBlackPointCompensation::staticMetaObject,
         "GMOvCheckBlackPointCompensation",
         {},
         {}},
        {&GMOvSelectBlendModes::staticMetaObject, "GMOvSelectBlendModes", {}, {}},
        {&GMOvSelectByRenderingIntent::staticMetaObject, "GMOvSelectByRenderingIntent", {}, {}},
        {&GMOvSelectOPM::staticMetaObject, "GMOvSelectOPM", {}, {}},
        // The colour-space rules and colour conformance actions.
        {&GMOvCheckICCProfileVersion::staticMetaObject,
         "GMOvCheckICCProfileVersion",
         {},
         {"ICCVersionDataEntryTextChanged(QString)"}},
        {&GMOvCheckSpotAmbiguity::staticMetaObject,
         "GMOvCheckSpotAmbiguity",
         {},
         {"HandleAlternatesCheckboxes()"}},
        // The graphics-state actions, part two.
        {&GMOvCheckFlatness::staticMetaObject, "GMOvCheckFlatness", {}, {}},
        {&GMOvSelectFlatness::staticMetaObject, "GMOvSelectFlatness", {}, {}},
        {&GMOvCheckHalftoneOrigin::staticMetaObject, "GMOvCheckHalftoneOrigin", {}, {}},
        {&GMOvSelectHalftoneOrigin::staticMetaObject, "GMOvSelectHalftoneOrigin", {}, {}},
        {&GMOvCheckHalftonePhase::staticMetaObject, "GMOvCheckHalftonePhase", {}, {}},
        {&GMOvSelectExtGState::staticMetaObject, "GMOvSelectExtGState", {}, {}},
        {&GMOvCheckByTilingPatternSpace::staticMetaObject, "GMOvCheckByTilingPatternSpace", {}, {}},
        {&GMOvSelectByTilingPatternSpace::staticMetaObject,
         "GMOvSelectByTilingPatternSpace",
         {},
         {}},
        {&GMOvSelectTilingPatternContentsFromParent::staticMetaObject,
         "GMOvSelectTilingPatternContentsFromParent",
         {},
         {"RadioButtonGroupClicked(int)"}},
        {&GMOvCheckThinObject::staticMetaObject, "GMOvCheckThinObject", {}, {}},
        {&GMOvSelectThinObject::staticMetaObject, "GMOvSelectThinObject", {}, {}},
        {&GMOvCheckTextPointSize::staticMetaObject, "GMOvCheckTextPointSize", {}, {}},
        {&GMOvSelectTextPointSize::staticMetaObject, "GMOvSelectTextPointSize", {}, {}},
        // The font conformance actions.
        {&GMOvChangeFontWidth::staticMetaObject, "GMOvChangeFontWidth", {}, {}},
        {&GMOvCheckFontWidth::staticMetaObject, "GMOvCheckFontWidth", {}, {}},
        {&GMOvSelectFontWidth::staticMetaObject, "GMOvSelectFontWidth", {}, {}},
        {&GMOvCheckFontEncoding::staticMetaObject, "GMOvCheckFontEncoding", {}, {}},
        {&GMOvCheckFontToUnicode::staticMetaObject, "GMOvCheckFontToUnicode", {}, {}},
        {&GMOvCheckFontLicense::staticMetaObject, "GMOvCheckFontLicense", {}, {}},
        {&GMOvCheckInvalidCharacters::staticMetaObject, "GMOvCheckInvalidCharacters", {}, {}},
        {&GMOvSelectPDFXTrueTypeFont::staticMetaObject, "GMOvSelectPDFXTrueTypeFont", {}, {}},
        // The font checks, selects and embedding fixes.
        {&GMOvCheckFontType::staticMetaObject, "GMOvCheckFontType", {}, {}},
        {&GMOvCheckFontEmbedded::staticMetaObject, "GMOvCheckFontEmbedded", {}, {}},
        {&GMOvCheckFontComplSubset::staticMetaObject, "GMOvCheckFontComplSubset", {}, {}},
        {&GMOvCheckOpenTypeEmbedded::staticMetaObject, "GMOvCheckOpenTypeEmbedded", {}, {}},
        {&GMOvSelectOpenTypeEmbedded::staticMetaObject, "GMOvSelectOpenTypeEmbedded", {}, {}},
        {&GMOvCheckMissingCharacters::staticMetaObject, "GMOvCheckMissingCharacters", {}, {}},
        {&GMOvChangeUnEmbed::staticMetaObject, "GMOvChangeUnEmbed", {}, {}},
        {&GMOvSelectFontEmbedded::staticMetaObject, "GMOvSelectFontEmbedded", {}, {}},
        {&GMOvSelectFontType::staticMetaObject, "GMOvSelectFontType", {}, {}},
        {&GMOvCheckFontByName::staticMetaObject,
         "GMOvCheckFontByName",
         {},
         {"FontPickerButtonClicked()"}},
        {&GMOvSelectFontName::staticMetaObject,
         "GMOvSelectFontName",
         {},
         {"FontPickerButtonClicked()"}},
        {&GMOvCheckFontVendor::staticMetaObject,
         "GMOvCheckFontVendor",
         {},
         {"PopupMenu0SelectionChanged(int)", "DataEntry0TextChanged(QString)"}},
        {&GMOvEmbedFont::staticMetaObject, "GMOvEmbedFont", {}, {"WriteVisitor()"}},
        // The font replacement and text conversion panes.
        {&GMOvChangeFont::staticMetaObject,
         "GMOvChangeFont",
         {},
         {"SearchFontByNameClicked(bool)", "FontByName_NameTextChanged(QString)",
          "FontByName_SelectClicked()", "FontByName_SimpleClicked(bool)",
          "FontByName_CompositeClicked(bool)", "FontByName_AutomaticTypeClicked(bool)",
          "FontByName_Type1Clicked(bool)", "FontByName_TrueTypeClicked(bool)",
          "FontByName_AutomaticSubTypeClicked(bool)", "FontByName_EmbedClicked(int)",
          "UseFontResourceClicked(bool)", "FontResource_CreateClicked()",
          "SubsetEmbeddedCompositeClicked(bool)", "KeepEmbeddedCompositeClicked(bool)"}},
        {&GMOvChangeFontSubstitute::staticMetaObject, "GMOvChangeFontSubstitute", {}, {}},
        {&GMOvChangeConsolidateFonts::staticMetaObject, "GMOvChangeConsolidateFonts", {}, {}},
        {&GMOvChangeTextToOutlines::staticMetaObject, "GMOvChangeTextToOutlines", {}, {}},
        {&GMOvCheckFontArtificial::staticMetaObject, "GMOvCheckFontArtificial", {}, {}},
        {&GMOvCheckFontXHeight::staticMetaObject, "GMOvCheckFontXHeight", {}, {}},
        {&GMOvSelectFontXHeight::staticMetaObject, "GMOvSelectFontXHeight", {}, {}},
        {&GMOvSelectFontSubsetted::staticMetaObject, "GMOvSelectFontSubsetted", {}, {}},
        {&GMOvSelectFontLicense::staticMetaObject, "GMOvSelectFontLicense", {}, {}},
        // The image checks and selects.
        {&GMOvCheckImageResolution::staticMetaObject,
         "GMOvCheckImageResolution",
         {},
         {"ComparatorChanged(int)"}},
        {&GMOvSelectByImageResolution::staticMetaObject,
         "GMOvSelectByImageResolution",
         {},
         {"ComparatorChanged(int)"}},
        {&GMOvCheckImageCompression::staticMetaObject, "GMOvCheckImageCompression", {}, {}},
        {&GMOvCheckFilters::staticMetaObject, "GMOvCheckFilters", {}, {"CheckBoxClicked(int)"}},
        {&GMOvSelectImageByFilterType::staticMetaObject,
         "GMOvSelectImageByFilterType",
         {},
         {"CheckBoxStateChanged()"}},
        {&GMOvCheckImageAlternates::staticMetaObject, "GMOvCheckImageAlternates", {}, {}},
        {&GMOvSelectImageAlternates::staticMetaObject, "GMOvSelectImageAlternates", {}, {}},
        {&GMOvCheckOPIType::staticMetaObject, "GMOvCheckOPIType", {}, {}},
        {&GMOvSelectImageType::staticMetaObject, "GMOvSelectImageType", {}, {}},
        {&GMOvSelectImageBySize::staticMetaObject, "GMOvSelectImageBySize", {}, {}},
        // The page-box defaults, rounding rules and page-geometry selections.
        {&GMOvChangePageBoxDefaults::staticMetaObject, "GMOvChangePageBoxDefaults", {}, {}},
        // The page-geometry panes.
        {&GMOvChangeBox::staticMetaObject,
         "GMOvChangeBox",
         {},
         {"ValidateNewRect()", "UpdateIgnorePageMatrixEnabling()"}},
        {&GMOvChangeMinMaxBox::staticMetaObject, "GMOvChangeMinMaxBox", {}, {}},
        {&GMOvCheckCloseToPageEdge::staticMetaObject,
         "GMOvCheckCloseToPageEdge",
         {},
         {"UpdateText()"}},
        {&GMOvSelectCloseToPageEdge::staticMetaObject,
         "GMOvSelectCloseToPageEdge",
         {},
         {"UpdateOnSelection()"}},
        {&GMOvChangePageOrientation::staticMetaObject, "GMOvChangePageOrientation", {}, {}},
        {&GMOvCheckPageOrientation::staticMetaObject, "GMOvCheckPageOrientation", {}, {}},
        {&GMOvCheckPageRotation::staticMetaObject, "GMOvCheckPageRotation", {}, {}},
        {&GMOvCheckPageFormat::staticMetaObject, "GMOvCheckPageFormat", {}, {}},
        {&GMOvChangeCloseToPageEdge::staticMetaObject,
         "GMOvChangeCloseToPageEdge",
         {},
         {"UpdateText()"}},
        {&GMOvChangeFitPageToRowsCols::staticMetaObject, "GMOvChangeFitPageToRowsCols", {}, {}},
        {&GMOvChangeImposeDocument::staticMetaObject, "GMOvChangeImposeDocument", {}, {}},
        // Its margin labels follow the mirror box through a plain member function.
        {&GMOvCheckSafeTypeZone::staticMetaObject, "GMOvCheckSafeTypeZone", {}, {}},
        {&GMOvChangeNormalizePageRotateKey::staticMetaObject,
         "GMOvChangeNormalizePageRotateKey",
         {},
         {}},
        // The page-box layout panes and adding objects to layers.
        {&GMOvChangePageLayout::staticMetaObject, "GMOvChangePageLayout", {}, {}},
        {&GMOvCheckPageLayout::staticMetaObject, "GMOvCheckPageLayout", {}, {}},
        {&GMOvChangeOCAdd::staticMetaObject, "GMOvChangeOCAdd", {}, {}},
        {&GMOvChangeRoundingRules::staticMetaObject,
         "GMOvChangeRoundingRules",
         {},
         {"UpdateVisibility()"}},
        {&GMOvSelectPageOrientation::staticMetaObject, "GMOvSelectPageOrientation", {}, {}},
        {&GMOvSelectPageRotation::staticMetaObject, "GMOvSelectPageRotation", {}, {}},
        {&GMOvSelectMediaBoxOrigin::staticMetaObject, "GMOvSelectMediaBoxOrigin", {}, {}},
        {&GMOvSelectPageIfObjSel::staticMetaObject, "GMOvSelectPageIfObjSel", {}, {}},
        // Colour management, colour conversion, ICC tagging and default colour spaces.
        {&GMOvChangeColorManagement::staticMetaObject,
         "GMOvChangeColorManagement",
         {},
         {"ColorManagementChanged()", "ImportCMMPreset()"}},
        {&GMOvChangeConvertColor::staticMetaObject,
         "GMOvChangeConvertColor",
         {},
         {"ConvertToPopupSelectionChanged(int)", "LoadButtonButtonClicked()"}},
        {&GMOvChangeICCTagColor::staticMetaObject,
         "GMOvChangeICCTagColor",
         {},
         {"PopupMenu_ColorSpacesSelectionChanged()", "GrayICCProfilePopupMenuSelectionChanged()",
          "RGBICCProfilePopupMenuSelectionChanged()", "CMYKICCProfilePopupMenuSelectionChanged()",
          "LabICCProfilePopupMenuSelectionChanged()", "ChangeCheckClicked()"}},
        {&GMOvChangeConvertAltToCMYK::staticMetaObject, "GMOvChangeConvertAltToCMYK", {}, {}},
        {&GMOvChangeRemoveICCTagColor::staticMetaObject, "GMOvChangeRemoveICCTagColor", {}, {}},
        {&GMOvChangeDefaultColors::staticMetaObject,
         "GMOvChangeDefaultColors",
         {},
         {"PopupGraySelectionChanged()", "PopupRGBSelectionChanged()",
          "PopupCMYKSelectionChanged()"}},
        {&GMOvChangePDFX3DeviceColors::staticMetaObject,
         "GMOvChangePDFX3DeviceColors",
         {},
         {"PopupGraySelectionChanged()", "PopupRGBSelectionChanged()",
          "PopupCMYKSelectionChanged()"}},
        {&GMOvCheckDefaultColors::staticMetaObject, "GMOvCheckDefaultColors", {}, {}},
        {&GMOvSelectDefaultColors::staticMetaObject, "GMOvSelectDefaultColors", {}, {}},
        {&GMOvCheckICCTag::staticMetaObject,
         "GMOvCheckICCTag",
         {},
         {"ICCProfilePopupMenuChanged()", "ColorSpacePopupMenuChanged()"}},
        {&GMOvSelectICCTag::staticMetaObject,
         "GMOvSelectICCTag",
         {},
         {"ColorSpacePopupMenuChanged()", "ICCProfilePopupMenuChanged()"}},
        {&GMOvChangeImageCompression::staticMetaObject,
         "GMOvChangeImageCompression",
         {},
         {"CheckBox_ColorCompressionClicked(int)", "CheckBox_GrayScaleCompressionClicked(int)",
          "CheckBox_SoftMaskCompressionClicked(int)",
          "PopupMenu_ColorCompressionSelectionChanged(int)",
          "PopupMenu_GrayScaleCompressionSelectionChanged(int)",
          "PopupMenu_SoftMaskCompressionSelectionChanged(int)", "WriteVisitor()"}},
        {&GMOvChangeImageCompressionRules::staticMetaObject,
         "GMOvChangeImageCompressionRules",
         {},
         {}},
        {&GMOvChangeImageResolution::staticMetaObject,
         "GMOvChangeImageResolution",
         {},
         {"DataEntry_SamplingTextChanged(QString)", "CheckBox_ResampleAboveClicked(int)",
          "DataEntry_ResampleAboveTextChanged()"}},
        {&GMOvChangeAddImageAlt::staticMetaObject,
         "GMOvChangeAddImageAlt",
         {},
         {"Checkbox_ResampleAboveClicked(int)", "DataEntry_ResampleAboveTextChanged()",
          "DataEntry_ResamplePpiTextChanged(QString)"}},
        {&GMOvChangeImageBrightnessContrast::staticMetaObject,
         "GMOvChangeImageBrightnessContrast",
         {},
         {}},
        {&GMOvChangeImageGaussianBlur::staticMetaObject, "GMOvChangeImageGaussianBlur", {}, {}},
        {&GMOvChangeImageUnsharpMask::staticMetaObject, "GMOvChangeImageUnsharpMask", {}, {}},
        {&GMOvChangeRemoveAlternates::staticMetaObject, "GMOvChangeRemoveAlternates", {}, {}},
        {&GMOvChangeColorCurve::staticMetaObject, "GMOvChangeColorCurve", {}, {"WriteVisitor()"}},
        // The colour sets, colour types and colour selects.
        {&GMOvCheckColorType::staticMetaObject, "GMOvCheckColorType", {}, {}},
        {&GMOvColorSet::staticMetaObject,
         "GMOvColorSet",
         {},
         {"ColorChanged()", "NewColorButtonClicked()", "RemoveColorButtonClicked()",
          "SpotColorCheckBoxClicked(int)", "SpotColorDataEntryTextChanged(QString)",
          "ImageMappingPopupMenuSelectionChanged(int)", "ListChanged(int)"}},
        {&GMOvSelectByColorSpace::staticMetaObject,
         "GMOvSelectByColorSpace",
         {},
         {"CheckBox_FillColorSpaceClicked(int)", "PopupMenu_FillColorSpaceSelectionChanged(int)",
          "CheckBox_StrokeColorSpaceClicked(int)",
          "PopupMenu_StrokeColorSpaceSelectionChanged(int)",
          "CheckBox_OtherFillColorSpaceClicked(int)",
          "PopupMenu_OtherFillColorSpaceSelectionChanged(int)",
          "CheckBox_StrokeColorComponentsClicked(int)", "CheckBox_FillColorComponentsClicked(int)",
          "CheckBox_OtherFillColorComponentsClicked(int)"}},
        {&GMOvSelectByICCTagSubType::staticMetaObject, "GMOvSelectByICCTagSubType", {}, {}},
        {&GMOvSelectColorRange::staticMetaObject,
         "GMOvSelectColorRange",
         {},
         {"RangeChanged()", "FillColorCheckBoxClicked(int)", "StrokeColorCheckBoxClicked(int)",
          "ColorSpacePopupMenuSelectionChanged(int)", "SelectAllRadioButtonClicked(bool)",
          "SelectByNameRadioButtonClicked(bool)", "HandleVariableChanged()"}},
        {&GMOvSelectColorUI::staticMetaObject, "GMOvSelectColorUI", {}, {"CheckBoxClicked(int)"}},
        {&GMOvSelectGray::staticMetaObject,
         "GMOvSelectGray",
         {},
         {"FillColorCheckBoxClicked(int)", "StrokeColorCheckBoxClicked(int)"}},
        {&GMOvCheckCMYKInkCoverage::staticMetaObject,
         "GMOvCheckCMYKInkCoverage",
         {},
         {"DataEntry_InkCoverageImagesTextChanged()"}},
        {&GMOvCheckDiffPageBoxes::staticMetaObject, "GMOvCheckDiffPageBoxes", {}, {}},
        {&GMOvCheckForSolidsAndTints::staticMetaObject, "GMOvCheckForSolidsAndTints", {}, {}},
        {&GMOvCheckInkCoverage::staticMetaObject, "GMOvCheckInkCoverage", {}, {}},
        {&GMOvSelectCMYKInkCoverage::staticMetaObject,
         "GMOvSelectCMYKInkCoverage",
         {},
         {"DataEntry_InkCoverageImagesTextChanged(double)"}},
        {&GMOvSelectPageByGraySurface::staticMetaObject, "GMOvSelectPageByGraySurface", {}, {}},
        {&GMOvSelectPageByNonBlackInkCoverage::staticMetaObject,
         "GMOvSelectPageByNonBlackInkCoverage",
         {},
         {}},
        {&GMOvChangePosition::staticMetaObject,
         "GMOvChangePosition",
         {},
         {"AbsValueChanged(double)", "RelValueChanged(double)"}},
        {&GMOvChangeRotate::staticMetaObject, "GMOvChangeRotate", {}, {}},
        {&GMOvChangeScaleSelection::staticMetaObject, "GMOvChangeScaleSelection", {}, {}},
        {&GMOvMoveObjectsInBox::staticMetaObject,
         "GMOvMoveObjectsInBox",
         {},
         {"PopupMenu_PageBoxSelectionChanged(int)"}},
        {&GMOvMoveObjectsOutBox::staticMetaObject,
         "GMOvMoveObjectsOutBox",
         {},
         {"PopupMenu_PageBoxSelectionChanged(int)"}},
        {&GMOvChangeCombineLineArt::staticMetaObject, "GMOvChangeCombineLineArt", {}, {}},
        {&GMOvChangeCropImage::staticMetaObject, "GMOvChangeCropImage", {}, {}},
        {&GMOvChangeConvertStrokeToFill::staticMetaObject,
         "GMOvChangeConvertStrokeToFill",
         {},
         {"RadioButtonClicked()"}},
        {&GMOvChangeCropLineArtToClip::staticMetaObject,
         "GMOvChangeCropLineArtToClip",
         {},
         {"RadioButtonClicked()"}},
        {&GMOvCheckRotated::staticMetaObject, "GMOvCheckRotated", {}, {}},
        {&GMOvCheckXYScalingDiff::staticMetaObject, "GMOvCheckXYScalingDiff", {}, {}},
        {&GMOvChangeSelectionToForm::staticMetaObject, "GMOvChangeSelectionToForm", {}, {}},
        {&GMOvSelectInRegion::staticMetaObject,
         "GMOvSelectInRegion",
         {},
         {"GrabSelectionActionTriggered()", "GrabPageBox(GOPage::PageBoxType)",
          "RadioButton_DefineRegionClicked(bool)", "PositionTableChanged()",
          "RadioButton_UseBoxClicked(bool)", "PopupMenu_PageBoxSelectionChanged(int)",
          "RadioButton_UseRelativeClicked(bool)", "OffsetXTextChanged(double)",
          "OffsetYTextChanged(double)", "HeightTextChanged(double)", "WidthTextChanged(double)",
          "RegionAnchorSelectionChanged(int)", "PageAnchorSelectionChanged(int)",
          "PageBoxSelectionChanged(int)"}},
        // The page-content transforms and the object-editing fixes.
        {&GMOvChangeMovePageContents::staticMetaObject, "GMOvChangeMovePageContents", {}, {}},
        {&GMOvChangeMovePageContToCenter::staticMetaObject,
         "GMOvChangeMovePageContToCenter",
         {},
         {}},
        {&GMOvChangeMovePageContToCrn::staticMetaObject,
         "GMOvChangeMovePageContToCrn",
         {},
         {"PopupMenu_MoveSelectionChanged()"}},
        {&GMOvChangeShrinkToFit::staticMetaObject, "GMOvChangeShrinkToFit", {}, {}},
        {&GMOvChangeScaleXY::staticMetaObject, "GMOvChangeScaleXY", {}, {}},
        {&GMOvChangeRotPageCont::staticMetaObject, "GMOvChangeRotPageCont", {}, {}},
        {&GMOvChangeMove::staticMetaObject, "GMOvChangeMove", {}, {}},
        {&GMOvChangeMovePageBox::staticMetaObject,
         "GMOvChangeMovePageBox",
         {},
         {"AnchorPositionGridChanged()", "UpdateEnabling()"}},
        {&GMOvChangeRotateSelection::staticMetaObject, "GMOvChangeRotateSelection", {}, {}},
        {&GMOvChangeFlipSelection::staticMetaObject, "GMOvChangeFlipSelection", {}, {}},
        {&GMOvChangeAlignObjects::staticMetaObject, "GMOvChangeAlignObjects", {}, {}},
        {&GMOvChangeAddPageBoxMarks::staticMetaObject,
         "GMOvChangeAddPageBoxMarks",
         {},
         {"AddStateChanged(int)"}},
        {&GMOvSelectCropMarks::staticMetaObject,
         "GMOvSelectCropMarks",
         {},
         {"UseExtraColorClicked(int)"}},
        {&GMOvCheckCropMarks::staticMetaObject,
         "GMOvCheckCropMarks",
         {},
         {"UseExtraColorClicked(int)"}},
        {&GMOvChangeSetBoxFromMarks::staticMetaObject,
         "GMOvChangeSetBoxFromMarks",
         {},
         {"UseExtraColorClicked(int)"}},
        {&GMOvSelectRegistrationMarks::staticMetaObject,
         "GMOvSelectRegistrationMarks",
         {},
         {"ChangeEnabling()"}},
        {&GMOvSelectColorBars::staticMetaObject, "GMOvSelectColorBars", {}, {}},
        {&GMOvChangeAddRegistrationMarks::staticMetaObject,
         "GMOvChangeAddRegistrationMarks",
         {},
         {}},
        {&GMOvAddSeparationNames::staticMetaObject,
         "GMOvAddSeparationNames",
         {},
         {"FontPickerButtonClicked()"}},
        {&GMOvAddColorBar::staticMetaObject,
         "GMOvAddColorBar",
         {},
         {"AddButtonClicked()", "RemoveButtonClicked()", "TintValuesChanged()",
          "UpdateRemoveButton()", "currentTabChanged(int)"}},
        {&GMOvAddBleed::staticMetaObject, "GMOvAddBleed", {}, {}},
        {&GMOvCheckBleed::staticMetaObject, "GMOvCheckBleed", {}, {}},
        {&GMOvAddHemsOrPockets::staticMetaObject, "GMOvAddHemsOrPockets", {}, {}},
        {&GMOvChangeCloseGapsInContour::staticMetaObject, "GMOvChangeCloseGapsInContour", {}, {}},
        {&GMOvChangeOffsetPath::staticMetaObject,
         "GMOvChangeOffsetPath",
         {},
         {"JoinTypeMiterToggled(bool)"}},
        {&GMOvSelectConcealedObjects::staticMetaObject, "GMOvSelectConcealedObjects", {}, {}},
        {&GMOvSelectOverlappingObjects::staticMetaObject, "GMOvSelectOverlappingObjects", {}, {}},
        {&GMOvSelectInContour::staticMetaObject, "GMOvSelectInContour", {}, {}},
        {&GMOvCheckBleedAroundContour::staticMetaObject, "GMOvCheckBleedAroundContour", {}, {}},
        {&GMOvCheckBleedContours::staticMetaObject, "GMOvCheckBleedContours", {}, {}},
        {&GMOvChangeClipBleedAroundContour::staticMetaObject,
         "GMOvChangeClipBleedAroundContour",
         {},
         {}},
        {&GMOvAddBleedAroundContour::staticMetaObject, "GMOvAddBleedAroundContour", {}, {}},
        {&GMOvAddBarcode::staticMetaObject, "GMOvAddBarcode", {}, {}},
        {&GMOvAddOverlayPDF::staticMetaObject, "GMOvAddOverlayPDF", {}, {}},
        {&GMOvChangePageRotation::staticMetaObject, "GMOvChangePageRotation", {}, {}},
        {&GMOvChangeSplitPagesInHalf::staticMetaObject, "GMOvChangeSplitPagesInHalf", {}, {}},
        {&GMOvChangeScaleEntirePage::staticMetaObject, "GMOvChangeScaleEntirePage", {}, {}},
        {&GMOvChangeFlipPageContents::staticMetaObject, "GMOvChangeFlipPageContents", {}, {}},
        {&GMOvChangeTransformPageBox::staticMetaObject, "GMOvChangeTransformPageBox", {}, {}},
        {&GMOvChangeLayering::staticMetaObject, "GMOvChangeLayering", {}, {}},
        {&GMOvChangeProcSet::staticMetaObject, "GMOvChangeProcSet", {}, {}},
        {&GMOvChangeExtGState::staticMetaObject,
         "GMOvChangeExtGState",
         {},
         {"TypePopupMenuSelectionChanged(int)", "GrabButtonClicked()"}},
        // The simple-object, fill and stroke, varnish and page scaling panes.
        {&GMOvChangeAddSimpleObject::staticMetaObject,
         "GMOvChangeAddSimpleObject",
         {},
         {"TextFontButtonClicked()", "TextVariablesButtonClicked()", "ObjectTypeChanged(int)",
          "FillCheckClicked(int)", "StrokeCheckClicked(int)"}},
        {&GMOvChangeFillStroke::staticMetaObject,
         "GMOvChangeFillStroke",
         {},
         {"CheckBox_FillClicked(int)", "CheckBox_StrokeClicked(int)",
          "RadioButtonsFillClicked(int)", "RadioButtonsStrokeClicked(int)"}},
        {&GMOvChangeFillType::staticMetaObject, "GMOvChangeFillType", {}, {}},
        // The page-number and trace-path panes connect their reactions by function pointer.
        {&GMOvChangeAddPageNumber::staticMetaObject, "GMOvChangeAddPageNumber", {}, {}},
        {&GMOvAddTracePath::staticMetaObject, "GMOvAddTracePath", {}, {}},
        {&GMOvChangeAddArbitraryObj::staticMetaObject,
         "GMOvChangeAddArbitraryObj",
         {},
         {"UpdateVisitor()", "currentTabChanged(int)"}},
        {&GMOvChangeCreateVarnish::staticMetaObject, "GMOvChangeCreateVarnish", {}, {}},
        {&GMOvChangeScalingFactor::staticMetaObject, "GMOvChangeScalingFactor", {}, {}},
        {&GMOvChangeFindAndReplaceText::staticMetaObject, "GMOvChangeFindAndReplaceText", {}, {}},
        // The background, named-clipboard and page-piece barcode panes.
        {&GMOvChangeAddBackground::staticMetaObject,
         "GMOvChangeAddBackground",
         {},
         {"BBoxRadioButtonClicked(bool)", "PageBoxRadioButtonClicked(bool)",
          "PageBoxPopupSelectionChanged(int)"}},
        {&GMOvChangeCopyToNamedClipboard::staticMetaObject,
         "GMOvChangeCopyToNamedClipboard",
         {},
         {}},
        {&GMOvPasteFromNamedClipboard::staticMetaObject,
         "GMOvPasteFromNamedClipboard",
         {},
         {"currentTabChanged(int)"}},
        {&GMOvCheckTolvaBarcodeType::staticMetaObject, "GMOvCheckTolvaBarcodeType", {}, {}},
        {&GMOvSelectTolvaBarcodeType::staticMetaObject, "GMOvSelectTolvaBarcodeType", {}, {}},
        {&GMOvCheckTolvaBarcodeValue::staticMetaObject, "GMOvCheckTolvaBarcodeValue", {}, {}},
        {&GMOvSelectFindText::staticMetaObject, "GMOvSelectFindText", {}, {}},
        // The spot-colour, NChannel and stroke/fill colour panes.
        {&GMOvChangeRemoveNChannel::staticMetaObject, "GMOvChangeRemoveNChannel", {}, {}},
        {&GMOvChangeSpotSuffix::staticMetaObject, "GMOvChangeSpotSuffix", {}, {}},
        {&GMOvChangeStrokeFillColor::staticMetaObject, "GMOvChangeStrokeFillColor", {}, {}},
        {&GMOvCheckSpotSuffix::staticMetaObject, "GMOvCheckSpotSuffix", {}, {}},
        {&GMOvCheckNumSeparations::staticMetaObject,
         "GMOvCheckNumSeparations",
         {},
         {"DataEntry1Changed()"}},
        {&GMOvSelectSpotSuffix::staticMetaObject, "GMOvSelectSpotSuffix", {}, {}},
        // The transparency, press-parameter and ink-select panes.
        {&GMOvChangeOPM::staticMetaObject, "GMOvChangeOPM", {}, {}},
        {&GMOvChangeHalftoneOrigin::staticMetaObject, "GMOvChangeHalftoneOrigin", {}, {}},
        {&GMOvChangeBlackPointCompensation::staticMetaObject,
         "GMOvChangeBlackPointCompensation",
         {},
         {}},
        {&GMOvSelectBlackPointCompensation::staticMetaObject,
         "GMOvSelectBlackPointCompensation",
         {},
         {}},
        {&GMOvChangeRemoveBlendModes::staticMetaObject, "GMOvChangeRemoveBlendModes", {}, {}},
        {&GMOvSelectProcessColorant::staticMetaObject, "GMOvSelectProcessColorant", {}, {}},
        {&GMOvSelectBlackAndWhiteObjects::staticMetaObject,
         "GMOvSelectBlackAndWhiteObjects",
         {},
         {}},
        // The shading-to-solid, missing-colorant and ink-filter panes.
        {&GMOvChangeConvertShadingToSolid::staticMetaObject,
         "GMOvChangeConvertShadingToSolid",
         {},
         {}},
        {&GMOvChangeApplyDeviceLink::staticMetaObject,
         "GMOvChangeApplyDeviceLink",
         {},
         {"ColorTypeChanged(int)", "DeviceLinkProfileChanged(int)"}},
        {&GMOvChangeFixMissingColorants::staticMetaObject, "GMOvChangeFixMissingColorants", {}, {}},
        {&GMOvSelectSpotColorFromTolvaNormalizedPDFXMP::staticMetaObject,
         "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP",
         {},
         {}},
        // The spot-colour rename, name check and select panes and the transparency panes.
        {&GMOvChangeRenameSpot::staticMetaObject,
         "GMOvChangeRenameSpot",
         {},
         {"AddButtonClicked()", "ChangeButtonClicked()", "RemoveButtonClicked()",
          "RulesTableSelectionChanged()"}},
        {&GMOvCheckSpotByName::staticMetaObject,
         "GMOvCheckSpotByName",
         {},
         {"SelectionMethodChanged(int)", "PickButtonClicked()", "PickButtonToListClicked()",
          "NameGrabFill()", "NameGrabStroke()", "NameGrabFillToList()", "NameGrabStrokeToList()"}},
        {&GMOvSelectSpotColor::staticMetaObject,
         "GMOvSelectSpotColor",
         {},
         {"SelectionMethodChanged(int)", "PickButtonClicked()", "PickButtonToListClicked()",
          "NameGrabFill()", "NameGrabStroke()", "NameGrabFillToList()", "NameGrabStrokeToList()"}},
        {&GMOvChangeTransparency::staticMetaObject,
         "GMOvChangeTransparency",
         {},
         {"StrokeSliderGridChanged(int)", "FillSliderGridChanged(int)",
          "BlendingModesCheckClicked(int)"}},
        {&GMOvChangeTransparencyGroup::staticMetaObject, "GMOvChangeTransparencyGroup", {}, {}},
        // The colour-remap pane.
        {&GMOvChangeColorRemap::staticMetaObject,
         "GMOvChangeColorRemap",
         {},
         {"UpButtonClicked()", "DownButtonClicked()", "RemoveButtonClicked()",
          "ChangeButtonClicked()", "AddButtonClicked()", "AnalyzePageButtonClicked()",
          "AnalyzeDocumentButtonClicked()", "RulesTableSelectionChanged()",
          "RulesTableDoubleClicked(QTreeWidgetItem*,int)"}},
        // The colour change and spot-colour remap panes.
        {&GMOvChangeColorUI::staticMetaObject, "GMOvChangeColorUI", {}, {}},
        {&GMOvChangeRemapSpot::staticMetaObject, "GMOvChangeRemapSpot", {}, {}},
    };
    // Binding by const reference avoids copying the two vectors held in each row. The loop applies
    // the same checks to a pane with no slots and to one with fourteen, such as GMOvChangeFont:
    // for the empty row the inner loop finds nothing, both sizes are 0 and the comparison loop
    // does not run, which leaves the name, base and property checks to do the work.
    for (const MetaRow& row : rows) {
        // Adds the class name to failures reported until the end of this iteration. The rows share
        // the same assertion lines, so a bare mismatch of 2 against 3 would not tell which pane it
        // concerns. The trace object goes out of scope with the loop body, so a label never
        // carries over to the next row or to the checks after the loop.
        SCOPED_TRACE(row.className);
        // className() returns a const char*, so the string form of the macro is needed: EXPECT_EQ
        // would compare the two addresses, not the characters. The name Qt stores includes any
        // enclosing namespace, so a pane moved into one would need the qualified spelling in its
        // row.
        EXPECT_STREQ(row.meta->className(), row.className);
        // Compares addresses, which is enough because a class has one static meta object and
        // superClass() points at that of the nearest base that has its own. Equality means no
        // class with Q_OBJECT stands between the pane and GMOvVisitorPane. An intermediate class
        // without the macro would not be noticed here, since its staticMetaObject name resolves to
        // the one it inherits.
        EXPECT_EQ(row.meta->superClass(), &GMOvVisitorPane::staticMetaObject);
        // Both result vectors live inside the loop body, so a pane starts with empty ones.
        // Declared outside, they would keep the slots of earlier panes: after the three of
        // GMOvChangeDash, the next row would already hold 3 entries and its size check would fail
        // although the class is as expected.
        std::vector<QByteArray> signalList;
        std::vector<QByteArray> slotList;
        // Method indices run through the whole inheritance chain, and methodOffset() is the first
        // one belonging to this class. If GMOvVisitorPane starts at n, its two slots are n and
        // n+1, so a pane derived from it starts at n+2. GMOvChangeDash, with three slots, then has
        // a methodCount() of n+5, and the loop visits n+2, n+3 and n+4. A pane that declares
        // nothing has offset equal to count and the body is skipped.
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            // The index passed here is the absolute one. Passing a number counted from the pane's
            // own first method would read methods of QObject instead, beginning with
            // destroyed(QObject*) at index 0. The returned QMetaMethod is a small handle into the
            // static data, so keeping it by value is cheap and it needs no pane to stay alive.
            const QMetaMethod method = row.meta->method(i);
            // Sorting by type makes the two lists independent of how signals and slots are mixed
            // in the class. moc stores the signals of a class ahead of its slots, so moving a
            // signal past a slot in the header changes nothing here, while swapping two slots
            // does. A function marked Q_INVOKABLE has the type Method; it enters neither list and
            // so does not affect either size.
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(method.methodSignature());
            else if (method.methodType() == QMetaMethod::Slot) {
                // Appending while the index rises keeps moc's order, which for slots is the order
                // of declaration in the class. The later comparison relies on that: it matches
                // entries by position and does not sort or search.
                slotList.push_back(method.methodSignature());
                // Access is part of what is pinned. A private slot can still be reached by a
                // string-based connection, which ignores C++ access, while a call or a member
                // pointer taken from outside the class does not compile. Moving a slot to a public
                // section would leave its signature as it was and fail only on this line. The text
                // is streamed through data(), whose temporary byte array lives until the whole
                // statement has finished.
                EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().data();
            }
        }
        // Every row of this table has an empty signal list, so comparing sizes is the complete
        // check for signals: as soon as a pane declares one of its own, the left side becomes 1
        // against 0. Signals that a pane inherits do not count, because their indices lie below
        // methodOffset().
        ASSERT_EQ(signalList.size(), row.signalList.size());
        // Must stay an ASSERT and stand before the element loop. That loop is bounded by the slots
        // found and uses the same index for the row's list, so with three found and two listed it
        // would read past the end of the expected vector. The fatal form leaves the test before
        // that can happen.
        ASSERT_EQ(slotList.size(), row.slotList.size());
        // The sizes are equal by now, so one index serves both lists. The expected literal is
        // wrapped in a QByteArray, which makes this a comparison of contents and not of pointers.
        // As an EXPECT it reports each differing position: two swapped slots give two failures,
        // one for each place, which tells a changed order from a single renamed slot.
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
        // propertyCount() includes inherited properties, so equal numbers mean the pane adds no
        // Q_PROPERTY of its own. The right side is read from the superclass and not written as a
        // number, so the check keeps holding when a base or the Qt library gains or loses
        // properties.
        EXPECT_EQ(row.meta->propertyCount(), row.meta->superClass()->propertyCount());
    }
    // The visitor pane itself: its two private slots, after the inherited VisitorChanged().
    const QMetaObject& pane = GMOvVisitorPane::staticMetaObject;
    // Fixes the exact number of methods the visitor pane adds and guards the two lookups below.
    // For an index past the end, QMetaObject::method() returns an invalid QMetaMethod with an
    // empty signature, which would give a confusing mismatch. A method added to this base also
    // moves the offset of each pane derived from it, but the pane rows are unaffected, because
    // they work from methodOffset() and hold no absolute index.
    ASSERT_EQ(pane.methodCount() - pane.methodOffset(), 2);
    // The lowest index of the class's own range holds its first declared slot. A signal added to
    // this class would take this place, since moc puts signals first, and the count check above
    // would already have stopped the test. The empty parentheses are part of the signature, so the
    // bare name would not compare equal.
    EXPECT_EQ(pane.method(pane.methodOffset()).methodSignature(),
              QByteArray("VisitorNeedsUpdate()"));
    // With exactly two own methods this is the last valid index, equal to methodCount() - 1. The
    // parameter appears as the plain type, whether the slot takes the string by value or by const
    // reference, so the check says nothing about which of the two is declared.
    EXPECT_EQ(pane.method(pane.methodOffset() + 1).methodSignature(),
              QByteArray("VariableNeedsUpdate(QString)"));
}

// The decorations and the customisation dialog: no signals of their own, private slots only.
TEST(GMOvPaneMetaObjectsTest, DecorationsAndTheCustomisationDialog) {
    // A separate row type, because these classes do not share one base and none may declare a
    // signal: it gains a base member and drops the signal list. Since the struct has no name, the
    // loop below has to use auto. Members are filled by position, and the two leading pointers
    // have the same type, so swapping them compiles and is caught by the name check.
    const struct {
        const QMetaObject* meta;
        // The expected direct base, given per row: GMOvActionPaneDecorator for the two decorations
        // and GQUIWindow for the dialog. Only the immediate parent with its own meta object
        // matches. Naming an ancestor further up the chain would fail even though the class does
        // derive from it.
        const QMetaObject* base;
        const char* className;
        // Slots in declaration order, with the same spelling rules as in MetaRow. The dialog has
        // the longest list, seven entries, of which ShowVariablesClicked and LanguageChanged take
        // an int. Writing either of them with empty parentheses keeps the size at 7 and passes the
        // count check; the comparison by position then reports that single entry.
        std::vector<const char*> slotList;
    } rows[] = {
        {&GMOvLoggedActionPane::staticMetaObject,
         &GMOvActionPaneDecorator::staticMetaObject,
         "GMOvLoggedActionPane",
         {"UpdateVisitor()"}},
        {&GMOvActionsMenuDecorator::staticMetaObject,
         &GMOvActionPaneDecorator::staticMetaObject,
         "GMOvActionsMenuDecorator",
         {"ShowCustomiseDialog()", "ClearCustomisation()", "UpdateMenuEnabling()"}},
        {&GMOvCustomiseRDBMessagesDialog::staticMetaObject,
         &GQUIWindow::staticMetaObject,
         "GMOvCustomiseRDBMessagesDialog",
         {"OKButtonClicked()", "CancelButtonClicked()", "RestoreDefaultsClicked()",
          "ArrowButtonClicked()", "ShowVariablesClicked(int)", "UpdateButtonEnabling()",
          "LanguageChanged(int)"}},
    };
    // The row type is unnamed, so auto is the only way to bind to it here. The reference also
    // avoids a copy of the slot vector, and const fits an array that is itself const.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        // Comparing with a pointer taken from the row lets one loop serve classes with different
        // bases. For GMOvLoggedActionPane this proves that the decorator is its immediate base,
        // not that it is a pane derived directly from GMOvVisitorPane, which is why these classes
        // cannot be moved into the table of the first test as they are.
        EXPECT_EQ(row.meta->superClass(), row.base);
        std::vector<QByteArray> slotList;
        // Starts at the class's own first method, which limits the ban on signals below to what
        // the class declares. Signals that come from the decorator, from the window class or from
        // QObject, such as destroyed(QObject*), have lower indices and are not examined.
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            // Applied to every own method before slots are picked out, so an unexpected signal is
            // reported with its signature. That says more than a size mismatch, and it is why this
            // test keeps no list of found signals. The check is not fatal: the loop goes on and
            // still collects the slots.
            EXPECT_NE(method.methodType(), QMetaMethod::Signal) << method.methodSignature().data();
            if (method.methodType() == QMetaMethod::Slot) {
                slotList.push_back(method.methodSignature());
                // The signature is added to the message because the trace names only the class.
                // For the dialog with its seven slots, the message would otherwise leave open
                // which of them has the wrong access. The access check does not influence the
                // list, so order and names are still compared after a failure here.
                EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().data();
            }
        }
        // Stops the test when the numbers differ, as the next loop uses one index for both
        // vectors. The usual cause is a slot added to or removed from the class without the same
        // change in the row; the message then gives the two sizes and the trace gives the class.
        ASSERT_EQ(slotList.size(), row.slotList.size());
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
    }
}

// The colour entry widgets: their own signals and slots in declaration order, slots private.
TEST(GMOvPaneMetaObjectsTest, ColourEntryWidgets) {
    // This row type carries both a base and a signal list, because the widgets differ in parentage
    // and most declare a signal. The two lists share a type and stand next to each other, so a row
    // that has only signals, such as GMOvPickColorButtons, needs its empty slot braces last.
    // Written the other way round it would compile and expect three slots.
    const struct {
        const QMetaObject* meta;
        // QWidget for the grids, the buttons and the other stand-alone widgets, GQUIColoredSlider
        // for the three colour-model sliders. GQUIColoredSlider also has a row of its own, so the
        // chain from GQUIRGBColoredSlider up to QWidget is covered in two steps, each row proving
        // one link.
        const QMetaObject* base;
        const char* className;
        // Lists only what the class adds. ValueChanged(double) is declared by GQUIColoredSlider
        // and belongs in that row alone; the RGB, gray and CMYK sliders inherit it and have empty
        // lists. A signal of the same name declared again in one of them would count as its own
        // and make the size 1 against 0. The grids have a ValueChanged() without an argument,
        // which is a different signature.
        std::vector<const char*> signalList;
        // In the slider grids the slots come in pairs, the entry first and its slider second, one
        // pair per channel. That gives 3 x 2 = 6 for RGB and for Lab, 4 x 2 = 8 for CMYK and 1 x 2
        // = 2 for gray. Adding a channel or changing the pair order in a grid means editing its
        // row in the same way.
        std::vector<const char*> slotList;
    } rows[] = {
        {&GQUIColoredSlider::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIColoredSlider",
         {"ValueChanged(double)"},
         {}},
        {&GQUIRGBColoredSlider::staticMetaObject,
         &GQUIColoredSlider::staticMetaObject,
         "GQUIRGBColoredSlider",
         {},
         {}},
        {&GQUIGrayColoredSlider::staticMetaObject,
         &GQUIColoredSlider::staticMetaObject,
         "GQUIGrayColoredSlider",
         {},
         {}},
        {&GQUICMYKColoredSlider::staticMetaObject,
         &GQUIColoredSlider::staticMetaObject,
         "GQUICMYKColoredSlider",
         {},
         {}},
        {&GQUIRGBColoredSliderGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIRGBColoredSliderGrid",
         {"ValueChanged()"},
         {"REntryChanged()", "RSliderChanged()", "GEntryChanged()", "GSliderChanged()",
          "BEntryChanged()", "BSliderChanged()"}},
        {&GQUIGrayColoredSliderGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIGrayColoredSliderGrid",
         {"ValueChanged()"},
         {"GrayEntryChanged()", "GraySliderChanged()"}},
        {&GQUILabColoredSliderGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUILabColoredSliderGrid",
         {"ValueChanged()"},
         {"LEntryChanged()", "LSliderChanged()", "AEntryChanged()", "ASliderChanged()",
          "BEntryChanged()", "BSliderChanged()"}},
        {&GQUICMYKColoredSliderGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUICMYKColoredSliderGrid",
         {"ValueChanged()"},
         {"CEntryChanged()", "CSliderChanged()", "MEntryChanged()", "MSliderChanged()",
          "YEntryChanged()", "YSliderChanged()", "KEntryChanged()", "KSliderChanged()"}},
        {&GovCmykSlidersView::staticMetaObject,
         &QWidget::staticMetaObject,
         "GovCmykSlidersView",
         {"ValueChanged()"},
         {"ColorChanged()"}},
        {&GMOvPickColorButtons::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvPickColorButtons",
         {"PickButtonClicked()", "FillActionTriggered()", "StrokeActionTriggered()"},
         {}},
        {&GMOvRenderedPane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvRenderedPane",
         {"ValueChanged()"},
         {}},
    };
    // The loop follows the pattern of the first test, with one difference in substance: signals
    // are compared by name and position as well as by number, because most of these classes have
    // some. All the sliders, grids and buttons are examined through static data; widgets are built
    // only after the loop.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        // For the three derived sliders the expected pointer is the meta object that the first row
        // examines. If GQUIColoredSlider lost its Q_OBJECT macro, both sides would resolve to the
        // one of QWidget and this comparison would still hold for them; the first row would be the
        // one to fail, on its class name.
        EXPECT_EQ(row.meta->superClass(), row.base);
        std::vector<QByteArray> signalList;
        std::vector<QByteArray> slotList;
        // The range again leaves out inherited methods. For GQUIRGBColoredSlider the offset equals
        // the count, so the body does not run and both lists stay empty, although an instance can
        // emit ValueChanged(double). Starting from 0 instead would pull in the signals and slots
        // of QObject and QWidget and match no row.
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(method.methodSignature());
            if (method.methodType() == QMetaMethod::Slot) {
                slotList.push_back(method.methodSignature());
                // Holds for the widgets that have slots. In rows with an empty slot list, such as
                // GMOvRenderedPane, this line is not reached, and the size check below is what
                // proves that no slot exists.
                EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().data();
            }
        }
        // Fatal for the same reason as the slot check further down: the loop after it indexes the
        // row's list with positions taken from the list that was found. The signals are checked
        // first, so when both numbers are wrong only the signal mismatch is reported, and the slot
        // mismatch appears once the first is settled.
        ASSERT_EQ(signalList.size(), row.signalList.size());
        // Order matters for signals as well. GMOvPickColorButtons must report PickButtonClicked(),
        // FillActionTriggered() and StrokeActionTriggered() in exactly that sequence; exchanging
        // the last two in the class gives two failures here. For a class without signals the loop
        // has nothing to do.
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
        ASSERT_EQ(slotList.size(), row.slotList.size());
        // Compares the slots by position. In the CMYK grid, index 0 must be CEntryChanged() and
        // index 7 KSliderChanged(). The RGB and Lab grids share BEntryChanged() and
        // BSliderChanged() at indices 4 and 5, so a row copied from one to the other differs only
        // in the first four entries.
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
    }
    // The interfaces a cast by name answers for.
    GQUIRGBColoredSlider slider(nullptr);
    // qt_metacast compares the given text exactly with the names moc recorded, so the template
    // argument must be written as in the class declaration, without extra spaces. It returns a
    // void*, which has lost its type. The expected value is therefore cast to the interface first
    // and to void* second: with several bases the interface subobject can lie at an offset from
    // the widget, and casting the widget's address directly would skip that adjustment.
    EXPECT_EQ(slider.qt_metacast("GReceiver<GEmptyMessage>"),
              static_cast<void*>(static_cast<GReceiver<GEmptyMessage>*>(&slider)));
    // Built as a local object, because a metacast needs an instance, unlike the table checks
    // above. As with any QWidget, a QApplication must exist by the time this line runs, and the
    // test body does not create one. The locals are destroyed in reverse order when the test ends.
    GQUIRGBColoredSliderGrid grid(nullptr);
    // The grid must be known as a GObserver by name, not merely derive from it in C++. The
    // static_cast on the right proves the inheritance at compile time; the call on the left proves
    // that the name was recorded for the meta-object system. moc does that for additional bases
    // that are not inherited privately.
    EXPECT_EQ(grid.qt_metacast("GObserver"), static_cast<void*>(static_cast<GObserver*>(&grid)));
    GQUILabColoredSliderGrid lab(nullptr);
    // The counterpart of the check on the RGB grid: the same name must give null here. An unknown
    // name is passed up from class to class until QObject returns null, so the result shows that
    // neither GQUILabColoredSliderGrid nor any base answers to it. Code that looks for observers
    // by name will find the RGB grid but not this one.
    EXPECT_EQ(lab.qt_metacast("GObserver"), nullptr);
}

// Adds nothing to its base; it exists to give the test below the set-up and tear-down of
// PaneModuleTest under a name of its own. GoogleTest requires all tests of one suite to use the
// same fixture class, so a TEST_F cannot be placed in GMOvPaneMetaObjectsTest, whose tests are
// written with plain TEST.
class GMOvColorPaneMetaObjectsTest : public panetest::PaneModuleTest {};

// The colour panes and percentage fields: signals and slots in declaration order, with the
// access of the slots, and the interfaces a cast by name answers for.
TEST_F(GMOvColorPaneMetaObjectsTest, ColourPanesAndPercentFields) {
    // Has no base member, because the four classes derive directly from QWidget and the loop
    // compares with that one meta object. In its place it carries the expected slot access, which
    // differs between rows here. A colour widget with another base would need its own table or an
    // added member.
    const struct {
        const QMetaObject* meta;
        const char* className;
        std::vector<const char*> signalList;
        std::vector<const char*> slotList;
        // One value for all slots of the class. GMOvMutatorColorPane is the row with Public: its
        // three slots may be called, or connected by member pointer, from outside the class. The
        // value is read only when a slot is found, so for GMOvMutatorCMYKColorEntry, which lists
        // none, it is a filler that no check uses. A class mixing private and public slots could
        // not be described by this row type.
        QMetaMethod::Access slotAccess;
    } rows[] = {
        {&GMOvColorPane::staticMetaObject,
         "GMOvColorPane",
         {"ValueChanged()"},
         {"GrabFill()", "GrabStroke()", "ColorChanged()", "PickClicked()",
          "UserDefinedSelection(int)"},
         QMetaMethod::Private},
        {&GMOvMutatorColorPane::staticMetaObject,
         "GMOvMutatorColorPane",
         {"ValueChanged()"},
         {"EnsureValidColor()", "HandleValueChanged()", "HandleVariableChanged()"},
         QMetaMethod::Public},
        {&GMOvMutatorColorLineEdit::staticMetaObject,
         "GMOvMutatorColorLineEdit",
         {"valueChanged(double)", "VariableChanged(QString)"},
         {"OnTextEdited()"},
         QMetaMethod::Private},
        {&GMOvMutatorCMYKColorEntry::staticMetaObject,
         "GMOvMutatorCMYKColorEntry",
         {"ValueChanged()"},
         {},
         QMetaMethod::Private},
    };
    // Repeats the signal and slot comparison for widgets that hold colours or percentages, with
    // the access taken from the row and a property check added. The widgets needed for the cast
    // checks are created after the loop, so a fatal size mismatch in any row ends the test before
    // one is built.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        // Requires QWidget as the direct base, so these colour widgets are not panes in the sense
        // of the first test and have no VisitorNeedsUpdate() among their inherited slots. For
        // classes with several bases, superClass() shows only the QObject side; the other
        // interfaces appear solely in the cast checks at the end.
        EXPECT_EQ(row.meta->superClass(), &QWidget::staticMetaObject);
        std::vector<QByteArray> signalList;
        std::vector<QByteArray> slotList;
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(method.methodSignature());
            if (method.methodType() == QMetaMethod::Slot) {
                slotList.push_back(method.methodSignature());
                // Compares with the row and not with a fixed value. Making HandleVariableChanged()
                // private would fail here for GMOvMutatorColorPane, just as making OnTextEdited()
                // public would for GMOvMutatorColorLineEdit. The message names the slot, since one
                // class can have several.
                EXPECT_EQ(method.access(), row.slotAccess) << method.methodSignature().data();
            }
        }
        // Guards the loop below against reading beyond the expected list. GMOvMutatorColorLineEdit
        // is the row here that lists two signals; the others have one each, so a forwarded signal
        // added to one of them turns up as 2 against 1.
        ASSERT_EQ(signalList.size(), row.signalList.size());
        // Signatures are case-sensitive. GMOvMutatorColorLineEdit declares valueChanged(double)
        // with a small v, while the three other classes declare ValueChanged() with a capital and
        // no argument. Bringing them into line in a row without doing the same in the class fails
        // at this comparison.
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
        ASSERT_EQ(slotList.size(), row.slotList.size());
        // Runs for up to five entries, the number in GMOvColorPane, whose
        // UserDefinedSelection(int) comes last. For GMOvMutatorCMYKColorEntry both lists are empty
        // and the size check has already said everything about its slots.
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
        // QWidget can be named directly because the base check above ties every row to it. Its
        // many properties are part of both counts, so the equality isolates what the class adds,
        // which must be nothing. A value exposed through Q_PROPERTY for use in style sheets or
        // designers would raise the left side by one.
        EXPECT_EQ(row.meta->propertyCount(), QWidget::staticMetaObject.propertyCount());
    }
    // From here on real instances are needed. They are built inside the fixture's set-up and
    // tear-down, which is the practical difference from the sliders tested earlier, and being
    // locals they are destroyed before the fixture is torn down.
    GMOvColorPane pane(nullptr);
    // Asking for the class's own name must give the object itself, so no intermediate cast is
    // needed on the right: the address of the whole object is what qt_metacast returns for it. It
    // sets the base line for the next check, where the address may be a different one inside the
    // same object.
    EXPECT_EQ(pane.qt_metacast("GMOvColorPane"), static_cast<void*>(&pane));
    // Here the pane is viewed as its observer interface. Converting to GObserver* before void*
    // makes the expected address that of the GObserver subobject; a caller that turns the returned
    // void* back into a GObserver* depends on getting exactly this address and not that of the
    // pane.
    EXPECT_EQ(pane.qt_metacast("GObserver"), static_cast<void*>(static_cast<GObserver*>(&pane)));
    GMOvMutatorColorLineEdit edit(nullptr);
    // The percentage field answers for two interfaces, and each expectation casts to the one it
    // names, as their subobjects need not share an address. The names are looked up as plain text,
    // so renaming the interface class breaks the lookup at run time only, while the static_cast on
    // the right would make the old name fail to compile here.
    EXPECT_EQ(edit.qt_metacast("GvvDisableableVariablesEnablerClient"),
              static_cast<void*>(static_cast<GvvDisableableVariablesEnablerClient*>(&edit)));
    // Checked on the same object as the previous interface, which shows that answering for one
    // name does not exclude the other. If the field stopped inheriting GvvVariableChooser, this
    // statement would no longer compile; if it kept the base but the name was not recorded, the
    // left side would be null and the comparison would fail.
    EXPECT_EQ(edit.qt_metacast("GvvVariableChooser"),
              static_cast<void*>(static_cast<GvvVariableChooser*>(&edit)));
    GMOvMutatorColorPane mutator(nullptr);
    // GMOvMutatorColorPane must not be found as an observer by name, unlike GMOvColorPane above.
    // No static_cast is written for it, since the expected result is null and the line makes no
    // claim about its C++ bases. If the class is later meant to be found this way, this
    // expectation has to change to the address form used for the other panes.
    EXPECT_EQ(mutator.qt_metacast("GObserver"), nullptr);
}

} // namespace
