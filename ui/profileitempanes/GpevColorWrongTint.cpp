/*
 * Edits a list of colours with four ink values and an optional spot name, along with the choice of
 * colour allowed for images. A list row, the colour's index in the item and the data of its popup
 * entry are the same number, and the code keeps the three in step when colours come and go. Edits
 * go straight into the item's entry, then the row and popup are refreshed and the change is
 * announced. The popup holds two fixed entries and, after a separator, one entry for each named
 * colour.
 */
#include "ui/profileitempanes/GpevColorWrongTint.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVColorSpaceSetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used twice: as the label of the check box for black and as the popup's first entry.
constexpr int32_t kWrongTintBlack = 201811;
constexpr int32_t kWrongTintCMYK = 201892;
constexpr int32_t kWrongTintPercent = 441010;
// In the order cyan, magenta, yellow, black, which the ink arrays and edit fields below follow
// too.
constexpr int32_t kWrongTintInkLabels[4] = {201893, 201814, 201816, 201818};
// The popup's fixed entries, then the separator.
constexpr int kWrongTintFixedEntries = 2;
// The separator sits at index 2 and exists only while there is a spot entry. The popup thus has 2
// entries without spot colours and 4 with one.
constexpr int kWrongTintFirstSpotEntry = 3;

// Turns a stored fraction into a percentage with two decimals: 0.125 becomes "12.50".
QString WrongTintPercentText(double fraction) {
    return QString::number(fraction * 100.0, 'f', 2);
}

} // namespace

// An item of another type leaves mTint null. Entry() then finds nothing, the list stays empty and
// the slots that edit colours return early.
GpevColorWrongTint::GpevColorWrongTint(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mTint(dynamic_cast<GpetColorWrongTint*>(&item)) {
    auto* label = new QLabel(GetLocalizedQString(201810));
    label->setWordWrap(true);
    auto* black = new GvvCheckBoxWithVariable(GetLocalizedQString(kWrongTintBlack));
    auto* images = new GvvCheckBoxWithVariable(GetLocalizedQString(201890));
    mImageColors = new QComboBox();
    SetUniformComboItemSizes(mImageColors);
    mImageColors->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mList = new QListWidget();
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mAddButton = CreateIconToolButton("General_AddItem", nullptr);
    mRemoveButton = CreateIconToolButton("General_RemoveItem", nullptr);
    for (int i = 0; i < 4; ++i) {
        mInks[i] = new GvvLineEditWithVariable();
        mInkLabels[i] = new QLabel(GetLocalizedQString(kWrongTintInkLabels[i]));
    }
    mSpotBox = new GvvCheckBoxWithVariable(GetLocalizedQString(201820));
    mSpotName = new GvvLineEditWithVariable();
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(201880));

    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(black);
    auto* imagesRow = new QHBoxLayout();
    imagesRow->setContentsMargins(0, 0, 0, 0);
    imagesRow->addWidget(images);
    imagesRow->addWidget(mImageColors);
    imagesRow->addStretch();
    column->addLayout(imagesRow);
    column->addWidget(mList);
    auto* buttonsRow = new QHBoxLayout();
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->addWidget(mAddButton);
    buttonsRow->addWidget(mRemoveButton);
    buttonsRow->addStretch();
    column->addLayout(buttonsRow);
    auto* editors = new QVBoxLayout();
    editors->setContentsMargins(0, 0, 0, 0);
    auto* inksRow = new QHBoxLayout();
    for (int i = 0; i < 4; ++i) {
        inksRow->addWidget(mInkLabels[i]);
        inksRow->addWidget(mInks[i], 1);
    }
    editors->addLayout(inksRow);
    auto* spotRow = new QHBoxLayout();
    spotRow->addSpacing(15);
    spotRow->addWidget(mSpotBox);
    spotRow->addWidget(mSpotName, 1);
    // The name field takes its height from an ink field, so the two rows look alike.
    mSpotName->setFixedHeight(mInks[3]->sizeHint().height());
    spotRow->addStretch();
    editors->addLayout(spotRow);
    column->addLayout(editors);
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    // These boxes are bound to settings by key. The colour list, its editors and the image popup
    // are not, so this class fills and stores them itself.
    AddCheckBox(black, kAllowBlackKey);
    AddCheckBox(images, kImagesKey);
    EnableByButton(mImageColors, images);
    for (GvvLineEditWithVariable* ink : mInks)
        SetPercentValidator(ink);
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);

    // Must come before the connections. Adding the first item to an empty combo box changes its
    // current index, and a connected slot would write that entry over the stored image colour
    // before it is read.
    FillControls();

    connect(mImageColors, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_BlackCMYKSelectionChanged(int)));
    connect(mList, SIGNAL(currentRowChanged(int)), this, SLOT(ListChanged(int)));
    connect(mAddButton, SIGNAL(clicked()), this, SLOT(NewColorButtonClicked()));
    connect(mRemoveButton, SIGNAL(clicked()), this, SLOT(RemoveColorButtonClicked()));
    // textEdited is sent for typing only, not for setText(), so filling the fields in
    // UpdateEditors() doesn't write back into the colour.
    for (GvvLineEditWithVariable* ink : mInks)
        connect(ink, SIGNAL(textEdited(const QString&)), this, SLOT(ColorChanged()));
    // For the same reason clicked is used here: setChecked() doesn't send it.
    connect(mSpotBox, SIGNAL(clicked(bool)), this, SLOT(SpotColorCheckBoxClicked(bool)));
    connect(mSpotName, SIGNAL(textEdited(const QString&)), this,
            SLOT(SpotColorDataEntryTextChanged(const QString&)));

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203820));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203821));
}

GpevColorWrongTint::~GpevColorWrongTint() = default;

// Gives a pointer into the item's own colour, so writing through it changes the profile item
// directly. Callers have to test for null.
GOVColorSpaceSetting* GpevColorWrongTint::Entry(int index) const {
    return mTint ? mTint->ColorAt(int32_t(index)) : nullptr;
}

void GpevColorWrongTint::FillControls() {
    // The data of the two fixed entries must differ from every possible row number, because
    // findData() returns the first match and the spot entries carry their row as data.
    mImageColors->addItem(GetLocalizedQString(kWrongTintBlack),
                          int(GpetColorWrongTint::kImagesBlack));
    mImageColors->addItem(GetLocalizedQString(kWrongTintCMYK),
                          int(GpetColorWrongTint::kImagesCMYK));
    for (int32_t i = 0; mTint && i < mTint->GetColorCount(); ++i)
        AppendEntryRow();
    // Adding rows has moved the selection to the last one, so it goes back to the first.
    // ListChanged() isn't connected yet, hence the direct call that fills the editors.
    mList->setCurrentRow(0);
    UpdateEditors();
    // The stored choice may be the index of a spot colour, so it can be found only once all
    // entries are in.
    SelectImageColor();
}

// Shows the colour whose index equals the present number of rows: with two rows it reads colour 2,
// the third. The colour must therefore be in the item before this is called.
void GpevColorWrongTint::AppendEntryRow() {
    const int row = mList->count();
    const GOVColorSpaceSetting* entry = Entry(row);
    if (!entry)
        return;
    mList->addItem(RowText(*entry));
    mList->setCurrentRow(row);
    UpdatePopupEntry(row, *entry);
    SelectImageColor();
}

// A named colour is shown by its name, any other by the CMYK text; the ink values follow in
// brackets.
QString GpevColorWrongTint::RowText(const GOVColorSpaceSetting& entry) const {
    QString text =
        entry.IsNamed() ? QStringFromGBuffer(entry.GetName()) : GetLocalizedQString(kWrongTintCMYK);
    EntryText(entry, text);
    return text;
}

// Appends to the text passed in and doesn't clear it. An ink of 0.5 adds "50.00", the localized
// percent text, a space and the ink's label.
void GpevColorWrongTint::EntryText(const GOVColorSpaceSetting& entry, QString& out) const {
    const QString percent = GetLocalizedQString(kWrongTintPercent);
    const double inks[4] = {entry.mCyan, entry.mMagenta, entry.mYellow, entry.mBlack};
    out += " ( ";
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += ", ";
        out += WrongTintPercentText(inks[i]) + percent + " " +
               GetLocalizedQString(kWrongTintInkLabels[i]);
    }
    out += " )";
}

// Brings the list row and the popup into line with a colour that has just been edited. The editors
// are left alone, so the text being typed isn't reformatted under the cursor.
void GpevColorWrongTint::RefreshRow(int row) {
    const GOVColorSpaceSetting* entry = Entry(row);
    QListWidgetItem* shown = mList->item(row);
    if (!entry || !shown)
        return;
    const QString text = RowText(*entry);
    if (shown->text() != text)
        shown->setText(text);
    UpdatePopupEntry(row, *entry);
}

// Makes the popup match one colour: an unnamed colour loses its entry, a known one is renamed and
// a new one is inserted by index. No renumbering is needed, as the list itself keeps its length.
void GpevColorWrongTint::UpdatePopupEntry(int index, const GOVColorSpaceSetting& entry) {
    if (!entry.IsNamed()) {
        RemovePopupEntry(index, false);
        return;
    }
    // Inserting ahead of the selected entry shifts the current index. Without the blocker that
    // would pass for a choice by the user and be stored.
    const QSignalBlocker blocker(mImageColors);
    const QString name = QStringFromGBuffer(entry.GetName());
    const int found = mImageColors->findData(index);
    if (found >= kWrongTintFirstSpotEntry) {
        if (mImageColors->itemText(found) != name)
            mImageColors->setItemText(found, name);
        return;
    }
    // More than two entries means that the separator is already there. The new entry goes before
    // the first one with a higher index: with data 0 and 3 at positions 3 and 4, index 2 is
    // inserted at position 4.
    if (mImageColors->count() > kWrongTintFixedEntries) {
        int position = mImageColors->count();
        for (int p = kWrongTintFirstSpotEntry; p < mImageColors->count(); ++p) {
            if (mImageColors->itemData(p).toInt() > index) {
                position = p;
                break;
            }
        }
        mImageColors->insertItem(position, name, index);
    } else {
        // The first spot colour brings the separator with it, at index 2, and so lands at index 3.
        mImageColors->insertSeparator(mImageColors->count());
        mImageColors->addItem(name, index);
    }
}

// Removes a colour's entry if it has one. Pass true for renumber when the colour itself goes, as
// later colours then move down by one, and false when it has merely lost its name.
void GpevColorWrongTint::RemovePopupEntry(int index, bool renumber) {
    const QSignalBlocker blocker(mImageColors);
    int position = -1;
    for (int p = kWrongTintFirstSpotEntry; p < mImageColors->count(); ++p) {
        if (mImageColors->itemData(p).toInt() == index) {
            position = p;
            break;
        }
    }
    if (position >= kWrongTintFirstSpotEntry) {
        // Read before the removal, since the combo box then picks another current entry by itself.
        const int current = mImageColors->currentIndex();
        mImageColors->removeItem(position);
        if (mImageColors->count() == kWrongTintFirstSpotEntry)
            mImageColors->removeItem(kWrongTintFixedEntries);
        // The chosen image colour is gone, so the choice falls back to black. The setting is
        // written directly because the blocked signal won't do it.
        if (position == current) {
            mImageColors->setCurrentIndex(0);
            WriteImageColor(GpetColorWrongTint::kImagesBlack);
        }
    }
    if (!renumber)
        return;
    // Removing colour 1 turns data 2 into 1 and 3 into 2. The stored choice is such an index as
    // well: if colour 2 was chosen, the setting must now say 1 to mean the same colour.
    bool currentChanged = false;
    for (int p = kWrongTintFirstSpotEntry; p < mImageColors->count(); ++p) {
        const int data = mImageColors->itemData(p).toInt();
        if (data > index) {
            mImageColors->setItemData(p, data - 1);
            currentChanged |= p == mImageColors->currentIndex();
        }
    }
    if (currentChanged)
        WriteImageColor(mImageColors->currentData().toInt());
}

// Shows the stored choice without storing anything. If there is no int32_t value, or no entry
// carries it, the first entry is shown and the setting stays as it is.
void GpevColorWrongTint::SelectImageColor() {
    const QSignalBlocker blocker(mImageColors);
    const GpetProfileItem::ValueHandle* stored = GetItem().GetSetting(kImageColorKey);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    const int found = value ? mImageColors->findData(int(*value)) : -1;
    mImageColors->setCurrentIndex(found >= 0 ? found : 0);
}

// Loads the current colour into the editors. With an empty list or no current row the fields show
// 0.00, the name is blank and the editors and the remove button are disabled.
void GpevColorWrongTint::UpdateEditors() {
    const int row = mList->count() > 0 ? mList->currentRow() : -1;
    const GOVColorSpaceSetting* entry = row >= 0 ? Entry(row) : nullptr;
    const double inks[4] = {entry ? entry->mCyan : 0.0, entry ? entry->mMagenta : 0.0,
                            entry ? entry->mYellow : 0.0, entry ? entry->mBlack : 0.0};
    for (int i = 0; i < 4; ++i)
        mInks[i]->setText(WrongTintPercentText(inks[i]));
    mSpotBox->setChecked(entry && entry->IsNamed());
    mSpotName->setText(entry && entry->IsNamed() ? QStringFromGBuffer(entry->GetName())
                                                 : QString());
    const bool current = entry != nullptr;
    mRemoveButton->setEnabled(current);
    for (int i = 0; i < 4; ++i) {
        mInks[i]->setEnabled(current);
        mInkLabels[i]->setEnabled(current);
    }
    mSpotBox->setEnabled(current);
    // Relies on the check state set above: the name can be typed only for a named colour.
    mSpotName->setEnabled(current && mSpotBox->isChecked());
}

// Stores int32_t, the type SelectImageColor() asks for. It doesn't announce the change; that is
// left to the slot that started it.
void GpevColorWrongTint::WriteImageColor(int32_t value) {
    GetItem().SetSetting(kImageColorKey, MakeSettingValue<int32_t>(value));
}

// Called at the end of an edit, when the item already holds the new values.
void GpevColorWrongTint::NoteChange() {
    NoteUserEdit();
    emit ProfileItemChanged();
}

// An index of -1 means that nothing is selected. Otherwise the entry's data is stored: one of the
// two fixed values or a colour's index.
void GpevColorWrongTint::Popup_BlackCMYKSelectionChanged(int inIndex) {
    if (inIndex < 0)
        return;
    WriteImageColor(mImageColors->itemData(inIndex).toInt());
    NoteChange();
}

void GpevColorWrongTint::ListChanged(int) {
    UpdateEditors();
}

void GpevColorWrongTint::NewColorButtonClicked() {
    if (!mTint)
        return;
    // The colour comes first, because AppendEntryRow() looks it up in the item.
    mTint->AddColor();
    AppendEntryRow();
    mList->setCurrentRow(mList->count() - 1);
    NoteChange();
}

void GpevColorWrongTint::RemoveColorButtonClicked() {
    const int row = mList->currentRow();
    if (row < 0 || !Entry(row))
        return;
    // takeItem() hands the row over to the caller, so it must be deleted here. Taking it can also
    // change the current row and run ListChanged() while the item still has the removed colour.
    delete mList->takeItem(row);
    RemovePopupEntry(row, true);
    mTint->RemoveColorAt(row);
    // Now that rows and colours agree again, the editors are loaded once more for the colour that
    // is current.
    UpdateEditors();
    NoteChange();
}

// One slot for the four ink fields: whichever was edited, all four are read again.
void GpevColorWrongTint::ColorChanged() {
    const int row = mList->currentRow();
    GOVColorSpaceSetting* entry = Entry(row);
    if (!entry)
        return;
    double* inks[4] = {&entry->mCyan, &entry->mMagenta, &entry->mYellow, &entry->mBlack};
    for (int i = 0; i < 4; ++i) {
        // A text that isn't a number, such as an empty field, counts as 0; "12.5" is stored as
        // 0.125.
        bool read = false;
        const double value = mInks[i]->text().toDouble(&read);
        *inks[i] = read ? value / 100.0 : 0.0;
    }
    RefreshRow(row);
    NoteChange();
}

void GpevColorWrongTint::SpotColorCheckBoxClicked(bool checked) {
    const int row = mList->currentRow();
    if (!Entry(row))
        return;
    // mTint can't be null here, since Entry() has just returned a colour from it.
    mTint->SetColorNamed(row, checked);
    mSpotName->setEnabled(checked);
    if (!checked)
        mSpotName->clear();
    // Adds the colour to the popup or takes it out, depending on the new state. If it was the
    // chosen image colour and loses its name, the choice goes back to black.
    RefreshRow(row);
    NoteChange();
}

void GpevColorWrongTint::SpotColorDataEntryTextChanged(const QString&) {
    const int row = mList->currentRow();
    GOVColorSpaceSetting* entry = Entry(row);
    if (!entry)
        return;
    // The name is stored as UTF-8 bytes. RefreshRow() then reads it back from the entry, so the
    // list and popup show what was stored.
    GBuffer bytes;
    GStringFromQString(mSpotName->text(), false).EncodeInto(bytes, GUtf8EncodingGet());
    entry->SetProfileName(bytes);
    RefreshRow(row);
    NoteChange();
}
