// A tiny tmpfs on a fresh folder, to see what a full disk does. Mounting needs root (as in CI);
// elsewhere `skipReason` says why there is none. Always unmounted and removed afterwards.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace weiqi::testing {

class TinyTmpfs {
 public:
  TinyTmpfs() {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/weiqi-full-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      skipReason = "no temporary folder: " + std::string(std::strerror(errno));
      return;
    }
    path_ = pattern;
    if (::geteuid() != 0) {
      skipReason = "mounting a tmpfs needs root";
      return;
    }
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      skipReason = "cannot mount a tmpfs here: " + std::string(std::strerror(errno));
      return;
    }
    mounted_ = true;
  }
  TinyTmpfs(const TinyTmpfs&) = delete;
  TinyTmpfs& operator=(const TinyTmpfs&) = delete;
  ~TinyTmpfs() {
    if (mounted_ && ::umount(path_.c_str()) != 0) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }

  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

  // Fills every block left, so the next write fails with ENOSPC.
  void Fill() const {
    const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }

  // Makes it read-only: nobody can write there, root included.
  bool MakeReadOnly() const {
    return mounted_ && ::mount(nullptr, path_.c_str(), nullptr,
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

  std::string skipReason;

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace weiqi::testing
