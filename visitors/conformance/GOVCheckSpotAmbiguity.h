#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOSpotColorRegister.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;
template <typename T>
class GTable;

// Finds spot colours that are ambiguous across a document: one name with different
// definitions, different names with one definition, or names that differ only in case or
// suffix. The walk registers the spot colorants of every colour space painted with; the end of
// the document evaluates the register. One combination of settings is the PDF/X rule that a spot
// colour name has one definition (its own id, and it marks the shared PDF/X state violated).
class GOVCheckSpotAmbiguity : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1146;
    static constexpr int32_t kPDFXVisitorID = 4377;
    enum : int32_t {
        kIgnoreSuffixesTag = 1,
        kAlternateValuesTag = 2,
        kSpotNameTag = 3,
        kCheckDeviceNTag = 4,
        kEvaluationMethodTag = 5,
        kIgnoreCaseTag = 6,
    };

    GOVCheckSpotAmbiguity(bool alternateValuesMustBeIdentical, bool spotNameMustBeIdentical,
                          bool ignoreSuffixes, bool ignoreCase, bool checkDeviceN,
                          int32_t evaluationMethod);
    // The register comes with its entries; the records are per run and are not copied.
    GOVCheckSpotAmbiguity(const GOVCheckSpotAmbiguity& other);
    ~GOVCheckSpotAmbiguity() override;

    // The PDF/X and PDF/A rule (id 4377), and the general check with its suffix option (1146).
    static GOVCheckSpotAmbiguity* MakePDFXRule();
    static GOVCheckSpotAmbiguity* MakeGeneral(bool ignoreSuffixes);

    bool GetAlternateValuesMustBeIdentical() const { return mAlternateValuesMustBeIdentical; }
    bool GetSpotNameMustBeIdentical() const { return mSpotNameMustBeIdentical; }
    bool GetIgnoreSuffixes() const { return mIgnoreSuffixes; }
    bool GetIgnoreCase() const { return mRegister.GetIgnoreCase(); }
    bool GetCheckDeviceN() const { return mCheckDeviceN; }
    int32_t GetEvaluationMethod() const { return mRegister.GetEvaluationMethod(); }
    const GOSpotColorRegister& GetRegister() const { return mRegister; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values of the right types; the id follows the settings.
    void LoadSettings() override;
    // The PDF/X rule stores nothing; the general check the lowest version holding its values.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
    // Evaluates the register while logging is on and a report database is current.
    void LeaveDocument(GODocument* document) override;

    GrRecordConfiguration* GetOneNameConfiguration() const { return mOneName; }
    GrRecordConfiguration* GetSeveralNamesConfiguration() const { return mSeveralNames; }
    GrRecordConfiguration* GetSameValuesConfiguration() const { return mSameValues; }
    GrRecordConfiguration* GetEquivalentNamesConfiguration() const { return mEquivalentNames; }

private:
    bool IsPDFXCombination() const;
    void UpdateID();
    void ApplyRegisterOptions(bool ignoreCase, int32_t evaluationMethod);
    void RegisterSpace(GOColorSpaceResource* space);
    void ReportConflictingKeys();
    void ReportSameDefinitions();
    void ReportEquivalentNames();
    // One instance and, when the key is wanted, the names as a table.
    void LogNames(GrRecordConfiguration* configuration, const GTable<GBuffer>& names);

    bool mAlternateValuesMustBeIdentical;
    bool mSpotNameMustBeIdentical;
    bool mIgnoreSuffixes;
    bool mCheckDeviceN;
    GOSpotColorRegister mRegister;
    GrRecordConfiguration* mOneName = nullptr;
    GrRecordConfiguration* mSeveralNames = nullptr;
    GrRecordConfiguration* mSameValues = nullptr;
    GrRecordConfiguration* mEquivalentNames = nullptr;
};

// Registers the two prototypes: the general check (1146) and the PDF/X rule (4377).
void CreateCheckSpotAmbiguity(GOVisitorRegistration&);
