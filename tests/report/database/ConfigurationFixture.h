#pragma once

// Shared by the record configuration tests: a pool, a fresh in-memory document to write stored
// forms into, and report messages with placeholders registered under test ids.

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecordCollectionParent.h"
#include "report/database/GrRecordConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace reportconfig {

constexpr int32_t kLimitMessageId = 5209951;
constexpr int32_t kPlainMessageId = 5209952;

inline void RegisterTestMessages() {
    static const GStringTableBuiltInEntry kTexts[] = {
        {kLimitMessageId, "Font size %Size% is above %Limit%"},
        {kPlainMessageId, "bad font"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts,
                        sizeof kTexts / sizeof kTexts[0], false);
}

// An owner of record collections that reads configurations with the given pool.
class PoolOwner : public GrRecordCollectionParent {
public:
    explicit PoolOwner(GrConfigurationPool& pool, GrRecordCollectionParent* parent = nullptr)
        : GrRecordCollectionParent(parent), mPool(pool) {}
    GrConfigurationPool& GetConfigurationPool() override { return mPool; }

private:
    GrConfigurationPool& mPool;
};

class ConfigurationTest : public ::testing::Test {
public:
    GADict Dict() const { return GADict(mDoc, GAObjectImp::kCreateDirect); }
    GADict IndirectDict() const { return GADict(mDoc, GAObjectImp::kCreateIndirect); }
    GAName Name(const char* bytes) const {
        return GAName(mDoc, GBuffer(bytes), GAObjectImp::kCreateDirect);
    }
    GANumber Number(double value) const {
        return GANumber(mDoc, value, GAObjectImp::kCreateDirect);
    }
    GABool Bool(bool value) const { return GABool(mDoc, value, GAObjectImp::kCreateDirect); }

protected:
    void SetUp() override {
        RegisterTestMessages();
        mDoc.CreateNew();
    }
    void TearDown() override {
        mPool.Clear();
        mDoc.Close();
    }

    // A stored configuration as another program would have written it.
    GADict StoredConfiguration(int32_t configId) const {
        const GADict dict = IndirectDict();
        dict.Put("Type", Name("Configuration"));
        PutParts(dict, configId);
        dict.Put("WarningLevel", Name("Enforce"));
        dict.Put("AllowSignOff", Bool(true));
        return dict;
    }

    // Puts fresh "Context", "Constants" and "ConfigID" entries.
    void PutParts(const GADict& dict, int32_t configId) const {
        const GADict context = Dict();
        context.Put("Type", Name("Context"));
        context.Put("StringID", Number(kPlainMessageId));
        dict.Put("Context", context);
        dict.Put("Constants", Dict());
        dict.Put("ConfigID", Number(configId));
    }

    GrConfigurationPool mPool;
    GADoc mDoc;
};

} // namespace reportconfig
