/*
 * Makes a new directory under the system temporary directory and, on destruction, removes it with
 * all its contents; Path stays empty until Create succeeds.
 */
#include "TempDirectory.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <random>
#else
#include <stdlib.h>
#endif

namespace drive {

TempDirectory::~TempDirectory() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

bool TempDirectory::Create(std::string& why) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "no temporary directory: " + ec.message();
        return false;
    }
#if defined(_WIN32)
    // No mkdtemp there: try random names until one is new.
    std::random_device random;
    // Up to 100 random names are tried; the reported ec is the last attempt's.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("bitwright-drive-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return true;
        }
    }
    why = "cannot create a directory under " + base.string() + ": " + ec.message();
    return false;
#else
    std::string pattern = (base / "bitwright-drive-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern holds the final name afterwards.
    if (!mkdtemp(pattern.data())) {  // mode 0700: private to the user
        why = "cannot create a directory under " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = pattern;
    return true;
#endif
}

}  // namespace drive
