/*
 * Lays out two text fields and a check box in a grid and binds each of them through its own
 * handler to one setting: "TextToFind", "Replacement" or "CaseSensitive".
 */
#include "ui/fix-action-panes/GMOvChangeFindAndReplaceText.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int32_t kFindAndReplaceFind = 5300500;
constexpr int32_t kFindAndReplaceReplace = 5300501;
constexpr int32_t kFindAndReplaceCaseSensitive = 5300502;

} // namespace

GMOvChangeFindAndReplaceText::GMOvChangeFindAndReplaceText(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Neither field gets a validator, so no typed text is turned down, including an empty one.
    auto* find = new GvvLineEditWithVariable(this);
    auto* replacement = new GvvLineEditWithVariable(this);
    auto* caseSensitive =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kFindAndReplaceCaseSensitive), this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kFindAndReplaceFind), this), 0, 0);
    grid->addWidget(find, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kFindAndReplaceReplace), this), 1, 0);
    grid->addWidget(replacement, 1, 1);
    grid->addWidget(caseSensitive, 2, 1);
    // Column 1 takes the spare width, so the fields grow with the pane while the labels keep their
    // size.
    grid->setColumnStretch(1, 1);
    // Row 3 holds nothing; its stretch takes the spare height and keeps rows 0 to 2 at the top.
    grid->setRowStretch(3, 1);

    // No encoding of their own: the texts are stored as text, not as bytes.
    AddHandler(new GalvDataEntryHandler(GBuffer("TextToFind"), find));
    AddHandler(new GalvDataEntryHandler(GBuffer("Replacement"), replacement));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CaseSensitive"), caseSensitive));
}

GMOvChangeFindAndReplaceText::~GMOvChangeFindAndReplaceText() = default;
