/*
 * Builds a sentence-like row of a mode list, a text and a name field, and binds the two inputs to
 * "CopyOrCut" and "ClipboardName". Reading and storing are left to the handlers, so the pane keeps
 * no pointers to its widgets.
 */
#include "ui/fix-action-panes/GMOvChangeCopyToNamedClipboard.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCopyToClipboardModes = 5204021; // "Copy", "Cut"
constexpr int32_t kCopyToClipboardText = 5204020;
constexpr int kCopyToClipboardNameWidth = 250;

} // namespace

GMOvChangeCopyToNamedClipboard::GMOvChangeCopyToNamedClipboard(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* mode = new QComboBox(this);
    // Kept in a variable because its size is needed again for the value map, which thus covers
    // exactly the items shown.
    const QStringList modes = GetLocalizedQStringList(kCopyToClipboardModes);
    mode->addItems(modes);
    auto* name = new GvvLineEditWithVariable(this);
    name->setFixedWidth(kCopyToClipboardNameWidth);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mode);
    row->addWidget(new QLabel(GetLocalizedQString(kCopyToClipboardText), this));
    // The stretch factor does not widen the field, since its fixed width of 250 takes precedence.
    row->addWidget(name, 1);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Item i stores mode i: copy, cut.
    GDict<int32_t, int32_t> values;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CopyOrCut"), mode,
                                             MakeIndexValueMap(values, modes.size(), 0)));
    // The name has a handler and a key of its own, so switching between copy and cut leaves the
    // typed name alone.
    AddHandler(new GalvDataEntryHandler(GBuffer("ClipboardName"), name));
}

GMOvChangeCopyToNamedClipboard::~GMOvChangeCopyToNamedClipboard() = default;
