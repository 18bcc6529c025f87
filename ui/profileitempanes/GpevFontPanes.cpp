/*
 * Builds the editor panes for the font checks and their fixes. A pane's constructor creates its
 * widgets, lays them out in the check part and, where there is a fix, the fix part, and then binds
 * them to numbered settings of the profile item through the base class. Simple checks only hand
 * text ids and keys to GpevFontLabelPane or GpevFontTypePane, which do the building. Two panes
 * also act after construction: GpevFontName runs the font picker and stores the picked name, and
 * GpevFontsEmbeddedCompletely rewords its fix when the popup changes.
 */
#include "ui/profileitempanes/GpevFontPanes.h"

#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Installs the column as the layout of the part. A widget holds one such layout, so this is called
// once per part and further rows are nested inside the column.
QVBoxLayout* FontPanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// Has no parent yet; it gets an owner, and its widgets a parent, once the caller adds it to a
// column with addLayout.
QHBoxLayout* FontPanesRow() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QLabel* FontPanesLabel(int32_t id) {
    return new QLabel(GetLocalizedQString(id));
}

} // namespace

// Builds the check part and, only if texts.fix is not 0, a fix check box bound to fixKey. With
// {200820, 203507, 0, 0} the pane shows label 200820 with tool tip 203507, mFixBox stays null and
// fixKey is not used.
GpevFontLabelPane::GpevFontLabelPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                                     int32_t fixKey)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    checkColumn->addWidget(FontPanesLabel(texts.label));
    // Takes up the spare height, so the label stays at the top when the part is taller than its
    // content.
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    if (texts.fix != 0) {
        mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.fix));
        auto* fixColumn = FontPanesColumn(GetFixPart());
        fixColumn->addWidget(mFixBox);
        fixColumn->addStretch();
        AddCheckBox(mFixBox, fixKey, nullptr, kEnableFix);
    }
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    if (texts.fixTip != 0)
        GetFixPart()->setToolTip(GetLocalizedQStringWrapped(texts.fixTip));
}

GpevFontLabelPane::~GpevFontLabelPane() = default;

// The ids are matched by position: label, check tip, fix, fix tip. They share one integer type, so
// two swapped ids would still compile and show the wrong text.
GpevFontCity::GpevFontCity(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {200820, 203507, 0, 0}) {}

GpevFontCity::~GpevFontCity() = default;

GpevFontMultipleMaster::GpevFontMultipleMaster(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {200813, 203503, 0, 0}) {}

GpevFontMultipleMaster::~GpevFontMultipleMaster() = default;

GpevFontType3::GpevFontType3(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {200812, 203502, 0, 0}) {}

GpevFontType3::~GpevFontType3() = default;

GpevFontsEmbeddedForComposite::GpevFontsEmbeddedForComposite(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201020, 203526, 0, 0}) {}

GpevFontsEmbeddedForComposite::~GpevFontsEmbeddedForComposite() = default;

GpevFontsFontStyleItalic::GpevFontsFontStyleItalic(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201111, 203541, 0, 0}) {}

GpevFontsFontStyleItalic::~GpevFontsFontStyleItalic() = default;

GpevFontStyleBold::GpevFontStyleBold(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201110, 203540, 0, 0}) {}

GpevFontStyleBold::~GpevFontStyleBold() = default;

GpevFontStyleOutline::GpevFontStyleOutline(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201112, 203542, 0, 0}) {}

GpevFontStyleOutline::~GpevFontStyleOutline() = default;

// Has a fix: its box shows text 201040, has tool tip 203537 on the fix part and is bound to
// setting 18019.
GpevFontEmbeddedOpenType::GpevFontEmbeddedOpenType(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201050, 203536, 201040, 203537}, 18019) {}

GpevFontEmbeddedOpenType::~GpevFontEmbeddedOpenType() = default;

// Shares the fix text 201040 with the OpenType pane but binds it to setting 18015, so ticking the
// fix in one pane does not tick it in the other.
GpevFontsEmbeddedAcrobatFont::GpevFontsEmbeddedAcrobatFont(GpetProfileItem& item, QWidget* parent)
    : GpevFontLabelPane(item, parent, {201010, 203520, 201040, 203530}, 18015) {}

GpevFontsEmbeddedAcrobatFont::~GpevFontsEmbeddedAcrobatFont() = default;

GpevFontComposite::GpevFontComposite(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mType(new QComboBox()) {
    // Filled before AddPopup binds the popup: the first item added to an empty QComboBox moves its
    // index from -1 to 0 and emits a change, which should not reach the binding. The order of the
    // ids fixes the index of each row, 0 to 2.
    for (const int32_t id : {200830, 200831, 200832})
        mType->addItem(GetLocalizedQString(id));
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    checkColumn->addWidget(FontPanesLabel(200814));
    QHBoxLayout* row = FontPanesRow();
    row->addWidget(mType);
    row->addStretch();
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    AddPopup(mType, kTypeKey, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203504));
    // Shown instead of the tool tip of the check part while the pointer is over the popup.
    mType->setToolTip(GetLocalizedQStringWrapped(203509));
}

GpevFontComposite::~GpevFontComposite() = default;

GpevFontCorrupt::GpevFontCorrupt(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mSubsettedBox(new GvvCheckBoxWithVariable(GetLocalizedQString(206101))) {
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    checkColumn->addWidget(FontPanesLabel(206100));
    checkColumn->addWidget(mSubsettedBox);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    AddCheckBox(mSubsettedBox, kIgnoreSubsettedKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(206102));
}

GpevFontCorrupt::~GpevFontCorrupt() = default;

GpevFontFromVendor::GpevFontFromVendor(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mCondition(new QComboBox()),
      mVendor(new GvvLineEditWithVariable()) {
    // Row 0 shows text 200816 and row 1 text 200817. Swapping them would change what an index
    // means for the setting bound below.
    for (const int32_t id : {200816, 200817})
        mCondition->addItem(GetLocalizedQString(id));
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    // The popup sits between two labels on one line, and the vendor field follows on a line of its
    // own.
    QHBoxLayout* row = FontPanesRow();
    row->addWidget(FontPanesLabel(200815));
    row->addWidget(mCondition);
    row->addWidget(FontPanesLabel(200840));
    row->addStretch();
    checkColumn->addLayout(row);
    checkColumn->addWidget(mVendor);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    AddPopup(mCondition, kConditionKey, 0);
    AddLineEdit(mVendor, kVendorKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203505));
}

GpevFontFromVendor::~GpevFontFromVendor() = default;

// The owner is accepted but not used. The picker buttons are made only if a font picker factory is
// installed at this moment; one installed later does not add them to an open pane.
GpevFontName::GpevFontName(GpetProfileItem& item, GpetProfileEditorTool* /*owner*/, QWidget* parent)
    : GpevProfileItemPane(item, parent), mNameField(new GvvLineEditWithVariable()),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200970))),
      mReplacementField(new GvvLineEditWithVariable()) {
    // Both buttons are made together or not at all, which is why testing mPickerButton alone is
    // enough before connecting both of them further down.
    if (GetFontPickerToolFactory() != nullptr) {
        const QString artwork = QStringLiteral("LumPdfUI_FontPicker.png");
        mPickerButton = CreateIconToolButton(artwork, nullptr);
        // The object names let the two buttons, which share one icon, be told apart in a findChild
        // lookup.
        mPickerButton->setObjectName(QString::fromLatin1(kPickerButtonName));
        mFixPickerButton = CreateIconToolButton(artwork, nullptr);
        mFixPickerButton->setObjectName(QString::fromLatin1(kFixPickerButtonName));
    }
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    QHBoxLayout* nameRow = FontPanesRow();
    nameRow->addWidget(FontPanesLabel(200910));
    // The stretch factor of 1 gives the spare width to the field; the stretch at the end of the
    // row has factor 0.
    nameRow->addWidget(mNameField, 1);
    if (mPickerButton)
        nameRow->addWidget(mPickerButton);
    nameRow->addStretch();
    checkColumn->addLayout(nameRow);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = FontPanesColumn(GetFixPart());
    QHBoxLayout* replaceRow = FontPanesRow();
    replaceRow->addWidget(mFixBox);
    replaceRow->addWidget(mReplacementField, 1);
    if (mFixPickerButton)
        replaceRow->addWidget(mFixPickerButton);
    replaceRow->addStretch();
    fixColumn->addLayout(replaceRow);
    fixColumn->addStretch();

    AddLineEdit(mNameField, kFontNameKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // The replacement field is tied to mFixBox, as is its picker button below, so a replacement is
    // entered only with the fix switched on. The name field and its button belong to the check and
    // have no such tie.
    AddLineEdit(mReplacementField, kReplacementKey, mFixBox, kEnableFix);
    if (mFixPickerButton)
        EnableByButton(mFixPickerButton, mFixBox, kEnableFix);
    if (mPickerButton) {
        connect(mPickerButton, SIGNAL(clicked()), this, SLOT(AllFontPickerButtonsClicked()));
        connect(mFixPickerButton, SIGNAL(clicked()), this, SLOT(AllFixFontPickerButtonsClicked()));
    }

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203508));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203510));
}

GpevFontName::~GpevFontName() = default;

// Called back by the font picker, and leaves its result in mPickedName for PickInto to read.
// Clearing first means the latest call decides: a font without a name leaves mPickedName empty,
// which PickInto treats as no pick.
void GpevFontName::FontPicked(const GotFont& font) {
    mPickedName = GString();
    if (font.GetExistingResource() != nullptr || font.HasUsableFontFile() ||
        !font.GetName().IsEmpty())
        mPickedName = font.GetName();
}

void GpevFontName::AllFontPickerButtonsClicked() {
    PickInto(mNameField, kFontNameKey);
}

// Fills only the replacement name; the state of mFixBox is left as it is.
void GpevFontName::AllFixFontPickerButtonsClicked() {
    PickInto(mReplacementField, kReplacementKey);
}

// Shared by both buttons, which differ only in the field and the key. It reads mPickedName
// straight after ShowFontPickerWindow returns, so it depends on FontPicked having been called by
// then.
void GpevFontName::PickInto(GvvLineEditWithVariable* field, int32_t key) {
    // Without this, a picker closed with no choice would reuse the last pick. For example, after a
    // name was picked for the check, cancelling the replacement picker would put that same name in
    // the replacement field.
    mPickedName = GString();
    // Passes this pane as the client that FontPicked is called on. The cast gives null if the
    // parent is not a widget.
    ShowFontPickerWindow(this, kPickerFlags, qobject_cast<QWidget*>(parent()));
    if (mPickedName.IsEmpty())
        return;
    // The field's binding writes the name as it changes; the explicit write also covers a name
    // the field already showed.
    field->setText(QStringFromGString(mPickedName));
    GetItem().SetSetting(key, MakeSettingValue<GString>(mPickedName));
    // Reached only with a picked name, so cancelling neither counts as an edit nor emits a change.
    // The setting is already written when listeners receive the signal and can be read by them.
    NoteUserEdit();
    emit ProfileItemChanged();
}

// Three boxes say which fonts the check leaves out, and the fix offers two ways to embed. The
// members are created without a parent and get one when their layout is attached to a part.
GpevFontNotEmbedded::GpevFontNotEmbedded(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mStandardBox(new GvvCheckBoxWithVariable(GetLocalizedQString(201013))),
      mEmulatedBox(new GvvCheckBoxWithVariable(GetLocalizedQString(201014))),
      mOutsideBox(new GvvCheckBoxWithVariable(GetLocalizedQString(201015))),
      mPageBox(new QComboBox()), mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(201041))),
      mCompletely(new QRadioButton(GetLocalizedQString(201018))),
      mSubset(new QRadioButton(GetLocalizedQString(201019))) {
    // The five rows get the indexes 0 to 4 in this order, and are added before the popup is bound
    // below.
    for (const int32_t id : {200513, 200514, 200515, 200516, 200517})
        mPageBox->addItem(GetLocalizedQString(id));
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    checkColumn->addWidget(FontPanesLabel(201012));
    checkColumn->addWidget(mStandardBox);
    checkColumn->addWidget(mEmulatedBox);
    QHBoxLayout* outsideRow = FontPanesRow();
    outsideRow->addWidget(mOutsideBox);
    outsideRow->addWidget(mPageBox);
    outsideRow->addStretch();
    checkColumn->addLayout(outsideRow);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = FontPanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    // The radio buttons get their own column so that one spacing of 15 indents both of them
    // beneath the fix box. Once laid out they have the fix part as common parent, which makes Qt
    // treat them as one exclusive group; another radio button added to that part would join it.
    auto* radios = new QVBoxLayout();
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addWidget(mCompletely);
    radios->addWidget(mSubset);
    QHBoxLayout* radioRow = FontPanesRow();
    radioRow->addSpacing(15);
    radioRow->addLayout(radios);
    radioRow->addStretch();
    fixColumn->addLayout(radioRow);
    fixColumn->addStretch();

    AddCheckBox(mStandardBox, kIgnoreStandardKey);
    AddCheckBox(mEmulatedBox, kIgnoreEmulatedKey);
    AddCheckBox(mOutsideBox, kIgnoreOutsideKey);
    AddPopup(mPageBox, kPageBoxKey, 0);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // Both radio buttons write the same setting, 0 for mCompletely and 1 for mSubset, and both
    // follow mFixBox.
    AddRadioButton(mCompletely, kEmbedModeKey, 0, mFixBox, kEnableFix);
    AddRadioButton(mSubset, kEmbedModeKey, 1, mFixBox, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203525));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203531));
}

GpevFontNotEmbedded::~GpevFontNotEmbedded() = default;

// The fix box is created without text, because its wording depends on the popup and is set by
// UpdateFixText.
GpevFontsEmbeddedCompletely::GpevFontsEmbeddedCompletely(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mKind(new QComboBox()),
      mFixBox(new GvvCheckBoxWithVariable()) {
    for (const int32_t id : {201042, 201043})
        mKind->addItem(GetLocalizedQString(id));
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    QHBoxLayout* row = FontPanesRow();
    row->addWidget(FontPanesLabel(201017));
    row->addWidget(mKind);
    row->addStretch();
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* fixColumn = FontPanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    fixColumn->addStretch();

    AddPopup(mKind, kKindKey, 0);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203524));
    // Connected after the rows are added and the popup is bound, so UpdateFixText does not run for
    // index changes during the setup.
    connect(mKind, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateFixText(int)));
    // The signal is sent only on a change, so without this first call the fix box would stay blank
    // until the user picked another row.
    UpdateFixText(mKind->currentIndex());
}

GpevFontsEmbeddedCompletely::~GpevFontsEmbeddedCompletely() = default;

// Runs once from the constructor and then on each index change. Index 0 gives text 201046 with
// tool tip 203534; another index, such as 1, gives 201045 with 203535. Text and tool tip use the
// same test and must be changed together to stay in step.
void GpevFontsEmbeddedCompletely::UpdateFixText(int inIndex) {
    mFixBox->setText(GetLocalizedQString(inIndex != 0 ? 201045 : 201046));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(inIndex != 0 ? 203535 : 203534));
}

// mSection starts as null because the section wraps the content widget, which has to be put
// together first in the body.
GpevFontTypePane::GpevFontTypePane(GpetProfileItem& item, QWidget* parent, const Setup& setup)
    : GpevProfileItemPane(item, parent), mSection(nullptr),
      mCompositeBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200821))),
      mOpenTypeBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200822))) {
    auto* content = new QWidget();
    auto* contentColumn = FontPanesColumn(content);
    contentColumn->addWidget(mCompositeBox);
    contentColumn->addWidget(mOpenTypeBox);
    contentColumn->addStretch(1);
    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            false, GetLocalizedQString(setup.title));
    auto* checkColumn = FontPanesColumn(GetCheckPart());
    checkColumn->addWidget(mSection);
    checkColumn->addStretch();
    // No left margin here, unlike the 15 used in the other panes, since the section fills the part
    // with its own title.
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    AddCheckBox(mCompositeBox, setup.compositeKey);
    AddCheckBox(mOpenTypeBox, setup.openTypeKey);
    // Binds the section itself to a setting beside those of the two boxes, so the open state is
    // kept with the item.
    AddStateWidget(mSection, setup.sectionKey);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(setup.checkTip));
    mCompositeBox->setToolTip(GetLocalizedQStringWrapped(setup.compositeTip));
    mOpenTypeBox->setToolTip(GetLocalizedQStringWrapped(setup.openTypeTip));
}

GpevFontTypePane::~GpevFontTypePane() = default;

// The values are matched by position: title 200810, tool tips 203500, 203511 and 203512, then the
// keys 18000 for the section, 18004 for the composite box and 18005 for the OpenType box.
GpevFontTrueType::GpevFontTrueType(GpetProfileItem& item, QWidget* parent)
    : GpevFontTypePane(item, parent, {200810, 203500, 203511, 203512, 18000, 18004, 18005}) {}

GpevFontTrueType::~GpevFontTrueType() = default;

// Uses its own keys 18001, 18006 and 18007, so leaving out composite fonts here does not affect
// the TrueType pane, although both show the same box texts.
GpevFontType1::GpevFontType1(GpetProfileItem& item, QWidget* parent)
    : GpevFontTypePane(item, parent, {200811, 203501, 203513, 203514, 18001, 18006, 18007}) {}

GpevFontType1::~GpevFontType1() = default;
