/*
 * Declares a visitor that turns three numbers and a switch into one translation per page, together
 * with the function that registers its default instance.
 */
#pragma once

#include "visitors/document/GOVGroupMatrixChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Moves the selected objects of each page as one group, so that an anchor of their box lands on
// an anchor of a page box.
class GOVChangeMove : public GOVGroupMatrixChange {
public:
    static constexpr int32_t kVisitorID = 4308;
    // These tags identify the values in a stored record, so renumbering them would make existing
    // records read into the wrong fields.
    enum : int32_t {
        kSourceBoxTag = 1,
        kSourceAnchorPointTag = 2,
        kObjectsAnchorPointTag = 3,
        kUsePageRotationTag = 4,
    };

    // The first three parameters run opposite to the order of the fields and share one type, so a
    // call with swapped arguments still compiles.
    GOVChangeMove(int32_t objectsAnchor, int32_t sourceAnchor, int32_t sourceBox,
                  bool usePageRotation);
    ~GOVChangeMove() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

protected:
    GMatrix MakeMatrix(GOPage& page, bool& displaySpace) override;

private:
    int32_t mSourceBox;
    int32_t mSourceAnchor;
    int32_t mObjectsAnchor;
    bool mUsePageRotation;
};

void CreateChangeMove(GOVisitorRegistration& registration);
