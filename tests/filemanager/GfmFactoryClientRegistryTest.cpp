#include "filemanager/GfmFactoryClientRegistry.h"

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The kinds are entries of the test's own, so that the process-wide registry never mixes them
// with the program's kinds; they outlive the registry, which deletes its clients at exit.
FileTypeEntry* NewKind(const char* extension, int32_t id) {
    static std::vector<std::unique_ptr<FileTypeEntry>> kinds;
    kinds.push_back(std::make_unique<FileTypeEntry>(-1, GString(extension), GString(extension),
                                                    GBuffer("????"), GBuffer("????"), id));
    return kinds.back().get();
}

// The registry deletes its clients at exit, after the tests' own statics are gone: the log the
// clients write into is never destroyed.
std::vector<std::string>& NewLog() {
    return *new std::vector<std::string>();
}

class NoDocument : public GfmAcquiredFile {
public:
    bool CanSave() const override { return false; }
    const GfmFile* GetFile() const override { return nullptr; }
    GfmFile* GetFile() override { return nullptr; }
};

// Notes its deletion in a log that outlives it, and what it was asked to acquire.
class LoggingClient : public GfmFileBaseFactoryClient {
public:
    LoggingClient(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log) {}
    ~LoggingClient() override { mLog.push_back("deleted " + mName); }

    bool OpenFile(const GPathName&, const FileTypeEntry*, GAutoPtr<GfmFile>&) override {
        return false;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry*) override {
        out = GAutoPtr<GfmAcquiredFile>(new NoDocument());
    }
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override {
        mLog.push_back(mName + " acquires " +
                       GString::ToStdString(path.GetFileName(), GUtf8EncodingGet()) + " as " +
                       GString::ToStdString(type->GetExtension(), GUtf8EncodingGet()));
        out = GAutoPtr<GfmAcquiredFile>(new NoDocument());
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

} // namespace

TEST(GfmFactoryClientRegistryTest, ReplacingAClientDeletesTheOlderOne) {
    static std::vector<std::string>& log = NewLog();
    FileTypeEntry* lists = NewKind("vpp-test-a", 5);
    FileTypeEntry* sameIdOtherEntry = NewKind("vpp-test-b", 5);
    GfmFactoryClientRegistry& registry = GfmFactoryClientRegistry::Instance();

    auto* first = new LoggingClient("first", log);
    registry.Register(lists, GAutoPtr<GfmFileBaseFactoryClient>(first), true);
    EXPECT_EQ(registry.Find(lists), first);
    EXPECT_EQ(registry.Find(sameIdOtherEntry), nullptr) << "kinds are told apart by identity";

    auto* second = new LoggingClient("second", log);
    registry.Register(lists, GAutoPtr<GfmFileBaseFactoryClient>(second), true);
    EXPECT_EQ(log, std::vector<std::string>{"deleted first"});
    EXPECT_EQ(registry.Find(lists), second);

    // Without replace the filed client stays, and the refused one is not left to leak.
    log.clear();
    registry.Register(lists, GAutoPtr<GfmFileBaseFactoryClient>(new LoggingClient("third", log)),
                      false);
    EXPECT_EQ(log, std::vector<std::string>{"deleted third"});
    EXPECT_EQ(registry.Find(lists), second);

    // Filing the client that is filed already keeps it alive.
    log.clear();
    registry.Register(lists, GAutoPtr<GfmFileBaseFactoryClient>(second), true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(registry.Find(lists), second);
}

TEST(GfmFactoryClientRegistryTest, AcquiringGoesToTheKindsClient) {
    static std::vector<std::string>& log = NewLog();
    FileTypeEntry* profiles = NewKind("kfp-test", 2);
    FileTypeEntry* unclaimed = NewKind("none-test", 31);
    GfmFactoryClientRegistry& registry = GfmFactoryClientRegistry::Instance();
    registry.Register(profiles,
                      GAutoPtr<GfmFileBaseFactoryClient>(new LoggingClient("profiles", log)), true);

    GAutoPtr<GfmAcquiredFile> held(new NoDocument());
    registry.AcquireFile(held, GPathName("/p/Sheet.kfp"), unclaimed);
    EXPECT_EQ(held.Get(), nullptr) << "a kind without a client acquires nothing";
    EXPECT_EQ(registry.Find(unclaimed), nullptr);

    registry.AcquireFile(held, GPathName("/p/Sheet.kfp"), profiles);
    ASSERT_NE(held.Get(), nullptr);
    EXPECT_TRUE(held.IsOwner());
    EXPECT_EQ(log, std::vector<std::string>{"profiles acquires Sheet.kfp as kfp-test"});
}
