/*
 * Builds a one-row pane, a label and a popup with the document's data formats, and ties the popup
 * to the DocDataFormat setting. The texts come from a list, so its order has to agree with the
 * value map.
 */
#include "ui/check-action-panes/GMOvCheckDocDataFormat.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDataFormatText = 471880;
constexpr int32_t kDataFormatTexts = 471881;

} // namespace

GMOvCheckDocDataFormat::GMOvCheckDocDataFormat(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mDataFormat = new QComboBox(this);
    mDataFormat->setObjectName(QStringLiteral("DocDataFormat"));
    mDataFormat->addItems(GetLocalizedQStringList(kDataFormatTexts));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kDataFormatText), this));
    row->addWidget(mDataFormat);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "ASCII" stores 2, "Binary" 1.
    GDict<int32_t, int32_t> formats;
    // The map runs backwards: it has two items, starts at 2 and steps by -1, so item 0 stores 2
    // and item 1 stores 2 - 1 = 1. Swapping the texts would swap the formats stored.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DocDataFormat"), mDataFormat,
                                             MakeIndexValueMap(formats, 2, 2, -1)));
}

GMOvCheckDocDataFormat::~GMOvCheckDocDataFormat() = default;
