#pragma once

#include "model/GOObject.h"
#include "model/native/GOOCGroupBase.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GName;
class GOOCGroupImp;

// One layer: a dictionary of /Type /OCG with its /Name, /Intent and /Usage. Made and owned by
// the optional-content properties, once per dictionary; the dictionary is its whole state.
class GOOCGroup : public GOObject, public GOOCGroupBase {
public:
    // The state of one usage category.
    enum Usage : int32_t {
        kUsageOn = 0,
        kUsageOff = 1,
        kUsageNotSet = 2,
    };

    GOOCGroup(GOOCProperties* owner, const GADict& dict);
    ~GOOCGroup() override;

    // Kinds 1 and 53.
    const GOObjectKindSet& GetKindSet() const override;
    // A layer is never copied: null.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;

    bool IsMemberDict() const override;
    // The name between apostrophes.
    void Describe(GString& out) const override;
    bool IsVisible(const GDict<GOOCGroup*, bool>& state) const override;
    bool RefersTo(const GOOCGroup* group) const override;
    void CollectGroups(GTable<GOOCGroup*>& groups) const override;

    // /Name as a text string; GAExWrongObjectType when it is missing or no string.
    GString GetName() const;
    // Needs the permission to change the document.
    void SetName(const GString& name);
    void NotifyVisibilityChanged(bool visible);
    // The pattern against the name under the text match's four options; a bad regular
    // expression matches nothing.
    bool NameMatches(const GString& pattern, bool ignoreCase, bool substring, bool invert,
                     bool regex) const;
    // /Intent as names; absent: empty. GAExWrongObjectType for an intent that is no name.
    void GetIntents(GTable<GBuffer>& out) const;

    Usage GetViewUsage() const;
    Usage GetPrintUsage() const;
    Usage GetExportUsage() const;
    // True when the dictionaries changed; needs the permission to change the document. Shared
    // /Usage and /Print dictionaries are copied first, so no other layer changes with this one.
    bool SetPrintUsage(Usage usage);
    // The print state a print workflow sees, as the default configuration answers it: the own
    // print usage when exactly the category Print of /AS covers the layer, else 2. A layer
    // without properties answers its own print usage.
    Usage GetPrintState() const;
    // Sets it through the default configuration (its /AS entries and the layer's usage); true
    // when anything changed.
    bool SetPrintState(Usage usage);

    // Processing steps (/GTS_Metadata /GTS_ProcStepsGroup and /GTS_ProcStepsType): true with the
    // name's bytes when /GTS_Metadata is a dictionary holding the entry as a name.
    bool GetProcessingStepsGroup(GBuffer& out) const;
    bool GetProcessingStepsType(GBuffer& out) const;
    // Removes /GTS_Metadata; true when there was one.
    bool RemoveProcessingSteps();
    // Sets the group name, and the type name (an empty one removes the type entry); true when
    // an entry changed. A /GTS_Metadata that is no dictionary is replaced by a new one first.
    bool SetProcessingSteps(const GBuffer& group, const GBuffer& type);

    // Takes this layer's dictionary out of dict[key]: out of an array (and the key away when
    // the array is left empty and removeEmptyArray is set), or the key away when it holds the
    // dictionary itself.
    void RemoveReferenceFrom(const GADict& dict, const GName& key, bool removeEmptyArray) const;

private:
    Usage GetUsage(const char* category, const char* stateKey) const;
    bool HasProcessingStepsTypeEntry() const;
    void RequireChangePermission() const;

    std::unique_ptr<GOOCGroupImp> mImp;
};
