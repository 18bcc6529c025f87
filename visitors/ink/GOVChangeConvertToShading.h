#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Paints the selected objects of each page and form content with an axial shading pattern
// instead of their solid fill and stroke colours: the shading runs across the horizontal extent
// the content's painted objects cover, seen with the page upright, from their colour (DeviceGray
// 0 when they differ) to its space's colour of no colorant.
class GOVChangeConvertToShading : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4791;

    GOVChangeConvertToShading(bool fill = true, bool stroke = true);
    GOVChangeConvertToShading(const GOVChangeConvertToShading& other);
    ~GOVChangeConvertToShading() override;

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    void Push(GOContent& content);
    void Pop();
    // The shading of the content being walked for fills or strokes, null for none.
    GOColorSpaceResource* Top(const GTable<GSharedObject<GOColorSpaceResource>>& stack) const;
    template <class T>
    int32_t ChangePainted(T& object, bool filled, bool stroked);

    bool mFill;
    bool mStroke;
    GTable<GSharedObject<GOColorSpaceResource>> mFillShadings;
    GTable<GSharedObject<GOColorSpaceResource>> mStrokeShadings;
};

void CreateChangeConvertToShading(GOVisitorRegistration&);
