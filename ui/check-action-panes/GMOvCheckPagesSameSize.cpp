/*
 * Shows one popup of five page boxes and binds it to the "BoxType" setting. Items and stored
 * values are set up in two separate loops that both run over 0 to 4, so a change to the number or
 * order of boxes has to be made in both. The popup is kept in a member so that the header's getter
 * can return it.
 */
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageSizeDefinedByText = 473980;
// "media box" ... "bleed box", one text each.
constexpr int32_t kSameSizeFirstBoxText = 471007;

} // namespace

GMOvCheckPagesSameSize::GMOvCheckPagesSameSize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Has the pane as its parent from the start, so Qt deletes it with the pane.
    mBoxType = new QComboBox(this);
    mBoxType->setObjectName(QStringLiteral("BoxType"));
    for (int32_t i = 0; i < 5; ++i)
        mBoxType->insertItem(mBoxType->count(), GetLocalizedQString(kSameSizeFirstBoxText + i));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kPageSizeDefinedByText), this));
    row->addWidget(mBoxType);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Item i is page box i + 1: media, crop, art, trim, bleed.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Item 3, for example, stores 4, the trim box.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("BoxType"), mBoxType, boxes));
}

GMOvCheckPagesSameSize::~GMOvCheckPagesSameSize() = default;
