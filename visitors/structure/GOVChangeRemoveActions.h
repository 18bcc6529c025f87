#pragma once

#include "core/containers/GSet.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the action dictionaries of the chosen types wherever they hang from the catalog,
// each with its Next chain.
class GOVChangeRemoveActions : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3212;
    enum : int32_t { kTypesTag = 1 };

    // Every action type, Unknown included.
    GOVChangeRemoveActions();
    explicit GOVChangeRemoveActions(const GSet<int32_t>& types);
    GOVChangeRemoveActions(const GOVChangeRemoveActions& other);
    ~GOVChangeRemoveActions() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    // Version 1 when the set is that of the first record format (GoTo to JavaScript and
    // SetOCGState), which has no list; else 3 when it holds a type of version 3, else 2.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    const GSet<int32_t>& GetTypes() const { return mTypes; }
    int32_t GetRemovedCount() const { return mRemoved; }

    // The key of the setting of an action type (1 to 26): "ActionType_" and the type's name.
    static GBuffer SettingKeyOf(int32_t type);
    // The types a record of the first format stands for.
    static GSet<int32_t> FirstFormatTypes();

private:
    void FinishConstruction();

    GSet<int32_t> mTypes;
    int32_t mRemoved;
};

void CreateChangeRemoveActions(GOVisitorRegistration& registration);
