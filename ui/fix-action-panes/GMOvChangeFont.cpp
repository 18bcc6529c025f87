/*
 * Offers a font change in two modes, by font name or by a ready font resource, and keeps each
 * choice as a setting of the visitor. The constructor builds the widgets, fills them from the
 * settings and then connects the slots, in that order. From then on a slot stores its value,
 * commits it and works out again whether the composite group can be used. A font chosen in the
 * picker window comes in through FontPicked, waits in mPickedFont as an owned copy while the slot
 * that opened the window uses it, and is then dropped.
 */
#include "ui/fix-action-panes/GMOvChangeFont.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "model/elements/GOType0FontResource.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GotFont.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

namespace {

// Ids of localized texts, looked up with GetLocalizedQString. Some serve twice:
// kChangeFontAutomatic labels a button in both the type and the subtype group, and
// kChangeFontType1 and kChangeFontTrueType are button captions as well as descriptions of a
// resource's kind.
constexpr int32_t kChangeFontByName = 494410;
constexpr int32_t kChangeFontByResource = 494411;
constexpr int32_t kChangeFontNameLabel = 494412;
constexpr int32_t kChangeFontTypeGroup = 494413;
constexpr int32_t kChangeFontSimple = 494414;
constexpr int32_t kChangeFontComposite = 494415;
constexpr int32_t kChangeFontAutomatic = 494416;
constexpr int32_t kChangeFontSubTypeGroup = 494417;
constexpr int32_t kChangeFontType1 = 494418;
constexpr int32_t kChangeFontTrueType = 494419;
constexpr int32_t kChangeFontEmbed = 494420;
constexpr int32_t kChangeFontSelectName = 494421;
constexpr int32_t kChangeFontCreateResource = 494422;
constexpr int32_t kChangeFontKeep = 494423;
constexpr int32_t kChangeFontSubset = 494424;
constexpr int32_t kChangeFontCompositeGroup = 494425;
constexpr int32_t kChangeFontResourceGroup = 494426;
constexpr int32_t kChangeFontNoResource = 494427;
constexpr int32_t kChangeFontMMType1 = 494432;
constexpr int32_t kChangeFontType3 = 494433;
constexpr int32_t kChangeFontCompositeT1 = 494434;
constexpr int32_t kChangeFontCompositeTT = 494435;
constexpr int32_t kChangeFontUnknownType = 494436;
// "Not Embedded", "Completely Embedded", "Subset", "Embedded OpenType": embedding kinds 0 to 3.
constexpr int32_t kChangeFontEmbeddingTexts[] = {494428, 494429, 494430, 494431};

// The picker of "Select Font Name" (its title, with progress) and of "Create Font Resource".
constexpr int32_t kChangeFontNamePickerFlags = 5;
constexpr int32_t kChangeFontResourcePickerFlags = 6;
constexpr int kChangeFontIndent = 15;
constexpr int kChangeFontCompositeSpacing = 20;
// The GetFontType value that stands for a composite font. ChangeFontKindText casts to
// GOType0FontResource only for this value, and ApplyCompositeRule requires it of a chosen
// resource.
constexpr int32_t kChangeFontCompositeKind = 3;

// Setting keys of the visitor. Reading and writing must use the same key, and the value type must
// match too: int32_t for mode, type and subtype, bool for embed and subset, GString for the name,
// and a shared GOFontResource for the resource.
const char* const kChangeFontModeKey = "Mode";
const char* const kChangeFontNameKey = "FontByName_Name";
const char* const kChangeFontTypeKey = "FontByName_Type";
const char* const kChangeFontSubTypeKey = "FontByName_SubType";
const char* const kChangeFontEmbedKey = "FontByName_Embed";
const char* const kChangeFontResourceKey = "FontResource";
const char* const kChangeFontSubsetKey = "SubsetEmbeddedComposite";

// Fetches a setting and returns a reference into the value that holder keeps alive, so the
// caller's holder has to outlive every use of the result. A value that GetValueAs cannot give as T
// ends in an exception with code 2450, not in a default.
template <typename T>
const T& ChangeFontSetting(const GOVisitorBase* visitor, const char* key,
                           GSharedObject<GValueImp>& holder) {
    holder = visitor->GetSetting(GBuffer(key));
    const T* held = GetValueAs<T>(holder.Get());
    if (!held)
        throw GSimpleException(2450);
    return *held;
}

// The object names passed in end in "#n", where n is the value the button stores:
// "FontByName_Type#1" is the button that writes type 1. For the subset pair, 1 means true and 0
// means false.
QRadioButton* ChangeFontButton(int32_t text, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(GetLocalizedQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A group box holding the widgets, top to bottom, and a stretch.
QGroupBox* ChangeFontGroup(int32_t text, const char* name, QWidget* parent,
                           std::initializer_list<QWidget*> widgets) {
    auto* group = new QGroupBox(GetLocalizedQString(text), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(group);
    for (QWidget* widget : widgets) {
        // Moving the buttons into the group box matters for behaviour too: Qt makes radio buttons
        // exclusive among those with the same parent, so the type, subtype and subset choices stay
        // independent of each other.
        widget->setParent(group);
        column->addWidget(widget);
    }
    column->addStretch();
    return group;
}

// The indented block: a spacing, then the column, then a stretch.
void ChangeFontIndented(QVBoxLayout* outer, QVBoxLayout* block) {
    auto* row = new QHBoxLayout;
    row->addSpacing(kChangeFontIndent);
    row->addLayout(block);
    block->addStretch();
    outer->addLayout(row);
}

// Describes the resource's font type in words. Type 3 is refined by the CID font subtype: 3 with
// subtype 2 gives the composite TrueType text, 3 with subtype 1 the composite Type 1 text, and 3
// with another subtype, or a resource that fails the cast, the unknown text.
QString ChangeFontKindText(GOFontResource& resource) {
    switch (resource.GetFontType()) {
    case 1:
        return GetLocalizedQString(kChangeFontType1);
    case 2:
        return GetLocalizedQString(kChangeFontType3);
    case kChangeFontCompositeKind:
        if (auto* composite = dynamic_cast<GOType0FontResource*>(&resource)) {
            const int32_t subtype = composite->GetCIDFontSubtype();
            if (subtype == 2)
                return GetLocalizedQString(kChangeFontCompositeTT);
            if (subtype == 1)
                return GetLocalizedQString(kChangeFontCompositeT1);
        }
        return GetLocalizedQString(kChangeFontUnknownType);
    case 4:
        return GetLocalizedQString(kChangeFontMMType1);
    case 5:
        return GetLocalizedQString(kChangeFontTrueType);
    default:
        return GetLocalizedQString(kChangeFontUnknownType);
    }
}

} // namespace

GMOvChangeFont::GMOvChangeFont(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mByName = ChangeFontButton(kChangeFontByName, "Mode#0", this);
    mNameLabel = new QLabel(GetLocalizedQString(kChangeFontNameLabel), this);
    mName = new GvvLineEditWithVariable(this);
    mName->setObjectName(QString::fromLatin1(kChangeFontNameKey));
    mSelectName = new QPushButton(GetLocalizedQString(kChangeFontSelectName), this);
    mSelectName->setObjectName(QStringLiteral("FontByName_Select"));
    mSimple = ChangeFontButton(kChangeFontSimple, "FontByName_Type#0", this);
    mComposite = ChangeFontButton(kChangeFontComposite, "FontByName_Type#1", this);
    mAutomaticType = ChangeFontButton(kChangeFontAutomatic, "FontByName_Type#2", this);
    mTypeGroup = ChangeFontGroup(kChangeFontTypeGroup, "FontByName_TypeGroup", this,
                                 {mSimple, mComposite, mAutomaticType});
    mType1 = ChangeFontButton(kChangeFontType1, "FontByName_SubType#0", this);
    mTrueType = ChangeFontButton(kChangeFontTrueType, "FontByName_SubType#1", this);
    mAutomaticSubType = ChangeFontButton(kChangeFontAutomatic, "FontByName_SubType#2", this);
    mSubTypeGroup = ChangeFontGroup(kChangeFontSubTypeGroup, "FontByName_SubTypeGroup", this,
                                    {mType1, mTrueType, mAutomaticSubType});
    mEmbed = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeFontEmbed), this);
    mEmbed->setObjectName(QString::fromLatin1(kChangeFontEmbedKey));
    mByResource = ChangeFontButton(kChangeFontByResource, "Mode#1", this);
    mResourceName = new QLabel(this);
    mResourceName->setObjectName(QStringLiteral("FontResource_Name"));
    mResourceKind = new QLabel(this);
    mResourceKind->setObjectName(QStringLiteral("FontResource_Kind"));
    mResourceEmbedding = new QLabel(this);
    mResourceEmbedding->setObjectName(QStringLiteral("FontResource_Embedding"));
    mResourceGroup = ChangeFontGroup(kChangeFontResourceGroup, "FontResource_Group", this,
                                     {mResourceName, mResourceKind, mResourceEmbedding});
    mCreateResource = new QPushButton(GetLocalizedQString(kChangeFontCreateResource), this);
    mCreateResource->setObjectName(QStringLiteral("FontResource_Create"));
    mSubset = ChangeFontButton(kChangeFontSubset, "SubsetEmbeddedComposite#1", this);
    mKeep = ChangeFontButton(kChangeFontKeep, "SubsetEmbeddedComposite#0", this);
    mCompositeGroup = ChangeFontGroup(kChangeFontCompositeGroup, "SubsetEmbeddedComposite_Group",
                                      this, {mSubset, mKeep});

    // The two mode buttons sit far apart in the layout but form one exclusive pair; the explicit
    // group ties them together whatever their parents are.
    auto* modes = new QButtonGroup(this);
    modes->addButton(mByName);
    modes->addButton(mByResource);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(mByName);
    // This layout and the other nested ones start without a parent and are taken over by the
    // layout they are added to, ending with outer, which belongs to the pane.
    auto* byName = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(mNameLabel);
    nameRow->addWidget(mName);
    nameRow->addWidget(mSelectName);
    nameRow->addStretch();
    byName->addLayout(nameRow);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(mTypeGroup);
    groupRow->addWidget(mSubTypeGroup);
    groupRow->addStretch();
    byName->addLayout(groupRow);
    byName->addWidget(mEmbed);
    ChangeFontIndented(outer, byName);
    outer->addWidget(mByResource);
    auto* byResource = new QVBoxLayout;
    byResource->addWidget(mResourceGroup);
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(mCreateResource);
    createRow->addStretch();
    byResource->addLayout(createRow);
    ChangeFontIndented(outer, byResource);
    outer->addSpacing(kChangeFontCompositeSpacing);
    outer->addWidget(mCompositeGroup);
    outer->addStretch();

    // Has to run before the connects below. Checking mComposite while loading, for instance, would
    // otherwise call its slot and store and commit type 1 in the middle of the load.
    ReadSettings();

    // These connections are matched by their text at run time. Renaming a slot or changing its
    // parameter types still compiles, but the signal then no longer reaches it, so the strings
    // here must be changed along with the declarations.
    connect(mByName, SIGNAL(toggled(bool)), this, SLOT(SearchFontByNameClicked(bool)));
    connect(mName, SIGNAL(textChanged(const QString&)), this,
            SLOT(FontByName_NameTextChanged(const QString&)));
    connect(mSelectName, SIGNAL(clicked()), this, SLOT(FontByName_SelectClicked()));
    connect(mSimple, SIGNAL(toggled(bool)), this, SLOT(FontByName_SimpleClicked(bool)));
    connect(mComposite, SIGNAL(toggled(bool)), this, SLOT(FontByName_CompositeClicked(bool)));
    connect(mAutomaticType, SIGNAL(toggled(bool)), this,
            SLOT(FontByName_AutomaticTypeClicked(bool)));
    connect(mType1, SIGNAL(toggled(bool)), this, SLOT(FontByName_Type1Clicked(bool)));
    connect(mTrueType, SIGNAL(toggled(bool)), this, SLOT(FontByName_TrueTypeClicked(bool)));
    connect(mAutomaticSubType, SIGNAL(toggled(bool)), this,
            SLOT(FontByName_AutomaticSubTypeClicked(bool)));
    connect(mEmbed, SIGNAL(stateChanged(int)), this, SLOT(FontByName_EmbedClicked(int)));
    connect(mByResource, SIGNAL(toggled(bool)), this, SLOT(UseFontResourceClicked(bool)));
    connect(mCreateResource, SIGNAL(clicked()), this, SLOT(FontResource_CreateClicked()));
    connect(mSubset, SIGNAL(toggled(bool)), this, SLOT(SubsetEmbeddedCompositeClicked(bool)));
    connect(mKeep, SIGNAL(toggled(bool)), this, SLOT(KeepEmbeddedCompositeClicked(bool)));
}

// Releases a font that is still held when the pane goes away. A virtual call made from a
// destructor runs this class's own version, even if a derived class overrides DropPickedFont.
GMOvChangeFont::~GMOvChangeFont() {
    DropPickedFont();
}

// Shows the stored settings in the widgets. Without a visitor nothing is read, and the widgets
// keep the state they were built with.
void GMOvChangeFont::ReadSettings() {
    const GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // Every value is checked before any widget shows one.
    GSharedObject<GValueImp> modeHolder, nameHolder, typeHolder, subTypeHolder, embedHolder,
        resourceHolder, subsetHolder;
    const int32_t mode = ChangeFontSetting<int32_t>(visitor, kChangeFontModeKey, modeHolder);
    // The name and the resource below are references into their holders, which is why all holders
    // are declared at the top and live until the end of the method; the numbers and flags are
    // copied.
    const GString& name = ChangeFontSetting<GString>(visitor, kChangeFontNameKey, nameHolder);
    const int32_t type = ChangeFontSetting<int32_t>(visitor, kChangeFontTypeKey, typeHolder);
    const int32_t subType =
        ChangeFontSetting<int32_t>(visitor, kChangeFontSubTypeKey, subTypeHolder);
    const bool embed = ChangeFontSetting<bool>(visitor, kChangeFontEmbedKey, embedHolder);
    const auto& resource = ChangeFontSetting<GSharedObject<GOFontResource>>(
        visitor, kChangeFontResourceKey, resourceHolder);
    const bool subset = ChangeFontSetting<bool>(visitor, kChangeFontSubsetKey, subsetHolder);

    (mode != 0 ? mByResource : mByName)->setChecked(true);
    // Called directly because no slot is connected yet, so checking the mode button does not
    // enable or disable anything by itself.
    ApplyMode(mode);
    mName->setText(QStringFromGString(name));
    (type == 0 ? mSimple : type == 1 ? mComposite : mAutomaticType)->setChecked(true);
    (subType == 0 ? mType1 : subType == 1 ? mTrueType : mAutomaticSubType)->setChecked(true);
    mEmbed->setChecked(embed);
    ShowFontResource(resource.Get());
    (subset ? mSubset : mKeep)->setChecked(true);
    // Comes last because the rule looks at the checked state of the mode, type and embed widgets,
    // which are all set only now.
    ApplyCompositeRule();
}

// Enables the widgets of the chosen mode and disables those of the other: mode 0 opens the name
// block, mode 1 the resource block. The composite group is left alone, since it depends on more
// than the mode.
void GMOvChangeFont::ApplyMode(int32_t mode) {
    const bool byName = mode == 0;
    for (QWidget* widget : {static_cast<QWidget*>(mNameLabel), static_cast<QWidget*>(mName),
                            static_cast<QWidget*>(mSelectName), static_cast<QWidget*>(mTypeGroup),
                            static_cast<QWidget*>(mSubTypeGroup), static_cast<QWidget*>(mEmbed)})
        widget->setEnabled(byName);
    mResourceGroup->setEnabled(mode == 1);
    mCreateResource->setEnabled(mode == 1);
}

// Decides whether the choice between subsetting and keeping embedded composite fonts can matter
// for the current selection. It only enables or disables the group; the stored subset flag is not
// touched.
void GMOvChangeFont::ApplyCompositeRule() {
    bool enabled = true;
    if (mByName->isChecked()) {
        // By name, the group is usable when the font may turn out composite and is to be embedded.
        // Composite or automatic type with embedding on enables it; simple type, or embedding off,
        // disables it.
        enabled = !mSimple->isChecked() && mEmbed->isChecked();
    } else if (mByResource->isChecked()) {
        // By resource, the group starts out disabled and is enabled only for a resource that
        // exists, is of the composite kind and is embedded. The resource is read back from the
        // setting, so callers must store a new one before they call this.
        enabled = false;
        if (const GOVisitorBase* visitor = GetVisitor()) {
            GSharedObject<GValueImp> holder;
            const auto& resource = ChangeFontSetting<GSharedObject<GOFontResource>>(
                visitor, kChangeFontResourceKey, holder);
            enabled = !resource.IsNull() && resource->GetFontType() == kChangeFontCompositeKind &&
                      resource->IsEmbedded();
        }
    }
    mCompositeGroup->setEnabled(enabled);
}

// Fills the three labels from the resource, or shows a hint when there is none.
void GMOvChangeFont::ShowFontResource(GOFontResource* resource) {
    if (!resource) {
        // The hint text has a "%1" placeholder that takes the caption of the create button, so
        // both always name the button alike.
        mResourceName->setText(
            GetLocalizedQString(kChangeFontNoResource)
                .replace(QStringLiteral("%1"), GetLocalizedQString(kChangeFontCreateResource)));
        mResourceKind->clear();
        mResourceEmbedding->clear();
        return;
    }
    GString name;
    resource->GetFontName(name, false);
    mResourceName->setText(QStringFromGString(name));
    mResourceKind->setText(ChangeFontKindText(*resource));
    // The kind is used as an index into four texts, so it is checked first: 0 to 3 show a text,
    // while -1 or 4 empties the label instead of reading past the table.
    const int32_t embedding = resource->GetEmbeddingKind();
    if (embedding >= 0 && embedding < int32_t(std::size(kChangeFontEmbeddingTexts)))
        mResourceEmbedding->setText(GetLocalizedQString(kChangeFontEmbeddingTexts[embedding]));
    else
        mResourceEmbedding->clear();
}

// Stores a number under the key, commits, and then applies the composite rule, which may depend on
// what was just stored. Without a visitor the store is skipped, but the other two steps still run.
void GMOvChangeFont::WriteLong(const char* key, int32_t value) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    CommitVisitorSettings();
    ApplyCompositeRule();
}

// Does the same as WriteLong for a flag. The value is wrapped as bool because ReadSettings asks
// for exactly that type under these keys.
void GMOvChangeFont::WriteBool(const char* key, bool value) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
    CommitVisitorSettings();
    ApplyCompositeRule();
}

void GMOvChangeFont::FontPicked(const GotFont& font) {
    DropPickedFont();
    // The copy makes the pane independent of how long the picker keeps its own font object.
    mPickedFont = new GotFont(font);
    mOwnsPickedFont = true;
}

// Clears both the pointer and the flag, so it can be called repeatedly; deleting is tied to
// mOwnsPickedFont.
void GMOvChangeFont::DropPickedFont() {
    if (mOwnsPickedFont)
        delete mPickedFont;
    mPickedFont = nullptr;
    mOwnsPickedFont = false;
}

// Changing mode makes both buttons emit toggled. The half that reports "off" is ignored, so going
// from resource to name stores just mode 0, along with the matching enabled state.
void GMOvChangeFont::SearchFontByNameClicked(bool inChecked) {
    if (!inChecked)
        return;
    ApplyMode(0);
    WriteLong(kChangeFontModeKey, 0);
}

void GMOvChangeFont::UseFontResourceClicked(bool inChecked) {
    if (!inChecked)
        return;
    ApplyMode(1);
    WriteLong(kChangeFontModeKey, 1);
}

// Runs on every change of the text, typed or set by code, so the setting and its commit follow the
// field letter by letter.
void GMOvChangeFont::FontByName_NameTextChanged(const QString& inText) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(kChangeFontNameKey),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GString>(GStringFromQString(inText, false))));
    CommitVisitorSettings();
    ApplyCompositeRule();
}

// Opens the picker and takes over only the name of the chosen font. Any earlier font is dropped
// first, so a non-null mPickedFont afterwards means that this very call delivered one.
void GMOvChangeFont::FontByName_SelectClicked() {
    DropPickedFont();
    ShowFontPickerWindow(this, kChangeFontNamePickerFlags, window());
    if (mPickedFont) {
        const GString name = mPickedFont->GetName();
        mName->setText(QStringFromGString(name));
        // Setting the text already stores the name through the textChanged slot, but that signal
        // stays silent when the text is unchanged. Storing it here covers that case and keeps the
        // font's own string without a round trip through QString.
        if (GOVisitorBase* visitor = GetVisitor())
            visitor->SetSetting(GBuffer(kChangeFontNameKey),
                                GSharedObject<GValueImp>(new GConcreteValueImp<GString>(name)));
        DropPickedFont();
    }
    CommitVisitorSettings();
    ApplyCompositeRule();
}

// Turns the picked font into a font resource, built in the scratch document, and stores the
// resource itself in the setting. Without a picked font, a scratch document or a usable resource,
// the previous resource stays both stored and shown.
void GMOvChangeFont::FontResource_CreateClicked() {
    DropPickedFont();
    ShowFontPickerWindow(this, kChangeFontResourcePickerFlags, window());
    if (mPickedFont) {
        GSharedObject<GOFontResource> resource;
        if (GODocument* scratch = GODocument::ScratchDocument()) {
            // A font file that cannot be read makes no resource, like a font without one.
            try {
                // Only GException is caught here; an exception of another type leaves the slot.
                resource = GSharedObject<GOFontResource>(
                    mPickedFont->MakeFontResource(*scratch, GString()));
            } catch (const GException&) {
                resource = GSharedObject<GOFontResource>();
            }
        }
        // The setting gets its own shared reference to the resource, so it survives the end of
        // this block and the dropping of the picked font below.
        if (!resource.IsNull()) {
            ShowFontResource(resource.Get());
            if (GOVisitorBase* visitor = GetVisitor())
                visitor->SetSetting(
                    GBuffer(kChangeFontResourceKey),
                    GSharedObject<GValueImp>(
                        new GConcreteValueImp<GSharedObject<GOFontResource>>(resource)));
        }
        DropPickedFont();
    }
    CommitVisitorSettings();
    ApplyCompositeRule();
}

// Also runs when this button is switched off, since the argument is ignored. Going from simple to
// composite first stores 0 from here and then 1 from the composite slot, because Qt lets the
// button being switched on emit last; the final value is the right one.
void GMOvChangeFont::FontByName_SimpleClicked(bool /*inChecked*/) {
    WriteLong(kChangeFontTypeKey, 0);
}

void GMOvChangeFont::FontByName_CompositeClicked(bool /*inChecked*/) {
    WriteLong(kChangeFontTypeKey, 1);
}

void GMOvChangeFont::FontByName_AutomaticTypeClicked(bool /*inChecked*/) {
    WriteLong(kChangeFontTypeKey, 2);
}

void GMOvChangeFont::FontByName_Type1Clicked(bool /*inChecked*/) {
    WriteLong(kChangeFontSubTypeKey, 0);
}

void GMOvChangeFont::FontByName_TrueTypeClicked(bool /*inChecked*/) {
    WriteLong(kChangeFontSubTypeKey, 1);
}

// The subtype slots rely on the same signal order as the type slots. Values here are 0 for Type 1,
// 1 for TrueType and 2 for automatic, as ReadSettings expects.
void GMOvChangeFont::FontByName_AutomaticSubTypeClicked(bool /*inChecked*/) {
    WriteLong(kChangeFontSubTypeKey, 2);
}

// Compares with Qt::Checked because stateChanged passes a three-way state; a partly checked box
// would count as off.
void GMOvChangeFont::FontByName_EmbedClicked(int inState) {
    WriteBool(kChangeFontEmbedKey, inState == Qt::Checked);
}

// The two slots of this pair store fixed opposite flags, and again the button switched on writes
// last: choosing "keep" stores true from here and then false.
void GMOvChangeFont::SubsetEmbeddedCompositeClicked(bool /*inChecked*/) {
    WriteBool(kChangeFontSubsetKey, true);
}

void GMOvChangeFont::KeepEmbeddedCompositeClicked(bool /*inChecked*/) {
    WriteBool(kChangeFontSubsetKey, false);
}
