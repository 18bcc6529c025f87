// Opens the input bytes as a PDF file and reads every element of the catalog's
// /ReportConfigurations array (the first 64) as a stored record configuration, and as a stored
// warning level and sign-off permission. A configuration that reads is written into a new
// document and read back there by a second pool: the copy must give the same id, warning level
// and sign-off. Hostile stored forms (update configurations that loop or nest without end, parts
// of the wrong kind, value tables that multiply) may only end in the layers' exceptions: never a
// crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrLibraryStartup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxConfigurations = 64;

void CheckCopy(GrRecordConfiguration& read, const GADoc& target, GrConfigurationPool& copies) {
    read.GetInstanceKeys();
    Check(read.Equals(read));
    const GADict written = read.Write(target);
    Check(written.GetDoc() == target);
    Check(read.Write(target) == written);
    GrRecordConfiguration* copy = copies.ReadConfiguration(written);
    Check(copy->GetConfigurationID() == read.GetConfigurationID());
    Check(copy->GetWarningLevel()->GetLevel() == read.GetWarningLevel()->GetLevel());
    Check(copy->GetSignOff()->IsAllowed() == read.GetSignOff()->IsAllowed());
    Check((copy->GetUpdateConfiguration() == nullptr) ==
          (read.GetUpdateConfiguration() == nullptr));
}

void ReadAll(const GAArray& stored, const GADoc& target) {
    // Both pools hold objects of the target: they go before it is closed.
    GrConfigurationPool pool;
    GrConfigurationPool copies;
    const int32_t count = std::min(stored.GetCount(), kMaxConfigurations);
    for (int32_t i = 0; i < count; ++i) {
        try {
            const GAObject element = stored.Get(i);
            const int32_t level = GrWarningLevel(element).GetLevel();
            Check(level >= 0 && level < GrWarningLevel::kLevelCount);
            const GrAllowSignOff signOff(element);
            (void)signOff;
            GrRecordConfiguration* read = pool.ReadConfiguration(element);
            Check(pool.ReadConfiguration(element) == read);
            CheckCopy(*read, target, copies);
        } catch (const GException&) {
            // A damaged stored configuration is a fine answer.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-recordconfiguration");
    static const bool started = GrLibraryInit();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnStoredArray(
        path, "ReportConfigurations",
        [](const GADoc&, const GAArray& stored, const GADoc& target) { ReadAll(stored, target); });
    return 0;
}
