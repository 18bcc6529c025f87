/*
 * Builds a pane with two labelled combo boxes, one for the orientation and one for the page box it
 * is measured on. The constructor fills the combos, derives a map from item index to setting value
 * for each, and hands combo and map to a popup handler. The handlers tie them to the settings
 * "Action" and "ReferenceBox".
 */
#include "ui/select-action-panes/GMOvSelectPageOrientation.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageOrientationLeadText = 473401;
constexpr int32_t kPageOrientationBoxText = 473402;
constexpr int32_t kPageOrientationChoices = 473403; // "portrait" ... "equal for all pages"
constexpr int32_t kPageOrientationBoxes = 471007;   // "media box" ... "bleed box"

QHBoxLayout* PageOrientationRow(QWidget* pane, int32_t text, QComboBox* combo) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(text), pane));
    row->addWidget(combo);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvSelectPageOrientation::GMOvSelectPageOrientation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mOrientation = new QComboBox(this);
    mOrientation->setObjectName(QStringLiteral("Action"));
    mOrientation->addItems(GetLocalizedQStringList(kPageOrientationChoices));
    mReferenceBox = new QComboBox(this);
    mReferenceBox->setObjectName(QStringLiteral("ReferenceBox"));
    mReferenceBox->addItems(GetLocalizedQStringList(kPageOrientationBoxes));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(PageOrientationRow(this, kPageOrientationLeadText, mOrientation));
    column->addLayout(PageOrientationRow(this, kPageOrientationBoxText, mReferenceBox));
    column->addStretch(1);

    // Item i is choice i; box item i is page box i + 1.
    GDict<int32_t, int32_t> choices;
    // The map covers as many items as the combo holds at this point, so the texts have to be added
    // before it is built.
    MakeIndexValueMap(choices, mOrientation->count(), 0);
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The first item gives page box value 1 and the second 2, so no item stands for value 0. The
    // box texts must keep the order of the enum.
    for (int32_t i = 0; i < mReferenceBox->count(); ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Action"), mOrientation, choices));
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), mReferenceBox, boxes));
}

GMOvSelectPageOrientation::~GMOvSelectPageOrientation() = default;
