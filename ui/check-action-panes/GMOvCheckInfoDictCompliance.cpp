/*
 * Offers a two-row popup under a heading and ties it to the visitor's InfoDictCompliance setting.
 * All the work is in the constructor: it fills the popup, lays the pane out and registers a
 * handler that translates between popup rows and stored modes. The pane keeps no pointer of its
 * own, as the popup belongs to it as a Qt child.
 */
#include "ui/check-action-panes/GMOvCheckInfoDictCompliance.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckInfoDictHeading = 5300555;
constexpr int32_t kCheckInfoDictPDF20 = 5300532;
constexpr int32_t kCheckInfoDictPDFX6 = 5300533;

} // namespace

GMOvCheckInfoDictCompliance::GMOvCheckInfoDictCompliance(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* compliance = new QComboBox(this);
    compliance->setObjectName(QStringLiteral("InfoDictCompliance"));
    compliance->addItem(GetLocalizedQString(kCheckInfoDictPDF20));
    compliance->addItem(GetLocalizedQString(kCheckInfoDictPDFX6));

    // The heading stands above the popup.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckInfoDictHeading), this));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(compliance);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    // Only the two standards a check can hold a file to: PDF 2.0 (1) and PDF/X-6 (2).
    GDict<int32_t, GADocParams::WriteInfoDict> modes;
    // The keys are popup rows, so they have to follow the order of the addItem calls above: row 0
    // goes with mode 1, row 1 with mode 2.
    modes.Set(0, GADocParams::WriteInfoDict(1));
    modes.Set(1, GADocParams::WriteInfoDict(2));
    AddHandler(new GalvPopupHandler<GADocParams::WriteInfoDict>(GBuffer("InfoDictCompliance"),
                                                                compliance, modes));
}

GMOvCheckInfoDictCompliance::~GMOvCheckInfoDictCompliance() = default;
