/*
 * Builds the general page from a profile and writes edits straight back through the tool, the
 * profile or the settings of the single general item. The constructor lays out five collapsible
 * sections, loads the widgets and only then connects their signals. The lock popup and its three
 * boxes work as one unit: ApplyLockChoice writes them out, LoadLockChoice reads them back, and
 * enabling follows the stored state and the editor security. Validate asks about a lock changed
 * without a password, and Apply takes it back. Toggling fixes or sign-off also reaches the other
 * pages through the shared pane cache.
 */
#include "ui/profileeditor/GpevGeneralPane.h"

#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevGeneralPaneGeneralCategory = 115;
// These stored values are not in popup order: popup index 1 is partially locked, stored as 2, and
// index 2 is locked, stored as 1. Convert through kLockStateOfIndex instead of using an index as a
// state.
enum : int32_t { kGpevGeneralPaneNotLocked = 0, kGpevGeneralPaneLocked = 1, kGpevGeneralPanePartiallyLocked = 2 };
// Lock popup index -> lock state written ("Partially locked" stands before "Locked").
constexpr int32_t kLockStateOfIndex[3] = {kGpevGeneralPaneNotLocked, kGpevGeneralPanePartiallyLocked, kGpevGeneralPaneLocked};
// The allow-changing boxes in widget order and their settings.
constexpr int32_t kAllowChangingKeys[3] = {2006, 2011, 2007};
constexpr int32_t kAllowChangingTexts[3] = {204561, 204562, 204563};
// Texts, tips, grid places and kReportKeys are parallel arrays: entry i of each belongs to the
// same report box, so moving a box means changing all four.
constexpr int32_t kReportTexts[9] = {200125, 200126, 200127, 200128, 200129,
                                     200130, 200148, 200151, 200152};
constexpr int32_t kReportTips[9] = {203407, 203408, 203409, 203419, 203970,
                                    203971, 203972, 203973, 203974};
// Grid places of the report boxes: (row, column).
constexpr int kReportPlaces[9][2] = {{1, 0}, {2, 0}, {1, 2}, {2, 2}, {1, 4},
                                     {2, 4}, {1, 6}, {2, 6}, {1, 8}};
// Keys, titles and defaults run parallel to the five sections; each key stores whether its section
// is expanded. Only the second, the description, defaults to collapsed.
constexpr int32_t kSectionKeys[5] = {2012, 2013, 2014, 2015, 2016};
constexpr int32_t kSectionTexts[5] = {200132, 200111, 200133, 200134, 200135};
constexpr bool kSectionDefaults[5] = {true, false, true, true, true};

QString PlainText(const GString& text) {
    QString result = QStringFromGString(text);
    // The pair must be replaced first: "a\r\nb" becomes "a\nb", while replacing lone carriage
    // returns first would give "a\n\nb".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

} // namespace

const int32_t GpevGeneralPane::kReportKeys[9] = {2002, 2003, 2004, 2005, 2008,
                                                 2009, 2017, 2018, 2019};

GpevGeneralPane::GpevGeneralPane(GpetProfileEditorTool* tool,
                                 GpevProfilePaneHolder::PaneCache* cache, QWidget* parent)
    : GpevProfilePane(tool, parent), mCache(cache) {
    GmProfile* profile = tool ? tool->GetProfile() : nullptr;
    // Without exactly one general item no setting can be read or stored; the sections then start
    // collapsed and the setting boxes are not loaded.
    const bool hasGeneral = GeneralItem() != nullptr;
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* sectionContents[5];
    for (QWidget*& section : sectionContents)
        section = new QWidget;

    // Profile properties.
    auto* properties = new QGridLayout(sectionContents[0]);
    properties->setContentsMargins(0, 0, 5, 5);
    const int32_t fieldTexts[3] = {200103, 200105, 200107};
    const int32_t fieldTips[3] = {203400, 203401, 203402};
    GvvLineEditWithVariable** fields[3] = {&mName, &mAuthor, &mCompany};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(GetLocalizedQString(fieldTexts[i]), sectionContents[0]);
        *fields[i] = new GvvLineEditWithVariable(sectionContents[0]);
        const QString tip = GetLocalizedQStringWrapped(fieldTips[i]);
        label->setToolTip(tip);
        (*fields[i])->setToolTip(tip);
        properties->addWidget(label, i, 0);
        properties->addWidget(*fields[i], i, 1);
        // Slots 0 to 5 hold label and field pairs: i = 2 puts the company label in 4 and its field
        // in 5. The description takes slot 6 and the lock label slot 7, which fills the array that
        // UpdateEnabling walks without null checks.
        mDescriptive[2 * i] = label;
        mDescriptive[2 * i + 1] = *fields[i];
    }
    properties->setColumnStretch(1, 1);

    // Description.
    auto* descriptionRow = new QHBoxLayout(sectionContents[1]);
    descriptionRow->setContentsMargins(0, 0, 5, 5);
    mDescription = new GQUITextEdit(sectionContents[1]);
    mDescription->setToolTip(GetLocalizedQStringWrapped(203403));
    descriptionRow->addWidget(mDescription);
    mDescriptive[6] = mDescription;

    // Permissions.
    auto* permissions = new QGridLayout(sectionContents[2]);
    permissions->setContentsMargins(0, 0, 0, 5);
    auto* lockLabel = new QLabel(GetLocalizedQString(200137), sectionContents[2]);
    mDescriptive[7] = lockLabel;
    mLock = new QComboBox(sectionContents[2]);
    mLock->addItems(
        {GetLocalizedQString(204550), GetLocalizedQString(204551), GetLocalizedQString(204555)});
    mPassword = new QPushButton(GetLocalizedQString(204564), sectionContents[2]);
    mPassword->setToolTip(GetLocalizedQStringWrapped(203964));
    auto* lockRow = new QHBoxLayout;
    lockRow->setContentsMargins(0, 0, 0, 0);
    lockRow->addWidget(mLock);
    lockRow->addWidget(mPassword);
    lockRow->addStretch(1);
    permissions->addWidget(lockLabel, 0, 0);
    permissions->addLayout(lockRow, 0, 1);
    for (int i = 0; i < 3; ++i) {
        mAllowChanging[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(kAllowChangingTexts[i]),
                                                        sectionContents[2]);
        mAllowChanging[i]->setToolTip(GetLocalizedQStringWrapped(203961));
        permissions->addWidget(mAllowChanging[i], i + 1, 1);
    }
    permissions->setColumnStretch(3, 1);

    // Problem handling.
    auto* handling = new QVBoxLayout(sectionContents[3]);
    handling->setContentsMargins(0, 0, 0, 5);
    mAllowFixes = new GvvCheckBoxWithVariable(GetLocalizedQString(200138), sectionContents[3]);
    mAllowSignOff = new GvvCheckBoxWithVariable(GetLocalizedQString(200139), sectionContents[3]);
    mLogFixes = new GvvCheckBoxWithVariable(GetLocalizedQString(200123), sectionContents[3]);
    mAllowFixes->setToolTip(GetLocalizedQStringWrapped(203404));
    mAllowSignOff->setToolTip(GetLocalizedQStringWrapped(203428));
    mLogFixes->setToolTip(GetLocalizedQStringWrapped(203405));
    handling->addWidget(mAllowFixes);
    handling->addWidget(mAllowSignOff);
    handling->addWidget(mLogFixes);

    // Preflight report.
    auto* report = new QGridLayout(sectionContents[4]);
    report->setContentsMargins(0, 0, 0, 5);
    mReportLabel = new QLabel(GetLocalizedQString(200136), sectionContents[4]);
    report->addWidget(mReportLabel, 0, 0, 1, 5);
    for (int i = 0; i < 9; ++i) {
        mReport[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kReportTexts[i]), sectionContents[4]);
        mReport[i]->setToolTip(GetLocalizedQStringWrapped(kReportTips[i]));
        report->addWidget(mReport[i], kReportPlaces[i][0], kReportPlaces[i][1]);
    }
    // The boxes use even columns, so the odd columns 1, 3, 5 and 7 hold fixed gaps of 15 pixels.
    for (int column = 1; column <= 7; column += 2) {
        auto* spacer = new QWidget(sectionContents[4]);
        spacer->setFixedSize(15, 1);
        report->addWidget(spacer, 1, column);
    }
    report->setColumnStretch(8, 1);

    GQUIExpandCollapseWidget* sections[5];
    for (int i = 0; i < 5; ++i) {
        const bool expanded = hasGeneral && GeneralSetting(kSectionKeys[i], kSectionDefaults[i]);
        sections[i] = new GQUIExpandCollapseWidget(sectionContents[i], true, 3, expanded,
                                                   GetLocalizedQString(kSectionTexts[i]), content);
        layout->addWidget(sections[i]);
    }
    layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);

    // Loading: nothing is connected yet, so nothing is written back.
    if (profile) {
        GString text;
        profile->GetName(text);
        mName->setText(PlainText(text));
        profile->GetAuthor(text);
        mAuthor->setText(PlainText(text));
        profile->GetCompany(text);
        mCompany->setText(PlainText(text));
        profile->GetDescription(text);
        mDescription->setPlainText(PlainText(text));
        LoadLockChoice();
        // Validate and Apply compare against this to tell whether the lock state has changed since
        // the page was built.
        mInitialLockState = profile->GetLockMode();
    }
    if (hasGeneral) {
        mAllowFixes->setChecked(GeneralSetting(2000, true));
        mLogFixes->setChecked(GeneralSetting(2001, true));
        mAllowSignOff->setChecked(GeneralSetting(2010, true));
        // A missing report setting counts as on, except at index 6 (key 2017), where it counts as
        // off.
        for (int i = 0; i < 9; ++i)
            mReport[i]->setChecked(GeneralSetting(kReportKeys[i], i != 6));
    }

    // textEdited fires for user edits but not for setText, so filling a field from code does not
    // write to the profile.
    connect(mName, &QLineEdit::textEdited, this, [this](const QString& text) { NameEdited(text); });
    connect(mAuthor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (GetTool())
            GetTool()->SetAuthor(GStringFromQString(text, false));
    });
    connect(mCompany, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (GetTool())
            GetTool()->SetCompany(GStringFromQString(text, false));
    });
    // textChanged also fires when code sets the text. Comparing with the stored text in the same
    // normalised form keeps a text that differs only in its line ends from being written back.
    connect(mDescription, &QTextEdit::textChanged, this, [this] {
        GmProfile* current = GetTool() ? GetTool()->GetProfile() : nullptr;
        if (!current)
            return;
        GString stored;
        current->GetDescription(stored);
        const QString text = mDescription->toPlainText();
        if (text != PlainText(stored))
            GetTool()->SetDescription(GStringFromQString(text, false));
    });
    for (GvvCheckBoxWithVariable* box : mAllowChanging)
        connect(box, &QCheckBox::stateChanged, this, [this] {
            ApplyLockChoice();
            NoteUserEdit();
        });
    // The order matters: ApplyLockChoice stores the new state and UpdateLockControls reads it back
    // from the profile, so swapping them would set the controls for the previous choice.
    connect(mLock, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        ApplyLockChoice();
        NoteUserEdit();
        UpdateLockControls();
        UpdateLockToolTip();
    });
    connect(mPassword, &QPushButton::clicked, this, [this] { SetPasswordClicked(); });
    connect(mAllowFixes, &QCheckBox::toggled, this, [this](bool on) { AllowFixesToggled(on); });
    connect(mAllowSignOff, &QCheckBox::toggled, this, [this](bool on) { AllowSignOffToggled(on); });
    connect(mLogFixes, &QCheckBox::toggled, this, [this](bool on) {
        SetGeneralSetting(2001, on);
        NoteUserEdit();
    });
    for (int i = 0; i < 9; ++i) {
        const int32_t key = kReportKeys[i];
        connect(mReport[i], &QCheckBox::toggled, this, [this, key](bool on) {
            SetGeneralSetting(key, on);
            NoteUserEdit();
        });
    }
    // Folding a section is remembered in the general item but is not noted as a user edit.
    for (int i = 0; i < 5; ++i) {
        const int32_t key = kSectionKeys[i];
        GQUIExpandCollapseWidget* section = sections[i];
        connect(section, &GQUIExpandCollapseWidget::StateChanged, this,
                [this, key, section] { SetGeneralSetting(key, section->IsExpanded()); });
    }
    // The two updates below ask the security object about this pane, so it is attached first; the
    // destructor detaches it.
    GMOvEditorSecurity::Instance().Attach(this, 0);
    UpdateLockControls();
    UpdateEnabling();
}

GpevGeneralPane::~GpevGeneralPane() {
    GMOvEditorSecurity::Instance().Detach(this);
}

// Gives the item only when its category holds exactly one. With none, several or no tool the
// result is null, so reads return their fallback and writes do nothing.
GpetProfileItem* GpevGeneralPane::GeneralItem() const {
    GpetItemList* general = GetTool() ? GetTool()->FindItems(kGpevGeneralPaneGeneralCategory) : nullptr;
    return general && general->size() == 1 ? general->front().get() : nullptr;
}

bool GpevGeneralPane::GeneralSetting(int32_t key, bool fallback) const {
    const GpetProfileItem* item = GeneralItem();
    const GpetProfileItem::ValueHandle* value = item ? item->GetSetting(key) : nullptr;
    const bool* flag = value ? GetValueAs<bool>(value->Get()) : nullptr;
    return flag ? *flag : fallback;
}

void GpevGeneralPane::SetGeneralSetting(int32_t key, bool value) {
    if (GpetProfileItem* item = GeneralItem())
        item->SetSetting(key, MakeSettingValue<bool>(value));
}

// When the top-level window is not a GpevItemPaneWindow, the cast gives null and the edit goes
// unreported.
void GpevGeneralPane::NoteUserEdit() {
    if (auto* editor = dynamic_cast<GpevItemPaneWindow*>(window()))
        editor->NoteUserEdit();
}

bool GpevGeneralPane::IsPersistent() {
    return true;
}

// Renames the profile and keeps the window title in step; a built-in title pattern stands in when
// the localized one is empty.
void GpevGeneralPane::NameEdited(const QString& text) {
    GpetProfileEditorTool* tool = GetTool();
    if (!tool)
        return;
    tool->SetName(GStringFromQString(text, false));
    if (QWidget* top = window()) {
        QString title = GetLocalizedQString(11020225);
        if (title.isEmpty())
            title = QStringLiteral("Ostrivo Preflight Profile Editor - %1");
        top->setWindowTitle(title.arg(text));
    }
}

// Writes popup and boxes as one unit. Outside the partial state the three permissions are stored
// as false whatever the boxes show: index 2 stores lock state 1 and false under keys 2006, 2011
// and 2007.
void GpevGeneralPane::ApplyLockChoice() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (!profile)
        return;
    const int index = mLock->currentIndex();
    const bool partial = index == 1;
    // An index outside the popup, such as -1 for no selection, is stored as locked rather than
    // open.
    profile->SetLockMode(index >= 0 && index <= 2 ? kLockStateOfIndex[index] : kGpevGeneralPaneLocked);
    for (int i = 0; i < 3; ++i)
        SetGeneralSetting(kAllowChangingKeys[i], partial && mAllowChanging[i]->isChecked());
}

// Brings popup and boxes in line with the stored state without writing to the profile. A state
// other than the three known ones leaves them as they are.
void GpevGeneralPane::LoadLockChoice() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (!profile || !GeneralItem())
        return;
    // Without the blockers, selecting index 1 would run ApplyLockChoice while the boxes still show
    // old values, overwriting the stored permissions before the loop below reads them.
    const QSignalBlocker popupBlocker(mLock);
    switch (profile->GetLockMode()) {
    case kGpevGeneralPaneNotLocked:
    case kGpevGeneralPaneLocked:
        mLock->setCurrentIndex(profile->GetLockMode() == kGpevGeneralPaneLocked ? 2 : 0);
        for (GvvCheckBoxWithVariable* box : mAllowChanging) {
            const QSignalBlocker blocker(box);
            box->setChecked(false);
        }
        break;
    case kGpevGeneralPanePartiallyLocked:
        mLock->setCurrentIndex(1);
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker blocker(mAllowChanging[i]);
            mAllowChanging[i]->setChecked(GeneralSetting(kAllowChangingKeys[i], false));
        }
        break;
    default:
        break;
    }
    UpdateLockToolTip();
}

void GpevGeneralPane::UpdateLockToolTip() {
    const int32_t tips[3] = {203960, 203961, 203962};
    const int index = mLock->currentIndex();
    if (index >= 0 && index <= 2)
        mLock->setToolTip(GetLocalizedQStringWrapped(tips[index]));
}

// Works from the stored state, not the popup. The password button needs either kind of lock, the
// boxes need the partial one, and both need edit rights: state 1 enables the button but not the
// boxes. Without a profile the state counts as not locked, so all are disabled.
void GpevGeneralPane::UpdateLockControls() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    const bool editable = GMOvEditorSecurity::Instance().MayEdit(this);
    const int32_t state = profile ? profile->GetLockMode() : kGpevGeneralPaneNotLocked;
    mPassword->setEnabled((state == kGpevGeneralPaneLocked || state == kGpevGeneralPanePartiallyLocked) && editable);
    for (GvvCheckBoxWithVariable* box : mAllowChanging)
        box->setEnabled(state == kGpevGeneralPanePartiallyLocked && editable);
}

// Edit rights enable everything here. Without them each lock bit disables its own group: a level
// holding only kProfileLockSignOff disables the sign-off box, while the fixes box and the report
// group stay usable. The descriptive widgets follow the report bit, and the lock popup needs the
// edit rights themselves.
void GpevGeneralPane::UpdateEnabling() {
    const GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    const bool editable = security.MayEdit(this);
    const int32_t level = security.GetLockLevel(this);
    mAllowFixes->setEnabled(editable || (level & kProfileLockAllowFixes) == 0);
    mAllowSignOff->setEnabled(editable || (level & kProfileLockSignOff) == 0);
    const bool report = editable || (level & kProfileLockReport) == 0;
    mLogFixes->setEnabled(report);
    mReportLabel->setEnabled(report);
    for (GvvCheckBoxWithVariable* box : mReport)
        box->setEnabled(report);
    for (QWidget* widget : mDescriptive)
        widget->setEnabled(report);
    mLock->setEnabled(editable);
}

// Recomputes both groups whatever the subject, since edit rights enter into each.
void GpevGeneralPane::Changed(GSubjectT<>*) {
    UpdateEnabling();
    UpdateLockControls();
}

void GpevGeneralPane::SetPasswordClicked() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (!profile)
        return;
    GString typed;
    if (!GetUserMessageHandler()->AskNewPassword(
            GStringFromQString(GetLocalizedQString(204564), false), GString(), typed))
        return;
    const QString text = QStringFromGString(typed);
    // An empty entry is dropped without a message, and the present password stays.
    if (text.isEmpty())
        return;
    // A password whose characters the ASCII form would change could never be typed again.
    if (!IsAsciiPassword(text)) {
        GetUserMessageHandler()->ShowError(
            GString("Set Password..."), GString("The password may only contain ASCII characters."));
        return;
    }
    GBuffer bytes = PasswordBytesFromText(text);
    profile->SetPassword(bytes);
    // Validate and Apply look for this token to decide whether a new lock may stand, so it is set
    // along with the profile's password.
    GMOvEditorSecurity::Instance().SetUnlockToken(this, new GBuffer(bytes));
    // Must come last, because both steps above read the buffer.
    WipePassword(bytes);
    NoteUserEdit();
}

void GpevGeneralPane::AllowFixesToggled(bool on) {
    SetGeneralSetting(2000, on);
    if (GetTool())
        GetTool()->NotifyChanged();
    if (!mCache)
        return;
    // The other pages read the switch when they build their item panes: drop them so they are
    // built again when next shown.
    for (auto entry = mCache->begin(); entry != mCache->end();) {
        // This pane is still running its own handler, so it must survive the sweep.
        if (entry->second == this) {
            ++entry;
            continue;
        }
        // The pointer is saved before the erase invalidates the entry, and the entry goes before
        // the pane is deleted, so the cache does not hold a dead pointer.
        GpevProfilePane* pane = entry->second;
        entry = mCache->erase(entry);
        delete pane;
    }
}

// Unlike AllowFixesToggled, this keeps the cached panes and passes the new value to each one.
void GpevGeneralPane::AllowSignOffToggled(bool on) {
    SetGeneralSetting(2010, on);
    if (GetTool())
        GetTool()->NotifyChanged();
    if (!mCache)
        return;
    for (auto& entry : *mCache)
        entry.second->SignOffAllowedChanged(on);
}

// Changes nothing itself. An unchanged state, the unlocked choice or an existing token passes
// without a question. Opening with state 0 and choosing index 1 without a password asks the user:
// OK gives 0 and so true, after which Apply removes the lock.
bool GpevGeneralPane::Validate() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (!profile || profile->GetLockMode() == mInitialLockState)
        return true;
    if (mLock->currentIndex() == 0 || GMOvEditorSecurity::Instance().FindUnlockToken(this))
        return true;
    return GetUserMessageHandler()->AskOkCancel(
               GString("Preflight Profile has no password"),
               GString("You chose to (partially) lock this Preflight Profile but did not specify "
                       "a password. Press OK if you want to save without locking. Press Cancel "
                       "if you want to enter a password.")) == 0;
}

void GpevGeneralPane::Apply() {
    GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (!profile || profile->GetLockMode() == mInitialLockState)
        return;
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    if (mLock->currentIndex() > 0 && !security.FindUnlockToken(this)) {
        {
            // Popup and boxes are reset silently first because ApplyLockChoice reads them; it then
            // stores state 0 and three false permissions at once. The two calls after it refresh
            // the enabling and the tool tip.
            const QSignalBlocker blocker(mLock);
            mLock->setCurrentIndex(0);
        }
        for (GvvCheckBoxWithVariable* box : mAllowChanging) {
            const QSignalBlocker blocker(box);
            box->setChecked(false);
        }
        ApplyLockChoice();
        UpdateLockControls();
        LoadLockChoice();
        return;
    }
    LoadLockChoice();
    // The state differs from the initial one and is now unlocked, so the profile began with a
    // lock. The window's lock level and token are dropped with it.
    if (security.FindUnlockToken(this) && profile->GetLockMode() == kGpevGeneralPaneNotLocked) {
        QWidget* top = window();
        security.SetLockLevel(top, 0);
        security.SetUnlockToken(top, nullptr);
    }
}
