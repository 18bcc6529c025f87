#pragma once

// Container-independent walking: a container hands out a cursor (an iteration info) over its
// storage, and the iterators put a checked, uniform interface in front of it.

#include "ZQTypes/zq_tobject.h"

class ZQ_IIterationInfo;

class ZQ_IIteratable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IIteratable)
    // A new cursor, owned by the caller, at the first element.
    virtual ZQ_IIterationInfo* CreateIterationInfo() const = 0;
};

class ZQ_IIterationInfo : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IIterationInfo)
    virtual ZQ_IIterationInfo* Clone() const = 0;
    virtual ZQ_IIterationInfo& First() = 0;
    virtual ZQ_IIterationInfo& Next() = 0;
    virtual ZQ_IIterationInfo& Previous() = 0;
    virtual ZQ_IIterationInfo& Last() = 0;
    virtual bool IsBeforeBegin() const = 0;
    virtual bool IsAfterEnd() const = 0;
    virtual ZQ_IPackable* GetKey() = 0;
    virtual ZQ_TAny& GetValue() = 0;
    virtual ZQ_IIterationInfo& operator++() { return Next(); }
    virtual ZQ_IIterationInfo& operator++(int) { return Next(); }
    virtual ZQ_IIterationInfo& operator--() { return Previous(); }
    virtual ZQ_IIterationInfo& operator--(int) { return Previous(); }
    virtual ZQ_IIterationInfo& Remove() = 0;
};

// Read-only walking. Every cursor operation raises ZQ_EIteratorNotInitialized when the iterator
// was set on no container.
class ZQ_TConstIterator : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TConstIterator() = default;
    explicit ZQ_TConstIterator(const ZQ_IIteratable* container);
    ZQ_TConstIterator(const ZQ_TConstIterator& other);
    ~ZQ_TConstIterator() override;

    // Takes the other's container with a fresh cursor at the first element.
    ZQ_TConstIterator& operator=(const ZQ_TConstIterator& other);
    ZQ_TConstIterator& Attach(const ZQ_IIteratable* container);
    ZQ_TConstIterator& First();
    ZQ_TConstIterator& Next();
    ZQ_TConstIterator& Previous();
    ZQ_TConstIterator& Last();
    bool IsBeforeBegin() const;
    bool IsAfterEnd() const;
    bool IsOutOfRange() const { return IsBeforeBegin() || IsAfterEnd(); }
    ZQ_IPackable* GetKey() const;
    const ZQ_TAny& GetCurrent() const;
    ZQ_TConstIterator& operator++() { return Next(); }
    ZQ_TConstIterator& operator++(int) { return Next(); }
    ZQ_TConstIterator& operator--() { return Previous(); }
    ZQ_TConstIterator& operator--(int) { return Previous(); }
    const ZQ_IIteratable* GetContainer() const { return m_container; }

protected:
    ZQ_IIterationInfo& Cursor() const;

    const ZQ_IIteratable* m_container = nullptr;
    ZQ_IIterationInfo* m_cursor = nullptr;
};

// Walking with removal.
class ZQ_TIterator : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TIterator() = default;
    explicit ZQ_TIterator(ZQ_IIteratable* container);
    ZQ_TIterator(const ZQ_TIterator& other);
    ~ZQ_TIterator() override;

    ZQ_TIterator& operator=(const ZQ_TIterator& other);
    ZQ_TIterator& Attach(ZQ_IIteratable* container);
    ZQ_TIterator& First();
    ZQ_TIterator& Next();
    ZQ_TIterator& Previous();
    ZQ_TIterator& Last();
    bool IsBeforeBegin() const;
    bool IsAfterEnd() const;
    bool IsOutOfRange() const { return IsBeforeBegin() || IsAfterEnd(); }
    ZQ_IPackable* GetKey() const;
    ZQ_TAny& GetCurrent() const;
    ZQ_TIterator& operator++() { return Next(); }
    ZQ_TIterator& operator++(int) { return Next(); }
    ZQ_TIterator& operator--() { return Previous(); }
    ZQ_TIterator& operator--(int) { return Previous(); }
    // Removes the current element; the next advance goes on with the element that followed.
    ZQ_TIterator& Remove();
    ZQ_IIteratable* GetContainer() const { return m_container; }

private:
    ZQ_IIterationInfo& Cursor() const;

    ZQ_IIteratable* m_container = nullptr;
    ZQ_IIterationInfo* m_cursor = nullptr;
};
