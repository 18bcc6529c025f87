#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document that does not use the required security method or, with "MustBeOption"
// off, one that uses it. The methods are types 0 to 13: none, the revisions of the standard
// handler alone or together with none, an unknown standard revision, and another handler,
// optionally named by its filter. The attached encryption select finds the document.
class GOVCheckDocEncryption : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 2089;
    // Tags 2 and 3 are written for older readers and never read.
    enum : int32_t {
        kTypeTag = 1,
        kUnusedLongTag = 2,
        kUnusedTextTag = 3,
        kNameTag = 4,
        kMustBeTag = 5
    };
    enum : int32_t { kNone = 0, kStandard13 = 1, kCustom = 3, kNoneOrStandard = 6 };

    GOVCheckDocEncryption(int32_t type, const GBuffer& name, bool mustBe);
    GOVCheckDocEncryption(const GOVCheckDocEncryption& other);
    ~GOVCheckDocEncryption() override;

    // The type's part of the description (its name for type 3; empty outside 0 to 13).
    void GetTypeDescription(GString& out) const;
    // The message of the report constant "RequiredEncryptionType" (0 for none).
    static int32_t ReportTextOfType(int32_t type);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Version 3 for types 8 to 11, the class's own for 12 and 13, 2 for the others.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Reads the tags of the stored version (version 1 names the type by its text), then
    // attaches a select made from them.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values but leaves the select as it is.
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetType() const { return mType; }
    const GBuffer& GetHandlerName() const { return mName; }
    bool GetMustBe() const { return mMustBe; }

private:
    void InstallSelectVisitor();
    void ReadVersionOneType(const GOTaggedRecord& record);

    int32_t mType;
    GBuffer mName;
    bool mMustBe;
};

void CreateCheckDocEncryption(GOVisitorRegistration& registration);
