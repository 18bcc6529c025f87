/*
 * Builds a pane of two labelled popups, which the handlers tie to the settings "Purpose" and
 * "SpotcolorBehaviour". A table of text and value pairs describes each popup; ApplyTransferPopup
 * turns a table into items and, in the same pass, into the dictionary from item index to value
 * that the handler is given.
 */
#include "ui/fix-action-panes/GMOvChangeApplyTranferFunc.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

struct ApplyTransferItem {
    int32_t text;
    int32_t value;
};

// Object kinds as bits: paths 1024, text 16384, images 32768, the three together 50176.
constexpr ApplyTransferItem kPurposeItems[] = {
    {405431, 1024}, {405432, 16384}, {405433, 32768}, {405434, 50176}};
constexpr ApplyTransferItem kSpotItems[] = {{405441, 0}, {405442, 1}, {405443, 2}};

// Taking the table by reference lets the compiler deduce its length N, so a row added to a table
// needs no other change here.
template <size_t N>
QComboBox* ApplyTransferPopup(QWidget* pane, const ApplyTransferItem (&items)[N],
                              GDict<int32_t, int32_t>& values) {
    auto* popup = new QComboBox(pane);
    for (const ApplyTransferItem& item : items) {
        // Set runs before addItem, while count() is still the new item's index: the images row
        // becomes item 2 with value 32768.
        values.Set(popup->count(), item.value);
        popup->addItem(GetLocalizedQString(item.text));
    }
    return popup;
}

} // namespace

GMOvChangeApplyTranferFunc::GMOvChangeApplyTranferFunc(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    GDict<int32_t, int32_t> purposes;
    QComboBox* purpose = ApplyTransferPopup(this, kPurposeItems, purposes);
    purpose->setObjectName(QStringLiteral("Purpose"));
    GDict<int32_t, int32_t> behaviours;
    QComboBox* spot = ApplyTransferPopup(this, kSpotItems, behaviours);
    spot->setObjectName(QStringLiteral("SpotcolorBehaviour"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(GetLocalizedQString(405439), this), 0, 0);
    grid->addWidget(purpose, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(405440), this), 1, 0);
    grid->addWidget(spot, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), purpose, purposes));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SpotcolorBehaviour"), spot, behaviours));
}

GMOvChangeApplyTranferFunc::~GMOvChangeApplyTranferFunc() = default;
