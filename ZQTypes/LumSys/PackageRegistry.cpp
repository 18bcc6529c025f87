/*
 * Works out whether the program runs from a package, keeps the registered packages and searches
 * their resource folders. The executable path leads to the package root, and the root becomes the
 * first entry of the process's registry. A search then walks the entries from the newest back,
 * under the registry's lock, and gathers matches in a set ordered by path.
 */
#include "ZQTypes/LumSys/PackageRegistry.h"

#include "ZQTypes/LumSys/Package.h"
#include "ZQTypes/LumSys/TextFunctions.h"

#include <unistd.h>

namespace LumSys {
namespace Packages {

namespace {

// The folder that holds the program inside "Contents", lower-cased.
constexpr char16_t kProgramFolder[] = u"linux";
constexpr char16_t kContentsFolder[] = u"contents";
// Longest program path read; a longer one is taken as no path at all.
constexpr std::size_t kLongestExecutablePath = 65536;

} // namespace

Registry::Registry() = default;
Registry::~Registry() = default;

void Registry::Append(std::unique_ptr<Package> package) {
    if (!package)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    packages.push_back(std::move(package));
}

std::size_t Registry::GetCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return packages.size();
}

bool GetExecutablePath(std::u16string& out) {
    out.clear();
    for (std::size_t size = 4096; size <= kLongestExecutablePath; size *= 2) {
        std::string buffer(size, '\0');
        // readlink adds no terminator and cuts a long path without saying so. A completely filled
        // buffer may therefore hold a cut path, and the loop tries again with twice the size, from
        // 4096 up to 65536.
        const ssize_t length = readlink("/proc/self/exe", &buffer[0], buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return WideFromSystemBytes(buffer, out) && !out.empty() && out.front() == u'/';
        }
    }
    return false;
}

bool RunsFromPackage(const std::u16string& executable) {
    // For "/opt/App/Contents/linux/app", ToFolder leaves the "linux" folder, and one step up gives
    // "Contents".
    FileSpec spec(executable);
    spec.ToFolder();
    std::u16string folderName;
    spec.GetFolderName(folderName);
    if (LowerCopy(folderName) != kProgramFolder)
        return false;
    spec.ToParent();
    spec.GetFolderName(folderName);
    return LowerCopy(folderName) == kContentsFolder;
}

bool RunsFromPackage() {
    std::u16string executable;
    return GetExecutablePath(executable) && RunsFromPackage(executable);
}

bool ToPackageRoot(const std::u16string& executable, FileSpec& spec) {
    // Set before the test, so that a program outside a package leaves its own path in spec.
    spec.SetPath(executable);
    if (!RunsFromPackage(executable))
        return true;
    spec.ToFolder();
    const bool up = spec.ToParent();
    // The second step is tried even when the first failed, and the answer needs both.
    // "/opt/App/Contents/linux/app" ends at "/opt/App".
    return spec.ToParent() && up;
}

bool ToOwnPackageRoot(FileSpec& spec) {
    std::u16string executable;
    if (!GetExecutablePath(executable)) {
        spec.Clear();
        return false;
    }
    return ToPackageRoot(executable, spec);
}

std::unique_ptr<Registry> CreateRegistry(const std::u16string& executable) {
    auto registry = std::make_unique<Registry>();
    // An empty path, as left when the executable cannot be found, gives an empty registry.
    if (!executable.empty() && RunsFromPackage(executable)) {
        FileSpec root;
        ToPackageRoot(executable, root);
        auto package = std::make_unique<Package>();
        package->SetRoot(root);
        registry->Append(std::move(package));
    }
    return registry;
}

Registry& GetPackageRegistry() {
    // The language runs this initializer once, even when several threads make the first call
    // together.
    static const std::unique_ptr<Registry> registry = [] {
        std::u16string executable;
        GetExecutablePath(executable);
        return CreateRegistry(executable);
    }();
    return *registry;
}

std::set<FileSpec> FindResources(Registry& registry, const std::u16string& name,
                                 std::int32_t mode) {
    // Also guards the folder that a package remembers during the walk. The mutex is not recursive,
    // so nothing called from here may use Append or GetCount on this registry.
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::set<FileSpec> found;
    for (auto it = registry.packages.rbegin(); it != registry.packages.rend(); ++it) {
        Package& package = **it;
        FileSpec folder;
        package.GetResourcesFolder(folder, false);
        if (folder.Exists()) {
            FileSpec candidate(folder);
            if (!candidate.ToChildFolder(name, false)) {
                // A failed ToChildFolder may have changed the candidate, so the try for a file
                // starts again from the resources folder.
                candidate = folder;
                candidate.ToFile(name);
                if (!candidate.Exists())
                    candidate.Clear();
            }
            if (candidate.IsSpecified())
                found.insert(candidate);
        }
        // The stop does not depend on a match: kFirstPackage ends after the newest package even
        // when it holds nothing of that name.
        if (mode == kFirstPackage || (mode == kUntilStopped && package.GetSearchFurther() == 0))
            break;
    }
    return found;
}

std::set<FileSpec> FindResources(Registry& registry, const char* name, std::int32_t mode) {
    return FindResources(registry, Utf8ToWideString(name ? name : ""), mode);
}

bool FindResource(const std::u16string& name, FileSpec& out) {
    const std::set<FileSpec> found = FindResources(GetPackageRegistry(), name, kUntilStopped);
    if (found.empty())
        return false;
    // The set is sorted by full path, so this is the lowest path among the matches.
    out = *found.begin();
    return true;
}

bool FindResource(const char* name, FileSpec& out) {
    return FindResource(Utf8ToWideString(name ? name : ""), out);
}

} // namespace Packages
} // namespace LumSys
