// The page-box defaults pane and the rounding-rules pane over their real actions: the box tree
// built from the action's record, drags simulated through the tree's model and the idle
// notification delivered by the test; the rule popups with their decimals fields.
#include "ui/fix-action-panes/GMOvChangePageBoxDefaults.h"
#include "ui/fix-action-panes/GMOvChangeRoundingRules.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxFallbacks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVChangeRoundingRules.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QValidator>

#include <memory>
#include <string>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpageboxdefaultsandroundingpanestest {

// Checks two panes against the actions they edit: one shows page-box fallbacks as a drag-and-drop
// tree, the other shows three rounding rules, each with a decimals field. Every test builds an
// action, puts a pane over it, changes widgets or the tree's model, and compares the action's
// values with what the widgets show. The tree pane writes late: a selection or drop leaves it
// waiting, and the action changes when DeliverIdle sends the notification, so tests must call it
// before expecting a stored result. The rounding pane writes at once. Two tests also carry the
// edited action through a record and compare the action read back.
class GMOvPageBoxDefaultsAndRoundingPanesTest : public panetest::LandedPaneTest {};

// The idle notification as the application's timer delivers it.
void DeliverIdle() {
    // The signal is looked up by the pane's own notification constant, so this reaches whichever
    // panes are waiting on it. The tests check the outcome on the very next line and so rely on
    // Send having run the handlers before it returns.
    GSignal<GEmptyMessage>::Get(GMOvChangePageBoxDefaults::kIdleNotification)
        ->Send(GEmptyMessage());
}

// The tree as text: each item's text, its children in brackets, siblings separated by commas.
std::string Shape(const QTreeWidgetItem* item) {
    // Recurses depth first in child order, so sibling order is part of the comparison. Crop with
    // the children Art and Trim gives "Crop(Art,Trim)", while a leaf gives its bare name without
    // brackets.
    std::string text = item->text(0).toStdString();
    if (item->childCount() == 0)
        return text;
    text += "(";
    for (int i = 0; i < item->childCount(); ++i)
        text += (i ? "," : "") + Shape(item->child(i));
    return text + ")";
}

// Joins top-level items with a semicolon instead of a comma. A box that ended up beside the media
// box would therefore show as "Media(...);Art" and fail the comparison.
std::string Shape(const QTreeWidget* tree) {
    std::string text;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        text += (i ? ";" : "") + Shape(tree->topLevelItem(i));
    return text;
}

// Each item keeps its box code under Qt::UserRole: 1 media, 2 crop, 3 art, 4 trim, 5 bleed. The
// result is null for a box the tree leaves out, and the first match in tree order if a code occurs
// twice, as it does briefly during a drag. The const_cast is there because the iterator takes a
// non-const tree; nothing is changed through it.
QTreeWidgetItem* ItemOf(const QTreeWidget* tree, int32_t code) {
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree));
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == code)
            return *it;
    return nullptr;
}

// The model's index of the box's item, found by walking the model.
QModelIndex IndexOf(const QTreeWidget* tree, int32_t code, const QModelIndex& parent = {}) {
    // An invalid parent stands for the root, so the default argument searches the whole tree. An
    // invalid result means the code was not found, which is also what lets the recursion go on to
    // the next row.
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Qt::UserRole).toInt() == code)
            return index;
        const QModelIndex below = IndexOf(tree, code, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// A drag of one box onto another as the view does it: the item's data dropped onto the target
// through the model, the source row removed, the dropped item made current.
void Drag(QTreeWidget* tree, int32_t code, int32_t onto) {
    // The ASSERT macros return from this function alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. Both items and both indexes are looked up
    // before the drop, because afterwards the dragged code is in the tree twice and a search could
    // find the wrong one.
    QAbstractItemModel* model = tree->model();
    QTreeWidgetItem* source = ItemOf(tree, code);
    QTreeWidgetItem* target = ItemOf(tree, onto);
    ASSERT_TRUE(source && target);
    // Dropping creates a new item from the dragged item's own data. Children would not come along
    // and would be lost when the source row is removed, so this helper accepts leaves only.
    ASSERT_EQ(source->childCount(), 0) << "the model carries a leaf's data only";
    // Has to be persistent: the drop inserts a row, which may shift the source within its parent.
    // A plain index could then name another row, and removeRow would delete the wrong box.
    const QPersistentModelIndex from = IndexOf(tree, code);
    const QModelIndex to = IndexOf(tree, onto);
    ASSERT_TRUE(model->flags(from) & Qt::ItemIsDragEnabled);
    ASSERT_TRUE(model->flags(to) & Qt::ItemIsDropEnabled);
    // Selecting the source comes first, as with a real mouse press, so the pane already sees a
    // selection change before the drop begins.
    tree->setCurrentItem(source);
    std::unique_ptr<QMimeData> data(model->mimeData({from}));
    // Row -1 with a valid parent means "onto this item" and not between two of its children, so
    // the box becomes a child of the target.
    ASSERT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, to));
    ASSERT_TRUE(model->removeRow(from.row(), from.parent()));
    // With the source row gone the code is unique again, so this finds the new item. The pointer
    // in source must not be used from here on, since its item was deleted with the row.
    QTreeWidgetItem* dropped = ItemOf(tree, code);
    ASSERT_NE(dropped, nullptr);
    tree->setCurrentItem(dropped);
}

// The arguments run in box-code order, crop 2, art 3, trim 4, bleed 5, and each value is the code
// of the box it falls back to. Fallbacks(1, 2, 5, 3) thus puts crop under media, art under crop,
// trim under bleed and bleed under art.
GOPageBoxFallbacks Fallbacks(int32_t crop, int32_t art, int32_t trim, int32_t bleed) {
    GOPageBoxFallbacks f;
    f.mCrop = crop;
    f.mArt = art;
    f.mTrim = trim;
    f.mBleed = bleed;
    return f;
}

// Uses EXPECT and not ASSERT, so one run reports every box that differs.
void ExpectFallbacks(const GOPageBoxFallbacks& got, const GOPageBoxFallbacks& expected) {
    EXPECT_EQ(got.mCrop, expected.mCrop);
    EXPECT_EQ(got.mArt, expected.mArt);
    EXPECT_EQ(got.mTrim, expected.mTrim);
    EXPECT_EQ(got.mBleed, expected.mBleed);
}

TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, BoxTreeShowsTheInitialRecord) {
    const auto visitor = Create<GOVChangePageBoxDefaults>(GOVChangePageBoxDefaults::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvChangePageBoxDefaults pane(visitor.get(), nullptr);
    QTreeWidget* tree = pane.findChild<QTreeWidget*>(QStringLiteral("PageBoxDefaults"));
    ASSERT_EQ(tree, pane.GetTree());
    EXPECT_EQ(panetest::FirstLabelText(&pane),
              QStringLiteral("Page box defaults (drag to modify):"));
    EXPECT_EQ(Shape(tree), "Media(Crop(Art,Bleed,Trim))");
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_EQ(tree->dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_EQ(tree->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree->minimumHeight(), 200);
    EXPECT_EQ(tree->maximumHeight(), 200);
    EXPECT_EQ(tree->maximumWidth(), 200);
    // All five boxes must be present. Those with children must be expanded, or part of the
    // hierarchy would be hidden from the user.
    for (int32_t code = 1; code <= 5; ++code) {
        QTreeWidgetItem* item = ItemOf(tree, code);
        ASSERT_NE(item, nullptr) << code;
        EXPECT_TRUE(item->childCount() == 0 || item->isExpanded()) << code;
    }
    // The media box cannot be moved, nothing can be dropped beside it.
    EXPECT_FALSE(tree->model()->flags(IndexOf(tree, 1)) & Qt::ItemIsDragEnabled);
    // The invalid index stands for the invisible root, whose flags decide whether a box may be
    // dropped at top level. Refusing that keeps the media box as the single root.
    EXPECT_FALSE(tree->model()->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(tree->model()->flags(IndexOf(tree, 4)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(pane.IsWaitingForIdle());
}

// Records as the action holds them: fallbacks outside 1 to 5 and cycles leave boxes out of the
// tree; the next change stores the tree's hierarchy, the boxes left out keeping their initial
// fallbacks.
TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, BoxTreesOfStoredRecords) {
    struct Case {
        const char* what;
        GOPageBoxFallbacks stored;
        const char* shape;
        GOPageBoxFallbacks afterClick;
    };
    // In the fallback-of-7 case crop has no valid parent and is left out, and bleed, which hangs
    // on crop, goes with it. After the click art and trim keep 1 from the tree, while crop and
    // bleed return to their initial 1 and 2. In the cycle case trim and bleed name each other, so
    // neither is reachable from media and both return to 2.
    const Case cases[] = {
        {"the initial record", Fallbacks(1, 2, 2, 2), "Media(Crop(Art,Bleed,Trim))",
         Fallbacks(1, 2, 2, 2)},
        {"all on the media box", Fallbacks(1, 1, 1, 1), "Media(Art,Bleed,Crop,Trim)",
         Fallbacks(1, 1, 1, 1)},
        {"a chain", Fallbacks(1, 2, 5, 3), "Media(Crop(Art(Bleed(Trim))))", Fallbacks(1, 2, 5, 3)},
        {"a fallback of 7", Fallbacks(7, 1, 1, 2), "Media(Art,Trim)", Fallbacks(1, 1, 1, 2)},
        {"a cycle of trim and bleed", Fallbacks(1, 2, 5, 4), "Media(Crop(Art))",
         Fallbacks(1, 2, 2, 2)},
        {"a fallback of 0 under art", Fallbacks(1, 0, 3, 3), "Media(Crop)", Fallbacks(1, 2, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto visitor = Create<GOVChangePageBoxDefaults>(GOVChangePageBoxDefaults::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        visitor->SetDefaults(c.stored);
        GMOvChangePageBoxDefaults pane(visitor.get(), nullptr);
        EXPECT_EQ(Shape(pane.GetTree()), c.shape);
        // Building the pane must not write, even when the record holds values the tree cannot
        // show. The correction comes with the first change.
        ExpectFallbacks(visitor->GetDefaults(), c.stored);
        // A mere click: the selection is cleared and the unchanged tree is stored once idle.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetTree()->setCurrentItem(pane.GetTree()->topLevelItem(0));
        EXPECT_TRUE(pane.GetTree()->selectedItems().isEmpty());
        EXPECT_TRUE(pane.IsWaitingForIdle());
        // Between the click and the idle notification the action still holds the old record and no
        // change is signalled. Both follow together on delivery.
        ExpectFallbacks(visitor->GetDefaults(), c.stored);
        EXPECT_EQ(changed.count(), 0);
        DeliverIdle();
        EXPECT_FALSE(pane.IsWaitingForIdle());
        ExpectFallbacks(visitor->GetDefaults(), c.afterClick);
        EXPECT_EQ(changed.count(), 1) << "the editor learns of the stored record";
        EXPECT_EQ(Shape(pane.GetTree()), c.shape);
    }
}

TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, DropsAreStoredOnceIdle) {
    const auto visitor = Create<GOVChangePageBoxDefaults>(GOVChangePageBoxDefaults::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvChangePageBoxDefaults pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Trim goes onto bleed, so the tree becomes Media(Crop(Art,Bleed(Trim))) and trim's
        // fallback turns from 2 into 5 once stored.
        ASSERT_NO_FATAL_FAILURE(Drag(pane.GetTree(), 4, 5));
        // Nothing is stored while the drop is under way.
        ExpectFallbacks(visitor->GetDefaults(), Fallbacks(1, 2, 2, 2));
        // Drag ends by making the dropped item current, which selects it, so the pane must have
        // cleared the selection by itself.
        EXPECT_TRUE(pane.GetTree()->selectedItems().isEmpty());
        // Two changes before the application goes idle: one delivery handles both.
        ASSERT_NO_FATAL_FAILURE(Drag(pane.GetTree(), 3, 1));
        DeliverIdle();
        EXPECT_EQ(Shape(pane.GetTree()), "Media(Art,Crop(Bleed(Trim)))");
        // Art now sits directly on media, giving 1, and trim on bleed, giving 5. Crop and bleed
        // were not moved and keep 1 and 2.
        ExpectFallbacks(visitor->GetDefaults(), Fallbacks(1, 1, 5, 2));
        EXPECT_EQ(changed.count(), 1);
        DeliverIdle();
        EXPECT_EQ(changed.count(), 1) << "only a change waits for the idle notification";
        EXPECT_TRUE(ItemOf(pane.GetTree(), 5)->isExpanded());
    }
    // A pane destroyed while waiting leaves the notification.
    {
        GMOvChangePageBoxDefaults pane(visitor.get(), nullptr);
        EXPECT_EQ(Shape(pane.GetTree()), "Media(Art,Crop(Bleed(Trim)))");
        pane.GetTree()->setCurrentItem(ItemOf(pane.GetTree(), 2));
        EXPECT_TRUE(pane.IsWaitingForIdle());
    }
    // The pane above went out of scope while still waiting. A connection left behind would make
    // this delivery call into a destroyed object.
    DeliverIdle();

    // The record under its tags 2 to 5, without a version tag, read into a fresh action.
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    visitor->WriteSettings(record);
    const int32_t tags[] = {GOVChangePageBoxDefaults::kCropTag, GOVChangePageBoxDefaults::kArtTag,
                            GOVChangePageBoxDefaults::kTrimTag,
                            GOVChangePageBoxDefaults::kBleedTag};
    // In the order of the tags above: crop, art, trim, bleed.
    const int32_t expected[] = {1, 1, 5, 2};
    for (int32_t i = 0; i < 4; ++i) {
        // Starts at 0, which none of the expected values uses, so a read that leaves it untouched
        // fails the comparison too.
        int32_t value = 0;
        EXPECT_TRUE(record.ReadLong(tags[i], value)) << tags[i];
        EXPECT_EQ(value, expected[i]) << tags[i];
    }
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    ExpectFallbacks(read->GetDefaults(), Fallbacks(1, 1, 5, 2));
}

// A pane over an action of that id that is no box-default action shows the initial record and
// stores nothing.
TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, BoxTreeOverAnotherVisitor) {
    // The id matches but the type does not, so the pane cannot rely on the id alone to tell what
    // it was given.
    PaneTestVisitor visitor(GOVChangePageBoxDefaults::kVisitorID);
    GMOvChangePageBoxDefaults pane(&visitor, nullptr);
    EXPECT_EQ(Shape(pane.GetTree()), "Media(Crop(Art,Bleed,Trim))");
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    pane.GetTree()->setCurrentItem(ItemOf(pane.GetTree(), 3));
    DeliverIdle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(visitor.mWriteCount, 0);
}

// The two arrays run in parallel, and their index is also the one taken by GetRule, GetDecimals
// and GetMode. Each key names both the action's setting and the widget's object name, so a renamed
// setting must be changed on both sides.
const char* const kRoundingRuleKeys[] = {"TextSize_Rule", "LineWidth_Rule", "Coordinates_Rule"};
const char* const kRoundingDecimalsKeys[] = {"TextSize_Param1", "LineWidth_Param1",
                                             "Coordinates_Param1"};

TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, RoundingRulesShowTheActionsDefaults) {
    const auto visitor = Create<GOVChangeRoundingRules>(GOVChangeRoundingRules::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvChangeRoundingRules pane(visitor.get(), nullptr);
    EXPECT_EQ(panetest::FirstLabelText(&pane),
              QStringLiteral("Override the rounding rules for comparing:"));
    QStringList labels;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Override the rounding rules for comparing:", "Text size:",
                                   "Line weight:", "Coordinates:"}));
    auto* grid = qobject_cast<QGridLayout*>(pane.layout());
    ASSERT_NE(grid, nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* rule = pane.findChild<QComboBox*>(QString::fromLatin1(kRoundingRuleKeys[i]));
        auto* decimals =
            pane.findChild<GvvLineEditWithVariable*>(QString::fromLatin1(kRoundingDecimalsKeys[i]));
        ASSERT_EQ(rule, pane.GetRule(i));
        ASSERT_EQ(decimals, pane.GetDecimals(i));
        QStringList items;
        for (int k = 0; k < rule->count(); ++k)
            items << rule->itemText(k);
        EXPECT_EQ(items, (QStringList{"don't change", "restore default", "decimals"}));
        EXPECT_EQ(rule->currentIndex(), 0) << "every rule is kept";
        // The pane is never shown here, so isVisible would be false for every field. isHidden
        // tells whether the field itself was hidden explicitly.
        EXPECT_TRUE(decimals->isHidden());
        EXPECT_EQ(decimals->width(), 80);
        EXPECT_EQ(decimals->text(), QStringLiteral("0"));
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(rule), &row, &column, &rowSpan, &columnSpan);
        // Rules stand in rows 2, 4 and 6, with the rows between them used as spacers.
        EXPECT_EQ(row, 2 + 2 * i);
        EXPECT_EQ(column, 1);
        // A hidden widget takes no room in a layout. Without this minimum the rows below would
        // jump when the decimals field appears.
        EXPECT_GE(grid->rowMinimumHeight(row), decimals->sizeHint().height())
            << "the row keeps the hidden field's height";
        EXPECT_EQ(grid->rowMinimumHeight(row + 1), 5);
    }
    EXPECT_EQ(grid->rowMinimumHeight(1), 15);
    // Equals the field's fixed width, so showing or hiding it does not shift the columns either.
    EXPECT_EQ(grid->columnMinimumWidth(2), 80);
    EXPECT_EQ(grid->columnStretch(3), 1);
    // Row 7 is the spacer after the last rule and also takes the spare height, which keeps the
    // rules together at the top.
    EXPECT_EQ(grid->rowStretch(7), 1);
    EXPECT_EQ(grid->verticalSpacing(), 0);
}

// Stored rules: 0 shows the field, -2 and -1 hide it, anything else shows no item and no field.
TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, StoredRulesAndTheirFields) {
    // For known rules the popup index is the stored value plus 2: -2 gives 0, -1 gives 1 and 0
    // gives 2. Other values select nothing, which a combo box reports as index -1.
    const struct {
        int32_t rule;
        int index;
        bool field;
    } cases[] = {{-2, 0, false}, {-1, 1, false}, {0, 2, true}, {1, -1, false}, {5, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        PaneTestVisitor visitor(GOVChangeRoundingRules::kVisitorID);
        for (int32_t i = 0; i < 3; ++i) {
            // The middle rule alone varies while its neighbours stay at -2, so a field shown in
            // the wrong row is noticed.
            visitor.Declare(kRoundingRuleKeys[i], i == 1 ? c.rule : int32_t(-2));
            visitor.Declare(kRoundingDecimalsKeys[i], 3.0);
        }
        GMOvChangeRoundingRules pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetRule(1)->currentIndex(), c.index);
        EXPECT_EQ(pane.GetDecimals(1)->isHidden(), !c.field);
        EXPECT_TRUE(pane.GetDecimals(0)->isHidden());
        EXPECT_TRUE(pane.GetDecimals(2)->isHidden());
        EXPECT_EQ(pane.GetDecimals(1)->text(), QStringLiteral("3"));
        // Showing a record does not write to it, so an unknown rule such as 5 stays stored as it
        // was.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, DecimalsAreWholeNumbersUpTo99) {
    const auto visitor = Create<GOVChangeRoundingRules>(GOVChangeRoundingRules::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvChangeRoundingRules pane(visitor.get(), nullptr);
    const QValidator* validator = pane.GetDecimals(0)->validator();
    ASSERT_NE(validator, nullptr);
    // Only whole numbers from 0 to 99 are accepted; numbers beyond are mended to the nearer end.
    const struct {
        const char* text;
        bool acceptable;
        const char* mended;
    } cases[] = {{"0", true, "0"},   {"99", true, "99"},      {"100", false, "99"},
                 {"-1", false, "0"}, {"2.5", false, nullptr}, {"x", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        // validate takes the text and the cursor position by reference and may change both, hence
        // the local copies.
        int position = text.size();
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
        // A null entry marks input for which no particular repair is expected, so fixup is not
        // tried on it.
        if (c.mended) {
            validator->fixup(text);
            EXPECT_EQ(text, QString::fromLatin1(c.mended));
        }
    }
}

TEST_F(GMOvPageBoxDefaultsAndRoundingPanesTest, EachRuleWritesAndSurvivesTheRecord) {
    const auto visitor = Create<GOVChangeRoundingRules>(GOVChangeRoundingRules::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // A value other than the default 0, set before the pane exists, reveals a pane that resets the
    // decimals when the rule is switched.
    visitor->SetSetting(GBuffer("LineWidth_Param1"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<double>(4.0)));
    visitor->LoadSettings();
    {
        GMOvChangeRoundingRules pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Switching to decimals shows the field and keeps the stored decimals.
        pane.GetRule(1)->setCurrentIndex(2);
        EXPECT_FALSE(pane.GetDecimals(1)->isHidden());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "LineWidth_Rule"), 0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "LineWidth_Param1"), 4.0);
        pane.GetRule(0)->setCurrentIndex(1);
        EXPECT_TRUE(pane.GetDecimals(0)->isHidden());
        pane.GetRule(2)->setCurrentIndex(2);
        pane.GetDecimals(2)->setText(QStringLiteral("2"));
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "Coordinates_Param1"), 2.0);
        // Three popup changes and one text change, each reported separately and without waiting
        // for an idle notification.
        EXPECT_EQ(changed.count(), 4);
        // The action's own modes must follow the settings at once. Popup index 1 is stored as -1
        // and index 2 as 0.
        EXPECT_EQ(visitor->GetMode(0), -1);
        EXPECT_EQ(visitor->GetMode(1), 0);
        EXPECT_EQ(visitor->GetMode(2), 0);
        EXPECT_DOUBLE_EQ(visitor->GetParameter(2), 2.0);
    }
    // A second pane over the same action must show what the first one wrote, so the state has to
    // live in the action and not in the widgets.
    GMOvChangeRoundingRules rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetRule(0)->currentIndex(), 1);
    EXPECT_EQ(rebuilt.GetRule(1)->currentIndex(), 2);
    EXPECT_EQ(rebuilt.GetRule(2)->currentIndex(), 2);
    EXPECT_TRUE(rebuilt.GetDecimals(0)->isHidden());
    EXPECT_FALSE(rebuilt.GetDecimals(1)->isHidden());
    EXPECT_EQ(rebuilt.GetDecimals(2)->text(), QStringLiteral("2"));

    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    // Text size was set to restore its default and its decimals were never touched, so it reads -1
    // and 0. Line width keeps the 4 set at the start, and coordinates have the 2 typed into the
    // field.
    const int32_t rules[] = {-1, 0, 0};
    const double decimals[] = {0, 4, 2};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(SettingOf<int32_t>(*read, kRoundingRuleKeys[i]), rules[i]) << i;
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, kRoundingDecimalsKeys[i]), decimals[i]) << i;
    }
}

} // namespace gmovpageboxdefaultsandroundingpanestest
