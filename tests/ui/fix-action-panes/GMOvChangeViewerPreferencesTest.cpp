// The viewer-preference fix pane over its real action: the four rows show the stored table, a
// changed row writes the whole table, and tables of the wrong size or type are met safely.
#include "ui/fix-action-panes/GMOvChangeViewerPreferences.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeviewerpreferencestest {

class GMOvChangeViewerPreferencesTest : public panetest::LandedPaneTest {
protected:
    static std::unique_ptr<GOVisitorBase> ReadBackStored(GOVisitorBase& visitor) {
        std::unique_ptr<GOVisitorBase> fresh = Create<GOVisitorBase>(visitor.GetID());
        if (!fresh)
            return fresh;
        const GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        visitor.WriteHeader(record);
        EXPECT_TRUE(fresh->ReadSettings(record));
        fresh->PublishValues();
        return fresh;
    }
};

std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

QComboBox* Row(const GMOvActionPane& pane, int row) {
    return pane.findChild<QComboBox*>(QStringLiteral("ViewerPreferences#%1").arg(row));
}

void StoreTable(GOVisitorBase& visitor, const GTable<int32_t>& table) {
    visitor.SetSetting(GBuffer("ViewerPreferences"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<int32_t>>(table)));
}

std::vector<int32_t> Entries(const GTable<int32_t>& table) {
    std::vector<int32_t> entries;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        entries.push_back(table[i]);
    return entries;
}

TEST_F(GMOvChangeViewerPreferencesTest, RowsShowTheTableAndAChangeWritesItWhole) {
    const auto visitor = Create<GOVisitorBase>(4318);
    ASSERT_NE(visitor, nullptr);
    StoreTable(*visitor, GTable<int32_t>{-1, 0, 1, 2});
    visitor->LoadSettings();
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeViewerPreferences");
        QStringList labels;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, (QStringList{"View Area", "View Clip", "Print Area", "Print Clip",
                                       "Change non-PDF/X compliant viewer preferences to"}));
        const QStringList shown[] = {{"Do not change"},
                                     {"Change to media box"},
                                     {"Change to bleed box"},
                                     {"Remove preference"}};
        for (int row = 0; row < 4; ++row) {
            QComboBox* combo = Row(*pane, row);
            ASSERT_NE(combo, nullptr) << row;
            EXPECT_EQ(combo->count(), 4);
            EXPECT_EQ(QStringList{combo->currentText()}, shown[row]) << row;
        }
        EXPECT_EQ(Entries(SettingOf<GTable<int32_t>>(*visitor, "ViewerPreferences")),
                  (std::vector<int32_t>{-1, 0, 1, 2}))
            << "showing the table wrote nothing";
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        Row(*pane, 2)->setCurrentIndex(0);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(Entries(SettingOf<GTable<int32_t>>(*visitor, "ViewerPreferences")),
                  (std::vector<int32_t>{-1, 0, -1, 2}));
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Row(*rebuilt, 2)->currentText(), QStringLiteral("Do not change"));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Entries(SettingOf<GTable<int32_t>>(*read, "ViewerPreferences")),
              (std::vector<int32_t>{-1, 0, -1, 2}));
}

// A table with fewer rows leaves the missing ones unchanged; an entry no item stands for shows
// no item and is written back as it was. A stand-in holds the table as given.
TEST_F(GMOvChangeViewerPreferencesTest, TablesOfAnotherSizeOrEntry) {
    const struct {
        const char* name;
        GTable<int32_t> stored;
        std::vector<int> shown;
        std::vector<int32_t> afterRow0Removed;
    } cases[] = {
        {"empty", GTable<int32_t>(), {0, 0, 0, 0}, {2, -1, -1, -1}},
        {"one row", GTable<int32_t>{1}, {2, 0, 0, 0}, {2, -1, -1, -1}},
        {"unknown entries", GTable<int32_t>{0, 7, -2, 3}, {1, -1, -1, -1}, {2, 7, -2, 3}},
        {"longer", GTable<int32_t>{0, 1, 2, -1, 1}, {1, 2, 3, 0}, {2, 1, 2, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestVisitor visitor(4318);
        visitor.Declare("ViewerPreferences", c.stored);
        GMOvChangeViewerPreferences pane(&visitor, nullptr);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Row(pane, row)->currentIndex(), c.shown[row]) << row;
        Row(pane, 0)->setCurrentIndex(3);
        EXPECT_EQ(Entries(SettingOf<GTable<int32_t>>(visitor, "ViewerPreferences")),
                  c.afterRow0Removed);
    }
}

TEST_F(GMOvChangeViewerPreferencesTest, ATableOfAnotherTypeStopsTheBuild) {
    PaneTestVisitor visitor(4318);
    visitor.Declare("ViewerPreferences", int32_t(-1));
    int32_t errorId = 0;
    try {
        GMOvChangeViewerPreferences pane(&visitor, nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
    const auto pane = Build(&visitor);
    auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

} // namespace gmovchangeviewerpreferencestest
