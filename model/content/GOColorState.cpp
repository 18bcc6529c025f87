/*
 * Holds a stroke and a fill colour, each a colour space with a value, and treats the two alike.
 * The setters replace a whole colour, reset it to the initial value of a space or put in a clone
 * of a value, while cloning passes the strategy on to both colours.
 */
#include "model/content/GOColorState.h"

#include "model/GOObjectFactory.h"
#include "model/elements/GOTintValue.h"

GOColorState::GOColorState() {
    // Before the model's start (and after its end) there is no factory to share the space:
    // both colours then stay without space and value.
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return;
    GOColorSpaceResource* gray = factory->GetDeviceGraySpace();
    // Each colour gets a value object of its own, because Assign takes ownership of it; the space
    // is the same for both.
    mStroke.Assign(gray, std::make_unique<GOTintValue>(0.0));
    mFill.Assign(gray, std::make_unique<GOTintValue>(0.0));
}

GOColorState::GOColorState(const GOColorState& other, GOCloneStrategy& strategy) : GRefCount() {
    mStroke.CloneInto(other.mStroke, strategy);
    mFill.CloneInto(other.mFill, strategy);
}

GOColorState::~GOColorState() = default;

GSharedObject<GOColorState> GOColorState::Clone(GOCloneStrategy& strategy) const {
    return GSharedObject<GOColorState>(new GOColorState(*this, strategy));
}

void GOColorState::ResetToDefault(GOColorSpec& color, GOColorSpaceResource* space) {
    // Without a space there is nothing to ask for an initial value, so the colour is assigned
    // neither space nor value.
    color.Assign(space, space ? space->CreateDefaultValue() : nullptr);
}

void GOColorState::SetStrokeColorSpace(GOColorSpaceResource* space) {
    ResetToDefault(mStroke, space);
}

void GOColorState::SetFillColorSpace(GOColorSpaceResource* space) {
    ResetToDefault(mFill, space);
}

void GOColorState::SetStrokeColor(const GOColorSpec& color) {
    mStroke = color;
}

void GOColorState::SetFillColor(const GOColorSpec& color) {
    mFill = color;
}

void GOColorState::SetStrokeColorValue(const GOColorValue& value) {
    mStroke.SetValue(value.Clone());
}

void GOColorState::SetFillColorValue(const GOColorValue& value) {
    mFill.SetValue(value.Clone());
}
