#pragma once

// The root of every foundation exception and its throw sites. An exception is a foundation value:
// it prints a report, packs, compares and clones, so that it can travel in a remote call's reply
// and be thrown again there as its own class.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tstring.h"

// One throw site: function (empty when not given), file and line.
class ZQ_TStackEntry : public ZQ_TObject,
                       public virtual ZQ_IPackable,
                       public virtual ZQ_IPrintable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TStackEntry() = default;
    ZQ_TStackEntry(const ZQ_TString& function, const ZQ_TString& file, ZQ_TUInt32 line);
    ZQ_TStackEntry(const ZQ_TStackEntry& other) = default;
    ~ZQ_TStackEntry() override = default;

    // Takes the other's texts over, leaving them empty, and copies the line.
    ZQ_TStackEntry& operator=(ZQ_TStackEntry&& other) noexcept;
    ZQ_TStackEntry& operator=(const ZQ_TStackEntry& other);
    const ZQ_TString& GetFile() const { return m_file; }
    ZQ_TUInt32 GetLine() const { return m_line; }
    bool operator==(const ZQ_TStackEntry& other) const;
    bool operator!=(const ZQ_TStackEntry& other) const { return !(*this == other); }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    std::ostream& Print(std::ostream& out) const override;

private:
    ZQ_TString m_function;
    ZQ_TString m_file;
    ZQ_TUInt32 m_line = 0;
};

class ZQ_EException : public ZQ_TObject,
                      public virtual ZQ_IThrowable,
                      public virtual ZQ_IPackable,
                      public virtual ZQ_IPrintable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // A stack of one default entry, an empty message, no detail.
    ZQ_EException();
    explicit ZQ_EException(const ZQ_TString& message);
    ZQ_EException(const ZQ_TString& message, const ZQ_TAny& detail);
    ZQ_EException(const ZQ_EException& other);
    ~ZQ_EException() override;
    ZQ_EException& operator=(const ZQ_EException&) = delete;

    // The line and file of the first stack entry (0 and an empty text without one).
    virtual ZQ_TUInt32 GetLine() const;
    virtual ZQ_TString GetFile() const;
    virtual const ZQ_TList& GetStack() const { return m_stack; }
    virtual const ZQ_TString& GetMessage() const { return m_message; }
    virtual ZQ_TString& GetMessage() { return m_message; }
    virtual const ZQ_TAny& GetDetail() const { return m_detail; }
    virtual ZQ_TAny& GetDetail() { return m_detail; }

    // Records the raise site as the only stack entry. An empty message becomes the class name,
    // with ": " and the text of the thread's last system error (errno) when there is one, which
    // is then cleared.
    ZQ_EException& SetOrigin(ZQ_TUInt32 line, const char* file);

    [[noreturn]] void Throw() const override;
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    // Equal stacks and messages; neither class nor detail counts.
    bool IsEqual(const ZQ_IPackable* other) const override;
    std::ostream& Print(std::ostream& out) const override;

private:
    ZQ_TList m_stack;
    ZQ_TString m_message;
    ZQ_TAny m_detail;
};
