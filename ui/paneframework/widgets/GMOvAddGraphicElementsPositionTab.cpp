/*
 * Builds a page with two anchor combo boxes and an optional check box, and registers a handler
 * with the pane for each of them. The handlers do the reading and writing of the settings, so the
 * page itself keeps no state. With a check box present, a connector makes the anchor controls
 * depend on it. The pane must not be null, as it is used without a test.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPositionTab.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Item i stands for anchor code i.
QComboBox* MakeAnchorCombo(QWidget* parent, GDict<int32_t, int32_t>& values) {
    // The localized list decides how many entries there are, so its order must follow the anchor
    // codes.
    auto* combo = new QComboBox(parent);
    combo->addItems(GetLocalizedQStringList(kGeTextAnchorList));
    for (int32_t i = 0; i < combo->count(); ++i)
        values.Set(i, i);
    return combo;
}

} // namespace

GMOvAddGraphicElementsPositionTab::GMOvAddGraphicElementsPositionTab(
    GOVisitorBase* visitor, QTabWidget* parent, GMOvVisitorPane* pane, const GBuffer& enableKey,
    const GBuffer& objectAnchorKey, const GBuffer& regionAnchorKey)
    : QWidget(parent) {
    static_cast<void>(visitor); // the handlers read the pane's visitor
    auto* column = new QVBoxLayout(this);

    GvvCheckBoxWithVariable* enable = nullptr;
    // The pointer stays null for an empty key, which also leaves out the connector at the end.
    if (enableKey.Length() > 0) {
        enable = new GvvCheckBoxWithVariable(GetLocalizedQString(kGeTextMoveGraphicElements), this);
        pane->AddHandler(new GalvCheckBoxHandler(enableKey, enable));
        column->addWidget(enable);
    }

    // Both combo boxes share this dictionary. The second call sets the same pairs again, since it
    // reads the same text list.
    GDict<int32_t, int32_t> anchors;
    auto* placeLabel = new QLabel(GetLocalizedQString(kGeTextPlaceGraphicElements), this);
    // Fills anchors as well, so it has to run before the handler is given the dictionary.
    QComboBox* objectAnchor = MakeAnchorCombo(this, anchors);
    pane->AddHandler(new GalvPopupHandler<int32_t>(objectAnchorKey, objectAnchor, anchors));
    auto* relativeLabel = new QLabel(GetLocalizedQString(kGeTextRelativeToThe), this);
    QComboBox* regionAnchor = MakeAnchorCombo(this, anchors);
    pane->AddHandler(new GalvPopupHandler<int32_t>(regionAnchorKey, regionAnchor, anchors));
    auto* regionLabel = new QLabel(GetLocalizedQString(kGeTextOfTheRegion), this);

    auto* placeRow = new QHBoxLayout();
    placeRow->addSpacing(15);
    placeRow->addWidget(placeLabel);
    placeRow->addWidget(objectAnchor);
    placeRow->addStretch();
    column->addLayout(placeRow);
    auto* relativeRow = new QHBoxLayout();
    relativeRow->addSpacing(15);
    relativeRow->addWidget(relativeLabel);
    relativeRow->addWidget(regionAnchor);
    relativeRow->addWidget(regionLabel);
    relativeRow->addStretch();
    column->addLayout(relativeRow);
    // Takes up the spare height, which keeps the rows at the top of the page.
    column->addStretch(1);

    // Made last because it needs all five controls to exist. The labels are included so that they
    // follow the check box together with their combo boxes.
    if (enable) {
        auto* connector = new GalvCheckPaneConnector(this, enable);
        connector->AddPanes({placeLabel, objectAnchor, relativeLabel, regionAnchor, regionLabel});
    }
    style()->polish(this);
}

GMOvAddGraphicElementsPositionTab::~GMOvAddGraphicElementsPositionTab() = default;
