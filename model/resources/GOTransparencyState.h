#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GOFunction;
class GOGraphicsState;
class GOHalftone;
class GOSoftMaskDict;

// The part of a graphics state that is neither colour, line, text nor matrix: alphas, blend
// modes, soft mask, overprint, rendering intent and the device parameters. Shared by count
// between states and elements; an owner copies a shared part (Copy with an empty shallow
// strategy) before it changes it.
//
// Blend-mode and rendering-intent names live in two process-wide tables that only grow; a
// state stores indices into them. Indices are 32-bit, so that any number of distinct names a
// long run meets keeps reading back as itself.
class GOTransparencyState : public GRefCount, public GFastAllocatable {
public:
    // Overprint flag bits.
    static constexpr uint8_t kStrokeOverprint = 0x01;
    static constexpr uint8_t kFillOverprint = 0x02;
    static constexpr uint8_t kOverprintMode = 0x04;

    // Black-point compensation as callers see it ("OFF", "Default", "ON").
    static constexpr int32_t kBlackPointOff = 0;
    static constexpr int32_t kBlackPointDefault = 1;
    static constexpr int32_t kBlackPointOn = 2;
    // The stored code of a state that sets none.
    static constexpr int32_t kBlackPointNotSet = 2;

    // Blend mode "Normal", alphas 1, no soft mask, no overprint, no rendering intent, text
    // knockout, smoothness and black-point compensation not set, no halftone, phase 0 0 and
    // no halftone origin.
    GOTransparencyState();
    // The copy of the source under the strategy: the functions are those the strategy answers;
    // with a PDF-object strategy the soft mask is the mask's own copy and the halftone object
    // is cloned into the strategy's document, without one the soft mask is shared.
    GOTransparencyState(const GOTransparencyState& source, GOCloneStrategy& strategy);
    ~GOTransparencyState() override;
    GOTransparencyState(const GOTransparencyState&) = delete;
    GOTransparencyState& operator=(const GOTransparencyState&) = delete;

    static GSharedObject<GOTransparencyState> Copy(const GOTransparencyState& state,
                                                   GOCloneStrategy& strategy);

    uint8_t GetFlags() const { return mFlags; }
    bool GetStrokeOverprint() const { return (mFlags & kStrokeOverprint) != 0; }
    bool GetFillOverprint() const { return (mFlags & kFillOverprint) != 0; }
    int32_t GetOverprintMode() const { return (mFlags & kOverprintMode) != 0 ? 1 : 0; }
    void SetStrokeOverprint(bool on);
    void SetFillOverprint(bool on);
    // Non-zero sets mode 1.
    void SetOverprintMode(int32_t mode);

    // Empty when none is set.
    GBuffer GetRenderingIntent() const;
    // The intent's place in the process-wide table of the names set (which only grows, so the
    // place of a name never changes); -1 when none is set.
    int32_t GetRenderingIntentSlot() const { return mIntent; }
    void SetRenderingIntent(const GBuffer& name);

    GBuffer GetBlendMode() const;
    // Clears the list, then appends the names in order.
    void GetBlendModes(GTable<GBuffer>& names) const;
    void SetBlendMode(const GBuffer& name);
    // One entry per name, duplicates kept; an empty list stores "Normal".
    void SetBlendModes(const GTable<GBuffer>& names);

    double GetFillAlpha() const { return mFillAlpha; }
    void SetFillAlpha(double alpha) { mFillAlpha = alpha; }
    double GetStrokeAlpha() const { return mStrokeAlpha; }
    void SetStrokeAlpha(double alpha) { mStrokeAlpha = alpha; }
    // -1 when not set.
    double GetSmoothness() const { return mSmoothness; }
    void SetSmoothness(double smoothness) { mSmoothness = smoothness; }
    bool GetAlphaIsShape() const { return mAlphaIsShape; }
    void SetAlphaIsShape(bool shape) { mAlphaIsShape = shape; }
    bool GetTextKnockout() const { return mTextKnockout; }
    void SetTextKnockout(bool knockout) { mTextKnockout = knockout; }

    GOSoftMaskDict* GetSoftMask() const { return mSoftMask.Get(); }
    // With a mask, keeps a copy of the matrix in force; with none, drops the matrix.
    void SetSoftMask(GOSoftMaskDict* mask, const GMatrix& matrix);
    // The same with the state's current matrix; the mask records the state.
    void SetSoftMask(GOSoftMaskDict* mask, const GOGraphicsState& state);
    // Replaces the matrix only while a mask is set.
    void SetSoftMaskMatrix(const GMatrix& matrix);
    // The identity when no mask is set.
    GMatrix GetSoftMaskMatrix() const;

    GOFunction* GetBlackGeneration() const { return mBlackGeneration.Get(); }
    void SetBlackGeneration(GOFunction* function);
    GOFunction* GetUndercolorRemoval() const { return mUndercolorRemoval.Get(); }
    void SetUndercolorRemoval(GOFunction* function);
    // The first slot; the others none.
    void SetTransferFunction(GOFunction* function);
    // 0, 1 or 4 entries; any other count changes nothing.
    void SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions);
    // Empty when none is set; else the first and, when any other is set, all four.
    void GetTransferFunctions(GTable<GSharedObject<GOFunction>>& functions) const;
    // Whether any transfer function is set, without gathering them.
    bool HasTransferFunctions() const {
        return !mTransfer[0].IsNull() || !mTransfer[1].IsNull() || !mTransfer[2].IsNull() ||
               !mTransfer[3].IsNull();
    }

    const GAObject& GetHalftoneObject() const { return mHalftone; }
    // A name (such as /Default) stores the null object.
    void SetHalftoneObject(const GAObject& object);
    // The halftone's object; none stores the null object.
    void SetHalftone(const GOHalftone* halftone);
    // The object factory's halftone for a stored dictionary or stream (borrowed), else null.
    GOHalftone* GetHalftone() const;
    void GetHalftonePhase(uint16_t& x, uint16_t& y) const {
        x = mHalftonePhaseX;
        y = mHalftonePhaseY;
    }
    void SetHalftonePhase(uint16_t x, uint16_t y) {
        mHalftonePhaseX = x;
        mHalftonePhaseY = y;
    }
    // The origin is kept in the space of the page: set and read in the space of the content
    // being walked, through the innermost content-to-page matrix of the context stacks (the
    // identity with no walk open, or when that matrix is singular).
    void SetHalftoneOrigin(double x, double y);
    void GetHalftoneOrigin(double& x, double& y) const;
    void ResetHalftoneOrigin();
    bool IsHalftoneOriginSet() const { return mHalftoneOriginNotSet == 0; }

    // kBlackPointOff, kBlackPointDefault or kBlackPointOn; other values change nothing.
    void SetBlackPointCompensation(int32_t value);
    int32_t GetBlackPointCompensation() const;
    bool IsBlackPointCompensationSet() const { return mBlackPoint != kBlackPointNotSet; }
    void ResetBlackPointCompensation() { mBlackPoint = kBlackPointNotSet; }
    int32_t GetBlackPointField() const { return mBlackPoint; }

    // The process-wide tables' sizes.
    static int32_t GetBlendModeNameCount();
    static int32_t GetIntentNameCount();

private:
    static constexpr int32_t kTransferSlots = 4;

    uint8_t mFlags;
    int32_t mIntent;
    GTable<int32_t> mBlendModes;
    double mFillAlpha;
    double mStrokeAlpha;
    double mSmoothness;
    bool mAlphaIsShape;
    bool mTextKnockout;
    GSharedObject<GOSoftMaskDict> mSoftMask;
    std::unique_ptr<GMatrix> mSoftMaskMatrix;
    GSharedObject<GOFunction> mBlackGeneration;
    GSharedObject<GOFunction> mUndercolorRemoval;
    GSharedObject<GOFunction> mTransfer[kTransferSlots];
    GAObject mHalftone;
    uint16_t mHalftonePhaseX;
    uint16_t mHalftonePhaseY;
    double mHalftoneOriginX;
    double mHalftoneOriginY;
    int32_t mHalftoneOriginNotSet;
    int32_t mBlackPoint;
};
