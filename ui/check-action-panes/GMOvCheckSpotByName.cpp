/*
 * Puts a popup of four selection ways above a stack of pages and leaves the work on those pages to
 * a GMOvSpotNamePages object. The pane supplies the layout, the handler for the popup and the
 * slots, which forward to that object. The pane is attached to it at the start of the constructor
 * and detached in the destructor.
 */
#include "ui/check-action-panes/GMOvCheckSpotByName.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvSpotNamePages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The ways, one popup item and one page each: all, by name, by expression, from a list.
constexpr int32_t kCheckSpotByNameWays[] = {5204100, 5204101, 5204102, 5204103};
constexpr int32_t kCheckSpotByNameIgnoreCase = 5204104;

} // namespace

GMOvCheckSpotByName::GMOvCheckSpotByName(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mPages(new GMOvSpotNamePages(
          this,
          std::vector<int32_t>(std::begin(kCheckSpotByNameWays), std::end(kCheckSpotByNameWays)),
          kCheckSpotByNameIgnoreCase)) {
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
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < 4; ++i)
        values.Set(i, i);
    // Despite the key's name, this is no yes or no value: the popup index is stored unchanged, so
    // "by expression" is 2.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SelectAll"), ways, values));
    // Index changes made before this line don't reach the slot, so the matching page is brought up
    // explicitly below.
    connect(ways, SIGNAL(currentIndexChanged(int)), this, SLOT(SelectionMethodChanged(int)));
    mPages->ShowStoredPage();
    mPages->UpdateGrabActions();
}

// Detaching has to happen in the body, while mPages still exists; the member is destroyed right
// after it.
GMOvCheckSpotByName::~GMOvCheckSpotByName() {
    mPages->Detach(this);
}

// Subjects that the pages don't know as a provider are ignored.
void GMOvCheckSpotByName::Changed(GSubjectT<>* subject) {
    if (mPages->IsProvider(subject))
        mPages->UpdateGrabActions();
}

void GMOvCheckSpotByName::SelectionMethodChanged(int inSelected) {
    mPages->SwitchPage(inSelected, {});
}

void GMOvCheckSpotByName::PickButtonClicked() {
    mPages->PickToName();
}

void GMOvCheckSpotByName::PickButtonToListClicked() {
    mPages->PickToList();
}

// In the four grab slots the flag tells the colours apart: false is fill, true is stroke.
void GMOvCheckSpotByName::NameGrabFill() {
    mPages->GrabToName(false);
}

void GMOvCheckSpotByName::NameGrabStroke() {
    mPages->GrabToName(true);
}

void GMOvCheckSpotByName::NameGrabFillToList() {
    mPages->GrabToList(false);
}

void GMOvCheckSpotByName::NameGrabStrokeToList() {
    mPages->GrabToList(true);
}
