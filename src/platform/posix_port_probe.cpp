#include "platform/posix_port_probe.h"

#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <filesystem>
#include <fstream>

namespace dlu {

namespace fs = std::filesystem;

namespace {

// Programs that open new serial devices on their own to see what they are.
constexpr std::array<std::string_view, 3> kPortClaimers = {"ModemManager", "brltty", "gpsd"};

// Where serial programs (QSerialPort, minicom, the UUCP tools) leave their
// lock files "LCK..<device>" holding the owner's process number.
constexpr std::array<std::string_view, 7> kLockFolders = {
    "/var/lock", "/run/lock", "/tmp", "/var/tmp", "/var/spool/locks", "/var/spool/uucp",
    "/etc/locks"};

bool isProcessId(const fs::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

// Calls `visit` for each entry of `folder` until it returns false.
template <typename Visit>
void forEachEntry(const fs::path& folder, Visit visit) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (!visit(it->path())) return;
}

std::string processName(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

std::string describeProcess(const std::string& pid) {
    const std::string name = processName(fs::path("/proc") / pid);
    return name.empty() ? fillPlaceholders(tx(kOwnPortProcess), pid, "")
                        : fillPlaceholders(tx(kOwnPortNamedProcess), name, pid);
}

// The live owner named by a lock file of the device, if there is one.
std::string lockOwnerOf(const std::string& path) {
    std::string device = path.rfind("/dev/", 0) == 0 ? path.substr(5) : path;
    for (char& c : device)
        if (c == '/') c = '_';
    for (std::string_view folder : kLockFolders) {
        std::ifstream in(fs::path(folder) / ("LCK.." + device));
        long pid = 0;
        if (!(in >> pid) || pid <= 0) continue;
        const std::string number = std::to_string(pid);
        std::error_code ec;
        if (fs::exists(fs::path("/proc") / number, ec)) return describeProcess(number);
    }
    return {};
}

}  // namespace

#ifndef _WIN32
bool PosixPortProbe::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixPortProbe::mayReadWrite(const std::string& path) {
    return ::access(path.c_str(), R_OK | W_OK) == 0;
}

std::string PosixPortProbe::owningGroup(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (struct group* g = ::getgrgid(st.st_gid)) return g->gr_name;
    return std::to_string(st.st_gid);
}
#else
bool PosixPortProbe::exists(const std::string&) {
    return true;
}
bool PosixPortProbe::mayReadWrite(const std::string&) {
    return true;
}
std::string PosixPortProbe::owningGroup(const std::string&) {
    return {};
}
#endif

std::string PosixPortProbe::holderOf(const std::string& path) {
    if (std::string owner = lockOwnerOf(path); !owner.empty()) return owner;
    std::error_code ec;
    const fs::path device = fs::canonical(path, ec);
    if (ec) return {};
    std::string holder, claimer;
    // Processes come and go while they are listed: every step takes its
    // error code, so a vanished one is passed over instead of thrown at.
    forEachEntry("/proc", [&](const fs::path& process) {
        if (!isProcessId(process)) return true;
        const std::string pid = process.filename().string();
        forEachEntry(process / "fd", [&](const fs::path& fd) {
            std::error_code linkError;
            if (fs::read_symlink(fd, linkError) == device) holder = describeProcess(pid);
            return holder.empty();
        });
        if (!holder.empty()) return false;
        const std::string name = processName(process);
        for (std::string_view known : kPortClaimers)
            if (claimer.empty() && name == known)
                claimer = fillPlaceholders(tx(kOwnPortProbingProcess), describeProcess(pid), "");
        return true;
    });
    return holder.empty() ? claimer : holder;
}

}  // namespace dlu
