#pragma once

// A host's area-selection and page-box providers for the grab widget tests, and the scoped
// installation of their hooks: installed by the tests that need them, removed on leaving.

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "model/GOPage.h"
#include "visitors/services/GAreaSelectionHook.h"
#include "visitors/services/GAreaSelectionProvider.h"
#include "visitors/services/GOVPaneHooks.h"
#include "visitors/services/GPageBoxHook.h"
#include "visitors/services/GPageBoxProvider.h"

#include <gtest/gtest.h>

#include <map>

namespace panetest {

// The host's view: an optional selected area, a page matrix and the boxes the page has.
class TestAreaProvider : public GAreaSelectionProvider {
public:
    bool GetArea(GRectBase<double>& area) override {
        ++mAreaCalls;
        if (mThrow)
            throw GSimpleException(GException::kGeneral);
        if (!mHasArea)
            return false;
        area = mArea;
        return true;
    }
    void GetMatrix(GMatrix& matrix) override { matrix = mMatrix; }
    bool GetPageBox(GOPage::PageBoxType type, GRectBase<double>& box) override {
        ++mBoxCalls;
        const auto found = mBoxes.find(type);
        if (found == mBoxes.end())
            return false;
        box = found->second;
        return true;
    }
    void GetAreaWithPageTransform(GRectBase<double>& area) override { area = mTransformedArea; }
    void Tell() { Notify(); }

    bool mHasArea = false;
    bool mThrow = false;
    GRectBase<double> mArea;
    GRectBase<double> mTransformedArea;
    GMatrix mMatrix;
    std::map<int32_t, GRectBase<double>> mBoxes;
    int32_t mAreaCalls = 0;
    int32_t mBoxCalls = 0;
};

class TestPageBoxProvider : public GPageBoxProvider {
public:
    bool GetPageBox(GOPage::PageBoxType type, bool flag, bool pageTransform,
                    GRectBase<double>& box) override {
        ++mCalls;
        mLastFlag = flag;
        mLastTransform = pageTransform;
        const auto found = mBoxes.find(type);
        if (found == mBoxes.end())
            return false;
        box = found->second;
        return true;
    }
    void Tell() { Notify(); }

    std::map<int32_t, GRectBase<double>> mBoxes;
    int32_t mCalls = 0;
    bool mLastFlag = false;
    bool mLastTransform = false;
};

// Lends the test's providers (the widgets borrow them).
class TestAreaHook : public GAreaSelectionHook {
public:
    explicit TestAreaHook(TestAreaProvider* provider) : mProvider(provider) {}
    GAutoPtr<GAreaSelectionProvider> CreateProvider() override {
        GAutoPtr<GAreaSelectionProvider> lent(mProvider);
        lent.Release();
        return lent;
    }
    TestAreaProvider* mProvider;
};

class TestPageBoxHook : public GPageBoxHook {
public:
    explicit TestPageBoxHook(TestPageBoxProvider* provider) : mProvider(provider) {}
    GAutoPtr<GPageBoxProvider> CreateProvider() override {
        GAutoPtr<GPageBoxProvider> lent(mProvider);
        lent.Release();
        return lent;
    }
    TestPageBoxProvider* mProvider;
};

// Installs both hooks for its lifetime and leaves the slots empty again, as the editor has them.
class ScopedAreaHooks {
public:
    ScopedAreaHooks() : mAreaHook(&mArea), mPageBoxHook(&mPageBox) {
        EXPECT_EQ(InstallAreaSelectionHook(&mAreaHook), nullptr);
        EXPECT_EQ(InstallPageBoxHook(&mPageBoxHook), nullptr);
    }
    ~ScopedAreaHooks() {
        InstallAreaSelectionHook(nullptr);
        InstallPageBoxHook(nullptr);
    }
    ScopedAreaHooks(const ScopedAreaHooks&) = delete;
    ScopedAreaHooks& operator=(const ScopedAreaHooks&) = delete;

    // Declared before the hooks, so that the providers outlive every widget the test builds
    // after the hooks.
    TestAreaProvider mArea;
    TestPageBoxProvider mPageBox;
    TestAreaHook mAreaHook;
    TestPageBoxHook mPageBoxHook;
};

} // namespace panetest
