/*
 * Shows one popup of PDF/X standards and ties it to the "CheckPDFX" setting. The item texts come
 * from a localized list and the codes from a separate table, matched purely by position.
 */
#include "ui/check-action-panes/GMOvCheckPDFXViewerPreferences.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kViewerPreferencesLabel = 492705;
// "PDF/X-1a:2001" to "PDF/X-6p".
constexpr int32_t kViewerPreferencesStandards = 492740;
// The standards' codes in item order: 6 and 7 stand for PDF/A parts, which have no item here.
const int32_t kViewerPreferencesCodes[] = {0, 1, 2, 3, 4, 5, 8, 9};

} // namespace

GMOvCheckPDFXViewerPreferences::GMOvCheckPDFXViewerPreferences(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* standard = new QComboBox(this);
    standard->setObjectName(QStringLiteral("CheckPDFX"));
    standard->addItems(GetLocalizedQStringList(kViewerPreferencesStandards));
    BuildSingleFieldRow(this, kViewerPreferencesLabel, standard);

    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    // Keys count up from 0 while the codes jump from 5 to 8, so the last two items, 6 and 7, store
    // 8 and 9. A text added to the list needs its code at the same place in the table.
    for (int32_t code : kViewerPreferencesCodes)
        codes.Set(index++, code);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CheckPDFX"), standard, codes));
}

GMOvCheckPDFXViewerPreferences::~GMOvCheckPDFXViewerPreferences() = default;
