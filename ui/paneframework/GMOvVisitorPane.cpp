/*
 * Keeps a pane's widgets and a visitor's keyed settings in step through a list of handlers.
 * AddHandler names, fills and connects a widget; later signals from it reach VisitorNeedsUpdate,
 * which finds the handlers by sender(), lets them write, reloads the visitor and emits
 * VisitorChanged. Variables take a second path, VariableNeedsUpdate, which changes the visitor's
 * bindings instead of calling a handler. Profile choosers go round the handlers:
 * StoreICCProfileSetting and LoadICCProfileSetting move their setting directly.
 */
#include "ui/paneframework/GMOvVisitorPane.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QVBoxLayout>

#include <memory>

namespace {

bool HasBindings(const GOVisitorBase* visitor) {
    return visitor && !visitor->GetVariableBindings().IsEmpty();
}

QString BoundWidgetName(const GBuffer& key) {
    return QString::fromLatin1(key.Data(), int(key.Length()));
}

// The box texts of the colour-space types, in type order.
constexpr int32_t kColorSpaceBoxTexts[GOVColorSpaceTypeSettings::kTypeCount] = {
    5203211, 5203212, 5203213, 5203220, 5203221, 5203222, 5203223, 5203216, 5203217, 5203218,
};

bool IsLabColorSpaceType(int32_t type) {
    return type == GOVColorSpaceTypeSettings::kICCTaggedLab ||
           type == GOVColorSpaceTypeSettings::kLabSpace;
}

using ICCProfileSpace = GSharedObject<GOUniformColorSpace>;

} // namespace

// The base gets its switch from the parameter, since mVisitor is not set until both bases are
// built. PublishValues runs here, before a handler can be added, so it precedes every handler's
// read.
GMOvVisitorPane::GMOvVisitorPane(GOVisitorBase* visitor, QWidget* parent)
    : GMOvActionPane(parent), GvvVariablesEnabler(HasBindings(visitor)), mVisitor(visitor) {
    if (mVisitor)
        mVisitor->PublishValues();
}

GMOvVisitorPane::~GMOvVisitorPane() {
    // The child widgets still exist at this point, as QWidget deletes them only after this body,
    // so a handler's destructor never meets a dead child.
    for (int32_t i = 0; i < mHandlers.GetCount(); ++i)
        delete mHandlers[i];
    mHandlers.RemoveAll();
}

GMOvVisitorPane* GMOvVisitorPane::GetVisitorPane() const {
    return const_cast<GMOvVisitorPane*>(this);
}

bool GMOvVisitorPane::HasSettings() const {
    return true;
}

// Handlers are asked in the order they were added. When two serve one widget, the earlier one's
// key is returned, and a variable chosen there is bound to that key alone.
bool GMOvVisitorPane::KeyForSender(const QObject* sender, GBuffer& key) const {
    key = GBuffer();
    for (int32_t i = 0; i < mHandlers.GetCount(); ++i) {
        if (mHandlers[i]->GetKeyForWidget(sender, key))
            return true;
    }
    return false;
}

void GMOvVisitorPane::NameBoundWidget(const GalvPaneHandler* handler) const {
    QObject* widget = handler->GetWidget();
    // A handler may have no single widget: GalvPaneGroupHandler passes null to its base, and its
    // buttons get no name here.
    if (!widget)
        return;
    const QString key = BoundWidgetName(handler->GetKey());
    if (auto* group = qobject_cast<QButtonGroup*>(widget)) {
        const QList<QAbstractButton*> buttons = group->buttons();
        for (QAbstractButton* button : buttons) {
            // Names already given are kept. In a group bound to "Key", an unnamed button with id 3
            // becomes "Key#3".
            if (button->objectName().isEmpty())
                button->setObjectName(key + QLatin1Char('#') + QString::number(group->id(button)));
        }
        return;
    }
    if (!widget->objectName().isEmpty())
        return;
    // Further widgets of one key count on from 2: "Key", "Key#2", "Key#3".
    QList<const QObject*> sameKey;
    // Counts distinct widgets, not handlers. If two other widgets already hold the key, one of
    // them through two handlers, the list has size 2 and this widget becomes "Key#3".
    for (int32_t i = 0; i < mHandlers.GetCount(); ++i) {
        const GalvPaneHandler* other = mHandlers[i];
        if (other != handler && other->GetWidget() != widget &&
            other->GetKey() == handler->GetKey() && !sameKey.contains(other->GetWidget()))
            sameKey.append(other->GetWidget());
    }
    widget->setObjectName(
        sameKey.isEmpty() ? key : key + QLatin1Char('#') + QString::number(sameKey.size() + 1));
}

void GMOvVisitorPane::AddHandler(GalvPaneHandler* handler) {
    NameBoundWidget(handler);
    // The list takes the handler before the read, which may throw. Even if that ends a derived
    // pane's constructor, this class's destructor still runs and deletes it.
    mHandlers.Append(handler);
    handler->ReadFromVisitor(mVisitor);
    handler->Connect(this);
}

void GMOvVisitorPane::CommitVisitorSettings() {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->LoadSettings();
    emit VisitorChanged();
}

void GMOvVisitorPane::RememberCurrentTab(int32_t index) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetPaneState(GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(index)));
}

void GMOvVisitorPane::VisitorNeedsUpdate() {
    if (mHandlers.GetCount() == 0)
        return;
    // sender() identifies the widget only while its signal is being delivered, so this slot is
    // meant to be reached by a connection and not by a plain call.
    const QObject* changed = sender();
    bool wrote = false;
    for (int32_t i = 0; i < mHandlers.GetCount(); ++i) {
        // The loop does not stop at the first match: all handlers of the widget write before
        // LoadSettings runs, so the visitor never loads a half-updated set.
        if (mHandlers[i]->HandlesWidget(changed)) {
            mHandlers[i]->WriteToVisitor(mVisitor);
            wrote = true;
        }
    }
    if (!wrote)
        return;
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->LoadSettings();
    emit VisitorChanged();
}

void GMOvVisitorPane::VariableNeedsUpdate(const QString& inVariableName) {
    GBuffer key;
    if (!KeyForSender(sender(), key) || !mVisitor)
        return;
    GName name;
    name.Assign(key);
    // An empty name is handed on as a null pointer, so an empty string is never bound as a
    // variable name. Unlike VisitorNeedsUpdate, this slot does not call LoadSettings.
    if (inVariableName.isEmpty()) {
        mVisitor->GetVariableBindings().Rebind(name, nullptr);
    } else {
        const GString variable = GStringFromQString(inVariableName, false);
        mVisitor->GetVariableBindings().Rebind(name, &variable);
    }
    emit VisitorChanged();
}

QVBoxLayout* GMOvVisitorPane::AddColorSpaceCheckBoxes(bool withLab, const GBuffer& suffix) {
    // Owned here until returned: a handler that cannot read its setting throws.
    std::unique_ptr<QVBoxLayout> column(new QVBoxLayout);
    column->setContentsMargins(0, 0, 0, 0);
    // Indexed by type. A type left out keeps a null slot, which the second loop skips, so its
    // setting is neither read nor written here.
    GvvCheckBoxWithVariable* boxes[GOVColorSpaceTypeSettings::kTypeCount] = {};
    for (int32_t type = 0; type < GOVColorSpaceTypeSettings::kTypeCount; ++type) {
        if (IsLabColorSpaceType(type) && !withLab)
            continue;
        // The pane is the parent from the start. If a later AddHandler throws, the layout is
        // destroyed without its widgets, and the pane still deletes the boxes.
        boxes[type] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSpaceBoxTexts[type]), this);
        column->addWidget(boxes[type]);
    }
    for (int32_t type = 0; type < GOVColorSpaceTypeSettings::kTypeCount; ++type) {
        if (boxes[type])
            AddHandler(new GalvCheckBoxHandler(GOVColorSpaceTypeSettings::KeyFor(type, suffix),
                                               boxes[type]));
    }
    return column.release();
}

void GMOvVisitorPane::StoreICCProfileSetting(GovSelectICCProfilePane* chooser, const GBuffer& key) {
    ICCProfileSpace space;
    if (chooser->GetSelectionMode() == GovSelectICCProfilePane::kModeProfile) {
        const GovSelectICCProfilePane::ProfileHandle profile = chooser->GetSelectedProfile();
        // This test comes before any write, so after the alert the previous setting stays and
        // nothing is announced.
        if (profile.IsNull() || !profile->HasColorKind()) {
            ShowNoICCProfileAlert();
            return;
        }
        GAArray array;
        MakeICCSpaceFromProfile(array, profile, 0);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        if (array.IsValid() && !array.IsNull() && factory)
            space = ICCProfileSpace(
                dynamic_cast<GOUniformColorSpace*>(factory->GetColorSpaceResource(array, false)));
    }
    // In any mode but kModeProfile the space is still null here, and writing it replaces an
    // earlier profile.
    WriteChoiceSetting<ICCProfileSpace>(mVisitor, key, space);
    CommitVisitorSettings();
}

void LoadICCProfileSetting(GovSelectICCProfilePane* chooser, const GBuffer& key,
                           const GOVisitorBase* visitor) {
    const ICCProfileSpace space = ReadChoiceSetting<ICCProfileSpace>(visitor, key);
    if (space.IsNull()) {
        chooser->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
        return;
    }
    // The setting holds a colour space, not a profile, so the profile is recovered from the
    // space's PDF array, the form StoreICCProfileSetting built the space from.
    GovSelectICCProfilePane::ProfileHandle profile;
    GAArray array;
    space->GetPDFArray(array);
    GetProfileForSpace(profile, array);
    chooser->SetProfile(profile, true);
}
