#pragma once

// A host's selection for the tests of the panes that take samples from it, and the
// preview-widget hook that hands it to panes: the selected text or objects are those of the
// first page of a pikepdf file, taken as the host's grab takes them (copies of the page's
// content objects). The hook is installed by the tests that need it and removed on leaving.

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOObjectTable.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "tests/model/PikepdfFixtures.h"
#include "ui/paneframework/GMOvSelectionSource.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hostselection {

// Files pikepdf wrote, opened for the lifetime of the object: the copies share their
// documents' resources.
class SampleFiles {
public:
    // The text objects of the file's first page as a text grab takes them, moved by the matrix.
    GSharedObject<GOVGrabbedTextInfo> Grab(const std::string& path,
                                           const GMatrix& objectMatrix = GMatrix()) {
        GOVGrabbedTextInfo::Objects objects;
        for (std::unique_ptr<GOObject>& copy : CopyFirstPage(path))
            objects.emplace_back(dynamic_cast<GOContentObject*>(copy.release()));
        return GSharedObject<GOVGrabbedTextInfo>(
            new GOVGrabbedTextInfo(std::move(objects), GMatrix(), objectMatrix));
    }
    // The objects of the file's first page as an object selection copies them.
    GSmartPtr<GOObjectTable> Select(const std::string& path) {
        GSmartPtr<GOObjectTable> table(new GOObjectTable());
        for (std::unique_ptr<GOObject>& copy : CopyFirstPage(path))
            table->Append(copy.release());
        return table;
    }

private:
    std::vector<std::unique_ptr<GOObject>> CopyFirstPage(const std::string& path) {
        mDocuments.push_back(std::make_unique<GODocument>(pikepdffixtures::PathOf(path)));
        GSharedObject<GOPage> page = mDocuments.back()->GetPage(0);
        GOContent* content = page->GetContent();
        std::vector<std::unique_ptr<GOObject>> copies;
        GOCloneStrategyShallow strategy;
        for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i)
            copies.push_back(content->GetAt(i)->Clone(strategy));
        return copies;
    }

    std::vector<std::unique_ptr<GODocument>> mDocuments;
};

// The host's selection: how many objects and whether text it holds, and the copies it hands
// out.
class TestSelectionSource : public GMOvSelectionSource {
public:
    explicit TestSelectionSource(bool* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~TestSelectionSource() override {
        if (mDestroyed)
            *mDestroyed = true;
    }
    int32_t GetCount() const override { return mCount; }
    void CopySelection(GSmartPtr<GOObjectTable>& out, bool& owned, GODocument* context) override {
        ++mSelectionCopies;
        mContext = context;
        out = mSelection;
        owned = false;
    }
    bool HasText() const override { return mHasText; }
    void CopyText(GSharedObject<GOVGrabbedTextInfo>& out) override {
        ++mCopies;
        out = mSample;
    }
    void Tell() { Notify(); }

    int32_t mCount = 0;
    GSmartPtr<GOObjectTable> mSelection;
    int32_t mSelectionCopies = 0;
    GODocument* mContext = nullptr;
    bool mHasText = false;
    GSharedObject<GOVGrabbedTextInfo> mSample;
    int32_t mCopies = 0;

private:
    bool* mDestroyed;
};

// Lends the source, or hands over a new one made by the factory function, per pane.
class TestPreviewHook : public GOVPaneObjectHook {
public:
    explicit TestPreviewHook(TestSelectionSource* lent) : mLent(lent) {}
    void* MakeObject(bool& owned) override {
        if (mMakeOwned) {
            owned = true;
            return new TestSelectionSource(mOwnedDestroyed);
        }
        owned = false;
        return mLent;
    }

    TestSelectionSource* mLent;
    bool mMakeOwned = false;
    bool* mOwnedDestroyed = nullptr;
};

class ScopedPreviewHook {
public:
    explicit ScopedPreviewHook(TestSelectionSource* lent) : mHook(lent) {
        SetPreviewWidgetHook(&mHook);
    }
    ~ScopedPreviewHook() { SetPreviewWidgetHook(nullptr); }
    ScopedPreviewHook(const ScopedPreviewHook&) = delete;
    ScopedPreviewHook& operator=(const ScopedPreviewHook&) = delete;

    TestPreviewHook mHook;
};

} // namespace hostselection
