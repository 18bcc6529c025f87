// Hands the input to the Veriform preflight data as the "PDFProfile" bytes of a preflight entry
// and opens them as the entry's certificate profile: the answer is a valid profile without a
// source or none, never a crash, and the temporary copy is gone either way.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/veriform/GvfPreflightData.h"
#include "profiles/veriform/GvwClient.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 20;

// One document with one preflight entry whose profile value is the current input.
class OneEntryService : public GvwClient {
public:
    void Register(GvwClientObserver*, const GvwEntryType&) override {}
    void Unregister(GvwClientObserver*, const GBuffer&) override {}
    bool HasData(const GADoc&) override { return true; }
    void ListEntries(const GADoc&, GTable<GBuffer>& ids) override {
        ids.RemoveAll();
        ids.Append(GBuffer("P"));
    }
    bool FindEntry(const GADoc&, GBuffer&) override { return false; }
    void GetEntryInfo(const GADoc&, const GBuffer&, GvwEntryType& out) override {
        out.mTypeID = GBuffer(GvfPreflightData::kPreflightTypeID);
        out.mVersion = GBuffer(GvfPreflightData::kPreflightVersion);
    }
    void GetEntryState(const GADoc&, const GBuffer&, int32_t& state, bool& flag,
                       int32_t& subState) override {
        state = 1;
        flag = false;
        subState = 0;
    }
    void GetEntryValue(const GADoc&, const GBuffer&, const GBuffer& key, GBuffer& bytes,
                       GBuffer&) override {
        bytes = key == GBuffer("PDFProfile") ? mProfile : GBuffer();
    }
    int32_t GetSessionCount(const GADoc&) override { return 0; }
    int32_t GetSessionStatus(const GADoc&, int32_t) override { return 0; }

    GBuffer mProfile;
};

struct Setup {
    Setup() {
        UseOwnScratchFolder();
        Check(GmLibraryStartup(3, 0));
        SetVeriformService(&service);
        doc = GADoc(GAMakeInMemoryDocument());
    }
    OneEntryService service;
    GADoc doc;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput)
        return 0;
    static Setup* const setup = new Setup;
    setup->service.mProfile = GBuffer(data, int32_t(size));
    GvfPreflightData preflight(setup->doc);
    try {
        std::unique_ptr<GmAcquiredProfile> loaded = preflight.LoadCertificateProfile(GBuffer("P"));
        if (loaded) {
            Check(loaded->IsValid() && loaded->GetProfile() != nullptr);
            Check(loaded->GetSourcePath().IsEmpty());
            int32_t major = 0;
            int32_t minor = 0;
            loaded->GetProfile()->GetVersion(major, minor);
        }
        // The cached path answers the same way, and the state follows from it.
        const bool found = preflight.GetCertificateProfileOf(GBuffer("P")) != nullptr;
        Check(preflight.GetState() == (found ? 2 : 1));
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // Only the object layer's refusals of a malformed file may end the extraction.
    }
    return 0;
}
