/*
 * Shows one labelled popup and ties it to the visitor setting "OPIType" through a popup handler.
 * The pane keeps no pointer to the popup, because nothing here needs it once the constructor has
 * ended.
 */
#include "ui/check-action-panes/GMOvCheckOPIType.h"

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

constexpr int32_t kCheckOPITypeLead = 472100;
// "None", "1.3", "2.0", "1.3 or 2.0", storing 0 to 3.
constexpr int32_t kCheckOPITypeItems = 472101;

} // namespace

GMOvCheckOPIType::GMOvCheckOPIType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->addItems(GetLocalizedQStringList(kCheckOPITypeItems));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckOPITypeLead), this));
    row->addWidget(type);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> types;
    // The map takes its size from the popup's count, so the items must have been added before this
    // point. Counting starts at 0: the third item, "2.0", has index 2 and stores 2.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("OPIType"), type,
                                             MakeIndexValueMap(types, type->count(), 0)));
}

GMOvCheckOPIType::~GMOvCheckOPIType() = default;
