// The "Manage..." button: which commands its menu lists for a flags word, how the New and
// Import/Export groups become submenus, and which entries the selection greys out.
#include "ui/filemanagerviews/GfmvFileManageButton.h"

#include "filemanager/GfmtSelection.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <string>
#include <vector>

using namespace gfmtest;
using namespace viewstest;

namespace {

// "-" for a separator, "Title>" before a submenu's entries and "<" after them.
std::vector<std::string> Outline(const QMenu& menu) {
    std::vector<std::string> out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out.push_back("-");
        } else if (action->menu()) {
            out.push_back(action->text().toStdString() + ">");
            const std::vector<std::string> inner = Outline(*action->menu());
            out.insert(out.end(), inner.begin(), inner.end());
            out.push_back("<");
        } else {
            out.push_back(action->text().toStdString());
        }
    }
    return out;
}

} // namespace

TEST(GfmvFileManageButtonTest, MenuOutlineByFlags) {
    struct Case {
        const char* name;
        int32_t flags;
        std::vector<std::string> outline;
    };
    const Case cases[] = {
        {"properties and refresh", 0x40004, {"Show Properties...", "-", "-", "Refresh"}},
        {"all commands (no favourites folder)",
         -1,
         {"Edit...",
          "Rename",
          "Show Properties...",
          "-",
          "Move Up",
          "Move Down",
          "-",
          "Duplicate",
          "New>",
          "New...",
          "New From...",
          "New From Selected",
          "New from File...",
          "New Group...",
          "New Database...",
          "<",
          "Remove...",
          "Import/Export>",
          "Import...",
          "Import Group...",
          "Export...",
          "Export Group...",
          "<",
          "Refresh"}},
        {"one of each group stays in the menu",
         0x800 | 0x10000,
         {"-", "-", "New Group...", "Export..."}},
        {"two of a group make its submenu",
         0x80 | 0x100 | 0x4000,
         {"-", "-", "New>", "New...", "New From...", "<", "Import..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewsTestSet fixture;
        GfmvFileManageButton button(QIcon(), &fixture.Set(), c.flags, nullptr);
        EXPECT_EQ(Outline(*button.GetMenu()), c.outline);
        for (QAction* action : button.GetMenu()->actions()) {
            if (!action->isSeparator() && !action->menu()) {
                EXPECT_EQ(action->text().toStdString(),
                          button.GetCommandAction(action->data().toInt())->text().toStdString());
            }
        }
    }
}

TEST(GfmvFileManageButtonTest, LooksLikeAToolButton) {
    ViewsTestSet fixture;
    GfmvFileManageButton button(QIcon(), &fixture.Set(), -1, nullptr);
    EXPECT_EQ(button.size(), QSize(28, 22));
    EXPECT_EQ(button.toolTip().toStdString(), "Manage...");
    EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button.menu(), button.GetMenu());
}

TEST(GfmvFileManageButtonTest, SelectionDecidesWhatIsGreyedOut) {
    ViewsTestSet fixture;
    const std::string doc = fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    GfmvFileManageButton button(QIcon(), &set, -1, nullptr);

    struct Case {
        int32_t command;
        bool withoutSelection;
        bool withFile;
    };
    const Case cases[] = {
        {GfmvFileDatabaseToolClient::kEdit, false, true},
        {GfmvFileDatabaseToolClient::kRename, false, true},
        {GfmvFileDatabaseToolClient::kRemove, false, true},
        {GfmvFileDatabaseToolClient::kExport, false, true},
        {GfmvFileDatabaseToolClient::kRefresh, true, true},
    };
    ASSERT_TRUE(set.GetSelection()->Clear() || set.GetSelection()->GetCount() == 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(button.GetCommandAction(c.command)->isEnabled(), c.withoutSelection);
    }
    // The button follows the selection tool while attached.
    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(doc)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(button.GetCommandAction(c.command)->isEnabled(), c.withFile);
    }
    // Detached, it does not.
    button.Detach();
    ASSERT_TRUE(set.GetSelection()->Clear());
    EXPECT_TRUE(button.GetCommandAction(GfmvFileDatabaseToolClient::kEdit)->isEnabled());
    button.Attach();
    EXPECT_FALSE(button.GetCommandAction(GfmvFileDatabaseToolClient::kEdit)->isEnabled());
}
