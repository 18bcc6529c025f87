/*
 * Builds the pane for a URL check that can go through a proxy: one check box on top and four
 * labelled text fields under it in a grid. The constructor does all the work, first creating the
 * widgets row by row from a table, then tying labels and fields to the check box, and last binding
 * the box and each field to its setting. The same table gives a row its label and its setting key,
 * so the two cannot drift apart.
 */
#include "ui/check-action-panes/GMOvCheckURL.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

#include <vector>

namespace {

constexpr int32_t kUseProxyText = 5203300;
constexpr int32_t kProxyPortMaximum = 65535;

// The position in the table is also the row: entry 1 is the port and sits in grid row 2, because
// grid row 0 holds the check box.
struct ProxyField {
    int32_t textId;
    const char* key;
};

// Address, port, user name, password, one row each.
const ProxyField kProxyFields[] = {
    {5203301, "ProxyServerAddress"},
    {5203302, "ProxyPortNumber"},
    {5203303, "ProxyUser"},
    {5203304, "ProxyPassword"},
};
// These are table indices, not grid rows, and must follow when entries are reordered; otherwise
// the port limit or the masking lands on another field.
constexpr int kProxyPortRow = 1;
constexpr int kProxyPasswordRow = 3;

} // namespace

GMOvCheckURL::GMOvCheckURL(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* useProxy = new GvvCheckBoxWithVariable(GetLocalizedQString(kUseProxyText), this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(useProxy, 0, 0, 1, 2);
    std::vector<QWidget*> proxyWidgets;
    std::vector<GvvLineEditWithVariable*> fields;
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(GetLocalizedQString(kProxyFields[row].textId), this);
        auto* field = new GvvLineEditWithVariable(this);
        if (row == kProxyPortRow)
            field->setValidator(new GQUIIntValidator(0, kProxyPortMaximum, field));
        if (row == kProxyPasswordRow)
            field->setEchoMode(QLineEdit::Password);
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(field, row + 1, 1);
        proxyWidgets.push_back(label);
        proxyWidgets.push_back(field);
        fields.push_back(field);
    }
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 4, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);

    // The proxy's fields count only while the proxy is used.
    (new GalvCheckPaneConnector(this, useProxy))->AddPanes(proxyWidgets);

    AddHandler(new GalvCheckBoxHandler(GBuffer("UseProxy"), useProxy));
    // fields was filled in table order, so index i names the same entry for the key and for the
    // widget.
    for (size_t i = 0; i < fields.size(); ++i)
        AddHandler(new GalvDataEntryHandler(GBuffer(kProxyFields[i].key), fields[i]));
}

GMOvCheckURL::~GMOvCheckURL() = default;
