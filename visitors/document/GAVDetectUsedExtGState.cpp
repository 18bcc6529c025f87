#include "visitors/document/GAVDetectUsedExtGState.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

GAVDetectUsedExtGState::Callback::~Callback() = default;

GAVDetectUsedExtGState::GAVDetectUsedExtGState(Callback& callback)
    : mCallback(callback), mLastKeyIsResources(false) {}

GAVDetectUsedExtGState::~GAVDetectUsedExtGState() = default;

void GAVDetectUsedExtGState::VisitDictKey(const GName& key) {
    static const GName kResources("Resources");
    mLastKeyIsResources = key == kResources;
}

void GAVDetectUsedExtGState::VisitDict(const GADict& dict) {
    static const GName kExtGState("ExtGState");
    static const GName kType("Type");
    static const GName kShading("Shading");
    static const GName kPatternType("PatternType");
    if (mLastKeyIsResources) {
        mLastKeyIsResources = false;
        const GAObject states = dict.Get(kExtGState);
        if (states.GetType() == GAObjectImp::kDict) {
            GADictIterator entries{GADict(states)};
            GName key;
            GAObject value;
            while (entries.Next(key, value))
                if (value.GetType() == GAObjectImp::kDict)
                    mCallback.Found(GADict(value));
        }
    } else {
        const GAObject type = dict.Get(kType);
        if (type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("ExtGState")) {
            mCallback.Found(dict);
            return;
        }
    }
    if (!dict.HasKey(kShading))
        return;
    const GAObject patternType = dict.Get(kPatternType);
    if (patternType.GetType() != GAObjectImp::kNumber || !GANumber(patternType).IsInteger() ||
        GANumber(patternType).GetInt() != 2)
        return;
    const GAObject state = dict.Get(kExtGState);
    if (state.GetType() == GAObjectImp::kDict)
        mCallback.Found(GADict(state));
}
