#include "ui/select-action-panes/GMOvSelectSpotColor.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/check-action-panes/GMOvSpotNamePages.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// The library popup's handler compares definitions with ==.
static inline bool operator==(const GCLibraryColorName& a, const GCLibraryColorName& b) {
    return a.IsEqual(b);
}

namespace {

// The ways, one popup item and one page each: all, by name, by expression, from a list, from a
// colour library.
constexpr int32_t kSelectSpotColorWays[] = {471120, 471121, 471124, 471125, 471127};
constexpr int32_t kSelectSpotColorIgnoreCase = 471126;
constexpr int32_t kSelectSpotColorLibraryLabel = 471128;
constexpr int32_t kSelectSpotColorAlternatesTitle = 475622;
constexpr int32_t kSelectSpotColorAlternateTexts[] = {471129, 475620, 475621};
constexpr int32_t kSelectSpotColorCMYK = 472457;
constexpr int32_t kSelectSpotColorLab = 472468;
const char* const kSelectSpotColorLibraryKey = "PantoneLibraryDefinition";

QString SelectSpotColorLibraryText(const GCLibraryColorName& library) {
    GString text;
    GCLibraryColorName::GetDisplayName(
        text, library, GStringFromQString(GetLocalizedQString(kSelectSpotColorCMYK), false),
        GStringFromQString(GetLocalizedQString(kSelectSpotColorLab), false));
    return QStringFromGString(text);
}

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
    mPages->GetStack()->insertWidget(4, BuildLibraryPage());
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < 5; ++i)
        values.Set(i, i);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SelectAll"), ways, values));
    connect(ways, SIGNAL(currentIndexChanged(int)), this, SLOT(SelectionMethodChanged(int)));
    mPages->ShowStoredPage();
    mPages->UpdateGrabActions();
}

GMOvSelectSpotColor::~GMOvSelectSpotColor() {
    mPages->Detach(this);
}

QWidget* GMOvSelectSpotColor::BuildLibraryPage() {
    auto* page = new QWidget(this);
    auto* libraries = new QComboBox(page);
    libraries->setObjectName(QString::fromLatin1(kSelectSpotColorLibraryKey));

    GCLibraryColorName current;
    if (const GCLibraryColorName* stored = GetValueAs<GCLibraryColorName>(
            GetVisitor()->GetSetting(GBuffer(kSelectSpotColorLibraryKey)).Get()))
        current = *stored;
    GCColorLibraries installed;
    installed.EnsureLoaded();
    GTable<GCLibraryColorName> keys;
    installed.ListLibraryKeys(keys);
    std::vector<GCLibraryColorName> sorted;
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        sorted.push_back(keys[i]);
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const GCLibraryColorName& a, const GCLibraryColorName& b) { return a.IsLess(b); });
    const bool listed =
        std::any_of(sorted.begin(), sorted.end(),
                    [&current](const GCLibraryColorName& key) { return key.IsEqual(current); });
    GDict<int32_t, GCLibraryColorName> items;
    if (!listed) {
        if (current.GetLibraryName().IsEmpty() && !sorted.empty()) {
            // No library chosen yet: the first one is, and the action is told at once.
            GetVisitor()->SetSetting(
                GBuffer(kSelectSpotColorLibraryKey),
                GSharedObject<GValueImp>(
                    new GConcreteValueImp<GCLibraryColorName>(sorted.front())));
            CommitVisitorSettings();
        } else if (!current.GetLibraryName().IsEmpty()) {
            // A stored library that is no longer installed stays selectable above the others.
            items.Set(libraries->count(), current);
            libraries->addItem(SelectSpotColorLibraryText(current));
        }
    }
    for (const GCLibraryColorName& key : sorted) {
        items.Set(libraries->count(), key);
        libraries->addItem(SelectSpotColorLibraryText(key));
    }
    if (libraries->count() == 0) {
        items.Set(0, GCLibraryColorName());
        libraries->addItem(QString());
        libraries->setVisible(false);
    }

    auto* alternates = new QGroupBox(GetLocalizedQString(kSelectSpotColorAlternatesTitle), page);
    auto* group = new QButtonGroup(page);
    auto* buttons = new QVBoxLayout(alternates);
    GDict<int32_t, int32_t> types;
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

void GMOvSelectSpotColor::Changed(GSubjectT<>* subject) {
    if (mPages->IsProvider(subject))
        mPages->UpdateGrabActions();
}

void GMOvSelectSpotColor::SelectionMethodChanged(int inSelected) {
    mPages->SwitchPage(inSelected, {mLibraryHandler});
}

void GMOvSelectSpotColor::PickButtonClicked() {
    mPages->PickToName();
}

void GMOvSelectSpotColor::PickButtonToListClicked() {
    mPages->PickToList();
}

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
