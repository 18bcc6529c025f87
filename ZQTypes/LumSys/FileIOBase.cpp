/*
 * Keeps a copy of the FileSpec and starts every file closed.
 */
#include "ZQTypes/LumSys/FileIOBase.h"

namespace LumSys {

FileIOBase::FileIOBase(const FileSpec& fileSpec) : spec(fileSpec) {}

FileIOBase::~FileIOBase() = default;

bool FileIOBase::IsOpen() const {
    return isOpen;
}

} // namespace LumSys
