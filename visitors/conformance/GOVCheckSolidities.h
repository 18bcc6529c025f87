#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <map>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Reports DeviceN spaces that give a colorant another solidity (more than 0.1 apart) than the
// first space of the run that named it did; a space's "Default" solidity stands for its
// colorants without an entry of their own. One finding per space, at its first disagreement.
class GOVCheckSolidities : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4375;

    GOVCheckSolidities();
    GOVCheckSolidities(const GOVCheckSolidities& other);
    ~GOVCheckSolidities() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

    // The solidity each colorant was first given in the run.
    const std::map<GBuffer, double>& GetSolidities() const { return mSolidities; }

private:
    void ExamineColorSpace(GOColorSpaceResource* space);
    // Stores the solidity when the colorant has none yet; false when it has another one.
    bool Agrees(const GBuffer& colorant, double solidity);

    std::map<GBuffer, double> mSolidities;
};

void CreateCheckSolidities(GOVisitorRegistration&);
