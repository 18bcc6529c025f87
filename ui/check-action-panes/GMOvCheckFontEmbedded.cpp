#include "ui/check-action-panes/GMOvCheckFontEmbedded.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kGMOvCheckFontEmbeddedLead = 472080;
constexpr int32_t kGMOvCheckFontEmbeddedTrailing = 472085;
// "must" stands for true, "must not" for false.
constexpr int32_t kGMOvCheckFontEmbeddedItems = 472081;

} // namespace

GMOvCheckFontEmbedded::GMOvCheckFontEmbedded(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* choice =
        BuildFontSentenceRow(this, kGMOvCheckFontEmbeddedLead, kGMOvCheckFontEmbeddedTrailing, 0);
    choice->addItems(GetLocalizedQStringList(kGMOvCheckFontEmbeddedItems));
    GDict<int32_t, bool> values;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("MustBeEmbedded"), choice,
                                          MakeIndexBoolMapInverted(values)));
}

GMOvCheckFontEmbedded::~GMOvCheckFontEmbedded() = default;
