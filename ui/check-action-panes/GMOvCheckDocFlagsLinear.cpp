/*
 * Builds a one-row pane that reads as a sentence, with a popup between two labels, and ties the
 * popup to the boolean State setting. The handler works by item position, so the order in which
 * the two texts are added decides what is stored.
 */
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLinearDocumentText = 471961;
constexpr int32_t kLinearMustBeText = 471958;
constexpr int32_t kLinearMustNotBeText = 471959;
constexpr int32_t kLinearOptimizedText = 471960;

} // namespace

GMOvCheckDocFlagsLinear::GMOvCheckDocFlagsLinear(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mState = new QComboBox(this);
    mState->setObjectName(QStringLiteral("State"));
    // Inserting at count() appends, which makes "must be" item 0 and "must not be" item 1, the
    // order the inverted map below relies on.
    mState->insertItem(mState->count(), GetLocalizedQString(kLinearMustBeText));
    mState->insertItem(mState->count(), GetLocalizedQString(kLinearMustNotBeText));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kLinearDocumentText), this));
    row->addWidget(mState);
    row->addWidget(new QLabel(GetLocalizedQString(kLinearOptimizedText), this));
    row->addStretch(1);
    // The column is the pane's own layout; its closing stretch keeps the row at the top when the
    // pane is taller.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "must be" stores true, "must not be" false.
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("State"), mState, MakeIndexBoolMapInverted(states)));
}

GMOvCheckDocFlagsLinear::~GMOvCheckDocFlagsLinear() = default;
