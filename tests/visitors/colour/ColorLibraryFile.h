#pragma once

// Colour libraries in the binary library format, written byte by byte from the format's layout
// (GCColorLibraryBin): "OSVCLBIN", the version, the colour count (16 bits, big-endian), the
// library name, then per colour red, green, blue, the flags (bit 0 CMYK, bit 1 Lab), the CMYK
// percentages, six Lab bytes and the colour's name; names are a byte length and UTF-16LE.

#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "graphics/colour/GCColorLibraries.h"
#include "tests/core/files/ScratchFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace colorlibraryfile {

struct LibraryColor {
    std::string name;
    int cmyk[4]; // whole percent; cmyk[0] < 0: none
    double lab[3];
    bool hasLab;
};

inline LibraryColor CMYKColor(const std::string& name, int c, int m, int y, int k) {
    return {name, {c, m, y, k}, {0, 0, 0}, false};
}

inline LibraryColor LabColor(const std::string& name, double l, double a, double b) {
    return {name, {-1, 0, 0, 0}, {l, a, b}, true};
}

// A short string of the binary form: its byte length, then UTF-16 little-endian (ASCII only).
inline std::string ShortString(const std::string& ascii) {
    std::string out(1, char(ascii.size() * 2));
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// L* as whole part and hundredths; a* and b* as whole part (the floor) + 128 and hundredths.
inline void LabBytes(double value, int offset, std::string& out) {
    const int hundredths = int(value * 100 + (value < 0 ? -0.5 : 0.5));
    int whole = hundredths / 100;
    int rest = hundredths % 100;
    if (rest < 0) {
        whole -= 1;
        rest += 100;
    }
    out += char(whole + offset);
    out += char(rest);
}

// A version 2 library file.
inline std::string LibraryFile(const std::string& name, const std::vector<LibraryColor>& colors) {
    std::string out = "OSVCLBIN";
    out += char(2);
    out += char(colors.size() >> 8);
    out += char(colors.size() & 0xff);
    out += ShortString(name);
    for (const LibraryColor& color : colors) {
        out += std::string(3, char(128));
        const bool cmyk = color.cmyk[0] >= 0;
        out += char((cmyk ? 1 : 0) | (color.hasLab ? 2 : 0));
        if (cmyk)
            for (int v : color.cmyk)
                out += char(v);
        if (color.hasLab) {
            LabBytes(color.lab[0], 0, out);
            LabBytes(color.lab[1], 128, out);
            LabBytes(color.lab[2], 128, out);
        }
        out += ShortString(color.name);
    }
    return out;
}

// The libraries, written to a scratch folder that becomes the colour-library folder, as the
// process-wide list for the scope's life; the list is empty again afterwards. The list loads its
// folder once per process, so a later scope puts its libraries in itself.
class LibraryFolderScope {
public:
    explicit LibraryFolderScope(
        const std::vector<std::pair<std::string, std::vector<LibraryColor>>>& libraries)
        : mSavedFolder(kGCColorLibraryFolderId) {
        int n = 0;
        for (const auto& library : libraries)
            scratch::WriteFile(mFolder.Path("library" + std::to_string(n++) + ".oclbin"),
                               LibraryFile(library.first, library.second));
        const GPathName folder(mFolder.Path().c_str());
        RegisterSpecialFolder(kGCColorLibraryFolderId, folder);
        GCColorLibraries& shared = GCColorLibraries::GetProcessList();
        shared.RemoveAll();
        shared.EnsureLoaded();
        if (shared.GetCount() == 0)
            LoadColorLibraryFolder(folder);
    }
    ~LibraryFolderScope() {
        GCColorLibraries::GetProcessList().RemoveAll();
        RegisterSpecialFolder(kGCColorLibraryFolderId, mSavedFolder);
    }
    LibraryFolderScope(const LibraryFolderScope&) = delete;
    LibraryFolderScope& operator=(const LibraryFolderScope&) = delete;

private:
    scratch::ScratchFolder mFolder;
    GPathName mSavedFolder;
};

} // namespace colorlibraryfile
