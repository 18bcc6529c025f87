/*
 * Ties a search field to the filter tool of a file-manager set in both directions. Typing goes
 * through SearchTextChanged into the filter, and a change made elsewhere comes back as a
 * notification that refreshes the field's text. The menu is built once, from the search options
 * and sort mode of that moment, and its actions share one slot that tells them apart by the
 * integer each carries.
 */
#include "ui/filemanagerviews/GfmvFileFilter.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtOrdering.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIStringConversion.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

namespace {

struct SearchAttribute {
    int32_t mBit;
    int32_t mTextId;
};

// "Search Name", "Search Author", "Search Company", "Search Description".
constexpr SearchAttribute kSearchAttributes[] = {
    {GfmtFilter::kSearchName, 11024300},
    {GfmtFilter::kSearchAuthor, 11024301},
    {GfmtFilter::kSearchCompany, 11024302},
    {GfmtFilter::kSearchDescription, 11024303},
};
constexpr int32_t kKeepSortedText = 11024116;
// Every attribute the filter tool can search.
constexpr int32_t kOfferedAttributes = GfmtFilter::kSearchName | GfmtFilter::kSearchAuthor |
                                       GfmtFilter::kSearchCompany | GfmtFilter::kSearchDescription;

} // namespace

GfmvFileFilter::GfmvFileFilter(QWidget* parent, GfmFileManagerSet* set)
    : QWidget(parent), mSet(set), mField(new GBQSearchField(this)) {
    mField->setFixedWidth(kFieldWidth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mField, 1);

    // The field is filled before its signal is connected, so loading the stored text and history
    // does not write them back into the filter.
    GfmtFilter* filter = mSet->GetFilter();
    mField->SetText(QStringFromGString(filter->GetSearchText()));
    mField->SetHistory(QStringListFromGStringList(filter->GetHistory()));
    BuildMenu();

    connect(mField, &GBQSearchField::searchTextChanged, this, &GfmvFileFilter::SearchTextChanged);
    filter->Attach(this, 0);
}

GfmvFileFilter::~GfmvFileFilter() {
    mSet->GetFilter()->Detach(this);
}

void GfmvFileFilter::BuildMenu() {
    const GfmtFilter* filter = mSet->GetFilter();
    const int32_t current = filter->GetSearchOptions();
    bool added = false;
    for (const SearchAttribute& attribute : kSearchAttributes) {
        if ((kOfferedAttributes & attribute.mBit) == 0)
            continue;
        QAction* action = mField->AddMenuAction(GetLocalizedQString(attribute.mTextId));
        action->setCheckable(true);
        action->setData(attribute.mBit);
        action->setChecked((current & attribute.mBit) != 0);
        connect(action, &QAction::triggered, this, &GfmvFileFilter::ContextCommand);
        added = true;
    }
    if (added)
        mField->GetMenu()->addSeparator();
    QAction* keepSorted = mField->AddMenuAction(GetLocalizedQString(kKeepSortedText));
    keepSorted->setCheckable(true);
    keepSorted->setData(kKeepSortedData);
    keepSorted->setChecked(mSet->GetOrdering()->GetSortMode() == 1);
    connect(keepSorted, &QAction::triggered, this, &GfmvFileFilter::ContextCommand);
}

void GfmvFileFilter::SearchTextChanged() {
    GfmtFilter* filter = mSet->GetFilter();
    filter->SetSearchText(GStringFromQString(mField->GetText(), false));
    filter->SetHistory(GStringListFromQStringList(mField->GetHistory()));
}

void GfmvFileFilter::ContextCommand() {
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const int data = action->data().toInt();
    // Tested before the attribute bits: 100 is 0x64, three bits at once, and would flip search
    // options if it reached the xor below.
    if (data == kKeepSortedData) {
        mSet->GetOrdering()->ToggleSortMode();
        return;
    }
    GfmtFilter* filter = mSet->GetFilter();
    // Flips this one attribute and leaves the others alone: options 0x5 with bit 0x4 become 0x1.
    // Qt has already toggled the check mark of a checkable action when triggered arrives, so menu
    // and filter move together.
    filter->SetSearchOptions(filter->GetSearchOptions() ^ data);
}

void GfmvFileFilter::Update(GSubjectT<>*, int32_t hint) {
    if (hint == GfmtFilter::kChanged)
        FilterChanged();
}

void GfmvFileFilter::FilterChanged() {
    const QString text = QStringFromGString(mSet->GetFilter()->GetSearchText());
    // A text the field already shows is not set again, so a notification that merely echoes the
    // user's typing leaves the field untouched.
    if (text != mField->GetText())
        mField->SetText(text);
}
