// A fresh private directory that is removed with everything in it when the
// object goes away: the $TMP of one scenario file.
#pragma once

#include <filesystem>
#include <string>

namespace drive {

class TempDirectory {
public:
    TempDirectory() = default;
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Creates the directory under the system's temporary directory; false
    // with the reason in `why` when it cannot.
    bool Create(std::string& why);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace drive
