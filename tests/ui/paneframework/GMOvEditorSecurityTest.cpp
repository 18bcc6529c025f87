#include "ui/paneframework/GMOvEditorSecurity.h"

#include "core/containers/GObserverT.h"
#include "core/text/GBuffer.h"
#include "ui/paneframework/GMOvEditorSecurityClient.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <new>

namespace {

class CountingObserver : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++mCount; }
    int mCount = 0;
};

class PasswordClient : public GMOvEditorSecurityClient {
public:
    GBuffer* RequestUnlockToken() override { return new GBuffer("secret"); }
};

// A window with a child, registered the way the editors do it; each test gets the process-wide
// object back clean by unregistering.
class GMOvEditorSecurityTest : public ::testing::Test {
protected:
    void SetUp() override { mSecurity.Attach(&mObserver, 0); }
    void TearDown() override {
        mSecurity.Detach(&mObserver);
        mSecurity.UnregisterWidget(mWindow.get());
    }
    void Register(int32_t level) {
        mSecurity.RegisterClient(mWindow.get(), new PasswordClient);
        mSecurity.SetLockLevel(mWindow.get(), level);
        mObserver.mCount = 0;
    }

    GMOvEditorSecurity& mSecurity = GMOvEditorSecurity::Instance();
    CountingObserver mObserver;
    std::unique_ptr<QWidget> mWindow = std::make_unique<QWidget>();
    QWidget* mChild = new QWidget(mWindow.get());
};

TEST_F(GMOvEditorSecurityTest, AChildFollowsItsWindowAndAnUnlockAtTheChildUnlocksBoth) {
    Register(1);
    EXPECT_EQ(mSecurity.GetLockLevel(mChild), 1);
    EXPECT_FALSE(mSecurity.MayEdit(mChild));
    EXPECT_EQ(mSecurity.FindClient(mChild), mSecurity.FindClient(mWindow.get()));
    EXPECT_NE(mSecurity.FindClient(mChild), nullptr);

    mSecurity.SetUnlockToken(mChild, new GBuffer("secret"));
    EXPECT_EQ(mObserver.mCount, 1);
    for (QWidget* widget : {mChild, mWindow.get()}) {
        EXPECT_EQ(mSecurity.GetLockLevel(widget), 0);
        EXPECT_TRUE(mSecurity.MayEdit(widget));
        ASSERT_NE(mSecurity.FindUnlockToken(widget), nullptr);
        EXPECT_EQ(*mSecurity.FindUnlockToken(widget), GBuffer("secret"));
    }
}

TEST_F(GMOvEditorSecurityTest, LockTable) {
    // What each step does to the window's answers and how often the observers hear of it.
    Register(0);
    EXPECT_TRUE(mSecurity.MayEdit(mChild));

    // Relocking removes the token and notifies even at an unchanged level.
    mSecurity.SetLockLevel(mWindow.get(), 1);
    mSecurity.SetUnlockToken(mWindow.get(), new GBuffer("pw"));
    mObserver.mCount = 0;
    mSecurity.SetLockLevel(mWindow.get(), 1);
    EXPECT_EQ(mObserver.mCount, 1);
    EXPECT_EQ(mSecurity.FindUnlockToken(mChild), nullptr);
    EXPECT_FALSE(mSecurity.MayEdit(mChild));

    // Clearing a token that is not there changes nothing and tells nobody.
    mSecurity.SetUnlockToken(mChild, nullptr);
    EXPECT_EQ(mObserver.mCount, 1);

    // A stored token cleared again: one notification each way.
    mSecurity.SetUnlockToken(mChild, new GBuffer("pw"));
    mSecurity.SetUnlockToken(mChild, nullptr);
    EXPECT_EQ(mObserver.mCount, 3);
    EXPECT_FALSE(mSecurity.MayEdit(mWindow.get()));

    // The profile editor's bits: any set bit locks.
    mSecurity.SetLockLevel(mWindow.get(), 1 | 4);
    EXPECT_EQ(mSecurity.GetLockLevel(mChild), 5);
}

TEST_F(GMOvEditorSecurityTest, WidgetsOutsideEveryWindowAndWindowsWithoutClient) {
    QWidget stranger;
    EXPECT_EQ(mSecurity.GetLockLevel(&stranger), 0);
    EXPECT_EQ(mSecurity.GetLockLevel(nullptr), 0);
    EXPECT_TRUE(mSecurity.MayEdit(&stranger));
    EXPECT_EQ(mSecurity.FindClient(&stranger), nullptr);
    EXPECT_EQ(mSecurity.FindUnlockToken(&stranger), nullptr);

    // Locked without a client: a token has nowhere to go, and nobody is told.
    mSecurity.SetLockLevel(mWindow.get(), 1);
    mObserver.mCount = 0;
    mSecurity.SetUnlockToken(mChild, new GBuffer("pw"));
    mSecurity.SetUnlockToken(nullptr, new GBuffer("pw"));
    EXPECT_EQ(mObserver.mCount, 0);
    EXPECT_EQ(mSecurity.FindUnlockToken(mChild), nullptr);
    EXPECT_FALSE(mSecurity.MayEdit(mChild));
}

TEST_F(GMOvEditorSecurityTest, AWindowThatDiesUnregisteredLeavesNothingToItsSuccessor) {
    // The second window is built in the storage of the first, so that it has the same address.
    alignas(QWidget) unsigned char storage[sizeof(QWidget)];
    auto* first = new (storage) QWidget;
    mSecurity.RegisterClient(first, new PasswordClient);
    mSecurity.SetLockLevel(first, 1);
    mSecurity.SetUnlockToken(first, new GBuffer("secret"));
    ASSERT_NE(mSecurity.FindUnlockToken(first), nullptr);
    first->~QWidget();

    auto* successor = new (storage) QWidget;
    ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(first));
    EXPECT_EQ(mSecurity.FindUnlockToken(successor), nullptr);
    EXPECT_EQ(mSecurity.FindClient(successor), nullptr);
    EXPECT_EQ(mSecurity.GetLockLevel(successor), 0);
    EXPECT_TRUE(mSecurity.MayEdit(successor));
    successor->~QWidget();
}

} // namespace
