#include "ui/fix-action-panes/GMOvChangeRotPageCont.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRotPageContLeadText = 410117;
constexpr int32_t kRotPageContOfTheText = 471258;
constexpr int32_t kRotPageContAngleText = 470930;
constexpr int32_t kRotPageContUnitText = 410517;
constexpr int32_t kRotPageContRotation = 410667;

QHBoxLayout* RotPageContRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    return row;
}

} // namespace

GMOvChangeRotPageCont::GMOvChangeRotPageCont(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* anchor = new QComboBox(this);
    FillAnchorPointCombo(anchor);
    auto* box = new QComboBox(this);
    auto* angle = new GvvLineEditWithVariable(this);
    angle->setFixedWidth(80);
    angle->setValidator(new GQUIDoubleValidator(-1e37, 1e37, 1, angle));
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kRotPageContRotation), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* lead = RotPageContRow(column);
    lead->addWidget(new QLabel(GetLocalizedQString(kRotPageContLeadText), this));
    lead->addWidget(anchor);
    lead->addStretch(0);
    QHBoxLayout* boxRow = RotPageContRow(column);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kRotPageContOfTheText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(0);
    QHBoxLayout* angleRow = RotPageContRow(column);
    angleRow->addWidget(new QLabel(GetLocalizedQString(kRotPageContAngleText), this));
    angleRow->addWidget(angle);
    angleRow->addWidget(new QLabel(GetLocalizedQString(kRotPageContUnitText), this));
    angleRow->addStretch(0);
    column->addWidget(rotation);
    column->addStretch(1);

    GDict<int32_t, int32_t> anchors;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReferenceCorner"), anchor,
                                             MakeAnchorPointMap(anchors)));
    FillTransformOrderBoxCombo(box);
    GDict<int32_t, GOPage::PageBoxType> boxes;
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    AddHandler(new GalvDataEntryHandler(GBuffer("TransformX"), angle));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeRotPageCont::~GMOvChangeRotPageCont() = default;
