#pragma once

#include "variables/GvVariable.h"
#include "variables/GvVariableTypes.h"
#include "variables/GxfXmlPreset.h"

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class FileTypeEntry;

// A named document of variables in a user-defined order, read from and written to its XML
// file (plain, or locked with its body enciphered). Every change is announced with a numbered
// notification on the subject of its arguments:
//   0 renamed (old, new)          1 removed (name)               2 added (name)
//   3 result type (name, type)    4 source type (name, type)     5 source version (name, version)
//   6 default unit (name, unit)   7 definition (name, replaced)  8 modified state (flag)
class GvVariableSet : public GObserverT<>,
                      public GSubjectT<bool>,
                      public GSubjectT<GString>,
                      public GSubjectT<GString, bool>,
                      public GSubjectT<GString, long>,
                      public GSubjectT<GString, GString>,
                      public GSubjectT<GString, GName>,
                      public GSubjectT<GString, GvVariableTypes::Result>,
                      public GxfXmlPreset {
public:
    enum Notification : int32_t {
        kRenamed = 0,
        kRemoved = 1,
        kAdded = 2,
        kResultTypeChanged = 3,
        kSourceTypeChanged = 4,
        kSourceVersionChanged = 5,
        kDefaultUnitChanged = 6,
        kDefinitionChanged = 7,
        kModifiedChanged = 8,
    };

    GvVariableSet();
    ~GvVariableSet() override;

    FileTypeEntry* GetFileType() const override;
    void SetModified(bool modified) override;

    bool HasVariable(const GString& name) const;
    // Throws GvException 4380101 when the set has no such variable.
    GvVariable& GetVariable(const GString& name) const;
    GSmartPtr<GvVariable> GetVariableHandle(const GString& name) const;
    void CopyVariableNames(GTable<GString>& out) const;
    // With -1 all names; otherwise those of that result type or Variant; in the set's order.
    void GetVariableNames(int32_t resultType, GTable<GString>& out) const;
    void CheckVariableExists(const GString& name) const;

    void AddVariable(const GString& name, const GName& sourceType, int32_t resultType);
    void DuplicateVariable(const GString& existing, const GString& newName);
    void RemoveVariable(const GString& name);
    void RenameVariable(const GString& oldName, const GString& newName);
    void SetUserReadableName(const GString& name, const GString& text);
    void SetDescription(const GString& name, const GString& text);
    void SetResultType(const GString& name, int32_t resultType);
    void SetDefaultUnit(const GString& name, const GString& unit);
    void SetSourceType(const GString& name, const GName& sourceType);
    void SetSourceVersion(const GString& name, int32_t version);
    void SetGraph(const GString& name, GSmartPtr<GvOperatorGraph> graph);
    GString MakeUniqueName(const GString& name) const;

    bool IsLocked() const { return mLocked; }
    bool HasPassword() const { return mLockDigest.Length() > 0; }
    bool CheckPassword(const GString& password) const;
    void SetLocked(bool locked);
    void SetPassword(const GString& password);
    const GBuffer& GetLockDigest() const { return mLockDigest; }
    const GBuffer& GetSalt() const { return mSalt; }

    using GxfXmlPreset::GetDescription;
    using GxfXmlPreset::SetDescription;

    // The graph of a variable changed inside.
    void Changed(GSubjectT<>* subject) override;

protected:
    void ReadContent(const _xmlNode* node) override;
    void WriteContent(_xmlTextWriter* writer) override;
    void Clear() override;
    void FinishReading() override;
    void PrepareWrite() override;

private:
    struct ReadState;

    void Insert(const GSmartPtr<GvVariable>& variable);
    void AttachGraph(GvOperatorGraph& graph);
    void DetachGraph(GvOperatorGraph& graph);
    GString CurrentSetName() const;
    void ReadVariables(const _xmlNode* node);
    void ReadOperators(const _xmlNode* node);
    void ReadEncrypted(const _xmlNode* node);
    void BuildGraph(GvVariable& variable, int32_t rootGuid);
    void FinishReadingLocked();
    void WritePlainContent(_xmlTextWriter* writer);
    void WriteEncryptedContent(_xmlTextWriter* writer);
    // Takes names, order and variables of another set (and detaches that set from them).
    void TakeContentOf(GvVariableSet& other);

    GTable<GString> mOrder;
    GDict<GString, GSmartPtr<GvVariable>> mVariables;
    GBuffer mLockDigest;
    GBuffer mSalt;
    bool mLocked;
    // A locked set's body is itself a set; it may not be locked again.
    bool mInnerDocument;
    std::unique_ptr<ReadState> mReadState;
};

extern const char* const kGvVariableSetNamespace;
