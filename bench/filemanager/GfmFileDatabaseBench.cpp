// Loading a root of 2,000 documents into a file database. Cold: no configuration file, so every
// document is opened through its factory client (here a small one that reads two lines). Warm:
// the configuration file written by the cold load lets every stored entry be reused after a date
// check, and no document is opened.
#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileProperties.h"
#include "pdf/GAPDFLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kDocuments = 2000;

class BenchProperties : public GfmFileProperties {
public:
    BenchProperties(const FileTypeEntry* type, GString name) : mType(type), mName(name) {}
    const FileTypeEntry* GetFileType() const override { return mType; }
    void GetName(GString& out) const override { out = mName; }
    void SetName(const GString& name) override { mName = name; }
    void GetAuthor(GString& out) const override { out.Clear(); }
    void GetCompany(GString& out) const override { out.Clear(); }
    void GetDescription(GString& out) const override { out.Clear(); }
    void GetFileData(GDict<GName, GString>& out) const override { out.RemoveAll(); }

private:
    const FileTypeEntry* mType;
    GString mName;
};

class BenchFile : public GfmFile {
public:
    BenchFile(const FileTypeEntry* type, const GString& name) : mProperties(type, name) {}
    GfmFileProperties* GetProperties() override { return &mProperties; }
    const GfmFileProperties* GetProperties() const override { return &mProperties; }
    bool CanSave() const override { return false; }
    bool Save() override { return false; }

private:
    BenchProperties mProperties;
};

class BenchClient : public GfmFileBaseFactoryClient {
public:
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override {
        std::ifstream in(GString::ToStdString(path.GetString(), GUtf8EncodingGet()));
        std::string magic;
        std::string name;
        if (!std::getline(in, magic) || magic != "BDOC" || !std::getline(in, name))
            return false;
        out = GAutoPtr<GfmFile>(
            new BenchFile(type, GString::FromStdString(name, GUtf8EncodingGet())));
        return true;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>&, const FileTypeEntry*) override {}
    void AcquireFile(GAutoPtr<GfmAcquiredFile>&, const GPathName&, const FileTypeEntry*) override {}
};

struct Fixture {
    Fixture() {
        GAInitializePDFLayer();
        AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(-1, GString("Bench documents"),
                                                              GString("bdoc"), GBuffer("????"),
                                                              GBuffer("????"), 7702)));
        kind = FileTypeForExtension(GString("bdoc"));
        GfmFactoryClientRegistry::Instance().Register(
            kind, GAutoPtr<GfmFileBaseFactoryClient>(new BenchClient()), true);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qzv-fmbench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        root = folder + "/root";
        std::filesystem::create_directory(root);
        for (int i = 0; i < kDocuments; ++i) {
            std::ofstream out(root + "/Document " + std::to_string(i) + ".bdoc");
            out << "BDOC\nDocument " << i << "\n";
        }
        configuration = folder + "/db.cfg";
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    void Load(const std::string& config) const {
        GfmFileDatabase database;
        database.AddRoot(GPathName(root.c_str()), kind,
                         config.empty() ? GPathName() : GPathName(config.c_str()), true);
        benchmark::DoNotOptimize(database.GetRootNode()->GetChildren().GetCount());
    }

    const FileTypeEntry* kind = nullptr;
    std::string folder;
    std::string root;
    std::string configuration;
};

Fixture& Shared() {
    static Fixture* fixture = new Fixture();
    return *fixture;
}

void BM_LoadRootCold(benchmark::State& state) {
    const Fixture& fixture = Shared();
    for (auto _ : state)
        fixture.Load(std::string());
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_LoadRootCold)->Unit(benchmark::kMillisecond);

void BM_LoadRootWarm(benchmark::State& state) {
    const Fixture& fixture = Shared();
    fixture.Load(fixture.configuration); // writes the configuration file
    for (auto _ : state)
        fixture.Load(fixture.configuration);
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_LoadRootWarm)->Unit(benchmark::kMillisecond);

constexpr int kLargeRoot = 5000;
constexpr int kDeleted = 1000;

// Deleting every fifth document of a root of 5,000, one file operation each: the file goes to
// the desktop trash (redirected into the scratch folder) and its node leaves the tree, whose links
// are looked through each time. Making and loading the root is not timed.
void BM_Delete1000Of5000(benchmark::State& state) {
    Fixture& fixture = Shared();
    const std::string data = fixture.folder + "/data";
    std::filesystem::create_directories(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string large = fixture.folder + "/large" + std::to_string(round++);
        std::filesystem::create_directory(large);
        for (int i = 0; i < kLargeRoot; ++i) {
            std::ofstream out(large + "/Document " + std::to_string(i) + ".bdoc");
            out << "BDOC\nDocument " << i << "\n";
        }
        {
            GfmFileDatabase database;
            database.AddRoot(GPathName(large.c_str()), fixture.kind, GPathName(), false);
            database.EnsureLoaded();
            state.ResumeTiming();
            for (int i = 0; i < kDeleted; ++i) {
                const std::string path = large + "/Document " + std::to_string(i * 5) + ".bdoc";
                if (!database.Delete(GPathName(path.c_str()), false))
                    std::abort();
            }
            state.PauseTiming();
        }
        std::filesystem::remove_all(large);
        std::filesystem::remove_all(data + "/Trash");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDeleted);
}
BENCHMARK(BM_Delete1000Of5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
