#pragma once
// A fresh folder of its own under the system's temporary folder, for a test's data folder,
// settings or dumps; removed with everything in it when the object goes (unless kept). Tests
// running side by side each get their own.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tessera") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (const char* made = ::mkdtemp(tmpl.data())) path_ = made;
  }
  ~TempDir() {
    if (!kept_) Remove();
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  bool Ok() const { return !path_.empty(); }
  // Leaves the folder in place (a test that wants it looked at after a failure).
  void Keep() { kept_ = true; }
  // Removes it now (a fixture whose game must be shut down first); the path stays as it was.
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace test
