#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOClippingObject;
class GOContentObject;
class GOVisitorRegistration;
class GString;

// Takes the clip away from the selected objects, and from every object of the page clipped by
// a selected clipping object, and paints each released clip once per page directly above the
// first object released from it: a clip path as a stroked outline, a clip text as filled
// text, a group member by member.
class GOVChangeReleaseClip : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1118;

    GOVChangeReleaseClip();
    GOVChangeReleaseClip(const GOVChangeReleaseClip& other);
    ~GOVChangeReleaseClip() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ResetRunState() override;
    // Select all, clear the last-added marker, drop the selection, then the clone.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPath(GOPath* path) override;
    void EnterForm(GOForm* form) override;

    int32_t ChangeClippingObject(GOClippingObject* clippingObject) override;
    int32_t ChangeElement(GOElement* element) override;

private:
    void CheckPage();
    void VisitGuarded(GOElement* element);
    // Inserts the visible form of the clip after the object, once per clip and page.
    void MakeVisible(GOClippingObject* clip, GOContentObject& after);

    std::vector<const GOClippingObject*> mReleased;
    std::vector<const GOClippingObject*> mConverted;
    int32_t mPageIndex;
};

// Registers the prototype.
void CreateChangeReleaseClip(GOVisitorRegistration&);
