// The panes of the document-structure actions over their real visitors: the document-encoding
// fix, the data-format, object-stream, fast-web-view, repair and permission checks and the
// data-format select. Each id's pane shows its action's defaults, each bound widget writes the
// value its item stands for, and the written record reads back into an equal action.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckComprObjStreams.h"
#include "ui/check-action-panes/GMOvCheckDocDataFormat.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsRepair.h"
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"
#include "ui/fix-action-panes/GMOvChangeDocEncoding.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectByDocDataFormat.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocDataFormat.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovdocumentstructurepanestest {

class GMOvDocumentStructurePanesTest : public panetest::LandedPaneTest {};

const QStringList kPermissionItems = {
    "Printing",   "High resolution printing", "Low resolution printing", "Editing", "Copying",
    "Annotating", "Fill-in or changing",      "Content accessibility",   "Assembly"};

// One bound widget: a combo box (items given) or a check box (no items), found by its object
// name, the key it is bound to.
struct Bound {
    const char* key;
    QStringList items;
    int shown;     // the item, or 1 for a checked box, the action's default shows
    int picked;    // the item chosen, or the box's new state
    int32_t value; // what the key holds afterwards (a bool as 0 or 1)
    bool isBool;
    // The action's member that follows the key.
    std::function<int32_t(const GOVisitorBase&)> member;
};

struct PaneCase {
    int32_t id;
    const char* paneClass;
    QStringList labels;
    std::vector<Bound> bound;
};

template <class V>
std::function<int32_t(const GOVisitorBase&)> Member(int32_t (*read)(const V&)) {
    return [read](const GOVisitorBase& visitor) {
        const V* typed = dynamic_cast<const V*>(&visitor);
        EXPECT_NE(typed, nullptr);
        return typed ? read(*typed) : -1;
    };
}

int32_t PurposeOf(const GOVChangeDocumentEncoding& v) {
    return v.GetPurpose();
}
int32_t CheckFormatOf(const GOVCheckDocDataFormat& v) {
    return v.GetDataFormat();
}
int32_t SelectFormatOf(const GOVSelectByDocDataFormat& v) {
    return v.GetDataFormat();
}
int32_t PDFXOf(const GOVCheckComprObjStreams& v) {
    return v.GetCheckAccordingPDFX();
}
int32_t FlagStateOf(const GOVCheckDocumentFlags& v) {
    return v.GetState();
}
int32_t KindOf(const GOVCheckDocPermissions& v) {
    return v.GetPermissionKind();
}
int32_t PermissionStateOf(const GOVCheckDocPermissions& v) {
    return v.GetState();
}

// The permission pane of one id: the id opens on its own permission, "must not"; the next
// permission and "must" are chosen.
PaneCase PermissionCase(int32_t id, int32_t kind) {
    const int32_t next = kind % 9 + 1;
    return {id,
            "GMOvCheckDocPermissions",
            {"the document", "be allowed"},
            {{"PermissionFlag", kPermissionItems, kind - 1, next - 1, next, false,
              Member<GOVCheckDocPermissions>(&KindOf)},
             {"State",
              {"must", "must not"},
              1,
              0,
              1,
              true,
              Member<GOVCheckDocPermissions>(&PermissionStateOf)}}};
}

std::vector<PaneCase> AllCases() {
    std::vector<PaneCase> cases = {
        {3137,
         "GMOvChangeDocEncoding",
         {"Change document encoding to"},
         {{"Purpose",
           {"ASCII", "binary"},
           1,
           0,
           111,
           false,
           Member<GOVChangeDocumentEncoding>(&PurposeOf)}}},
        {1167,
         "GMOvCheckDocDataFormat",
         {"Data format must be"},
         {{"DocDataFormat",
           {"ASCII", "Binary"},
           1,
           0,
           2,
           false,
           Member<GOVCheckDocDataFormat>(&CheckFormatOf)}}},
        {3242,
         "GMOvCheckComprObjStreams",
         {},
         {{"CheckAccordingPDFX", {}, 0, 1, 1, true, Member<GOVCheckComprObjStreams>(&PDFXOf)}}},
        {1162,
         "GMOvCheckDocFlagsLinear",
         {"Document", "optimized for Fast Web View"},
         {{"State",
           {"must be", "must not be"},
           0,
           1,
           0,
           true,
           Member<GOVCheckDocumentFlags>(&FlagStateOf)}}},
        {1161,
         "GMOvCheckDocFlagsRepair",
         {"Document", "repair when opening"},
         {{"State",
           {"needs", "doesn't need"},
           1,
           0,
           1,
           true,
           Member<GOVCheckDocumentFlags>(&FlagStateOf)}}},
        {4224,
         "GMOvSelectByDocDataFormat",
         {"Select if document encoding is"},
         {{"DocDataFormat",
           {"ASCII", "binary"},
           1,
           0,
           2,
           false,
           Member<GOVSelectByDocDataFormat>(&SelectFormatOf)}}},
    };
    const struct {
        int32_t id;
        int32_t kind;
    } permissions[] = {{1155, 1}, {3104, 2}, {3105, 3}, {1156, 4}, {1157, 5},
                       {1158, 6}, {3101, 7}, {3102, 8}, {3103, 9}};
    for (const auto& p : permissions)
        cases.push_back(PermissionCase(p.id, p.kind));
    return cases;
}

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

int32_t KeyValue(const GOVisitorBase& visitor, const Bound& bound) {
    return bound.isBool ? int32_t(SettingOf<bool>(visitor, bound.key))
                        : SettingOf<int32_t>(visitor, bound.key);
}

// What the widget shows: the combo box's item, or whether the box is checked.
int Shown(const GMOvActionPane& pane, const Bound& bound) {
    if (bound.items.isEmpty()) {
        const auto* box = pane.findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(bound.key));
        EXPECT_NE(box, nullptr) << bound.key;
        return box ? int(box->isChecked()) : -2;
    }
    const auto* combo = pane.findChild<QComboBox*>(QString::fromLatin1(bound.key));
    EXPECT_NE(combo, nullptr) << bound.key;
    return combo ? combo->currentIndex() : -2;
}

void Pick(GMOvActionPane& pane, const Bound& bound) {
    if (bound.items.isEmpty()) {
        auto* box = pane.findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(bound.key));
        ASSERT_NE(box, nullptr) << bound.key;
        box->setChecked(bound.picked != 0);
        return;
    }
    auto* combo = pane.findChild<QComboBox*>(QString::fromLatin1(bound.key));
    ASSERT_NE(combo, nullptr) << bound.key;
    combo->setCurrentIndex(bound.picked);
}

std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

TEST_F(GMOvDocumentStructurePanesTest, EachIdShowsItsDefaultsWritesItsKeysAndReadsBack) {
    for (const PaneCase& c : AllCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
            ASSERT_NE(visitorPane, nullptr);
            EXPECT_EQ(visitorPane->HandlerCount(), int32_t(c.bound.size()));
            EXPECT_EQ(LabelsOf(pane.get()), c.labels);
            for (const Bound& bound : c.bound) {
                SCOPED_TRACE(bound.key);
                if (!bound.items.isEmpty()) {
                    EXPECT_EQ(ItemsOf(pane->findChild<QComboBox*>(bound.key)), bound.items);
                }
                EXPECT_EQ(Shown(*pane, bound), bound.shown);
            }
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            for (const Bound& bound : c.bound) {
                SCOPED_TRACE(bound.key);
                Pick(*pane, bound);
                EXPECT_EQ(KeyValue(*visitor, bound), bound.value);
                EXPECT_EQ(bound.member(*visitor), bound.value) << "the action took the value";
            }
            EXPECT_EQ(changed.count(), int(c.bound.size()));
        }
        const auto rebuilt = Build(visitor.get());
        for (const Bound& bound : c.bound)
            EXPECT_EQ(Shown(*rebuilt, bound), bound.picked) << bound.key;

        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetID(), visitor->GetID());
        for (const Bound& bound : c.bound) {
            EXPECT_EQ(KeyValue(*read, bound), bound.value) << bound.key;
            EXPECT_EQ(bound.member(*read), bound.value) << bound.key;
        }
    }
}

// Every choice pane: the first item stores true, the second false; choosing the second is the
// way to the negative sentence.
TEST_F(GMOvDocumentStructurePanesTest, SecondStateItemsStoreFalse) {
    const struct {
        int32_t id;
        const char* second;
    } cases[] = {
        {1162, "must not be"}, {1161, "doesn't need"}, {1155, "must not"}, {3103, "must not"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* state = pane->findChild<QComboBox*>(QStringLiteral("State"));
        ASSERT_NE(state, nullptr);
        for (int index : {0, 1, 0, 1}) {
            state->setCurrentIndex(index);
            EXPECT_EQ(SettingOf<bool>(*visitor, "State"), index == 0);
        }
        EXPECT_EQ(state->currentText(), QString::fromUtf8(c.second));
    }
}

// Stored values no item stands for show no item and stay stored while other widgets change;
// each format and purpose shows its own item.
TEST_F(GMOvDocumentStructurePanesTest, StoredValuesAndTheirItems) {
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        int index;
        const char* text;
    } cases[] = {
        {1155, "PermissionFlag", 0, -1, ""},
        {1155, "PermissionFlag", 10, -1, ""},
        {3101, "PermissionFlag", 9, 8, "Assembly"},
        {1167, "DocDataFormat", 1, 1, "Binary"},
        {1167, "DocDataFormat", 2, 0, "ASCII"},
        {1167, "DocDataFormat", 0, -1, ""},
        {4224, "DocDataFormat", 1, 1, "binary"},
        {4224, "DocDataFormat", 2, 0, "ASCII"},
        {4224, "DocDataFormat", 0, -1, ""},
        {3137, "Purpose", 110, -1, ""},
        {3137, "Purpose", 111, 0, "ASCII"},
        {3137, "Purpose", 112, 1, "binary"},
        {3137, "Purpose", 0, -1, ""},
        {3137, "Purpose", 1, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer(c.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        // The action takes the value in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.index);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored) << "the build wrote nothing";
        if (auto* state = pane->findChild<QComboBox*>(QStringLiteral("State"))) {
            state->setCurrentIndex(0);
            state->setCurrentIndex(1);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored) << "another widget changed";
        }
    }
}

// A key holding another type of value stops the pane's build with the general exception, and
// the factory shows the action without its options instead. The actions publish their own
// members' types, so a stand-in of each id holds the keys.
TEST_F(GMOvDocumentStructurePanesTest, KeysOfAnotherTypeStopTheBuild) {
    struct Key {
        const char* key;
        bool isBool;
    };
    const struct {
        int32_t id;
        std::vector<Key> keys;
        const char* wrong;
    } cases[] = {
        {3137, {{"Purpose", false}}, "Purpose"},
        {1167, {{"DocDataFormat", false}}, "DocDataFormat"},
        {3242, {{"CheckAccordingPDFX", true}}, "CheckAccordingPDFX"},
        {1162, {{"State", true}}, "State"},
        {1161, {{"State", true}}, "State"},
        {1155, {{"PermissionFlag", false}, {"State", true}}, "PermissionFlag"},
        {3102, {{"PermissionFlag", false}, {"State", true}}, "State"},
        {4224, {{"DocDataFormat", false}}, "DocDataFormat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.wrong);
        PaneTestVisitor visitor(c.id);
        for (const Key& key : c.keys) {
            // The wrong one: a long for a bool key, a bool for a long key.
            const bool asBool = key.isBool != (std::strcmp(key.key, c.wrong) == 0);
            if (asBool)
                visitor.Declare(key.key, true);
            else
                visitor.Declare(key.key, int32_t(1));
        }
        int32_t errorId = 0;
        try {
            switch (c.id) {
            case 3137:
                GMOvChangeDocEncoding(&visitor, nullptr);
                break;
            case 1167:
                GMOvCheckDocDataFormat(&visitor, nullptr);
                break;
            case 3242:
                GMOvCheckComprObjStreams(&visitor, nullptr);
                break;
            case 1162:
                GMOvCheckDocFlagsLinear(&visitor, nullptr);
                break;
            case 1161:
                GMOvCheckDocFlagsRepair(&visitor, nullptr);
                break;
            case 4224:
                GMOvSelectByDocDataFormat(&visitor, nullptr);
                break;
            default:
                GMOvCheckDocPermissions(&visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor.mWriteCount, 0);

        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        EXPECT_EQ(unknown->GetVisitor(), &visitor);
    }
    // With every key of its type, the same stand-in gets its pane.
    PaneTestVisitor right(3242);
    right.Declare("CheckAccordingPDFX", true);
    QWidget window;
    GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&right, &window);
    auto* pane = qobject_cast<GMOvCheckComprObjStreams*>(shown);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetCheckAccordingPDFX()->isChecked());
}

} // namespace gmovdocumentstructurepanestest
