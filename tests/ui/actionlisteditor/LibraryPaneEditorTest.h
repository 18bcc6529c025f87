#pragma once

// The editor round trip of an action's pane: the action added from the library to a one-action
// list, its pane changed, the list confirmed, saved and reopened; and the saved action's keyed
// settings as its pane sees them. The conformance family is installed besides the editor's.

#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace windowtest {

// The saved action's keyed setting as its pane would see it; T must be its type.
template <typename T>
T StoredSetting(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

// The pane's widget of that object name.
template <class W>
W* PaneChild(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// One row of an editor round-trip table: the action, the class of its pane, the change made in
// the pane and the check of the saved action.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::function<void(GMOvVisitorPane*)> change;
    std::function<void(const GOVisitorBase&)> check;
};

// Changes made in a pane: the button of that name clicked, the length field set to points, the
// item of that index chosen in the combo box (which must show another one).
inline std::function<void(GMOvVisitorPane*)> ClickButton(const char* key) {
    return [key](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, key);
        ASSERT_NE(button, nullptr) << key;
        button->click();
    };
}

inline std::function<void(GMOvVisitorPane*)> SetLength(const char* key, double points) {
    return [key, points](GMOvVisitorPane* pane) {
        auto* field = PaneChild<GvvUnitSpinBoxWithVariable>(pane, key);
        ASSERT_NE(field, nullptr) << key;
        field->setValue(points);
    };
}

inline std::function<void(GMOvVisitorPane*)> ChooseItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr) << key;
        ASSERT_NE(combo->currentIndex(), index) << key;
        combo->setCurrentIndex(index);
    };
}

// Checks of the saved action's setting of that key.
inline std::function<void(const GOVisitorBase&)> StoredFlag(const char* key, bool wanted) {
    return [key, wanted](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<bool>(saved, key), wanted) << key;
    };
}

inline std::function<void(const GOVisitorBase&)> StoredPoints(const char* key, double wanted) {
    return [key, wanted](const GOVisitorBase& saved) {
        EXPECT_NEAR(StoredSetting<double>(saved, key), wanted, 1e-9) << key;
    };
}

inline std::function<void(const GOVisitorBase&)> StoredLong(const char* key, int32_t wanted) {
    return [key, wanted](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, key), wanted) << key;
    };
}

class LibraryPaneEditorTest : public EditorWindowTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallConformanceVisitors();
        EditorWindowTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        EditorWindowTest::TearDownTestSuite();
        GOVRemoveConformanceVisitors();
    }

protected:
    // Adds the action from the library to a one-action list, changes its pane, confirms and
    // saves the list, and reopens it: the reopened action, of the id savedId where the change
    // turns the action into another one (0: the id added).
    std::unique_ptr<GOVisitorBase>
    AddConfigureAndReopen(int32_t id, const char* paneClass,
                          const std::function<void(GMOvVisitorPane*)>& change,
                          int32_t savedId = 0) {
        return ConfigureAndReopen(id, 0, paneClass, change, savedId);
    }

    // The same round trip for an action the library offers no row of, only that of the action
    // listedUnder: it comes into the list with the stored file, after the line-width fix, and is
    // chosen there (savedId as above).
    std::unique_ptr<GOVisitorBase>
    ChooseConfigureAndReopen(int32_t id, int32_t listedUnder, const char* paneClass,
                             const std::function<void(GMOvVisitorPane*)>& change,
                             int32_t savedId = 0) {
        return ConfigureAndReopen(id, listedUnder, paneClass, change, savedId ? savedId : id);
    }

    // Every case added from the library, changed in its pane, saved, reopened and checked.
    void ExpectRoundTrips(const std::vector<PaneCase>& cases) {
        for (const PaneCase& c : cases) {
            SCOPED_TRACE(c.id);
            const std::unique_ptr<GOVisitorBase> saved =
                AddConfigureAndReopen(c.id, c.paneClass, c.change);
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(saved->GetID(), c.id);
            c.check(*saved);
        }
    }

    // Whether the editor's library offers a row of the action (of actions of one name it offers
    // one).
    bool LibraryOffers(int32_t id) {
        const std::string path = mFolder.Path("offers.oal");
        WriteListFile(path, "Scratch", "One fix", {new GOVChangeLineWidth(0.5)});
        OpenFile(path);
        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        EXPECT_NE(library, nullptr);
        bool offered = false;
        if (library) {
            library->expandAll();
            offered = uitest::FindLibraryAction(library, id).isValid();
        }
        mWindow.reset();
        return offered;
    }

    scratch::ScratchFolder mFolder;

private:
    std::unique_ptr<GOVisitorBase>
    ConfigureAndReopen(int32_t id, int32_t listedUnder, const char* paneClass,
                       const std::function<void(GMOvVisitorPane*)>& change, int32_t savedId) {
        if (savedId == 0)
            savedId = id;
        const std::string path = mFolder.Path(std::to_string(id) + ".oal");
        const std::string tree = "#1010 #" + std::to_string(id);
        GOVisitorBase* listed = listedUnder != 0 ? CreateVisitor(id) : nullptr;
        if (listedUnder != 0) {
            EXPECT_NE(listed, nullptr);
            if (!listed)
                return nullptr;
        }
        std::vector<GOVisitorBase*> stored = {new GOVChangeLineWidth(0.5)};
        if (listed)
            stored.push_back(listed);
        WriteListFile(path, "Scratch", "One fix", stored);
        OpenFile(path);
        mWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        EXPECT_NE(library, nullptr);
        if (!library)
            return nullptr;
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, id);
        if (listedUnder != 0) {
            EXPECT_FALSE(row.isValid());
            EXPECT_TRUE(uitest::FindLibraryAction(library, listedUnder).isValid());
            Select({At({1})});
        } else {
            EXPECT_TRUE(row.isValid()) << "the library offers no action " << id;
            if (!row.isValid())
                return nullptr;
            library->scrollTo(row);
            library->setCurrentIndex(row);
            emit library->doubleClicked(row);
        }
        EXPECT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        EXPECT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer ? outer->GetVisitorPane() : nullptr;
        EXPECT_NE(pane, nullptr);
        if (!pane)
            return nullptr;
        EXPECT_STREQ(pane->metaObject()->className(), paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        change(pane);

        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        EXPECT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(Describe(reopened.GetRoot()), "#1010 #" + std::to_string(savedId));
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        EXPECT_NE(saved, nullptr);
        if (!saved)
            return nullptr;
        EXPECT_EQ(saved->GetID(), savedId);
        return std::unique_ptr<GOVisitorBase>(saved->Clone());
    }
};

} // namespace windowtest
