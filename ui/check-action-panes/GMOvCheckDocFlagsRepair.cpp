/*
 * Builds a one-row pane that reads as a sentence about opening the document, with a popup between
 * two labels, and ties the popup to the boolean State setting.
 */
#include "ui/check-action-panes/GMOvCheckDocFlagsRepair.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRepairDocumentText = 471950;
constexpr int32_t kRepairStateTexts = 471951;
constexpr int32_t kRepairWhenOpeningText = 471955;

} // namespace

GMOvCheckDocFlagsRepair::GMOvCheckDocFlagsRepair(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mState = new QComboBox(this);
    mState->setObjectName(QStringLiteral("State"));
    // Both texts come from one list, so its order is part of the rule: the first entry becomes
    // item 0 and stores true, the second item 1 and stores false.
    mState->addItems(GetLocalizedQStringList(kRepairStateTexts));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kRepairDocumentText), this));
    row->addWidget(mState);
    row->addWidget(new QLabel(GetLocalizedQString(kRepairWhenOpeningText), this));
    // Takes the spare width, so that the labels and the popup stay together as one sentence.
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "needs" stores true, "doesn't need" false.
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("State"), mState, MakeIndexBoolMapInverted(states)));
}

GMOvCheckDocFlagsRepair::~GMOvCheckDocFlagsRepair() = default;
