#include "graphics/render/GprColorContext.h"

GprColorContext::GprColorContext(GprRaster* backdrop, bool knockout, GOColorSpaceResource* space,
                                 const GSharedObject<GprInkChannelMap>& inkMap,
                                 const GprColorContext* enclosing)
    : GprColorContext(backdrop, knockout, GprProcessSpace(space), inkMap, enclosing) {}

GprColorContext::GprColorContext(GprRaster* backdrop, bool knockout,
                                 const GprProcessSpace& processSpace,
                                 const GSharedObject<GprInkChannelMap>& inkMap,
                                 const GprColorContext* enclosing)
    : mBackdrop(backdrop), mKnockout(knockout ? 1 : 0), mProcessSpace(processSpace),
      mInkMap(inkMap), mEnclosing(enclosing) {}

GprColorContext::GprColorContext(const GprColorContext& other)
    : mBackdrop(other.mBackdrop), mKnockout(other.mKnockout), mProcessSpace(other.mProcessSpace),
      mInkMap(other.mInkMap), mEnclosing(other.mEnclosing) {}

GprColorContext& GprColorContext::operator=(const GprColorContext& other) {
    mBackdrop = other.mBackdrop;
    mKnockout = other.mKnockout;
    mProcessSpace = other.mProcessSpace;
    mInkMap = other.mInkMap;
    mEnclosing = other.mEnclosing;
    return *this;
}

GprColorContext::~GprColorContext() = default;

void GprColorContext::AssignColorModel(const GprProcessSpace& processSpace,
                                       const GSharedObject<GprInkChannelMap>& inkMap) {
    mProcessSpace = processSpace;
    mInkMap = inkMap;
}
