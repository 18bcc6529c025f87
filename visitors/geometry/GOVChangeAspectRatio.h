#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Stretches each selected object along its own vertical axis so that, as the page shows it, the
// ratio of its vertical to its horizontal scale becomes the target, keeping the centre of its
// box in place. The ratio has no settings key: it lives in the stored record.
class GOVChangeAspectRatio : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4301;
    enum : int32_t { kRatioTag = 0 };

    explicit GOVChangeAspectRatio(double ratio);
    // The ratio only.
    GOVChangeAspectRatio(const GOVChangeAspectRatio& other);
    ~GOVChangeAspectRatio() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    virtual void SetRatio(double ratio);
    double GetRatio() const { return mRatio; }

    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangePathBase(GOPathBase* pathBase) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    void LeavePage(GOPage* page) override;

private:
    // The display-space map for an object of matrix n (to display space) and display box; false
    // when the object stays as it is.
    bool MakeMatrix(const GMatrix& n, const GRectBase<double>& box, GMatrix& out) const;
    GOVChangeMatrix& MatrixVisitor(const GMatrix& matrix);

    double mRatio;
    std::unique_ptr<GOVChangeMatrix> mMatrix;
    // Only compared, never followed.
    const GOPage* mMatrixPage;
};

void CreateChangeAspectRatio(GOVisitorRegistration& registration);
