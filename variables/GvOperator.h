#pragma once

#include "core/memory/GAutoPtr.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"

#include <cstdint>

struct _xmlNode;
struct _xmlTextWriter;

class GvResultValue;

// How an operator is evaluated: entered right before, left right after (also on a throw).
class GvEnvironment {
public:
    virtual ~GvEnvironment();
    virtual GName GetEnvironmentType() const = 0;
    virtual GAutoPtr<GvEnvironment> Clone() const = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

// The operands of an operator, each evaluated only when the operator asks for it.
class GvArguments {
public:
    virtual ~GvArguments();
    virtual int32_t GetCount() const = 0;
    virtual GvResultValue& Evaluate(GvResultValue& result, int32_t index) = 0;
};

// One node of an operator graph. Besides its evaluation, an operator keeps the data element it
// was read with, so that data this version does not understand (a newer version, an unknown
// operator) is written back exactly as it was read as long as nobody changed it.
class GvOperator {
public:
    GvOperator();
    GvOperator(const GvOperator&) = delete;
    GvOperator& operator=(const GvOperator&) = delete;
    virtual ~GvOperator();

    virtual GName GetOperatorType() const = 0;
    // "com.ostrivo.environment.default" unless the operator needs another environment.
    virtual GName GetEnvironment() const;
    virtual GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                                    GvArguments& arguments) = 0;
    // A new operator of the same kind and settings, without kept data.
    virtual GAutoPtr<GvOperator> Clone() const = 0;
    // Whether WriteData would write anything.
    virtual bool HasData() const;
    // Writes the data as children of the element open in the writer; sets the data's version.
    virtual void WriteData(_xmlTextWriter* writer, int32_t& version) const;
    // Reads from the children of the data element (null when the file had none); answers
    // whether the version was understood.
    virtual bool ReadData(const _xmlNode* element, int32_t version);

    // The file reader's and writer's side of the data.
    bool ReadDataFrom(const _xmlNode* element, int32_t version);
    bool HasDataToWrite() const;
    // Throws GvException 4380112 when the writer fails or kept data cannot be copied.
    void WriteDataTo(_xmlTextWriter* writer, int32_t& version) const;
    void MarkChanged();
    // A new operator with the same settings and data: Clone, then the data as it would be
    // written, read back.
    GAutoPtr<GvOperator> Duplicate() const;
    bool IsDataUnderstood() const { return mDataUnderstood; }

private:
    void FreeKeptData();
    void WriteKeptData(_xmlTextWriter* writer) const;

    _xmlNode* mKeptData;
    int32_t mDataVersion;
    bool mChanged;
    bool mDataUnderstood;
};

// A node of a graph: nodes are told apart by identity, never by value.
using GvNode = GSmartPtr<GvOperator>;

extern const char* const kGvDefaultEnvironment;
extern const char* const kGvVariableEnvironment;
