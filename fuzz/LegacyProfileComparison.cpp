// A fuzzed "Data" dictionary of a legacy profile (the first byte chooses the version, the rest is
// the dictionary's PDF text): the profile compares with its own copy as identical, compares with
// a fixed reference either way with a consistent pair of results, and upgrades to revision 2.15,
// where a second upgrade changes nothing; a profile of another major version is refused with the
// general error. Before the upgrade the profile also converts into a run table (not run): a
// version-2 profile with a known result, four report-context resets for each conformance
// conversion and the inventories last, any other major version with nothing, the
// profile unchanged. Never a crash, a hang or unbounded memory.
#include "core/containers/GSet.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GmtPCProfileComparison.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        return GmLibraryStartup(3, 0);
    }();
    Check(started);
}

// Every setting as text (other kinds read as empty).
std::map<std::string, std::string> Texts(const GmProfile& profile) {
    std::map<std::string, std::string> out;
    GSet<GName> keys;
    profile.GetSettingKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        const GBuffer& key = keys.KeyAt(i).Text();
        GString text;
        profile.GetDict().GetDict(GName("Data")).TryGetText(keys.KeyAt(i), text);
        out[std::string(key.Data(), size_t(key.Length()))] =
            GString::ToStdString(text, GUtf8EncodingGet());
    }
    return out;
}

void Compare(const GmProfile& candidate, const GmProfile& reference) {
    GmtPCProfileComparison comparison(candidate, reference);
    comparison.Run();
    Check(comparison.IsAtLeastAsStrict() || !comparison.IsIdentical());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size < 1)
        return 0;
    GAObject object;
    if (!ParseFuzzDictionary(data + 1, size - 1, kMaxInput, object))
        return 0;
    // 2.0 to 2.16 mostly; the last values give versions 1 and 3.
    const int32_t choice = data[0] % 20;
    const int32_t major = choice < 17 ? 2 : (choice == 17 ? 1 : 3);
    const int32_t minor = choice < 17 ? choice : 0;

    GADoc doc;
    doc.CreateNew();
    {
        // The profile opens from a dictionary, as a stored one does; the parser's objects join
        // the document by being put there.
        const GADict stored(doc, GAObjectImp::kCreateIndirect);
        stored.Put(GName("Type"), GAName(doc, GBuffer("JobProfile"), GAObjectImp::kCreateDirect));
        stored.Put(GName("Creator"), GAName(doc, GBuffer("Varlune"), GAObjectImp::kCreateDirect));
        stored.Put(GName("Version"),
                   GANumber(doc, major + minor / 1000.0 + 0.00004, GAObjectImp::kCreateDirect));
        const GADict info(doc, GAObjectImp::kCreateDirect);
        for (const char* key : {"LastChanged", "LastChanged2"})
            info.Put(GName(key),
                     GAString(doc, GString("D:20240102030405Z"), GAObjectImp::kCreateDirect));
        stored.Put(GName("Info"), info);
        stored.Put(GName("Data"), object);
        GmProfile profile(stored);
        Check(profile.IsValid());
        GmProfile reference(doc);
        reference.SetVersion(2, 15);
        for (const int32_t on : {1000, 3010, 1020, 23005, 23006, 1005, 8003, 9298, 1034})
            reference.SetSetting(on, GString("1"));

        try {
            GmtPCProfileComparison self(profile, profile);
            self.Run();
            Check(self.IsIdentical() == (major == 2 && minor <= 15));
            Check(self.IsAtLeastAsStrict() == self.IsIdentical());
            Compare(profile, reference);
            Compare(reference, profile);
        } catch (const GException&) {
            // The file error of an embedded list that cannot be read.
        }
        Check(!profile.IsModified());

        {
            GOVTable table;
            const int32_t result = ConvertLegacyProfile(table, &profile);
            const GTable<GOVisitorBase*>& visitors = table.Visitors();
            if (major != 2) {
                Check(result == 3 && visitors.GetCount() == 0);
            } else {
                Check(result >= 0 && result <= 2);
                Check(minor <= 15 || result == 1);
                // The select all, page and filter inventories, then report details alone.
                int32_t pages = -1;
                for (int32_t i = 0; i < visitors.GetCount(); ++i)
                    if (visitors[i]->GetID() == 1213)
                        pages = i;
                Check(pages >= 1 && pages + 1 < visitors.GetCount());
                Check(visitors[pages + 1]->GetID() == 1208);
                for (int32_t i = pages; i < visitors.GetCount(); ++i)
                    Check(visitors[i]->GetKind() == GOVisitorBase::kInform);
                // Each conformance conversion resets its four lists whatever its level.
                int32_t resets = 0;
                for (int32_t i = 0; i < visitors.GetCount(); ++i)
                    resets += visitors[i]->GetID() == 4327 ? 1 : 0;
                const auto on = [&profile](int32_t id) {
                    GString text;
                    return profile.GetSettingString(text, id).ToInt() != 0;
                };
                const int32_t conformance =
                    (on(1028) && on(37000) ? 1 : 0) + (on(1035) && on(40200) ? 1 : 0);
                Check(resets >= 4 * conformance);
            }
            Check(!profile.IsModified());
        }

        try {
            profile.UpgradeLegacyContent();
            Check(major == 2);
            const std::map<std::string, std::string> once = Texts(profile);
            profile.UpgradeLegacySettings();
            Check(Texts(profile) == once);
        } catch (const GException& refused) {
            Check(major != 2 && refused.GetErrorId() == GException::kGeneral);
        }
    }
    doc.Close();
    return 0;
}
