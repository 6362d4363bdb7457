// A file held open for reading, shared with readers only, as another
// program might hold it while the tests try to digest it (Windows only).
#pragma once

#include <filesystem>

class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool IsOpen() const;

private:
    void* m_handle;
};
