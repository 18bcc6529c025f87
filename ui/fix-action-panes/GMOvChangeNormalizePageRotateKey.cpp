/*
 * Builds a pane with three radio buttons for the method and a combo box for the page box. The
 * constructor fills one map from buttons to method indexes and another from combo box items to
 * page box values, then hands each map with its setting key to a handler. The class has no slots
 * of its own.
 */
#include "ui/fix-action-panes/GMOvChangeNormalizePageRotateKey.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNormalizeRotateBoxText = 473402;
// "media box" ... "bleed box".
constexpr int32_t kNormalizeRotateFirstBoxText = 471007;
constexpr int kNormalizeRotateIndent = 15;
// The methods in their order, each storing its index: flatten, by orientation, remove.
constexpr int32_t kNormalizeRotateMethodTexts[] = {473390, 473391, 473392};

} // namespace

GMOvChangeNormalizePageRotateKey::GMOvChangeNormalizePageRotateKey(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QRadioButton* methods[3] = {};
    // The stored value is the loop index, so the order of the text table fixes the meaning of
    // saved settings: the third button stores 2.
    GDict<QAbstractButton*, int32_t> values;
    for (int32_t i = 0; i < 3; ++i) {
        methods[i] = new QRadioButton(GetLocalizedQString(kNormalizeRotateMethodTexts[i]), this);
        methods[i]->setObjectName(QStringLiteral("NormalizeMethod#") + QString::number(i));
        values.Set(methods[i], i);
    }
    auto* box = new QComboBox(this);
    // One text id yields the whole list of items, and its order must match the map built below.
    box->addItems(GetLocalizedQStringList(kNormalizeRotateFirstBoxText));

    // Indented under the by-orientation choice, enabled whichever method is chosen.
    auto* boxRow = new QHBoxLayout;
    boxRow->addSpacing(kNormalizeRotateIndent);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kNormalizeRotateBoxText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(methods[0]);
    column->addWidget(methods[1]);
    column->addLayout(boxRow);
    column->addWidget(methods[2]);
    column->addStretch(1);

    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("NormalizeMethod"), values));
    // Item i is page box i + 1: media, crop, art, trim, bleed.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The cast relies on the enumerators running from 1 to 5 in the order of the items: item 0
    // becomes 1 and item 4 becomes 5.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), box, boxes));
}

GMOvChangeNormalizePageRotateKey::~GMOvChangeNormalizePageRotateKey() = default;
