/*
 * Implements the disk-backed and memory-backed binary files and the Danish error texts they raise.
 * On a disk file each POSIX call is checked, and its errno goes through fail(), which uses causeOf
 * for the cFileCause and describe for the sentence shown to the user. A disk file that fails to
 * open keeps its errno, and each later operation raises it. A memory file keeps a byte vector and
 * a position of its own, and raises its own exceptions for bad seeks, short reads and writes to a
 * read-only buffer.
 */
#include "base/binaryfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// Sorts errno values into the coarse causes that callers check; any errno not listed, EBADF for
// one, becomes hardIO.
cFileCause causeOf(int error) {
  switch (error) {
    case ENOENT: return cFileCause::fileNotFound;
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return cFileCause::accessDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return cFileCause::diskFull;
    case EINVAL: case ESPIPE: case EOVERFLOW: return cFileCause::badSeek;
    default: return cFileCause::hardIO;
  }
}

// ETXTBSY is tested before the switch because causeOf files it under accessDenied, which would
// give the general permission sentence. Errors that fall to hardIO append the short text from
// describeSystemError.
std::string describe(const std::string& path, int error) {
  if (error == ETXTBSY) return "Programmet " + path + " kører lige nu og kan ikke ændres.";
  switch (causeOf(error)) {
    case cFileCause::fileNotFound: return "Filen " + path + " findes ikke.";
    case cFileCause::accessDenied: return "Du har ikke lov til at bruge filen " + path + " på den måde.";
    case cFileCause::diskFull: return "Der er ikke plads på disken til filen " + path + ".";
    case cFileCause::badSeek: return "Filen " + path + " er kortere end dens indhold siger.";
    default: return "Filen " + path + " kunne ikke læses eller skrives (" + describeSystemError(error) + ").";
  }
}

// osError is -1 because no system call failed: the file simply held fewer bytes than were asked
// for.
[[noreturn]] void endOfFile() {
  throw CFileException(cFileCause::endOfFile, -1, "Filen slutter før dens indhold siger.");
}

}  // namespace

// Several errno values share one text, for example EACCES and EPERM. Any value not listed keeps
// its number and the strerror text.
std::string describeSystemError(int error) {
  switch (error) {
    case ENOENT: return "filen eller mappen findes ikke";
    case ENOTDIR: return "en del af stien er ikke en mappe";
    case EISDIR: return "det er en mappe, ikke en fil";
    case EEXIST: return "der er allerede en fil med det navn";
    case EACCES: case EPERM: return "du har ikke lov til det";
    case EROFS: return "disken kan kun læses";
    case ETXTBSY: return "programmet kører lige nu";
    case ENOSPC: case EDQUOT: return "der er ikke mere plads på disken";
    case EFBIG: return "filen bliver for stor til disken";
    case ENAMETOOLONG: return "navnet er for langt";
    case EMFILE: case ENFILE: return "der er for mange åbne filer";
    case ENOMEM: return "der er for lidt hukommelse";
    case EIO: return "disken svarer ikke rigtigt";
    case EXDEV: return "filen kan ikke flyttes til en anden disk";
    default: return std::string("systemfejl ") + std::to_string(error) + ": " + std::strerror(error);
  }
}

// Cause none with osError -1 marks a content problem rather than an I/O failure.
void throwFileFormat(std::string message) {
  throw CFileException(cFileCause::none, -1, std::move(message));
}

// F_OK only asks whether the path exists, so a folder also counts; any failure of access, a denied
// parent folder included, gives false.
bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Without O_CREAT the file must already exist, and writeOnly does not truncate it. When open
// fails, errno is kept in openError_ so that the first later call raises it; O_CLOEXEC keeps the
// descriptor out of child processes.
cDiskFile::cDiskFile(const std::string& path, Mode mode) : path_(path) {
  const int flags = mode == readOnly ? O_RDONLY : mode == writeOnly ? O_WRONLY : O_RDWR;
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd_ < 0) openError_ = errno;
}

cDiskFile::~cDiskFile() {
  if (fd_ >= 0) ::close(fd_);
}

void cDiskFile::fail(int error) const { throw CFileException(causeOf(error), error, describe(path_, error)); }

uint64_t cDiskFile::position() {
  // This check opens each operation: a file that never opened raises its open error, and a closed
  // one raises EBADF, which causeOf turns into hardIO.
  if (fd_ < 0) fail(openError_);
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) fail(errno);
  return static_cast<uint64_t>(at);
}

uint64_t cDiskFile::seek(int64_t offset, cSeekFrom from) {
  if (fd_ < 0) fail(openError_);
  const int whence = from == cSeekFrom::start ? SEEK_SET : from == cSeekFrom::current ? SEEK_CUR : SEEK_END;
  // lseek returns the new absolute offset. A target before the start fails with EINVAL, which maps
  // to badSeek.
  const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (at < 0) fail(errno);
  return static_cast<uint64_t>(at);
}

void cDiskFile::read(void* out, size_t count) {
  if (fd_ < 0) fail(openError_);
  auto* p = static_cast<uint8_t*>(out);
  while (count > 0) {
    // read may return fewer bytes than asked, so the loop goes on until count reaches zero and
    // retries when a signal interrupts it.
    const ssize_t n = ::read(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    // Zero means the file ended early. The bytes already copied stay in out, and the file position
    // has moved past them.
    if (n == 0) endOfFile();
    p += n;
    count -= static_cast<size_t>(n);
  }
}

void cDiskFile::write(const void* data, size_t count) {
  if (fd_ < 0) fail(openError_);
  const auto* p = static_cast<const uint8_t*>(data);
  while (count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 without an error is reported as ENOSPC, so the caller sees diskFull.
    if (n <= 0) fail(n < 0 ? errno : ENOSPC);
    p += n;
    count -= static_cast<size_t>(n);
  }
}

uint64_t cDiskFile::length() {
  if (fd_ < 0) fail(openError_);
  struct stat st;
  // The size comes from fstat, so it does not depend on, or move, the current position.
  if (::fstat(fd_, &st) != 0) fail(errno);
  return static_cast<uint64_t>(st.st_size);
}

void cDiskFile::setLength(uint64_t bytes) {
  if (fd_ < 0) fail(openError_);
  // On a descriptor opened readOnly, ftruncate fails and the errno is raised like any other.
  if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) fail(errno);
}

void cDiskFile::close() {
  if (fd_ >= 0 && ::close(fd_) != 0) {
    // fd_ is cleared before fail raises, so the destructor never closes the same descriptor a
    // second time.
    fd_ = -1;
    fail(errno);
  }
  fd_ = -1;
  // A second close does nothing, but any other later call raises EBADF.
  openError_ = EBADF;
}

uint64_t cMemoryFile::seek(int64_t offset, cSeekFrom from) {
  // Picks the base for the offset. With 10 bytes, seek(-4, end) gives 6, while seek(-11, end)
  // raises because the target would be -1.
  const int64_t base = from == cSeekFrom::start ? 0 : from == cSeekFrom::current ? int64_t(pos_) : int64_t(bytes_.size());
  // Like a disk file, a position past the end is allowed; one before the start is not.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset))
    throw CFileException(cFileCause::badSeek, EINVAL, "Der blev søgt uden for filen.");
  // The position may lie past the end: a read there raises end of file, and a write fills the gap
  // with zeros.
  pos_ = static_cast<uint64_t>(base + offset);
  return pos_;
}

void cMemoryFile::read(void* out, size_t count) {
  // pos_ is compared with the size first, so the subtraction cannot wrap. A read of zero bytes at
  // a valid position succeeds.
  if (pos_ > bytes_.size() || count > bytes_.size() - pos_) endOfFile();
  if (count) std::memcpy(out, bytes_.data() + pos_, count);
  pos_ += count;
}

void cMemoryFile::write(const void* data, size_t count) {
  if (!writable_) throw CFileException(cFileCause::accessDenied, EBADF, "Filen må kun læses.");
  if (count == 0) return;
  // Growing zero-fills any gap. At pos_ 12 with 10 bytes, a write of 3 bytes makes the size 15,
  // and bytes 10 and 11 become 0.
  if (pos_ + count > bytes_.size()) bytes_.resize(pos_ + count, 0);
  std::memcpy(bytes_.data() + pos_, data, count);
  pos_ += count;
}

void cMemoryFile::setLength(uint64_t bytes) {
  if (!writable_) throw CFileException(cFileCause::accessDenied, EBADF, "Filen må kun læses.");
  // pos_ is left as it is, even when it now lies past the new end.
  bytes_.resize(bytes, 0);
}
