/*
 * Builds a labelled list of five places to read a date from and binds it to the "ReadFrom" setting
 * through a handler, which stores the position chosen.
 */
#include "ui/fix-action-panes/GMOvChangeDocumentDates.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangeDatesLabel = 476770;
// The five metadata locations, the most recent first.
constexpr int32_t kChangeDatesSources = 476771;

} // namespace

GMOvChangeDocumentDates::GMOvChangeDocumentDates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* readFrom = new QComboBox(this);
    readFrom->setObjectName(QStringLiteral("ReadFrom"));
    // The texts have consecutive numbers, 476771 to 476775. The count of 5 is repeated in the
    // value map below, and the two must change together.
    for (int32_t i = 0; i < 5; ++i)
        readFrom->addItem(GetLocalizedQString(kChangeDatesSources + i));
    // Sets up the label and the arrangement, which is why no layout is made in this constructor.
    BuildSingleFieldRow(this, kChangeDatesLabel, readFrom);

    // Item i stands for location i.
    GDict<int32_t, int32_t> sources;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), readFrom,
                                             MakeIndexValueMap(sources, 5, 0)));
}

GMOvChangeDocumentDates::~GMOvChangeDocumentDates() = default;
