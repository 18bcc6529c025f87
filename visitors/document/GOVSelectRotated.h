#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GMatrix;
class GOVisitorRegistration;

// Selects the elements and clips whose x axis, as the page shows it, lies at an angle that
// compares with the reference as asked: in -180 to 180 degrees, or folded into 0 to 45; axes at
// a multiple of 90 degrees may be left out.
class GOVSelectRotated : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4226;
    enum : int32_t {
        kAngleTag = 0,
        kVersion1NormalizeTag = 1,
        kCompareRotationTag = 2,
        kNormalizeTag = 3,
        kIgnoreAlignedTag = 4
    };

    GOVSelectRotated(int32_t angle, int32_t compareRotation, bool normalize, bool ignoreAligned);
    GOVSelectRotated(const GOVSelectRotated& other);
    ~GOVSelectRotated() override;

    int32_t GetAngle() const { return mAngle; }
    int32_t GetCompareRotation() const { return mCompareRotation; }
    bool GetNormalize() const { return mNormalize; }
    bool GetIgnoreAligned() const { return mIgnoreAligned; }
    // The angle of the matrix's x axis as the page shows it, folded when asked.
    double RotationAngle(const GMatrix& matrix) const;
    // 1 when the comparison is "less than" and ignoring aligned axes equals folding, else 2.
    int32_t StoredVersion() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectElement(GOElement* element) override;
    bool SelectClipText(GOClipText* clipText) override;
    bool SelectClipPath(GOClipPath* clipPath) override;

private:
    bool IsSelected(const GMatrix& matrix) const;

    int32_t mAngle;
    int32_t mCompareRotation;
    bool mNormalize;
    bool mIgnoreAligned;
};

void CreateSelectRotated(GOVisitorRegistration&);
