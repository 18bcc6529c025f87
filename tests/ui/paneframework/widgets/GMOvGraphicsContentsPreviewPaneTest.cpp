#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/GovRenderedPreview.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"
#include "visitors/services/GOGraphicsContents.h"

#include <QFrame>
#include <QLayout>
#include <QWidget>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovgraphicscontentspreviewpanetest {

class GMOvGraphicsContentsPreviewPaneTest : public panetest::PaneModuleTest {};

// A preview that observes the contents it shows, as a rendering preview does, and notes when
// contents die while it still shows them.
class TestPreview : public QWidget, public GovRenderedPreview, public GObserverT<> {
public:
    explicit TestPreview(QWidget* parent) : QWidget(parent) {}
    ~TestPreview() override {
        ++sDestroyed;
        // A real preview stops observing what it shows; reaching deleted contents here is what
        // AddressSanitizer reports.
        if (mContents)
            mContents->Detach(this);
    }
    void SetRenderingContents(GORenderingContents* contents) override {
        if (mContents)
            mContents->Detach(this);
        mContents = contents;
        if (mContents)
            mContents->Attach(this, 0);
        ++sAttachCalls;
    }
    GORenderingContents* GetRenderingContents() const override { return mContents; }
    void Update(Subject* subject, int32_t hint) override {
        static_cast<void>(subject);
        if (hint == GORenderingContents::kContentsDestroyed) {
            ++sDiedWhileShown;
            mContents = nullptr;
        }
    }

    GORenderingContents* mContents = nullptr;
    static int sDestroyed;
    static int sAttachCalls;
    static int sDiedWhileShown;
};
int TestPreview::sDestroyed = 0;
int TestPreview::sAttachCalls = 0;
int TestPreview::sDiedWhileShown = 0;

class RenderingFactory : public GovRenderedPaneFactory {
public:
    bool IsAvailable() override { return true; }
    QWidget* CreatePane(QWidget* parent) override { return new TestPreview(parent); }
};

// Installs a factory for the test; afterwards the editor's nil factory is installed where a
// factory was before, and none where none was, so the tests that run next find what they began
// with.
class ScopedFactory {
public:
    explicit ScopedFactory(GovRenderedPaneFactory* factory)
        : mHadFactory(GovRenderedPaneFactory::GetNilFactory() != nullptr) {
        GovRenderedPaneFactory::SetFactory(factory);
    }
    ~ScopedFactory() {
        GovRenderedPaneFactory::SetFactory(mHadFactory ? new GovRenderedPaneNilFactory() : nullptr);
    }

private:
    const bool mHadFactory;
};

class ScopedRenderingFactory : public ScopedFactory {
public:
    ScopedRenderingFactory() : ScopedFactory(new RenderingFactory()) {}
};

TEST_F(GMOvGraphicsContentsPreviewPaneTest, WithTheNilFactoryThereIsNoPreview) {
    ScopedFactory nil(new GovRenderedPaneNilFactory());
    GovRenderedPaneFactory* installed = GovRenderedPaneFactory::GetNilFactory();
    ASSERT_NE(installed, nullptr);
    EXPECT_FALSE(installed->IsAvailable());
    EXPECT_FALSE(GMOvAddGraphicElementsPreviewTab::IsAvailable());
    GMOvAddGraphicElementsPreviewTab tab(nullptr, nullptr, nullptr);
    EXPECT_EQ(tab.GetPreviewPane(), nullptr);
    // The preview pane has no meta-object of its own: a cast finds it among the frames.
    for (const QFrame* frame : tab.findChildren<QFrame*>())
        EXPECT_EQ(dynamic_cast<const GMOvGraphicsContentsPreviewPane*>(frame), nullptr);
}

TEST_F(GMOvGraphicsContentsPreviewPaneTest, RenderingFactoryGivesAFramedPreviewOfItsContents) {
    ScopedRenderingFactory rendering;
    TestPreview::sDestroyed = 0;
    TestPreview::sDiedWhileShown = 0;
    {
        GMOvAddGraphicElementsPreviewTab tab(nullptr, nullptr, nullptr);
        GMOvGraphicsContentsPreviewPane* pane = tab.GetPreviewPane();
        ASSERT_NE(pane, nullptr);
        auto* preview = dynamic_cast<TestPreview*>(pane->GetPreview());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->parentWidget(), pane);
        ASSERT_NE(pane->GetContents(), nullptr);
        EXPECT_EQ(preview->GetRenderingContents(), pane->GetContents());
        EXPECT_TRUE(pane->GetContents()->GetFit()) << "the building panes pass option 1";
        EXPECT_EQ(pane->frameShape(), QFrame::StyledPanel);
        EXPECT_EQ(pane->frameShadow(), QFrame::Sunken);
        const QMargins margins = pane->layout()->contentsMargins();
        EXPECT_EQ(margins, QMargins(5, 5, 5, 5));
        EXPECT_EQ(pane->layout()->indexOf(preview), 0);
    }
    EXPECT_EQ(TestPreview::sDestroyed, 1);
    EXPECT_EQ(TestPreview::sDiedWhileShown, 0) << "the contents died while the preview showed them";
}

TEST_F(GMOvGraphicsContentsPreviewPaneTest, DestructionDetachesBeforeTheContentsGo) {
    ScopedRenderingFactory rendering;
    const struct {
        const char* name;
        int32_t option;
        bool fit;
    } cases[] = {{"fitting", 1, true}, {"not fitting", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPreview::sDestroyed = 0;
        TestPreview::sDiedWhileShown = 0;
        TestPreview::sAttachCalls = 0;
        auto pane = std::make_unique<GMOvGraphicsContentsPreviewPane>(nullptr, c.option, 2);
        EXPECT_EQ(pane->GetContents()->GetFit(), c.fit);
        EXPECT_EQ(TestPreview::sAttachCalls, 1);
        pane.reset();
        EXPECT_EQ(TestPreview::sAttachCalls, 2) << "detached with null";
        EXPECT_EQ(TestPreview::sDestroyed, 1);
        EXPECT_EQ(TestPreview::sDiedWhileShown, 0);
    }
}

} // namespace gmovgraphicscontentspreviewpanetest
