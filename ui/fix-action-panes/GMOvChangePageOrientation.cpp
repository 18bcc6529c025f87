/*
 * Builds a pane of two combo boxes and a check box and ties them to the visitor settings
 * WantedOrientation, OnlyIfPagesDiffer and ReferenceBox. The constructor does the whole job: it
 * fills the widgets, lays them out and then passes one handler per setting to AddHandler. Each
 * combo box is linked to its stored values by item index through a GDict, so the order of the
 * items and the keys of the map have to stay in step.
 */
#include "ui/fix-action-panes/GMOvChangePageOrientation.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeOrientationLeadText = 405370;
constexpr int32_t kChangeOrientationOnlyIfDifferText = 471022;
constexpr int32_t kChangeOrientationBoxText = 473402;
// "media box" ... "bleed box".
constexpr int32_t kChangeOrientationFirstBoxText = 471007;
// The items "portrait", "landscape", "the most prevalent orientation" and the orientation each
// stores.
const struct {
    // The text ids skip 405363, so they cannot be had by counting up from the first one.
    int32_t text;
    int32_t value;
} kChangeOrientationItems[] = {{405361, 567}, {405362, 568}, {405364, 569}};

} // namespace

GMOvChangePageOrientation::GMOvChangePageOrientation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* orientation = new QComboBox(this);
    GDict<int32_t, int32_t> orientations;
    for (const auto& item : kChangeOrientationItems) {
        // The count is read before the item is added, so it is the index that item is about to
        // get: 0 stores 567, 1 stores 568 and 2 stores 569. With the two lines swapped the keys
        // would be 1 to 3.
        orientations.Set(orientation->count(), item.value);
        orientation->addItem(GetLocalizedQString(item.text));
    }
    auto* onlyIfDiffer =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeOrientationOnlyIfDifferText), this);
    auto* box = new QComboBox(this);
    box->addItems(GetLocalizedQStringList(kChangeOrientationFirstBoxText));

    auto* wantedRow = new QHBoxLayout;
    wantedRow->addWidget(new QLabel(GetLocalizedQString(kChangeOrientationLeadText), this));
    wantedRow->addWidget(orientation);
    wantedRow->addStretch(1);
    auto* wanted = new QVBoxLayout;
    wanted->addLayout(wantedRow);
    wanted->addWidget(onlyIfDiffer);
    wanted->addStretch(1);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(new QLabel(GetLocalizedQString(kChangeOrientationBoxText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(wanted);
    column->addLayout(boxRow);
    column->addStretch(1);

    // Item i is page box i + 1: media, crop, art, trim, bleed.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The bound has to match the number of names loaded into the combo box, because an item past
    // index 4 would have no entry here.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("WantedOrientation"), orientation, orientations));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyIfPagesDiffer"), onlyIfDiffer));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), box, boxes));
}

GMOvChangePageOrientation::~GMOvChangePageOrientation() = default;
