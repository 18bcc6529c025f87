/*
 * Builds a single row with a page-box popup between two texts and binds the popup to one integer
 * setting. The choice passed in selects both the item list and the matching range of stored codes,
 * so the two always change together.
 */
#include "ui/check-action-panes/GMOvPageBoxPropsRow.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageBoxPropsRowBoxes = 471008; // crop, art, trim, bleed
constexpr int32_t kPageBoxPropsRowPairs = 405159; // trim and crop, trim and art

} // namespace

void AddPageBoxPropsRow(GMOvVisitorPane* pane, int32_t leadText, GMOvPageBoxPropsChoice choice,
                        int32_t tailText) {
    const bool pairs = choice == kPageBoxPropsBoxPairs;
    // Made without a parent; it becomes a child of the pane once its row is added to the column
    // installed there.
    auto* popup = new QComboBox;
    popup->addItems(GetLocalizedQStringList(pairs ? kPageBoxPropsRowPairs : kPageBoxPropsRowBoxes));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(leadText), pane));
    row->addWidget(popup);
    if (tailText != 0)
        row->addWidget(new QLabel(GetLocalizedQString(tailText), pane));
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> values;
    // The map has to have as many entries as the list has items. Pairs run from 101, so item 1
    // stores 102; single boxes run from 2, so item 3 stores 5.
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBox"), popup,
                                                   pairs ? MakeIndexValueMap(values, 2, 101)
                                                         : MakeIndexValueMap(values, 4, 2)));
}
