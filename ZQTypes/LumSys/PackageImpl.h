#pragma once

namespace LumSys {

class FileSpec;

// The platform part of a package.
class PackageImpl {
public:
    PackageImpl() = default;
    PackageImpl(const PackageImpl&) = delete;
    PackageImpl& operator=(const PackageImpl&) = delete;
    virtual ~PackageImpl() = default;

    virtual void AttachRoot(const FileSpec& root) = 0;
};

} // namespace LumSys
