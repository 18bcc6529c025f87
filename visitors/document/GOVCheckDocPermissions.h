#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// One check under nine ids, one per permission kind (print, edit, copy, annotate, fill in and
// sign, accessibility, assembly, high- and low-resolution print): reports a document whose
// permission is granted or, with "State" on, denied. The document is found by the attached
// permission select.
class GOVCheckDocPermissions : public GOVDefaultCheck {
public:
    enum : int32_t { kPermissionTag = 1, kStateTag = 2 };

    GOVCheckDocPermissions(int32_t kind, bool state);
    GOVCheckDocPermissions(const GOVCheckDocPermissions& other);
    ~GOVCheckDocPermissions() override;

    // The visitor id of a kind (1 to 9); 0 for any other kind.
    static int32_t IDOfKind(int32_t kind);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Reads the settings of the versions it knows, then attaches a select made from them.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values and the id of the kind loaded, but leaves the select as it is.
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // The message of the id and the constant "AllowsOrNot".
    void ConfigurationCreated() override;

    int32_t GetPermissionKind() const { return mKind; }
    bool GetState() const { return mState; }

private:
    void InstallSelectVisitor();

    int32_t mKind;
    bool mState;
};

// Registers the nine checks, kinds 1, 4, 5, 6, 7, 8, 9, 2, 3, each with "State" off.
void CreateCheckDocPermissions(GOVisitorRegistration& registration);
