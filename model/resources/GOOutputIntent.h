#pragma once

#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>
#include <optional>

class GBuffer;
class GOCloneStrategy;
class GString;
template <typename T>
class GTable;

// One /OutputIntent dictionary of a catalog's or a page's /OutputIntents: typed access to the
// keys that output-intent checks and fixes use. Copies share the dictionary; nothing is cached.
// Every change except SetSubtype is announced on signal 315 (GSignal<GOOutputIntent*>) with
// this object, once per call and also when the key was already absent.
class GOOutputIntent {
public:
    static constexpr int32_t kChangedSignal = 315;

    explicit GOOutputIntent(const GADict& dict) : mDict(dict) {}
    GOOutputIntent(const GOOutputIntent& other) = default;
    GOOutputIntent& operator=(const GOOutputIntent& other) = default;

    const GADict& GetDict() const { return mDict; }

    // Getters that find no value of the expected kind empty their output and answer false.
    bool GetSubtype(GBuffer& name) const;
    // A text string, or a name read as ASCII text.
    bool GetOutputCondition(GString& text) const;
    bool GetOutputConditionIdentifier(GString& text) const;
    bool GetRegistryName(GString& text) const;
    bool GetInfo(GString& text) const;
    // The value as stored; the null object when absent.
    void GetDestOutputProfile(GAObject& profile) const;
    void GetDestOutputProfileRef(GAObject& reference) const;
    // Empty when the key is missing or holds anything but a dictionary.
    void GetMixingHints(std::optional<GADict>& hints) const;
    // The non-empty /F strings (as UTF-16 text) of the /URL file specifications in
    // /DestOutputProfileRef /URLs, in array order, appended.
    void GetProfileURLs(GTable<GString>& urls) const;

    bool HasDestOutputProfile() const;
    bool HasDestOutputProfileRef() const;
    bool HasMixingHints() const;
    bool HasSpectralData() const;

    void SetSubtype(const GBuffer& name);
    void SetDestOutputProfile(const GAObject& profile);
    void SetDestOutputProfileRef(const GAObject& reference);
    void SetInfo(const GString& text);
    void SetOutputCondition(const GString& text);
    void SetOutputConditionIdentifier(const GString& text);
    void SetRegistryName(const GString& text);
    void RemoveDestOutputProfile();
    void RemoveDestOutputProfileRef();
    void RemoveMixingHints();
    void RemoveOutputCondition();
    void RemoveRegistryName();
    void RemoveSpectralData();

    // A new output intent from the object factory over a copy of the dictionary, cloned into the
    // strategy's target document with its low-level strategy. Owned by the caller.
    static std::unique_ptr<GOOutputIntent> Clone(const GOOutputIntent& intent,
                                                 GOCloneStrategy& strategy);

private:
    bool ReadTextString(const char* key, GString& text) const;
    void PutText(const char* key, const GString& text);
    void Put(const char* key, const GAObject& value);
    void Remove(const char* key);
    void NotifyChanged();

    GADict mDict;
};
