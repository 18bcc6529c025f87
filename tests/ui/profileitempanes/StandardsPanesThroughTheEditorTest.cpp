// The PDF standard, output-intent and default-colour panes as a user reaches them in the editor
// window: the check added with a double-click on its row, the fixes window opened from its pane,
// profiles chosen, OK, the file saved. The saved records are read with pikepdf and the ICC
// profile streams taken out with qpdf.
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileeditor/GpevPDFStandardsFixesWindow.h"
#include "ui/profileitempanes/GpevColorSpaceCheckPanes.h"
#include "ui/profileitempanes/GpevColorWrongTint.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevOutputIntent.h"
#include "ui/profileitempanes/GpevPDFStandardsCompliancyPanes.h"
#include "ui/profileitempanes/GpevPDFStandardsFixesItemPane.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVColorSpaceSetting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Fixture for tests that edit a check, save the profile and read it back. AddCheck builds the
// profile and opens it, the test drives the pane it returns, AcceptAndCommit saves and destroys
// the window, and RecordOfType and IccStreamBytes then read the file on disk. The order matters:
// pane and item pointers taken from the open window must not be used once AcceptAndCommit has run.
class StandardsPanesThroughTheEditorTest : public profileeditortest::EditorLibrariesTest {
protected:
    void SetUp() override {
        profileeditortest::EditorLibrariesTest::SetUp();
        // python3 runs item_record.py, qpdf dumps the stream bytes, and exiftool reads the profile
        // descriptions that the stored names are compared with.
        QZV_NEED_TOOLS("python3", "qpdf", "exiftool");
    }
    void TearDown() override {
        // The window's tool was built on mSet, so the window goes first, while the base fixture is
        // still set up. A test that stopped early on a fatal assertion leaves its window to this
        // line; after a full run the pointer is already empty.
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    // The fixture owns the window and hands out a reference, which ends with mWindow.reset() or
    // with the next call here. The new window is built before the assignment destroys the old one,
    // so without a reset between rounds two windows would briefly exist on the same set.
    GpevEditorWindow& OpenWindow(const std::string& name) {
        mWindow = std::make_unique<GpevEditorWindow>(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false),
            nullptr, false, nullptr);
        return *mWindow;
    }
    // A profile with the check's category on, opened, the check added through its category row.
    GpevProfileItemPane* AddCheck(const std::string& name, int32_t type) {
        // Failures are reported with EXPECT_ or ADD_FAILURE and a nullptr result, because the
        // ASSERT_ macros cannot be used in a function that returns a value. Callers therefore have
        // to assert on the result before using it.
        const int32_t category = GpetProfileItemManager::GetCategory(type);
        MakeProfile(name, 3, 0,
                    [category](GmProfile& profile) { profile.SetCategoryOn(category, true); });
        // A fatal failure inside MakeProfile returns only from that helper, so it has to be asked
        // for here. Otherwise the window would be opened on a profile that was not properly made.
        if (HasFatalFailure())
            return nullptr;
        GpevEditorCategoryList* list = OpenWindow(name).GetCategoryList();
        QTreeWidgetItem* categoryRow = list->FindCategoryRow(category);
        EXPECT_NE(categoryRow, nullptr);
        if (!categoryRow)
            return nullptr;
        // Makes the category current, so that the pane holder read below shows the drop pane of
        // this category.
        list->GetTree()->setCurrentItem(categoryRow);
        for (int i = 0; i < categoryRow->childCount(); ++i) {
            // The type of the check behind a row is kept under Qt::UserRole. Emitting the tree's
            // signal runs what is connected to a double-click without a shown window or mouse
            // coordinates.
            if (categoryRow->child(i)->data(0, Qt::UserRole).toInt() == type)
                emit list->GetTree()->itemDoubleClicked(categoryRow->child(i), 0);
        }
        auto* drop = qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(drop, nullptr);
        // The category started without items, so one double-click must leave exactly one item
        // pane, and index 0 below is the new check.
        if (!drop || drop->GetItemPanes().GetCount() != 1) {
            ADD_FAILURE() << "type " << type << " was not added";
            return nullptr;
        }
        return drop->GetItemPanes()[0];
    }
    // OK (a question on the way is answered with its default button), then the commit.
    void AcceptAndCommit() {
        QTimer answer;
        // click() on OK does not return while a modal question is open, so the answer has to come
        // from a timer that fires inside the question's own event loop. Each tick looks for a
        // modal QMessageBox and presses its default button, or accepts a box that has none; other
        // modal windows are left alone.
        QObject::connect(&answer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (QAbstractButton* button = box->defaultButton())
                    button->click();
                else
                    box->accept();
            }
        });
        answer.start(20);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        answer.stop();
        // A failed ASSERT_ leaves only this helper, hence the ASSERT_NO_FATAL_FAILURE around its
        // calls. Without it a test would go on to read a file that was not saved.
        ASSERT_EQ(mWindow->GetTool()->Commit(), GfmtEditorTool::kSaved);
        mWindow->DetachTool();
        mWindow.reset();
    }
    // Runs item_record.py with a command, "profile" or "iccstreams", on the named file and parses
    // what it prints. Output that is not a JSON object yields an empty QJsonObject, so callers
    // then meet missing keys; a non-zero exit status is reported together with the output.
    QJsonObject PythonJson(const std::string& command, const std::string& name) {
        int status = -1;
        const std::string json =
            profilefixture::Shell(std::string("/usr/bin/python3 " QZV_SOURCE_DIR
                                              "/tests/profiles/items/item_record.py ") +
                                      command + " " + profilefixture::Quote(mFolder.Native(name)),
                                  &status);
        EXPECT_EQ(status, 0) << json;
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    }
    // The saved record of the type and its place ("category/index").
    QJsonObject RecordOfType(const std::string& name, int32_t type, QString* place = nullptr) {
        const QJsonObject records = PythonJson("profile", name);
        const QString category = QString::number(GpetProfileItemManager::GetCategory(type));
        const QJsonArray items = records.value(category).toArray();
        for (int i = 0; i < items.size(); ++i) {
            // Settings arrive as pairs of kind and value, such as ["bool", true], and the pair
            // under "100000" has the item's type in second place. The search stops at the first
            // match, so later records of the same type are not looked at.
            const QJsonArray id = items[i].toObject().value("100000").toArray();
            if (id.size() == 2 && id[1].toInt() == type) {
                // The index is the record's position in its category's array: a match at position
                // 0 of category 105 gives "105/0". IccStreamBytes expects its paths to start the
                // same way.
                if (place)
                    *place = category + "/" + QString::number(i);
                return items[i].toObject();
            }
        }
        ADD_FAILURE() << "no record of type " << type;
        return QJsonObject();
    }
    // The bytes qpdf takes out of the stream at the record path ("category/index/key/ICCProfile").
    std::vector<char> IccStreamBytes(const std::string& name, const QString& path) {
        // The listing maps a record path to the object number of its stream. The number also goes
        // into the output name, so object 12 is written to stream-12.icc and two streams of one
        // profile do not overwrite each other.
        const QJsonObject streams = PythonJson("iccstreams", name);
        EXPECT_TRUE(streams.contains(path)) << path.toStdString();
        const int object = streams.value(path).toInt();
        const std::string out = mFolder.Native("stream-" + std::to_string(object) + ".icc");
        int status = -1;
        // With --filtered-stream-data qpdf undoes the stream's filters, so the result can be
        // compared byte for byte with the ICC file on disk. Both paths are quoted because the
        // shell would split them at spaces.
        profilefixture::Shell(
            "qpdf --show-object=" + std::to_string(object) + " --filtered-stream-data " +
                profilefixture::Quote(mFolder.Native(name)) + " > " + profilefixture::Quote(out),
            &status);
        EXPECT_EQ(status, 0);
        return icctest::ReadBytes(out);
    }
    static GSharedObject<GCICCProfile> Profile(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
    }
    // The user's choice in a chooser: the profile listed and chosen.
    static void Choose(GovSelectICCProfilePane* chooser, const std::string& path) {
        ASSERT_NE(chooser, nullptr);
        chooser->SetProfile(Profile(path), true);
        // The mode shows whether the chooser took the file as a profile, and it is checked before
        // the pane hears of the choice. valueChanged is then called by name through the
        // meta-object, in place of the user's action, so that the pane picks up the new profile.
        ASSERT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile) << path;
        QMetaObject::invokeMethod(chooser, "valueChanged");
    }
    // Reads the types of the fixes in stored order. A fix is itself a pair whose second part holds
    // its settings, so [kind, {"100000": [kind, 7]}] gives 7.
    static std::vector<int32_t> FixTypes(const QJsonArray& fixes) {
        std::vector<int32_t> types;
        for (const QJsonValue& fix : fixes)
            types.push_back(fix.toArray()[1].toObject().value("100000").toArray()[1].toInt());
        return types;
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

// A PDF/X check added, its fixes edited in the fixes window (the first removed, one added, the
// document title's text set), OK, OK, saved: the "Fixes" records hold exactly that. A cancelled
// window leaves the records as they are without it.
TEST_F(StandardsPanesThroughTheEditorTest, PDFXFixesEditedInTheFixesWindow) {
    // kUntouched has to stay first: its saved fixes are what the kCancelled run is compared with.
    // Each run has a profile file of its own, pdfx-0.vpp to pdfx-2.vpp, so nothing but
    // untouchedFixes passes from one run to the next.
    enum Run { kUntouched, kAccepted, kCancelled };
    QJsonArray untouchedFixes;
    for (const Run run : {kUntouched, kAccepted, kCancelled}) {
        SCOPED_TRACE(int(run));
        const std::string name = "pdfx-" + std::to_string(int(run)) + ".vpp";
        GpevProfileItemPane* pane = AddCheck(name, 47);
        ASSERT_NE(pane, nullptr);
        auto& item = static_cast<GpetPDFStandardsProblemItem&>(pane->GetItem());
        std::vector<int32_t> expected;
        for (const auto& fix : item.GetFixes())
            expected.push_back(fix->GetID());
        // One fix is removed below and others have to remain. Fix 7 must be present because the
        // loops that look for it, in the window and in the saved record, would otherwise check
        // nothing and still pass.
        ASSERT_GE(expected.size(), 2u);
        ASSERT_NE(std::find(expected.begin(), expected.end(), 7), expected.end());
        auto* fixBox =
            pane->GetFixPart()->findChild<QAbstractButton*>(GpevPDFXCompliancy::kFixBoxName);
        ASSERT_NE(fixBox, nullptr);
        // Clicked in all three runs, the untouched one included, so each saved record must hold
        // 30001 as true. The edit button is expected to be enabled from here on.
        fixBox->click();
        if (run != kUntouched) {
            int32_t added = -1;
            bool shown = false;
            // edit->click() does not return while the fixes window is modal, so these steps are
            // queued beforehand and run in that window's event loop. The captured locals stay
            // valid because they outlive the click.
            QTimer::singleShot(0, [&] {
                auto* window =
                    dynamic_cast<GpevPDFStandardsFixesWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(window, nullptr);
                // An ASSERT_ in here leaves only the lambda, so the test checks shown and added
                // again after the click.
                shown = true;
                window->GetFixesPane()->GetRemoveAction(0)->trigger();
                auto* list =
                    window->findChild<QTreeWidget*>(GpevPDFStandardsFixesWindow::kFixListName);
                for (int i = 0; i < list->topLevelItemCount() && added < 0; ++i) {
                    QTreeWidgetItem* entry = list->topLevelItem(i);
                    // Disabled entries are skipped, and so is the type just removed, which makes
                    // the added fix differ from it. Once added is set, the loop condition ends the
                    // search, so a single fix is added.
                    if (!entry->isDisabled() &&
                        entry->data(0, Qt::UserRole).toInt() != expected[0]) {
                        added = entry->data(0, Qt::UserRole).toInt();
                        emit list->itemDoubleClicked(entry, 0);
                    }
                }
                // Fetched after the removal and the addition, so the panes match the edited list.
                // The title is typed in the cancelled run too, which gives reject() something to
                // throw away.
                const GTable<GpevProfileItemPane*>& fixPanes =
                    window->GetFixesPane()->GetFixPanes();
                for (int32_t i = 0; i < fixPanes.GetCount(); ++i) {
                    GpevProfileItemPane* fixPane = fixPanes[i];
                    if (fixPane->GetItem().GetID() != 7)
                        continue;
                    auto* title = fixPane->GetFixPart()->findChild<QLineEdit*>(
                        GpevFixDocumentTitle::kTitleFieldName);
                    ASSERT_NE(title, nullptr);
                    title->setText("Brochure");
                }
                if (run == kAccepted)
                    window->accept();
                else
                    window->reject();
            });
            auto* edit =
                pane->GetFixPart()->findChild<QPushButton*>(GpevPDFXCompliancy::kEditButtonName);
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->isEnabled());
            edit->click();
            ASSERT_TRUE(shown);
            ASSERT_GE(added, 0);
            if (run == kAccepted) {
                // What the accepted window has to produce: the first fix gone and the new one
                // last. If the types were 3, 7 and 9 and 12 was added, the saved order would be 7,
                // 9, 12. After a cancel, expected stays as it was read from the item.
                expected.erase(expected.begin());
                expected.push_back(added);
            }
        }
        ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
        const QJsonObject record = RecordOfType(name, 47);
        EXPECT_EQ(record.value("30001"), QJsonValue(QJsonArray{"bool", true}));
        const QJsonArray stored = record.value("Fixes").toArray();
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0].toString(), QString("array"));
        const QJsonArray fixes = stored[1].toArray();
        EXPECT_EQ(FixTypes(fixes), expected);
        if (run == kUntouched)
            untouchedFixes = fixes;
        if (run == kCancelled) {
            // Compares the fixes with their settings and not just their types, so a changed value
            // inside a fix would be noticed as well.
            EXPECT_EQ(fixes, untouchedFixes);
        }
        for (const QJsonValue& fix : fixes) {
            const QJsonObject settings = fix.toArray()[1].toObject();
            if (settings.value("100000").toArray()[1].toInt() == 7) {
                // The text of fix 7 is stored under 30015. "Brochure" may reach the file in the
                // accepted run alone; the other two must still hold "Unknown", although the
                // cancelled run typed the new title as well.
                EXPECT_EQ(
                    settings.value("30015"),
                    QJsonValue(QJsonArray{"string", run == kAccepted ? "Brochure" : "Unknown"}));
            }
        }
    }
}

// The output intent's profile chosen in the check chooser, saved: qpdf takes out the chosen
// file's bytes, exiftool reads its description as the stored name, and the URL is the file's.
TEST_F(StandardsPanesThroughTheEditorTest, OutputIntentProfileIsSavedAsChosen) {
    // The space in the file name matters for the URL check: the value expected under 30057 ends in
    // press%20cmyk.icc.
    const std::string chosen = mFolder.Native("press cmyk.icc");
    icctest::CopyFile(icctest::kDefaultCMYK, chosen);
    auto* pane = qobject_cast<GpevOutputIntent*>(AddCheck("intent.vpp", 7));
    ASSERT_NE(pane, nullptr);
    pane->GetCheckPart()->findChild<QAbstractButton*>("30048")->click();
    pane->GetFixPart()->findChild<QAbstractButton*>("30004")->click();
    // The popup's index is the stored value, so entry 5 is expected as ["int", 5] under 30056.
    pane->GetCheckPart()->findChild<QComboBox*>("30056")->setCurrentIndex(5);
    Choose(pane->GetCheckPart()->findChild<GovSelectICCProfilePane*>(
               GpevOutputIntent::kCheckChooserName),
           chosen);
    ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
    QString place;
    const QJsonObject record = RecordOfType("intent.vpp", 7, &place);
    EXPECT_EQ(record.value("30048"), QJsonValue(QJsonArray{"bool", true}));
    EXPECT_EQ(record.value("30056"), QJsonValue(QJsonArray{"int", 5}));
    EXPECT_EQ(record.value("30057"),
              QJsonValue(QJsonArray{
                  "string", "file://" + QString::fromStdString(chosen).replace(" ", "%20")}));
    // The second part of the pair is a dictionary with the profile's name under ICCName and its
    // stream under ICCProfile. The name is checked here, and the stream is found through the
    // record's place, as in place + "/30052/ICCProfile".
    const QJsonObject profile = record.value("30052").toArray()[1].toObject();
    EXPECT_EQ(profile.value("ICCName").toArray()[1].toString().toStdString(),
              icctest::ExifField(chosen, "ProfileDescription"));
    EXPECT_EQ(IccStreamBytes("intent.vpp", place + "/30052/ICCProfile"),
              icctest::ReadBytes(chosen));
}

// The three default colour spaces chosen: an unusable profile on the way raises the alert and
// the other two are written; each saved stream is the chosen file, named as exiftool reads it.
TEST_F(StandardsPanesThroughTheEditorTest, DefaultColourSpaceProfilesAreSavedAsChosen) {
    scratch::ScratchFolder profiles;
    const std::string gray = icctest::MakeScratchProfile(profiles, true, "Press Gray 22");
    const std::string rgb = icctest::MakeScratchProfile(profiles, false, "Press RGB 6504");
    const std::string cmyk = mFolder.Native("press-cmyk.icc");
    icctest::CopyFile(icctest::kDefaultCMYK, cmyk);
    const std::string damaged = mFolder.Native("damaged.icc");
    // 300 bytes of 'x' carry no ICC signature, so the file exists and can be read but is no usable
    // profile.
    icctest::WriteBytes(damaged, std::vector<char>(300, 'x'));
    auto* pane = qobject_cast<GpevDefaultColorSpace*>(AddCheck("colours.vpp", 8));
    ASSERT_NE(pane, nullptr);
    pane->GetFixPart()->findChild<QAbstractButton*>("30041")->click();
    // valueChanged is not invoked for the gray and RGB choosers. The one call for the CMYK chooser
    // below has to store both of them, even though its own profile is refused.
    pane->GetGrayChooser()->SetProfile(Profile(gray), true);
    pane->GetRGBChooser()->SetProfile(Profile(rgb), true);
    {
        uitest::ScopedScriptedUserMessage messages;
        // Scripted ahead of the calls below because the alert comes up while they run. The block
        // also ends the scripted messages before AcceptAndCommit, which answers real message
        // boxes.
        messages->Expect("ShowError", 0);
        pane->GetCMYKChooser()->SelectProfile(Profile(damaged));
        QMetaObject::invokeMethod(pane->GetCMYKChooser(), "valueChanged");
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QString("Error ICC profile"));
    }
    GString name;
    // Read from the item in memory before a good CMYK profile is chosen, because the later choice
    // would store the gray and RGB profiles again and hide a failure here.
    pane->GetItem().GetICCProfileName(30042, name);
    EXPECT_EQ(QStringFromGString(name), QString("Press Gray 22")) << "the other two are written";
    pane->GetItem().GetICCProfileName(30043, name);
    EXPECT_EQ(QStringFromGString(name), QString("Press RGB 6504"));
    Choose(pane->GetCMYKChooser(), cmyk);
    ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
    QString place;
    const QJsonObject record = RecordOfType("colours.vpp", 8, &place);
    // mPath refers to the local path strings, which outlive the array. Each row pairs a setting
    // key with the file whose description and bytes must be found under it.
    const struct {
        const char* mKey;
        const std::string& mPath;
    } stored[] = {{"30042", gray}, {"30043", rgb}, {"30044", cmyk}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s.mKey);
        const QJsonObject profile = record.value(s.mKey).toArray()[1].toObject();
        EXPECT_EQ(profile.value("ICCName").toArray()[1].toString().toStdString(),
                  icctest::ExifField(s.mPath, "ProfileDescription"));
        EXPECT_EQ(IccStreamBytes("colours.vpp", place + "/" + s.mKey + "/ICCProfile"),
                  icctest::ReadBytes(s.mPath));
    }
    // The loop compares a stored name with a reading by exiftool, and two empty strings would
    // agree. This pins one reading to a known text.
    EXPECT_EQ(icctest::ExifField(rgb, "ProfileDescription"), "Press RGB 6504");
}

// An entry added to the wrong-tint list is the user's change: Cancel in the shown window asks
// before discarding it, "No" keeps the window open and "Yes" closes it; without a change Cancel
// asks nothing.
TEST_F(StandardsPanesThroughTheEditorTest, WrongTintEditAsksBeforeDiscarding) {
    const int32_t category = GpetProfileItemManager::GetCategory(69);
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        const std::string name = edit ? "tint-edited.vpp" : "tint-untouched.vpp";
        // The check is written into the file and not added in the window, because adding it there
        // would be an edit of its own and Cancel would have something to ask about in the
        // untouched round.
        MakeProfile(name, 3, 0, [category](GmProfile& profile) {
            const auto item = GpetProfileItemManager::Instance().CreateItem(69);
            ASSERT_NE(item, nullptr);
            // The dictionary is created in the profile's own document, since it is appended to an
            // array of that document, and it is filled by Write first.
            const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
            item->Write(GOTaggedRecord(dict, false, false));
            GAArray(profile.GetCategoryItems(category, true)).Append(dict);
            profile.SetCategoryOn(category, true);
        });
        GpevEditorWindow& window = OpenWindow(name);
        window.show();
        QTreeWidgetItem* categoryRow = window.GetCategoryList()->FindCategoryRow(category);
        ASSERT_NE(categoryRow, nullptr);
        window.GetCategoryList()->GetTree()->setCurrentItem(categoryRow);
        auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
        auto* tint = qobject_cast<GpevColorWrongTint*>(drop->GetItemPanes()[0]);
        ASSERT_NE(tint, nullptr);
        EXPECT_FALSE(window.HasUnsavedChanges()) << "showing is no change";
        uitest::ScopedScriptedUserMessage messages;
        QPushButton* cancel = window.GetButtonBox()->button(QDialogButtonBox::Cancel);
        ASSERT_NE(cancel, nullptr);
        // Without an edit Cancel has to close the window with no request recorded. Visibility is
        // read before the reset, since window refers to the object that mWindow owns.
        if (!edit) {
            cancel->click();
            EXPECT_TRUE(messages->Requests().empty());
            EXPECT_FALSE(window.isVisible());
            mWindow.reset();
            continue;
        }
        tint->GetAddButton()->click();
        ASSERT_EQ(tint->GetList()->count(), 1);
        // The answer is set before each click because the question is asked and answered inside
        // click(). Requests() keeps growing, hence one entry after the first Cancel and two after
        // the second.
        messages->Expect("AskYesNo", uitest::Press::No);
        cancel->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_TRUE(messages->Requests()[0].text.contains("Do you want to discard them?"))
            << messages->Requests()[0].text.toStdString();
        EXPECT_TRUE(window.isVisible());
        messages->Expect("AskYesNo", uitest::Press::Yes);
        cancel->click();
        EXPECT_EQ(messages->Requests().size(), 2u);
        EXPECT_FALSE(window.isVisible());
        mWindow.reset();
    }
}

// Every check category's catalogue at its defaults, with the standards items holding every fix
// their version offers, three wrong-tint entries (spot, process, spot), the three default colour
// profiles and an output-intent profile with its URL; a second profile holds a PDF/X-4 item for
// the fix kinds PDF/X-1a does not offer. Each category shown, OK, saved: every record as pikepdf
// reads it is unchanged and every item had its pane.
TEST_F(StandardsPanesThroughTheEditorTest, EveryRecordSurvivesBeingShownAndSaved) {
    scratch::ScratchFolder profiles;
    const std::string gray = icctest::MakeScratchProfile(profiles, true, "Round Gray 22");
    const std::string rgb = icctest::MakeScratchProfile(profiles, false, "Round RGB 6504");
    const std::string cmyk = profiles.Path("round-cmyk.icc");
    icctest::CopyFile(icctest::kDefaultCMYK, cmyk);
    const int32_t categories[] = {100, 101, 102, 103, 104, 105, 106,
                                  107, 108, 109, 110, 111, 112, 114};
    // Filled by prepare for both profiles. Being a set, it counts a fix kind once even if several
    // standards offer it.
    std::set<int32_t> fixKinds;
    // Moves an item away from its defaults, so that its pane has more to preserve. pdfxVersion is
    // used for type 47 alone, and types without a case keep their defaults.
    const auto prepare = [&](GpetProfileItem& item, int32_t pdfxVersion) {
        switch (item.GetID()) {
        case 7:
            item.SetSetting(30048, MakeSettingValue<bool>(true));
            item.SetICCProfileSetting(30052, Profile(cmyk), GString());
            item.SetSetting(30057, MakeSettingValue<GString>(GString("file:///press/round.icc")));
            break;
        case 8:
            item.SetSetting(30041, MakeSettingValue<bool>(true));
            item.SetICCProfileSetting(30042, Profile(gray), GString("Round Gray 22"));
            item.SetICCProfileSetting(30043, Profile(rgb), GString("Round RGB 6504"));
            item.SetICCProfileSetting(30044, Profile(cmyk), GString("Round CMYK"));
            break;
        case 69: {
            auto& tint = static_cast<GpetColorWrongTint&>(item);
            // AddColor appends, so the entry to fill is the one at count - 1. The values 0.125 and
            // 0.5 are exact in binary, so rounding cannot make a saved record differ. An entry
            // with an empty name gets no SetProfileName call and stays a process colour.
            for (const char* spot : {"Spot Orange", "", "Spot Blue"}) {
                tint.AddColor();
                GOVColorSpaceSetting* color = tint.ColorAt(tint.GetColorCount() - 1);
                color->mCyan = 0.125;
                color->mBlack = 0.5;
                if (*spot)
                    color->SetProfileName(GBuffer(spot));
            }
            break;
        }
        case 47:
            // The version is stored before the shared part runs, because the fixes created there
            // depend on GetStandardVersion().
            item.SetSetting(30053, MakeSettingValue<int32_t>(pdfxVersion));
            [[fallthrough]];
        case 48:
        case 147: {
            auto& standard = static_cast<GpetPDFStandardsProblemItem&>(item);
            // The setting switched on depends on the type: 47 uses 30001, 48 uses 30059 and 147
            // uses 30062.
            standard.SetSetting(item.GetID() == 47   ? 30001
                                : item.GetID() == 48 ? 30059
                                                     : 30062,
                                MakeSettingValue<bool>(true));
            GpetFixList fixes;
            GpetProfileItemManager::Instance().CreateStandardFixes(
                standard.GetStandard(), standard.GetStandardVersion(), fixes);
            EXPECT_FALSE(fixes.empty()) << item.GetID();
            // The kinds are noted before the list is moved into the item, after which it can no
            // longer be read here.
            for (const auto& fix : fixes)
                fixKinds.insert(fix->GetID());
            standard.SetFixes(std::move(fixes));
            break;
        }
        default:
            break;
        }
    };
    // Writes the item into a new dictionary of the profile's document and appends it to the array
    // of its category, so records are stored in the order of the calls.
    const auto store = [](GmProfile& profile, const GpetProfileItem& item) {
        const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
        item.Write(GOTaggedRecord(dict, false, false));
        GAArray(profile.GetCategoryItems(GpetProfileItemManager::GetCategory(item.GetID()), true))
            .Append(dict);
    };
    MakeProfile("every.vpp", 3, 0, [&](GmProfile& profile) {
        for (const int32_t category : categories) {
            GpetItemList items;
            GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
            for (const auto& item : items) {
                // The colour-management item is edited by its category's pane.
                const GpevItemPaneType* row =
                    GpevItemPaneFactory::FindProfileItemPaneType(item->GetID());
                // An item with no pane creator could not be shown, and storing it would upset the
                // later comparison of pane count with record count.
                if (!row || !row->mCreate)
                    continue;
                prepare(*item, 0);
                store(profile, *item);
            }
            profile.SetCategoryOn(category, true);
        }
    });
    MakeProfile("pdfx4.vpp", 3, 0, [&](GmProfile& profile) {
        const auto item = GpetProfileItemManager::Instance().CreateItem(47);
        ASSERT_NE(item, nullptr);
        prepare(*item, 4);
        store(profile, *item);
        profile.SetCategoryOn(GpetProfileItemManager::GetCategory(47), true);
    });
    EXPECT_EQ(fixKinds.size(), 17u) << "every fix kind";
    for (const char* name : {"every.vpp", "pdfx4.vpp"}) {
        SCOPED_TRACE(name);
        // The reference for the comparison, read before the window touches the file. An empty
        // object would let the loops over its keys run zero times and pass, hence the ASSERT that
        // follows.
        const QJsonObject before = PythonJson("profile", name);
        ASSERT_FALSE(before.isEmpty());
        GpevEditorWindow& window = OpenWindow(name);
        for (const QString& category : before.keys()) {
            SCOPED_TRACE(category.toStdString());
            QTreeWidgetItem* row = window.GetCategoryList()->FindCategoryRow(category.toInt());
            ASSERT_NE(row, nullptr);
            // Selecting the row brings up the category's panes. A pane that changed its item
            // merely by being shown would turn up as a difference after the save.
            window.GetCategoryList()->GetTree()->setCurrentItem(row);
            // The colour-management and general categories have pages of their own.
            auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
            // These two categories have been shown by now and are still compared after the save.
            // Only the pane count is left out, since drop can be null for them.
            if (category.toInt() == 114 || category.toInt() == 115)
                continue;
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->GetItemPanes().GetCount(), before.value(category).toArray().size())
                << "none unshown";
        }
        window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(window.GetTool()->Save());
        window.DetachTool();
        mWindow.reset();
        ExpectQpdfCheckPasses(name);
        const QJsonObject after = PythonJson("profile", name);
        for (const QString& category : before.keys()) {
            const QJsonArray was = before.value(category).toArray();
            const QJsonArray is = after.value(category).toArray();
            // The sizes are asserted first because the loop indexes both arrays with i. Records
            // are compared whole and by position, so a changed order fails too.
            ASSERT_EQ(is.size(), was.size()) << category.toStdString();
            for (int i = 0; i < was.size(); ++i) {
                EXPECT_EQ(is[i], was[i])
                    << "type " << was[i].toObject().value("100000").toArray()[1].toInt();
            }
        }
    }
}

} // namespace
