// The item panes as a user reaches them: a profile opened in the editor window, a category
// switched on and chosen, a check added by a double-click on its row, one widget of its pane
// changed, OK; and a profile written with pikepdf holding every such check at other values than
// the defaults, every category shown, saved again unchanged. The saved records are read with
// pikepdf.

#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "tests/TestTools.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneTable.h"
#include "ui/GovFontPickerSystemTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/GovInitialize.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevFontPanes.h"
#include "ui/profileitempanes/GpevPageBoxLayout.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ItemPanesThroughEditorTest : public profileeditortest::EditorLibrariesTest {
protected:
    void TearDown() override {
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    GpevEditorWindow& OpenWindow(const std::string& name) {
        mWindow = std::make_unique<GpevEditorWindow>(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false),
            nullptr, false, nullptr);
        return *mWindow;
    }
    // OK, then the view manager's commit.
    void AcceptAndCommit() {
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(mWindow->GetTool()->Commit(), GfmtEditorTool::kSaved);
        mWindow->DetachTool();
        mWindow.reset();
    }
    // Every item record of each file, by category, as pikepdf reads them (one interpreter for
    // all the files).
    std::vector<QJsonObject> Records(const std::vector<std::string>& names) {
        std::string command =
            "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py profiles";
        for (const std::string& name : names)
            command += " " + profilefixture::Quote(mFolder.Native(name));
        int status = -1;
        const std::string json = profilefixture::Shell(command, &status);
        EXPECT_EQ(status, 0) << json;
        const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
        std::vector<QJsonObject> out;
        for (const QJsonValue& file : files)
            out.push_back(file.toObject());
        EXPECT_EQ(out.size(), names.size()) << json;
        return out;
    }
    QJsonObject Records(const std::string& name) {
        const std::vector<QJsonObject> read = Records(std::vector<std::string>{name});
        return read.empty() ? QJsonObject() : read.front();
    }
    static QJsonObject RecordOfType(const QJsonObject& records, int32_t type) {
        const QJsonArray items = records.value(QString::number(CategoryOfType(type))).toArray();
        for (const QJsonValue& item : items) {
            const QJsonArray id = item.toObject().value("100000").toArray();
            if (id.size() == 2 && id[1].toInt() == type)
                return item.toObject();
        }
        return QJsonObject();
    }
    static void StoreItem(GmProfile& profile, const GpetProfileItem& item) {
        const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
        item.Write(GOTaggedRecord(dict, false, false));
        GAArray(profile.GetCategoryItems(GpetProfileItemManager::GetCategory(item.GetID()), true))
            .Append(dict);
    }
    // What pikepdf reads for a driven widget's setting.
    static QJsonArray Expected(const ItemPaneBound& b) {
        if (b.isText)
            return QJsonArray{"string", b.drivenText};
        if (b.isBox)
            return QJsonArray{"bool", b.driven != 0};
        return QJsonArray{"int",
                          b.drivenStored == kItemPaneStoredAsDriven ? b.driven : b.drivenStored};
    }
    static void Drive(QWidget* part, const ItemPaneBound& b) {
        if (b.isText) {
            auto* edit = part->findChild<QLineEdit*>(b.name);
            ASSERT_NE(edit, nullptr) << b.name;
            edit->setText(b.drivenText);
        } else if (b.isBox) {
            auto* box = part->findChild<QAbstractButton*>(b.name);
            ASSERT_NE(box, nullptr) << b.name;
            box->setChecked(b.driven != 0);
        } else {
            auto* popup = part->findChild<QComboBox*>(b.name);
            ASSERT_NE(popup, nullptr) << b.name;
            popup->setCurrentIndex(b.driven);
        }
    }

    // The category a type is stored in, from the item type table.
    static int32_t CategoryOfType(int32_t type) {
        return GpetProfileItemManager::GetCategory(type);
    }
    // The version a record of the type stores (tag 100005) once the first bound widget, or with
    // every bound one, holds its driven value: the items that keep two record formats write 2
    // only for values the older one cannot hold (the other-type annotations for a multimedia or
    // 3D switch, the trapnet and the version-key checks for the PDF/X-6 choices, the form fields
    // for a fix that is on with a method other than removal, the empty pages for ignoring
    // invisible objects, the 1-bit image compression for an LZW fix); the page-size check writes
    // 3 once the orientation counts, the image-resolution check 3 once soft masks count; every
    // other item writes 1.
    static int32_t VersionOfDrivenRecord(int32_t type, bool everyWidget) {
        if (type == 122 || type == 2 || type == 3)
            return 2;
        if (everyWidget && (type == 38 || type == 137))
            return 3;
        return everyWidget && (type == 126 || type == 42 || type == 112) ? 2 : 1;
    }
    // Entries a record of a newer version holds besides the bound widgets' settings: the page
    // size's tolerance, the resolution's least size of a small image (in pixels).
    static QJsonObject NewerVersionEntries(int32_t type) {
        if (type == 38)
            return QJsonObject{{"6072", QJsonArray{"real", 7.5}}};
        if (type == 137)
            return QJsonObject{{"26038", QJsonArray{"int", 80}}};
        return QJsonObject();
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

// The rows of both pane tables by family (the item's category), in table order.
const std::vector<ItemPaneRow>& ItemPanesThroughEditorRows() {
    static const std::vector<ItemPaneRow> rows = [] {
        std::vector<ItemPaneRow> all = ItemPaneRows();
        all.insert(all.end(), FontImageAndPagePaneRows().begin(), FontImageAndPagePaneRows().end());
        std::stable_sort(all.begin(), all.end(), [](const ItemPaneRow& a, const ItemPaneRow& b) {
            return GpetProfileItemManager::GetCategory(a.type) <
                   GpetProfileItemManager::GetCategory(b.type);
        });
        return all;
    }();
    return rows;
}

// The families the rows fall in; each is tried in an editor session of its own, so that the
// test's runs spread over the suite's shards.
const int32_t kItemPanesThroughEditorFamilies[] = {100, 101, 102, 106, 109, 110, 111, 112};

class ItemPanesThroughEditorFamilyTest : public ItemPanesThroughEditorTest,
                                         public ::testing::WithParamInterface<int32_t> {};

TEST_F(ItemPanesThroughEditorTest, EveryRowBelongsToAFamily) {
    for (const ItemPaneRow& row : ItemPanesThroughEditorRows())
        EXPECT_NE(std::find(std::begin(kItemPanesThroughEditorFamilies),
                            std::end(kItemPanesThroughEditorFamilies),
                            GpetProfileItemManager::GetCategory(row.type)),
                  std::end(kItemPanesThroughEditorFamilies))
            << row.className;
}

// Every check of the family added in one editor session through the category list, the first
// bound widget of each new pane driven, OK; each record then holds its class's tags with only the
// driven setting changed.
TEST_P(ItemPanesThroughEditorFamilyTest, CheckAddedThroughTheCategoryListKeepsTheChange) {
    QZV_NEED_TOOLS("python3", "qpdf");
    const int32_t category = GetParam();
    std::vector<const ItemPaneRow*> rows;
    for (const ItemPaneRow& row : ItemPanesThroughEditorRows()) {
        if (GpetProfileItemManager::GetCategory(row.type) == category)
            rows.push_back(&row);
    }
    ASSERT_FALSE(rows.empty());
    // The records the item classes write with their defaults, for the tags a record holds.
    MakeProfile("defaults.vpp", 3, 0, [&rows](GmProfile& profile) {
        for (const ItemPaneRow* row : rows)
            StoreItem(profile, *GpetProfileItemManager::Instance().CreateItem(row->type));
    });
    MakeProfile("added.vpp", 3, 0);
    GpevEditorWindow& window = OpenWindow("added.vpp");
    QTreeWidget* tree = window.GetCategoryList()->GetTree();
    QTreeWidgetItem* categoryRow = window.GetCategoryList()->FindCategoryRow(category);
    ASSERT_NE(categoryRow, nullptr);
    // The double-click's first press chooses the category; the double-click switches it on.
    tree->setCurrentItem(categoryRow);
    emit tree->itemDoubleClicked(categoryRow, 0);
    ASSERT_TRUE(window.GetTool()->GetRestrictionsTool()->IsEnabled(category, -1));
    ASSERT_EQ(window.GetTool()->GetCurrentCategory(), category);
    for (size_t added = 0; added < rows.size(); ++added) {
        const ItemPaneRow& row = *rows[added];
        SCOPED_TRACE(row.className);
        QTreeWidgetItem* typeRow = nullptr;
        for (int i = 0; i < categoryRow->childCount(); ++i) {
            if (categoryRow->child(i)->data(0, Qt::UserRole).toInt() == row.type)
                typeRow = categoryRow->child(i);
        }
        ASSERT_NE(typeRow, nullptr) << "the category list offers the type";
        ASSERT_FALSE(typeRow->isDisabled());
        emit tree->itemDoubleClicked(typeRow, 0);
        auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
        ASSERT_NE(drop, nullptr);
        ASSERT_EQ(drop->GetItemPanes().GetCount(), int32_t(added + 1));
        GpevProfileItemPane* pane = nullptr;
        for (int32_t i = 0; i < drop->GetItemPanes().GetCount(); ++i) {
            if (drop->GetItemPanes()[i]->GetItem().GetID() == row.type)
                pane = drop->GetItemPanes()[i];
        }
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), row.className);
        if (!row.bound.empty()) {
            const ItemPaneBound& b = row.bound.front();
            QWidget* part = pane->GetCheckPart()->findChild<QWidget*>(b.name) ? pane->GetCheckPart()
                                                                              : pane->GetFixPart();
            ASSERT_NO_FATAL_FAILURE(Drive(part, b));
        }
    }
    ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
    ExpectQpdfCheckPasses("added.vpp");

    const std::vector<QJsonObject> read =
        Records(std::vector<std::string>{"defaults.vpp", "added.vpp"});
    ASSERT_EQ(read.size(), 2u);
    const QJsonObject& defaults = read[0];
    const QJsonObject& saved = read[1];
    for (const ItemPaneRow* row : rows) {
        SCOPED_TRACE(row->className);
        const QJsonObject record = RecordOfType(saved, row->type);
        const QJsonObject baseline = RecordOfType(defaults, row->type);
        ASSERT_FALSE(record.isEmpty());
        ASSERT_FALSE(baseline.isEmpty());
        EXPECT_EQ(record.keys(), baseline.keys()) << "no stray tag";
        const QString versionKey = QString::number(GOTaggedRecord::kTagVersions);
        EXPECT_EQ(baseline.value(versionKey).toArray(), (QJsonArray{"int", 1}))
            << "a check at its defaults stores the oldest record version";
        EXPECT_EQ(record.value(versionKey).toArray(),
                  (QJsonArray{"int", VersionOfDrivenRecord(row->type, false)}));
        for (const QString& key : baseline.keys()) {
            if (key == versionKey)
                continue;
            if (!row->bound.empty() && key == QString::number(row->bound.front().key))
                EXPECT_EQ(record.value(key).toArray(), Expected(row->bound.front()));
            else
                EXPECT_EQ(record.value(key), baseline.value(key))
                    << key.toStdString() << " "
                    << QJsonDocument(record.value(key).toArray()).toJson().toStdString() << " "
                    << QJsonDocument(baseline.value(key).toArray()).toJson().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ItemPanesThroughEditorFamilyTest,
                         ::testing::ValuesIn(kItemPanesThroughEditorFamilies),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Category" + std::to_string(info.param);
                         });

// The page-box layout pane writes the box order itself: a move is the user's change, and OK saves
// it.
TEST_F(ItemPanesThroughEditorTest, BoxOrderMovedInThePageBoxLayoutPaneIsSaved) {
    QZV_NEED_TOOLS("python3", "qpdf");
    MakeProfile("boxes.vpp", 3, 0, [](GmProfile& profile) {
        auto item = GpetProfileItemManager::Instance().CreateItem(34);
        item->SetSetting(6004, MakeSettingValue<bool>(true));
        StoreItem(profile, *item);
        profile.SetCategoryOn(102, true);
    });
    GpevEditorWindow& window = OpenWindow("boxes.vpp");
    window.show();
    QTreeWidgetItem* categoryRow = window.GetCategoryList()->FindCategoryRow(102);
    ASSERT_NE(categoryRow, nullptr);
    window.GetCategoryList()->GetTree()->setCurrentItem(categoryRow);
    auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
    auto* pane = qobject_cast<GpevPageBoxLayout*>(drop->GetItemPanes()[0]);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(window.HasUnsavedChanges());
    pane->GetOrderList()->setCurrentRow(3);
    pane->GetUpButton()->click();
    EXPECT_TRUE(window.HasUnsavedChanges());
    ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
    ExpectQpdfCheckPasses("boxes.vpp");
    const QJsonObject record = RecordOfType(Records("boxes.vpp"), 34);
    // Trim, crop, media, bleed, art with the media and bleed boxes exchanged.
    const int32_t order[] = {2, 1, 3, 0, 4};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(record.value(QString::number(6005 + i)).toArray(), (QJsonArray{"int", order[i]}))
            << 6005 + i;
    EXPECT_EQ(record.value("6004").toArray(), (QJsonArray{"bool", true}));
}

// The font-name pane over the program's system tool, with a scratch font folder as the system's
// fonts.
class FontNamePickThroughEditorTest : public ItemPanesThroughEditorTest {
protected:
    static void SetUpTestSuite() {
        ItemPanesThroughEditorTest::SetUpTestSuite();
        ASSERT_TRUE(GovInitialize());
    }
    static void TearDownTestSuite() {
        GovTerminate();
        ItemPanesThroughEditorTest::TearDownTestSuite();
    }
    void TearDown() override {
        ItemPanesThroughEditorTest::TearDown();
        SetFontPickerToolFactory(nullptr);
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
        mFonts.reset();
    }
    void InstallPicker() {
        mFonts = std::make_unique<fontpickertest::PickerFontFolder>();
        ASSERT_TRUE(mFonts->IsMade()) << "fontTools could not write the locked font";
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(files), true);
        mPushed = true;
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory({}, {}, true));
    }

    std::unique_ptr<fontpickertest::PickerFontFolder> mFonts;
    bool mPushed = false;
};

// A substitute font picked in the font-name pane is the user's change, and OK saves it.
TEST_F(FontNamePickThroughEditorTest, PickedSubstituteFontIsSaved) {
    QZV_NEED_TOOLS("python3", "qpdf", "fc-list");
    ASSERT_NO_FATAL_FAILURE(InstallPicker());
    MakeProfile("fontname.vpp", 3, 0, [](GmProfile& profile) {
        auto item = GpetProfileItemManager::Instance().CreateItem(92);
        item->SetSetting(18020, MakeSettingValue<GString>(GString("Helvetica")));
        item->SetSetting(18021, MakeSettingValue<bool>(true));
        StoreItem(profile, *item);
        profile.SetCategoryOn(106, true);
    });
    GpevEditorWindow& window = OpenWindow("fontname.vpp");
    window.show();
    QTreeWidgetItem* categoryRow = window.GetCategoryList()->FindCategoryRow(106);
    ASSERT_NE(categoryRow, nullptr);
    window.GetCategoryList()->GetTree()->setCurrentItem(categoryRow);
    auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
    auto* pane = qobject_cast<GpevFontName*>(drop->GetItemPanes()[0]);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetFixPickerButton(), nullptr);
    EXPECT_FALSE(window.HasUnsavedChanges());
    uitest::ModalDriver<GovFontPickerWindow> driver([](GovFontPickerWindow* picker) {
        QTreeWidget* list = picker->GetSystemTab()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QStringLiteral("NimbusSans-Regular"))
                list->setCurrentItem(list->topLevelItem(i));
        }
        picker->GetOkButton()->click();
    });
    pane->GetFixPickerButton()->click();
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(pane->GetReplacementField()->text(), QStringLiteral("NimbusSans-Regular"));
    EXPECT_TRUE(window.HasUnsavedChanges());
    ASSERT_NO_FATAL_FAILURE(AcceptAndCommit());
    ExpectQpdfCheckPasses("fontname.vpp");
    const QJsonObject record = RecordOfType(Records("fontname.vpp"), 92);
    EXPECT_EQ(record.value("18020").toArray(), (QJsonArray{"string", "Helvetica"}));
    EXPECT_EQ(record.value("18021").toArray(), (QJsonArray{"bool", true}));
    EXPECT_EQ(record.value("18022").toArray(), (QJsonArray{"string", "NimbusSans-Regular"}));
}

TEST_F(ItemPanesThroughEditorTest, EveryCheckSurvivesBeingShownAndSaved) {
    QZV_NEED_TOOLS("python3", "qpdf");
    // Every check at its driven values, an error, the Author check's match text bound to a
    // variable; the file is written with pikepdf. Each record holds the settings its class
    // writes, at their defaults where the table drives none.
    MakeProfile("classes.vpp", 3, 0, [](GmProfile& profile) {
        for (const ItemPaneRow& row : ItemPanesThroughEditorRows())
            StoreItem(profile, *GpetProfileItemManager::Instance().CreateItem(row.type));
    });
    const QJsonObject classes = Records("classes.vpp");
    QJsonObject byCategory;
    for (const ItemPaneRow& row : ItemPanesThroughEditorRows()) {
        QJsonObject record = RecordOfType(classes, row.type);
        ASSERT_FALSE(record.isEmpty()) << row.className;
        const QJsonObject newer = NewerVersionEntries(row.type);
        for (auto entry = newer.begin(); entry != newer.end(); ++entry)
            record.insert(entry.key(), entry.value());
        record.insert("100000", QJsonArray{"int", row.type});
        record.insert("100005", QJsonArray{"int", VersionOfDrivenRecord(row.type, true)});
        record.insert("100004", QJsonArray{"int", 1});
        for (const ItemPaneBound& b : row.bound)
            record.insert(QString::number(b.key), Expected(b));
        if (row.type == 29) {
            const QJsonObject attributes{
                {"3025", QJsonArray{"dict", QJsonObject{{"VariableName",
                                                         QJsonArray{"string", "Author"}}}}}};
            record.insert("100008",
                          QJsonArray{"indirect",
                                     QJsonObject{{"Type", QJsonArray{"name", "VariableData"}},
                                                 {"Version", QJsonArray{"name", "1"}},
                                                 {"Attributes", QJsonArray{"dict", attributes}}}});
        }
        const QString category = QString::number(CategoryOfType(row.type));
        QJsonArray items = byCategory.value(category).toArray();
        items.append(record);
        byCategory.insert(category, items);
    }
    int status = -1;
    const std::string written = profilefixture::Shell(
        std::string("/usr/bin/python3 " QZV_SOURCE_DIR
                    "/tests/profiles/items/item_record.py makeprofile ") +
            profilefixture::Quote(mFolder.Native("all.vpp")) + " " +
            profilefixture::Quote(
                QJsonDocument(byCategory).toJson(QJsonDocument::Compact).toStdString()),
        &status);
    ASSERT_EQ(status, 0) << written;
    const QJsonObject before = Records("all.vpp");
    ASSERT_FALSE(before.isEmpty());
    GpevEditorWindow& window = OpenWindow("all.vpp");
    std::set<int32_t> categories;
    for (const ItemPaneRow& row : ItemPanesThroughEditorRows())
        categories.insert(CategoryOfType(row.type));
    size_t shown = 0;
    for (const int32_t category : categories) {
        SCOPED_TRACE(category);
        QTreeWidgetItem* categoryRow = window.GetCategoryList()->FindCategoryRow(category);
        ASSERT_NE(categoryRow, nullptr);
        window.GetCategoryList()->GetTree()->setCurrentItem(categoryRow);
        auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
        ASSERT_NE(drop, nullptr);
        shown += size_t(drop->GetItemPanes().GetCount());
    }
    EXPECT_EQ(shown, ItemPanesThroughEditorRows().size());
    // Nothing changed: a save of the unchanged profile.
    window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(window.GetTool()->Save());
    window.DetachTool();
    mWindow.reset();
    ExpectQpdfCheckPasses("all.vpp");
    const QJsonObject after = Records("all.vpp");
    for (const ItemPaneRow& row : ItemPanesThroughEditorRows()) {
        SCOPED_TRACE(row.className);
        const QJsonObject was = RecordOfType(before, row.type);
        ASSERT_FALSE(was.isEmpty());
        EXPECT_EQ(RecordOfType(after, row.type), was)
            << QJsonDocument(RecordOfType(after, row.type))
                   .toJson(QJsonDocument::Compact)
                   .toStdString()
            << "\n"
            << QJsonDocument(was).toJson(QJsonDocument::Compact).toStdString();
    }
    EXPECT_TRUE(
        RecordOfType(before, 29).contains(QString::number(GOTaggedRecord::kTagVariableBindings)));
}

} // namespace
