/*
 * Builds a pane with an explanation, a popup for how objects must lie to the contour, and a check
 * box with a length for the gaps to ignore. The constructor creates and lays out the widgets, ties
 * the gap length to its check box through a connector, and binds the three inputs to HitType,
 * IgnoreGaps and MaxGapSize. The handlers take over from there, so the class has no slots.
 */
#include "ui/select-action-panes/GMOvSelectInContour.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kInContourExplanation = 5204060;
constexpr int32_t kInContourSelectText = 5204061;
// The position in this array becomes the stored hit type, so reordering the texts would change the
// meaning of stored settings.
constexpr int32_t kInContourHitTypes[5] = {5204062, 5204063, 5204064, 5204065, 5204066};
constexpr int32_t kInContourIgnoreGapsText = 5204070;

} // namespace

GMOvSelectInContour::GMOvSelectInContour(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kInContourExplanation), this);
    // The explanation may run over several lines instead of forcing the pane to the width of its
    // text.
    explanation->setWordWrap(true);
    explanation->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    explanation->setAlignment(Qt::AlignTop);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* hitType = new QComboBox(this);
    for (int32_t text : kInContourHitTypes)
        hitType->addItem(GetLocalizedQString(text));
    auto* ignoreGaps =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kInContourIgnoreGapsText), this);
    auto* gapSize = new GvvUnitSpinBoxWithVariable(this);
    // A gap has no negative length, so the field stops at zero.
    gapSize->setMinimum(0);

    auto* hitRow = new QHBoxLayout;
    hitRow->setContentsMargins(0, 0, 0, 0);
    hitRow->addWidget(new QLabel(GetLocalizedQString(kInContourSelectText), this));
    hitRow->addWidget(hitType);
    hitRow->addStretch(0);
    auto* gapRow = new QHBoxLayout;
    gapRow->setContentsMargins(0, 0, 0, 0);
    gapRow->addWidget(ignoreGaps);
    gapRow->addWidget(gapSize);
    gapRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addWidget(line);
    column->addLayout(hitRow);
    column->addLayout(gapRow);
    column->addStretch(0);

    // The connector works on the check box and the length field alone; the settings of both are
    // bound separately by the handlers below.
    auto* connector = new GalvCheckPaneConnector(this, ignoreGaps);
    connector->AddPane(gapSize);
    // Five entries starting at 0, so index and stored value are equal, 0 to 4. The count must
    // agree with the length of kInContourHitTypes.
    GDict<int32_t, int32_t> hits;
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("HitType"), hitType, MakeIndexValueMap(hits, 5, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreGaps"), ignoreGaps));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MaxGapSize"), gapSize));
}

GMOvSelectInContour::~GMOvSelectInContour() = default;
