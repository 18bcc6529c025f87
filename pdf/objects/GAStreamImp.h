#pragma once

class GADict;
class GAFilter;
class GAObjectImp;
class GBuffer;
class GInStream;
template <typename T>
class GTable;

// The stream kind: a dictionary and its data. There is no in-memory stream.
class GAStreamImp {
public:
    virtual ~GAStreamImp();
    // The same dictionary each time; changing it changes the stream.
    virtual GADict GetDict() = 0;
    // All data, decoded through the filters; false when it is damaged and out holds only what
    // could be recovered.
    virtual bool GetData(GBuffer& out) = 0;
    virtual GAObjectImp* AsObject() = 0;
    // A new stream over the data, decoded or raw; the caller owns it.
    virtual GInStream* OpenData(bool decode) = 0;
    // First filter first.
    virtual void GetFilters(GTable<GAFilter>& out) = 0;
    // With encoded set the data already went through the filters.
    virtual void SetData(GInStream& data, const GTable<GAFilter>& filters, bool encoded) = 0;
};
