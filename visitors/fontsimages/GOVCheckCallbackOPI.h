#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <memory>

class GAObject;
class GPathName;
class GOVisitorRegistration;

// The file names one OPI version's /F entry gives, each empty when absent.
struct OPIFileSpec {
    GBuffer general;
    GBuffer dos;
    GBuffer mac;
    GBuffer unix;
};

// A host's answer to whether the high-resolution file of an OPI dictionary is missing. One hook
// serves the whole process; none is installed unless a host installs one, and the check then
// asks the file system.
class OPIPathCallback {
public:
    virtual ~OPIPathCallback();
    // Either record may be null when its version is absent.
    virtual bool IsMissing(const OPIFileSpec* version13, const OPIFileSpec* version20) = 0;

    // Null removes the hook; the caller keeps ownership and removes it before deleting it.
    static void Install(OPIPathCallback* callback);
    static OPIPathCallback* GetInstalled();
};

// Reports each image and form XObject whose own OPI dictionary names a high-resolution file that
// cannot be reached, with the file's name. On this platform the tested path is a version's UNIX
// name, else its general name; a relative name is taken from the document's folder. The file is
// only tested for existence, never opened.
class GOVCheckCallbackOPI : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1205;

    GOVCheckCallbackOPI();
    GOVCheckCallbackOPI(const GOVCheckCallbackOPI& other);
    ~GOVCheckCallbackOPI() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckImage(GOImage* image) override;
    void CheckForm(GOForm* form) override;
    void ConfigurationCreated() override;

    // Positive when the file is missing; the records of the versions present are filled.
    static int32_t IsPathMissing(const GAObject& opi, std::unique_ptr<OPIFileSpec>& version13,
                                 std::unique_ptr<OPIFileSpec>& version20);
    static void ParseFileSpec(const GAObject& value, OPIFileSpec& out);
    // The path to test; empty when the record names none.
    static void ResolvePath(const OPIFileSpec& spec, GPathName& out);
    // The name the report shows: after the last backslash, else colon, else slash; "?" when
    // the first record present names nothing.
    static void GetReportName(const OPIFileSpec* version13, const OPIFileSpec* version20,
                              GString& out);

private:
    void CheckOPI(const GAObject& opi);
};

void CreateCheckCallbackOPI(GOVisitorRegistration& registration);
