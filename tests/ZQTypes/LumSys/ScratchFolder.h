#pragma once

// A temporary folder for one test, removed with everything in it when the test ends.

#include "tests/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace lumsystest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumsys-XXXXXX").string();
        if (mkdtemp(&pattern[0]))
            path = pattern;
        EXPECT_FALSE(path.empty()) << "no temporary folder";
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken write permission away; give it back so the tree can go.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    // The absolute path of an item inside the folder ("" for the folder itself).
    std::string Path(const std::string& inner = "") const {
        return inner.empty() ? path : path + "/" + inner;
    }
    std::u16string WidePath(const std::string& inner = "") const {
        const std::string bytes = Path(inner);
        return std::u16string(bytes.begin(), bytes.end()); // the scratch paths are ASCII
    }

    void MakeFolder(const std::string& inner) const {
        std::filesystem::create_directories(Path(inner));
    }
    void MakeFile(const std::string& inner, const std::string& content) const {
        std::ofstream out(Path(inner), std::ios::binary);
        out << content;
    }
    std::string Read(const std::string& inner) const {
        std::ifstream in(Path(inner), std::ios::binary);
        return filebytes::ReadStream(in);
    }
    bool Exists(const std::string& inner) const {
        return std::filesystem::exists(std::filesystem::symlink_status(Path(inner)));
    }

private:
    std::string path;
};

inline std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

inline std::string Narrow(const std::u16string& ascii) {
    std::string out;
    for (char16_t unit : ascii)
        out += static_cast<char>(unit);
    return out;
}

} // namespace lumsystest
