#include "ui/select-action-panes/GMOvSelectSpotSuffix.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSpotSuffixPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectSpotSuffixLabel = 492538;

} // namespace

GMOvSelectSpotSuffix::GMOvSelectSpotSuffix(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    GDict<int32_t, int32_t> values;
    QComboBox* suffix = NewSpotSuffixPopup(this, values);
    auto* row = new QHBoxLayout;
    row->addWidget(suffix);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectSpotSuffixLabel), this));
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Suffix"), suffix, values));
}

GMOvSelectSpotSuffix::~GMOvSelectSpotSuffix() = default;
