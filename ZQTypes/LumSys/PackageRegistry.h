#pragma once

#include "ZQTypes/LumSys/FileSpec.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace LumSys {
namespace Packages {

class Package;

// Search modes of FindResources.
constexpr std::int32_t kFirstPackage = 0; // the most recently registered package only
constexpr std::int32_t kUntilStopped = 1; // on while packages allow it (SetSearchFurther)
constexpr std::int32_t kEveryPackage = 2;

// The packages of a process, in the order they were registered; every search and every
// registration holds the registry's lock for the whole walk.
class Registry {
public:
    Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry();

    void Append(std::unique_ptr<Package> package);
    std::size_t GetCount() const;

private:
    friend std::set<FileSpec> FindResources(Registry& registry, const std::u16string& name,
                                            std::int32_t mode);

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Package>> packages;
};

// The process's registry, made on first use: it holds the package the program runs from, if any.
Registry& GetPackageRegistry();
// The registry as it is made for a program at that path.
std::unique_ptr<Registry> CreateRegistry(const std::u16string& executable);

// The absolute path of the running program.
bool GetExecutablePath(std::u16string& out);
// The program lies in a folder "linux" inside a folder "contents" (either in any letter case).
bool RunsFromPackage();
bool RunsFromPackage(const std::u16string& executable);
// The package folder two levels above the program's folder, or the program itself when it does
// not run from a package.
bool ToOwnPackageRoot(FileSpec& spec);
bool ToPackageRoot(const std::u16string& executable, FileSpec& spec);

// The resource folders or files of that name, newest package first. A folder of the name wins
// over a file; a file is found only under a name that FileSpec::CheckFileName accepts.
std::set<FileSpec> FindResources(Registry& registry, const std::u16string& name, std::int32_t mode);
std::set<FileSpec> FindResources(Registry& registry, const char* name, std::int32_t mode);
bool FindResource(const std::u16string& name, FileSpec& out);
bool FindResource(const char* name, FileSpec& out);

} // namespace Packages
} // namespace LumSys
