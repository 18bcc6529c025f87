#pragma once

// A parsed-stream manager over the CMap files of poppler-data (and CMap programs the tests
// add), which records the names asked for.

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "tests/fonts/PublishedCMaps.h"

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

namespace cmaptest {

inline bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path of a published CMap by name, empty when poppler-data has none.
inline std::string PublishedPath(const std::string& name) {
    const std::string top = std::string(fonttest::kPublishedCMaps) + "/" + name;
    if (IsFile(top))
        return top;
    for (const std::string& file : fonttest::PublishedCMapFiles()) {
        if (file.size() > name.size() &&
            file.compare(file.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
            return file;
    }
    return std::string();
}

// A CMap program of one-byte and two-byte code space holding the given mapping sections.
inline std::string CIDProgram(const std::string& name, const std::string& sections,
                              const std::string& registry = "Adobe",
                              const std::string& ordering = "Test",
                              const std::string& space = "2 begincodespacerange\n<00> <7F>\n"
                                                         "<8000> <FFFF>\nendcodespacerange\n") {
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (" +
           registry + ") /Ordering (" + ordering + ") /Supplement 0 >> def\n/CMapName /" + name +
           " def\n/CMapType 1 def\n" + space + sections +
           "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

inline GFParsedStream FromProgram(const std::string& program) {
    const GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    return GFParsedStream(stream);
}

inline GFCMapCID CIDCMap(const std::string& program) {
    return GFCMapCID(FromProgram(program));
}

// The code of the font exception the call raises; 0 when it raises none.
template <typename Call>
int32_t ThrownFontCode(Call call) {
    try {
        call();
    } catch (const GFException& failure) {
        return failure.GetCode();
    }
    return 0;
}

class RecordingManager : public GFParsedStreamManager {
public:
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out, int32_t) override {
        const std::string wanted(name.Data(), static_cast<size_t>(name.Length()));
        asked.push_back(wanted);
        GFParsedStream found;
        const auto own = programs.find(wanted);
        if (own != programs.end()) {
            found = FromProgram(own->second);
        } else {
            const std::string path = PublishedPath(wanted);
            if (path.empty())
                return false;
            found = GFParsedStream(GPathName(path.c_str()));
        }
        if (found.IsEmpty() || !found.GetParsedStreamImp()->IsKindOf(type))
            return false;
        out = found;
        return true;
    }

    std::vector<std::string> asked;
    // Programs found by name before the published files.
    std::map<std::string, std::string> programs;
};

} // namespace cmaptest
