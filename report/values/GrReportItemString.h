#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GName.h"
#include "report/values/GrContextParserClient.h"

#include <cstdint>
#include <memory>

class GADict;
class GADoc;
class GAObject;
class GString;
class GrRecordContext;
class GrValueGroup;

// A report message together with the grouped values that fill its placeholders.
class GrReportItemString : public GrContextParserClient,
                           public GFastAllocatable,
                           public GNonCopyable {
public:
    GrReportItemString() = default;
    ~GrReportItemString() override;

    // "Context" (a record context, owned from then on) and "VariableGroups" (one grouping per
    // report key); either missing or not a dictionary raises GAExWrongObjectType.
    void Read(const GAObject& stored);
    // An indirect dictionary.
    GAObject Write(const GADoc& target) const;
    // The message in the current language with each placeholder replaced by its grouping's
    // text; a placeholder without a grouping shows nothing.
    void GetText(GString& out) const;

    void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) override;
    void OnText(const GString& text) override;
    void OnError(int32_t code) override;

    const GrRecordContext* GetContext() const { return mContext; }
    int32_t GetGroupCount() const { return mGroups.Count(); }

private:
    void ClearGroups();

    GString* mOutput = nullptr;
    bool mOwnsContext = false;
    GrRecordContext* mContext = nullptr;
    GDict<GName, GrValueGroup*> mGroups;
};
