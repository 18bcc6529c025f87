/*
 * Puts a check box, wrapped in a plain widget for its margins, into a table cell and moves its
 * value to and from the model. A change in the box runs through commit and the view to
 * setModelData; a change in the model comes back through setEditorData. Both directions set the
 * busy mark first, which cuts the loop between them.
 */
#include "ui/profileeditor/GpevAddActionListDelegate.h"

#include "ui/profileeditor/GpevAddActionListPaneModel.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>

namespace {

constexpr int kGpevAddActionListDelegateIndent = 12;

GvvCheckBoxWithVariable* BoxOf(QWidget* editor) {
    return editor ? editor->findChild<GvvCheckBoxWithVariable*>() : nullptr;
}

bool IsBusy(const GvvCheckBoxWithVariable* box) {
    return box->property(GpevAddActionListDelegate::kBusyProperty).toBool();
}

void SetBusy(GvvCheckBoxWithVariable* box, bool busy) {
    box->setProperty(GpevAddActionListDelegate::kBusyProperty, busy);
}

} // namespace

GpevAddActionListDelegate::GpevAddActionListDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

GpevAddActionListDelegate::~GpevAddActionListDelegate() = default;

QWidget* GpevAddActionListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex&) const {
    auto* editor = new QWidget(parent);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(kGpevAddActionListDelegateIndent, 0, 0, 0);
    auto* box = new GvvCheckBoxWithVariable(editor);
    layout->addWidget(box);
    connect(box, SIGNAL(VariableChanged(const QString&)), this, SLOT(commit()));
    connect(box, SIGNAL(stateChanged(int)), this, SLOT(commit()));
    return editor;
}

// The sender is the check box, but the view knows the wrapper returned by createEditor, so the
// signal must carry the box's parent.
void GpevAddActionListDelegate::commit() {
    auto* box = qobject_cast<QWidget*>(sender());
    if (box && box->parentWidget())
        emit commitData(box->parentWidget());
}

// Setting the box makes it emit its change signals, which lead to commit and setModelData; the
// busy mark makes that call return without writing a half-updated state.
void GpevAddActionListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    GvvCheckBoxWithVariable* box = BoxOf(editor);
    const auto* model = qobject_cast<const GpevAddActionListPaneModel*>(index.model());
    if (!box || !model || IsBusy(box))
        return;
    SetBusy(box, true);
    const QVariant value = model->data(index, Qt::EditRole);
    // The type of the value selects the meaning: a bool is a check state and clears the variable,
    // anything else is taken as a variable's name.
    if (value.type() == QVariant::Bool) {
        box->SetVariable(QString());
        box->setChecked(value.toBool());
    } else {
        box->SetVariable(value.toString());
    }
    box->SetVariablesEnabled(model->IsVariableMode());
    auto* layout = editor->layout();
    if (model->IsVariableMode()) {
        layout->setContentsMargins(kGpevAddActionListDelegateIndent, 0, 0, 0);
        layout->setAlignment(box, Qt::AlignLeft);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(box, Qt::AlignHCenter);
    }
    SetBusy(box, false);
}

void GpevAddActionListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const {
    GvvCheckBoxWithVariable* box = BoxOf(editor);
    if (!box || !model || IsBusy(box))
        return;
    SetBusy(box, true);
    // A variable takes precedence: the check state is stored only when the box has none.
    const QString variable = box->GetVariableId();
    if (!variable.isEmpty())
        model->setData(index, variable, Qt::EditRole);
    else
        model->setData(index, box->isChecked(), Qt::EditRole);
    SetBusy(box, false);
}

void GpevAddActionListDelegate::updateEditorGeometry(QWidget* editor,
                                                     const QStyleOptionViewItem& option,
                                                     const QModelIndex&) const {
    editor->setGeometry(option.rect);
}
