/*
 * Checks that the editing pane of a cosmetic group shows the group's name and comment and writes
 * edits straight into its visitor. A pane is built over a visitor, its fields are changed, and the
 * result is read through the setting key, the visitor's getters, a second pane and the copy that
 * ReadBack returns. PaneTestVisitor takes the place of the real visitor where a test needs
 * settings of a chosen type, a variable binding or a count of writes. The visitor is declared
 * before its pane in each test, so it outlives the pane that writes to it.
 */
#include "ui/select-action-panes/GMOvCosmeticGroupView.h"

#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <QLabel>
#include <QSignalSpy>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

class GMOvCosmeticGroupViewTest : public panetest::LandedPaneTest {};

QString MOvCosmeticGroupViewText(const GString& text) {
    return QStringFromGString(text);
}

TEST_F(GMOvCosmeticGroupViewTest, BuildShowsTheGroupAndWritesNothing) {
    const auto visitor = Create<GOVCosmeticGroup>(GOVCosmeticGroup::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCosmeticGroupView pane(visitor.get(), nullptr);
    auto* name = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("Name"));
    auto* comment = pane.findChild<GQUITextEdit*>(QStringLiteral("Comment"));
    ASSERT_EQ(name, pane.GetNameField());
    ASSERT_EQ(comment, pane.GetCommentField());
    EXPECT_EQ(name->text(), MOvCosmeticGroupViewText(visitor->GetGroupName()));
    EXPECT_FALSE(name->text().isEmpty()) << "a new group has the default name";
    EXPECT_EQ(comment->toPlainText(), MOvCosmeticGroupViewText(visitor->GetComment()));
    QStringList labels;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Name for Group of Actions:", "Comment:"}));
}

// Whatever the pane's variables switch says, the name never offers a variable.
TEST_F(GMOvCosmeticGroupViewTest, TheNameIsNeverBoundToAVariable) {
    const struct {
        const char* name;
        bool switchOnAtBuild;
    } cases[] = {{"switch off", false}, {"switch on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestVisitor visitor(GOVCosmeticGroup::kVisitorID);
        visitor.Declare("Name", GString("Prepare"));
        visitor.Declare("Comment", GString(""));
        // A variable bound to the other field is enough to open the pane with its switch on: once
        // Comment is bound to Customer, IsEnabled() is true before SetEnabled is called.
        if (c.switchOnAtBuild) {
            const GString bound("Customer");
            visitor.GetVariableBindings().Rebind(GName("Comment"), &bound);
        }
        GMOvCosmeticGroupView pane(&visitor, nullptr);
        GvvLineEditWithVariable* name = pane.GetNameField();
        EXPECT_EQ(pane.IsEnabled(), c.switchOnAtBuild);
        EXPECT_EQ(name->GetEnabler(), nullptr);
        // The pane is not shown here, so isVisible() would be false for any child; isHidden()
        // still tells whether the button itself was hidden.
        EXPECT_TRUE(name->GetSetVariableButton()->isHidden());
        pane.SetEnabled(true);
        EXPECT_TRUE(name->GetSetVariableButton()->isHidden());
        EXPECT_TRUE(name->GetVariableId().isEmpty());
        EXPECT_EQ(visitor.mWriteCount, 0);
        // Turning the switch on neither adds nor drops a binding: the set stays empty in the first
        // case and keeps the one for Comment in the second.
        EXPECT_EQ(visitor.GetVariableBindings().IsEmpty(), !c.switchOnAtBuild);
    }
}

TEST_F(GMOvCosmeticGroupViewTest, EachFieldWritesTheGroupAndSurvivesTheRecord) {
    const auto visitor = Create<GOVCosmeticGroup>(GOVCosmeticGroup::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvCosmeticGroupView pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetNameField()->setText(QStringLiteral("Trim marks"));
        EXPECT_EQ(MOvCosmeticGroupViewText(SettingOf<GString>(*visitor, "Name")), QStringLiteral("Trim marks"));
        EXPECT_EQ(MOvCosmeticGroupViewText(visitor->GetGroupName()), QStringLiteral("Trim marks"));
        pane.GetCommentField()->setPlainText(QStringLiteral("Before\nimposing"));
        EXPECT_EQ(MOvCosmeticGroupViewText(visitor->GetComment()), QStringLiteral("Before\nimposing"));
        // One signal per edited field is the minimum; the count is a lower bound, so a field may
        // report an edit more than once.
        EXPECT_GE(changed.count(), 2);
    }
    // The first pane is gone by now, so these texts can only come from the visitor.
    GMOvCosmeticGroupView rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetNameField()->text(), QStringLiteral("Trim marks"));
    EXPECT_EQ(rebuilt.GetCommentField()->toPlainText(), QStringLiteral("Before\nimposing"));

    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(MOvCosmeticGroupViewText(read->GetGroupName()), QStringLiteral("Trim marks"));
    EXPECT_EQ(MOvCosmeticGroupViewText(read->GetComment()), QStringLiteral("Before\nimposing"));

    PaneTestVisitor wrong(GOVCosmeticGroup::kVisitorID);
    wrong.Declare("Name", GString("Group"));
    // Name holds text as it should, which leaves the number under Comment as the mistyped setting.
    wrong.Declare("Comment", int32_t(4));
    EXPECT_THROW(GMOvCosmeticGroupView(&wrong, nullptr), GSimpleException);
}

} // namespace
