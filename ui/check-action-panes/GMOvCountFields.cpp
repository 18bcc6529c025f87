/*
 * Supplies the building blocks for panes that compare a count with a number: a number field, a
 * comparison popup, and a complete colour-plate layout made from both. Nothing here binds a widget
 * to a setting; the widgets are handed back so that the calling pane can do that. The pane passed
 * in becomes their Qt parent and so deletes them.
 */
#include "ui/check-action-panes/GMOvCountFields.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

GvvLineEditWithVariable* CreateCountField(QWidget* parent, int fixedWidth) {
    auto* field = new GvvLineEditWithVariable(parent);
    // The field is the validator's parent, so both go away together. Only the lower bound is set
    // here.
    auto* validator = new GQUIIntValidator(field);
    validator->SetMinimum(0);
    field->setValidator(validator);
    field->setFixedWidth(fixedWidth);
    return field;
}

// Items keep the order of textIds, so the first id is index 0. A caller that maps indices to
// values relies on that order, and an empty list gives an empty popup.
QComboBox* CreateComparisonPopup(QWidget* parent, std::initializer_list<int32_t> textIds) {
    auto* popup = new QComboBox(parent);
    for (int32_t id : textIds)
        popup->addItem(QIcon(), GetLocalizedQString(id));
    return popup;
}

// Installs its own column layout on the pane, so the pane must not have a layout yet: Qt refuses a
// second one.
ColorPlateFields CreateColorPlateFields(QWidget* pane, int32_t leadText,
                                        std::initializer_list<int32_t> comparisonTexts) {
    ColorPlateFields fields;
    auto* upper = new QGridLayout;
    upper->addWidget(new QLabel(GetLocalizedQString(leadText), pane), 0, 0);
    fields.fill = new GvvCheckBoxWithVariable(GetLocalizedQString(474732), pane);
    fields.fill->setObjectName(QStringLiteral("Fill"));
    fields.stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(474733), pane);
    fields.stroke->setObjectName(QStringLiteral("Stroke"));
    upper->addWidget(fields.fill, 1, 0);
    upper->addWidget(fields.stroke, 2, 0);

    fields.comparison = CreateComparisonPopup(pane, comparisonTexts);
    fields.comparison->setObjectName(QStringLiteral("Operator"));
    fields.number = CreateCountField(pane, 50);
    fields.number->setObjectName(QStringLiteral("RefNum"));
    auto* lower = new QGridLayout;
    // The label spans three columns so that its text does not widen the popup's column and push
    // the number field away.
    lower->addWidget(new QLabel(GetLocalizedQString(474731), pane), 0, 0, 1, 3);
    lower->addWidget(fields.comparison, 1, 0);
    lower->addWidget(fields.number, 1, 1);
    // The expanding spacer in the third column absorbs the extra width and keeps popup and number
    // together on the left.
    lower->addItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(upper);
    column->addLayout(lower);
    column->addStretch(1);
    return fields;
}
