#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every graphic element lying completely outside a page box or a custom rectangle. The
// geometry is the region selection's, which the check places with a type selection before
// itself in a run; elements of annotation appearances are never reported. It can leave what it
// found selected for the actions after it.
class GOVCheckObjectOutsideBox : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3108;
    // The box kind of the custom rectangle.
    static constexpr int32_t kCustomBox = -1;
    enum : int32_t {
        kPageBoxTag = 1,
        kLeftTag = 2,
        kRightTag = 3,
        kBottomTag = 4,
        kTopTag = 5,
        kSelectObjectsTag = 6,
    };

    // The custom box starts all zero, "SelectObjects" off.
    explicit GOVCheckObjectOutsideBox(int32_t boxKind);
    GOVCheckObjectOutsideBox(const GOVCheckObjectOutsideBox& other);
    ~GOVCheckObjectOutsideBox() override;

    int32_t GetBoxKind() const { return mBoxKind; }
    const GRectBase<double>& GetBox() const { return mBox; }
    bool GetSelectObjects() const { return mSelectObjects; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Without "SelectObjects": duplicate the top, the region selection, the type selection of
    // graphic elements, AND, AND, the check, remove the top. With it the duplicate, the second
    // AND and the removal are left out, so what was found stays selected.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    int32_t mBoxKind;
    GRectBase<double> mBox;
    bool mSelectObjects;
};

// Registers the prototype: the media box.
void CreateCheckObjectOutsideBox(GOVisitorRegistration&);
