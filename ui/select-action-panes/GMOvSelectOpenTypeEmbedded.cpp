#include "ui/select-action-panes/GMOvSelectOpenTypeEmbedded.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectOpenTypeEmbeddedLead = 493003;
constexpr int32_t kSelectOpenTypeEmbeddedTrailing = 493007;
// "are" stands for true, "are not" for false.
constexpr int32_t kSelectOpenTypeEmbeddedItems = 493004;

} // namespace

GMOvSelectOpenTypeEmbedded::GMOvSelectOpenTypeEmbedded(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* choice =
        BuildFontSentenceRow(this, kSelectOpenTypeEmbeddedLead, kSelectOpenTypeEmbeddedTrailing, 1);
    choice->addItems(GetLocalizedQStringList(kSelectOpenTypeEmbeddedItems));
    GDict<int32_t, bool> values;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("MustBeOpenTypeEmbedded"), choice,
                                          MakeIndexBoolMapInverted(values)));
}

GMOvSelectOpenTypeEmbedded::~GMOvSelectOpenTypeEmbedded() = default;
