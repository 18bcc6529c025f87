/*
 * Builds a one-line pane, read as a sentence, in which one combo picks the split direction and
 * another the page box it is based on. Each combo is filled first and then bound through a map
 * that ties its entries to setting values, so the order of the entries is part of the meaning of
 * what is stored.
 */
#include "ui/fix-action-panes/GMOvChangeSplitPagesInHalf.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSplitPagesCaptionText = 5203530;
constexpr int32_t kSplitPagesBasedOnText = 5203533;
// "horizontally", "vertically", "orientation dependent".
const int32_t kSplitPagesDirectionTexts[] = {5203531, 5203532, 5203534};

} // namespace

GMOvChangeSplitPagesInHalf::GMOvChangeSplitPagesInHalf(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* direction = new QComboBox(this);
    // Each text is inserted at the current count, that is at the end, so the combo keeps the order
    // of the array: index 0 is horizontally, 1 vertically and 2 orientation dependent.
    for (int32_t text : kSplitPagesDirectionTexts)
        direction->insertItem(direction->count(), QIcon(), GetLocalizedQString(text));
    auto* box = new QComboBox(this);
    FillTransformOrderBoxCombo(box);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSplitPagesCaptionText), this));
    row->addWidget(direction);
    row->addWidget(new QLabel(GetLocalizedQString(kSplitPagesBasedOnText), this));
    row->addWidget(box);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    GDict<int32_t, int32_t> directions;
    // The 3 is the number of direction texts. A text added, removed or moved in the array changes
    // what an index stands for, so the map has to be changed along with it.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SplitDirection"), direction,
                                             MakeIndexValueMap(directions, 3, 0)));
}

GMOvChangeSplitPagesInHalf::~GMOvChangeSplitPagesInHalf() = default;
