#include "model/resources/GOOutputIntent.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAString.h"

bool GOOutputIntent::GetSubtype(GBuffer& name) const {
    const GAObject value = mDict.Get("S");
    if (value.GetType() != GAObjectImp::kName) {
        name = GBuffer();
        return false;
    }
    GAName(value).GetValue(name);
    return true;
}

bool GOOutputIntent::ReadTextString(const char* key, GString& text) const {
    const GAObject value = mDict.Get(key);
    if (value.GetType() != GAObjectImp::kString) {
        text = GString();
        return false;
    }
    GAString(value).GetText(text);
    return true;
}

bool GOOutputIntent::GetOutputCondition(GString& text) const {
    const GAObject value = mDict.Get("OutputCondition");
    if (value.GetType() == GAObjectImp::kName) {
        text = GString(GAName(value).GetValue(), GAsciiEncodingGet(), false);
        return true;
    }
    return ReadTextString("OutputCondition", text);
}

bool GOOutputIntent::GetOutputConditionIdentifier(GString& text) const {
    return ReadTextString("OutputConditionIdentifier", text);
}

bool GOOutputIntent::GetRegistryName(GString& text) const {
    return ReadTextString("RegistryName", text);
}

bool GOOutputIntent::GetInfo(GString& text) const {
    return ReadTextString("Info", text);
}

void GOOutputIntent::GetDestOutputProfile(GAObject& profile) const {
    profile = mDict.Get("DestOutputProfile");
}

void GOOutputIntent::GetDestOutputProfileRef(GAObject& reference) const {
    reference = mDict.Get("DestOutputProfileRef");
}

void GOOutputIntent::GetMixingHints(std::optional<GADict>& hints) const {
    hints.reset();
    if (!mDict.HasKey("MixingHints"))
        return;
    try {
        hints = mDict.GetDict("MixingHints");
    } catch (const GAException&) {
        hints.reset();
    }
}

void GOOutputIntent::GetProfileURLs(GTable<GString>& urls) const {
    const GAObject reference = mDict.Get("DestOutputProfileRef");
    if (reference.GetType() != GAObjectImp::kDict)
        return;
    const GAObject list = GADict(reference).Get("URLs");
    if (list.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(list);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = array.Get(i);
        if (element.GetType() != GAObjectImp::kDict)
            continue;
        const GADict fileSpec(element);
        const GAObject system = fileSpec.Get("FS");
        if (system.GetType() != GAObjectImp::kName || !GAName(system).EqualsChars("URL"))
            continue;
        const GAObject file = fileSpec.Get("F");
        if (file.GetType() != GAObjectImp::kString)
            continue;
        GString text = GAString(file).GetText();
        if (text.IsEmpty())
            continue;
        text.MakeUnicode();
        urls.Append(text);
    }
}

bool GOOutputIntent::HasDestOutputProfile() const {
    return mDict.HasKey("DestOutputProfile");
}

bool GOOutputIntent::HasDestOutputProfileRef() const {
    return mDict.HasKey("DestOutputProfileRef");
}

bool GOOutputIntent::HasMixingHints() const {
    return mDict.HasKey("MixingHints");
}

bool GOOutputIntent::HasSpectralData() const {
    return mDict.HasKey("SpectralData");
}

void GOOutputIntent::SetSubtype(const GBuffer& name) {
    mDict.Put("S", GAName(mDict.GetDoc(), name, GAObjectImp::kCreateDirect));
}

void GOOutputIntent::NotifyChanged() {
    GSignal<GOOutputIntent*>::Get(kChangedSignal)->Send(this);
}

void GOOutputIntent::Put(const char* key, const GAObject& value) {
    mDict.Put(key, value);
    NotifyChanged();
}

void GOOutputIntent::Remove(const char* key) {
    mDict.Remove(key);
    NotifyChanged();
}

void GOOutputIntent::PutText(const char* key, const GString& text) {
    GBuffer bytes;
    GAString::EncodeText(text, 0, bytes);
    Put(key, GAString(mDict.GetDoc(), bytes, GAObjectImp::kCreateDirect));
}

void GOOutputIntent::SetDestOutputProfile(const GAObject& profile) {
    Put("DestOutputProfile", profile);
}

void GOOutputIntent::SetDestOutputProfileRef(const GAObject& reference) {
    Put("DestOutputProfileRef", reference);
}

void GOOutputIntent::SetInfo(const GString& text) {
    PutText("Info", text);
}

void GOOutputIntent::SetOutputCondition(const GString& text) {
    PutText("OutputCondition", text);
}

void GOOutputIntent::SetOutputConditionIdentifier(const GString& text) {
    PutText("OutputConditionIdentifier", text);
}

void GOOutputIntent::SetRegistryName(const GString& text) {
    PutText("RegistryName", text);
}

void GOOutputIntent::RemoveDestOutputProfile() {
    Remove("DestOutputProfile");
}

void GOOutputIntent::RemoveDestOutputProfileRef() {
    Remove("DestOutputProfileRef");
}

void GOOutputIntent::RemoveMixingHints() {
    Remove("MixingHints");
}

void GOOutputIntent::RemoveOutputCondition() {
    Remove("OutputCondition");
}

void GOOutputIntent::RemoveRegistryName() {
    Remove("RegistryName");
}

void GOOutputIntent::RemoveSpectralData() {
    Remove("SpectralData");
}

std::unique_ptr<GOOutputIntent> GOOutputIntent::Clone(const GOOutputIntent& intent,
                                                      GOCloneStrategy& strategy) {
    GAObject copy = intent.mDict;
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy()) {
        copy.Clone(*lowLevel, strategy.GetTargetDoc());
    } else {
        GAShallowCloneStrategy shallow;
        copy.Clone(shallow, strategy.GetTargetDoc());
    }
    return std::unique_ptr<GOOutputIntent>(GOObjectFactory::Instance()->CreateOutputIntent(copy));
}
