#include "ui/paneframework/GMOvPaneFactory.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"
#include "ui/check-action-panes/GMOvCheckBlackPointCompensation.h"
#include "ui/check-action-panes/GMOvCheckComprObjStreams.h"
#include "ui/check-action-panes/GMOvCheckDocBinding.h"
#include "ui/check-action-panes/GMOvCheckDocDataFormat.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsRepair.h"
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"
#include "ui/check-action-panes/GMOvCheckDocVeriform.h"
#include "ui/check-action-panes/GMOvCheckDocumentDates.h"
#include "ui/check-action-panes/GMOvCheckEmptyLayers.h"
#include "ui/check-action-panes/GMOvCheckFontEncoding.h"
#include "ui/check-action-panes/GMOvCheckFontLicense.h"
#include "ui/check-action-panes/GMOvCheckFontToUnicode.h"
#include "ui/check-action-panes/GMOvCheckFontWidth.h"
#include "ui/check-action-panes/GMOvCheckInfoDictCompliance.h"
#include "ui/check-action-panes/GMOvCheckInfoString.h"
#include "ui/check-action-panes/GMOvCheckInvalidCharacters.h"
#include "ui/check-action-panes/GMOvCheckLayerUsage.h"
#include "ui/check-action-panes/GMOvCheckLineWeight.h"
#include "ui/check-action-panes/GMOvCheckLogSelection.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/check-action-panes/GMOvCheckNumSpotColors.h"
#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"
#include "ui/check-action-panes/GMOvCheckNumberOfElementsOnPage.h"
#include "ui/check-action-panes/GMOvCheckNumberOfNodesOnPage.h"
#include "ui/check-action-panes/GMOvCheckOCVisibility.h"
#include "ui/check-action-panes/GMOvCheckObjectOutsideBox.h"
#include "ui/check-action-panes/GMOvCheckOptionalContent.h"
#include "ui/check-action-panes/GMOvCheckOverprint.h"
#include "ui/check-action-panes/GMOvCheckOverprintMode.h"
#include "ui/check-action-panes/GMOvCheckPDFXViewerPreferences.h"
#include "ui/check-action-panes/GMOvCheckPageBox.h"
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"
#include "ui/check-action-panes/GMOvCheckProcessingSteps.h"
#include "ui/check-action-panes/GMOvCheckRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeBinding.h"
#include "ui/fix-action-panes/GMOvChangeCharSpacing.h"
#include "ui/fix-action-panes/GMOvChangeDash.h"
#include "ui/fix-action-panes/GMOvChangeDocEncoding.h"
#include "ui/fix-action-panes/GMOvChangeDocInfo.h"
#include "ui/fix-action-panes/GMOvChangeDocumentDates.h"
#include "ui/fix-action-panes/GMOvChangeFlatness.h"
#include "ui/fix-action-panes/GMOvChangeFontWidth.h"
#include "ui/fix-action-panes/GMOvChangeInfoDictCompliance.h"
#include "ui/fix-action-panes/GMOvChangeInitialView.h"
#include "ui/fix-action-panes/GMOvChangeLayerProcessingStep.h"
#include "ui/fix-action-panes/GMOvChangeLayerUsage.h"
#include "ui/fix-action-panes/GMOvChangeLineCap.h"
#include "ui/fix-action-panes/GMOvChangeLineJoin.h"
#include "ui/fix-action-panes/GMOvChangeLineWidth.h"
#include "ui/fix-action-panes/GMOvChangeMiterLimit.h"
#include "ui/fix-action-panes/GMOvChangeNumPages.h"
#include "ui/fix-action-panes/GMOvChangeOCFlatten.h"
#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"
#include "ui/fix-action-panes/GMOvChangeOptionalContent.h"
#include "ui/fix-action-panes/GMOvChangeOverprint.h"
#include "ui/fix-action-panes/GMOvChangePageLabels.h"
#include "ui/fix-action-panes/GMOvChangePointSize.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFromOC.h"
#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"
#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeReorderPages.h"
#include "ui/fix-action-panes/GMOvChangeSmoothness.h"
#include "ui/fix-action-panes/GMOvChangeStrokeAdjustment.h"
#include "ui/fix-action-panes/GMOvChangeViewerPreferences.h"
#include "ui/fix-action-panes/GMOvChangeWordSpacing.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/select-action-panes/GMOvCosmeticGroupView.h"
#include "ui/select-action-panes/GMOvLoggedActionPane.h"
#include "ui/select-action-panes/GMOvRemoveEmptyLayers.h"
#include "ui/select-action-panes/GMOvSelectBlendModes.h"
#include "ui/select-action-panes/GMOvSelectByBinding.h"
#include "ui/select-action-panes/GMOvSelectByDocDataFormat.h"
#include "ui/select-action-panes/GMOvSelectByDocInfo.h"
#include "ui/select-action-panes/GMOvSelectByPageBox.h"
#include "ui/select-action-panes/GMOvSelectByRenderingIntent.h"
#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"
#include "ui/select-action-panes/GMOvSelectFontWidth.h"
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"
#include "ui/select-action-panes/GMOvSelectLayersByName.h"
#include "ui/select-action-panes/GMOvSelectLayersByProcessingStep.h"
#include "ui/select-action-panes/GMOvSelectLayersByUsage.h"
#include "ui/select-action-panes/GMOvSelectLineWidth.h"
#include "ui/select-action-panes/GMOvSelectOC.h"
#include "ui/select-action-panes/GMOvSelectOPM.h"
#include "ui/select-action-panes/GMOvSelectOperatorROLL.h"
#include "ui/select-action-panes/GMOvSelectPDFXTrueTypeFont.h"
#include "ui/select-action-panes/GMOvSelectRestore.h"
#include "ui/select-action-panes/GMOvSelectSave.h"
#include "ui/select-action-panes/GMOvSelectSpecialPages.h"
#include "ui/select-action-panes/GMOvSplitActionList.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstring>
#include <iterator>

namespace {

constexpr int32_t kUnknownActionText = 5203001;
constexpr int32_t kNoAttributesText = 5203002;
constexpr int32_t kMultipleSelectedText = 5203003;
constexpr int32_t kNoneSelectedText = 5203004;

using PaneCreator = GMOvActionPane* (*)(GOVisitorBase* visitor, QWidget* parent);

template <class Pane>
GMOvActionPane* Create(GOVisitorBase* visitor, QWidget* parent) {
    return new Pane(visitor, parent);
}

struct PaneClass {
    const char* name;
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
    // The graphics-state actions: text state, stroke, overprint, rendering intent, black-point
    // compensation and blend modes.
    {"GMOvChangeOverprint", &Create<GMOvChangeOverprint>},
    {"GMOvChangePointSize", &Create<GMOvChangePointSize>},
    {"GMOvChangeCharSpacing", &Create<GMOvChangeCharSpacing>},
    {"GMOvChangeWordSpacing", &Create<GMOvChangeWordSpacing>},
    {"GMOvChangeSmoothness", &Create<GMOvChangeSmoothness>},
    {"GMOvChangeStrokeAdjustment", &Create<GMOvChangeStrokeAdjustment>},
    {"GMOvChangeRenderingIntent", &Create<GMOvChangeRenderingIntent>},
    {"GMOvCheckRenderingIntent", &Create<GMOvCheckRenderingIntent>},
    {"GMOvCheckOverprint", &Create<GMOvCheckOverprint>},
    {"GMOvCheckOverprintMode", &Create<GMOvCheckOverprintMode>},
    {"GMOvCheckBlackPointCompensation", &Create<GMOvCheckBlackPointCompensation>},
    {"GMOvSelectBlendModes", &Create<GMOvSelectBlendModes>},
    {"GMOvSelectByRenderingIntent", &Create<GMOvSelectByRenderingIntent>},
    {"GMOvSelectOPM", &Create<GMOvSelectOPM>},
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
};

PaneCreator FindCreator(const char* paneClass) {
    if (!paneClass)
        return nullptr;
    for (const PaneClass& entry : kPaneClasses) {
        if (std::strcmp(entry.name, paneClass) == 0)
            return entry.create;
    }
    return nullptr;
}

GMOvActionPane* UnknownPane(GOVisitorBase* visitor, QWidget* parent, int32_t textId) {
    return new GMOvUnknown(visitor, parent, GetLocalizedQString(textId));
}

GMOvActionPane* PlaceholderPane(QWidget* parent, int32_t titleId) {
    auto* titled = new GMOvTitledActionPane(parent, GetLocalizedString(titleId));
    titled->SetContentPane(UnknownPane(nullptr, titled->GetContentHolder(), kNoAttributesText));
    return titled;
}

} // namespace

const GMOvPaneFactory& GMOvPaneFactory::Instance() {
    static const GMOvPaneFactory factory;
    return factory;
}

bool GMOvPaneFactory::IsPaneClassAvailable(const char* paneClass) {
    return FindCreator(paneClass) != nullptr;
}

GMOvActionPane* GMOvPaneFactory::CreateVisitorPane(GOVisitorBase* visitor, QWidget* parent) const {
    if (!visitor)
        return nullptr;
    const int32_t id = visitor->GetID();
    const char* paneClass = FindPaneClassName(id);
    if (PaneCreator create = FindCreator(paneClass)) {
        GMOvActionPane* pane = nullptr;
        try {
            pane = create(visitor, parent);
        } catch (const GException&) {
            // A setting of an unexpected type: show the action without its options rather than
            // let the failure reach the editor's selection slot.
            pane = nullptr;
        }
        return pane ? pane : UnknownPane(visitor, parent, kNoAttributesText);
    }
    if (!paneClass && IsActionWithoutOptions(id))
        return UnknownPane(visitor, parent, kNoAttributesText);
    return UnknownPane(visitor, parent, kUnknownActionText);
}

GMOvActionPane* GMOvPaneFactory::CreateDecoratedVisitorPane(QWidget* parent, GOVisitorBase* visitor,
                                                            GTable<int32_t> decorations) const {
    // Decorations read the visitor, so a null visitor gets none.
    while (decorations.GetCount() > 0 && visitor) {
        const int32_t code = decorations[0];
        decorations.RemoveAt(0);
        GMOvActionPaneDecorator* decoration = nullptr;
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
        GMOvActionPane* inner =
            CreateDecoratedVisitorPane(decoration->GetContentHolder(), visitor, decorations);
        decoration->SetContentPane(inner);
        return decoration;
    }
    return CreateVisitorPane(visitor, parent);
}

GMOvActionPane* GMOvPaneFactory::CreateMultipleSelectionPane(QWidget* parent) const {
    return PlaceholderPane(parent, kMultipleSelectedText);
}

GMOvActionPane* GMOvPaneFactory::CreateNoSelectionPane(QWidget* parent) const {
    return PlaceholderPane(parent, kNoneSelectedText);
}

GTable<int32_t> GMOvPaneFactory::PrependTitleDecoration() const {
    return GTable<int32_t>{kTitled, kLogged, kActionsMenu};
}
