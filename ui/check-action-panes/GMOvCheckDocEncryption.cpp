/*
 * Builds the security check's pane: a must or must-not popup, the encryption popup and a line for
 * the handler name. The table of encryption items supplies both the popup's texts and its stored
 * values, so the two can't drift apart. The choice of encryption also drives
 * PopupMenu0SelectionChanged, which shows or hides the name line.
 */
#include "ui/check-action-panes/GMOvCheckDocEncryption.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kDocumentSecurityText = 472230;
constexpr int32_t kMustBeTexts[] = {472231, 472232};
constexpr int32_t kHandlerNameText = 5300870;
constexpr int kHandlerNameWidth = 120;
// The item that names a custom security handler.
constexpr int kCustomEncryptionItem = 6;

// One row of the encryption popup: the text shown and the value stored. They are kept as a pair
// because the values don't follow the item order; item 3, for example, stores 8.
struct EncryptionItem {
    int32_t textId;
    int32_t value;
};

// In item order; the stored value 7 has no item.
const EncryptionItem kEncryptionItems[] = {
    {472202, 0},   {5300860, 1},  {5300861, 2}, {5300862, 8}, {5300863, 10},
    {5300864, 12}, {472207, 3},   {5300865, 4}, {5300866, 5}, {5300867, 9},
    {5300868, 11}, {5300869, 13}, {472212, 6},
};

} // namespace

GMOvCheckDocEncryption::GMOvCheckDocEncryption(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* mustBe = new QComboBox(this);
    for (int32_t id : kMustBeTexts)
        mustBe->addItem(GetLocalizedQString(id));
    mEncryption = new QComboBox(this);
    for (const EncryptionItem& item : kEncryptionItems)
        mEncryption->addItem(GetLocalizedQString(item.textId));
    mHandlerNameLabel = new QLabel(GetLocalizedQString(kHandlerNameText), this);
    mHandlerName = new GvvLineEditWithVariable(this);
    mHandlerName->setFixedWidth(kHandlerNameWidth);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(GetLocalizedQString(kDocumentSecurityText), this));
    line->addWidget(mustBe);
    line->addWidget(mEncryption);
    line->addStretch(1);
    auto* nameLine = new QHBoxLayout;
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->addWidget(mHandlerNameLabel);
    nameLine->addWidget(mHandlerName);
    nameLine->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(line);
    column->addLayout(nameLine);
    column->addStretch(1);

    GDict<int32_t, int32_t> types(5);
    // Uses the same index as the loop that added the texts, so a row inserted in the table moves
    // text and value together. kCustomEncryptionItem is a position too and has to be adjusted by
    // hand.
    for (int32_t i = 0; i < int32_t(std::size(kEncryptionItems)); ++i)
        types.Set(i, kEncryptionItems[i].value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReqEncryptionType"), mEncryption, types));
    AddHandler(new GalvDataEntryHandler(GBuffer("ReqEncryptionName"), mHandlerName));
    GDict<int32_t, bool> mustBeValues;
    // The inverted map gives the first item true and the second false, so kMustBeTexts has to list
    // the positive wording first.
    AddHandler(new GalvPopupHandler<bool>(GBuffer("MustBeOption"), mustBe,
                                          MakeIndexBoolMapInverted(mustBeValues)));

    // Sets the visibility for the item already current, which the signal connected next won't
    // report.
    PopupMenu0SelectionChanged(mEncryption->currentIndex());
    connect(mEncryption, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu0SelectionChanged(int)));
}

GMOvCheckDocEncryption::~GMOvCheckDocEncryption() = default;

// Follows mEncryption and not the must-be popup. inIndex is an item position, not a stored value:
// item 6 stores 3, while 6 is what the last item, 12, stores. No selection arrives as -1 and hides
// the name. Hiding doesn't clear the field, so a typed name is still there when the item is chosen
// again.
void GMOvCheckDocEncryption::PopupMenu0SelectionChanged(int inIndex) {
    const bool custom = inIndex == kCustomEncryptionItem;
    mHandlerNameLabel->setVisible(custom);
    mHandlerName->setVisible(custom);
}
