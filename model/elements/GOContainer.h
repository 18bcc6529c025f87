#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOCloneStrategy;
class GOColorSpaceResource;
class GOContent;
class GOGraphicsState;
class GOObjectKindSet;
class GOResourceManager;
class GOVisitor;

// What every holder of a content stream has in common (pages, forms, appearances, soft masks,
// tiling patterns, Type 3 fonts): its content and resources, the resources' default colour
// spaces at hand, and the usage masks that tell the content generator which parameters of the
// inherited graphics state the content relies on, through the forms it paints as well. The
// bits of the masks are the content reader's; they are only stored and combined here.
class GOContainer {
public:
    static constexpr int32_t kKind = 4;
    // Forms painting forms deeper than this are taken as a loop of a damaged file.
    static constexpr int32_t kMaxFormNesting = 100;

    // Masks 0, second nested mask all bits, valid; no default spaces.
    GOContainer();
    // Masks and valid flag copied; each default space is the strategy's copy of the other's.
    GOContainer(const GOContainer& other, GOCloneStrategy& strategy);
    GOContainer(const GOContainer&) = delete;
    GOContainer& operator=(const GOContainer&) = delete;
    virtual ~GOContainer();

    virtual GOContent* GetContent() = 0;
    // Null when the owner has no resources.
    virtual GOResourceManager* GetResources() = 0;
    // Fills in the graphics state the content starts from.
    virtual void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) = 0;
    // Marks the masks valid.
    virtual void SetUsageMasks(uint32_t own, uint32_t nested, uint32_t secondNested);
    // Kind 4.
    virtual const GOObjectKindSet& GetKindSet() const;
    virtual void Process(GOVisitor& visitor) = 0;

    // Takes DefaultCMYK, DefaultGray and DefaultRGB from the resources; none without resources.
    void UpdateDefaultSpaces();
    // Borrowed; null when the resources have none.
    GOColorSpaceResource* GetDefaultCMYK() const { return mDefaultCMYK.Get(); }
    GOColorSpaceResource* GetDefaultGray() const { return mDefaultGray.Get(); }
    GOColorSpaceResource* GetDefaultRGB() const { return mDefaultRGB.Get(); }
    // Keeps the space (null for none) and writes it into the resources too.
    void SetDefaultCMYK(GOColorSpaceResource* space);
    void SetDefaultGray(GOColorSpaceResource* space);
    void SetDefaultRGB(GOColorSpaceResource* space);

    // Recomputes the nested masks from the forms the content paints, first bringing forms with
    // invalid masks up to date. Forms nested deeper than kMaxFormNesting raise
    // GOSimpleException 1121015.
    void UpdateUsageMasks();

    // For a form: the parameters the painting content had set itself before painting it; these
    // bits of the form's usage are not passed on.
    uint32_t GetBlockedMask() const { return mBlockedMask; }
    void SetBlockedMask(uint32_t mask) { mBlockedMask = mask; }
    uint32_t GetOwnUsageMask() const { return mOwnUsageMask; }
    uint32_t GetNestedUsageMask() const { return mNestedUsageMask; }
    uint32_t GetSecondNestedMask() const { return mSecondNestedMask; }
    bool AreMasksValid() const { return mMasksValid; }
    // A form whose masks changed tells the container of the content that paints it.
    void InvalidateUsageMasks() { mMasksValid = false; }

private:
    void UpdateUsageMasks(int32_t depth);

    uint32_t mBlockedMask;
    uint32_t mOwnUsageMask;
    uint32_t mNestedUsageMask;
    uint32_t mSecondNestedMask;
    GSharedObject<GOColorSpaceResource> mDefaultCMYK;
    GSharedObject<GOColorSpaceResource> mDefaultGray;
    GSharedObject<GOColorSpaceResource> mDefaultRGB;
    bool mMasksValid;
};
