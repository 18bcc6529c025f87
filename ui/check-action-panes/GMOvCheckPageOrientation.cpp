/*
 * Builds the pane from two popups, one for the wanted orientation and one for the page box it is
 * judged on, and hands each to a popup handler under its setting name. Each popup is filled in the
 * same loop as the map from item index to stored value, so the two stay in step. All the work is
 * done in the constructor, and the handlers come last, when popups and maps are complete.
 */
#include "ui/check-action-panes/GMOvCheckPageOrientation.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/document/GOVCheckPageOrientation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckOrientationLeadText = 405355;
constexpr int32_t kCheckOrientationBoxText = 473402;
// "media box" ... "bleed box", one text each.
constexpr int32_t kCheckOrientationFirstBoxText = 471007;
// "Portrait", "Landscape", "Same orientation" and the purpose each stores.
const struct {
    int32_t text;
    GOVCheckPageOrientation::CheckAction value;
} kCheckOrientationItems[] = {{405346, GOVCheckPageOrientation::kAllPortrait},
                              {405347, GOVCheckPageOrientation::kAllLandscape},
                              {405348, GOVCheckPageOrientation::kAllSame}};

} // namespace

GMOvCheckPageOrientation::GMOvCheckPageOrientation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Created without a parent: the pane becomes its parent when the row holding it joins the
    // pane's layout.
    auto* purpose = new QComboBox;
    GDict<int32_t, GOVCheckPageOrientation::CheckAction> purposes;
    for (const auto& item : kCheckOrientationItems) {
        // The count is read before the item is added, so it equals the index that item is about to
        // get: 0, then 1, then 2.
        purposes.Set(purpose->count(), item.value);
        purpose->addItem(GetLocalizedQString(item.text));
    }
    auto* box = new QComboBox;
    GDict<int32_t, GOPage::PageBoxType> boxes;
    for (int32_t i = 0; i < 5; ++i) {
        // Item 0 stores box 1 and item 4 stores box 5, so the five consecutive texts must keep the
        // order of the enum.
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
        box->addItem(GetLocalizedQString(kCheckOrientationFirstBoxText + i));
    }

    auto* purposeRow = new QHBoxLayout;
    purposeRow->addWidget(new QLabel(GetLocalizedQString(kCheckOrientationLeadText), this));
    purposeRow->addWidget(purpose);
    purposeRow->addStretch(1);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(new QLabel(GetLocalizedQString(kCheckOrientationBoxText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(purposeRow);
    column->addLayout(boxRow);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<GOVCheckPageOrientation::CheckAction>(GBuffer("Purpose"),
                                                                          purpose, purposes));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), box, boxes));
}

GMOvCheckPageOrientation::~GMOvCheckPageOrientation() = default;
