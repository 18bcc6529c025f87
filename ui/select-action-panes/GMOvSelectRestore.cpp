#include "ui/select-action-panes/GMOvSelectRestore.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GONamedSelections.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/document/GOVSelectRestore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRestoreSelectionFromText = 5203920;

// The names of the list's named selections in the table's order; none for an action outside
// any list.
GTable<GString> NamedSelectionsOf(GOVisitorBase* visitor) {
    GTable<GString> names;
    auto* restore = dynamic_cast<GOVSelectRestore*>(visitor);
    if (restore && restore->GetNamedSelections().Get())
        restore->GetNamedSelections().Get()->GetNames(names);
    return names;
}

} // namespace

GMOvSelectRestore::GMOvSelectRestore(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mName = new QComboBox(this);
    mName->setObjectName(QStringLiteral("SelectionName"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kRestoreSelectionFromText), this));
    row->addWidget(mName);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GTable<GString> names = NamedSelectionsOf(visitor);
    // The action publishes its display name: its table entry's name, its stored name or
    // "<Undefined>". A name no save of the list offers (any more) comes first. A setting of
    // another type is left to the handler, which refuses it.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("SelectionName"));
    if (const GString* current = GetValueAs<GString>(held.Get()))
        if (names.IndexOf(*current) < 0)
            names.InsertAt(0, *current);
    GDict<int32_t, GString> values;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        mName->addItem(QStringFromGString(names[i]));
        values.Set(i, names[i]);
    }
    AddHandler(new GalvPopupHandler<GString>(GBuffer("SelectionName"), mName, values));
}

GMOvSelectRestore::~GMOvSelectRestore() = default;
