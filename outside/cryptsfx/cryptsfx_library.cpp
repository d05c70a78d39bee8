// Stand-in of the outside packing library: packs one text file of a folder, under a password,
// into a self-extracting program beside it (the text's name with ".exe").
#include "outside/cryptsfx/sfx_payload.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The stub program's bytes, placed into this library when it is built.
extern "C" const std::uint8_t zsfx_stub_begin[];
// The stub's size is zsfx_stub_end minus zsfx_stub_begin; writeProduct uses it as the payload's
// offset.
extern "C" const std::uint8_t zsfx_stub_end[];

// Embeds the file named by ZSFX_STUB_PATH in read-only data between the two symbols, aligned to
// 16; hidden keeps them out of the library's exports, and .previous returns to the section in use
// before.
asm(".section .rodata\n"
    ".balign 16\n"
    ".globl zsfx_stub_begin\n"
    ".hidden zsfx_stub_begin\n"
    "zsfx_stub_begin:\n"
    ".incbin \"" ZSFX_STUB_PATH "\"\n"
    ".globl zsfx_stub_end\n"
    ".hidden zsfx_stub_end\n"
    "zsfx_stub_end:\n"
    ".previous\n");

namespace {

// The library's results: 0 and 11 are what its callers know; the others are its own.
enum Result : std::int32_t {
    // Packed also serves as the success value inside the helpers: each step returns it or a
    // failure that pack passes on unchanged.
    Packed = 0,
    BadParameters = 1,
    TextNotReadable = 2,
    ProductNotWritable = 3,
    CipherFailed = 4,
    // Answered when writing fails with ENOSPC or EDQUOT.
    DiskFull = 11,
};

// The parameter block holds a NUL-terminated password in bytes 40 to 83 and the folder in bytes 88
// to 343, so it must be at least 344 bytes long; the name buffer must be 256.
constexpr std::size_t BlockPasswordOffset = 40;
constexpr std::size_t BlockPasswordSize = 44;
constexpr std::size_t BlockFolderOffset = 88;
constexpr std::size_t BlockFolderSize = 256;
constexpr std::size_t NameBufferSize = 256;
// A text larger than this is not what an address book exports.
constexpr std::uint64_t MaxTextSize = std::uint64_t{1} << 32;

// A NUL-terminated text inside a fixed area; empty when the area holds no NUL.
bool fixedText(const std::uint8_t* area, std::size_t size, std::string& text) {
    // Without a NUL inside the area the text is refused, so at most size - 1 characters fit, e.g.
    // 43 for the password.
    const void* nul = std::memchr(area, 0, size);
    if (!nul)
        return false;
    text.assign(reinterpret_cast<const char*>(area), static_cast<const std::uint8_t*>(nul) - area);
    return true;
}

bool isPlainName(const std::string& name) {
    // Refuses names that are empty, name the folder itself or its parent, or contain '/', so the
    // text is always read from directly inside the folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string productName(const std::string& textName) {
    // Only the last extension is replaced: "book.csv" gives "book.exe", "a.b.c" gives "a.b.exe",
    // and a leading dot as in ".list" keeps the whole name, giving ".list.exe".
    const auto dot = textName.find_last_of('.');
    return (dot == std::string::npos || dot == 0 ? textName : textName.substr(0, dot)) + ".exe";
}

int readText(const std::string& path, sfx::Bytes& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return TextNotReadable;
    struct stat status {};
    // Only regular files up to MaxTextSize are read; the size from fstat fixes how many bytes are
    // expected.
    int result = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                         static_cast<std::uint64_t>(status.st_size) <= MaxTextSize
                     ? Packed
                     : TextNotReadable;
    if (result == Packed) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (result == Packed && done < text.size()) {
            const ssize_t got = read(fd, text.data() + done, text.size() - done);
            // End of file before the expected size, as with a file that shrank, counts as
            // unreadable, like a read error.
            if (got <= 0)
                result = TextNotReadable;
            else
                done += static_cast<std::size_t>(got);
        }
    }
    close(fd);
    return result;
}

int writeFailure() {
    // Reads errno, so it must be called straight after the failing call.
    return errno == ENOSPC || errno == EDQUOT ? DiskFull : ProductNotWritable;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = write(fd, data, size);
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

int writeProduct(const std::string& path, const sfx::Bytes& payload) {
    // An existing product is truncated and replaced; a new one is created executable, mode 0755
    // before the umask.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0)
        return writeFailure();
    const std::size_t stubSize = static_cast<std::size_t>(zsfx_stub_end - zsfx_stub_begin);
    // The payload starts right after the stub, so the stub's size is the offset the trailer
    // records.
    const sfx::Bytes trailer = sfx::makeTrailer(stubSize);
    bool ok = writeAll(fd, zsfx_stub_begin, stubSize) &&
              writeAll(fd, payload.data(), payload.size()) &&
              writeAll(fd, trailer.data(), trailer.size()) && fsync(fd) == 0;
    // The failure is taken from errno before close, which could change it.
    const int failure = ok ? Packed : writeFailure();
    ok = close(fd) == 0 && ok;
    if (!ok) {
        // A product that could not be written completely is removed rather than left cut short.
        unlink(path.c_str());
        // When only close failed, no errno was captured, so the answer is ProductNotWritable.
        return failure == Packed ? ProductNotWritable : failure;
    }
    return Packed;
}

int pack(const std::uint8_t* block, const std::uint8_t* nameBuffer) {
    std::string password;
    std::string folder;
    std::string name;
    if (!block || !nameBuffer ||
        !fixedText(block + BlockPasswordOffset, BlockPasswordSize, password) ||
        !fixedText(block + BlockFolderOffset, BlockFolderSize, folder) ||
        !fixedText(nameBuffer, NameBufferSize, name) || password.empty() || folder.empty() ||
        folder.back() != '/' || !isPlainName(name))
        return BadParameters;
    sfx::Contents contents;
    contents.name = name;
    const int read = readText(folder + name, contents.text);
    if (read != Packed)
        return read;
    const auto payload = sfx::sealPayload(password, contents);
    // Password and text are wiped whether or not sealing succeeded.
    OPENSSL_cleanse(password.data(), password.size());
    OPENSSL_cleanse(contents.text.data(), contents.text.size());
    if (!payload)
        return CipherFailed;
    return writeProduct(folder + productName(name), *payload);
}

} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t
DCSXCreate(const std::uint8_t* parameterBlock, const std::uint8_t* nameBuffer, void* /*owner*/) {
    // The owner argument is not used.
    return pack(parameterBlock, nameBuffer);
}

// Present for the callers that require it; it packs the same way.
extern "C" __attribute__((visibility("default"))) std::int32_t
DCSXCreate_TC(const std::uint8_t* parameterBlock, const std::uint8_t* nameBuffer, void* owner) {
    return DCSXCreate(parameterBlock, nameBuffer, owner);
}
