/*
 * Edits a list of named CMYK colours shown in a table and stored as one visitor setting. Each
 * button or cell edit reads a fresh copy of the setting, changes its first library and the table
 * model alike, then writes the whole copy back and commits. Row numbers are used directly as
 * indexes into that library, so model and library must keep the same order and length. Colours
 * from the pickers and new ones pass through a shared step that converts them to DeviceCMYK and
 * settles duplicate names. Edits run inside a guard that swallows the library's exceptions.
 */
#include "ui/fix-action-panes/GMOvChangeRemapAltCS.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListDelegate.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListModel.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/services/GOVCMYKColorEntry.h"
#include "visitors/services/GOVCMYKColorLibrary.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int32_t kRemapAltRemoveAllText = 494057;
constexpr int32_t kRemapAltDuplicateText = 494059;
constexpr int32_t kRemapAltDuplicateTitle = 494060;
constexpr int32_t kRemapAltYesText = 494061;
constexpr int32_t kRemapAltNoText = 494062;
constexpr int32_t kRemapAltYesToAllText = 494063;
constexpr int32_t kRemapAltCancelText = 494064;
constexpr int32_t kRemapAltAddNewText = 494065;
constexpr int32_t kRemapAltNewNameText = 494066;
constexpr int32_t kRemapAltAddColorsText = 494067;
// The colour picker's request for one colour of any kind, and its answer for a chosen one.
constexpr int32_t kRemapAltPickAny = 1;
constexpr int32_t kRemapAltPicked = 2;
constexpr int kRemapAltComponentWidth = 72;
// Names the setting that is read and written, and doubles as the object name of the table.
const char* const kRemapAltKey = "UserMapping";

// The colour as DeviceCMYK components; false when it has none.
bool RemapAltCMYKEntry(const GOVLibraryColor& colour, GOVCMYKColorEntry& out) {
    // A colour needs both a colour space and a value before it can be converted; without either,
    // the caller gets false and its entry stays untouched.
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    const GOColorSpec& spec = colour.GetColorSpec();
    if (!cmyk || !spec.HasColorSpace() || !spec.GetValue())
        return false;
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    // Wraps the conversion so that it can be tried twice, differing only in whether colour
    // management is used.
    const auto convert = [&](bool managed) {
        GAutoPtr<GOColorSpec> converted;
        ConvertTintValue(converted, spec, *cmyk, kGOConvertOther, managed, 0, false,
                         GTable<GFunction*>(), nullptr, nullptr);
        return converted;
    };
    GAutoPtr<GOColorSpec> converted;
    try {
        // Without a settings object the first attempt is already unmanaged.
        converted = convert(settings && settings->ResolveSettingFlag(0));
    } catch (const GException&) {
        // Without a profile for a side, the device formulas.
        try {
            converted = convert(false);
        } catch (const GException&) {
            return false;
        }
    }
    // The conversion can also end without raising and still yield no value, so the result is
    // checked apart from the exceptions.
    if (!converted.Get() || !converted->GetValue())
        return false;
    GTable<double> components;
    converted->GetValue()->GetComponents(components);
    // An entry holds exactly four components; any other count is rejected before they are indexed.
    if (components.GetCount() != 4)
        return false;
    out = GOVCMYKColorEntry(colour.GetName(), components[0], components[1], components[2],
                            components[3]);
    return true;
}

// Runs the edit; a setting of another type leaves it undone.
void RemapAltGuarded(const std::function<void()>& edit) {
    // Only GException is swallowed, and nothing is rolled back: whatever the edit changed before
    // the throw remains. The edits therefore read the setting first, so that a setting of the
    // wrong type stops them before model or library is touched.
    try {
        edit();
    } catch (const GException&) {
    }
}

} // namespace

GMOvChangeRemapAltCS::GMOvChangeRemapAltCS(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mTable(new QTableView(this)),
      mModel(new GMOvRemapAlternateListModel(this)),
      mAddButton(CreateIconToolButton(QStringLiteral("General_AddItem.png"), this)),
      mRemoveButton(CreateIconToolButton(QStringLiteral("General_RemoveItem.png"), this)),
      mAddNewButton(new QPushButton(GetLocalizedQString(kRemapAltAddNewText), this)),
      mRemoveAllButton(new QPushButton(GetLocalizedQString(kRemapAltRemoveAllText), this)),
      mAddLibButton(new QPushButton(GetLocalizedQString(kRemapAltAddColorsText), this)) {
    mTable->setObjectName(QString::fromLatin1(kRemapAltKey));
    mAddButton->setObjectName(QStringLiteral("AddColor"));
    mRemoveButton->setObjectName(QStringLiteral("RemoveColors"));
    mAddNewButton->setObjectName(QStringLiteral("AddNewColor"));
    mRemoveAllButton->setObjectName(QStringLiteral("RemoveAllColors"));
    mAddLibButton->setObjectName(QStringLiteral("AddColors"));

    // This read is outside the guard, so a setting of another type raises out of the constructor.
    // Index 0 is valid because the read supplies at least one library.
    const GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
    const GOVCMYKColorLibrary& shown = libraries[0];
    // Rows are appended in library order, which sets up the match of row and colour index that
    // later edits depend on. The change signal is not connected yet, so filling the table cannot
    // write the setting back.
    for (int32_t i = 0; i < shown.GetColorCount(); ++i)
        mModel->AddEntry(shown.GetColor(i));
    // Must come before the header and selection calls below: the header has no sections to size
    // without a model, and setting a model gives the view a new selection model, which would leave
    // an earlier connection on the old one.
    mTable->setModel(mModel);
    // The view does not take ownership of a delegate, so the table is made its parent to have it
    // deleted along with it.
    mTable->setItemDelegate(new GMOvRemapAlternateListDelegate(mTable));
    mTable->verticalHeader()->hide();
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTable->setShowGrid(false);
    mTable->resizeColumnsToContents();
    QHeaderView* header = mTable->horizontalHeader();
    // The name column takes the width left over by the fixed component columns, which suits a
    // table whose horizontal scroll bar is switched off.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < mModel->columnCount(); ++column) {
        mTable->setColumnWidth(column, kRemapAltComponentWidth);
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    header->setHighlightSections(false);

    auto* pushButtons = new QVBoxLayout;
    pushButtons->addWidget(mAddNewButton);
    pushButtons->addWidget(mRemoveAllButton);
    pushButtons->addWidget(mAddLibButton);
    auto* row = new QHBoxLayout;
    row->addWidget(mAddButton, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(mRemoveButton, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addStretch(1);
    row->addLayout(pushButtons);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTable);
    column->addLayout(row);
    column->addStretch(1);

    connect(mAddButton, &QAbstractButton::clicked, this, &GMOvChangeRemapAltCS::AddButtonClicked);
    connect(mRemoveButton, &QAbstractButton::clicked, this,
            &GMOvChangeRemapAltCS::RemoveButtonClicked);
    connect(mAddLibButton, &QAbstractButton::clicked, this,
            &GMOvChangeRemapAltCS::AddLibButtonClicked);
    connect(mRemoveAllButton, &QAbstractButton::clicked, this,
            &GMOvChangeRemapAltCS::RemoveAllButtonClicked);
    connect(mAddNewButton, &QAbstractButton::clicked, this,
            &GMOvChangeRemapAltCS::AddNewButtonClicked);
    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GMOvChangeRemapAltCS::UpdateRemoveButtons);
    connect(mModel, &QAbstractItemModel::dataChanged, this,
            &GMOvChangeRemapAltCS::TableDataChanged);

    // No selection signal has arrived yet, so the initial state of the remove buttons is set by
    // hand.
    UpdateRemoveButtons();
    // The pickers are the host's; this system installs neither.
    mAddButton->setVisible(HasColorLookupCallback());
    mAddLibButton->setVisible(HasAltSpaceLookupCallback());
}

GMOvChangeRemapAltCS::~GMOvChangeRemapAltCS() = default;

GTable<GOVCMYKColorLibrary> GMOvChangeRemapAltCS::ReadUserMapping() const {
    const GOVisitorBase* visitor = GetVisitor();
    // Keeps the shared value alive while the pointer taken from it below is in use; the table is
    // copied before this goes out of scope.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer(kRemapAltKey)) : GSharedObject<GValueImp>();
    const auto* libraries = GetValueAs<GTable<GOVCMYKColorLibrary>>(held.Get());
    if (!libraries)
        throw GSimpleException(GException::kGeneral);
    GTable<GOVCMYKColorLibrary> copy(*libraries);
    // A stored table without a library gets an empty one to take the colours.
    if (copy.GetCount() == 0)
        copy.Append(GOVCMYKColorLibrary());
    return copy;
}

// Replaces the whole setting, including libraries after the first, which survive only because the
// caller passes back the full table it read. The value is stored before the commit so that the
// commit covers it.
void GMOvChangeRemapAltCS::WriteUserMapping(const GTable<GOVCMYKColorLibrary>& libraries) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(kRemapAltKey),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GTable<GOVCMYKColorLibrary>>(libraries)));
    CommitVisitorSettings();
}

// Changes the caller's library copy and the shown table but does not store the setting; the caller
// must write it when the answer calls for that. The library has to come from a current read, or
// its indexes will not match the rows. Declining or cancelling returns before either is changed.
int32_t GMOvChangeRemapAltCS::AddColor(const GOVLibraryColor& colour, GOVCMYKColorLibrary& library,
                                       bool offerYesToAll, bool yesToAllChosen) {
    GOVCMYKColorEntry entry;
    if (!RemapAltCMYKEntry(colour, entry))
        return kColorAdded;
    int32_t answer = kColorAdded;
    // Once "Yes to all" was chosen, duplicates are replaced without a question and the answer is
    // plain kColorAdded, so the caller has to remember the choice itself.
    if (!yesToAllChosen && library.HasColor(entry.mName)) {
        GString text = GetLocalizedString(kRemapAltDuplicateText);
        text.ReplaceArgs(entry.mName);
        const int32_t asked = AskWithCustomButtons(
            GetLocalizedString(kRemapAltDuplicateTitle), text, kCustomButtonsCritical,
            GetLocalizedString(kRemapAltYesText), GetLocalizedString(kRemapAltNoText),
            offerYesToAll ? GetLocalizedString(kRemapAltYesToAllText) : GString(),
            offerYesToAll ? GetLocalizedString(kRemapAltCancelText) : GString());
        if (asked == kCustomButtonsNo)
            return kColorDeclined;
        if (asked == kCustomButtonsCancel)
            return kColorsCancelled;
        if (asked == kCustomButtonsYesToAll)
            answer = kColorsAllAccepted;
    }
    // True means the name was new and a row is appended; false means an entry was replaced. If the
    // name already sits at index 2, row 2 is overwritten and the row count stays the same.
    if (library.SetColor(entry)) {
        mModel->AddEntry(entry);
    } else {
        mModel->SetEntry(library.IndexOf(entry.mName), entry);
        mTable->viewport()->update();
    }
    return answer;
}

void GMOvChangeRemapAltCS::AddButtonClicked() {
    std::unique_ptr<GOVLibraryColor> picked;
    if (CallColorLookupCallback(kRemapAltPickAny, picked) != kRemapAltPicked || !picked ||
        !picked->IsValid() || !picked->GetColorSpec().GetValue())
        return;
    RemapAltGuarded([&] {
        GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
        // "Yes to all" is not offered here, so kColorAdded is the one answer that leads to a
        // write.
        if (AddColor(*picked, libraries[0], false, false) == kColorAdded)
            WriteUserMapping(libraries);
    });
}

void GMOvChangeRemapAltCS::AddLibButtonClicked() {
    std::vector<std::unique_ptr<GOVLibraryColor>> colours;
    if (CallAltSpaceLookupCallback(colours) == kRemapAltPicked) {
        RemapAltGuarded([&] {
            // One copy serves the whole loop, so a name that occurs twice among the picked colours
            // is found as a duplicate the second time.
            GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
            bool yesToAll = false;
            bool accepted = false;
            for (const std::unique_ptr<GOVLibraryColor>& colour : colours) {
                if (!colour || !colour->IsValid())
                    continue;
                const int32_t answer = AddColor(*colour, libraries[0], true, yesToAll);
                if (answer == kColorsCancelled)
                    break;
                // Both flags stay set once set. With the answers No, Yes to all, the first colour
                // writes nothing, the second sets both flags and writes, and the following
                // duplicates are replaced without asking. Cancel leaves the loop, with the earlier
                // writes already stored.
                yesToAll = yesToAll || answer == kColorsAllAccepted;
                accepted = accepted || answer != kColorDeclined;
                // What was accepted stays, whatever is answered later.
                if (accepted)
                    WriteUserMapping(libraries);
            }
        });
    }
    UpdateRemoveButtons();
}

void GMOvChangeRemapAltCS::AddNewButtonClicked() {
    RemapAltGuarded([&] {
        GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
        const GString base = GetLocalizedString(kRemapAltNewNameText);
        GString name = base;
        // With the base name and the base name plus 2 taken, the loop tries 2, then stops at 3.
        // The result is unused in this same copy, so AddColor finds no duplicate to ask about.
        for (int number = 2; libraries[0].HasColor(name); ++number)
            name = base + GString(" ") + GString(number);
        GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
        if (!cmyk)
            return;
        const GOVLibraryColor black(name, GOColorSpec(cmyk, cmyk->CreateDefaultValue()));
        if (AddColor(black, libraries[0], false, false) == kColorAdded)
            WriteUserMapping(libraries);
    });
}

void GMOvChangeRemapAltCS::RemoveButtonClicked() {
    RemapAltGuarded([&] {
        GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
        // Selected indexes come per cell, so the set reduces them to one entry per row. Descending
        // order keeps the remaining numbers valid: for rows 1 and 3, removing 1 first would move
        // the old row 3 to 2.
        std::set<int, std::greater<int>> rows;
        for (const QModelIndex& index : mTable->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        for (int row : rows) {
            libraries[0].RemoveAt(row);
            mModel->removeRows(row, 1);
        }
        WriteUserMapping(libraries);
    });
    // Called explicitly because a selection can also vanish without selectionChanged, as when a
    // model is reset.
    UpdateRemoveButtons();
}

void GMOvChangeRemapAltCS::RemoveAllButtonClicked() {
    RemapAltGuarded([&] {
        GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
        // Empties the first library but leaves it in the table, so its place and the libraries
        // after it are kept.
        libraries[0].RemoveAll();
        mModel->RemoveAll();
        WriteUserMapping(libraries);
    });
    UpdateRemoveButtons();
}

// Runs after the model has taken the new cell value, so the edit is read back from the model and
// the stored library still holds the old one. Only the first index is used, so a change signal is
// expected to cover a single row.
void GMOvChangeRemapAltCS::TableDataChanged(const QModelIndex& from, const QModelIndex&) {
    RemapAltGuarded([&] {
        GTable<GOVCMYKColorLibrary> libraries = ReadUserMapping();
        GOVCMYKColorLibrary& library = libraries[0];
        const int row = from.row();
        GOVCMYKColorEntry edited;
        mModel->GetEntry(row, edited);
        // Component edits and unused names replace the stored entry. With rows A and B, renaming B
        // to A finds A in the library, and the row gets B back. Confirming a name unchanged takes
        // the same path and restores equal values.
        if (from.column() != 0 || !library.HasColor(edited.mName)) {
            library.ReplaceAt(row, edited);
        } else if (row >= 0 && row < library.GetColorCount()) {
            // A name another row has: the row keeps its own.
            mModel->SetEntry(row, library.GetColor(row));
            mTable->viewport()->update();
        }
        WriteUserMapping(libraries);
    });
    UpdateRemoveButtons();
}

void GMOvChangeRemapAltCS::UpdateRemoveButtons() {
    // The selection model is checked first because a view without a model has none.
    const bool selected = mTable->selectionModel() && mTable->selectionModel()->hasSelection();
    mRemoveButton->setEnabled(selected);
    mRemoveAllButton->setEnabled(selected);
}
