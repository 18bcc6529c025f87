#pragma once

// Scratch font folders and scripted file sources for the file-manager tests.

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFileIterator.h"
#include "fonts/management/GFFileManager.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/FontTestSupport.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fonttest {

// Gives the listed paths in order; at the position throwAt it raises instead.
class ListSource : public GFFileIterator {
public:
    explicit ListSource(std::vector<std::string> paths, int throwAt = -1)
        : mPaths(std::move(paths)), mThrowAt(throwAt) {}
    bool Next(GPathName& path) override {
        if (mNext == mThrowAt) {
            ++mNext;
            throw GSimpleException(1);
        }
        if (mNext >= static_cast<int>(mPaths.size()))
            return false;
        path = GPathName(mPaths[mNext++].c_str());
        return true;
    }
    void Rewind() override { mNext = 0; }

private:
    std::vector<std::string> mPaths;
    int mThrowAt;
    int mNext = 0;
};

inline std::string CopyInto(const std::string& folder, const std::string& name,
                            const std::string& source) {
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name;
    scratch::WriteFile(path, scratch::ReadFile(source));
    return path;
}

// Moves the file's modification time by the given seconds.
inline void ShiftModificationTime(const std::string& path, long seconds) {
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const struct timeval times[2] = {{st.st_atime + seconds, 0}, {st.st_mtime + seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// fc-query's face index -> PostScript name of every face of a file.
inline std::map<int, std::string> FcQueryNames(const std::string& path) {
    std::map<int, std::string> names;
    std::istringstream lines(Shell("fc-query -f '%{index}\\t%{postscriptname}\\n' '" + path + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            names[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return names;
}

// Writes into the folder fonts whose names fontTools sets: "twin.otf" (OpenType-CFF) and
// "twin.ttf" (TrueType), both with the PostScript name "Twin-Regular", and "trio.ttc", a
// collection of three TrueType faces named "Trio-One", "Trio-Two" and "Trio-Three".
inline void MakeNamedFonts(const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    Python("import sys\n"
           "from fontTools.ttLib import TTFont, TTCollection\n"
           "def named(source, ps):\n"
           "    f = TTFont(source)\n"
           "    for pid, eid, lid in ((3, 1, 0x409), (1, 0, 0)):\n"
           "        f['name'].setName(ps, 6, pid, eid, lid)\n"
           "        f['name'].setName(ps.replace('-', ' '), 4, pid, eid, lid)\n"
           "    return f\n"
           "ttf, otf, out = sys.argv[1:4]\n"
           "named(otf, 'Twin-Regular').save(out + '/twin.otf')\n"
           "named(ttf, 'Twin-Regular').save(out + '/twin.ttf')\n"
           "trio = TTCollection()\n"
           "trio.fonts = [named(ttf, 'Trio-' + n) for n in ('One', 'Two', 'Three')]\n"
           "trio.save(out + '/trio.ttc')\n",
           "'" + Fixture("stems.ttf") + "' '" + Fixture("cff1000.otf") + "' '" + folder + "'");
}

inline std::string PathOf(const GFFileManager::InfoRef& info) {
    return info.IsNull() ? std::string("(none)") : Utf8(info->GetPath().GetPathString());
}

inline GFFileManager::InfoRef Find(GFFileManager& manager, const std::string& name,
                                   const GName& type, bool cidAllowed = false) {
    GFFileManager::InfoRef info;
    manager.FindWithFallback(GBuffer(name.c_str()), type, info, cidAllowed);
    return info;
}

} // namespace fonttest
