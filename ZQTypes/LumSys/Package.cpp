/*
 * Ties a package root to its platform part and finds the resources folder below it. The folder
 * found is kept for later calls until SetRoot replaces the root.
 */
#include "ZQTypes/LumSys/Package.h"

#include "ZQTypes/LumSys/PackageImplPosix.h"

namespace LumSys {
namespace Packages {

Package::Package() : impl(std::make_unique<PackageImplPosix>()) {}

Package::~Package() = default;

void Package::SetRoot(const FileSpec& folder) {
    root = folder;
    // Forgets the folder found under the previous root.
    resources = FileSpec();
    impl->AttachRoot(folder);
}

void Package::GetResourcesFolder(FileSpec& out, bool create) {
    if (resources.IsSpecified()) {
        out = resources;
        return;
    }
    FileSpec folder(root);
    if (folder.Exists()) {
        folder.ToChildFolder(u"Contents", create);
        folder.ToChildFolder(u"Resources", create);
        // An unspecified result is not taken as found, so the next call looks again.
        resources = folder;
    }
    out = folder;
}

} // namespace Packages
} // namespace LumSys
