#include "ui/check-action-panes/GMOvCheckThinObject.h"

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

constexpr int32_t kGMOvCheckThinObjectWidthOf = 5300000;
// "Stroke" (0) and "Filled rectangle" (1).
constexpr int32_t kGMOvCheckThinObjectStroke = 5300001;
constexpr int32_t kGMOvCheckThinObjectFilledRectangle = 5300002;
constexpr int32_t kGMOvCheckThinObjectLimit = 5300004;
constexpr int32_t kGMOvCheckThinObjectCombined = 5300003;

QHBoxLayout* GMOvCheckThinObjectRow(QWidget* pane, int32_t labelId, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvCheckThinObject::GMOvCheckThinObject(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->setObjectName(QStringLiteral("ThinObjectType"));
    type->insertItem(0, QIcon(), GetLocalizedQString(kGMOvCheckThinObjectStroke), QVariant());
    type->insertItem(1, QIcon(), GetLocalizedQString(kGMOvCheckThinObjectFilledRectangle),
                     QVariant());
    auto* width = new GvvUnitSpinBoxWithVariable(this);
    width->setObjectName(QStringLiteral("RefVisualWidth"));
    width->setFixedWidth(80);
    width->setMinimum(0);
    auto* combined =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kGMOvCheckThinObjectCombined), this);
    combined->setObjectName(QStringLiteral("AllowCombined"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(GMOvCheckThinObjectRow(this, kGMOvCheckThinObjectWidthOf, type));
    column->addLayout(GMOvCheckThinObjectRow(this, kGMOvCheckThinObjectLimit, width));
    column->addWidget(combined);
    column->addStretch(1);

    GDict<int32_t, int32_t> types;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ThinObjectType"), type,
                                             MakeIndexValueMap(types, 2, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowCombined"), combined));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RefVisualWidth"), width));
}

GMOvCheckThinObject::~GMOvCheckThinObject() = default;
