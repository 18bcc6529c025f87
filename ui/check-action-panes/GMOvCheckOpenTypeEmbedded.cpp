/*
 * Builds a sentence with a popup between a lead and a trailing text, and ties the popup to the
 * boolean setting "MustBeOpenTypeEmbedded".
 */
#include "ui/check-action-panes/GMOvCheckOpenTypeEmbedded.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kGMOvCheckOpenTypeEmbeddedLead = 493023;
constexpr int32_t kGMOvCheckOpenTypeEmbeddedTrailing = 493027;
// "must" stands for true, "must not" for false.
constexpr int32_t kGMOvCheckOpenTypeEmbeddedItems = 493024;

} // namespace

GMOvCheckOpenTypeEmbedded::GMOvCheckOpenTypeEmbedded(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The helper makes the popup and the items are added afterwards, so their order is settled
    // here and has to agree with the map below.
    QComboBox* choice = BuildFontSentenceRow(this, kGMOvCheckOpenTypeEmbeddedLead,
                                             kGMOvCheckOpenTypeEmbeddedTrailing, 0);
    choice->addItems(GetLocalizedQStringList(kGMOvCheckOpenTypeEmbeddedItems));
    GDict<int32_t, bool> values;
    // Inverted because "must" comes first: index 0 gives true and index 1 gives false. With the
    // plain order, choosing "must" would store false.
    AddHandler(new GalvPopupHandler<bool>(GBuffer("MustBeOpenTypeEmbedded"), choice,
                                          MakeIndexBoolMapInverted(values)));
}

GMOvCheckOpenTypeEmbedded::~GMOvCheckOpenTypeEmbedded() = default;
