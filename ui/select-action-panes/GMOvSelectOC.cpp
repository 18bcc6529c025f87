#include "ui/select-action-panes/GMOvSelectOC.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectContentText = 494191;
// "optional", "not optional", "by default visible", "by default invisible", "visible",
// "invisible".
constexpr int32_t kFirstStateText = 494192;
constexpr int32_t kStateCount = 6;

} // namespace

GMOvSelectOC::GMOvSelectOC(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mSelectType = new QComboBox(this);
    for (int32_t i = 0; i < kStateCount; ++i)
        mSelectType->insertItem(mSelectType->count(), GetLocalizedQString(kFirstStateText + i));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectContentText), this));
    row->addWidget(mSelectType);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Item i stores 2 to the power i.
    GDict<int32_t, int32_t> states(5);
    for (int32_t i = 0; i < kStateCount; ++i)
        states.Set(i, int32_t(1) << i);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SelectType"), mSelectType, states));
}

GMOvSelectOC::~GMOvSelectOC() = default;
