#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>

class GmProfile;
class GmtVariableEngine;
class GOUniformColorSpace;
class GOVisitorBase;
class GOVisitorList;
class GOVTable;

// Turns a legacy (version 2) profile, whose checks and fixes are numbered settings, into the
// visitors that do the same work, appended to an action list's run table: all fixes, then all
// checks, then the late fixes, the final checks and last the inventories.
//
// One conversion is one GmLegacyConversion: it reads the profile's settings and carries whether
// everything the profile says could be expressed (faithful). Every category operation receives
// it; two conversions never share that state.
class GmLegacyConversion {
public:
    explicit GmLegacyConversion(GmProfile& profile);
    GmLegacyConversion(const GmLegacyConversion&) = delete;
    GmLegacyConversion& operator=(const GmLegacyConversion&) = delete;
    ~GmLegacyConversion();

    GmProfile& GetProfile() const { return mProfile; }

    // A setting read as an integer or a real (absent and empty read 0) or as its stored text.
    int32_t Int(int32_t id) const;
    bool On(int32_t id) const { return Int(id) != 0; }
    double Real(int32_t id) const;
    GString Text(int32_t id) const;

    // The largest numbered setting the profile holds; 0 without any.
    int32_t LargestSettingID() const;

    // Setting 2000 ("Disable all fixes") reads 0.
    bool FixesAllowed() const { return Int(2000) == 0; }
    // Setting 2001 ("Log fixes") is non-zero.
    bool LogFixes() const { return On(2001); }

    // The legacy box code of the setting (0 media, 1 crop, 2 trim, 3 bleed, 4 art box) as the
    // visitors' page-box code (1 media, 2 crop, 4 trim, 5 bleed, 3 art box); another value is
    // not faithful and gives the media box.
    int32_t PageBox(int32_t id);

    // The ICCBased space of the profile the ICC profile setting holds (any colour kind); none
    // without a usable profile.
    GSharedObject<GOUniformColorSpace> ICCSpace(int32_t id) const;

    // A legacy value the conversion cannot express.
    void MarkNotFaithful() { mFaithful = false; }
    bool IsFaithful() const { return mFaithful; }
    void ResetFaithful() { mFaithful = true; }

    // The check gets the severity, then the sign-off of legacy check `check`, and goes to the
    // list, which owns it from then on.
    void AddCheck(GOVisitorList& list, GOVisitorBase* visitor, int32_t check) const;
    // The fix is logged as fixes are (SetSeverityFlags with log fixes) and goes to the list.
    void AddFix(GOVisitorList& list, GOVisitorBase* visitor) const;
    // The visitor goes to the list unchanged.
    static void Add(GOVisitorList& list, GOVisitorBase* visitor);
    // Select operators: select all, OR, AND.
    static void AddSelectAll(GOVisitorList& list);
    static void AddOr(GOVisitorList& list);
    static void AddAnd(GOVisitorList& list);
    // Object selections by kind: text, line art (paths and sub-paths joined), images.
    static void AddSelectText(GOVisitorList& list);
    static void AddSelectLineArt(GOVisitorList& list);
    static void AddSelectImages(GOVisitorList& list);

    // The engine that resolves the variables of embedded action lists; made on first use over
    // the applied variable set.
    GmtVariableEngine& GetEngine();

private:
    GmProfile& mProfile;
    bool mFaithful;
    GmtVariableEngine* mEngine;
};

// The result codes of the conversion.
enum : int32_t {
    kLegacyConversionFaithful = 0,
    kLegacyConversionIncomplete = 1,
    kLegacyConversionNotFaithful = 2,
    kLegacyConversionNotVersion2 = 3,
};

// 2 without a profile; 3 when its major version is not 2 (nothing appended); otherwise
// ConvertLegacyProfileContents.
int32_t ConvertLegacyProfile(GOVTable& table, GmProfile* profile);
// The categories, then the inventories: the categories' result, or 1 when that is 0 and the
// inventories answer false.
int32_t ConvertLegacyProfileContents(GOVTable& table, GmProfile& profile);
// The driver: every category in its fixed order, the four lists handed to the table as fix,
// check, late-fix and final-check list. 0 complete and faithful; 1 a profile newer than 2.15 or
// an embedded action list that could not be expanded; 2 not faithful (also without a profile).
int32_t ConvertLegacyCategories(GOVTable& table, GmProfile* profile);
// Select all, the page and filter inventories, then with a profile AppendLegacyReportDetails.
bool AppendLegacyInventories(GOVTable& table, GmProfile* profile);
// The inventories the profile's report-detail switches ask for; false for a profile newer than
// 2.15.
bool AppendLegacyReportDetails(GOVTable& table, GmProfile& profile);

// The check's severity setting: 0 gives 2 (warning), 1 gives 3 (error), any other value 1.
int32_t LegacyCheckSeverity(const GmProfile& profile, int32_t check);
// False while setting 38100 ("Disable Sign-off") is non-zero; else whether the check's sign-off
// setting reads 1.
bool LegacyCheckSignOff(const GmProfile& profile, int32_t check);
double LegacySettingReal(const GmProfile& profile, int32_t id);

// 2 when the converted profile holds a visitor that modifies documents, else 0: the legacy
// answer of GmProfile::ContainsFixes, which the profile model calls through its hook.
int32_t LegacyProfileContainsFixes(GmProfile& profile);
// Files LegacyProfileContainsFixes as the profile model's legacy fix detector.
void InstallLegacyFixDetector();
