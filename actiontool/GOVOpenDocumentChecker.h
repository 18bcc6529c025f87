#pragma once

class GPathName;

// The hook through which a host that keeps documents open forbids the actions and panes that
// read a second PDF file to use one it has open. This program installs no checker: Instance
// stays null and every file counts as not open.
class GOVOpenDocumentChecker {
public:
    GOVOpenDocumentChecker() = default;
    GOVOpenDocumentChecker(const GOVOpenDocumentChecker&) = delete;
    GOVOpenDocumentChecker& operator=(const GOVOpenDocumentChecker&) = delete;
    virtual ~GOVOpenDocumentChecker();

    // True when the file at that path is open in the host.
    virtual bool IsOpen(const GPathName& path) = 0;

    // The installed checker, or null.
    static GOVOpenDocumentChecker* Instance();
    // A host installs its checker (null removes it); the caller keeps the ownership.
    static void SetInstance(GOVOpenDocumentChecker* checker);
};
