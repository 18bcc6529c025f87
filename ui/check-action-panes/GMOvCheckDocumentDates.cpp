/*
 * Offers a single popup for the metadata location that the dates are read from. The constructor
 * fills it, hands it to BuildSingleFieldRow together with the label, and adds a handler that ties
 * the popup to the "ReadFrom" setting.
 */
#include "ui/check-action-panes/GMOvCheckDocumentDates.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckDatesLabel = 494380;
// The five metadata locations, the most recent first.
constexpr int32_t kCheckDatesSources = 494382;

} // namespace

GMOvCheckDocumentDates::GMOvCheckDocumentDates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* readFrom = new QComboBox(this);
    readFrom->setObjectName(QStringLiteral("ReadFrom"));
    readFrom->addItems(GetLocalizedQStringList(kCheckDatesSources));
    BuildSingleFieldRow(this, kCheckDatesLabel, readFrom);

    // Item i stands for location i.
    GDict<int32_t, int32_t> sources;
    // The count 5 has to match the number of strings in kCheckDatesSources, and the start value 0
    // makes index and stored value equal.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), readFrom,
                                             MakeIndexValueMap(sources, 5, 0)));
}

GMOvCheckDocumentDates::~GMOvCheckDocumentDates() = default;
