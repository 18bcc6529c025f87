/*
 * An abstract interface for reading a file's type, state and descriptive data, most of it through
 * out parameters, and for changing its name and description.
 */
#pragma once

#include "core/memory/GNonCopyable.h"

class FileTypeEntry;
class GDate;
class GString;

// The properties every file of the file manager shows, whatever its kind.
class GfmFileProperties {
public:
    virtual ~GfmFileProperties() = default;
    virtual FileTypeEntry* GetFileType() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsModified() const = 0;
    virtual void GetName(GString& out) const = 0;
    virtual void SetName(const GString& name) = 0;
    virtual void GetAuthor(GString& out) const = 0;
    virtual void GetCompany(GString& out) const = 0;
    virtual void GetDescription(GString& out) const = 0;
    virtual void SetDescription(const GString& description) = 0;
    virtual void GetLastChanged(GDate& out) const = 0;
    // Not pure, unlike the other members, so a derived class may leave it out.
    virtual void GetCapabilities() const {}
};
