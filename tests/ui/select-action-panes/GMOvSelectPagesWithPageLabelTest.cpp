// The label list of the page-label selection over its real visitor: the add-label row, editing in
// place, the Delete key, drops of the model's own payload (and the refusal of anything else), the
// payload's bounds, and the two areas each mode enables.
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDataStream>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectpageswithpagelabeltest {

using Model = GMOvSelectPagesWithPageLabel::LabelsListModel;
using Mode = GOVSelectPagesWithPageLabel::Mode;

const char* const kMimeType = "application/com.ostrivo.pagelabel.list";

class GMOvSelectPagesWithPageLabelTest : public panetest::LandedPaneTest {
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

    // A fresh selection whose list holds the labels, and its pane.
    void Open(const QStringList& labels, Mode mode = GOVSelectPagesWithPageLabel::kListMode) {
        mPane.reset();
        mVisitor = Create<GOVisitorBase>(GOVSelectPagesWithPageLabel::kVisitorID);
        ASSERT_NE(mVisitor, nullptr);
        mVisitor->SetSetting(GBuffer("List"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(
                                 GStringListFromQStringList(labels))));
        mVisitor->SetSetting(GBuffer("Mode"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<Mode>(mode)));
        // The action takes the values in, as reading a stored list makes it.
        mVisitor->LoadSettings();
        mPane.reset(qobject_cast<GMOvSelectPagesWithPageLabel*>(
            GMOvPaneFactory::Instance().CreateVisitorPane(mVisitor.get(), nullptr)));
        ASSERT_NE(mPane, nullptr);
        mModel = mPane->GetLabelsModel();
        mView = mPane->GetLabelsView();
        ASSERT_EQ(mView, mPane->findChild<QListView*>(QStringLiteral("List")));
    }

    QStringList Stored() const {
        return QStringListFromGStringList(SettingOf<GTable<GString>>(*mVisitor, "List"));
    }
    QStringList Shown() const {
        QStringList rows;
        for (int i = 0; i < mModel->rowCount(); ++i)
            rows << mModel->index(i).data().toString();
        return rows;
    }

    std::unique_ptr<GOVisitorBase> mVisitor;
    std::unique_ptr<GMOvSelectPagesWithPageLabel> mPane;
    Model* mModel = nullptr;
    QListView* mView = nullptr;
};

// The payload as another program writing Qt's stream format makes it.
QByteArray Payload(const QStringList& labels) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QString& label : labels)
        stream << label;
    return bytes;
}

QByteArray Raw(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

TEST_F(GMOvSelectPagesWithPageLabelTest, AnEmptyListShowsOnlyTheAddRow) {
    Open({});
    ASSERT_EQ(mModel->rowCount(), 1);
    const QModelIndex add = mModel->index(0);
    EXPECT_EQ(add.data(Qt::DisplayRole).toString(), QStringLiteral("add label"));
    EXPECT_TRUE(add.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(add.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_FALSE(add.data(Qt::EditRole).isValid()) << "its editor starts empty";
    EXPECT_EQ(mModel->rowCount(add), 0);
    EXPECT_FALSE(mModel->setData(add, QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(mModel->rowCount(), 1);
}

TEST_F(GMOvSelectPagesWithPageLabelTest, RowsAndTheirFlags) {
    Open({"i", "ii", "A-1"});
    EXPECT_EQ(Shown(), QStringList({"i", "ii", "A-1", "add label"}));
    const QModelIndex label = mModel->index(1);
    EXPECT_EQ(label.data(Qt::EditRole).toString(), QStringLiteral("ii"));
    EXPECT_FALSE(label.data(Qt::FontRole).isValid());
    const Qt::ItemFlags common = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    EXPECT_EQ(mModel->flags(label), common | Qt::ItemIsDragEnabled);
    EXPECT_EQ(mModel->flags(mModel->index(3)), common) << "the add row cannot be dragged";
    EXPECT_EQ(mModel->flags(QModelIndex()), Qt::ItemIsDropEnabled);
    EXPECT_EQ(mModel->mimeTypes(), QStringList(QString::fromLatin1(kMimeType)));
    EXPECT_EQ(mView->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(mView->dragDropMode(), QAbstractItemView::InternalMove);
    // The drag's payload: one string per index, in the index list's order.
    std::unique_ptr<QMimeData> data(mModel->mimeData({mModel->index(2), mModel->index(0)}));
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(kMimeType)));
    QByteArray bytes = data->data(QString::fromLatin1(kMimeType));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QString first, second;
    in >> first >> second;
    EXPECT_EQ(first, QStringLiteral("A-1"));
    EXPECT_EQ(second, QStringLiteral("i"));
    EXPECT_TRUE(in.atEnd());
}

// Editing in place: the add row's editor appends what it holds (an empty text an empty label), a
// label row takes its new text, an empty one included; each change is written.
TEST_F(GMOvSelectPagesWithPageLabelTest, EditingInPlace) {
    Open({"one"});
    mPane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mPane.get()));
    const struct {
        int row;
        const char* typed;
        QStringList stored;
    } steps[] = {
        {1, "two", {"one", "two"}},
        {2, "", {"one", "two", ""}},
        {0, "", {"", "two", ""}},
        {1, "Zwei ü", {"", "Zwei ü", ""}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        const QModelIndex index = mModel->index(step.row);
        mView->setCurrentIndex(index);
        mView->edit(index);
        auto* editor = mView->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(step.typed));
        QSignalSpy changed(mPane.get(), SIGNAL(VisitorChanged()));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor once the key press is handled.
        QApplication::processEvents();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(Stored(), step.stored);
        QStringList shown = step.stored;
        shown << QStringLiteral("add label");
        EXPECT_EQ(Shown(), shown);
        QApplication::processEvents();
    }
}

// The Delete key removes the current label only; on the add row or with no current row it does
// nothing and the key goes on; Backspace removes nothing.
TEST_F(GMOvSelectPagesWithPageLabelTest, DeleteRemovesTheCurrentLabelOnly) {
    const struct {
        int current; // -1: none
        int key;
        bool consumed;
        QStringList stored;
    } cases[] = {
        {1, Qt::Key_Delete, true, {"a", "c"}},
        {0, Qt::Key_Delete, true, {"b", "c"}},
        {3, Qt::Key_Delete, false, {"a", "b", "c"}},
        {-1, Qt::Key_Delete, false, {"a", "b", "c"}},
        {1, Qt::Key_Backspace, false, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.key);
        Open({"a", "b", "c"});
        if (c.current >= 0)
            mView->setCurrentIndex(mModel->index(c.current));
        else
            mView->setCurrentIndex(QModelIndex());
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        bool filtered = false;
        for (QObject* filter : mPane->children()) {
            if (filter != mModel && !filter->isWidgetType() && filter->eventFilter(mView, &press))
                filtered = true;
        }
        EXPECT_EQ(filtered, c.consumed);
        EXPECT_EQ(QStringListFromGStringList(mModel->GetLabels()), c.stored);
        const QStringList stored = c.consumed ? c.stored : QStringList({"a", "b", "c"});
        EXPECT_EQ(Stored(), stored);
    }
    // Through the view, as the user presses it.
    Open({"a", "b"});
    mPane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mPane.get()));
    mView->setFocus();
    mView->setCurrentIndex(mModel->index(0));
    QTest::keyClick(mView, Qt::Key_Delete);
    EXPECT_EQ(Stored(), QStringList({"b"}));
}

// Drops of the model's own payload insert at the drop row, never past the labels; a move then
// removes the source row as the view does. Anything else is refused without change.
TEST_F(GMOvSelectPagesWithPageLabelTest, DropsInsertBeforeTheAddRow) {
    const struct {
        const char* name;
        QByteArray payload;
        const char* format;
        Qt::DropAction action;
        int row;
        bool parentRow; // drop onto row 1 without a row of its own
        bool accepted;
        QStringList stored;
    } cases[] = {
        {"first", Payload({"x"}), kMimeType, Qt::CopyAction, 0, false, true, {"x", "a", "b"}},
        {"middle",
         Payload({"x", "y"}),
         kMimeType,
         Qt::CopyAction,
         1,
         false,
         true,
         {"a", "x", "y", "b"}},
        {"add row", Payload({"x"}), kMimeType, Qt::MoveAction, 2, false, true, {"a", "b", "x"}},
        {"below", Payload({"x"}), kMimeType, Qt::CopyAction, 9, false, true, {"a", "b", "x"}},
        {"no row", Payload({"x"}), kMimeType, Qt::CopyAction, -1, false, true, {"a", "b", "x"}},
        {"onto a row", Payload({"x"}), kMimeType, Qt::CopyAction, -1, true, true, {"a", "x", "b"}},
        {"empty label", Payload({""}), kMimeType, Qt::CopyAction, 0, false, true, {"", "a", "b"}},
        {"ignore", Payload({"x"}), kMimeType, Qt::IgnoreAction, 0, false, true, {"a", "b"}},
        {"foreign", Payload({"x"}), "text/plain", Qt::CopyAction, 0, false, false, {"a", "b"}},
        {"odd length",
         Raw({0, 0, 0, 3, 0, 'x', 0}),
         kMimeType,
         Qt::CopyAction,
         0,
         false,
         false,
         {"a", "b"}},
        {"cut short",
         Raw({0, 0, 0, 8, 0, 'x'}),
         kMimeType,
         Qt::CopyAction,
         0,
         false,
         false,
         {"a", "b"}},
        {"cut length",
         Payload({"x"}) + Raw({0, 0}),
         kMimeType,
         Qt::CopyAction,
         0,
         false,
         false,
         {"a", "b"}},
        {"huge length",
         Raw({0x7f, 0xff, 0xff, 0xfe, 0, 'x'}),
         kMimeType,
         Qt::CopyAction,
         0,
         false,
         false,
         {"a", "b"}},
        {"too long",
         Payload({QString(Model::kMaxLabelLength + 1, QLatin1Char('L'))}),
         kMimeType,
         Qt::CopyAction,
         0,
         false,
         false,
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({"a", "b"});
        QMimeData data;
        data.setData(QString::fromLatin1(c.format), c.payload);
        const QModelIndex parent = c.parentRow ? mModel->index(1) : QModelIndex();
        EXPECT_EQ(mModel->dropMimeData(&data, c.action, c.row, 0, parent), c.accepted);
        EXPECT_EQ(QStringListFromGStringList(mModel->GetLabels()), c.stored);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Shown().last(), QStringLiteral("add label"));
    }
}

// A row dragged down and up, as the view moves its own rows: the drop, then the source's removal.
TEST_F(GMOvSelectPagesWithPageLabelTest, InternalMoveReorders) {
    const struct {
        int from;
        int to;
        QStringList stored;
    } cases[] = {{0, 3, {"b", "c", "a"}}, {2, 0, {"c", "a", "b"}}, {0, 2, {"b", "a", "c"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.to);
        Open({"a", "b", "c"});
        std::unique_ptr<QMimeData> data(mModel->mimeData({mModel->index(c.from)}));
        ASSERT_TRUE(mModel->dropMimeData(data.get(), Qt::MoveAction, c.to, 0, QModelIndex()));
        const int source = c.to <= c.from ? c.from + 1 : c.from;
        ASSERT_TRUE(mModel->removeRows(source, 1));
        EXPECT_EQ(Stored(), c.stored);
    }
    Open({"a"});
    EXPECT_FALSE(mModel->removeRows(1, 1)) << "the add row is no label";
    EXPECT_FALSE(mModel->removeRows(5, 1));
}

// The payload's reader: what Qt's stream writes reads back, null strings as empty labels; a
// payload past its bounds or cut short reads as nothing.
TEST_F(GMOvSelectPagesWithPageLabelTest, PayloadBounds) {
    QStringList many;
    for (int i = 0; i < Model::kMaxDroppedLabels; ++i)
        many << QString::number(i);
    QStringList tooMany = many;
    tooMany << QStringLiteral("one more");
    const struct {
        const char* name;
        QByteArray payload;
        bool ok;
        int count;
    } cases[] = {
        {"empty", QByteArray(), true, 0},
        {"three", Payload({"a", "", "Ü-7"}), true, 3},
        {"null string", Payload({QString()}), true, 1},
        {"longest label", Payload({QString(Model::kMaxLabelLength, QLatin1Char('x'))}), true, 1},
        {"most labels", Payload(many), true, Model::kMaxDroppedLabels},
        {"too many labels", Payload(tooMany), false, 0},
        {"three bytes", Raw({0, 0, 0}), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList labels = {"left over"};
        EXPECT_EQ(Model::DecodeLabels(c.payload, labels), c.ok);
        EXPECT_EQ(labels.size(), c.count);
    }
    QStringList labels;
    ASSERT_TRUE(Model::DecodeLabels(Payload({"a", "", "Ü-7"}), labels));
    EXPECT_EQ(labels, QStringList({"a", "", "Ü-7"}));
    EXPECT_EQ(Model::EncodeLabels(labels), Payload(labels));
}

// Each mode enables its own area as a whole; a field of the properties follows its switch again
// once its area is back.
TEST_F(GMOvSelectPagesWithPageLabelTest, EachModeEnablesItsArea) {
    Open({"a"}, GOVSelectPagesWithPageLabel::kListMode);
    auto* listArea = mPane->findChild<QWidget*>(QStringLiteral("ListArea"));
    auto* properties = mPane->findChild<QWidget*>(QStringLiteral("PropertiesArea"));
    auto* listMode = mPane->findChild<QRadioButton*>(QStringLiteral("Mode#0"));
    auto* propertiesMode = mPane->findChild<QRadioButton*>(QStringLiteral("Mode#1"));
    ASSERT_TRUE(listArea && properties && listMode && propertiesMode);
    EXPECT_EQ(listMode->text(), QStringLiteral("Select pages with a page label in the list:"));
    EXPECT_TRUE(listMode->isChecked());
    EXPECT_TRUE(listArea->isEnabled());
    EXPECT_FALSE(properties->isEnabled());
    auto* styleActive = mPane->findChild<QAbstractButton*>(QStringLiteral("NumberStyleActive"));
    auto* style = mPane->findChild<QComboBox*>(QStringLiteral("NumberStyle"));
    ASSERT_TRUE(styleActive && style);
    EXPECT_FALSE(style->isEnabled());
    styleActive->setChecked(true);
    propertiesMode->click();
    EXPECT_EQ(SettingOf<Mode>(*mVisitor, "Mode"), GOVSelectPagesWithPageLabel::kComponentMode);
    EXPECT_FALSE(listArea->isEnabled());
    EXPECT_TRUE(properties->isEnabled());
    EXPECT_TRUE(style->isEnabled()) << "the style follows its switch";
    styleActive->setChecked(false);
    EXPECT_FALSE(style->isEnabled());
    listMode->click();
    EXPECT_EQ(SettingOf<Mode>(*mVisitor, "Mode"), GOVSelectPagesWithPageLabel::kListMode);
    EXPECT_TRUE(listArea->isEnabled());
    EXPECT_FALSE(properties->isEnabled());

    // A mode no button stands for checks none; a style outside 0 to 5 selects no item.
    mVisitor = Create<GOVisitorBase>(GOVSelectPagesWithPageLabel::kVisitorID);
    mVisitor->SetSetting(GBuffer("Mode"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<Mode>(Mode(7))));
    mVisitor->SetSetting(GBuffer("NumberStyle"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<GOPageLabel::NumberStyle>(
                             GOPageLabel::NumberStyle(6))));
    mVisitor->LoadSettings();
    std::unique_ptr<GMOvActionPane> pane(
        GMOvPaneFactory::Instance().CreateVisitorPane(mVisitor.get(), nullptr));
    EXPECT_FALSE(pane->findChild<QRadioButton*>(QStringLiteral("Mode#0"))->isChecked());
    EXPECT_FALSE(pane->findChild<QRadioButton*>(QStringLiteral("Mode#1"))->isChecked());
    auto* combo = pane->findChild<QComboBox*>(QStringLiteral("NumberStyle"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(5), QStringLiteral("Letter lowercase (a, b, c, ...)"));
}

} // namespace gmovselectpageswithpagelabeltest
