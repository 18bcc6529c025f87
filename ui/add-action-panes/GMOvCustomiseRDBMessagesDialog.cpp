/*
 * Edits report message texts in working copies, one tool per action, and writes them back only on
 * OK. The constructor makes the tools, merges their messages into a list without duplicates and
 * shows the first. A list slot names its tool and entry by index, so the list must be rebuilt
 * after tools are removed. Changing page or language and pressing OK first go through
 * StoreNewText, which checks the edited text and gives it to every tool holding that message; a
 * refused text keeps the user on the same page and language.
 */
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrContextParserClient.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GQUIArrowButtonView.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <exception>
#include <set>

namespace {

constexpr int32_t kTitleText = 5203930;
constexpr int32_t kShowVariablesText = 5203931;
constexpr int32_t kDefaultMessageText = 5203932;
constexpr int32_t kNewMessageText = 5203933;
constexpr int32_t kUseDefaultText = 5203934;
constexpr int32_t kNoMessagesText = 5203935;
constexpr int32_t kCannotCustomiseTitle = 5203936;
constexpr int32_t kCannotCustomiseText = 5203937;
constexpr int32_t kOneUnknownText = 5203938;
constexpr int32_t kFewUnknownText = 5203939;
constexpr int32_t kManyUnknownText = 5203940;
constexpr int32_t kGroupingText = 5203941;
constexpr int32_t kVariablesProblemText = 5203942;
constexpr int32_t kShownValuesWarning = 5203943;
constexpr int32_t kOmittedText = 5203944;

// Told whenever the dialog is about to open.
constexpr int32_t kDialogOpensNotification = 1472;

// QLocale is given the underscore form, so a name like de-DE becomes de_DE. If the locale has no
// native language name, the code itself is shown, so the entry is not blank.
QString LanguageDisplayName(const GString& code) {
    const QLocale locale(QStringFromGString(LanguageCodeToLocaleName(code)).replace('-', '_'));
    const QString name = locale.nativeLanguageName();
    return name.isEmpty() ? QStringFromGString(code) : name;
}

void ShowAlert(int32_t titleId, const QString& text) {
    GetUserMessageHandler()->ShowError(GStringFromQString(GetLocalizedQString(titleId), false),
                                       GStringFromQString(text, false));
}

// Chooses the wording by count: one name is inserted alone, up to three are listed, and from four
// on the text names none of them.
QString UnknownNamesText(const GTable<GBuffer>& names) {
    if (names.GetCount() == 1)
        return GetLocalizedQString(kOneUnknownText).arg(QStringFromGBuffer(names[0]));
    if (names.GetCount() <= 3) {
        QStringList quoted;
        for (int32_t i = 0; i < names.GetCount(); ++i)
            quoted << QStringFromGBuffer(names[i]);
        // The separator closes one quotation and opens the next, so the names a and b become a",
        // "b; the outermost marks are not added here.
        return GetLocalizedQString(kFewUnknownText).arg(quoted.join(QStringLiteral("\", \"")));
    }
    return GetLocalizedQString(kManyUnknownText);
}

} // namespace

// The order matters: the tools must exist before the list is merged, the optional boxes and labels
// before ShowMessage reads them, and the signals are connected last so that filling the widgets
// runs no slot.
GMOvCustomiseRDBMessagesDialog::GMOvCustomiseRDBMessagesDialog(
    const GTable<GOVisitorBase*>& visitors, bool variablesInUse)
    : GQUIWindow(GStringFromQString(GetLocalizedQString(kTitleText), false), true) {
    setWindowModality(Qt::ApplicationModal);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                          QDialogButtonBox::RestoreDefaults,
                                      Qt::Horizontal, this);
    // The first state of the restore button comes from the actions themselves; after that
    // UpdateButtonEnabling decides it from the edited text and the tools.
    bool customised = false;
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        mTools.push_back(std::make_unique<GOCustomiseRDBMessagesTool>(*visitors[i]));
        customised = customised || visitors[i]->HasCustomMessages();
    }
    GetRestoreDefaultsButton()->setEnabled(customised);

    // The navigation pages through the messages, numbered from 1.
    mNavigation = new GQUIArrowButtonView(this, 1, 1);
    mNavigation->hide();

    mLanguageBox = new QComboBox(this);
    const GTable<GString>& languages = GetLanguageList();
    const GString& current = GetCurrentLanguage();
    // If the current language is not in the list, the first one is selected.
    int currentIndex = 0;
    for (int32_t i = 0; i < languages.GetCount(); ++i) {
        mLanguageBox->addItem(LanguageDisplayName(languages[i]), QStringFromGString(languages[i]));
        if (languages[i] == current)
            currentIndex = i;
    }
    mLanguageBox->setCurrentIndex(currentIndex);
    // Kept apart from the box's own index, because the box already holds the new index when
    // LanguageChanged runs, while the edited text still belongs to the old one.
    mCurrentLanguage = currentIndex;

    // The box exists only if some tool has constants, so mShowVariables can be null and is tested
    // before each use. This is decided before ambiguous messages are omitted, so the box can exist
    // even when the list ends up empty.
    bool constants = false;
    for (const auto& tool : mTools)
        constants = constants || tool->HasConstants();
    if (constants) {
        mShowVariables = new GvvCheckBoxWithVariable(this);
        mShowVariables->setText(GetLocalizedQString(kShowVariablesText));
    }

    mDefaultMessage = new GQUITextEdit(this);
    mDefaultMessage->setReadOnly(true);
    mNewMessage = new GQUITextEdit(this);
    mNewMessage->SetPlaceholderText(GetLocalizedQString(kUseDefaultText));

    BuildMergedList();
    mOmittedNote = new QLabel(this);
    if (variablesInUse) {
        // Omitting needs the merged list to find ambiguous messages, and then erases tools, which
        // leaves the slot indices pointing at the wrong ones. The second merge makes them valid
        // again.
        OmitAmbiguousMessages();
        mWarningLabel = new QLabel(this);
        BuildMergedList();
    }

    // Reached when the actions have no messages or when omitting has removed the tools that had
    // them. OK is disabled, so only leaving the dialog remains.
    if (mMessages.empty()) {
        mDefaultMessage->setPlainText(GetLocalizedQString(kNoMessagesText));
        mNewMessage->setEnabled(false);
        mButtonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        if (mShowVariables)
            mShowVariables->setEnabled(false);
        mLanguageBox->setEnabled(false);
    } else {
        mNavigation->SetMaximum(int32_t(mMessages.size()));
        mNavigation->setVisible(mMessages.size() >= 2);
        ShowMessage(0);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(mLanguageBox, 0, 0);
    if (mShowVariables)
        grid->addWidget(mShowVariables, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kDefaultMessageText), this), 1, 0);
    if (mWarningLabel)
        grid->addWidget(mWarningLabel, 1, 2, 1, 2, Qt::AlignRight);
    grid->addWidget(mDefaultMessage, 2, 0, 1, 4);
    grid->addWidget(new QLabel(GetLocalizedQString(kNewMessageText), this), 3, 0);
    grid->addWidget(mNewMessage, 4, 0, 1, 4);
    grid->addWidget(mNavigation, 5, 0);
    grid->addWidget(mOmittedNote, 5, 1, 1, 2);
    grid->addWidget(mButtonBox, 5, 3);
    grid->setColumnStretch(2, 1);

    connect(mButtonBox, SIGNAL(accepted()), this, SLOT(OKButtonClicked()));
    connect(mButtonBox, SIGNAL(rejected()), this, SLOT(CancelButtonClicked()));
    connect(GetRestoreDefaultsButton(), SIGNAL(clicked()), this, SLOT(RestoreDefaultsClicked()));
    connect(mNavigation, SIGNAL(ValueChanged()), this, SLOT(ArrowButtonClicked()));
    connect(mNewMessage, SIGNAL(textChanged()), this, SLOT(UpdateButtonEnabling()));
    if (mShowVariables)
        connect(mShowVariables, SIGNAL(stateChanged(int)), this, SLOT(ShowVariablesClicked(int)));
    connect(mLanguageBox, SIGNAL(currentIndexChanged(int)), this, SLOT(LanguageChanged(int)));
}

// Defined here, where the tool class is complete, because the header only declares it and
// destroying the unique_ptr members needs the full type.
GMOvCustomiseRDBMessagesDialog::~GMOvCustomiseRDBMessagesDialog() = default;

QPushButton* GMOvCustomiseRDBMessagesDialog::GetRestoreDefaultsButton() const {
    return mButtonBox->button(QDialogButtonBox::RestoreDefaults);
}

int32_t GMOvCustomiseRDBMessagesDialog::GetMessageCount() const {
    return int32_t(mMessages.size());
}

// Keeps the first of several equal messages, in tool and entry order. If tool 0 holds A and B and
// tool 1 holds B and C, the slots are {0,0}, {0,1} and {1,1}; StoreNewText later finds the other
// holders of B by comparing again.
void GMOvCustomiseRDBMessagesDialog::BuildMergedList() {
    mMessages.clear();
    for (size_t tool = 0; tool < mTools.size(); ++tool) {
        for (int32_t entry = 0; entry < mTools[tool]->GetEntryCount(); ++entry) {
            const GRDBCustomMessage& message = mTools[tool]->GetEntry(entry).mMessage;
            bool listed = false;
            for (const Slot& slot : mMessages)
                listed = listed || mTools[slot.tool]->GetEntry(slot.entry).mMessage.Equals(message);
            if (!listed)
                mMessages.push_back({tool, entry});
        }
    }
}

// With variables the report keeps one text per message id, so an action that fills one message
// with different constants cannot have its texts customised.
void GMOvCustomiseRDBMessagesDialog::OmitAmbiguousMessages() {
    std::set<int32_t> seen;
    // Holds copies, not references, because erasing a tool below destroys its entries.
    std::vector<GRDBCustomMessage> ambiguous;
    for (const Slot& slot : mMessages) {
        const GRDBCustomMessage& message = mTools[slot.tool]->GetEntry(slot.entry).mMessage;
        // The merged list has no equal messages, so an id met twice means the two differ in
        // something else. For ids 10, 12, 10 the third message is recorded.
        if (!seen.insert(message.mMessageId).second)
            ambiguous.push_back(message);
    }
    bool omitted = false;
    for (const GRDBCustomMessage& message : ambiguous) {
        omitted = true;
        for (auto tool = mTools.begin(); tool != mTools.end(); ++tool) {
            bool holds = false;
            for (int32_t entry = 0; entry < (*tool)->GetEntryCount() && !holds; ++entry)
                holds = (*tool)->GetEntry(entry).mMessage.Equals(message);
            if (holds) {
                // Erasing invalidates the iterator, so the loop must end at once. An erased tool
                // is also no longer reached by OK, so Apply is not called for it. If an earlier
                // round has already removed the holder, nothing is found and nothing happens.
                mTools.erase(tool);
                break;
            }
        }
    }
    if (omitted)
        mOmittedNote->setText(GetLocalizedQString(kOmittedText));
}

// Reads the code stored with the item in the constructor, not the display name, which may be
// written differently.
GString GMOvCustomiseRDBMessagesDialog::LanguageCode(int index) const {
    return GStringFromQString(mLanguageBox->itemData(index).toString(), false);
}

// Replaces the edited text without storing it, so callers that leave a page must have called
// StoreNewText before.
void GMOvCustomiseRDBMessagesDialog::ShowMessage(int32_t message) {
    ShowDefaultMessage(message);
    if (message < 0 || size_t(message) >= mMessages.size())
        return;
    const Slot& slot = mMessages[size_t(message)];
    // A language without a custom text leaves the field empty, which brings up the placeholder
    // saying that the default is used.
    const GString* custom = mTools[slot.tool]
                                ->GetEntry(slot.entry)
                                .mMessage.mTexts.Find(LanguageCode(mCurrentLanguage));
    mNewMessage->setPlainText(custom ? QStringFromGString(*custom) : QString());
}

void GMOvCustomiseRDBMessagesDialog::ShowDefaultMessage(int32_t message) {
    if (message < 0 || size_t(message) >= mMessages.size())
        return;
    const Slot& slot = mMessages[size_t(message)];
    const GOCustomiseRDBMessagesTool::Entry& entry = mTools[slot.tool]->GetEntry(slot.entry);
    const GString language = LanguageCode(mCurrentLanguage);
    // Samples are shown while the box exists and is unchecked. Without the box there are no
    // constants to fill in, and the localized text is shown directly.
    const bool samples = mShowVariables && !mShowVariables->isChecked();
    if (samples) {
        const GString* sample = entry.mSampleTexts.Find(language);
        mDefaultMessage->setPlainText(sample ? QStringFromGString(*sample) : QString());
    } else {
        mDefaultMessage->setPlainText(
            QStringFromGString(GetLocalizedStringForLanguage(language, entry.mMessage.mMessageId)));
    }
    // The label exists only when variables are in use; it warns when the message has constants and
    // sample values are shown in their place. An empty text removes an earlier warning.
    if (mWarningLabel)
        mWarningLabel->setText(entry.mMessage.mConstants.Count() > 0 && samples
                                   ? GetLocalizedQString(kShownValuesWarning)
                                   : QString());
}

// Returns false only when the text was refused, after showing the alert, and then no tool has been
// changed. A message index outside the list counts as stored, so callers can carry on with an
// empty list.
bool GMOvCustomiseRDBMessagesDialog::StoreNewText(int32_t message, int languageIndex) {
    if (message < 0 || size_t(message) >= mMessages.size())
        return true;
    const Slot& slot = mMessages[size_t(message)];
    // A copy, so that the record passed to each holder stays the same while the holders' entries
    // are being changed.
    const GRDBCustomMessage record = mTools[slot.tool]->GetEntry(slot.entry).mMessage;
    std::vector<GOCustomiseRDBMessagesTool*> holders;
    for (const auto& tool : mTools) {
        for (int32_t entry = 0; entry < tool->GetEntryCount(); ++entry) {
            if (tool->GetEntry(entry).mMessage.Equals(record)) {
                holders.push_back(tool.get());
                break;
            }
        }
    }
    const GString text = GStringFromQString(mNewMessage->toPlainText(), false);
    GTable<GBuffer> unknownNames;
    GTable<GrContextParserClient::ErrorCodes> problems;
    // One check is enough for all holders, since they hold equal messages. It also fills the two
    // tables that choose the alert below.
    if (holders.empty() || holders[0]->CheckOverrideString(text, unknownNames, problems)) {
        const GString language = LanguageCode(languageIndex);
        // Every action with this message gets the text, because the merged list shows the message
        // only once.
        for (GOCustomiseRDBMessagesTool* holder : holders)
            holder->SetCustomText(record, language, text);
        return true;
    }
    if (problems.GetCount() > 0) {
        bool grouping = false;
        // A single grouping problem among several is enough to choose the grouping text. Problems
        // take precedence over unknown names, which are reported only when there are no problems.
        for (int32_t i = 0; i < problems.GetCount(); ++i)
            grouping = grouping || problems[i] == GrContextParserClient::kErrorSecondGroup ||
                       problems[i] == GrContextParserClient::kErrorBadGroupCharacter;
        ShowAlert(kTitleText,
                  GetLocalizedQString(grouping ? kGroupingText : kVariablesProblemText));
    } else {
        ShowAlert(kTitleText, UnknownNamesText(unknownNames));
    }
    return false;
}

bool GMOvCustomiseRDBMessagesDialog::AnyCustomText() const {
    for (const auto& tool : mTools) {
        if (tool->HasCustomText())
            return true;
    }
    return false;
}

// Only the open page still needs storing, as the others were stored when the user left them. The
// position counts from 1, hence the subtraction. A refused text keeps the dialog open with no tool
// applied.
void GMOvCustomiseRDBMessagesDialog::OKButtonClicked() {
    if (!StoreNewText(mNavigation->GetPosition() - 1, mCurrentLanguage))
        return;
    for (const auto& tool : mTools)
        tool->Apply();
    accept();
}

void GMOvCustomiseRDBMessagesDialog::CancelButtonClicked() {
    reject();
}

// Works on the tools only, so Cancel still leaves the actions as they were. The tools are reset
// before the field is cleared, because clearing can run UpdateButtonEnabling, which asks them for
// remaining custom texts.
void GMOvCustomiseRDBMessagesDialog::RestoreDefaultsClicked() {
    for (const auto& tool : mTools)
        tool->RestoreDefaults();
    mNewMessage->clear();
}

// The navigation has already moved when this runs, so the edited text is stored under the
// remembered old index. Going from page 2 to 3 stores index 1 and then shows index 2.
void GMOvCustomiseRDBMessagesDialog::ArrowButtonClicked() {
    const int32_t old = mCurrentMessage;
    mCurrentMessage = mNavigation->GetPosition() - 1;
    if (StoreNewText(old, mCurrentLanguage)) {
        ShowMessage(mCurrentMessage);
        return;
    }
    mCurrentMessage = old;
    // Without the blocker, moving the navigation back would emit ValueChanged and enter this slot
    // again, checking the refused text and alerting a second time.
    GQUISignalBlocker blocker(mNavigation);
    mNavigation->SetPosition(old + 1);
}

// Refreshes the default text only, so an unsaved edit in the new message field survives the
// switch.
void GMOvCustomiseRDBMessagesDialog::ShowVariablesClicked(int) {
    mCurrentMessage = mNavigation->GetPosition() - 1;
    ShowDefaultMessage(mCurrentMessage);
}

// Looks at the field as well as the tools, because what is being typed reaches a tool only when
// the page or language is left or OK is pressed.
void GMOvCustomiseRDBMessagesDialog::UpdateButtonEnabling() {
    GetRestoreDefaultsButton()->setEnabled(!mNewMessage->toPlainText().isEmpty() ||
                                           AnyCustomText());
}

// The text is checked and stored under the previous language before mCurrentLanguage moves on; the
// other way round it would be filed under the newly chosen one.
void GMOvCustomiseRDBMessagesDialog::LanguageChanged(int index) {
    if (StoreNewText(mCurrentMessage, mCurrentLanguage)) {
        mCurrentLanguage = index;
        ShowMessage(mCurrentMessage);
        return;
    }
    // Setting the index back would otherwise emit currentIndexChanged and run this slot again with
    // the refused text.
    GQUISignalBlocker blocker(mLanguageBox);
    mLanguageBox->setCurrentIndex(mCurrentLanguage);
}

// Returns false for a failed validation, a failed construction and a cancelled dialog alike, so
// the caller cannot tell them apart by the result. Each failure has already been shown as an
// alert.
bool RunCustomiseRDBMessagesDialog(const GTable<GOVisitorBase*>& visitors, bool variablesInUse) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        GString why;
        // A null entry is refused like an invalid action, which lets the constructor use the
        // pointers untested. The reason from Validate is not displayed; the alert has a fixed
        // text.
        if (!visitors[i] || !visitors[i]->Validate(why)) {
            ShowAlert(kCannotCustomiseTitle, GetLocalizedQString(kCannotCustomiseText));
            return false;
        }
    }
    // Sent after validation but before construction, so listeners are told even if building the
    // dialog then fails.
    GSignal<GEmptyMessage>::Get(kDialogOpensNotification)->Send(GEmptyMessage());
    std::unique_ptr<GMOvCustomiseRDBMessagesDialog> dialog;
    try {
        dialog = std::make_unique<GMOvCustomiseRDBMessagesDialog>(visitors, variablesInUse);
    } catch (const std::exception&) {
        // An action whose preparation fails cannot list its messages; the menu slot that runs
        // this must not let the failure into the event loop.
        ShowAlert(kCannotCustomiseTitle, GetLocalizedQString(kCannotCustomiseText));
        return false;
    } catch (const GException&) {
        ShowAlert(kCannotCustomiseTitle, GetLocalizedQString(kCannotCustomiseText));
        return false;
    }
    // The call blocks until the dialog closes, so the visitors need to live only as long as this
    // function runs.
    return dialog->exec() == QDialog::Accepted;
}

// Without a pane or a visitor it returns false quietly, with no alert.
bool ShowCustomiseRDBMessagesDialog(GMOvVisitorPane* pane, bool variablesInUse) {
    GOVisitorBase* visitor = pane ? pane->GetVisitor() : nullptr;
    if (!visitor)
        return false;
    GTable<GOVisitorBase*> visitors;
    visitors.Append(visitor);
    return RunCustomiseRDBMessagesDialog(visitors, variablesInUse);
}
