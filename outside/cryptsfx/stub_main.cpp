// The program at the head of every self-extracting file: it finds the payload behind itself,
// asks for the password and writes the stored text into a folder.
//
//   <file>.exe [--password-stdin] [--out DIR] [--force]
//
// Exit codes: 0 restored, 1 usage or an overwrite declined, 2 wrong password or tampered,
// 3 damaged or cut, 4 input or output error. The password is read from the terminal without
// echo, or with --password-stdin as the first line of standard input; it never comes from the
// command line or the environment.
#include "outside/cryptsfx/sfx_payload.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum ExitCode { Done = 0, Usage = 1, WrongPassword = 2, Damaged = 3, IoError = 4 };

constexpr std::size_t MaxPasswordSize = 1024;

struct Options {
    bool passwordFromStdin = false;
    bool force = false;
    std::string outFolder = ".";
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--password-stdin")
            options.passwordFromStdin = true;
        else if (argument == "--force")
            options.force = true;
        else if (argument == "--out" && i + 1 < argc)
            options.outFolder = argv[++i];
        else
            return false;
    }
    return true;
}

bool readLine(std::FILE* in, std::string& line) {
    line.clear();
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) {
        if (line.size() >= MaxPasswordSize)
            return false;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// The terminal of the user, for the password prompt and the overwrite question.
std::FILE* openTerminal() {
    return std::fopen("/dev/tty", "r+");
}

bool askPasswordOnTerminal(std::string& password) {
    std::FILE* terminal = openTerminal();
    if (!terminal)
        return false;
    std::fputs("パスワード: ", terminal);
    std::fflush(terminal);
    termios saved{};
    const bool isTerminal = tcgetattr(fileno(terminal), &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(terminal), TCSANOW, &quiet);
    }
    const bool read = readLine(terminal, password);
    if (isTerminal)
        tcsetattr(fileno(terminal), TCSANOW, &saved);
    std::fputs("\n", terminal);
    std::fclose(terminal);
    return read;
}

bool userAllowsOverwrite(const std::string& path) {
    std::FILE* terminal = openTerminal();
    if (!terminal)
        return false;
    std::fprintf(terminal, "%s は既にあります。上書きしますか？ (y/N): ", path.c_str());
    std::fflush(terminal);
    std::string answer;
    const bool read = readLine(terminal, answer);
    std::fclose(terminal);
    return read && (answer == "y" || answer == "Y" || answer == "yes");
}

// Reads this program's own file.
bool readSelf(sfx::Bytes& file) {
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = fstat(fd, &status) == 0 && status.st_size >= 0;
    if (ok) {
        file.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (ok && done < file.size()) {
            const ssize_t got = read(fd, file.data() + done, file.size() - done);
            ok = got > 0;
            if (ok)
                done += static_cast<std::size_t>(got);
        }
    }
    close(fd);
    return ok;
}

bool extractPayload(const sfx::Bytes& file, sfx::Bytes& payload) {
    if (file.size() < sfx::TrailerSize)
        return false;
    const auto offset =
        sfx::payloadOffsetFromTrailer(file.data() + file.size() - sfx::TrailerSize, file.size());
    if (!offset)
        return false;
    payload.assign(file.begin() + static_cast<std::ptrdiff_t>(*offset),
                   file.end() - static_cast<std::ptrdiff_t>(sfx::TrailerSize));
    return true;
}

// Only the last component of the stored name is used, so a stored "../x" or "/etc/x" cannot
// write outside the chosen folder.
std::string plainFileName(const std::string& stored) {
    const auto slash = stored.find_last_of("/\\");
    std::string name = slash == std::string::npos ? stored : stored.substr(slash + 1);
    if (name == "." || name == ".." || name.find('\0') != std::string::npos)
        name.clear();
    return name;
}

bool writeAll(int fd, const sfx::Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes beside the target under a temporary name and renames, so a failed write leaves
// neither a partial text nor a damaged earlier file.
int writeRestored(const std::string& target, const sfx::Bytes& text) {
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return IoError;
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return IoError;
    }
    return Done;
}

std::string readPassword(const Options& options, bool& ok) {
    std::string password;
    ok = options.passwordFromStdin ? readLine(stdin, password) : askPasswordOnTerminal(password);
    return password;
}

int restore(const Options& options) {
    sfx::Bytes file;
    if (!readSelf(file))
        return IoError;
    sfx::Bytes payload;
    if (!extractPayload(file, payload)) {
        std::fputs("自己復元ファイルが壊れています\n", stderr);
        return Damaged;
    }
    file.clear();
    file.shrink_to_fit();
    bool passwordRead = false;
    std::string password = readPassword(options, passwordRead);
    if (!passwordRead)
        return Usage;
    sfx::Opened opened = sfx::openPayload(password, payload);
    OPENSSL_cleanse(password.data(), password.size());
    if (opened.status == sfx::OpenStatus::WrongPasswordOrTampered) {
        std::fputs("パスワードが違うか、ファイルが改変されています\n", stderr);
        return WrongPassword;
    }
    const std::string name = plainFileName(opened.contents.name);
    if (opened.status == sfx::OpenStatus::Damaged || name.empty()) {
        std::fputs("自己復元ファイルが壊れています\n", stderr);
        return Damaged;
    }
    const std::string target = options.outFolder + "/" + name;
    struct stat existing {};
    if (lstat(target.c_str(), &existing) == 0 && !options.force && !userAllowsOverwrite(target))
        return Usage;
    const int result = writeRestored(target, opened.contents.text);
    if (result == Done)
        std::printf("%s\n", target.c_str());
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs("usage: [--password-stdin] [--out DIR] [--force]\n", stderr);
        return Usage;
    }
    return restore(options);
}
