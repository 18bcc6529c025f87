#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The other-objects items: each reports one kind of object of the document (JavaScript,
// actions, form fields, thumbnails, bookmarks, article threads, unused destinations, marked
// content) and carries a fix that removes them; form fields can be flattened instead. Two items
// of one kind always check the same.

// An other-objects item whose only setting is its fix switch.
class GpetOtherObjectsItem : public GpetSingleFixItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    // One check of the item's kind of object; the fix, when on, removes those objects.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;

protected:
    GpetOtherObjectsItem(int32_t typeID, int32_t nameID, int32_t descriptionID, int32_t fixKey,
                         int32_t checkTextID, int32_t fixTextID);
};

class GpetOtherObjectsJavaScript : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 124;
    enum : int32_t { kFixKey = 29006 };
    GpetOtherObjectsJavaScript();
};

class GpetOtherObjectsActions : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 125;
    enum : int32_t { kFixKey = 29007 };
    GpetOtherObjectsActions();
};

class GpetOtherObjectsThumbnails : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 127;
    enum : int32_t { kFixKey = 29001 };
    GpetOtherObjectsThumbnails();
};

class GpetOtherObjectsBookmarks : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 128;
    enum : int32_t { kFixKey = 29002 };
    GpetOtherObjectsBookmarks();
};

class GpetOtherObjectsArticleThreads : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 129;
    enum : int32_t { kFixKey = 29003 };
    GpetOtherObjectsArticleThreads();
};

class GpetOtherObjectsUnusedDestinations : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 130;
    enum : int32_t { kFixKey = 29004 };
    GpetOtherObjectsUnusedDestinations();
};

class GpetOtherObjectsMarkedContent : public GpetOtherObjectsItem {
public:
    static constexpr int32_t kTypeID = 131;
    enum : int32_t { kFixKey = 29005 };
    GpetOtherObjectsMarkedContent();
};

// "Form fields": the fix removes them, or flattens them with method 1. A record holds version 2
// only for a fix that is on with a method other than 0.
class GpetOtherObjectsFormFields : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 126;
    enum : int32_t { kFixKey = 29000, kMethodKey = 29008 };
    enum : int32_t { kMethodFlatten = 1 };

    GpetOtherObjectsFormFields();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
