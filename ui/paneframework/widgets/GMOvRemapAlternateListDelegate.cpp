/*
 * Edits columns 1 to 4 of a list with adjusted number fields and leaves the other columns' editors
 * and values to the default delegate. For those four the spin box gets its range when it is
 * created, is filled from the edit role, and has its text interpreted before the value goes to the
 * model. Where there is no double spin box or no number, the default handling steps in.
 */
#include "ui/paneframework/widgets/GMOvRemapAlternateListDelegate.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>

namespace {

bool IsRemapAlternateComponentColumn(const QModelIndex& index) {
    return index.column() >= 1 && index.column() <= 4;
}

} // namespace

GMOvRemapAlternateListDelegate::GMOvRemapAlternateListDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

QWidget* GMOvRemapAlternateListDelegate::createEditor(QWidget* parent,
                                                      const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (IsRemapAlternateComponentColumn(index)) {
        // The cast to the common base class also reaches an integer spin box, whose range stays
        // untouched below.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
            spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // The default editor stops at 99.99: 100 percent could not be typed and 101 would be
        // taken as 99.99. The model decides what it stores.
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
            spin->setRange(-1.0e6, 1.0e6);
    }
    return editor;
}

void GMOvRemapAlternateListDelegate::setEditorData(QWidget* editor,
                                                   const QModelIndex& index) const {
    if (IsRemapAlternateComponentColumn(index)) {
        bool converted = false;
        const double value = index.model()->data(index, Qt::EditRole).toDouble(&converted);
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
            if (converted) {
                spin->setValue(value);
                return;
            }
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GMOvRemapAlternateListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                  const QModelIndex& index) const {
    if (IsRemapAlternateComponentColumn(index)) {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
            // Typed text may not have been turned into a value yet, so it is interpreted first.
            spin->interpretText();
            // If the model refuses the value, the default implementation makes a second attempt.
            if (model->setData(index, spin->value(), Qt::EditRole))
                return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void GMOvRemapAlternateListDelegate::updateEditorGeometry(QWidget* editor,
                                                          const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const {
    Q_UNUSED(index);
    // The editor covers the whole cell; the default placement may leave out part of it.
    editor->setGeometry(option.rect);
}
