#pragma once

// A file-manager set of the tests' own document kind over a scratch folder, with the views
// started and a views client for the kind that records what it is asked to open.

#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "tests/filemanager/GfmTestDocuments.h"
#include "tests/ui/MemoryPreferences.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <QString>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace viewstest {

class RecordingViewsClient : public GfmvFileDatabaseToolClientImp {
public:
    void OpenForEdit(GfmFileManagerSet*, const GPathName& path, bool) override {
        mOpened.push_back(gfmtest::Utf8(path.GetString()));
    }
    void GetRemoveTexts(const GSharedObject<GfmFileBase>&, GString&, GString&) override {}
    void GetNotOfKindText(const GSharedObject<GfmFileBase>&, const GPathName&, GString&) override {}
    bool ConfirmUnprotected(const GSharedObject<GfmFileBase>&) override { return true; }
    void GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&, GString&) override {}
    void GetDefaultFolder(const FileTypeEntry*, GPathName& folder) override {
        folder = mDefaultFolder;
    }
    void GetIconNames(const FileTypeEntry*, QString&, QString&, QString&, QString&) override {}
    void EntryChanged(GfmFileProperties*) override {}

    std::vector<std::string> mOpened;
    GPathName mDefaultFolder;
};

// The client of the fixture alive now; the registry owns it.
inline RecordingViewsClient*& CurrentViewsClient() {
    static RecordingViewsClient* client = nullptr;
    return client;
}

inline RecordingViewsClient& ViewsClient() {
    return *CurrentViewsClient();
}

// The set's root is the scratch folder's "root" sub-folder, the client's default folder.
class ViewsTestSet {
public:
    // The views are started for the fixture's life, with a new client for the kind: their last
    // end deletes the clients.
    explicit ViewsTestSet(const std::string& name = std::string()) {
        uitest::UseMemoryPreferencesWhereMissing();
        gfmtest::Client();
        GfmvModuleInit();
        CurrentViewsClient() = new RecordingViewsClient();
        GfmvRegisterToolClient(gfmtest::TestKind(), CurrentViewsClient());
        mRoot = Folder("root");
        ViewsClient().mDefaultFolder = gfmtest::Path(mRoot);
        mName = name;
    }

    std::string Folder(const std::string& relative) {
        const std::string path = mScratch.Path(relative);
        ::mkdir(path.c_str(), 0755);
        return path;
    }

    std::string Document(const std::string& relative, const std::string& name) {
        const std::string path = mScratch.Path(relative);
        gfmtest::WriteDocument(path, name);
        return path;
    }

    // Made after the files are in place.
    GfmFileManagerSet& Set() {
        if (!mSet) {
            mSet = std::make_unique<GfmFileManagerSet>(gfmtest::TestKind(), kPrefLevelUser,
                                                       GBuffer(mName.c_str()));
            mSet->GetDatabase()->AddRoot(gfmtest::Path(mRoot), gfmtest::TestKind(), GPathName(),
                                         false);
        }
        return *mSet;
    }

    ~ViewsTestSet() {
        mSet.reset();
        CurrentViewsClient() = nullptr;
        GfmvModuleExit();
    }
    ViewsTestSet(const ViewsTestSet&) = delete;
    ViewsTestSet& operator=(const ViewsTestSet&) = delete;
    const std::string& Root() const { return mRoot; }
    std::string Path(const std::string& relative) { return mScratch.Path(relative); }

private:
    scratch::ScratchFolder mScratch;
    std::string mRoot;
    std::string mName;
    std::unique_ptr<GfmFileManagerSet> mSet;
};

} // namespace viewstest
