#include "ui/select-action-panes/GMOvSelectMetadataConsistent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectMetadataConsistentStandardText = 494443;
constexpr int32_t kSelectMetadataConsistentCreatorsText = 5203160;
// "XMP metadata stream", "info dictionary" and, skipping "both metadata locations", "any
// metadata location", stored as 0, 1 and 2.
const int32_t kSelectMetadataConsistentLocations[] = {494383, 494384, 494386};
constexpr int kSelectMetadataConsistentIndent = 15;

} // namespace

GMOvSelectMetadataConsistent::GMOvSelectMetadataConsistent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mConnector(nullptr) {
    auto* standard = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kSelectMetadataConsistentStandardText), this);
    auto* location = new QComboBox(this);
    for (int32_t text : kSelectMetadataConsistentLocations)
        location->addItem(GetLocalizedQString(text));
    auto* creators = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kSelectMetadataConsistentCreatorsText), this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kSelectMetadataConsistentIndent);
    row->addWidget(location);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(standard);
    column->addLayout(row);
    column->addWidget(creators);
    column->addStretch(1);

    mConnector = new GalvCheckPaneConnector(nullptr, standard);
    mConnector->AddPane(location);
    GDict<int32_t, int32_t> locations;
    try {
        AddHandler(new GalvCheckBoxHandler(GBuffer("CheckStandardList"), standard));
        AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Location"), location,
                                                 MakeIndexValueMap(locations, 3, 0)));
        AddHandler(new GalvCheckBoxHandler(GBuffer("AllowMultipleAuthors"), creators));
    } catch (...) {
        // A setting of another type ends the build before the destructor could run.
        delete mConnector;
        mConnector = nullptr;
        throw;
    }
}

GMOvSelectMetadataConsistent::~GMOvSelectMetadataConsistent() {
    delete mConnector;
}
