#include "platform/loader/elf_section.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace rz::loader {

namespace {

// The file, read with bounds checks: every read either fits or fails.
class ElfFile {
 public:
  // When open() fails, its errno is left for the caller's message. For something other than a
  // regular file, errno is set after close(), which could change it.
  explicit ElfFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      size_ = static_cast<std::uint64_t>(st.st_size);
    } else if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
      errno = EISDIR;
    }
  }
  ~ElfFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // Subtracts instead of adding, as offset + length could wrap. In a 100-byte file, offset 90 with
  // length 10 fits and length 11 does not; offset 100 fits only with length 0.
  bool fits(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  // Loops because pread() may return fewer bytes than asked. A return of 0 means the file ends
  // earlier than its recorded size, and fails instead of looping forever.
  bool read(std::uint64_t offset, void* dst, std::size_t length) const {
    if (!fits(offset, length)) return false;
    auto* p = static_cast<char*>(dst);
    while (length > 0) {
      const ssize_t n = ::pread(fd_, p, length, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      offset += static_cast<std::uint64_t>(n);
      length -= static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

Error failure(const std::filesystem::path& path, const std::string& what) {
  return Error{path.string() + ": " + what};
}

// The headers are read straight into the Elf64 structs without swapping bytes, so class and byte
// order must match the host's.
bool header_is_ours(const Elf64_Ehdr& eh) {
  constexpr unsigned char kOurData =
      (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ? ELFDATA2LSB : ELFDATA2MSB;
  return std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 && eh.e_ident[EI_CLASS] == ELFCLASS64 &&
         eh.e_ident[EI_DATA] == kOurData;
}

struct SectionTable {
  std::vector<Elf64_Shdr> headers;
  std::vector<char> names;  // the section name string table
};

Result<SectionTable> read_section_table(const ElfFile& f, const Elf64_Ehdr& eh) {
  if (eh.e_shentsize != sizeof(Elf64_Shdr)) return Error{"unexpected section header size"};
  // More than 0xff00 sections: the real count and name table index live in
  // the first section header.
  Elf64_Shdr first{};
  if (!f.read(eh.e_shoff, &first, sizeof first)) return Error{"section headers outside the file"};
  const std::uint64_t count = eh.e_shnum != 0 ? eh.e_shnum : first.sh_size;
  const std::uint64_t names_index = eh.e_shstrndx != SHN_XINDEX ? eh.e_shstrndx : first.sh_link;
  if (count == 0 || count > (UINT64_MAX / sizeof(Elf64_Shdr)) ||
      !f.fits(eh.e_shoff, count * sizeof(Elf64_Shdr))) {
    return Error{"section headers outside the file"};
  }
  if (names_index >= count) return Error{"section name table index out of range"};
  SectionTable t;
  t.headers.resize(count);
  if (!f.read(eh.e_shoff, t.headers.data(), count * sizeof(Elf64_Shdr))) {
    return Error{"cannot read the section headers"};
  }
  const Elf64_Shdr& names = t.headers[names_index];
  if (names.sh_type != SHT_STRTAB || !f.fits(names.sh_offset, names.sh_size)) {
    return Error{"section name table damaged"};
  }
  t.names.resize(names.sh_size);
  if (!f.read(names.sh_offset, t.names.data(), t.names.size())) {
    return Error{"cannot read the section name table"};
  }
  return t;
}

// A name must end with a NUL inside the table; if none is found, len equals room and the name is
// refused. With a 7-byte table holding NUL, ".text", NUL, offset 1 gives room 6 and len 5, a match
// for ".text".
bool name_is(const std::vector<char>& names, std::uint32_t offset, std::string_view want) {
  if (offset >= names.size()) return false;
  const std::size_t room = names.size() - offset;
  const std::size_t len = strnlen(names.data() + offset, room);
  return len < room && std::string_view(names.data() + offset, len) == want;
}

}  // namespace

Result<ElfSection> read_elf_section(const std::filesystem::path& path, std::string_view name,
                                    std::size_t max_size) {
  ElfSection out;
  const ElfFile f(path);
  if (!f.is_open()) return failure(path, std::error_code(errno, std::generic_category()).message());
  Elf64_Ehdr eh{};
  if (!f.read(0, &eh, sizeof eh) || !header_is_ours(eh)) {
    return failure(path, "not an ELF64 file of this machine");
  }
  if (eh.e_shoff == 0) return out;  // no section headers at all: no table
  const Result<SectionTable> table = read_section_table(f, eh);
  if (!table) return failure(path, table.message());
  for (const Elf64_Shdr& sh : table->headers) {
    if (!name_is(table->names, sh.sh_name, name)) continue;
    if (sh.sh_type == SHT_NOBITS) return out;
    if (sh.sh_size > max_size) return failure(path, "section " + std::string(name) + " too large");
    out.data.resize(sh.sh_size);
    if (!f.read(sh.sh_offset, out.data.data(), out.data.size())) {
      return failure(path, "section " + std::string(name) + " outside the file");
    }
    out.found = true;
    return out;
  }
  return out;
}

}  // namespace rz::loader
