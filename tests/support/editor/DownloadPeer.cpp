/*
 * Provides the peers and helpers for the serial download tests. ChildProcess spawns a command in a
 * new process group and ends that whole group with SIGTERM when destroyed. RxPeer uses two of
 * them: socat joining two linked pseudo-terminals, and a shell wrapper that runs rx on the far
 * end. PtyPeer instead opens one pseudo-terminal whose master the test reads and writes, and
 * PlayPanel drives that master the way a receiver would. ReceivedIntact compares what a receiver
 * kept with what was sent, and WaitUntil and WaitForState poll a condition every 2 ms until a
 * deadline.
 */
#include "tests/support/editor/DownloadPeer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TestEnvironment.h"

// Passed to posix_spawnp, so each spawned child gets the test's own environment.
extern char** environ;

namespace vx::test {

namespace {

// The wrapper on B: $1 the tty, $2 the received file (rx writes only below its working
// folder), $3 "final" or "missing", then rx's options.
// - The line's mode is its own, set before anything is read: socat may still be setting
//   up B when the wrapper starts.
// - rx purges its input right after each answer; a block or end byte that came back
//   quicker would be dropped, rx would time out and ask again with a byte the sender
//   takes for an error. So rx reads from a fifo that a purge cannot empty.
// - rx flushes its tty when it ends, which could drop its last ACK unsent: it writes
//   through a pipe too. The final byte goes out only once rx and that pipe are done.
constexpr const char* kWrapper = R"sh(
tty=$1; out=$2; final=$3; shift 3
stty -F "$tty" raw -echo || exit 1
cd "$(dirname "$out")" || exit 1
out=$(basename "$out")
exec >"$tty"
dd bs=1 count=1 if="$tty" of=/dev/null 2>/dev/null
mkfifo "$out.in" || exit 1
cat <"$tty" >"$out.in" &
feeder=$!
{ rx -X -c -b "$@" "$out" <"$out.in" 2>"$out.log"; echo "rx $?" >>"$out.log"; } | cat
kill "$feeder"
[ "$final" = final ] && printf F
exec sleep 120
)sh";

// Polls up to 500 times, 10 ms apart (about five seconds), for socat to create its link; an error
// from exists counts as not there yet.
bool waitForPath(const std::filesystem::path& path)
{
    for (int i = 0; i < 500; ++i) {
        std::error_code error;
        if (std::filesystem::exists(path, error))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments)
{
    // The pointers refer into arguments, which outlives the spawn call; posix_spawnp needs the
    // null entry at the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the child the leader of a new group whose id equals its pid. That is
    // what lets the destructor signal -m_pid and reach everything the child started, such as the
    // wrapper's rx, cat and sleep.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // On failure m_pid becomes -1, so Started is false and the destructor does nothing.
    if (posix_spawnp(&m_pid, argv[0], nullptr, &attributes, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawnattr_destroy(&attributes);
}

ChildProcess::~ChildProcess()
{
    // The whole group gets SIGTERM, but waitpid reaps only the leader, blocking until it exits.
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

// m_ready stays false if socat fails to start, either link fails to appear in time, or the wrapper
// fails to start.
RxPeer::RxPeer(const std::filesystem::path& folder, FinalByte finalByte, const std::vector<std::string>& rxOptions)
    : m_a(folder / "A"), m_b(folder / "B"), m_received(folder / "received.bin")
{
    m_socat = std::make_unique<ChildProcess>(std::vector<std::string>{
        "socat", "pty,raw,echo=0,link=" + m_a.string(), "pty,raw,echo=0,link=" + m_b.string()});
    if (!m_socat->Started() || !waitForPath(m_a) || !waitForPath(m_b))
        return;
    // "wrapper" becomes $0 of sh -c, so B, the received file and the final mode land in $1 to $3
    // as kWrapper expects. rxOptions follow and reach rx through "$@" after its shift 3.
    std::vector<std::string> wrapper{"sh", "-c", kWrapper, "wrapper", m_b.string(), m_received.string(),
                                     finalByte == FinalByte::Sent ? "final" : "missing"};
    wrapper.insert(wrapper.end(), rxOptions.begin(), rxOptions.end());
    m_wrapper = std::make_unique<ChildProcess>(wrapper);
    m_ready = m_wrapper->Started();
}

RxPeer::~RxPeer()
{
    // The wrapper's group is ended first, while socat still holds the pair, then socat: the
    // reverse of their start.
    m_wrapper.reset();
    m_socat.reset();
}

std::string RxPeer::Received() const
{
    return readFile(m_received);
}

std::string RxPeer::Log() const
{
    // The wrapper sends rx's stderr and its "rx <status>" line to the received file's name plus
    // ".log", e.g. received.bin.log.
    std::filesystem::path log = m_received;
    log += ".log";
    return readFile(log);
}

PtyPeer::PtyPeer()
{
    // openpty writes the slave's device name here; that name is what the sender later opens.
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        return;
    m_slavePath = std::string(name);
    // Raw mode on the slave passes bytes through unchanged, with no echo or line editing.
    termios line{};
    ::tcgetattr(m_slave, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(m_slave, TCSANOW, &line);
}

PtyPeer::~PtyPeer()
{
    CloseMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

// Reads until it has count bytes, the deadline passes, or the master is closed. Each read is
// capped at what is still missing, so with count 1 a later byte stays unread for the next call.
// The poll timeout is recomputed from the time left. EAGAIN, EINTR and EIO retry until the
// deadline; any other error returns what was read so far.
std::string PtyPeer::ReadBytes(std::size_t count, std::chrono::milliseconds timeout)
{
    std::string bytes;
    const auto limit = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count && m_master >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd wait{m_master, POLLIN, 0};
        if (::poll(&wait, 1, int(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(m_master, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got > 0)
            bytes.append(buffer, std::size_t(got));
        else if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            break;
    }
    return bytes;
}

// The write's result is discarded, so a failed answer goes unnoticed here.
void PtyPeer::Answer(uint8_t byte)
{
    (void)!::write(m_master, &byte, 1);
}

void PtyPeer::Answer(std::string_view bytes)
{
    (void)!::write(m_master, bytes.data(), bytes.size());
}

// Can be called more than once: m_master becomes -1, which also makes ReadBytes return at once.
void PtyPeer::CloseMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

// Block numbers count from 1 and are compared as uint8_t, so block 256 must carry 0 with
// complement 255; block 3 carries 3 and 252. rest holds the number, its complement, kDataSize
// bytes of data, then the CRC high byte and low byte. A timeout reads as an empty string, which
// matches neither kEnd nor kStart and ends play with the data so far.
std::string PlayPanel(PtyPeer& peer, const PanelScript& script, std::chrono::milliseconds timeout)
{
    using namespace CXmodemBlock;
    constexpr char kFinal = 'F';
    std::string data;
    if (peer.ReadBytes(1, timeout) != std::string(1, char(kRequest)))
        return data;
    peer.Answer(script.ready);
    for (uint32_t number = 1;; ++number) {
        const std::string start = peer.ReadBytes(1, timeout);
        if (start == std::string(1, char(kEnd)))
            break;
        if (start != std::string(1, char(kStart)))
            return data;
        // readyAgain goes out only during block 1, after its start byte and before the rest is
        // read.
        if (number == 1 && !script.readyAgain.empty())
            peer.Answer(script.readyAgain);
        const std::string rest = peer.ReadBytes(kSize - 1, timeout);
        if (rest.size() != kSize - 1 || uint8_t(rest[0]) != uint8_t(number) || uint8_t(rest[1]) != uint8_t(255 - number))
            return data;
        const auto* payload = reinterpret_cast<const uint8_t*>(rest.data()) + 2;
        const uint16_t crc = Crc16({payload, kDataSize});
        if (uint8_t(rest[kSize - 3]) != crc >> 8 || uint8_t(rest[kSize - 2]) != (crc & 0xFF))
            return data;
        data.append(rest, 2, kDataSize);
        peer.Answer(kAck);
    }
    // One write of ACK and 'F' here; otherwise two separate writes, which the sender may read
    // apart.
    if (script.endAckWithFinal) {
        peer.Answer(std::string{char(kAck), kFinal});
    } else {
        peer.Answer(kAck);
        peer.Answer(uint8_t(kFinal));
    }
    return data;
}

::testing::AssertionResult ReceivedIntact(const std::string& received, std::span<const uint8_t> sent)
{
    // The block count rounds up. For example, with a data size of 128, 300 bytes sent means 3
    // blocks, so between 300 and 384 bytes must arrive. An empty send allows only an empty
    // receive.
    const std::size_t blocks = (sent.size() + CXmodemBlock::kDataSize - 1) / CXmodemBlock::kDataSize;
    if (received.size() < sent.size() || received.size() > blocks * CXmodemBlock::kDataSize)
        return ::testing::AssertionFailure() << received.size() << " bytes received for " << sent.size();
    const auto* bytes = reinterpret_cast<const uint8_t*>(received.data());
    // The size check above ensures received is at least as long as sent, so mismatch stays inside
    // it.
    const auto differs = std::mismatch(sent.begin(), sent.end(), bytes);
    if (differs.first != sent.end())
        return ::testing::AssertionFailure() << "byte " << (differs.first - sent.begin()) << " differs";
    // Every byte past the sent length must be kPadding.
    for (std::size_t i = sent.size(); i < received.size(); ++i)
        if (bytes[i] != CXmodemBlock::kPadding)
            return ::testing::AssertionFailure() << "padding byte " << i << " is " << int(bytes[i]);
    return ::testing::AssertionSuccess();
}

// 9600 baud, 8 data bits, no parity, one stop bit, no handshake; port 0 with device naming the
// peer's path.
CDownloadSettings DownloadSettingsFor(const std::string& device, int retries, uint32_t timeoutMs)
{
    CDownloadSettings settings;
    settings.line = {9600, 8, SerialPort::Parity::None, SerialPort::StopBits::One, SerialPort::Handshake::None};
    settings.retries = retries;
    settings.timeoutMs = timeoutMs;
    settings.port = 0;
    settings.device = device;
    return settings;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // With a zero or negative limit the loop never runs, and false is returned without checking
    // condition even once.
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool WaitForState(const CSerialZhProtocol& protocol, std::initializer_list<DownloadState> states,
                  std::chrono::milliseconds limit)
{
    // The states are copied, and the lambda reads protocol.State() on every poll.
    const std::vector<DownloadState> wanted(states);
    return WaitUntil([&] { return std::find(wanted.begin(), wanted.end(), protocol.State()) != wanted.end(); }, limit);
}

} // namespace vx::test
