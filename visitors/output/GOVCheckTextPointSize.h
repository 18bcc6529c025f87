#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GName;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GrValue;
class GString;

// Reports texts whose point size on the page breaks a limit: a minimum, a maximum, a minimum
// for text coloured with several separations, or any relation. The offending texts are found by
// a point-size select that the check owns and rebuilds from its settings, comparing with the
// negation of the relation the text must satisfy.
class GOVCheckTextPointSize : public GOVDefaultCheck {
public:
    enum : int32_t { kMinimumID = 1121, kMaximumID = 1122, kSeparationsID = 1147, kFreeID = 4720 };
    enum : int32_t { kPointSizeTag = 1, kFlavorTag = 2, kPlatesTag = 3, kCompareOperatorTag = 4 };
    enum : int32_t { kMinimum = 1, kMaximum = 2, kMinimumSeparations = 3, kFree = 4 };

    // Flavors 1 to 3.
    GOVCheckTextPointSize(double size, int32_t flavor, int32_t plates);
    // The flavor follows the operator: 2 a maximum, 5 a minimum, any other the free flavor.
    GOVCheckTextPointSize(double size, int32_t compareOperator);
    ~GOVCheckTextPointSize() override;

    double GetPointSize() const { return mPointSize; }
    int32_t GetFlavor() const { return mFlavor; }
    int32_t GetPlates() const { return mPlates; }
    int32_t GetCompareOperator() const { return mCompareOperator; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckTextBase(GOTextBase* text) override;

private:
    void AddKindsAndPublish();
    // The flavor, id and compare operator that the operator gives.
    void TakeOperator(int32_t compareOperator);
    // Sets the id and the select visitor from the flavor (and the compare operator of the free
    // flavor).
    void InstallSelectVisitor();
    int32_t SelectOperator() const;
    // A constant of the record, which a visitor with customised messages also gives its
    // message's entry of the table. Takes the value.
    void SetReportConstant(GrRecordConfiguration* configuration, const GName& key, GrValue* value);

    double mPointSize;
    int32_t mFlavor;
    int32_t mPlates;
    int32_t mCompareOperator;
};

// Registers the prototypes 1121, 1122, 1147 and 4720, in that order.
void CreateCheckTextPointSize(GOVisitorRegistration&);
