// A run's variables resolved through the overview window: a page-count check bound to a variable
// the applied set lacks is asked for, typed, resolved into the list, saved and read back.
#include "ui/actionlisteditor/GmvVariablesOverviewPane.h"
#include "ui/actionlisteditor/GmvVariablesOverviewWindow.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVariableEngine.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/text/GName.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/variableviews/AppliedSetFixture.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace {

const GName kNumberKey("NumOfPages");

// The number and whether it is still bound, of every page-count check of the list.
std::string Checks(const GmActionList& list) {
    // CreateVisitors builds new visitor objects from what the list holds, so the result reflects
    // the stored state and not the objects the test wrote. They belong to this function, which
    // deletes them one by one.
    GTable<GOVisitorBase*> visitors;
    CreateVisitors(list, visitors);
    std::string out;
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        if (auto* check = dynamic_cast<GOVCheckNumPages*>(visitors[i])) {
            out += std::to_string(check->GetNumber());
            // Entries follow each other without a separator: a list with one check of 12 pages,
            // bound, gives exactly "12 bound", and a second check or none would change the
            // compared text.
            out += check->GetVariableBindings().Find(kNumberKey) ? " bound" : " unbound";
        }
        // The delete stands outside the type test so that visitors of other kinds are freed as
        // well.
        delete visitors[i];
    }
    return out;
}

} // namespace

TEST(GmvVariablesOverviewEndToEndTest, MissingPageCountIsTypedResolvedAndSaved) {
    uitest::UseMemoryPreferencesWhereMissing();
    // Installed before the library starts, because startup registers the families installed by
    // then.
    GOVInstallDocumentVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    {
        scratch::ScratchFolder folder;
        // The applied set has no "pages".
        const variableviewstest::AppliedSetFixture applied;
        GmvVariablesOverviewWindow::tCallbacks callbacks;
        GmtVariableEngine::SetCallbacks(&callbacks);

        GmAcquiredActionList copy;
        ASSERT_NE(copy.GetActionList(), nullptr);
        {
            GmtVisitorNode root;
            auto* check = new GOVCheckNumPages(0, 12);
            const GString name("pages");
            // Binding leaves the number 12 in place beside the variable name, which is why the
            // list reads "12 bound" before the run.
            check->GetVariableBindings().Rebind(kNumberKey, &name);
            root.AppendChild(check);
            WriteVisitorTree(root, *copy.GetActionList());
            GmtVisitorNode::DeleteTree(root);
        }
        ASSERT_EQ(Checks(*copy.GetActionList()), "12 bound");

        bool asked = false;
        // The driver has to exist before the engine runs, because the window opens inside
        // ResolveActionList and this lambda is what answers it.
        uitest::ModalDriver<GmvVariablesOverviewWindow> driver([&](GmvVariablesOverviewWindow* w) {
            // Without this flag a run that never opened the window would skip the expectations
            // below unnoticed.
            asked = true;
            auto* form = qobject_cast<QFormLayout*>(w->GetPane()->layout());
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->rowCount(), 1);
            auto* label = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
            auto* pane = qobject_cast<GvvVariableResultPane*>(
                form->itemAt(0, QFormLayout::FieldRole)->widget());
            ASSERT_NE(label, nullptr);
            ASSERT_NE(pane, nullptr);
            QPushButton* ok = w->GetButtons()->button(QDialogButtonBox::Ok);
            EXPECT_EQ(label->text(), QStringLiteral("pages"));
            EXPECT_EQ(label->styleSheet(), QStringLiteral("QLabel { color : red; }"));
            EXPECT_FALSE(ok->isEnabled());
            auto* line = qobject_cast<QLineEdit*>(pane->GetEditor());
            ASSERT_NE(line, nullptr);
            // The expectations after this run without a return to the event loop, so the mark and
            // the button must follow within the setText call itself.
            line->setText(QStringLiteral("5"));
            EXPECT_NE(label->styleSheet(), QStringLiteral("QLabel { color : red; }"));
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
        GmtVariableEngine engine(true);
        EXPECT_EQ(engine.ResolveActionList(*copy.GetActionList()), GmtVariableEngine::kResolved);
        EXPECT_TRUE(asked);
        // Resolving changes the list itself: the typed 5 replaces 12 and the binding is dropped,
        // so the saved action no longer depends on a variable.
        EXPECT_EQ(Checks(*copy.GetActionList()), "5 unbound");

        // Saved and read back as it was left; qpdf reads the file as sound.
        const std::string path = folder.Path("Pages.oal");
        copy.SetSourcePath(vvtest::PathOf(path));
        ASSERT_TRUE(copy.Commit());
        GmAcquiredActionList reopened{vvtest::PathOf(path)};
        ASSERT_TRUE(reopened.IsValid());
        EXPECT_EQ(Checks(*reopened.GetActionList()), "5 unbound");
        int status = 0;
        // The quotes keep a path with spaces one argument, and the redirection adds the error
        // stream to the text printed on failure.
        const std::string check = vvtest::RunCommand("qpdf --check '" + path + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << check;

        // The engine was given the address of a local of this block, so it is cleared while that
        // object still lives.
        GmtVariableEngine::SetCallbacks(nullptr);
    }
    // Shutdown undoes the setup in reverse, after the inner block has destroyed the lists and the
    // engine.
    GOVLibraryShutdown();
    GOVRemoveDocumentVisitors();
}
