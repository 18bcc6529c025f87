#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The security items: whether the document security allows, or does not allow, printing,
// editing, filling in form fields or assembling the document, and which security method
// protects the document. None has a fix.

// A permission item: choice 0 the security must not allow the action, 1 it must allow it.
class GpetSecurityPermission : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    // Nothing is checked for a choice other than 0 and 1.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetChoiceKey() const { return mChoiceKey; }

protected:
    GpetSecurityPermission(int32_t typeID, int32_t nameID, int32_t descriptionID, int32_t choiceKey,
                           int32_t defaultChoice, int32_t headingID, int32_t permissionKind);

private:
    int32_t mChoiceKey;
    int32_t mDefaultChoice;
    int32_t mHeadingID;
    // The kind of the permission check.
    int32_t mPermissionKind;
};

// "Security: Printing": every choice other than 1 checks that printing is not allowed.
class GpetSecurityPrinting : public GpetSecurityPermission {
public:
    static constexpr int32_t kTypeID = 19;
    enum : int32_t { kChoiceKey = 3048 };
    // The permission check's kind: printing.
    static constexpr int32_t kPermissionKind = 1;

    GpetSecurityPrinting();

    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
};

class GpetSecurityEditingContent : public GpetSecurityPermission {
public:
    static constexpr int32_t kTypeID = 23;
    enum : int32_t { kChoiceKey = 3052 };
    // The permission check's kind: changing the document.
    static constexpr int32_t kPermissionKind = 4;

    GpetSecurityEditingContent();
};

class GpetSecurityFillingFormFields : public GpetSecurityPermission {
public:
    static constexpr int32_t kTypeID = 25;
    enum : int32_t { kChoiceKey = 3054 };
    // The permission check's kind: filling in form fields.
    static constexpr int32_t kPermissionKind = 7;

    GpetSecurityFillingFormFields();
};

class GpetSecurityDocAssembly : public GpetSecurityPermission {
public:
    static constexpr int32_t kTypeID = 26;
    enum : int32_t { kChoiceKey = 3055 };
    // The permission check's kind: assembling the document.
    static constexpr int32_t kPermissionKind = 9;

    GpetSecurityDocAssembly();
};

// "Security usage": documents by the method that secures them. Each switch reports one class
// of documents: unsecured ones, those of one of four standard methods, or every secured one.
class GpetSecurityUsage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 18;
    enum : int32_t {
        kNoneKey = 3044,
        kRC4v13Key = 3045,
        kRC4v14Key = 3046,
        kRC4v15Key = 3056,
        kAESKey = 3057,
        kAnyKey = 3047,
    };

    GpetSecurityUsage();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    // Nothing is checked while every switch is off.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    // Both items report the same classes of documents: unsecured ones, those of each of the
    // four methods and those of any other security, every secured class standing under the
    // switch of any security.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
