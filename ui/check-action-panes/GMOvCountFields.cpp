#include "ui/check-action-panes/GMOvCountFields.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QIcon>

GvvLineEditWithVariable* CreateCountField(QWidget* parent, int fixedWidth) {
    auto* field = new GvvLineEditWithVariable(parent);
    auto* validator = new GQUIIntValidator(field);
    validator->SetMinimum(0);
    field->setValidator(validator);
    field->setFixedWidth(fixedWidth);
    return field;
}

QComboBox* CreateComparisonPopup(QWidget* parent, std::initializer_list<int32_t> textIds) {
    auto* popup = new QComboBox(parent);
    for (int32_t id : textIds)
        popup->addItem(QIcon(), GetLocalizedQString(id));
    return popup;
}
