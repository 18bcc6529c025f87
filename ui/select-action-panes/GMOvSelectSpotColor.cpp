/*
 * Shows a popup of five ways over a stack of pages and ties both to the visitor's settings.
 * GMOvSpotNamePages owns the popup, the stack and the name pages, while this class adds the
 * colour-library page and the handler of the popup. The slots and the observer callback hold no
 * logic of their own beyond a check of the subject; they forward to that helper.
 */
#include "ui/select-action-panes/GMOvSelectSpotColor.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/check-action-panes/GMOvSpotNamePages.h"
#include "ui/fix-action-panes/GMOvPantoneLibraryItems.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <vector>

namespace {

// The ways, one popup item and one page each: all, by name, by expression, from a list, from a
// colour library.
constexpr int32_t kSelectSpotColorWays[] = {471120, 471121, 471124, 471125, 471127};
constexpr int32_t kSelectSpotColorIgnoreCase = 471126;
constexpr int32_t kSelectSpotColorLibraryLabel = 471128;
constexpr int32_t kSelectSpotColorAlternatesTitle = 475622;
constexpr int32_t kSelectSpotColorAlternateTexts[] = {471129, 475620, 475621};
const char* const kSelectSpotColorLibraryKey = "PantoneLibraryDefinition";

} // namespace

GMOvSelectSpotColor::GMOvSelectSpotColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mPages(new GMOvSpotNamePages(
          this,
          std::vector<int32_t>(std::begin(kSelectSpotColorWays), std::end(kSelectSpotColorWays)),
          kSelectSpotColorIgnoreCase)) {
    mPages->Attach(this);
    QComboBox* ways = mPages->GetWays();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(ways);
    row->addStretch(1);
    column->addLayout(row);
    column->addLayout(mPages->GetStack());
    column->addStretch(1);

    mPages->AddPageHandlers();
    // The library is the fifth way and so needs stack index 4. The pages of the other four ways
    // have to be in the stack by now, since an index beyond the end only appends. The call also
    // sets mLibraryHandler, which SelectionMethodChanged uses once it is connected.
    mPages->GetStack()->insertWidget(4, BuildLibraryPage());
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < 5; ++i)
        values.Set(i, i);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SelectAll"), ways, values));
    // Index changes before this line do not reach SelectionMethodChanged, so the first page is
    // brought up by the explicit call below.
    connect(ways, SIGNAL(currentIndexChanged(int)), this, SLOT(SelectionMethodChanged(int)));
    mPages->ShowStoredPage();
    mPages->UpdateGrabActions();
}

GMOvSelectSpotColor::~GMOvSelectSpotColor() {
    // Undoes the Attach of the constructor. Members are destroyed after this body, so mPages still
    // exists here.
    mPages->Detach(this);
}

QWidget* GMOvSelectSpotColor::BuildLibraryPage() {
    auto* page = new QWidget(this);
    auto* libraries = new QComboBox(page);
    libraries->setObjectName(QString::fromLatin1(kSelectSpotColorLibraryKey));

    GDict<int32_t, GCLibraryColorName> items;
    // Popup and dictionary are filled together, so that an item's index finds its colour name.
    // When the call returns false only the popup is hidden; its handler is still created below,
    // and mLibraryHandler is set in either case.
    if (!FillLibraryDefinitionItems(*this, GBuffer(kSelectSpotColorLibraryKey), *libraries, items))
        libraries->setVisible(false);

    auto* alternates = new QGroupBox(GetLocalizedQString(kSelectSpotColorAlternatesTitle), page);
    auto* group = new QButtonGroup(page);
    auto* buttons = new QVBoxLayout(alternates);
    GDict<int32_t, int32_t> types;
    // One index serves as text position, button id and stored value: the second button shows text
    // 475620, has id 1 and stores 1.
    for (int32_t i = 0; i < 3; ++i) {
        auto* button =
            new QRadioButton(GetLocalizedQString(kSelectSpotColorAlternateTexts[i]), alternates);
        group->addButton(button, i);
        buttons->addWidget(button);
        types.Set(i, i);
    }

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(GetLocalizedQString(kSelectSpotColorLibraryLabel), page));
    row->addWidget(libraries);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(alternates);
    column->addStretch(1);

    mLibraryHandler = new GalvPopupHandler<GCLibraryColorName>(GBuffer(kSelectSpotColorLibraryKey),
                                                               libraries, items);
    AddHandler(mLibraryHandler);
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("AlternateType"), group, types));
    return page;
}

// Notifications from a subject that mPages does not recognise are ignored.
void GMOvSelectSpotColor::Changed(GSubjectT<>* subject) {
    if (mPages->IsProvider(subject))
        mPages->UpdateGrabActions();
}

// The library handler is passed along because its page was built here and not by the helper.
void GMOvSelectSpotColor::SelectionMethodChanged(int inSelected) {
    mPages->SwitchPage(inSelected, {mLibraryHandler});
}

void GMOvSelectSpotColor::PickButtonClicked() {
    mPages->PickToName();
}

void GMOvSelectSpotColor::PickButtonToListClicked() {
    mPages->PickToList();
}

// In the four grab slots the flag tells the colours apart: false takes the fill, true the stroke.
void GMOvSelectSpotColor::NameGrabFill() {
    mPages->GrabToName(false);
}

void GMOvSelectSpotColor::NameGrabStroke() {
    mPages->GrabToName(true);
}

void GMOvSelectSpotColor::NameGrabFillToList() {
    mPages->GrabToList(false);
}

void GMOvSelectSpotColor::NameGrabStrokeToList() {
    mPages->GrabToList(true);
}
