/*
 * Builds a pane of two check boxes with a popup between them and ties each to a visitor setting by
 * key. The first box is also linked to the popup through a connector, so the popup's state follows
 * that box. The second box stands apart from both. Once the constructor is done, the handlers and
 * the connector do the work, as the class has no slots of its own.
 */
#include "ui/check-action-panes/GMOvCheckMetadataConsistent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckMetadataConsistentStandardText = 494443;
constexpr int32_t kCheckMetadataConsistentCreatorsText = 5203160;
// "XMP metadata stream", "info dictionary" and, skipping "both metadata locations", "any
// metadata location", stored as 0, 1 and 2.
const int32_t kCheckMetadataConsistentLocations[] = {494383, 494384, 494386};

} // namespace

GMOvCheckMetadataConsistent::GMOvCheckMetadataConsistent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* standard = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kCheckMetadataConsistentStandardText), this);
    auto* location = new QComboBox(this);
    // The position in the array becomes the position in the popup, and that position is what gets
    // stored, so reordering the array would change the meaning of stored settings.
    for (int32_t text : kCheckMetadataConsistentLocations)
        location->addItem(GetLocalizedQString(text));
    auto* creators = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kCheckMetadataConsistentCreatorsText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(standard);
    column->addWidget(location, 0, Qt::AlignLeft);
    column->addWidget(creators);
    column->addStretch(1);

    // Made before the handlers, so that the stored box brings the location's state with it.
    (new GalvCheckPaneConnector(this, standard))->AddPane(location);
    GDict<int32_t, int32_t> locations;
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckStandardList"), standard));
    // The count 3 has to match the number of location texts. The last item, text 494386, sits at
    // index 2 and is stored as 2.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Location"), location,
                                             MakeIndexValueMap(locations, 3, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowMultipleAuthors"), creators));
}

GMOvCheckMetadataConsistent::~GMOvCheckMetadataConsistent() = default;
