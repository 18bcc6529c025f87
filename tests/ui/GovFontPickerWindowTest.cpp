/*
 * Builds the font picker dialog against a temporary font folder and checks the tabs, rows,
 * buttons, preview, alerts and progress texts that come out. The fixture starts the library once
 * for the suite; for each test it makes the folder, pushes a file manager with a system font
 * iterator onto the shared registry and installs a tool factory without page or document fonts. A
 * test that wants other fonts calls Install again before it constructs the window. Rows are then
 * chosen through the list widget, buttons are clicked, and a recording or throwing client shows
 * what the window handed over. The factory, the registry, the default progress center and the
 * desktop URL handler are shared by the whole process, so a change to them has to be undone before
 * the next test.
 */
#include "ui/GovFontPickerWindow.h"

#include "core/localization/GProgressCenter.h"
#include "core/localization/GProgressor.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovFontFilter.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerSystemTab.h"
#include "ui/GovFontPreviewPane.h"
#include "ui/GovInitialize.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Receives the URLs the desktop services are asked to open.
class FontPickerUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order of the calls, so an unchanged size after an action shows that the action
    // opened nothing.
    std::vector<QUrl> urls;
public slots:
    // Qt finds this slot by the string "Open" passed to QDesktopServices::setUrlHandler. A rename,
    // or a move out of the slots section, still compiles but URLs no longer arrive here.
    void Open(const QUrl& url) { urls.push_back(url); }
};

namespace {

using fontpickertest::FileInfo;
using fontpickertest::PickerFontFolder;
using fontpickertest::RecordingClient;
using fontpickertest::TestToolFactory;
using fontpickertest::ThrowingClient;
using fontpickertest::Utf8;

// Reads the top-level rows in their displayed order, so comparing the result with a literal vector
// checks the sorting as well as the contents.
std::vector<std::string> PickerColumn(const QTreeWidget* list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
}

// Compares column 0 exactly and returns the upper row when a name is listed twice, which happens
// here: the system list has four rows but three distinct names. Null means that no row has the
// name.
QTreeWidgetItem* PickerRow(const QTreeWidget* list, const char* name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QString::fromUtf8(name))
            return list->topLevelItem(i);
    }
    return nullptr;
}

// Records the progress texts it is given.
class PickerProgressor : public GProgressor {
public:
    explicit PickerProgressor(std::vector<std::string>* texts) : mTexts(texts) {}
    // Copies the text at the moment of the call, so the vector ends up with the whole sequence and
    // not just the last text.
    void ShowText() override { mTexts->push_back(Utf8(GetText())); }

private:
    // Borrowed from the test, so the vector has to live for as long as the progressor can still be
    // called.
    std::vector<std::string>* mTexts;
};

class GovFontPickerWindowTest : public ::testing::Test {
protected:
    // Runs once for the suite. The tests share one started library, which is why each has to clean
    // up what it changes in the global objects.
    static void SetUpTestSuite() { ASSERT_TRUE(GovInitialize()); }
    static void TearDownTestSuite() { GovTerminate(); }
    void SetUp() override {
        // Checked before anything is built: the locked font is written with fontTools under
        // python3, and the expected system rows come from fc-list.
        QZV_NEED_TOOLS("fc-list", "/usr/bin/python3");
        uitest::UseMemoryPreferencesWhereMissing();
        mFolder = std::make_unique<PickerFontFolder>();
        ASSERT_TRUE(mFolder->IsMade()) << "fontTools could not write the locked font";
        // Owned here until the push below. The registry assertion in between can leave SetUp
        // early, and the unique_ptr then frees the manager.
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        ASSERT_NE(GFFontSourceRegistry::Instance(), nullptr);
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(files), true);
        // Set only once the push has happened, so that TearDown pops exactly when this fixture has
        // something on the registry.
        mPushed = true;
        Install({}, {});
    }
    // GoogleTest runs TearDown even when an assertion stopped SetUp, so the steps must cope with a
    // half-built fixture: the pop is guarded by the flag, and resetting an empty unique_ptr does
    // nothing. The folder goes last, after the file manager that was pushed for this test has left
    // the registry.
    void TearDown() override {
        SetFontPickerToolFactory(nullptr);
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
        mFolder.reset();
    }
    // Replaces the factory for the whole process, so a later call in a test overrides the one made
    // by SetUp. Call it before constructing the window, because the tabs are built from the fonts
    // the factory supplies at that point. An empty page or document list means that the window has
    // no such tab.
    static void Install(std::vector<GotFont> page, std::vector<GotFont> document,
                        bool system = true) {
        SetFontPickerToolFactory(new TestToolFactory(std::move(page), std::move(document), system));
    }
    // Makes the named row current, which is what enables the buttons and sets the font they hand
    // over. The assertion returns from this helper alone: an unknown name records a failure, but
    // the calling test carries on.
    static void Select(QTreeWidget* list, const char* name) {
        QTreeWidgetItem* row = PickerRow(list, name);
        ASSERT_NE(row, nullptr) << name;
        list->setCurrentItem(row);
    }

    std::unique_ptr<PickerFontFolder> mFolder;
    bool mPushed = false;
};

// The program's factory supplies the system source alone: one tab, whose rows are what fc-list
// lists for the font folder, sorted by name.
TEST_F(GovFontPickerWindowTest, SystemTabListsWhatFontconfigLists) {
    GovFontPickerWindow window(0);
    ASSERT_EQ(1, window.GetTabs()->count());
    EXPECT_EQ(QStringLiteral("System"), window.GetTabs()->tabText(0));
    EXPECT_EQ(0, window.GetTabs()->currentIndex());
    // A source without fonts has no tab at all, and its accessor gives null instead of an empty
    // tab.
    EXPECT_EQ(nullptr, window.GetPageTab());
    EXPECT_EQ(nullptr, window.GetDocumentTab());
    GovFontPickerSystemTab* tab = window.GetSystemTab();
    ASSERT_NE(tab, nullptr);
    QTreeWidget* list = tab->GetList();
    ASSERT_EQ(2, list->columnCount());
    EXPECT_EQ(QStringLiteral("Font Name"), list->headerItem()->text(0));
    EXPECT_EQ(QStringLiteral("Type"), list->headerItem()->text(1));

    // A multiset, because the same name can occur more than once and each occurrence has to be
    // matched. Name and path are joined with a tab so that a row becomes one comparable string.
    std::multiset<std::string> listed;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // The row carries its font as user data in column 0. The path has to be read from there,
        // since the visible columns show just name and type.
        const GotFont* font = GovFontPickerSubTab::FontFromVariant(
            list->topLevelItem(i)->data(0, Qt::UserRole));
        ASSERT_NE(font, nullptr);
        GPathName path;
        font->GetFontFilePath(path);
        listed.insert(list->topLevelItem(i)->text(0).toStdString() + "\t" +
                      Utf8(path.GetPathString()));
    }
    const std::multiset<std::string> faces = PickerFontFolder::FcListFaces();
    // Pins the number of faces first: if fc-list found nothing and the picker listed nothing, the
    // two multisets would be equal as well.
    ASSERT_EQ(4u, faces.size());
    EXPECT_EQ(faces, listed);
    std::vector<std::string> names = PickerColumn(list, 0);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // The types follow the name order, so the last entry belongs to NimbusSans-Regular, which
    // sorts behind the other names.
    EXPECT_EQ((std::vector<std::string>{"TrueType", "TrueType", "TrueType", "OpenType"}),
              PickerColumn(list, 1));
    // The first row is current, so OK and Apply start enabled.
    EXPECT_EQ(list->topLevelItem(0), list->currentItem());
    EXPECT_TRUE(window.GetOkButton()->isEnabled());
    EXPECT_TRUE(window.GetApplyButton()->isEnabled());
    // The searched fields go with the current tab: 3 for the two columns here, and 7 in a later
    // test once the Document tab with its additional Status column is current.
    EXPECT_EQ(3, window.GetFilter()->GetSearchFields());

    // Hiding duplicates refills the list once per name, with no row current.
    QCheckBox* hide = tab->GetHideDuplicatesCheck();
    EXPECT_EQ(QStringLiteral("Hide duplicates"), hide->text());
    EXPECT_FALSE(hide->isChecked());
    // The toggle takes effect at once: the setting reaches the tool and the four rows shrink to
    // three, because two of them share a name.
    hide->setChecked(true);
    EXPECT_TRUE(tab->GetTool()->GetUniqueFonts());
    names = PickerColumn(list, 0);
    EXPECT_EQ((std::vector<std::string>{"DejaVuSans", "Locked-Regular", "NimbusSans-Regular"}),
              names);
    EXPECT_EQ(nullptr, list->currentItem());
    // Without a current row there is no font to hand over, so both buttons go off together.
    EXPECT_FALSE(window.GetOkButton()->isEnabled());
    EXPECT_FALSE(window.GetApplyButton()->isEnabled());
}

// The flags are given to the constructor, so each case needs its own window. In the table bit 1
// changes the title, bit 2 adds the embedding combo box and bit 8 takes Apply away, while bit 4
// changes none of these. With 1 | 4 | 8, for example, the title is "Select Font Name" and there is
// neither Apply nor a combo box.
TEST_F(GovFontPickerWindowTest, FlagsChooseTitleEmbedChoiceAndApply) {
    struct Case {
        int32_t flags;
        const char* title;
        bool apply;
        bool combo;
    };
    const Case cases[] = {
        {0, "Select Font", true, false},
        {1, "Select Font Name", true, false},
        {2, "Select Font", true, true},
        {8, "Select Font", false, false},
        {1 | 4 | 8, "Select Font Name", false, false},
        {2 | 4, "Select Font", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        GovFontPickerWindow window(c.flags);
        EXPECT_EQ(QString::fromUtf8(c.title), window.windowTitle());
        EXPECT_TRUE(window.isModal());
        // An Apply button that is switched off by the flags does not exist, so callers get null
        // and must check before using it.
        EXPECT_EQ(c.apply, window.GetApplyButton() != nullptr);
        ASSERT_NE(window.GetOkButton(), nullptr);
        EXPECT_NE(window.GetButtons()->button(QDialogButtonBox::Cancel), nullptr);
        QComboBox* combo = window.GetSystemTab()->GetEmbedCombo();
        ASSERT_EQ(c.combo, combo != nullptr);
        if (combo) {
            // The order of the entries matters, because GotFont's usage constants serve as indexes
            // into this combo box in the embedding test below.
            ASSERT_EQ(3, combo->count());
            EXPECT_EQ(QStringLiteral("Don't embed"), combo->itemText(0));
            EXPECT_EQ(QStringLiteral("Embed"), combo->itemText(1));
            EXPECT_EQ(QStringLiteral("Embed Subset"), combo->itemText(2));
        } else {
            // With no combo box the user cannot pick a mode, and the tool stays at embedding the
            // whole font.
            EXPECT_EQ(GotFont::kEmbed, window.GetSystemTab()->GetTool()->GetFontUsage());
        }
        // The progress window is gone once the lists are gathered.
        EXPECT_EQ(nullptr, GetDefaultProgressCenter()->GetProgressor());
        EXPECT_EQ(QSize(650, 150), window.GetPreview()->GetImp()->minimumSize());
    }
}

// Without its own progress window the picker reports to the progressor already installed, and
// leaves it in place.
TEST_F(GovFontPickerWindowTest, ProgressTextsGoToTheInstalledProgressor) {
    // One page font is enough for a Page tab beside System, hence the count of two below.
    Install({GotFont(GString("Page-Font"), 0, nullptr, nullptr)}, {});
    std::vector<std::string> texts;
    // The pointer is kept so that the test can check, after the window is gone, that the very same
    // object is still installed.
    auto* progressor = new PickerProgressor(&texts);
    GetDefaultProgressCenter()->SetProgressor(progressor);
    {
        // The enclosing block destroys the window before the check, so that closing it is covered
        // as well as opening it.
        GovFontPickerWindow window(0);
        EXPECT_EQ(2, window.GetTabs()->count());
    }
    EXPECT_EQ(progressor, GetDefaultProgressCenter()->GetProgressor());
    // The document text is reported although that source is empty and gets no tab: progress is
    // announced per source, whatever the source then yields.
    EXPECT_EQ((std::vector<std::string>{"Loading Page Fonts...", "Loading Document Fonts...",
                                        "Loading System Fonts..."}),
              texts);
    // Uninstalled while the vector still exists, since the progressor writes through a pointer to
    // it.
    GetDefaultProgressCenter()->SetProgressor(nullptr);
}

// A system font gets the embedding mode as its kind when its licence allows embedding, else
// kind 0 with the combo box disabled at "Don't embed".
TEST_F(GovFontPickerWindowTest, EmbedChoiceFollowsTheLicence) {
    // Declared ahead of the window, so it is destroyed after it; the window is given just its
    // address.
    RecordingClient client;
    GovFontPickerWindow window(2);
    window.SetClient(&client);
    GovFontPickerSystemTab* tab = window.GetSystemTab();
    QComboBox* combo = tab->GetEmbedCombo();
    Select(tab->GetList(), "DejaVuSans");
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(GotFont::kEmbed, combo->currentIndex());
    // The choice is stored in the tool and not with the font, so it carries over to the rows
    // selected afterwards.
    combo->setCurrentIndex(GotFont::kEmbedSubset);
    EXPECT_EQ(GotFont::kEmbedSubset, tab->GetTool()->GetFontUsage());
    // Apply hands the font over and leaves the window open, which allows a second font to be
    // applied from the same window below.
    window.GetApplyButton()->click();
    Select(tab->GetList(), "Locked-Regular");
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(0, combo->currentIndex());
    // Just the display drops to index 0 for the locked font. The tool keeps the user's mode, and
    // that is what lets the combo box return to it on the next embeddable font.
    EXPECT_EQ(GotFont::kEmbedSubset, tab->GetTool()->GetFontUsage());
    window.GetApplyButton()->click();
    ASSERT_EQ(2u, client.picked.size());
    EXPECT_EQ("DejaVuSans", Utf8(client.picked[0].GetName()));
    // The kind is settled per font at the hand-over. Under one unchanged mode DejaVuSans arrives
    // as a subset, while Locked-Regular arrives as not embedded.
    EXPECT_EQ(GotFont::kEmbedSubset, client.picked[0].GetKind());
    EXPECT_EQ("Locked-Regular", Utf8(client.picked[1].GetName()));
    EXPECT_EQ(GotFont::kDontEmbed, client.picked[1].GetKind());
    // Back on an embeddable font the combo shows the mode again.
    Select(tab->GetList(), "NimbusSans-Regular");
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(GotFont::kEmbedSubset, combo->currentIndex());
}

// Page and document tools: three tabs, the last current; the document list shows fonts alike
// in name, type and status once and keeps its rows over refills.
TEST_F(GovFontPickerWindowTest, PageAndDocumentTabs) {
    // The one file info behind both Alpha fonts. It gives their rows the type TrueType, while
    // Beta, which has none, reads "Unknown".
    const auto file = FileInfo("Shared-Bold", GFKinds::FontTrueType());
    const GotFont a(GString("Beta"), 0, nullptr, nullptr);
    const GotFont b(GString("Alpha"), 1, nullptr, file.Get());
    // Equal to the font before it in name, type and status, so the two share one row: three
    // document fonts give two rows.
    const GotFont twin(GString("Alpha"), 1, nullptr, file.Get());
    Install({a}, {a, b, twin});
    GovFontPickerWindow window(0);
    ASSERT_EQ(3, window.GetTabs()->count());
    const char* tabs[] = {"Page", "Document", "System"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QString::fromUtf8(tabs[i]), window.GetTabs()->tabText(i));
    EXPECT_EQ(2, window.GetTabs()->currentIndex());
    EXPECT_EQ(3, window.GetFilter()->GetSearchFields());

    GovFontPickerDocumentTab* document = window.GetDocumentTab();
    QTreeWidget* list = document->GetList();
    ASSERT_EQ(3, list->columnCount());
    EXPECT_EQ(QStringLiteral("Status"), list->headerItem()->text(2));
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta"}), PickerColumn(list, 0));
    EXPECT_EQ((std::vector<std::string>{"TrueType", "Unknown"}), PickerColumn(list, 1));
    // The status comes from the font's kind: 1 for Alpha reads "Embedded" and 0 for Beta "Not
    // embedded". Gamma, added below with kind 2, reads "Embedded Subset".
    EXPECT_EQ((std::vector<std::string>{"Embedded", "Not embedded"}), PickerColumn(list, 2));
    window.GetTabs()->setCurrentIndex(1);
    EXPECT_EQ(7, window.GetFilter()->GetSearchFields());
    // The Alpha row stands for the tool's fonts 1 and 2, since Beta is font 0 although it sorts
    // second. The lower index wins.
    list->setCurrentItem(list->topLevelItem(0));
    // The first font of the tool with the row's texts.
    EXPECT_EQ(document->GetTool()->GetFonts()[1], document->GetSelectedFont());
    EXPECT_TRUE(window.GetOkButton()->isEnabled());

    // A refill keeps the rows that stay (the same row objects) and drops the others.
    QTreeWidgetItem* alpha = list->topLevelItem(0);
    const GotFont gamma(GString("Gamma"), 2, nullptr, nullptr);
    // The cast is unchecked and relies on the test factory building a ListFontTool for the
    // document fonts. Replacing them refills the list at once: Alpha stays because the twin has
    // the same texts, Beta goes and Gamma is added.
    static_cast<fontpickertest::ListFontTool*>(document->GetTool())->Replace({twin, gamma});
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Gamma"}), PickerColumn(list, 0));
    // Compares addresses, not texts: an implementation that cleared and rebuilt the list would
    // show the same rows but fail here.
    EXPECT_EQ(alpha, list->topLevelItem(0));
    EXPECT_EQ("Embedded Subset", PickerColumn(list, 2)[1]);

    // The filter narrows every list at once.
    window.GetFilter()->SetText(QStringLiteral("gamma"));
    // Case does not matter to the filter, as "gamma" finds "Gamma". The Page and System lists are
    // emptied too, although neither of their tabs is in front.
    EXPECT_EQ((std::vector<std::string>{"Gamma"}), PickerColumn(list, 0));
    EXPECT_EQ(0, window.GetPageTab()->GetList()->topLevelItemCount());
    EXPECT_EQ(0, window.GetSystemTab()->GetList()->topLevelItemCount());
    // A null string lifts the filter, and the rows come back: the one page font and the four
    // system faces.
    window.GetFilter()->SetText(QString());
    EXPECT_EQ(1, window.GetPageTab()->GetList()->topLevelItemCount());
    EXPECT_EQ(4, window.GetSystemTab()->GetList()->topLevelItemCount());
}

// Each case presses its buttons in order on a fresh window. A successful Apply or OK hands the
// font over once, so "Apply then OK" makes two calls, as OK does not take account of what Apply
// already did.
TEST_F(GovFontPickerWindowTest, ButtonsHandTheFontToTheClient) {
    struct Case {
        const char* what;
        std::vector<const char*> presses;
        size_t calls;
        int result;
    };
    const Case cases[] = {
        {"OK", {"ok"}, 1, QDialog::Accepted},
        {"Apply then OK", {"apply", "ok"}, 2, QDialog::Accepted},
        {"Apply then Cancel", {"apply", "cancel"}, 1, QDialog::Rejected},
        {"Cancel", {"cancel"}, 0, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingClient client;
        GovFontPickerWindow window(0);
        window.SetClient(&client);
        Select(window.GetSystemTab()->GetList(), "NimbusSans-Regular");
        for (const char* press : c.presses) {
            if (std::string(press) == "ok")
                window.GetOkButton()->click();
            else if (std::string(press) == "apply")
                window.GetApplyButton()->click();
            else
                window.GetButtons()->button(QDialogButtonBox::Cancel)->click();
            // Apply goes off after handing over its font, so the same choice cannot be applied
            // twice in a row, but OK still works.
            if (std::string(press) == "apply") {
                EXPECT_FALSE(window.GetApplyButton()->isEnabled());
            }
        }
        ASSERT_EQ(c.calls, client.picked.size());
        for (const GotFont& font : client.picked) {
            EXPECT_EQ("NimbusSans-Regular", Utf8(font.GetName()));
            // The window was built with flags 0 and so has no combo box, which leaves the tool's
            // default of embedding the whole font.
            EXPECT_EQ(GotFont::kEmbed, font.GetKind());
        }
        // Cancel after Apply rejects the dialog but does not take back the font already handed
        // over: one call, result Rejected.
        EXPECT_EQ(c.result, window.result());
    }
}

// A client that cannot read the font: an error alert, and the window stays as it was.
TEST_F(GovFontPickerWindowTest, ClientFailureIsReportedAndTheWindowStaysOpen) {
    ThrowingClient client;
    GovFontPickerWindow window(0);
    window.SetClient(&client);
    // Shown without a modal loop, so that the test can go on clicking and isVisible() can tell
    // whether OK closed the window.
    window.show();
    {
        uitest::ScopedScriptedUserMessage messages;
        // One alert is expected per press, first for Apply and then for OK.
        messages->Expect("ShowError", 0);
        messages->Expect("ShowError", 0);
        window.GetApplyButton()->click();
        // After a successful hand-over Apply would be disabled; it stays enabled here so that the
        // user can try again.
        EXPECT_TRUE(window.GetApplyButton()->isEnabled());
        window.GetOkButton()->click();
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(2u, messages->Requests().size());
        for (const uitest::UserMessageRequest& request : messages->Requests()) {
            EXPECT_EQ(QStringLiteral("Error"), request.title);
            EXPECT_EQ(QStringLiteral("An error occurred while reading the font. The font may be "
                                     "corrupt or missing."),
                      request.text);
        }
    }
    // Both presses got as far as the client, so the alerts stem from its failures and not from an
    // earlier check in the window.
    EXPECT_EQ(2, client.calls);
    window.hide();
}

// A font whose program cannot be read shows the error labels instead of a preview; OK stays.
TEST_F(GovFontPickerWindowTest, UnreadableFontShowsTheErrorAndKeepsOk) {
    const std::string garbage = mFolder->Path("garbage.ttf");
    scratch::WriteFile(garbage, "no font at all");
    // The info claims TrueType for a file that holds plain text. The row is therefore listed
    // normally, and the failure comes only when the font is to be opened.
    const auto file = FileInfo("Garbage", GFKinds::FontTrueType(), garbage.c_str());
    Install({}, {GotFont(GString("Garbage"), 1, nullptr, file.Get())});
    GovFontPickerWindow window(0);
    // The System tab, the last one, is current at first and its font is readable. The checks use
    // isHidden() because this window is not shown: isVisible() would be false for its labels
    // whatever their state.
    EXPECT_TRUE(window.GetErrorText()->isHidden());
    EXPECT_TRUE(window.GetErrorIcon()->isHidden());
    EXPECT_FALSE(window.GetErrorIcon()->pixmap(Qt::ReturnByValue).isNull());
    // Document is tab 0 here and System tab 1, as there are no page fonts. The tab change alone
    // has to update the preview; no row is selected by the test.
    window.GetTabs()->setCurrentIndex(0);
    EXPECT_FALSE(window.GetErrorText()->isHidden());
    EXPECT_FALSE(window.GetErrorIcon()->isHidden());
    EXPECT_EQ(QStringLiteral("The selected font could not be created"),
              window.GetErrorText()->text());
    EXPECT_EQ(0, window.GetPreview()->GetImp()->GetGlyphs().GetCount());
    EXPECT_TRUE(window.GetOkButton()->isEnabled());
    // Back to a readable font.
    window.GetTabs()->setCurrentIndex(1);
    EXPECT_TRUE(window.GetErrorText()->isHidden());
    EXPECT_GT(window.GetPreview()->GetImp()->GetGlyphs().GetCount(), 0);
}

TEST_F(GovFontPickerWindowTest, SampleTextsShowTheirFirstCharacters) {
    GovFontPickerWindow window(0);
    EXPECT_EQ("The quick brown fox jumps over the lazy dog", Utf8(window.GetPreviewText()));
    // The built-in sentence is previewed whole, 35 letters and 8 spaces making 43 glyphs. The
    // limit of 25 characters checked below applies to samples that are set.
    const int32_t pangram = window.GetPreview()->GetImp()->GetGlyphs().GetCount();
    EXPECT_EQ(43, pangram);
    window.SetSample(GString(""));
    EXPECT_EQ("The quick brown fox jumps over the lazy dog", Utf8(window.GetPreviewText()));
    // Cut after 25 characters: the ten digits and the fifteen letters from a to o.
    window.SetSample(GString("0123456789abcdefghijklmnopqrstuvwxyzABCD"));
    EXPECT_EQ("0123456789abcdefghijklmno", Utf8(window.GetPreviewText()));
    EXPECT_EQ(25, window.GetPreview()->GetImp()->GetGlyphs().GetCount());
    window.SetSample(GString("Short"));
    EXPECT_EQ("Short", Utf8(window.GetPreviewText()));
}

// The entry points run the window modally; a pane hands its client in and gets the font.
TEST_F(GovFontPickerWindowTest, EntryPointsRunTheWindowModally) {
    struct Case {
        bool sample;
        bool ok;
    };
    // The trace text joins the two flags, so "10" would mean a sample without OK. Closing without
    // OK is tried with the built-in text alone.
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.sample) + std::to_string(c.ok));
        RecordingClient client;
        std::string previewed;
        // The entry points block until the window is closed, so whatever needs the open window has
        // to happen in this callback. It must be set up before the call, it must end by closing
        // the window, and it passes the preview text out through a local variable.
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            previewed = Utf8(window->GetPreviewText());
            // Title and absent Apply button show that the flags 1 | 4 | 8 reach the window through
            // the entry point.
            EXPECT_EQ(QStringLiteral("Select Font Name"), window->windowTitle());
            EXPECT_EQ(nullptr, window->GetApplyButton());
            Select(window->GetSystemTab()->GetList(), "DejaVuSans");
            if (c.ok)
                window->GetOkButton()->click();
            else
                window->close();
        });
        if (c.sample)
            ShowFontPickerWindowWithSample(&client, 1 | 4 | 8,
                                           GString("A sample longer than twenty-five"), nullptr);
        else
            ShowFontPickerWindow(&client, 1 | 4 | 8, nullptr);
        // The sample is cut at 25 characters, which falls within its last word: "A sample longer
        // than " has 21, leaving room for "twen".
        EXPECT_EQ(c.sample ? "A sample longer than twen" : "The quick brown fox jumps over the lazy dog",
                  previewed);
        // Closing the window counts as a cancel, so the client gets nothing.
        ASSERT_EQ(c.ok ? 1u : 0u, client.picked.size());
        if (c.ok) {
            EXPECT_EQ("DejaVuSans", Utf8(client.picked[0].GetName()));
        }
    }
}

// "Show File..." opens the font's folder as a file URL; empty and missing paths open nothing.
TEST_F(GovFontPickerWindowTest, ShowFileOpensTheFontsFolder) {
    FontPickerUrlRecorder recorder;
    // Redirects file URLs for the whole process, so the action is recorded here instead of
    // starting a file manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    GovFontPickerWindow window(0);
    GovFontPickerSystemTab* tab = window.GetSystemTab();
    EXPECT_EQ(QStringLiteral("Show File..."), tab->GetShowFileAction()->text());
    // With this policy Qt builds the context menu from the actions added to the list, so no menu
    // code of its own is needed.
    EXPECT_EQ(Qt::ActionsContextMenu, tab->GetList()->contextMenuPolicy());
    Select(tab->GetList(), "NimbusSans-Regular");
    tab->GetShowFileAction()->trigger();
    ASSERT_EQ(1u, recorder.urls.size());
    // The URL names the folder that holds the font, not the font file.
    EXPECT_EQ(QUrl::fromLocalFile(QString::fromStdString(mFolder->Fonts())), recorder.urls[0]);
    EXPECT_FALSE(RevealFileInFileManager(GPathName()));
    EXPECT_FALSE(RevealFileInFileManager(GPathName((mFolder->Fonts() + "/gone.ttf").c_str())));
    // Without a current row the action has no font to show and must do nothing when triggered.
    tab->GetList()->setCurrentItem(nullptr);
    tab->GetShowFileAction()->trigger();
    // Still the one URL from the first trigger: neither the two refused paths nor the trigger
    // without a row added another.
    EXPECT_EQ(1u, recorder.urls.size());
    // The recorder is a local of this test, so the handler is taken out before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "GovFontPickerWindowTest.moc"
