#include "ui/check-action-panes/GMOvCheckFontArtificial.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckFontArtificialLead = 472050;
constexpr int32_t kCheckFontArtificialTrailing = 472051;
// "bold" stores 1, "italic" 2, "outline" 3.
constexpr int32_t kCheckFontArtificialItems[] = {410437, 410438, 410439};

} // namespace

GMOvCheckFontArtificial::GMOvCheckFontArtificial(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The Italian sentence ends at the popup.
    const bool trailing = GetCurrentLanguage() != GString("itIT");
    QComboBox* style = BuildFontSentenceRow(this, kCheckFontArtificialLead,
                                            trailing ? kCheckFontArtificialTrailing : 0, 0);
    for (int32_t text : kCheckFontArtificialItems)
        style->addItem(GetLocalizedQString(text));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ArtificialType"), style,
                                             MakeIndexValueMap<int32_t>(3, 1)));
}

GMOvCheckFontArtificial::~GMOvCheckFontArtificial() = default;
