#pragma once

#include "ZQTypes/LumSys/PackageImpl.h"

namespace LumSys {

// A package folder here needs nothing beyond its path.
class PackageImplPosix : public PackageImpl {
public:
    void AttachRoot(const FileSpec& root) override;
};

} // namespace LumSys
