#pragma once

// The label fonts of the ink-mark tests, installed for the object factory's font look-ups from a
// scratch folder (make_label_fonts.py): DejaVu Sans, and a renamed copy whose fsType forbids
// embedding. Predefined CMaps come from the published CMap files.

#include "core/files/GPathName.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "model/GOObjectFactory.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace labelfonts {

constexpr const char* kLabelFont = "DejaVuSans";
constexpr const char* kRestrictedFont = "RestrictedSans";

class LabelFontsManager : public GFParsedStreamManagerFiles {
public:
    explicit LabelFontsManager(std::unique_ptr<GFFileManager> files)
        : GFParsedStreamManagerFiles(std::move(files)) {}
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override {
        if (type == GFKinds::CMap() || type == GFKinds::CMapCID() ||
            type == GFKinds::CMapUnicode()) {
            // Opened once, as the program's manager keeps what it opened: encodings made for one
            // CMap are then found again.
            const std::string key = std::string(name.Data(), size_t(name.Length())) + "/" +
                                    std::string(type.Text().Data(), size_t(type.Text().Length()));
            const auto kept = mOpened.find(key);
            if (kept != mOpened.end()) {
                out = kept->second;
                return true;
            }
            if (!mCMaps.Find(name, type, out, cidAllowed))
                return false;
            mOpened[key] = out;
            return true;
        }
        return GFParsedStreamManagerFiles::Find(name, type, out, cidAllowed);
    }

private:
    cmaptest::RecordingManager mCMaps;
    std::map<std::string, GFParsedStream> mOpened;
};

// Installs the fonts for its lifetime; call Install from SetUp through ASSERT_NO_FATAL_FAILURE.
class LabelFonts {
public:
    void Install() {
        QZV_NEED_TOOLS("/usr/bin/python3", "fontforge");
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/visitors/marks/make_label_fonts.py '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName(mFolder.Path().c_str()));
        mManager = std::make_unique<LabelFontsManager>(std::move(files));
        mPrevious = GOObjectFactory::Instance()->GetParsedStreamManager();
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        mInstalled = true;
    }
    ~LabelFonts() {
        if (mInstalled)
            GOObjectFactory::Instance()->SetParsedStreamManager(mPrevious);
    }

private:
    scratch::ScratchFolder mFolder;
    std::unique_ptr<LabelFontsManager> mManager;
    GFParsedStreamManager* mPrevious = nullptr;
    bool mInstalled = false;
};

} // namespace labelfonts
