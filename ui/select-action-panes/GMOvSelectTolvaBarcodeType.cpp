#include "ui/select-action-panes/GMOvSelectTolvaBarcodeType.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectTolvaBarcodeTypeLabel = 5204220;

} // namespace

void AddTolvaBarcodeTypeItems(QComboBox* comboBox, GDict<int32_t, int32_t>& values) {
    for (const auto& entry : GOTolvaBarcodeSupport::TypeNames()) {
        values.Set(comboBox->count(), entry.first);
        comboBox->addItem(QString::fromUtf8(entry.second));
    }
}

void BuildTolvaBarcodeTypeRow(GMOvVisitorPane* pane, int32_t labelId) {
    auto* types = new QComboBox(pane);
    GDict<int32_t, int32_t> values;
    AddTolvaBarcodeTypeItems(types, values);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(types);
    row->addStretch(0);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("BarcodeType"), types, values));
}

GMOvSelectTolvaBarcodeType::GMOvSelectTolvaBarcodeType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildTolvaBarcodeTypeRow(this, kSelectTolvaBarcodeTypeLabel);
}

GMOvSelectTolvaBarcodeType::~GMOvSelectTolvaBarcodeType() = default;
