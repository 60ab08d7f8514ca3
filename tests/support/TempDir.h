#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file below the folder, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace testsupport
