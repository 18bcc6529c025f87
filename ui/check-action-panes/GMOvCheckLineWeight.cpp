/*
 * Builds a one-line pane that reads as bound, connecting text and width, and ties its two controls
 * to the visitor's Operator and LineWidth settings. The constructor creates and places the
 * controls, then registers a handler for each; the getters only give out the pointers.
 */
#include "ui/check-action-panes/GMOvCheckLineWeight.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A string list whose entries become the popup rows. The value map covers two rows, so the list
// and the map must change together.
constexpr int32_t kBoundTexts = 472110;
constexpr int32_t kMiddleText = 492372;
constexpr int kWidthFieldWidth = 80;

} // namespace

GMOvCheckLineWeight::GMOvCheckLineWeight(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mBound = new QComboBox(this);
    // The object names of both controls equal the setting keys used for their handlers below.
    mBound->setObjectName(QStringLiteral("Operator"));
    mBound->addItems(GetLocalizedQStringList(kBoundTexts));
    mWidth = new GvvUnitSpinBoxWithVariable(this);
    mWidth->setObjectName(QStringLiteral("LineWidth"));
    mWidth->setFixedWidth(kWidthFieldWidth);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mBound);
    row->addWidget(new QLabel(GetLocalizedQString(kMiddleText), this));
    row->addWidget(mWidth);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "Minimum" stores 1, "Maximum" 2.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), mBound,
                                             MakeIndexValueMap<int32_t>(2, 1)));
    // The floor of 0 is in place before the handler is attached, so the field already refuses
    // negative widths when the handler starts to work with it.
    mWidth->setMinimum(0);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("LineWidth"), mWidth));
}

GMOvCheckLineWeight::~GMOvCheckLineWeight() = default;
