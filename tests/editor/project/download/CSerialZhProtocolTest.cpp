// The sender against a receiver the test plays byte by byte on a pseudo-terminal.
#include <gtest/gtest.h>

#include "editor/project/download/CDownloadMonitor.h"
#include "tests/support/editor/DownloadPeer.h"
#include "tests/support/TestEnvironment.h"

using vx::test::ManualClock;
using vx::test::PtyPeer;

namespace {

// The number of bytes the test reads as one block; the layout test shows a start byte, the block
// number, its complement, 1024 data bytes and two CRC bytes, the last at index 1028.
constexpr std::size_t kBlock = CXmodemBlock::kSize;

// Each byte is i × 7 + 3 cut to eight bits, so 0 gives 3 and 37 gives 262 − 256 = 6. Because 7 is
// odd, each run of 256 bytes holds every value once, so a block sent from the wrong place shows in
// the data.
std::vector<uint8_t> binaryOf(std::size_t size)
{
    std::vector<uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = uint8_t(i * 7 + 3);
    return data;
}

// The clock is declared before the protocol, so it is built before the protocol's constructor is
// handed it and is destroyed after the protocol. Swapping the two fields would give the protocol a
// clock not yet built.
struct Sender {
    // The defaults are three retries and a 5000 ms answer timeout. The settings name the slave
    // side of the pseudo-terminal, and the test talks on the master side.
    explicit Sender(PtyPeer& peer, int retries = 3, uint32_t timeoutMs = 5000)
        : protocol(vx::test::DownloadSettingsFor(peer.SlavePath(), retries, timeoutMs), clock)
    {
    }
    ManualClock clock;
    CSerialZhProtocol protocol;
    CDownloadMonitor monitor;
};

// Starts, checks "P", answers "C" and takes the first block.
std::string startTransfer(PtyPeer& peer, Sender& sender, std::span<const uint8_t> binary)
{
    EXPECT_TRUE(sender.protocol.StartDownload(binary));
    EXPECT_EQ(peer.ReadBytes(1), "P");
    // Only after this answer does the sender write its first block, so the read below returns one
    // whole block.
    peer.Answer(CXmodemBlock::kReady);
    return peer.ReadBytes(kBlock);
}

// A one-block binary sent and acknowledged, up to its end byte.
void sendToEnd(PtyPeer& peer, Sender& sender, std::span<const uint8_t> binary)
{
    ASSERT_EQ(startTransfer(peer, sender, binary).size(), kBlock);
    // Before the first ACK, the monitor reports 0 %.
    EXPECT_EQ(sender.monitor.Poll(sender.protocol).output, u"  0 %");
    peer.Answer(CXmodemBlock::kAck);
    // With its only block acknowledged, the sender writes the end byte and waits for that byte's
    // own answer.
    EXPECT_EQ(peer.ReadBytes(1), "\x04");
}

} // namespace

TEST(CXmodemBlock, LayoutPaddingAndWrap)
{
    const std::vector<uint8_t> binary = binaryOf(1025);
    CXmodemBlock::Block block;
    // The binary's byte 1024, its last, goes into a block numbered 258. Only the low byte, 2, is
    // written, and 253 = 255 − 2 follows it.
    CXmodemBlock::Build(binary, 1024, 256 + 2, block);
    EXPECT_EQ(block[0], CXmodemBlock::kStart);
    EXPECT_EQ(block[1], 2);
    EXPECT_EQ(block[2], 253);
    EXPECT_EQ(block[3], binary[1024]);
    // Indices 4 to 1026, the 1023 data bytes past the binary's end, must all be the 0x1A padding.
    EXPECT_TRUE(std::all_of(block.begin() + 4, block.begin() + 3 + 1024, [](uint8_t b) { return b == 0x1A; }));
    // The XMODEM check value of "123456789".
    const std::string check = "123456789";
    EXPECT_EQ(CXmodemBlock::Crc16({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0x31C3);
    // The CRC covers only the 1024 data bytes and is written high byte first.
    const uint16_t crc = CXmodemBlock::Crc16({block.data() + 3, 1024});
    EXPECT_EQ(block[1027], crc >> 8);
    EXPECT_EQ(block[1028], crc & 0xFF);
}

TEST(CSerialZhProtocol, RetriesAllowThreeRepeatsTheFourthNakFails)
{
    PtyPeer peer;
    Sender sender(peer);
    const std::vector<uint8_t> binary = binaryOf(100);
    // The first block is kept so that each repeat can be checked to be the same bytes.
    const std::string first = startTransfer(peer, sender, binary);
    ASSERT_EQ(first.size(), kBlock);
    // With three retries, each of the first three NAKs brings back the same block.
    for (int repeat = 0; repeat < 3; ++repeat) {
        peer.Answer(CXmodemBlock::kNak);
        EXPECT_EQ(peer.ReadBytes(kBlock), first) << repeat;
    }
    // The fourth NAK goes past the retries and fails the transfer.
    peer.Answer(CXmodemBlock::kNak);
    // The answer is handled away from the test's thread, so the test waits for the state rather
    // than checking it at once.
    ASSERT_TRUE(vx::test::WaitForState(sender.protocol, {DownloadState::Failed}));
    const CDownloadPoll poll = sender.monitor.Poll(sender.protocol);
    EXPECT_EQ(poll.output, u"\r\n");
    EXPECT_EQ(poll.message, CSerialZhProtocol::kFailedMessage);
    // The poll that reports the failure also puts the protocol back to Idle.
    EXPECT_EQ(sender.protocol.State(), DownloadState::Idle);
}

TEST(CSerialZhProtocol, EndRepeatedUntilAcknowledgedThenFinalByte)
{
    // The ACK of the end and the final byte may come apart or in one read: both count.
    for (const bool together : {false, true}) {
        PtyPeer peer;
        Sender sender(peer);
        const std::vector<uint8_t> binary = binaryOf(1024);
        sendToEnd(peer, sender, binary);
        // A NAK of the end byte makes the sender write it again.
        peer.Answer(CXmodemBlock::kNak);
        EXPECT_EQ(peer.ReadBytes(1), "\x04");
        if (together) {
            // The two bytes are written as two literals so that the hex escape ends at 06 and the
            // F is not read as a further hex digit; the length of 2 takes both. Here 0x06 plays
            // the ACK.
            peer.Answer(std::string_view("\x06" "F", 2));
        } else {
            peer.Answer(CXmodemBlock::kAck);
            // Between the end's ACK and the final byte, the state is WaitingFinal and the monitor
            // shows 99 %.
            ASSERT_TRUE(vx::test::WaitForState(sender.protocol, {DownloadState::WaitingFinal}));
            EXPECT_EQ(sender.monitor.Poll(sender.protocol).output, u" 99 %");
            peer.Answer('F');
        }
        ASSERT_TRUE(vx::test::WaitForState(sender.protocol, {DownloadState::Done}, std::chrono::seconds(10)))
            << together << " " << int(sender.protocol.State());
        // Once the transfer is done, no deadline is pending, which shows as 0.
        EXPECT_EQ(sender.protocol.Deadline(), 0u);
        const CDownloadPoll poll = sender.monitor.Poll(sender.protocol);
        // This poll ends the run with 100 % and no message.
        EXPECT_FALSE(poll.running);
        EXPECT_EQ(poll.output, u"100 %\r\n");
        EXPECT_EQ(poll.message, u"");
    }
}

TEST(CSerialZhProtocol, PanelsThatAskAgainOrAnswerTogetherGetTheWholeBinary)
{
    struct Case {
        const char* what;
        vx::test::PanelScript script;
    };
    const Case cases[] = {
        {"CC in one write", {.ready = "CC", .readyAgain = "", .endAckWithFinal = false}},
        {"C again in a later write, before the first ACK", {.ready = "C", .readyAgain = "C", .endAckWithFinal = false}},
        {"the ACK of the end and the final byte in one write", {.ready = "C", .readyAgain = "", .endAckWithFinal = true}},
    };
    // 2500 bytes take three blocks: 1024, 1024 and 452 padded to a full block.
    const std::vector<uint8_t> binary = binaryOf(2500);
    for (const Case& c : cases) {
        PtyPeer peer;
        Sender sender(peer);
        ASSERT_TRUE(sender.protocol.StartDownload(binary)) << c.what;
        const std::string received = vx::test::PlayPanel(peer, c.script);
        // Failed is waited for too, so a failure ends the wait at once and the check below reports
        // it.
        ASSERT_TRUE(vx::test::WaitForState(sender.protocol, {DownloadState::Done, DownloadState::Failed},
                                           std::chrono::seconds(10)))
            << c.what;
        EXPECT_EQ(sender.protocol.State(), DownloadState::Done) << c.what;
        // The bytes the scripted panel received must match the binary.
        EXPECT_TRUE(vx::test::ReceivedIntact(received, binary)) << c.what;
        const CDownloadPoll poll = sender.monitor.Poll(sender.protocol);
        EXPECT_EQ(poll.output, u"100 %\r\n") << c.what;
        EXPECT_EQ(poll.message, u"") << c.what;
    }
}

TEST(CSerialZhProtocol, WhatTheLineHeldBeforeTheRequestIsNoAnswer)
{
    PtyPeer peer;
    Sender sender(peer);
    peer.Answer(CXmodemBlock::kNak);   // left over from an earlier session
    const std::vector<uint8_t> binary = binaryOf(10);
    // The NAK written before the start is not taken as the answer to "P", so the "C" that follows
    // still starts the transfer.
    EXPECT_EQ(startTransfer(peer, sender, binary).size(), kBlock);
    EXPECT_EQ(sender.protocol.State(), DownloadState::Sending);
}

TEST(CSerialZhProtocol, FailuresNeverShowAHundredPercent)
{
    struct Case {
        const char* what;
        std::function<void(PtyPeer&, Sender&)> provoke;
    };
    const std::vector<uint8_t> binary = binaryOf(3000);
    const Case cases[] = {
        {"another answer than C",
         [&](PtyPeer& peer, Sender& sender) {
             ASSERT_TRUE(sender.protocol.StartDownload(binary));
             EXPECT_EQ(peer.ReadBytes(1), "P");
             // A NAK in place of the ready byte fails the start.
             peer.Answer(CXmodemBlock::kNak);
         }},
        {"a stray byte while the first block waits",
         [&](PtyPeer& peer, Sender& sender) {
             (void)startTransfer(peer, sender, binary);
             // The stray byte X, arriving while the first block awaits its answer, fails the
             // transfer.
             peer.Answer('X');
         }},
        {"a ready byte while a later block waits",
         [&](PtyPeer& peer, Sender& sender) {
             (void)startTransfer(peer, sender, binary);
             // The first block is acknowledged, so the second block goes out, and a ready byte in
             // answer to it is an error even though it started the transfer.
             peer.Answer(CXmodemBlock::kAck);
             EXPECT_EQ(peer.ReadBytes(kBlock).size(), kBlock);
             peer.Answer(CXmodemBlock::kReady);
         }},
        {"the line hangs up",
         [&](PtyPeer& peer, Sender& sender) {
             (void)startTransfer(peer, sender, binary);
             // Closing the master end hangs up the line the sender uses.
             peer.CloseMaster();
         }},
        {"the answer's deadline passes",
         [&](PtyPeer& peer, Sender& sender) {
             (void)startTransfer(peer, sender, binary);
             // The answer's deadline starts once the block has left the line.
             ASSERT_TRUE(vx::test::WaitUntil([&] { return sender.protocol.Deadline() != 0; }));
             // Advancing by exactly the 5000 ms timeout is enough, because the deadline counts as
             // passed once it is reached.
             sender.clock.Advance(5000);
             // The poll that finds the deadline passed still reports running; the failure shows on
             // a later poll.
             EXPECT_TRUE(sender.monitor.Poll(sender.protocol).running);
         }},
    };
    for (const Case& c : cases) {
        PtyPeer peer;
        Sender sender(peer);
        c.provoke(peer, sender);
        ASSERT_TRUE(vx::test::WaitForState(sender.protocol, {DownloadState::Failed})) << c.what;
        std::u16string output;
        CDownloadPoll poll;
        // Every poll's output is gathered until the run ends, so a 100 % from any poll along the
        // way would be found.
        do {
            poll = sender.monitor.Poll(sender.protocol);
            output += poll.output;
        } while (poll.running);
        EXPECT_EQ(output.find(u"100 %"), std::u16string::npos) << c.what;
        EXPECT_EQ(poll.message, CSerialZhProtocol::kFailedMessage) << c.what;
    }
}

TEST(CSerialZhProtocol, ZeroTimeoutFailsTheFirstPoll)
{
    PtyPeer peer;
    // With a 0 ms timeout, the first poll fails the transfer yet still reports running, as in the
    // deadline case above.
    Sender sender(peer, 3, 0);
    const std::vector<uint8_t> binary = binaryOf(10);
    ASSERT_TRUE(sender.protocol.StartDownload(binary));
    EXPECT_TRUE(sender.monitor.Poll(sender.protocol).running);
    EXPECT_EQ(sender.protocol.State(), DownloadState::Failed);
}

TEST(CSerialZhProtocol, NoPortNoStart)
{
    vx::test::TempDir folder;
    // A missing file: port 0, 0 baud, 0 data bits.
    const CDownloadSettings missing = CDownloadSettings::Read(folder / "download.ini");
    // Reading a missing file gives zeros throughout and an empty device path.
    EXPECT_EQ(missing.port, 0);
    EXPECT_EQ(missing.line.baudRate, 0u);
    EXPECT_EQ(missing.DevicePath(), "");
    CSerialZhProtocol protocol(missing);
    const std::vector<uint8_t> binary = binaryOf(10);
    // Without a device, StartDownload returns false and leaves the state Failed, and
    // FinishDownload gives the failure message.
    EXPECT_FALSE(protocol.StartDownload(binary));
    EXPECT_EQ(protocol.State(), DownloadState::Failed);
    EXPECT_EQ(protocol.FinishDownload(), CSerialZhProtocol::kFailedMessage);

    vx::test::writeFile(folder / "download.ini", "[Serial]\nport=3\nbaudrate=115200\ndataBits=7\nparity=2\n"
                                                 "stopBits=2\nhandshake=1\nretries=5\ntimeout=1500\n");
    const CDownloadSettings three = CDownloadSettings::Read(folder / "download.ini");
    // Port 3 names /dev/ttyS2, one less than the port number.
    EXPECT_EQ(three.DevicePath(), "/dev/ttyS2");
    EXPECT_EQ(three.line.baudRate, 115200u);
    EXPECT_EQ(three.line.dataBits, 7);
    // The numbers map to enums: parity 2 is Even, stopBits 2 is Two and handshake 1 is Hardware.
    EXPECT_EQ(three.line.parity, SerialPort::Parity::Even);
    EXPECT_EQ(three.line.stopBits, SerialPort::StopBits::Two);
    EXPECT_EQ(three.line.handshake, SerialPort::Handshake::Hardware);
    EXPECT_EQ(three.retries, 5);
    EXPECT_EQ(three.timeoutMs, 1500u);
    // A device entry gives the path outright even when a port is set, and the section is still
    // found when written as "serial".
    vx::test::writeFile(folder / "download.ini", "[serial]\nPORT=3\ndevice=/dev/ttyUSB0\n");
    EXPECT_EQ(CDownloadSettings::Read(folder / "download.ini").DevicePath(), "/dev/ttyUSB0");
}

TEST(CSerialZhProtocol, ClosingDuringADownloadStopsTheListenerFirst)
{
    PtyPeer peer;
    // 50000 bytes take 49 blocks, so the listener is still sending when the sender goes out of
    // scope.
    const std::vector<uint8_t> binary = binaryOf(50000);
    {
        Sender sender(peer);
        (void)startTransfer(peer, sender, binary);
        peer.Answer(CXmodemBlock::kAck);
        // Gone while the listener is sending: it ends before anything it uses.
    }
    // The test passes if leaving the scope neither crashes nor hangs.
    SUCCEED();
}
