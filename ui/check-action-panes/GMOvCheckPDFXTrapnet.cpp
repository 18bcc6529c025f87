/*
 * Shows one popup of PDF/X standards and ties it to the "CheckPDFX" setting through a map from
 * item position to standard code.
 */
#include "ui/check-action-panes/GMOvCheckPDFXTrapnet.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kTrapnetLabel = 492613;
// "PDF/X-1a:2001" to "PDF/X-6p".
constexpr int32_t kTrapnetStandards = 492740;
// The standards' codes in item order: 6 and 7 stand for PDF/A parts, which have no item here.
const int32_t kTrapnetCodes[] = {0, 1, 2, 3, 4, 5, 8, 9};

} // namespace

GMOvCheckPDFXTrapnet::GMOvCheckPDFXTrapnet(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* standard = new QComboBox(this);
    standard->setObjectName(QStringLiteral("CheckPDFX"));
    standard->addItems(GetLocalizedQStringList(kTrapnetStandards));
    BuildSingleFieldRow(this, kTrapnetLabel, standard);

    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    // Positions and codes part after item 5: item 6 stores 8 and item 7 stores 9. The localized
    // list must keep the order of the code table, or an item would store another standard's code.
    for (int32_t code : kTrapnetCodes)
        codes.Set(index++, code);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CheckPDFX"), standard, codes));
}

GMOvCheckPDFXTrapnet::~GMOvCheckPDFXTrapnet() = default;
