#pragma once

#include "ZQTypes/LumSys/FileSpec.h"

#include <cstdint>
#include <memory>

namespace LumSys {

class PackageImpl;

namespace Packages {

// A package folder: "<root>/Contents/linux/" holds the program, "<root>/Contents/Resources" its
// read-only data files.
class Package {
public:
    Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    virtual ~Package();

    // The "Resources" folder, made when asked for and missing. Unspecified when a level is
    // missing; the root as it is when the root itself does not exist.
    virtual void GetResourcesFolder(FileSpec& out, bool create);

    void SetRoot(const FileSpec& root);
    const FileSpec& GetRoot() const { return root; }
    // Non-zero: a search that stops at the first package goes on past this one.
    void SetSearchFurther(std::int32_t value) { searchFurther = value; }
    std::int32_t GetSearchFurther() const { return searchFurther; }

private:
    std::unique_ptr<PackageImpl> impl;
    FileSpec root;
    FileSpec resources;
    std::int32_t searchFurther = 0;
};

} // namespace Packages
} // namespace LumSys
