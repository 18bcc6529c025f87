#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;

// Strips a document of the kinds of information that do not print (annotations, thumbnails,
// article threads, page labels, web-capture data, bookmarks, structure information, piece
// dictionaries, job tickets, named destinations, metadata streams), each chosen by one bit.
class GOVChangeRemoveMetaInfo : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2050;
    enum : uint32_t {
        kAnnotations = 0x1,
        kThumbnails = 0x2,
        kArticleThreads = 0x4,
        kPageLabels = 0x8,
        kWebCapture = 0x10,
        kBookmarks = 0x20,
        // Stored form of kPieceInfo together with kStructureInfo in records older than version 3.
        kPieceAndStructureStored = 0x40,
        kJobTicket = 0x80,
        kNamedDestinations = 0x100,
        kMetadataStreams = 0x200,
        kPieceInfo = 0x400,
        kStructureInfo = 0x800,
    };
    enum : int32_t { kWordTag = 0 };

    explicit GOVChangeRemoveMetaInfo(uint32_t categories = 0);
    GOVChangeRemoveMetaInfo(const GOVChangeRemoveMetaInfo& other);
    ~GOVChangeRemoveMetaInfo() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // From the word: 0x20 for thumbnails or bookmarks, 8 for annotations, 4 for the others.
    int32_t ModificationFlags() const override;
    // Versions 1, 2 with metadata streams, 3 with exactly one of piece and structure
    // information; below 3 both of them are written as 0x40.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The word masked by the record's version (0x1FF, 0x3FF, 0xFFF; nothing for another).
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // A setting counts only when it holds a bool that is true.
    void LoadSettings() override;
    // Select all, mark nothing as last added, remove the top, then this action.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeContentObject(GOContentObject* object) override;
    // An optional-content mark is treated as an object; any other is deleted.
    int32_t ChangeMark(GOMark* mark) override;
    void ConfigurationCreated() override;

    uint32_t GetCategories() const { return mCategories; }
    // The word with 0x40 turned into piece and structure information.
    void SetCategories(uint32_t categories);

    // The setting keys in their declared order, with their bits; count 11.
    static const char* SettingKeyAt(int32_t index, uint32_t& bit);
    static int32_t SettingCount();

private:
    bool Has(uint32_t bit) const { return (mCategories & bit) != 0; }
    void LogCategories(const GTable<int32_t>& messages);
    void LogStructureInfo();

    uint32_t mCategories;
};

void CreateChangeRemoveMetaInfo(GOVisitorRegistration& registration);
