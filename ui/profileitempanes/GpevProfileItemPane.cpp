/*
 * Keeps the settings of one profile item and the widgets that edit them in step. The binding
 * operations each show the stored value, record the widget with its setting id in a table, apply
 * the enabling rule and only then connect the change signal. From then on a change arrives in
 * ProfilePaneChanged, which finds the sender in those tables, writes its value into the item,
 * notes the edit at the window and emits ProfileItemChanged. Variable choices take a separate path
 * through VariableChanged into the item's bindings. What the window's general item permits is read
 * once, during construction, and decides how fix widgets are enabled.
 */
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIMultilinedRadioButton.h"
#include "ui/GQUINinePointControl.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevInfoErrorPane.h"
#include "ui/profileitempanes/GpevItemPaneWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Value types a variable can supply: bool, GBuffer, GRange, GString, long, double, GPathName.
constexpr int32_t kVariableCapableTypes[] = {0, 2, 6, 7, 12, 14, 26};
// Variable kinds the chooser of a line edit offers.
constexpr int32_t kGpevProfileItemPaneNumberVariables = 0;
constexpr int32_t kGpevProfileItemPaneTextVariables = 2;

// Supplies the starting state of GvvVariablesEnabler: true only when the item has bindings and
// they are not empty.
bool HasAnyBinding(GpetProfileItem& item) {
    return item.HasVariableBindings() && !item.GetVariableBindings().IsEmpty();
}

// Gives null both for a setting the item lacks and for a handle that holds no value, so callers
// need one test only.
const GValueImp* StoredValue(const GpetProfileItem& item, int32_t id) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(id);
    return stored ? stored->Get() : nullptr;
}

// Items create every setting with its type; a missing or mistyped one shows as the zero value.
template <typename T>
T StoredAs(const GpetProfileItem& item, int32_t id) {
    const T* value = GetValueAs<T>(StoredValue(item, id));
    return value ? *value : T();
}

// The key is the id in decimal, so 6012 becomes "6012". BindVariableClient looks a binding up by
// this key and VariableChanged writes it under the same key, so both must build it here.
GName KeyOfSetting(int32_t id) {
    GName key;
    key.Assign(GBuffer(std::to_string(id).c_str()));
    return key;
}

// The points a nine-point setting can hold, by their stored code.
constexpr int32_t kGpevProfileItemPaneNinePoints[] = {
    GQUINinePointControl::kBottomLeft, GQUINinePointControl::kBottomRight,
    GQUINinePointControl::kTopLeft, GQUINinePointControl::kTopRight, GQUINinePointControl::kCentre};

// The position in the table is the stored code, so reordering the table would change what existing
// settings mean. Code 3 gives the top right; -1 and 5 fail the range test before the table is
// indexed.
int32_t PointOfNinePointCode(int32_t code) {
    return code >= 0 && code < int32_t(std::size(kGpevProfileItemPaneNinePoints))
               ? kGpevProfileItemPaneNinePoints[code]
               : GQUINinePointControl::kBottomLeft;
}

// The inverse of PointOfNinePointCode, by search: the centre is found at position 4 and stored as
// 4.
int32_t NinePointCodeOfPoint(int32_t point) {
    for (int32_t code = 0; code < int32_t(std::size(kGpevProfileItemPaneNinePoints)); ++code) {
        if (kGpevProfileItemPaneNinePoints[code] == point)
            return code;
    }
    return 0;
}

// The button is on when it is enabled and checked; no button counts as on.
bool IsOn(const QAbstractButton* button) {
    return !button || (button->isEnabled() && button->isChecked());
}

// The kind of validator decides whether a line edit holds a whole number, a decimal number or
// text, both in AddLineEdit and in WriteSenderValue. Set the validator before binding the edit and
// keep its kind afterwards, or the setting would be written with another type than it was read
// with.
const GQUIIntValidator* IntValidatorOf(const QLineEdit* edit) {
    return dynamic_cast<const GQUIIntValidator*>(edit->validator());
}

const GQUIDoubleValidator* DoubleValidatorOf(const QLineEdit* edit) {
    return dynamic_cast<const GQUIDoubleValidator*>(edit->validator());
}

// Compares addresses only. The widget may be passed as a base pointer such as the QObject from
// sender(), because the entry's pointer converts to that base for the comparison.
template <typename Table, typename Widget>
auto FindEntry(Table& table, const Widget* widget) {
    return std::find_if(table.begin(), table.end(),
                        [widget](const auto& entry) { return entry.first == widget; });
}

} // namespace

// Being a QObject child of the parent, the pane is deleted along with it. The item is held by
// reference and must outlive the pane.
GpevProfileItemPane::GpevProfileItemPane(GpetProfileItem& item, QWidget* parent)
    : QObject(parent), GvvVariablesEnabler(HasAnyBinding(item)), mItem(item),
      mCheckPart(new QWidget(parent)), mFixPart(new QWidget(parent)) {
    // Must run before a derived constructor binds its widgets, because EnableByButton reads
    // mFixingAllowed at the moment of binding.
    ReadWindow(parent);
}

GpevProfileItemPane::~GpevProfileItemPane() = default;

// Takes severity, sign-off and fixing permission from the top-level window, so the parent must
// already sit inside that window. In any other window the pane gets no severity control and
// mFixingAllowed stays false.
void GpevProfileItemPane::ReadWindow(QWidget* parent) {
    auto* window = parent ? dynamic_cast<GpevItemPaneWindow*>(parent->window()) : nullptr;
    if (!window)
        return;
    // The general item counts only when its category holds exactly one. With none or several,
    // generalItem is null and fixing stays forbidden.
    const GpetItemList* general = window->FindCategoryItems(kGeneralCategory);
    const GpetProfileItem* generalItem =
        general && general->size() == 1 ? general->front().get() : nullptr;
    switch (window->GetItemPaneWindowKind()) {
    case GpevItemPaneWindow::kProfileEditorWindow: {
        mInfoErrorPane = new GpevInfoErrorPane(parent);
        const int32_t* level =
            GetValueAs<int32_t>(StoredValue(mItem, GpetProfileItem::kSeverityKey));
        // A missing or out-of-range severity leaves the control in its initial state. The state is
        // set before the signal is connected below, so showing it does not write it back.
        if (level && *level >= GpevInfoErrorPane::kWarning && *level <= GpevInfoErrorPane::kSignOff)
            mInfoErrorPane->SetState(*level);
        mInfoErrorPane->setEnabled(true);
        connect(mInfoErrorPane, SIGNAL(InfoErrorPaneChanged()), this, SLOT(ProfilePaneChanged()));
        if (generalItem) {
            mInfoErrorPane->SetSignOffEnabled(StoredAs<bool>(*generalItem, kAllowSignOffKey));
            mFixingAllowed = StoredAs<bool>(*generalItem, kAllowFixesKey);
        }
        break;
    }
    // This window has fixes but no severity control, so mInfoErrorPane stays null here.
    case GpevItemPaneWindow::kStandardsFixesWindow:
        if (generalItem)
            mFixingAllowed = StoredAs<bool>(*generalItem, kAllowFixesKey);
        break;
    default:
        break;
    }
}

bool GpevProfileItemPane::CanAccept() {
    return true;
}

void GpevProfileItemPane::Apply() {}

void GpevProfileItemPane::Refresh() {}

// Sets the widget's state now and records the link that lets UpdateDependents repeat it later. A
// mode other than the two known ones leaves the widget untouched and unlinked.
void GpevProfileItemPane::EnableByButton(QWidget* widget, QAbstractButton* button, int32_t mode) {
    if (!widget)
        return;
    // No link is recorded on this path, so a later toggle of the button cannot enable the widget
    // again.
    if (mode == kEnableFix && !mFixingAllowed) {
        widget->setEnabled(false);
        return;
    }
    if (mode != kEnableAlways && mode != kEnableFix)
        return;
    // Reads the button as it is now. A controlling check box must therefore be bound, and so show
    // its stored value, before the widgets that depend on it.
    widget->setEnabled(IsOn(button));
    if (button)
        mLinks.emplace_back(button, widget);
}

void GpevProfileItemPane::AddCheckBox(GvvCheckBoxWithVariable* box, int32_t id,
                                      QAbstractButton* button, int32_t mode) {
    // The value is set before the signal is connected at the end; the other way round, opening a
    // pane would write settings and count as a user edit. The other binding operations keep the
    // same order.
    box->setChecked(StoredAs<bool>(mItem, id));
    NameAfterSetting(box, QString::number(id));
    mCheckBoxes.emplace_back(box, id);
    EnableByButton(box, button, mode);
    BindVariable(box, id);
    connect(box, SIGNAL(toggled(bool)), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddVariableCheckBox(GvvMultilinedCheckBoxWithVariable* box, int32_t id,
                                              QAbstractButton* button, int32_t mode) {
    AddCheckBox(box->GetCheckBox(), id, button, mode);
    // The label gets a link of its own, since the one made for the inner check box does not reach
    // it.
    EnableByButton(box->GetLabel(), button, mode);
}

void GpevProfileItemPane::AddLineEdit(GvvLineEditWithVariable* edit, int32_t id,
                                      QAbstractButton* button, int32_t mode) {
    if (IntValidatorOf(edit)) {
        edit->setText(QString::number(StoredAs<int32_t>(mItem, id), 10));
        edit->SetResultType(kGpevProfileItemPaneNumberVariables);
    } else if (const GQUIDoubleValidator* validator = DoubleValidatorOf(edit)) {
        edit->setText(
            QString::number(StoredAs<double>(mItem, id), 'f', int(validator->GetDecimals())));
        edit->SetResultType(kGpevProfileItemPaneNumberVariables);
    } else {
        const GString* text = GetValueAs<GString>(StoredValue(mItem, id));
        edit->setText(text ? QStringFromGString(*text) : QString());
        edit->SetResultType(kGpevProfileItemPaneTextVariables);
    }
    NameAfterSetting(edit, QString::number(id));
    mLineEdits.emplace_back(edit, id);
    EnableByButton(edit, button, mode);
    BindVariable(edit, id);
    connect(edit, SIGNAL(textChanged(const QString&)), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddDoubleSpinBox(GvvUnitSpinBoxWithVariable* spin, int32_t id,
                                           QAbstractButton* button, int32_t mode) {
    spin->setValue(StoredAs<double>(mItem, id));
    NameAfterSetting(spin, QString::number(id));
    mSpinBoxes.emplace_back(spin, id);
    EnableByButton(spin, button, mode);
    // The variable belongs to the inner line edit, the value to the spin box. VariableChanged
    // therefore sees the inner edit as sender, while ProfilePaneChanged sees the spin box.
    BindVariable(spin->GetLineEditWithVariable(), id);
    connect(spin, SIGNAL(ValueChanged(double)), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddStateWidget(GQUIExpandCollapseWidget* section, int32_t id) {
    section->SetExpanded(StoredAs<bool>(mItem, id));
    NameAfterSetting(section, QString::number(id));
    mStateWidgets.emplace_back(section, id);
    connect(section, SIGNAL(StateChanged()), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddPopup(QComboBox* popup, int32_t id, int32_t offset,
                                   QAbstractButton* button, int32_t mode) {
    // For popups whose entries are consecutive values starting at the offset. With offset 1, a
    // stored 3 selects index 2, and WriteSenderValue adds the 1 back.
    popup->setCurrentIndex(int(StoredAs<int32_t>(mItem, id) - offset));
    NameAfterSetting(popup, QString::number(id));
    mPopups.push_back({popup, id, offset});
    EnableByButton(popup, button, mode);
    connect(popup, SIGNAL(currentIndexChanged(int)), this, SLOT(ProfilePaneChanged()));
}

// For popups whose values follow no regular step. With the values 5, 2, 9, a stored 9 selects
// index 2, and choosing index 1 writes 2.
void GpevProfileItemPane::AddMappedPopup(QComboBox* popup, int32_t id,
                                         const GTable<int32_t>& values, QAbstractButton* button,
                                         int32_t mode) {
    const int32_t stored = StoredAs<int32_t>(mItem, id);
    // Stays -1 when the stored value is not in the table, so the popup shows no entry rather than
    // a wrong one. Of equal values the first is selected.
    int current = -1;
    for (int32_t i = 0; i < values.GetCount(); ++i) {
        if (values[i] == stored) {
            current = int(i);
            break;
        }
    }
    popup->setCurrentIndex(current);
    NameAfterSetting(popup, QString::number(id));
    mMappedPopups.push_back({popup, id, values});
    EnableByButton(popup, button, mode);
    connect(popup, SIGNAL(currentIndexChanged(int)), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddRadioButton(QRadioButton* radio, int32_t id, int32_t value,
                                         QAbstractButton* button, int32_t mode) {
    // Each button of a choice is bound separately with its own value. If the stored value matches
    // none of them, no button is checked here.
    if (StoredAs<int32_t>(mItem, id) == value)
        radio->setChecked(true);
    NameAfterSetting(radio, QString::number(id) + '#' + QString::number(value));
    mRadios.push_back({radio, id, value});
    EnableByButton(radio, button, mode);
    connect(radio, SIGNAL(toggled(bool)), this, SLOT(ProfilePaneChanged()));
}

void GpevProfileItemPane::AddMultilinedRadioButton(GQUIMultilinedRadioButton* radio, int32_t id,
                                                   int32_t value, QAbstractButton* button,
                                                   int32_t mode) {
    AddRadioButton(radio->GetRadioButton(), id, value, button, mode);
    EnableByButton(radio->GetLabel(), button, mode);
}

void GpevProfileItemPane::NameAfterSetting(QObject* widget, const QString& name) {
    // A name given elsewhere is kept and does not count as a use of the setting's name.
    if (!widget->objectName().isEmpty())
        return;
    // A later widget of the same setting is told apart by its number: "3002#2".
    int32_t uses = 0;
    for (const QString& used : mSettingNames)
        uses += used == name ? 1 : 0;
    // The plain name is recorded, not the numbered one, so that the count goes on: a third widget
    // for "3002" finds two uses and becomes "3002#3".
    mSettingNames.push_back(name);
    widget->setObjectName(uses == 0 ? name : name + '#' + QString::number(uses + 1));
}

void GpevProfileItemPane::AddNinePointControl(GQUINinePointControl* control, int32_t id,
                                              QAbstractButton* button, int32_t mode) {
    const int32_t point = PointOfNinePointCode(StoredAs<int32_t>(mItem, id));
    // Reference point and object point are shown as the same point, because the setting holds a
    // single code.
    control->SetValue(point, point);
    mNinePoints.emplace_back(control, id);
    EnableByButton(control, button, mode);
    connect(control, SIGNAL(ValueChanged()), this, SLOT(ProfilePaneChanged()));
}

// Refuses negative numbers and leaves the upper end to the caller, who can narrow the returned
// validator. The edit is its parent and deletes it.
GQUIIntValidator* GpevProfileItemPane::SetIntValidator(QLineEdit* edit) {
    auto* validator = new GQUIIntValidator(edit);
    validator->SetMinimum(0);
    edit->setValidator(validator);
    return validator;
}

GQUIDoubleValidator* GpevProfileItemPane::SetDoubleValidator(QLineEdit* edit) {
    auto* validator = new GQUIDoubleValidator(edit);
    validator->SetMinimum(0);
    // AddLineEdit takes the number of shown decimals from here, so a caller who wants another
    // count must set it before binding the edit.
    validator->SetDecimals(4);
    edit->setValidator(validator);
    return validator;
}

void GpevProfileItemPane::SetPercentValidator(QLineEdit* edit) {
    edit->setValidator(new GQUIDoubleValidator(0, 100, 2, edit));
}

void GpevProfileItemPane::BindVariable(GvvLineEditWithVariable* edit, int32_t id) {
    // The same object is passed in three roles: sender of the signal, client of the enabler and
    // chooser of the variable.
    BindVariableClient(edit, edit, edit, id);
}

void GpevProfileItemPane::BindVariable(GvvCheckBoxWithVariable* box, int32_t id) {
    BindVariableClient(box, box, box, id);
}

// Does nothing when the setting is absent or its type is not in kVariableCapableTypes; the widget
// then works without variables.
void GpevProfileItemPane::BindVariableClient(QObject* widget, GvvVariablesEnablerClient* client,
                                             GvvVariableChooser* chooser, int32_t id) {
    const GValueImp* value = StoredValue(mItem, id);
    if (!value || std::find(std::begin(kVariableCapableTypes), std::end(kVariableCapableTypes),
                            value->GetType()) == std::end(kVariableCapableTypes))
        return;
    client->SetEnabler(this);
    // Keeps one entry per widget. Binding a widget again moves it to the new id, and
    // Qt::UniqueConnection below prevents a second connection that would handle each change twice.
    auto known =
        std::find_if(mVariableWidgets.begin(), mVariableWidgets.end(),
                     [widget](const VariableEntry& entry) { return entry.mWidget == widget; });
    if (known != mVariableWidgets.end())
        known->mID = id;
    else
        mVariableWidgets.push_back({widget, id});
    if (const GString* name = mItem.GetVariableBindings().Find(KeyOfSetting(id)))
        chooser->SetVariable(QStringFromGString(*name));
    connect(widget, SIGNAL(VariableChanged(const QString&)), this,
            SLOT(VariableChanged(const QString&)), Qt::UniqueConnection);
}

// Depends on sender(), so it has to be reached through a signal; called outside one it writes
// nothing. The value is written before the window and the listeners are told, so they find the
// item up to date.
void GpevProfileItemPane::ProfilePaneChanged() {
    QObject* changed = sender();
    // The signals come from the user: the pane connects a widget after showing the stored value.
    // A folded or unfolded section is a way of looking, not an edit.
    if (WriteSenderValue(changed) && FindEntry(mStateWidgets, changed) == mStateWidgets.end())
        NoteUserEdit();
    // Emitted for folding and for an unbound sender as well; only the note to the window is
    // conditional.
    emit ProfileItemChanged();
}

void GpevProfileItemPane::NoteUserEdit() {
    // Outside a GpevItemPaneWindow there is nobody to tell, and the call has no effect.
    QWidget* parent = qobject_cast<QWidget*>(this->parent());
    if (auto* window = parent ? dynamic_cast<GpevItemPaneWindow*>(parent->window()) : nullptr)
        window->NoteUserEdit();
}

void GpevProfileItemPane::StoreICCProfileSetting(GovSelectICCProfilePane* chooser, int32_t id) {
    switch (chooser->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeProfile: {
        GovSelectICCProfilePane::ProfileHandle profile = chooser->GetSelectedProfile();
        // The null test must come first, since the second test uses the profile. Returning here
        // leaves the previous setting in place.
        if (profile.IsNull() || !profile->HasColorKind()) {
            ShowNoICCProfileAlert();
            return;
        }
        mItem.SetICCProfileSetting(id, profile, profile->GetName());
        return;
    }
    case GovSelectICCProfilePane::kModeNone:
        mItem.SetICCProfileSetting(id, GpetProfileItem::ProfileHandle(), GString());
        return;
    default:
        return;
    }
}

// Searches the tables one after another for the sender and writes the value from the first match.
// The result tells whether the sender is a bound widget, which ProfilePaneChanged takes as a sign
// of an edit.
bool GpevProfileItemPane::WriteSenderValue(QObject* sender) {
    if (!sender)
        return false;
    for (const auto& [box, id] : mCheckBoxes) {
        if (box == sender) {
            SetSetting(id, box->isChecked());
            UpdateDependents(box);
            return true;
        }
    }
    for (const auto& [section, id] : mStateWidgets) {
        if (section == sender) {
            SetSetting(id, section->IsExpanded());
            return true;
        }
    }
    if (mInfoErrorPane && sender == mInfoErrorPane) {
        // Error is the fallback: whatever is neither a warning nor a sign-off is stored as an
        // error.
        const int32_t level = mInfoErrorPane->IsWarning()   ? GpetProfileItem::kSeverityWarning
                              : mInfoErrorPane->IsSignOff() ? GpetProfileItem::kSeveritySignOff
                                                            : GpetProfileItem::kSeverityError;
        SetSetting(GpetProfileItem::kSeverityKey, level);
        return true;
    }
    for (const PopupEntry& entry : mPopups) {
        if (entry.mPopup == sender) {
            SetSetting(entry.mID, int32_t(entry.mPopup->currentIndex()) + entry.mOffset);
            return true;
        }
    }
    for (const MappedPopupEntry& entry : mMappedPopups) {
        if (entry.mPopup == sender) {
            // A popup without a current entry has no value to write.
            const int index = entry.mPopup->currentIndex();
            if (index >= 0 && index < entry.mValues.GetCount())
                SetSetting(entry.mID, entry.mValues[index]);
            return true;
        }
    }
    for (const auto& [control, id] : mNinePoints) {
        if (control == sender) {
            int32_t referencePoint = 0;
            int32_t objectPoint = 0;
            // Both points must be fetched, but only the reference point is stored.
            control->GetValue(referencePoint, objectPoint);
            SetSetting(id, NinePointCodeOfPoint(referencePoint));
            return true;
        }
    }
    for (const RadioEntry& entry : mRadios) {
        if (entry.mRadio == sender) {
            // Switching from one button to another signals both. Qt unchecks the old button and
            // reports it before it reports the new one, so the new button's value is written last
            // and stays.
            SetSetting(entry.mID, entry.mValue);
            return true;
        }
    }
    for (const auto& [edit, id] : mLineEdits) {
        if (edit != sender)
            continue;
        // Set by the conversions below. Text that is no complete number, such as an edit the user
        // has just emptied, is stored as zero of the setting's type, so the type stays right while
        // the user types.
        bool read = false;
        if (IntValidatorOf(edit)) {
            const int32_t number = edit->text().toInt(&read, 10);
            SetSetting(id, read ? number : int32_t(0));
        } else if (DoubleValidatorOf(edit)) {
            const double number = edit->text().toDouble(&read);
            SetSetting(id, read ? number : 0.0);
        } else {
            mItem.SetSetting(id,
                             MakeSettingValue<GString>(GStringFromQString(edit->text(), false)));
        }
        return true;
    }
    for (const auto& [spin, id] : mSpinBoxes) {
        if (spin == sender) {
            SetSetting(id, spin->value());
            return true;
        }
    }
    return false;
}

// The type of the argument picks the overload and with it the type of the stored value. That type
// must match the one the binding operation reads, or the setting would show as zero next time;
// hence the explicit int32_t(0) and 0.0 in WriteSenderValue.
void GpevProfileItemPane::SetSetting(int32_t id, bool value) {
    mItem.SetSetting(id, MakeSettingValue<bool>(value));
}

void GpevProfileItemPane::SetSetting(int32_t id, int32_t value) {
    mItem.SetSetting(id, MakeSettingValue<int32_t>(value));
}

void GpevProfileItemPane::SetSetting(int32_t id, double value) {
    mItem.SetSetting(id, MakeSettingValue<double>(value));
}

void GpevProfileItemPane::UpdateDependents(QAbstractButton* button) {
    std::vector<QAbstractButton*> path;
    UpdateDependentsWithin(button, path);
}

// A chain of links that leads back to a button on the path stops there, so that a pane whose
// links form a cycle cannot recurse without end.
void GpevProfileItemPane::UpdateDependentsWithin(QAbstractButton* button,
                                                 std::vector<QAbstractButton*>& path) {
    // The path holds only the chain now being followed, not every button visited, so a button
    // reached by two separate chains is still updated in both.
    if (std::find(path.begin(), path.end(), button) != path.end())
        return;
    path.push_back(button);
    // A button must be enabled as well as checked. When an outer box is switched off, a checked
    // inner box becomes disabled and so switches off its own dependents; when the outer box comes
    // back on, the inner one's check mark decides again.
    const bool on = IsOn(button);
    for (const auto& [linked, widget] : mLinks) {
        if (linked != button)
            continue;
        widget->setEnabled(on);
        // Only buttons can have dependents, so the walk goes deeper just for them.
        if (auto* dependentButton = qobject_cast<QAbstractButton*>(widget))
            UpdateDependentsWithin(dependentButton, path);
    }
    path.pop_back();
}

// Records the variable chosen in a widget under the key of the setting it edits. A sender that
// BindVariableClient did not register is ignored.
void GpevProfileItemPane::VariableChanged(const QString& name) {
    QObject* widget = sender();
    auto entry =
        std::find_if(mVariableWidgets.begin(), mVariableWidgets.end(),
                     [widget](const VariableEntry& known) { return known.mWidget == widget; });
    if (entry == mVariableWidgets.end())
        return;
    const GName key = KeyOfSetting(entry->mID);
    // An empty name means that no variable is chosen, which is passed on as null rather than as an
    // empty variable name.
    if (name.isEmpty()) {
        mItem.GetVariableBindings().Rebind(key, nullptr);
    } else {
        const GString variable = GStringFromQString(name, false);
        mItem.GetVariableBindings().Rebind(key, &variable);
    }
    NoteUserEdit();
}

// The result points into the table and is valid only while the table lives unchanged.
const GString* GpevProfileItemPane::LongestText(const GTable<GString>& texts) {
    const GString* longest = nullptr;
    // Starting below zero lets an empty text win over no text at all. The strict comparison keeps
    // the first of equals: lengths 3, 5, 5 give the second text.
    int longestUnits = -1;
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        const int units = QStringFromGString(texts[i]).size();
        if (units > longestUnits) {
            longest = &texts[i];
            longestUnits = units;
        }
    }
    return longest;
}
