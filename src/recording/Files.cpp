#include "recording/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "recording/Errors.h"

namespace velmora {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileExtension(const std::string& path) {
  const std::string name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw InputOutputError(path + ": cannot be opened (" + Reason() + ")");
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw InputOutputError(path + ": cannot be read (" + Reason() + ")");
  if (!S_ISREG(info.st_mode)) throw InputOutputError(path + ": is not a file");
  std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InputOutputError(path + ": cannot be read (" + Reason() + ")");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

void WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string temp;
  int raw = -1;
  std::random_device seed;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = path + ".tmp" + std::to_string(seed() % 1000000);
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) throw InputOutputError(path + ": cannot be saved (" + Reason() + ")");
  Descriptor fd(raw);
  auto fail = [&](const std::string& what) {
    const std::string reason = Reason();
    ::close(fd.release());
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": " + what + " (" + reason + "); the previous file is unchanged");
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      fail("cannot be written");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) fail("cannot be written to disk");
  if (::close(fd.release()) != 0) {
    const std::string reason = Reason();
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": cannot be written (" + reason + "); the previous file is unchanged");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = Reason();
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": cannot be replaced (" + reason + "); the previous file is unchanged");
  }
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

void WriteFileAtomic(const std::string& path, const std::string& text) {
  WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()));
}

FixedFolders HomeFolders() {
  const char* home = std::getenv("HOME");
  const std::string base = home != nullptr && *home != '\0' ? home : ".";
  return {JoinPath(base, "MyMatrix"), JoinPath(base, "MyNewMatrix")};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace velmora
