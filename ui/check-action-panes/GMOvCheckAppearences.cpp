/*
 * Builds a one-choice form, a labelled combo box of three levels, and ties the box to the integer
 * setting "Version" through a popup handler. The constructor does the whole work, and the pane
 * keeps no pointer to its widgets afterwards.
 */
#include "ui/check-action-panes/GMOvCheckAppearences.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAppearancesText = 476350;
constexpr int32_t kAppearancesPDFA1Text = 473716;
constexpr int32_t kAppearancesPDFA2Text = 473717;
constexpr int32_t kAppearancesPDFX6Text = 492608;
// The levels' codes: 6 PDF/A-1, 7 PDF/A-2, 8 PDF/X-6.
constexpr int32_t kAppearancesFirstVersion = 6;

} // namespace

GMOvCheckAppearences::GMOvCheckAppearences(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* level = new QComboBox(this);
    level->addItem(GetLocalizedQString(kAppearancesPDFA1Text));
    level->addItem(GetLocalizedQString(kAppearancesPDFA2Text));
    level->addItem(GetLocalizedQString(kAppearancesPDFX6Text));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kAppearancesText), this));
    row->addWidget(level);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Item positions become codes by counting up from kAppearancesFirstVersion: 0 gives 6, 1 gives
    // 7, 2 gives 8. A level added to the box needs the count 3 raised and must continue this run.
    GDict<int32_t, int32_t> versions;
    AddHandler(new GalvPopupHandler<int32_t>(
        GBuffer("Version"), level, MakeIndexValueMap(versions, 3, kAppearancesFirstVersion)));
}

GMOvCheckAppearences::~GMOvCheckAppearences() = default;
