// A pane's length field bound to a variable of a saved variable set through its "[ ]" button,
// the way a user does it in the editor: readable names only, the name shown in the field, the
// binding announced to the pane, and the pane's switch taking the binding away and back.
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include "tests/TestTools.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/variableviews/AppliedSetFixture.h"
#include "tests/ui/variableviews/RecordingPane.h"
#include "tests/ui/variableviews/SwitchesGuard.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvSelectVariableWindow.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <string>

namespace {

// The readable name of a variable as xmllint reads it from the saved file.
QString StoredReadableName(const std::string& path, const char* variable) {
    const std::string command =
        "xmllint --xpath \"string(//*[local-name()='Variable'][*[local-name()='Name']='" +
        std::string(variable) + "']/*[local-name()='UserReadableName'])\" '" + path + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[256];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        ::pclose(pipe);
    }
    return QString::fromStdString(out).trimmed();
}

} // namespace

using variableviewstest::AppliedSetFixture;
using variableviewstest::RecordingPane;
using variableviewstest::SwitchesGuard;

TEST(VariableBindingEndToEndTest, LengthFieldBoundToASavedSetsVariable) {
    QZV_NEED_TOOLS("xmllint");
    GvvRegisterTexts();
    AppliedSetFixture applied;
    // What the window must list is what the file holds, as an independent reader sees it.
    QStringList stored;
    for (const char* variable : {"alpha", "bleed", "margin"})
        stored.append(StoredReadableName(applied.Path(), variable));
    ASSERT_EQ(stored[1], QStringLiteral("Bleed"));
    SwitchesGuard editorSwitches(false, false);

    RecordingPane pane(true);
    auto* field = new GvvUnitSpinBoxWithVariable(&pane);
    field->setGeometry(10, 10, 200, 24);
    field->setValue(8.5);
    GvvLineEditWithVariable* edit = field->GetLineEditWithVariable();
    ASSERT_EQ(field->findChild<GvvLineEditWithVariable*>(), edit);
    EXPECT_EQ(edit->GetResultType(), 1);
    edit->SetEnabler(&pane);
    pane.Bind(edit);
    pane.resize(300, 60);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    const QString number = edit->displayText();
    ASSERT_FALSE(number.isEmpty());
    ASSERT_TRUE(edit->GetSetVariableButton()->isVisible());

    QStringList listed;
    {
        uitest::ModalDriver<GvvSelectVariableWindow> driver([&](GvvSelectVariableWindow* window) {
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("mVariablesTree"));
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                listed.append(tree->topLevelItem(i)->text(1));
            QTreeWidgetItem* bleed =
                tree->findItems(QStringLiteral("Bleed"), Qt::MatchExactly, 1).value(0);
            ASSERT_NE(bleed, nullptr);
            const QPoint at = tree->visualItemRect(bleed).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            if (window->isVisible())
                window->reject();
        });
        QTest::mouseClick(edit->GetSetVariableButton(), Qt::LeftButton);
    }
    // The Length variables and the Variant one, by readable name, ordered by variable name.
    EXPECT_EQ(listed, stored);
    EXPECT_EQ(pane.mAnnounced, QStringList{"bleed"});
    EXPECT_EQ(edit->GetVariableId(), QStringLiteral("bleed"));
    EXPECT_EQ(edit->GetNameButton()->text(), QStringLiteral("[Bleed]"));
    EXPECT_TRUE(edit->GetNameButton()->isVisible());
    EXPECT_EQ(edit->displayText(), QString());
    // Neither the field nor its line edit takes the focus, or keys would change a hidden number.
    const Qt::FocusPolicy unbound = GvvUnitSpinBoxWithVariable().focusPolicy();
    EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);

    pane.SetEnabled(false);
    EXPECT_EQ(field->focusPolicy(), unbound);
    EXPECT_EQ(pane.mAnnounced, (QStringList{"bleed", ""}));
    EXPECT_EQ(edit->displayText(), number);
    EXPECT_FALSE(edit->GetNameButton()->isVisible());
    EXPECT_FALSE(edit->GetSetVariableButton()->isVisible());

    pane.SetEnabled(true);
    EXPECT_EQ(pane.mAnnounced, (QStringList{"bleed", "", "bleed"}));
    EXPECT_EQ(edit->GetNameButton()->text(), QStringLiteral("[Bleed]"));
    EXPECT_EQ(edit->displayText(), QString());
    EXPECT_DOUBLE_EQ(field->value(), 8.5);
}
