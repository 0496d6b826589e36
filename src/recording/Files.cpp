#include "recording/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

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

// Why a path that exists cannot be read or replaced as a file.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

// Links are followed at most this deep, as the kernel does.
constexpr int MaxLinkDepth = 40;

// The file a save replaces: path itself, or the file its chain of symbolic links ends at, so that
// the link stays a link and the file it names gets the new content.
std::string ResolveLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target = path;
  for (int depth = 0; depth < MaxLinkDepth; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target.string();
    const fs::path link = fs::read_symlink(target, error);
    if (error) throw InputOutputError(path + ": the link cannot be followed (" + error.message() + ")");
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  throw InputOutputError(path + ": cannot be saved: it is a chain of more than 40 symbolic links");
}

// Whether the process belongs to group, as its own group or one of its others.
bool InGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Whether the permission bits of a file let this process write it: the owner's bit for the owner,
// the group's for a member, the others' otherwise. The bits are read rather than the system asked,
// since the superuser may write any file, yet a file its owner made read-only is meant to stay as
// it is; for the superuser any write bit will do.
bool WritableByMode(const struct stat& info) {
  const uid_t user = ::geteuid();
  if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
  if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (InGroup(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

// The file a save replaces, as it was before the save.
struct ReplacedFile {
  mode_t Mode;    // its permission bits
  nlink_t Links;  // the names it has: with more than one it is written in place
};

// The file a save replaces; none when there is no file yet. Anything but a regular file is not
// replaced, nor is a file whose permission bits forbid writing it.
std::optional<ReplacedFile> Replaced(const std::string& target, const std::string& path) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode))
    throw InputOutputError(path + ": " + NotAFile(info.st_mode) + "; it is not replaced");
  if (!WritableByMode(info)) throw InputOutputError(path + ": is read-only; it is not replaced");
  return ReplacedFile{static_cast<mode_t>(info.st_mode & 0777), info.st_nlink};
}

// Writes all of bytes to fd from where it stands; false with errno set when it cannot.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = SaveCalls().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the file on fd hold exactly bytes, on the disk; false with errno set when it cannot.
bool Overwrite(int fd, const std::vector<uint8_t>& bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SaveCalls().Sync(fd) == 0;
}

// Writes bytes over the file target itself, so that every other name of it (a hard link) sees
// them too; a rename would give only path the new content. The caller has written the same bytes
// to a temporary file, so the disk took them once already. Room for a longer content is taken
// before the old content is touched, and if the new content still cannot be written whole, the
// old one is written back.
void WriteInPlace(const std::string& target, const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t> old = ReadWholeFile(target);
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
    throw InputOutputError(path + ": cannot be opened for writing (" + Reason() +
                           "); the previous file is unchanged");
  if (!S_ISREG(info.st_mode))
    throw InputOutputError(path + ": " + NotAFile(info.st_mode) + "; it is not replaced");
  if (bytes.size() > old.size() &&
      ::fallocate(fd.get(), 0, static_cast<off_t>(old.size()),
                  static_cast<off_t>(bytes.size() - old.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    const std::string reason = Reason();
    ::ftruncate(fd.get(), static_cast<off_t>(old.size()));
    throw InputOutputError(path + ": cannot be written (" + reason + "); the previous file is unchanged");
  }
  if (Overwrite(fd.get(), bytes)) {
    if (::close(fd.release()) == 0) return;
    throw InputOutputError(path + ": cannot be written (" + Reason() + "); the file may be incomplete");
  }
  const std::string reason = Reason();
  if (Overwrite(fd.get(), old))
    throw InputOutputError(path + ": cannot be written (" + reason + "); the previous file is unchanged");
  throw InputOutputError(path + ": cannot be written (" + reason +
                         "), nor can its previous content be written back (" + Reason() +
                         "); the file may be incomplete");
}

}  // namespace

SaveSystemCalls& SaveCalls() {
  static SaveSystemCalls calls{::write, ::fsync};
  return calls;
}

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

int OpenRegularFile(const std::string& path) {
  // The type is looked at before opening, so a device is never opened, and again on the open
  // descriptor, in case the name was given to something else in between. O_NONBLOCK lets the open
  // of a pipe with no writer return at once instead of waiting for one.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    throw InputOutputError(path + ": " + NotAFile(info.st_mode));
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) throw InputOutputError(path + ": cannot be opened (" + Reason() + ")");
  if (::fstat(fd.get(), &info) != 0) throw InputOutputError(path + ": cannot be read (" + Reason() + ")");
  if (!S_ISREG(info.st_mode)) throw InputOutputError(path + ": " + NotAFile(info.st_mode));
  return fd.release();
}

std::vector<uint8_t> ReadWholeFile(const std::string& path, const FileSizeBound& bound) {
  Descriptor fd(OpenRegularFile(path));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw InputOutputError(path + ": cannot be read (" + Reason() + ")");
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > bound.MaxBytes) {
    throw FormatError(path + ": the file has " + std::to_string(size) + " bytes; " + bound.Kind +
                      " has at most " + std::to_string(bound.MaxBytes));
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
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
  const std::string target = ResolveLinks(path);
  const std::optional<ReplacedFile> old = Replaced(target, path);
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  std::string temp;
  int raw = -1;
  std::random_device seed;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(seed() % 1000000);
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? old->Mode : 0644);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) throw InputOutputError(path + ": cannot be saved (" + Reason() + ")");
  Descriptor fd(raw);
  // A failure after the temporary file was made says what is left: the old file as it was, or,
  // when the save was to make the file, no file at all.
  const std::string untouched = old ? "; the previous file is unchanged" : "; no file was made";
  auto fail = [&](const std::string& what) {
    const std::string reason = Reason();
    ::close(fd.release());
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": " + what + " (" + reason + ")" + untouched);
  };
  // The umask may have taken bits away from the old file's; they are given back before anything is
  // written, and a private file is never readable by others on the way.
  if (old && ::fchmod(fd.get(), old->Mode) != 0) fail("cannot be given the permissions of the old file");
  if (!WriteAll(fd.get(), bytes)) fail("cannot be written");
  if (SaveCalls().Sync(fd.get()) != 0) fail("cannot be written to disk");
  if (::close(fd.release()) != 0) {
    const std::string reason = Reason();
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": cannot be written (" + reason + ")" + untouched);
  }
  if (old && old->Links > 1) {
    // The file has other names: it keeps its identity and takes the bytes the temporary file
    // holds, which then goes.
    try {
      WriteInPlace(target, path, bytes);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
    ::unlink(temp.c_str());
    return;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string reason = Reason();
    ::unlink(temp.c_str());
    throw InputOutputError(path + ": cannot be replaced (" + reason + ")" + untouched);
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
