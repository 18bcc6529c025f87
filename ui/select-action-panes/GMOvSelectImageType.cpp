/*
 * Offers the image types in one popup and binds it to the visitor setting ImageType. The
 * constructor builds the popup and adds a handler with an index map, which links popup and setting
 * without any slot here.
 */
#include "ui/select-action-panes/GMOvSelectImageType.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectImageTypeLead = 451310;
// "1-Bit", "grayscale", "color", "stencil mask", "indexed", storing 1 to 5.
constexpr int32_t kSelectImageTypeItems = 441000;

} // namespace

GMOvSelectImageType::GMOvSelectImageType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->addItems(GetLocalizedQStringList(kSelectImageTypeItems));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(kSelectImageTypeLead), this));
    row->addWidget(type);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // The map takes its size from the popup, so the items must be added before this point. It
    // starts at 1: the first item, 1-Bit, stores 1 and the fifth, indexed, stores 5.
    GDict<int32_t, int32_t> types;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ImageType"), type,
                                             MakeIndexValueMap(types, type->count(), 1)));
}

GMOvSelectImageType::~GMOvSelectImageType() = default;
