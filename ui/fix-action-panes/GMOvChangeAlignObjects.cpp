/*
 * Builds a pane with two popups, one for the operation and one for what the objects are aligned
 * against, and ties each to a setting of the visitor. The constructor fills a popup and, beside
 * it, a dictionary from item index to stored value, then gives both to a handler. The dictionary
 * has to be filled in step with the popup, since its keys are the item indexes.
 */
#include "ui/fix-action-panes/GMOvChangeAlignObjects.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/geometry/GOVChangeAlignObjects.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace {

constexpr int32_t kAlignObjectsAlignText = 5300702;
constexpr int32_t kAlignObjectsAlignToText = 5300700;
constexpr int32_t kAlignObjectsSelectionText = 5300701;
// "media box" and the four boxes after it.
constexpr int32_t kAlignObjectsFirstBoxText = 471007;
constexpr int32_t kAlignObjectsFirstOptionText = 474050;

// The operations in list order; after the sixth and the twelfth comes a separator.
const char* const kAlignObjectsPictures[] = {
    "GMOv_align_top_Small.png",   "GMOv_align_vcentre_Small.png", "GMOv_align_bottom_Small.png",
    "GMOv_align_left_Small.png",  "GMOv_align_hcentre_Small.png", "GMOv_align_right_Small.png",
    "GMOv_dist_top_Small.png",    "GMOv_dist_vcentre_Small.png",  "GMOv_dist_bottom_Small.png",
    "GMOv_dist_left_Small.png",   "GMOv_dist_hcentre_Small.png",  "GMOv_dist_right_Small.png",
    "GMOv_dist_vspace_Small.png", "GMOv_dist_hspace_Small.png",
};

} // namespace

GMOvChangeAlignObjects::GMOvChangeAlignObjects(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* operation = new QComboBox(this);
    GDict<int32_t, GOVChangeAlignObjects::AlignOption> options;
    for (int32_t value = 0; value < 14; ++value) {
        if (value == 6 || value == 12)
            operation->insertSeparator(operation->count());
        // The key is read before addItem, so it is the index the new item will get. Separators
        // take an index of their own: operation 5 is item 5, but operation 6 is item 7 and
        // operation 12 is item 14.
        options.Set(operation->count(), GOVChangeAlignObjects::AlignOption(value));
        operation->addItem(GetArtworkIcon(QString::fromLatin1(kAlignObjectsPictures[value])),
                           GetLocalizedQString(kAlignObjectsFirstOptionText + value));
    }
    operation->adjustSize();
    // The icon's width is added to the content width, so that the text still fits beside the
    // picture.
    operation->setMinimumWidth(operation->iconSize().width() + GetComboBoxContentWidth(operation));
    AddHandler(new GalvPopupHandler<GOVChangeAlignObjects::AlignOption>(GBuffer("AlignOption"),
                                                                        operation, options));

    auto* reference = new QComboBox(this);
    reference->addItem(GetLocalizedQString(kAlignObjectsSelectionText));
    GDict<int32_t, int32_t> boxes;
    // Item 0, the selection, stores 0; a box item stores its own index, so the third box is item 3
    // and stores 3.
    boxes.Set(0, 0);
    for (int32_t box = 1; box <= 5; ++box) {
        reference->addItem(GetLocalizedQString(kAlignObjectsFirstBoxText + box - 1));
        boxes.Set(box, box);
    }
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("AlignTo"), reference, boxes));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kAlignObjectsAlignText), this), 0, 0);
    grid->addWidget(operation, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kAlignObjectsAlignToText), this), 1, 0);
    grid->addWidget(reference, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

GMOvChangeAlignObjects::~GMOvChangeAlignObjects() = default;
