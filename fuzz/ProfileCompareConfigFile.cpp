// Opens the input bytes as a profile-compare configuration file, reads what a valid
// configuration hands out and saves it back after a change. Profiles are not opened: a stand-in
// records the paths the file names. A hostile file (a broken header, truncated or nested blocks,
// a huge profile count, entries that are no blocks) gives a configuration or none, never a crash,
// a hang, unbounded memory or an exception out of the constructor. A configuration that was
// saved reads back valid with the text it was given.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/veriform/GvfProfileCompareConfig.h"
#include "profiles/veriform/GvfProfileCompareConfigFile.h"

#include <cstdint>
#include <memory>

namespace {

int32_t gNamedProfiles = 0;

std::unique_ptr<GmAcquiredProfile> RecordProfilePath(const GPathName&) {
    ++gNamedProfiles;
    return nullptr;
}

void ReadConfig(const GvfProfileCompareConfig& config) {
    GString text;
    config.GetName(text);
    config.GetDescription(text);
    config.GetAuthor(text);
    Check(config.GetCompareMethod() == 0 || config.GetCompareMethod() == 1);
    Check(config.GetProfileCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GPathName path = [] {
        GPathName scratch = StartDocumentFuzzing("fuzz-compare-config");
        scratch.SetExtension(GString("vcc"));
        return scratch;
    }();
    static const bool started = GmLibraryStartup(3, 0);
    Check(started);
    static const bool installed = [] {
        GvfProfileCompareConfig::SetProfileAcquirer(&RecordProfilePath);
        return true;
    }();
    Check(installed);
    if (size > (1 << 20))
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    gNamedProfiles = 0;
    GvfProfileCompareConfigFile file(path, false);
    const GvfProfileCompareConfig* config = file.GetConfig();
    if (!file.IsValid() || !config)
        return 0;
    ReadConfig(*config);
    file.GetConfig()->SetDescription(GString("Fuzzed"));
    try {
        if (!file.Save())
            return 0;
    } catch (const GException&) {
        return 0;
    }
    GvfProfileCompareConfigFile reread(path, false);
    Check(reread.IsValid());
    // Texts may come back with their line ends made CR LF; the one set here has none.
    GString description;
    reread.GetConfig()->GetDescription(description);
    Check(description == GString("Fuzzed"));
    ReadConfig(*reread.GetConfig());
    return 0;
}
