/*
 * Provides an attach step that does nothing with the root.
 */
#include "ZQTypes/LumSys/PackageImplPosix.h"

namespace LumSys {

void PackageImplPosix::AttachRoot(const FileSpec&) {}

} // namespace LumSys
