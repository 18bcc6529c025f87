/*
 * Compares private copies of two legacy profiles and reduces the outcome to two shared flags,
 * whether the candidate is at least as strict as the reference and whether both are identical. The
 * constructor makes the copies and brings them to one minor version, so it has to succeed before
 * Run can give anything but a fail. Run then walks the category switches; inside a category, a
 * check passes through its on/off state, its level and finally a comparator for its parameters.
 * The steps only clear the flags, and a step that returns true ends the run. Colour management,
 * one annotation check and the embedded action lists have rules of their own, outside that scheme.
 */
#include "profiles/items/GmtPCProfileComparison.h"

#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GmtPCComparators.h"

#include <utility>

namespace {

// Both profiles must have this major version, or Run answers fail without comparing anything.
constexpr int32_t kGmtPCLegacyMajor = 2;
// A copy with any other minor version is upgraded before the comparison, so that setting ids mean
// the same on both sides.
constexpr int32_t kGmtPCNewestMinor = 15;
constexpr int32_t kGmtPCActionLists = 36101;
constexpr int32_t kGmtPCActionListsSwitch = 1034;
// Files are compared piecewise at this size, so neither has to be held in memory whole.
constexpr int32_t kGmtPCBlockSize = 4096;

using GmtPCPtr = std::unique_ptr<GmtPCOperator>;

// The extra arguments go by value and on as lvalues, which suits ids, operators and borrowed array
// pointers but not a move-only argument such as another comparator; both therefore calls
// make_unique itself.
template <class T, class... Args>
GmtPCPtr GmtPCMake(const GmProfile& reference, const GmProfile& candidate, Args... args) {
    return std::make_unique<T>(reference, candidate, args...);
}

void GmtPCVersion(const GmProfile& profile, int32_t& major, int32_t& minor) {
    profile.GetVersion(major, minor);
}

// The major version alone is not enough: each profile must also report that its version is a
// legacy one. The constructor asks this of the caller's profiles and Run asks it again of the
// copies.
bool GmtPCBothLegacy(const GmProfile& first, const GmProfile& second) {
    int32_t major1 = 0;
    int32_t minor1 = 0;
    int32_t major2 = 0;
    int32_t minor2 = 0;
    GmtPCVersion(first, major1, minor1);
    GmtPCVersion(second, major2, minor2);
    return first.HasLegacyVersion() && second.HasLegacyVersion() && major1 == kGmtPCLegacyMajor &&
           major2 == kGmtPCLegacyMajor;
}

// Whether the two files hold the same bytes, read in blocks; an entry without a file (no
// stream) matches only another without one.
bool GmtPCFilesEqual(const GPathName& first, const GPathName& second) {
    if (first.IsEmpty() || second.IsEmpty())
        return first.IsEmpty() && second.IsEmpty();
    GFileInStream a(first);
    GFileInStream b(second);
    GBuffer blockA;
    GBuffer blockB;
    for (;;) {
        // The two streams advance in step, so equal positions are compared. With full reads, files
        // of 5000 and 4096 bytes match in the first block, then give 904 against 0 and are found
        // unequal by the counts alone.
        const int32_t readA = a.Read(blockA, kGmtPCBlockSize);
        const int32_t readB = b.Read(blockB, kGmtPCBlockSize);
        if (readA != readB)
            return false;
        // Equal counts with nothing read mean both ended together after matching blocks; two files
        // of length zero arrive here on the first pass.
        if (readA <= 0)
            return true;
        if (!(blockA == blockB))
            return false;
    }
}

// Every annotation kind checked.
bool GmtPCChecksAllAnnotations(const GmProfile& profile) {
    // 1025 and 1026 are category switches and must be on too, because a check that is on inside a
    // category that is off does not count.
    for (const int32_t id : {1025, 28000, 28001, 28002, 28003})
        if (!profile.IsSettingOn(id))
            return false;
    // This one is a value, not a switch: only 0 is accepted as covering everything.
    if (profile.GetSettingInt(28004) != 0)
        return false;
    for (const int32_t id : {28007, 28008, 28009, 28010, 28011, 28012, 1026, 29000})
        if (!profile.IsSettingOn(id))
            return false;
    return true;
}

// All three must be on. Together with GmtPCChecksAllAnnotations this is what the comparison
// accepts in place of setting 31105 at 1.
bool GmtPCAnnotationsAreErrors(const GmProfile& profile) {
    return profile.IsSettingOn(28100) && profile.IsSettingOn(28101) && profile.IsSettingOn(29100);
}

// Resolves the sharing switches of one profile into plain slots, so that two profiles which share
// their settings differently can be compared slot by slot. When mActive is false the slots stay
// zero and empty, so mActive has to be tested first.
struct GmtPCColorSettings {
    bool mActive = false;
    int32_t mFirst[8] = {};
    int32_t mSecond[8] = {};
    bool mFlags[5] = {}; // g1, g2, g5, h1, h2
    GString mTexts[4];   // 9310, 9311, and the second texts

    explicit GmtPCColorSettings(const GmProfile& profile) {
        const auto on = [&](int32_t id) { return profile.IsSettingOn(id); };
        // The second switch, 9398, counts only while 9295 is 0; otherwise the second set is a copy
        // of the first and 9298 alone decides.
        mActive = on(9298) || (profile.GetSettingInt(9295) == 0 && on(9398));
        if (!mActive)
            return;
        bool g1 = on(9312);
        bool g2 = on(9313);
        const bool paired = on(9299);
        // Pairing makes each odd slot use the id of the even one before it: slots 0 to 7 become
        // 9300, 9300, 9302, 9302 and so on up to 9306, instead of 9300 to 9307.
        for (int32_t k = 0; k < 8; ++k)
            mFirst[k] = 9300 + (paired ? k - k % 2 : k);
        // The second flag follows the first for the same reason, so a stored value of 9313 has no
        // effect while pairing is on.
        if (paired)
            g2 = g1;
        GString first10;
        GString first11;
        profile.GetSettingString(first10, 9310);
        profile.GetSettingString(first11, 9311);
        bool h1 = on(9412);
        bool h2 = on(9413);
        GString second10;
        GString second11;
        profile.GetSettingString(second10, 9410);
        profile.GetSettingString(second11, 9411);
        // The second set takes over the first as already resolved, pairing included, so this has
        // to come after the steps above. Whatever is stored under 9399 to 9413 is then
        // disregarded.
        if (on(9295)) {
            for (int32_t k = 0; k < 8; ++k)
                mSecond[k] = mFirst[k];
            h1 = g1;
            h2 = g2;
            second10 = first10;
            second11 = first11;
        } else {
            const bool pairedImages = on(9399);
            // The second set has its own pairing switch: slot 5 is 9404 when 9399 is on and 9405
            // when it is off.
            for (int32_t k = 0; k < 8; ++k)
                mSecond[k] = 9400 + (pairedImages ? k - k % 2 : k);
            if (pairedImages)
                h2 = h1;
        }
        mFlags[0] = g1;
        mFlags[1] = g2;
        // Read from its own id in either case, as the first set has no counterpart to share.
        mFlags[2] = on(9414);
        mFlags[3] = h1;
        mFlags[4] = h2;
        mTexts[0] = first10;
        mTexts[1] = first11;
        mTexts[2] = second10;
        mTexts[3] = second11;
    }
};

// The checks of each category switch.
const std::map<int32_t, std::vector<int32_t>> kGmtPCGroups = {
    {1000, {3000, 3007, 3008, 3010, 3011, 3012, 3014, 3018}},
    {1001, {4000, 4003, 4006, 4009, 4012, 4015, 4018}},
    {1002, {5000, 5005, 5007, 5009, 5011, 5013, 5015, 5017, 5019}},
    {1003, {6000}},
    {1004, {7001, 7002, 7003, 7006, 7009}},
    {1005, {8000, 8003, 8009, 8011}},
    {1007, {10000, 10001}},
    {1008, {11000, 11001, 11002, 11003, 11004, 11008, 11009, 11010, 11011}},
    {1009, {12000, 12003, 12005, 12007, 12016, 12017}},
    {1010, {13000, 13002, 13004, 13005, 35001}},
    {1011, {14000}},
    {1012, {15000, 15002, 15004, 15006}},
    {1013, {16000, 16002, 16004, 16006, 16008, 16011, 16014, 16015}},
    {1014, {17000, 17001, 17002, 17003}},
    {1015, {18000, 18001, 18002, 18003, 18004, 18005, 18008}},
    {1016, {19000, 19002, 19004, 19006, 19008, 19010, 19012, 19014}},
    {1017, {20000, 20001, 20002}},
    {1018, {21000, 21001, 21006}},
    {1019, {22000, 22002, 22005, 22008, 22009}},
    {1020, {23000, 23002, 23005, 23007, 23009, 23011}},
    {1021, {24000, 24003, 24004, 24005}},
    {1022, {25000, 25002, 25004, 25006, 25008, 31016, 33000}},
    {1023, {26000, 26006, 26013}},
    {1024, {27000, 27001, 27003}},
    {1025, {28000, 28007, 28013, 28015}},
    {1026, {29000, 29001, 29002, 29003, 29004, 29005, 31017, 31012}},
    {1028, {37000, 31000, 31002, 31003, 31013, 31014, 31018}},
    {1029, {31001, 31011}},
    {1030, {33002}},
    {1031, {33003}},
    {1032, {34002}},
    {1033, {34003, 38032}},
};

// The sub-switch lists of the check-box comparators.
constexpr int32_t kGmtPCBoxes3014[] = {3015, 3016, 3017};
// RunGroup passes these arrays as a pointer and a hand-written count, so adding or removing an id
// means changing the count there as well. The comparator borrows the pointer, which static storage
// keeps valid.
constexpr int32_t kGmtPCBoxes26000[] = {26001, 26003, 26002, 26004, 33001, 26005};
constexpr int32_t kGmtPCBoxes26006[] = {26007, 26008, 26009, 26010, 26011, 26012};
constexpr int32_t kGmtPCBoxes28000[] = {28001, 28002, 28003};
constexpr int32_t kGmtPCBoxes28007[] = {28008, 28009, 28010, 28011, 28012, 34010, 34011};

} // namespace

// Hands out the one shared table and builds nothing per call. The table is set up during static
// initialisation, so it must not be used from another file's static initialisers.
const std::map<int32_t, std::vector<int32_t>>& BuildProfileComparisonTable() {
    return kGmtPCGroups;
}

// A switch that is missing from the table answers false, just like a category whose checks are all
// off.
bool IsAnyGroupCheckOn(int32_t switchID, const GmProfile& profile) {
    const auto found = BuildProfileComparisonTable().find(switchID);
    if (found == BuildProfileComparisonTable().end())
        return false;
    for (const int32_t id : found->second)
        if (profile.IsSettingOn(id))
            return true;
    return false;
}

// Takes the candidate first, whereas the comparators take the reference first; both have the same
// type, so the compiler will not notice a swap. Copies are used because upgrading changes a
// profile's content, and the caller's profiles must stay as they are.
GmtPCProfileComparison::GmtPCProfileComparison(const GmProfile& candidate,
                                               const GmProfile& reference)
    : mCandidateOwner(std::make_unique<GmAcquiredProfile>()),
      mReferenceOwner(std::make_unique<GmAcquiredProfile>()) {
    mCandidate = mCandidateOwner->GetProfile();
    mReference = mReferenceOwner->GetProfile();
    // A missing profile or a failed copy on either side leaves mCopied false, which Run turns into
    // a fail.
    mCopied = mCandidate && mReference && mCandidate->CopyFrom(candidate) &&
              mReference->CopyFrom(reference);
    // Nothing is upgraded unless both sides qualify; the copies stay as they are and Run reports
    // the fail.
    if (!mCopied || !GmtPCBothLegacy(candidate, reference))
        return;
    for (GmProfile* copy : {mCandidate, mReference}) {
        int32_t major = 0;
        int32_t minor = 0;
        copy->GetVersion(major, minor);
        if (minor != kGmtPCNewestMinor)
            copy->UpgradeLegacyContent();
    }
}

// Defined here, where GmAcquiredProfile is a complete type, as destroying the owning pointers
// requires.
GmtPCProfileComparison::~GmtPCProfileComparison() = default;

// Returns true so that a caller can clear both flags and stop in one statement, by the same
// convention as the comparators.
bool GmtPCProfileComparison::Fail() {
    mAtLeastAsStrict = false;
    mIdentical = false;
    return true;
}

void GmtPCProfileComparison::Run() {
    if (!mCopied || !GmtPCBothLegacy(*mCandidate, *mReference)) {
        Fail();
        return;
    }
    // Once a step stops, both flags are false and no later step could set them again, so leaving
    // early loses nothing. For the same reason the order of the categories affects only how soon a
    // fail is found.
    for (const int32_t group : {1000, 1001, 1002, 1003, 1004, 1005})
        if (CompareGroup(group))
            return;
    if (CompareColorManagement())
        return;
    for (const int32_t group : {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1018,
                                1017, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1028, 1029,
                                1030, 1031, 1033, 1032})
        if (CompareGroup(group))
            return;
    // The result is not needed, as this is the last step and the flags already hold the answer.
    CompareEmbeddedActionLists();
}

bool GmtPCProfileComparison::CompareGroup(int32_t switchID) {
    // A category that is on with none of its listed checks on is treated as off. For example, 1011
    // on in the reference alone fails only if 14000 is on there too; on in the candidate alone, it
    // merely makes the profiles not identical.
    const bool r = mReference->IsSettingOn(switchID);
    const bool c = mCandidate->IsSettingOn(switchID);
    if (r && c)
        return RunGroup(switchID);
    if (r) {
        if (IsAnyGroupCheckOn(switchID, *mReference))
            return Fail();
    } else if (c && IsAnyGroupCheckOn(switchID, *mCandidate)) {
        mIdentical = false;
    }
    return false;
}

// A check that is on is stricter than one that is off, so only a check the candidate lacks is a
// fail. Parameters are looked at just when both have it on; values stored under a check that is
// off never count. The comparator is owned by this call and destroyed with it.
bool GmtPCProfileComparison::CompareCheck(int32_t check, std::unique_ptr<GmtPCOperator> comparator) {
    const bool r = mReference->IsSettingOn(check);
    const bool c = mCandidate->IsSettingOn(check);
    if (!r) {
        if (c)
            mIdentical = false;
        return false;
    }
    if (!c)
        return Fail();
    // A lower level is stricter. Reference 1 against candidate 2 fails; reference 2 against
    // candidate 1 only clears Identical and goes on to the parameters.
    const int32_t referenceLevel = mReference->GetLegacyCheckLevel(check);
    const int32_t candidateLevel = mCandidate->GetLegacyCheckLevel(check);
    if (referenceLevel != candidateLevel) {
        mIdentical = false;
        if (candidateLevel > referenceLevel)
            return Fail();
    }
    // A null comparator means the check has no parameters, so switch and level have settled it.
    return comparator ? comparator->Compare(mAtLeastAsStrict, mIdentical) : false;
}

// Runs the checks of one category that is on in both profiles. The || chains keep the written
// order and skip the rest after the first stop. A comparator is built as an argument, before
// CompareCheck looks at the switch, so one made for a check that is off is simply discarded.
bool GmtPCProfileComparison::RunGroup(int32_t switchID) {
    const GmProfile& r = *mReference;
    const GmProfile& c = *mCandidate;
    // The operator tells which direction is stricter: with ge and a reference of 300, a candidate
    // of 350 passes as not identical and 250 fails; le is the reverse. With eq neither direction
    // is stricter and any difference fails.
    constexpr int32_t eq = GComparatorBase::kEqual;
    constexpr int32_t ge = GComparatorBase::kGreaterThanOrEqual;
    constexpr int32_t le = GComparatorBase::kLessThanOrEqual;
    const auto check = [this](int32_t id, GmtPCPtr comparator = GmtPCPtr()) {
        return CompareCheck(id, std::move(comparator));
    };
    const auto intValue = [&](int32_t id, int32_t op) {
        return GmtPCMake<GmtPCIntValue>(r, c, id, op);
    };
    const auto realValue = [&](int32_t id, int32_t op) {
        return GmtPCMake<GmtPCRealValue>(r, c, id, op);
    };
    const auto ignore = [&](int32_t id) { return GmtPCMake<GmtPCIgnoreCheck>(r, c, id); };
    const auto both = [](GmtPCPtr first, GmtPCPtr second) -> GmtPCPtr {
        return std::make_unique<GmtPCAnd>(std::move(first), std::move(second));
    };
    const auto boxes = [&](const int32_t* ids, int32_t count) {
        return GmtPCMake<GmtPCCheckBoxes>(r, c, ids, count);
    };
    // Relies on the id layout of these checks: 4000 has its mode at 4001 and its list at 4002,
    // which is why they are spaced three apart.
    const auto docInfo = [&](int32_t check) {
        return GmtPCMake<GmtPCDocInfo>(r, c, check + 1, check + 2);
    };
    switch (switchID) {
    case 1000:
        return check(3000, GmtPCMake<GmtPCAcrobatVersions>(r, c)) || check(3007, ignore(35000)) ||
               check(3008, intValue(3009, eq)) || check(3010) || check(3011) ||
               check(3012, intValue(3013, eq)) || check(3014, boxes(kGmtPCBoxes3014, 3)) ||
               check(3018);
    case 1001:
        for (const int32_t id : {4000, 4003, 4006, 4009, 4012, 4015})
            if (check(id, docInfo(id)))
                return true;
        return check(4018);
    case 1002:
        if (check(5000, GmtPCMake<GmtPCSecurityType>(r, c)))
            return true;
        // Each check is followed directly by its value, 5005 by 5006 up to 5019 by 5020, hence the
        // step of two.
        for (int32_t id = 5005; id <= 5019; id += 2)
            if (check(id, intValue(id + 1, eq)))
                return true;
        return false;
    case 1003:
        return check(6000, GmtPCMake<GmtPCPageBoxLayout>(r, c)) || check(38050);
    case 1004:
        // 7000 has no switch or level of its own, so it is compared directly and a difference
        // fails even when all the checks below are off.
        return GmtPCIntValue(r, c, 7000, eq).Compare(mAtLeastAsStrict, mIdentical) ||
               check(7001) || check(7002) ||
               check(7003, both(realValue(7004, eq), realValue(7005, eq))) ||
               check(7006, both(realValue(7007, eq), realValue(7008, eq))) ||
               check(7009, both(realValue(7010, eq), realValue(7011, eq)));
    case 1005:
        return check(8000, GmtPCMake<GmtPCPageBoxes>(r, c, 8001, 8002)) ||
               check(8003, GmtPCMake<GmtPCNumberOfPages>(r, c)) ||
               check(8009, intValue(8010, eq)) || check(8011, GmtPCMake<GmtPCTypeZone>(r, c));
    case 1007:
        return check(10000) || check(10001);
    case 1008:
        return check(11000, ignore(40103)) || check(11001) || check(11002) || check(11003) ||
               check(11004, GmtPCMake<GmtPCProcessInkProblem>(r, c)) || check(11008) ||
               check(11009) || check(11010) || check(11011);
    case 1009:
        return check(12000, GmtPCMake<GmtPCPageBoxes>(r, c, 12001, 12002)) ||
               check(12003, GmtPCMake<GmtPCPageBoxes>(r, c, 12003, 12004)) ||
               check(12005, GmtPCMake<GmtPCStringValue>(r, c, 40100)) ||
               check(12007, GmtPCMake<GmtPCSeparations>(r, c)) || check(12016) || check(12017);
    case 1010:
        return check(13000, GmtPCMake<GmtPCICCColor>(r, c, 13001)) ||
               check(13002, GmtPCMake<GmtPCICCColor>(r, c, 13003)) || check(13004) ||
               check(13005) || check(35001);
    case 1011:
        return check(14000, GmtPCMake<GmtPCColorRemap>(r, c));
    case 1012:
        for (const int32_t id : {15000, 15002, 15004, 15006})
            if (check(id, GmtPCMake<GmtPCStringValue>(r, c, id + 1)))
                return true;
        return false;
    case 1013:
        for (const int32_t id : {16000, 16002, 16004, 16006})
            if (check(id, GmtPCMake<GmtPCRendPar>(r, c, id + 1)))
                return true;
        return check(16008, GmtPCMake<GmtPCRendInt>(r, c, 16009, 16010)) ||
               check(16011, GmtPCMake<GmtPCRendInt>(r, c, 16012, 16013)) || check(16014) ||
               check(16015);
    case 1014:
        return check(17000) || check(17001) || check(17002) || check(17003);
    case 1015:
        return check(18000, both(ignore(34004), ignore(34005))) ||
               check(18001, both(ignore(34006), ignore(34007))) || check(18002) ||
               check(18003) || check(18004, GmtPCMake<GmtPCDoubleByte>(r, c)) ||
               check(18005, GmtPCMake<GmtPCFontVendor>(r, c)) || check(18008);
    case 1016:
        for (int32_t id = 19000; id <= 19014; id += 2)
            if (check(id, GmtPCMake<GmtPCStringValue>(r, c, id + 1)))
                return true;
        return false;
    case 1018:
        return check(34009) || check(21000) || check(21001, GmtPCMake<GmtPCFontEmbed>(r, c)) ||
               check(21006, intValue(21007, eq)) || check(32000);
    case 1017:
        return check(20000) || check(20001) || check(20002);
    case 1019:
        // For 22002, a reference of 150 in 22003 and 8 in 22004 accepts a candidate with 200 and 8
        // as not identical, but 200 and 10 fails: the first value may only rise and the second
        // only fall.
        return check(22000, realValue(22001, ge)) ||
               check(22002, both(realValue(22003, ge), intValue(22004, le))) ||
               check(22005, both(ignore(22006), realValue(22007, ge))) || check(22008) ||
               check(22009);
    case 1020:
        return check(23000, realValue(23001, ge)) ||
               check(23002, both(realValue(23003, ge), intValue(23004, le))) ||
               check(23005, intValue(23006, le)) || check(23007, realValue(23008, le)) ||
               check(23009, realValue(23010, ge)) || check(23011);
    case 1021:
        return check(24000, GmtPCMake<GmtPCImageRot>(r, c)) || check(24003) || check(24004) ||
               check(24005, GmtPCMake<GmtPCImageScale>(r, c));
    case 1022:
        // The nested both runs three comparators from left to right: integer limit, exception
        // switch, real limit. The two limits of a check always share a direction, ge for 25000 and
        // 25004, le for 25002 and 25006.
        return check(25000, both(intValue(25001, ge),
                                 both(ignore(38070), realValue(38071, ge)))) ||
               check(25002, both(intValue(25003, le),
                                 both(ignore(38072), realValue(38073, le)))) ||
               check(25004, both(intValue(25005, ge),
                                 both(ignore(38075), realValue(38076, ge)))) ||
               check(25006, both(intValue(25007, le),
                                 both(ignore(38077), realValue(38078, le)))) ||
               check(25008, ignore(31016)) || check(33000);
    case 1023:
        return check(26000, boxes(kGmtPCBoxes26000, 6)) ||
               check(26006, boxes(kGmtPCBoxes26006, 6)) || check(26013, intValue(26014, le));
    case 1024:
        return check(27000) || check(27001, GmtPCMake<GmtPCOPIType>(r, c)) || check(27003);
    case 1025:
        return check(28000, boxes(kGmtPCBoxes28000, 3)) ||
               check(28007, boxes(kGmtPCBoxes28007, 7)) || check(28013, intValue(28014, eq)) ||
               check(28015);
    case 1026:
        for (const int32_t id : {29000, 29001, 29002, 29003, 29004, 29005, 31012, 31017})
            if (check(id))
                return true;
        return false;
    case 1028:
        // 31018 is left out of the CompareCheck calls because a profile without it can still cover
        // it through its annotation checks, where CompareCheck would fail at once.
        return check(37000, GmtPCMake<GmtPCPDFXVersion>(r, c, 37001, 39000)) || check(31000) ||
               check(31002, GmtPCMake<GmtPCPDFXVersion>(r, c, 31004, 39001)) ||
               check(31003, GmtPCMake<GmtPCPDFXVersion>(r, c, 30004, 39002)) || check(31013) ||
               check(31014) || CompareAnnotationsInPrintableArea();
    case 1029:
        return check(31001, GmtPCMake<GmtPCPDFXOutputIntent>(r, c)) || check(31011);
    case 1030:
        return check(33002);
    case 1031:
        return check(33003);
    case 1033:
        return check(34003) || check(38020, GmtPCMake<GmtPCCloseToPageEdge>(r, c));
    case 1032:
        return check(34002);
    // Run names only switches that have a case above. One added there without a case would show no
    // difference when on in both profiles.
    default:
        return false;
    }
}

bool GmtPCProfileComparison::CompareColorManagement() {
    const GmtPCColorSettings reference(*mReference);
    const GmtPCColorSettings candidate(*mCandidate);
    // Active in the reference alone is a fail; active in the candidate alone is extra strictness,
    // which clears Identical and lets the run go on.
    if (reference.mActive != candidate.mActive) {
        mIdentical = false;
        if (!candidate.mActive)
            mAtLeastAsStrict = false;
        return !mAtLeastAsStrict;
    }
    if (!reference.mActive)
        return false;
    bool differ = false;
    // Each side uses its own resolved ids, so slot 1 may be looked up as 9300 in a paired profile
    // and as 9301 in an unpaired one.
    for (int32_t k = 0; k < 8 && !differ; ++k) {
        GString a;
        GString b;
        differ = mCandidate->GetSettingString(a, candidate.mFirst[k]) !=
                     mReference->GetSettingString(b, reference.mFirst[k]) ||
                 mCandidate->GetSettingString(a, candidate.mSecond[k]) !=
                     mReference->GetSettingString(b, reference.mSecond[k]);
    }
    if (differ) {
        Fail();
    } else if (mAtLeastAsStrict) {
        // No flag or text has a stricter side, so a single mismatch is a fail and not just a loss
        // of Identical.
        bool other = false;
        for (int32_t i = 0; i < 5; ++i)
            other = other || reference.mFlags[i] != candidate.mFlags[i];
        for (int32_t i = 0; i < 4; ++i)
            other = other || reference.mTexts[i] != candidate.mTexts[i];
        if (other)
            Fail();
    }
    return !mAtLeastAsStrict;
}

// Compares 31018, which full annotation checking can stand in for. It therefore weighs what each
// profile achieves by either route and not the switch alone, and it returns true only through
// Fail.
bool GmtPCProfileComparison::CompareAnnotationsInPrintableArea() {
    const bool r = mReference->IsSettingOn(31018);
    const bool c = mCandidate->IsSettingOn(31018);
    // Only the value 1 makes the check strict; any other value counts as the lenient form.
    const bool referenceStrict = mReference->GetSettingInt(31105) == 1;
    const bool candidateStrict = mCandidate->GetSettingInt(31105) == 1;
    if (r && !c) {
        // Without the check itself, the candidate must cover all annotations by its other checks,
        // and a strict reference also needs those to be errors. If both hold, Identical survives
        // although the switches differ.
        if (!GmtPCChecksAllAnnotations(*mCandidate))
            return Fail();
        const bool errors = GmtPCAnnotationsAreErrors(*mCandidate);
        if (referenceStrict && !errors)
            return Fail();
        // The candidate's errors go beyond what a lenient reference asks, so it is stricter and no
        // longer identical.
        if (!referenceStrict && errors)
            mIdentical = false;
    } else if (r && c) {
        if (referenceStrict) {
            // A lenient candidate can still match a strict reference when its annotation checks
            // are complete and are errors.
            if (!candidateStrict && !(GmtPCChecksAllAnnotations(*mCandidate) &&
                                      GmtPCAnnotationsAreErrors(*mCandidate)))
                return Fail();
        } else if (candidateStrict && (!GmtPCChecksAllAnnotations(*mReference) ||
                                       !GmtPCAnnotationsAreErrors(*mReference))) {
            // Reached when the candidate's strict form adds something: a lenient reference whose
            // own annotation checks are already complete errors counts as equal to it.
            mIdentical = false;
        }
    } else if (c) {
        // The candidate has the check and the reference does not, so this branch cannot fail. The
        // profiles stay identical only if the reference's annotation checks already cover as much.
        if (!GmtPCChecksAllAnnotations(*mReference))
            mIdentical = false;
        else if (candidateStrict && !GmtPCAnnotationsAreErrors(*mReference))
            mIdentical = false;
    }
    return false;
}

bool GmtPCProfileComparison::CompareEmbeddedActionLists() {
    const bool r = mReference->IsSettingOn(kGmtPCActionListsSwitch);
    const bool c = mCandidate->IsSettingOn(kGmtPCActionListsSwitch);
    const int32_t candidateCount = mCandidate->CountEmbeddedLists(kGmtPCActionLists);
    const int32_t referenceCount = mReference->CountEmbeddedLists(kGmtPCActionLists);
    if (r && c) {
        // A missing list is a fail whatever the files hold, so the counts are settled before a
        // file is opened.
        if (candidateCount < referenceCount)
            return Fail();
        // Lists are matched by position, not searched for. With reference A, B, a candidate A, B,
        // C passes as not identical, while C, A, B fails at the first pair. The flag in the
        // condition ends the loop after a mismatch.
        for (int32_t i = 0; i < referenceCount && mAtLeastAsStrict; ++i) {
            GPathName candidatePath;
            GPathName referencePath;
            mCandidate->GetEmbeddedListPath(kGmtPCActionLists, i, candidatePath);
            mReference->GetEmbeddedListPath(kGmtPCActionLists, i, referencePath);
            if (!GmtPCFilesEqual(candidatePath, referencePath))
                Fail();
        }
        if (candidateCount > referenceCount)
            mIdentical = false;
    } else if (r) {
        // A switch that is on without lists asks for nothing, so the reference loses nothing if
        // the candidate has it off.
        if (referenceCount > 0)
            Fail();
    } else if (c && candidateCount > 0) {
        mIdentical = false;
    }
    return !mAtLeastAsStrict;
}
