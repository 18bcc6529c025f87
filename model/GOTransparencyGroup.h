#pragma once

class GOColorSpaceResource;
class GOForm;
class GOPage;

// The transparency group of a page or a form, so that colour and transparency actions treat
// both alike.
class GOTransparencyGroup {
public:
    virtual ~GOTransparencyGroup() = default;
    virtual bool IsTransparencyGroup() const = 0;
    virtual void RemoveTransparencyGroup() = 0;
    virtual void MakeTransparencyGroup() = 0;
    // Borrowed; null when the group has none or a pattern space.
    virtual GOColorSpaceResource* GetGroupColorSpace() = 0;
    virtual void SetGroupColorSpace(GOColorSpaceResource* space) = 0;
    virtual bool IsKnockout() const = 0;
    virtual void SetKnockout(bool knockout) = 0;
    virtual bool IsIsolated() const = 0;
    virtual void SetIsolated(bool isolated) = 0;
    virtual GOPage* GetPage() = 0;
    virtual GOForm* GetForm() = 0;
};
