/*
 * Creates an empty file for a FileSpec and records why it could not. A look at the item comes
 * first, then an exclusive open that settles the matter.
 */
#include "ZQTypes/LumSys/FileSpecFunctions.h"

#include "ZQTypes/LumSys/FileSpec.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace LumSys {

bool FileSpecFunctions::CreateEmptyFile(const FileSpec& spec) {
    // Exists is not const and may change the object it is called on, so the look is made on a
    // copy.
    FileSpec probe(spec);
    if (!probe.IsSpecified()) {
        lastError = kUnspecified;
        return false;
    }
    if (probe.Exists()) {
        lastError = kAlreadyExists;
        return false;
    }
    std::string path;
    if (!spec.GetSystemPath(path)) {
        lastError = EINVAL;
        return false;
    }
    // Exclusive: a file that appeared since the look above is left as it is.
    const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0) {
        // Losing the race to another creator is reported with the same code as the earlier look.
        lastError = errno == EEXIST ? kAlreadyExists : errno;
        return false;
    }
    close(handle);
    lastError = 0;
    return true;
}

} // namespace LumSys
