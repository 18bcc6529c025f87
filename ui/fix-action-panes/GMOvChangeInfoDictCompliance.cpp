#include "ui/fix-action-panes/GMOvChangeInfoDictCompliance.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeInfoDictHeading = 5300530;
// "PDF 1.7", "PDF 2.0", "PDF/X-6", "Current document version", "None (leave it unchanged)".
constexpr int32_t kChangeInfoDictModes = 5300531;
constexpr int32_t kChangeInfoDictModeCount = 5;

} // namespace

GMOvChangeInfoDictCompliance::GMOvChangeInfoDictCompliance(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* compliance = new QComboBox(this);
    compliance->setObjectName(QStringLiteral("InfoDictCompliance"));
    for (int32_t i = 0; i < kChangeInfoDictModeCount; ++i)
        compliance->addItem(GetLocalizedQString(kChangeInfoDictModes + i));

    // The heading stands above the popup.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kChangeInfoDictHeading), this));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(compliance);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    // Item i stands for policy i.
    GDict<int32_t, GADocParams::WriteInfoDict> modes;
    for (int32_t i = 0; i < kChangeInfoDictModeCount; ++i)
        modes.Set(i, GADocParams::WriteInfoDict(i));
    AddHandler(new GalvPopupHandler<GADocParams::WriteInfoDict>(GBuffer("InfoDictCompliance"),
                                                                compliance, modes));
}

GMOvChangeInfoDictCompliance::~GMOvChangeInfoDictCompliance() = default;
