#include "pdf/native/GAExternalFilePath.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace externalfilepath {

std::string ToUtf8(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

std::filesystem::path ResolveInside(const std::string& folder, const std::string& name,
                                    int64_t maxSize) {
    namespace fs = std::filesystem;
    const fs::path relative(name);
    if (name.empty() || folder.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        return {};
    for (const fs::path& piece : relative) {
        if (piece == "..")
            return {};
    }
    std::error_code error;
    const fs::path base = fs::canonical(fs::path(folder), error);
    if (error)
        return {};
    const fs::path target = fs::canonical(base / relative, error);
    if (error || !fs::is_regular_file(target, error) || error)
        return {};
    // The canonical target must still start with the canonical folder.
    auto baseIt = base.begin();
    auto targetIt = target.begin();
    for (; baseIt != base.end(); ++baseIt, ++targetIt) {
        if (targetIt == target.end() || *baseIt != *targetIt)
            return {};
    }
    const uintmax_t size = fs::file_size(target, error);
    if (error || maxSize < 0 || size > uintmax_t(maxSize))
        return {};
    return target;
}

} // namespace externalfilepath
} // namespace

bool ResolveExternalFileInside(const GPathName& folder, const GString& name, int64_t maxSize,
                               GPathName& out) {
    using namespace externalfilepath;
    out = GPathName();
    GString folderText;
    ToLongNativeString(folder, folderText);
    const std::filesystem::path target = ResolveInside(ToUtf8(folderText), ToUtf8(name), maxSize);
    if (target.empty())
        return false;
    GString targetText;
    targetText.Assign(target.string().c_str(), GUtf8EncodingGet(), false);
    out = GPathName(targetText);
    return true;
}
