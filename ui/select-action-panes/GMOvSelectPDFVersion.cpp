/*
 * Shows the stored version in a set of popups and writes the choice back as the setting Version
 * when one of them changes. Both slots end in WriteVersion, which asks the widgets for the code,
 * so neither has to work it out from the index.
 */
#include "ui/select-action-panes/GMOvSelectPDFVersion.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"

#include <QComboBox>

GMOvSelectPDFVersion::GMOvSelectPDFVersion(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mWidgets.Build(this);
    mWidgets.ShowStoredVersion(visitor);
    // Connected only now, so that showing the stored version writes nothing.
    connect(mWidgets.kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvSelectPDFVersion::PopupMenu0SelectionChanged);
    connect(mWidgets.viewerVersions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvSelectPDFVersion::VersionSelectionChanged);
    connect(mWidgets.pdfVersions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvSelectPDFVersion::VersionSelectionChanged);
}

GMOvSelectPDFVersion::~GMOvSelectPDFVersion() = default;

void GMOvSelectPDFVersion::PopupMenu0SelectionChanged(int inIndex) {
    // The kind is switched first, so that CurrentCode answers for the new kind when WriteVersion
    // runs.
    mWidgets.SwitchVersionKind(inIndex);
    WriteVersion();
}

void GMOvSelectPDFVersion::VersionSelectionChanged(int /*inIndex*/) {
    WriteVersion();
}

void GMOvSelectPDFVersion::WriteVersion() {
    // No handler is added for this setting, so the write and the commit are done by hand.
    WriteChoiceSetting<int32_t>(GetVisitor(), GBuffer("Version"), mWidgets.CurrentCode());
    CommitVisitorSettings();
}
