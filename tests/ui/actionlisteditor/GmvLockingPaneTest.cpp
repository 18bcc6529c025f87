// The locking page of the action-list editor and the unlock window: every lock change goes
// through the list's password check, and the password never shows as text.

#include "ui/actionlisteditor/GmvLockingPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "core/files/GFileTypeTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmMutator.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/paneframework/GMOvEditorSecurityClient.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvSetVariableButton.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string>

namespace {

// Drives the locking pane and the logon window as real Qt widgets, with scripted clicks and typed
// text, then compares the list, the window's unlock token and the widgets with what is expected.
// The pane tests share a fixture in which a parent window carries the token, a tool owns the list,
// and the pane is opened on both. A test prepares lock and token first and opens the pane
// afterwards, unless it is about a token that arrives later. Tables whose rows leave locks or
// tokens behind rebuild the fixture for each row. The logon tests need no fixture: a fake document
// stands in for the list and counts how often its password is checked.
constexpr int32_t kNotLocked = 0;
constexpr int32_t kLocked = 1;
constexpr int32_t kPartiallyLocked = 2;

// Answers a token request with null, so asking the client cannot supply a password. A token found
// in a test was stored by the test itself or by the pane.
class NoPasswordClient : public GMOvEditorSecurityClient {
public:
    GBuffer* RequestUnlockToken() override { return nullptr; }
};

std::string TokenText(const QWidget* widget) {
    const GBuffer* token = GMOvEditorSecurity::Instance().FindUnlockToken(widget);
    return token ? std::string(token->Data(), size_t(token->Length())) : std::string("<none>");
}

// Asks the list itself rather than the pane, so a test proves which password is really stored.
bool Accepts(const GmActionList& list, const char* password) {
    return list.CheckPassword(GBuffer(password));
}

// A locking page inside a window that the editor security knows, on a new list.
class GmvLockingPaneTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { ASSERT_TRUE(GmtModuleInit()); }
    static void TearDownTestSuite() { GmtModuleTerm(); }

protected:
    // Also called by hand from the table tests, so it must build everything a row needs. The
    // window is registered before any token is stored for it or a pane is opened in it.
    void SetUp() override {
        mWindow = std::make_unique<QWidget>();
        GMOvEditorSecurity::Instance().RegisterClient(mWindow.get(), new NoPasswordClient);
        mTool = std::make_unique<GmtActionListEditorTool>();
    }
    // The pane is a child of the window and goes with it, so mPane is only cleared, not deleted.
    // The window is destroyed before the tool because the pane was given a plain pointer to that
    // tool.
    void TearDown() override {
        mPane = nullptr;
        mWindow.reset();
        mTool.reset();
    }
    GmActionList& List() { return mTool->GetList(); }
    // A list locked with the password, the window unlocked with the token when one is given.
    void Lock(int32_t level, const char* password, const char* token) {
        // Writes straight to the list, past the pane and its checks, to set up a starting state.
        List().SetPassword(GBuffer(password));
        List().SetLockMode(level);
        // With a null token the list is locked but the window is not unlocked, which is the state
        // in which the user still has to type the password.
        if (token)
            GMOvEditorSecurity::Instance().SetUnlockToken(mWindow.get(), new GBuffer(token));
    }
    GmvLockingPane& Open() {
        // Lock and token must be in place by now if the test is about what the pane shows on
        // opening.
        mPane = new GmvLockingPane(mWindow.get(), mTool.get());
        return *mPane;
    }
    // Needs an open pane. A level other than the two locked ones falls through to the Not locked
    // button.
    QRadioButton* Radio(int32_t level) const {
        switch (level) {
        case kLocked:
            return mPane->GetLockedButton();
        case kPartiallyLocked:
            return mPane->GetPartiallyLockedButton();
        default:
            return mPane->GetNotLockedButton();
        }
    }
    // As typed, also for characters the test's key simulation does not know.
    void Type(QLineEdit* field, const QString& text) {
        // The field may already hold the token. Without clearing, typing "new" into a field filled
        // with "abc" would not leave plain "new".
        field->clear();
        field->insert(text);
    }

    std::unique_ptr<QWidget> mWindow;
    std::unique_ptr<GmtActionListEditorTool> mTool;
    // Not owned here; null until Open() is called and again after TearDown().
    GmvLockingPane* mPane = nullptr;
};

TEST_F(GmvLockingPaneTest, OpeningShowsTheListsLevelAndTheUnlockPassword) {
    struct Case {
        const char* name;
        int32_t level;
        const char* token;
        // Whether the password field and the Apply button are offered; expected for both locked
        // levels, with or without a token.
        bool blockShown;
        const char* fields;
    };
    const Case cases[] = {
        {"new list", kNotLocked, nullptr, false, ""},
        {"locked, unlocked with token", kLocked, "abc", true, "abc"},
        {"partially locked, unlocked", kPartiallyLocked, "pw", true, "pw"},
        {"partially locked, no token", kPartiallyLocked, nullptr, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a new window and list. Otherwise the lock and token of the row
        // before would still be there, and the "no token" row would find "pw". The first pass
        // merely replaces what the framework has just set up.
        TearDown();
        SetUp();
        if (c.level != kNotLocked)
            Lock(c.level, "abc", c.token);
        GmvLockingPane& pane = Open();
        EXPECT_TRUE(Radio(c.level)->isChecked());
        EXPECT_EQ(pane.GetSelectedLockLevel(), c.level);
        // The window is not shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether the widget itself was hidden.
        EXPECT_EQ(!pane.GetPasswordField()->isHidden(), c.blockShown);
        EXPECT_EQ(!pane.GetApplyButton()->isHidden(), c.blockShown);
        // The fields are filled from the token, not from the list: a partially locked list without
        // a token shows the block with empty fields.
        EXPECT_EQ(pane.GetPasswordField()->text().toStdString(), c.fields);
        EXPECT_EQ(pane.GetConfirmField()->text().toStdString(), c.fields);
        EXPECT_TRUE(pane.GetErrorText()->isHidden());
        EXPECT_TRUE(pane.GetErrorIcon()->isHidden());
        // Opening the page changes nothing in the list.
        EXPECT_EQ(List().GetLockMode(), c.level);
    }
}

// One user action on the page: a radio button, then optionally two typed texts and Apply.
TEST_F(GmvLockingPaneTest, LockingFlows) {
    // A row gives the starting state, the user's action and the full state expected afterwards.
    // With a null password only the radio button is clicked, which shows whether the click alone
    // applies the level.
    struct Case {
        const char* name;
        int32_t startLevel;   // with the password "abc" when not 0
        const char* token;    // the window's unlock token before the page opens
        int32_t radio;        // clicked on the page
        const char* password; // typed, then Apply; null: no Apply
        const char* confirm;
        const char* message; // ShowError title expected, or null
        int32_t level;       // the list's level afterwards
        const char* tokenAfter;
        const char* accepted; // a password the list accepts afterwards (when locked)
        const char* refused;  // one it refuses
        bool mismatchShown;
        const char* fieldsAfter;
        bool applyEnabled;
    };
    // With a token, the click is enough: from Locked with "abc", Partially locked sets level 2 at
    // once and keeps "abc". Without one, the click on a new list leaves level 0, and only Apply
    // with two equal texts sets the lock and stores the text as the new token. Going to Not locked
    // keeps both the token and the filled fields, but Apply is disabled.
    const Case cases[] = {
        {"new list, Locked without a password applies nothing", kNotLocked, nullptr, kLocked,
         nullptr, nullptr, nullptr, kNotLocked, "<none>", nullptr, nullptr, false, "", false},
        {"new list, Locked with a password", kNotLocked, nullptr, kLocked, "abc", "abc", nullptr,
         kLocked, "abc", "abc", "abd", false, "abc", true},
        {"new list, Partially locked with a password", kNotLocked, nullptr, kPartiallyLocked,
         "secret", "secret", nullptr, kPartiallyLocked, "secret", "secret", "abc", false, "secret",
         true},
        {"token, Not locked applies at once", kLocked, "abc", kNotLocked, nullptr, nullptr, nullptr,
         kNotLocked, "abc", nullptr, nullptr, false, "abc", false},
        {"token, Partially locked applies at once", kLocked, "abc", kPartiallyLocked, nullptr,
         nullptr, nullptr, kPartiallyLocked, "abc", "abc", "xyz", false, "abc", true},
        {"token, new password", kLocked, "abc", kLocked, "new", "new", nullptr, kLocked, "new",
         "new", "abc", false, "new", true},
        {"mismatch", kNotLocked, nullptr, kLocked, "abc", "abd", nullptr, kNotLocked, "<none>",
         nullptr, nullptr, true, "", false},
        {"wrong password", kLocked, nullptr, kPartiallyLocked, "xyz", "xyz", "Wrong password",
         kLocked, "<none>", "abc", "xyz", false, "xyz", true},
        // The ASCII form would let "p\xc3\xb6ss" open the list as well.
        {"non-ASCII password refused", kNotLocked, nullptr, kLocked, "p\xc3\xa4ss", "p\xc3\xa4ss",
         "Password not accepted", kNotLocked, "<none>", nullptr, nullptr, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set up before the pane opens, so that an error raised by the click or by Apply meets a
        // scripted answer instead of a real message box that would wait for a user.
        uitest::ScopedScriptedUserMessage messages;
        if (c.message)
            messages->Expect("ShowError", 0);
        if (c.startLevel != kNotLocked)
            Lock(c.startLevel, "abc", c.token);
        GmvLockingPane& pane = Open();
        QTest::mouseClick(Radio(c.radio), Qt::LeftButton);
        if (c.password) {
            Type(pane.GetPasswordField(), QString::fromUtf8(c.password));
            Type(pane.GetConfirmField(), QString::fromUtf8(c.confirm));
            // A click on a disabled button does nothing. Stopping here keeps such a failure from
            // looking like a password that was not applied.
            ASSERT_TRUE(pane.GetApplyButton()->isEnabled());
            QTest::mouseClick(pane.GetApplyButton(), Qt::LeftButton);
        }
        if (c.message) {
            // The size is asserted first because the next line reads element 0.
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title.toStdString(), c.message);
        }
        EXPECT_EQ(List().GetLockMode(), c.level);
        EXPECT_EQ(TokenText(&pane), c.tokenAfter);
        // A row that names an accepted password must name a refused one too, since both are turned
        // into buffers here. The refused one shows that the list does not simply accept
        // everything.
        if (c.accepted) {
            EXPECT_TRUE(Accepts(List(), c.accepted));
            EXPECT_FALSE(Accepts(List(), c.refused));
        }
        // Only two differing texts bring up the text and icon on the page. A wrong or non-ASCII
        // password is reported in a message box and leaves both hidden.
        EXPECT_EQ(!pane.GetErrorText()->isHidden(), c.mismatchShown);
        EXPECT_EQ(!pane.GetErrorIcon()->isHidden(), c.mismatchShown);
        // What stays depends on the failure: after a wrong password the fields keep "xyz" and
        // Apply stays enabled, while a mismatch or a non-ASCII password empties them, which
        // disables Apply.
        EXPECT_EQ(pane.GetPasswordField()->text().toStdString(), c.fieldsAfter);
        EXPECT_EQ(pane.GetConfirmField()->text().toStdString(), c.fieldsAfter);
        EXPECT_EQ(pane.GetApplyButton()->isEnabled(), c.applyEnabled);
        // The clicked button stays chosen even when Apply fails. In the wrong-password row the
        // page shows level 2 while the list is still at level 1.
        EXPECT_EQ(pane.GetSelectedLockLevel(), c.radio);
    }
}

TEST_F(GmvLockingPaneTest, NotLockedKeepsTheStoredPassword) {
    Lock(kLocked, "abc", "abc");
    GmvLockingPane& pane = Open();
    QTest::mouseClick(pane.GetNotLockedButton(), Qt::LeftButton);
    // Proves that the click really unlocked the list; otherwise the password checks below would
    // say nothing about unlocking.
    ASSERT_EQ(List().GetLockMode(), kNotLocked);
    // Locked again by other means, the list still wants the old password.
    List().SetLockMode(kLocked);
    EXPECT_TRUE(Accepts(List(), "abc"));
    EXPECT_FALSE(Accepts(List(), "abd"));
}

TEST_F(GmvLockingPaneTest, ARefusedTokenPutsTheRadioBackOnTheListsLevel) {
    // A token that is not the list's password (the list was re-keyed elsewhere).
    Lock(kLocked, "abc", "stale");
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    GmvLockingPane& pane = Open();
    // The click applies at once with the token "stale". The list refuses it because its password
    // is "abc", so both the list and the radio button must end up on Locked.
    QTest::mouseClick(pane.GetNotLockedButton(), Qt::LeftButton);
    EXPECT_EQ(List().GetLockMode(), kLocked);
    EXPECT_TRUE(pane.GetLockedButton()->isChecked());
    EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Wrong password");
    EXPECT_EQ(messages->Requests()[0].text.toStdString(),
              "The password you typed was incorrect.\n Please try again.");
}

TEST_F(GmvLockingPaneTest, ApplyIsEnabledOnlyWithALockAndBothFields) {
    struct Case {
        int32_t radio;
        const char* password;
        const char* confirm;
        bool enabled;
        bool blockShown;
    };
    // Only the presence of text counts, not equality: "a" and "b" enable Apply, since the
    // comparison waits until it is pressed. With Not locked, two filled fields are not enough.
    const Case cases[] = {
        {kNotLocked, "a", "a", false, false},
        {kLocked, "", "", false, true},
        {kLocked, "a", "", false, true},
        {kLocked, "", "a", false, true},
        {kLocked, "a", "b", true, true},
        {kPartiallyLocked, "a", "a", true, true},
        {kPartiallyLocked, "abc", "", false, true},
    };
    // One pane serves all rows. Apply is not pressed, so no lock or token is left behind, and
    // Type() replaces the texts of the row before.
    GmvLockingPane& pane = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radio) + " '" + c.password + "' '" + c.confirm + "'");
        QTest::mouseClick(Radio(c.radio), Qt::LeftButton);
        Type(pane.GetPasswordField(), QString::fromUtf8(c.password));
        Type(pane.GetConfirmField(), QString::fromUtf8(c.confirm));
        EXPECT_EQ(pane.GetApplyButton()->isEnabled(), c.enabled);
        EXPECT_EQ(!pane.GetPasswordField()->isHidden(), c.blockShown);
        EXPECT_EQ(!pane.GetConfirmField()->isHidden(), c.blockShown);
    }
}

TEST_F(GmvLockingPaneTest, MismatchEmptiesTheFieldsAndATypedKeyHidesNothingUntilApply) {
    GmvLockingPane& pane = Open();
    QTest::mouseClick(pane.GetLockedButton(), Qt::LeftButton);
    Type(pane.GetPasswordField(), QStringLiteral("one"));
    Type(pane.GetConfirmField(), QStringLiteral("two"));
    QTest::mouseClick(pane.GetApplyButton(), Qt::LeftButton);
    EXPECT_EQ(pane.GetErrorText()->text().toStdString(), "The passwords don't match.");
    EXPECT_FALSE(pane.GetErrorText()->isHidden());
    // The mismatch emptied both fields, and without text there is nothing to apply.
    EXPECT_FALSE(pane.GetApplyButton()->isEnabled());
    // Then the same password twice: the error goes and the lock is set.
    Type(pane.GetPasswordField(), QStringLiteral("two"));
    Type(pane.GetConfirmField(), QStringLiteral("two"));
    QTest::mouseClick(pane.GetApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(pane.GetErrorText()->isHidden());
    EXPECT_EQ(List().GetLockMode(), kLocked);
    EXPECT_TRUE(Accepts(List(), "two"));
}

TEST_F(GmvLockingPaneTest, ConfirmLockSettingsAsksOnlyForALockWithoutPassword) {
    struct Case {
        const char* name;
        const char* token;
        int32_t radio;
        // True when the question must appear: a locked level is chosen and no password backs it.
        bool asked;
        uitest::Press answer;
        // True lets the save go on. OK therefore gives true although the lock will not be saved,
        // and Cancel gives false.
        bool result;
    };
    using uitest::Press;
    const Case cases[] = {
        {"not locked", nullptr, kNotLocked, false, Press::Ok, true},
        {"locked with token", "abc", kLocked, false, Press::Ok, true},
        {"locked without password, OK", nullptr, kLocked, true, Press::Ok, true},
        {"partially locked without password, Cancel", nullptr, kPartiallyLocked, true,
         Press::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.token)
            Lock(kLocked, c.token, c.token);
        GmvLockingPane& pane = Open();
        QTest::mouseClick(Radio(c.radio), Qt::LeftButton);
        // Created after the click, so the count below covers only what ConfirmLockSettings() asks.
        uitest::ScopedScriptedUserMessage messages;
        if (c.asked)
            messages->Expect("AskOkCancel", c.answer);
        EXPECT_EQ(pane.ConfirmLockSettings(), c.result);
        // Zero requests is a result as well: with Not locked, or with a token present, the user
        // must not be disturbed.
        ASSERT_EQ(messages->Requests().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Action List has no password");
            EXPECT_EQ(messages->Requests()[0].text.toStdString(),
                      "You chose to (partially) lock this Action List but did not specify a "
                      "password. Press OK if you want to save without locking. Press Cancel if "
                      "you want to enter a password.");
        }
        // Asking applies nothing.
        EXPECT_EQ(List().GetLockMode(), c.token ? kLocked : kNotLocked);
    }
}

TEST_F(GmvLockingPaneTest, PasswordFieldsStayHiddenAndUnbound) {
    Lock(kLocked, "abc", "abc");
    GmvLockingPane& pane = Open();
    for (GvvLineEditWithVariable* field : {pane.GetPasswordField(), pane.GetConfirmField()}) {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // The pane's variables switch, or a binding, must not make the token readable.
        field->SetVariablesEnabled(true);
        // Turning variables on must neither change the echo mode nor bring up the button that
        // would bind the field.
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(field->GetSetVariableButton()->isHidden());
        field->SetVariable(QStringLiteral("Password"));
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // The binding is refused altogether: no variable id is stored and the text remains the
        // password.
        EXPECT_TRUE(field->GetVariableId().isEmpty());
        // text() returns the real content whatever the echo mode; only the display is masked.
        EXPECT_EQ(field->text().toStdString(), "abc");
    }
}

TEST_F(GmvLockingPaneTest, ATokenStoredLaterFillsTheFields) {
    GmvLockingPane& pane = Open();
    // The pane is already open, so it has to follow the change of token. The list is not locked
    // here, and the fields are filled all the same.
    GMOvEditorSecurity::Instance().SetUnlockToken(mWindow.get(), new GBuffer("later"));
    EXPECT_EQ(pane.GetPasswordField()->text().toStdString(), "later");
    EXPECT_EQ(pane.GetConfirmField()->text().toStdString(), "later");
}

TEST(GmvPasswordBytesTest, AsciiFormAndWiping) {
    struct Case {
        const char* text;
        const char* bytes; // null: not ASCII, checked below
        bool ascii;
    };
    const Case cases[] = {
        {"abc", "abc", true},
        {"", "", true},
        {"A b~!", "A b~!", true},
        {"p\xc3\xa4ss", nullptr, false},
        {"\xe5\xaf\x86", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const GBuffer bytes = PasswordBytesFromText(text);
        if (c.bytes) {
            // Data() may be null for an empty buffer, and a std::string must not be built from a
            // null pointer.
            EXPECT_EQ(std::string(bytes.Data() ? bytes.Data() : "", size_t(bytes.Length())),
                      c.bytes);
        }
        EXPECT_EQ(IsAsciiPassword(text), c.ascii);
    }
    // Each character outside ASCII becomes the same one byte, so different passwords meet.
    const GBuffer a = PasswordBytesFromText(QString::fromUtf8("p\xc3\xa4ss"));
    const GBuffer o = PasswordBytesFromText(QString::fromUtf8("p\xc3\xb6ss"));
    // The text has four characters but five UTF-8 bytes; the result has one byte per character.
    ASSERT_EQ(a.Length(), 4);
    EXPECT_TRUE(a == o);
    // The ASCII characters after the replaced one must keep their value and position.
    EXPECT_EQ(std::string(a.Data(), 4).substr(2), "ss");
    GBuffer secret("not for the heap");
    // Pointer and length are taken before the wipe because the length is 0 afterwards. Reading
    // through the pointer later relies on WipePassword() clearing the bytes in place and keeping
    // the storage.
    char* data = secret.WritableCStr();
    const int32_t length = secret.Length();
    WipePassword(secret);
    EXPECT_EQ(secret.Length(), 0);
    for (int32_t i = 0; i < length; ++i)
        ASSERT_EQ(data[i], 0) << i;
}

// A document of a chosen file type that accepts one password and counts the checks.
class FakeDocument : public GmMutator {
public:
    // Keeps the password pointer without copying the text, so the text must outlive the document;
    // the tests pass string literals.
    FakeDocument(int32_t fileType, const char* password) : mType(fileType), mPassword(password) {}
    const FileTypeEntry* GetFileType() const override { return FindFileType(mType); }
    void GetName(GString& out) const override { out = GString("Fix lines"); }
    void SetName(const GString&) override {}
    void GetAuthor(GString& out) const override { out = GString("Ann"); }
    void GetCompany(GString& out) const override { out = GString("Prepress Ltd"); }
    void GetDescription(GString& out) const override { out = GString("line one\r\nline two"); }
    void GetFileData(GDict<GName, GString>&) const override {}
    bool IsValid() const override { return true; }
    bool IsModified() const override { return false; }
    void SetDescription(const GString&) override {}
    bool GetLastChanged(GDate&) const override { return false; }
    int32_t GetMutatorKind() const override { return mType == 2 ? 2 : 1; }
    void SetAuthor(const GString&) override {}
    void SetCompany(const GString&) override {}
    void SetVersion(int32_t, int32_t) override {}
    void GetVersion(int32_t& major, int32_t& minor) const override { major = minor = 0; }
    bool IsLocked() const override { return true; }
    int32_t GetLockMode() const override { return 1; }
    void SetLockMode(int32_t) override {}
    void SetPassword(const GBuffer&) override {}
    bool CheckPassword(const GBuffer& password) const override {
        // Counted before comparing, so refused passwords count too. The counter is mutable because
        // this method is const.
        ++mChecks;
        return password == GBuffer(mPassword);
    }
    bool HasLockedPayload() const override { return false; }
    bool StoreLockedPayload() override { return false; }
    bool LoadLockedPayload() override { return false; }

    int32_t mType;
    const char* mPassword;
    mutable int32_t mChecks = 0;
};

TEST(GmvMutatorLogonWindowTest, ShowsTheDocumentReadOnly) {
    struct Case {
        int32_t type;
        const char* title;
        const char* author;
    };
    // For type 1 the window leaves author and company blank although the document supplies both,
    // and it uses the same title as for type 2.
    const Case cases[] = {
        {5, "Locked Action List", "Ann"},
        {2, "Locked Preflight Profile", "Ann"},
        {1, "Locked Preflight Profile", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type must be known to the table, or the window would be tested with a null file
        // type.
        ASSERT_NE(FindFileType(c.type), nullptr);
        FakeDocument document(c.type, "pw");
        GmvMutatorLogonWindow window(document);
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
        EXPECT_EQ(window.GetNameField()->text().toStdString(), "Fix lines");
        EXPECT_EQ(window.GetAuthorField()->text().toStdString(), c.author);
        EXPECT_EQ(window.GetCompanyField()->text().toStdString(), *c.author ? "Prepress Ltd" : "");
        // The document separates its lines with "\r\n"; the text box returns a single "\n".
        EXPECT_EQ(window.GetDescriptionBox()->toPlainText().toStdString(), "line one\nline two");
        EXPECT_FALSE(window.GetNameField()->isEnabled());
        EXPECT_FALSE(window.GetAuthorField()->isEnabled());
        EXPECT_FALSE(window.GetCompanyField()->isEnabled());
        // The description is read-only rather than disabled, unlike the three fields above.
        EXPECT_TRUE(window.GetDescriptionBox()->isReadOnly());
        EXPECT_EQ(window.GetPasswordField()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(window.GetWrongPasswordLabel()->isHidden());
        EXPECT_EQ(window.GetButtonBox()->button(QDialogButtonBox::Ok)->text().toStdString(),
                  "Unlock with password");
    }
}

TEST(GmvMutatorLogonWindowTest, AcceptChecksWithTheDocument) {
    struct Case {
        const char* name;
        int32_t type;
        const char* typed;
        bool accepted;
        // How often the document may be asked. An empty text and file type 1 are refused without
        // asking, so even the right password "pw" gives 0 checks for type 1.
        int32_t checks;
    };
    const Case cases[] = {
        {"right password", 5, "pw", true, 1},
        {"wrong password", 5, "px", false, 1},
        {"empty password asks nothing", 5, "", false, 0},
        {"profile, right password", 2, "pw", true, 1},
        {"other file type always refuses", 1, "pw", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument document(c.type, "pw");
        GmvMutatorLogonWindow window(document);
        QTest::keyClicks(window.GetPasswordField(), QString::fromUtf8(c.typed));
        // show() returns at once, unlike exec(), so the test can click and inspect the window
        // itself. The window must be visible first, or the later check that a refusal leaves it
        // open would mean nothing.
        window.show();
        QTest::mouseClick(window.GetButtonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(window.GetResult(), c.accepted);
        EXPECT_EQ(window.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(window.isVisible(), !c.accepted);
        // A refusal shows the label and the icon also when the document was not asked, as with the
        // empty password.
        EXPECT_EQ(window.GetWrongPasswordLabel()->isHidden(), c.accepted);
        EXPECT_EQ(window.GetErrorIcon()->isHidden(), c.accepted);
        EXPECT_EQ(document.mChecks, c.checks);
        // After a refusal the window is still open and has to be closed here.
        window.close();
    }
}

TEST(GmvMutatorLogonWindowTest, RunMutatorLogonAnswersTheTypedPassword) {
    struct Case {
        const char* typed;
        bool pressOk;
        bool result;
    };
    const Case cases[] = {{"pw", true, true}, {"nope", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeDocument document(5, "pw");
        // Starts with content so that the test notices if the call leaves the buffer untouched:
        // with nothing typed and Cancel pressed it must come back empty.
        GBuffer password("left over");
        bool result = false;
        {
            // RunMutatorLogon() does not return until the window is closed, so the driver has to
            // exist before the call and do the typing and clicking while the call is running.
            uitest::ModalDriver<GmvMutatorLogonWindow> driver([&](GmvMutatorLogonWindow* window) {
                QTest::keyClicks(window->GetPasswordField(), QString::fromUtf8(c.typed));
                if (c.pressOk)
                    window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
                else
                    window->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
            });
            result = GmvMutatorLogonWindow::RunMutatorLogon(document, password);
        }
        EXPECT_EQ(result, c.result);
        // The typed text comes back even after Cancel: "nope" is returned together with false. A
        // caller must go by the result, not by whether the buffer holds something.
        EXPECT_EQ(std::string(password.Data() ? password.Data() : "", size_t(password.Length())),
                  c.typed);
    }
}

} // namespace
