/*
 * Builds a one-row pane with a phrase field and a case-sensitivity box. Each control gets its own
 * handler, so phrase and flag are separate visitor settings, "TextToFind" and "CaseSensitive".
 */
#include "ui/select-action-panes/GMOvSelectFindText.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectFindTextLabel = 523360;
constexpr int32_t kSelectFindTextCaseSensitive = 523361;
constexpr int kSelectFindTextMinimumWidth = 250;

} // namespace

GMOvSelectFindText::GMOvSelectFindText(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // No validator is set, so the field itself turns no typed text away, an empty phrase included.
    auto* phrase = new GvvLineEditWithVariable(this);
    // A minimum rather than a fixed width: the field can grow with the pane.
    phrase->setMinimumWidth(kSelectFindTextMinimumWidth);
    auto* caseSensitive =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectFindTextCaseSensitive), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(kSelectFindTextLabel), this));
    row->addWidget(phrase);
    row->addWidget(caseSensitive);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    // Spare height goes below the row and keeps it at the top.
    column->addStretch(1);

    // No encoding of its own: the phrase is stored as text, not as bytes.
    AddHandler(new GalvDataEntryHandler(GBuffer("TextToFind"), phrase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CaseSensitive"), caseSensitive));
}

GMOvSelectFindText::~GMOvSelectFindText() = default;
