/*
 * Binds a two-entry combo box to the EmbeddingType key through a popup handler, and places it
 * beside its label above a word-wrapped explanation.
 */
#include "ui/fix-action-panes/GMOvChangeConsolidateFonts.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kConsolidateFontsLabel = 5300560;
// "Subsetting" stores 0, "Embedding" 1.
constexpr int32_t kConsolidateFontsItems[] = {5300561, 5300562};
constexpr int32_t kConsolidateFontsExplanation = 5300563;

} // namespace

GMOvChangeConsolidateFonts::GMOvChangeConsolidateFonts(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* embedding = new QComboBox(this);
    // An item's position is what gets stored, so the order of the texts must not change. The value
    // map below is made for 2 entries counted from 0: the first item gives 0 and the second 1. A
    // further item would need the map's count raised with it.
    for (int32_t text : kConsolidateFontsItems)
        embedding->addItem(GetLocalizedQString(text));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("EmbeddingType"), embedding,
                                             MakeIndexValueMap<int32_t>(2, 0)));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kConsolidateFontsLabel), this));
    row->addWidget(embedding);
    row->addStretch();
    auto* explanation = new QLabel(GetLocalizedQString(kConsolidateFontsExplanation), this);
    explanation->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(explanation);
    column->addStretch();
}

GMOvChangeConsolidateFonts::~GMOvChangeConsolidateFonts() = default;
