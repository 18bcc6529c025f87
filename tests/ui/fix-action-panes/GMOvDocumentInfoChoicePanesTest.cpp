// The one-popup panes of the document-information and catalog actions over their real visitors:
// the binding fix, check and select, the date fix and check, the information-dictionary fix and
// check and the viewer-preference check. Each id's pane shows its action's defaults, each item
// writes the value it stands for, the rebuilt pane shows it and the written record reads back.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOBindingValue.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckDocBinding.h"
#include "ui/check-action-panes/GMOvCheckDocumentDates.h"
#include "ui/check-action-panes/GMOvCheckInfoDictCompliance.h"
#include "ui/check-action-panes/GMOvCheckPDFXViewerPreferences.h"
#include "ui/fix-action-panes/GMOvChangeBinding.h"
#include "ui/fix-action-panes/GMOvChangeDocumentDates.h"
#include "ui/fix-action-panes/GMOvChangeInfoDictCompliance.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectByBinding.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovdocumentinfochoicepanestest {

class GMOvDocumentInfoChoicePanesTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        panetest::LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        panetest::LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }

    // What an action list stores of the visitor, its header with the versions included, read
    // into a fresh action of its id.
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

// The kinds of value the keys hold.
enum class Kind { kLong, kBinding, kInfoDict };

int32_t KeyValue(const GOVisitorBase& visitor, const char* key, Kind kind) {
    switch (kind) {
    case Kind::kBinding:
        return int32_t(SettingOf<GODocument::Binding>(visitor, key));
    case Kind::kInfoDict:
        return int32_t(SettingOf<GADocParams::WriteInfoDict>(visitor, key));
    case Kind::kLong:
        break;
    }
    return SettingOf<int32_t>(visitor, key);
}

void Store(GOVisitorBase& visitor, const char* key, Kind kind, int32_t value) {
    GSharedObject<GValueImp> held;
    switch (kind) {
    case Kind::kBinding:
        held = GSharedObject<GValueImp>(
            new GConcreteValueImp<GODocument::Binding>(GODocument::Binding(value)));
        break;
    case Kind::kInfoDict:
        held = GSharedObject<GValueImp>(
            new GConcreteValueImp<GADocParams::WriteInfoDict>(GADocParams::WriteInfoDict(value)));
        break;
    case Kind::kLong:
        held = GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
        break;
    }
    visitor.SetSetting(GBuffer(key), held);
}

const QStringList kSources = {"most recent metadata location", "XMP metadata stream",
                              "info dictionary", "both metadata locations",
                              "any metadata location"};
const QStringList kPDFXStandards = {"PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003",
                                    "PDF/X-3:2003",  "PDF/X-4",      "PDF/X-4p",
                                    "PDF/X-6",       "PDF/X-6p"};

struct PaneCase {
    int32_t id;
    const char* paneClass;
    const char* label;
    const char* key;
    Kind kind;
    QStringList items;
    // Item i stores values[i].
    std::vector<int32_t> values;
};

const PaneCase kCases[] = {
    {2086,
     "GMOvChangeBinding",
     "Set binding to",
     "Binding",
     Kind::kBinding,
     {"left", "right"},
     {1, 2}},
    {3113,
     "GMOvCheckDocBinding",
     "Log if binding is",
     "Binding",
     Kind::kBinding,
     {"left", "right"},
     {1, 2}},
    {3112,
     "GMOvSelectByBinding",
     "Select if binding is",
     "Binding",
     Kind::kBinding,
     {"left", "right"},
     {1, 2}},
    {3111,
     "GMOvChangeDocumentDates",
     "Set date if it is missing from",
     "ReadFrom",
     Kind::kLong,
     kSources,
     {0, 1, 2, 3, 4}},
    {3110,
     "GMOvCheckDocumentDates",
     "Read value from",
     "ReadFrom",
     Kind::kLong,
     kSources,
     {0, 1, 2, 3, 4}},
    {4917,
     "GMOvChangeInfoDictCompliance",
     "Change document information dictionary compliance to:",
     "InfoDictCompliance",
     Kind::kInfoDict,
     {"PDF 1.7", "PDF 2.0", "PDF/X-6", "Current document version", "None (leave it unchanged)"},
     {0, 1, 2, 3, 4}},
    {4962,
     "GMOvCheckInfoDictCompliance",
     "Check document information dictionary compliance to:",
     "InfoDictCompliance",
     Kind::kInfoDict,
     {"PDF 2.0", "PDF/X-6"},
     {1, 2}},
    {4317,
     "GMOvCheckPDFXViewerPreferences",
     "Viewer preferences must conform to requirements of",
     "CheckPDFX",
     Kind::kLong,
     kPDFXStandards,
     {0, 1, 2, 3, 4, 5, 8, 9}},
};

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

int IndexOf(const PaneCase& c, int32_t value) {
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (c.values[i] == value)
            return int(i);
    }
    return -1;
}

// Every item of every pane once: the key takes the item's value, the rebuilt pane shows the
// item and an action read from the written record holds the value.
TEST_F(GMOvDocumentInfoChoicePanesTest, EachItemStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const int32_t initial = KeyValue(*visitor, c.key, c.kind);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
            ASSERT_NE(visitorPane, nullptr);
            EXPECT_EQ(visitorPane->HandlerCount(), 1);
            EXPECT_EQ(LabelsOf(pane.get()), QStringList{QString::fromUtf8(c.label)});
            auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(ItemsOf(combo), c.items);
            EXPECT_EQ(combo->currentIndex(), IndexOf(c, initial)) << "the default's item";
            EXPECT_EQ(KeyValue(*visitor, c.key, c.kind), initial) << "the build wrote nothing";
        }
        for (size_t item = 0; item < c.values.size(); ++item) {
            SCOPED_TRACE(item);
            {
                const auto pane = Build(visitor.get());
                auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
                ASSERT_NE(combo, nullptr);
                // From another item, so that every pick is a change.
                combo->setCurrentIndex(int(item + 1) % int(c.values.size()));
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                combo->setCurrentIndex(int(item));
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(KeyValue(*visitor, c.key, c.kind), c.values[item]);
            }
            const auto rebuilt = Build(visitor.get());
            auto* combo = rebuilt->findChild<QComboBox*>(QString::fromLatin1(c.key));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->currentIndex(), int(item));
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            // Every value, PDF/X-3:2003 of the viewer-preferences check included, reads back.
            EXPECT_EQ(KeyValue(*read, c.key, c.kind), c.values[item]);
        }
    }
}

// Stored values no item stands for show no item and stay stored.
TEST_F(GMOvDocumentInfoChoicePanesTest, ValuesWithoutAnItemShowNone) {
    const struct {
        int32_t id;
        int32_t stored;
    } cases[] = {{2086, 0}, {3113, 3}, {3112, 0}, {3111, 5},  {3110, -1},   {4917, 5}, {4962, 0},
                 {4962, 3}, {4317, 6}, {4317, 7}, {4317, 10}, {3111, 1000}, {4917, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const PaneCase* pc = nullptr;
        for (const PaneCase& each : kCases) {
            if (each.id == c.id)
                pc = &each;
        }
        ASSERT_NE(pc, nullptr);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, pc->key, pc->kind, c.stored);
        // The action takes the value in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(pc->key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(KeyValue(*visitor, pc->key, pc->kind), c.stored);
    }
}

// A key holding a plain long where the pane needs a binding or an information-dictionary
// policy, or a bool where it needs a long, stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvDocumentInfoChoicePanesTest, KeysOfAnotherTypeStopTheBuild) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        if (c.kind == Kind::kLong)
            visitor.Declare(c.key, true);
        else
            visitor.Declare(c.key, int32_t(1));
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            switch (c.id) {
            case 2086:
                pane = std::make_unique<GMOvChangeBinding>(&visitor, nullptr);
                break;
            case 3113:
                pane = std::make_unique<GMOvCheckDocBinding>(&visitor, nullptr);
                break;
            case 3112:
                pane = std::make_unique<GMOvSelectByBinding>(&visitor, nullptr);
                break;
            case 3111:
                pane = std::make_unique<GMOvChangeDocumentDates>(&visitor, nullptr);
                break;
            case 3110:
                pane = std::make_unique<GMOvCheckDocumentDates>(&visitor, nullptr);
                break;
            case 4917:
                pane = std::make_unique<GMOvChangeInfoDictCompliance>(&visitor, nullptr);
                break;
            case 4962:
                pane = std::make_unique<GMOvCheckInfoDictCompliance>(&visitor, nullptr);
                break;
            case 4317:
                pane = std::make_unique<GMOvCheckPDFXViewerPreferences>(&visitor, nullptr);
                break;
            default:
                FAIL() << "no pane for the case";
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovdocumentinfochoicepanestest
