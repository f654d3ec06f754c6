// Confined file operations: path checks against the data folder, atomic text writes.
#include "engine/device/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Runs file operations on paths relative to one data folder and reports failures as texts. Each
// public operation first passes its path to Resolve, which checks the text, follows links and
// returns the absolute path that the rest of the operation uses. Writes and copies go to a
// temporary file beside the target and are then renamed over it, so the target's name does not
// show half-written content. The folder is shared by the whole process and must be set before the
// first operation, since Resolve fails while it is empty.
fs::path& DataFolder() {
  static fs::path folder;
  return folder;
}

FileResult Fail(std::string text) { return {false, std::move(text)}; }
FileResult Ok() { return {true, {}}; }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Writes all of `text` to a new file at `path`; the caller renames it into place.
FileResult WriteNewFile(const fs::path& path, const std::string& text) {
  // A leftover temporary file (or a link planted in its place) is removed, never followed.
  ::unlink(path.c_str());
  // O_EXCL makes the open fail if anything has appeared at the path since the unlink, and
  // O_CLOEXEC keeps the descriptor out of programs started later. The mode is further reduced by
  // the process's umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(std::strerror(errno));
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    // A signal arrived before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Taken before close, which may change errno.
      const std::string error = std::strerror(errno);
      ::close(fd);
      return Fail(error);
    }
    // write may accept fewer bytes than asked, so the loop goes on with the remainder.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Forces the data to disk before the caller renames the file; otherwise a crash could leave the
  // new name with missing content.
  if (::fsync(fd) != 0) {
    const std::string error = std::strerror(errno);
    ::close(fd);
    return Fail(error);
  }
  // Some file systems report a failed write only at close, so its result counts as well.
  if (::close(fd) != 0) return Fail(std::strerror(errno));
  return Ok();
}

// Being in the same folder keeps both names on one file system, which rename needs. The suffix is
// added to the full name, "a.json" to "a.json.tmp", so "a.json" and "a.txt" get different
// temporary files.
fs::path TempBeside(const fs::path& target) {
  fs::path temp = target;
  temp += ".tmp";
  return temp;
}

}  // namespace

void Files::SetDataPath(const fs::path& path) { DataFolder() = path; }
fs::path Files::dataPath() { return DataFolder(); }

FileResult Files::Resolve(const std::string& relativePath, fs::path* resolved) {
  if (DataFolder().empty()) return Fail("Files: no data folder is set");
  if (relativePath.empty()) return Fail("Files: the path is empty");
  // System calls stop at the first NUL, so the path opened would be shorter than the one checked.
  if (relativePath.find('\0') != std::string::npos) return Fail("Files: the path holds a NUL character");
  const fs::path relative(relativePath);
  if (relative.is_absolute() || relative.has_root_directory() || relative.has_root_name()) {
    return Fail("Files: " + Quoted(relativePath) + " is absolute; paths are relative to the data folder");
  }
  // Refuses the component even where it would stay inside, as in "a/../b". A name that merely
  // contains two dots, such as "a..b", passes.
  for (const fs::path& part : relative) {
    if (part == "..")
      return Fail("Files: " + Quoted(relativePath) + " contains \"..\"; paths stay inside the data folder");
  }
  std::error_code ec;
  // Follows links in the part that exists and only tidies the rest, so targets not yet created
  // resolve too.
  const fs::path base = fs::weakly_canonical(DataFolder(), ec);
  if (ec) return Fail("Files: the data folder cannot be resolved: " + ec.message());
  const fs::path full = fs::weakly_canonical(base / relative, ec);
  if (ec) return Fail("Files: " + Quoted(relativePath) + " cannot be resolved: " + ec.message());
  // Links inside the folder may point anywhere; what counts is where the path really ends.
  const fs::path inside = full.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..") {
    return Fail("Files: " + Quoted(relativePath) + " resolves outside the data folder");
  }
  // Callers that want just the verdict may pass null.
  if (resolved) *resolved = full;
  return Ok();
}

FileResult Files::CreateDirectories(const std::string& relativePath) {
  fs::path full;
  if (FileResult r = Resolve(relativePath, &full); !r) return r;
  std::error_code ec;
  if (fs::is_directory(full, ec)) return Ok();
  fs::create_directories(full, ec);
  if (ec || !fs::is_directory(full)) {
    return Fail("Files: cannot create the folder " + Quoted(relativePath) + ": " +
                (ec ? ec.message() : std::string("a file is in the way")));
  }
  return Ok();
}

bool Files::Exists(const std::string& relativePath) {
  fs::path full;
  // A refused path looks the same as a missing one here.
  if (!Resolve(relativePath, &full)) return false;
  std::error_code ec;
  return fs::exists(full, ec);
}

FileResult Files::CopyFile(const std::string& fromRelative, const std::string& toRelative, bool overwrite) {
  fs::path from;
  fs::path to;
  if (FileResult r = Resolve(fromRelative, &from); !r) return r;
  if (FileResult r = Resolve(toRelative, &to); !r) return r;
  const std::string what = "Files: cannot copy " + Quoted(fromRelative) + " to " + Quoted(toRelative) + ": ";
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return Fail(what + "the source is not a file");
  // Compares resolved paths, so two names that reach one file through a link are caught.
  if (from == to) return Fail(what + "source and target are the same file");
  if (fs::exists(to, ec)) {
    if (!overwrite) return Fail(what + "the target exists");
    if (!fs::is_regular_file(to, ec)) return Fail(what + "the target is not a file");
  }
  if (!fs::is_directory(to.parent_path(), ec)) return Fail(what + "the target's folder does not exist");
  // Copy beside the target, then rename: an interrupted copy never leaves a partial target.
  const fs::path temp = TempBeside(to);
  // Clears a leftover from an interrupted copy. Its outcome is not examined, and copy_file sets
  // the error code anew.
  fs::remove(temp, ec);
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(temp, ec);
    return Fail(what + ec.message());
  }
  fs::rename(temp, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Fail(what + ec.message());
  }
  return Ok();
}

FileResult Files::WriteText(const std::string& relativePath, const std::string& text) {
  fs::path full;
  if (FileResult r = Resolve(relativePath, &full); !r) return r;
  const std::string what = "Files: cannot write " + Quoted(relativePath) + ": ";
  std::error_code ec;
  if (fs::is_directory(full, ec)) return Fail(what + "it is a folder");
  if (!fs::is_directory(full.parent_path(), ec)) return Fail(what + "its folder does not exist");
  const fs::path temp = TempBeside(full);
  if (FileResult r = WriteNewFile(temp, text); !r) {
    // The message comes from the write result, so reusing the error code for the clean-up loses
    // nothing.
    fs::remove(temp, ec);
    return Fail(what + r.error);
  }
  fs::rename(temp, full, ec);
  if (ec) {
    // A separate code keeps the rename's error for the message below.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Fail(what + ec.message());
  }
  return Ok();
}

FileText Files::ReadText(const std::string& relativePath) {
  fs::path full;
  if (FileResult r = Resolve(relativePath, &full); !r) return {false, {}, r.error};
  const std::string what = "Files: cannot read " + Quoted(relativePath) + ": ";
  std::error_code ec;
  if (!fs::exists(full, ec)) return {false, {}, what + "no such file"};
  if (!fs::is_regular_file(full, ec)) return {false, {}, what + "it is not a file"};
  // Binary mode hands over the bytes without translating line ends.
  std::ifstream in(full, std::ios::binary);
  if (!in) return {false, {}, what + "it cannot be opened"};
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return {false, {}, what + "a read failed"};
  return {true, content.str(), {}};
}

}  // namespace engine
