#include "ui/select-action-panes/GMOvSelectThinObject.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGMOvSelectThinObjectWidthOf = 473786;
// "Stroke" (0) and "Filled rectangle" (1).
constexpr int32_t kGMOvSelectThinObjectStroke = 473782;
constexpr int32_t kGMOvSelectThinObjectFilledRectangle = 473783;
constexpr int32_t kGMOvSelectThinObjectLimit = 494082;
constexpr int32_t kGMOvSelectThinObjectCombined = 473784;

QHBoxLayout* GMOvSelectThinObjectRow(QWidget* pane, int32_t labelId, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvSelectThinObject::GMOvSelectThinObject(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->setObjectName(QStringLiteral("ThinObjectType"));
    type->insertItem(0, QIcon(), GetLocalizedQString(kGMOvSelectThinObjectStroke), QVariant());
    type->insertItem(1, QIcon(), GetLocalizedQString(kGMOvSelectThinObjectFilledRectangle),
                     QVariant());
    auto* width = new GvvUnitSpinBoxWithVariable(this);
    width->setObjectName(QStringLiteral("RefVisualWidth"));
    width->setFixedWidth(80);
    width->setMinimum(0);
    auto* combined =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kGMOvSelectThinObjectCombined), this);
    combined->setObjectName(QStringLiteral("AllowCombined"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(GMOvSelectThinObjectRow(this, kGMOvSelectThinObjectWidthOf, type));
    column->addLayout(GMOvSelectThinObjectRow(this, kGMOvSelectThinObjectLimit, width));
    column->addWidget(combined);
    column->addStretch(1);

    GDict<int32_t, int32_t> types;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ThinObjectType"), type,
                                             MakeIndexValueMap(types, 2, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowCombined"), combined));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RefVisualWidth"), width));
}

GMOvSelectThinObject::~GMOvSelectThinObject() = default;
