/*
 * Builds a row with two popups, one for the sense of the check and one for the library, and two
 * option boxes below it. The sense popup has two effects: a handler stores it under "CheckMustBe",
 * and a connector shows the option boxes for "must" only. The library popup is filled first,
 * because the map made along with its items is needed by its handler and the result decides
 * whether the popup is shown at all.
 */
#include "ui/check-action-panes/GMOvCheckSpotByPantoneLibrary.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCLibraryValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPantoneLibraryItems.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSpotByLibrarySpotText = 5204640;
constexpr int32_t kSpotByLibraryIgnoreText = 5204641;
constexpr int32_t kSpotByLibraryPartText = 5204642;
constexpr int32_t kSpotByLibraryMustText = 5204643;
constexpr int32_t kSpotByLibraryMustNotText = 5204644;
constexpr int32_t kSpotByLibraryAlternatesText = 5204645;
// Used both when the library items are filled in and when their handler is registered; the two
// must name the same setting.
const char* const kSpotByLibraryDefinitionKey = "PantoneLibraryDefinition";

} // namespace

GMOvCheckSpotByPantoneLibrary::GMOvCheckSpotByPantoneLibrary(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* library = new QComboBox(this);
    GDict<int32_t, GCLibraryColorName> definitions;
    // Fills the popup and the map from item index to library name together, so the two agree. The
    // result is kept for the end of the constructor.
    const bool offered = FillLibraryDefinitionItems(*this, GBuffer(kSpotByLibraryDefinitionKey),
                                                    *library, definitions);

    // The items carry no data of their own, so their order is what counts: index 0 is "must" and
    // index 1 "must not". Both the connector's table and the stored sense below depend on it.
    auto* mustBe = new QComboBox(this);
    mustBe->addItem(QIcon(), GetLocalizedQString(kSpotByLibraryMustText), QVariant());
    mustBe->addItem(QIcon(), GetLocalizedQString(kSpotByLibraryMustNotText), QVariant());
    auto* ignoreNonPantone =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSpotByLibraryIgnoreText), this);
    auto* checkAlternates =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSpotByLibraryAlternatesText), this);

    // The row reads as one sentence, with the popups set between the label texts.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSpotByLibrarySpotText), this));
    row->addWidget(mustBe);
    row->addWidget(new QLabel(GetLocalizedQString(kSpotByLibraryPartText), this));
    row->addWidget(library);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(ignoreNonPantone);
    column->addWidget(checkAlternates);
    column->addStretch(1);

    // Both options concern colorants that must be in the library.
    auto* shownForMust = new GalvPopupPaneConnector(this, mustBe, GTable<bool>{true, false},
                                                    GalvPopupPaneConnector::kShow);
    shownForMust->AddPane(ignoreNonPantone);
    shownForMust->AddPane(checkAlternates);

    AddHandler(new GalvPopupHandler<GCLibraryColorName>(GBuffer(kSpotByLibraryDefinitionKey),
                                                        library, definitions));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreNonPantoneColorNames"), ignoreNonPantone));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckAlternateColors"), checkAlternates));
    // The inverted map is needed because "must" comes first: index 0 stands for true and index 1
    // for false. A plain index-to-bool map would store the opposite sense.
    GDict<int32_t, bool> senses;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("CheckMustBe"), mustBe,
                                          MakeIndexBoolMapInverted(senses)));
    // Without libraries to offer, only the popup is hidden; its handler stays registered and the
    // labels around it remain.
    library->setVisible(offered);
}

GMOvCheckSpotByPantoneLibrary::~GMOvCheckSpotByPantoneLibrary() = default;
