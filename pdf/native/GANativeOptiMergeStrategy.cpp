#include "pdf/native/GANativeOptiMergeStrategy.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"

namespace {

GANativeOptiMergeStrategy* sInstalled = nullptr;
// The standard rules are built when a save first asks for them: they are names in the shared
// scratch document, which a process that only reads never needs.
bool sStandardPending = false;

const char* const kTypes[] = {"Page", "Pages", "Annot"};
const char* const kSubtypes[] = {
    "Text",      "Link",     "FreeText",  "Line",        "Square",  "Circle",     "Highlight",
    "Underline", "Squiggly", "StrikeOut", "Stamp",       "Ink",     "Popup",      "FileAttachment",
    "Sound",     "Movie",    "Widget",    "PrinterMark", "TrapNet", "Polygon",    "Polyline",
    "Caret",     "Screen",   "Watermark", "3D",          "Redact",  "Projection", "RichMedia"};

} // namespace

GANativeOptiMergeStrategy::GANativeOptiMergeStrategy() {
    const GADoc scratch = GetSharedScratchDoc();
    const auto addBoth = [&](const char* key, const char* value) {
        for (uint32_t kind : {GAObjectImp::kCreateDirect, GAObjectImp::kCreateIndirect})
            AddRule(key, GAName(scratch, GBuffer(value), kind));
    };
    for (const char* type : kTypes)
        addBoth("Type", type);
    for (const char* subtype : kSubtypes)
        addBoth("Subtype", subtype);
    addBoth("Type", "OCG");
}

GANativeOptiMergeStrategy::~GANativeOptiMergeStrategy() = default;

void GANativeOptiMergeStrategy::AddRule(const GName& key, const GAObject& value) {
    mRules.Append(Rule{key, value});
}

bool GANativeOptiMergeStrategy::IsMergeable(const GAObject& object) {
    if (!object.IsValid() || object.GetType() != GAObjectImp::kDict)
        return true;
    const GADict dict(object);
    for (int32_t i = 0; i < mRules.GetCount(); ++i) {
        const Rule& rule = mRules[i];
        if (!dict.HasKey(rule.mKey))
            continue;
        GADefaultEquivStrategy strategy;
        if (dict.Get(rule.mKey)->IsEquivalent(rule.mValue, strategy))
            return false;
    }
    return true;
}

void GANativeOptiMergeStrategy::Install(GANativeOptiMergeStrategy* strategy) {
    sStandardPending = false;
    if (strategy == sInstalled)
        return;
    delete sInstalled;
    sInstalled = strategy;
}

void GANativeOptiMergeStrategy::InstallStandardOnFirstUse() {
    Install(nullptr);
    sStandardPending = true;
}

GANativeOptiMergeStrategy* GANativeOptiMergeStrategy::GetInstalled() {
    if (!sInstalled && sStandardPending) {
        sInstalled = new GANativeOptiMergeStrategy;
        sStandardPending = false;
    }
    return sInstalled;
}
