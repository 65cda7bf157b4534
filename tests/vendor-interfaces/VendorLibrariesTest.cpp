/*
 * Checks the wrappers around two timing device libraries without any device. With the libraries
 * absent, each call tried must report nothing opened or read. The other tests take the conversions
 * between Qt values and fixed-size byte buffers to their limits, since a text may fill its buffer,
 * lack its 0 byte or be too long.
 */
#include "vendor-interfaces/PtbLibrary.h"
#include "vendor-interfaces/Srt1000Library.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace pistora;

namespace {

TEST(VendorLibraries, WithoutTheLibrariesNothingOpensAndNothingIsRead)
{
    PtbLibrary &ptb = ThePtbLibrary();
    EXPECT_FALSE(ptb.Present());
    EXPECT_EQ(ptb.PTB_Open(3), 0);
    EXPECT_EQ(ptb.PTB_GetMessageCount(0), 0);
    PtbMessageBuffer message{};
    EXPECT_FALSE(ptb.PTB_GetMessage(0, message));

    Srt1000Library &srt = TheSrt1000Library();
    EXPECT_FALSE(srt.Present());
    Srt1000Record record;
    record.Request = 1;
    EXPECT_EQ(srt.dll_get_next_timer_record(record), 0);
    EXPECT_FALSE(Srt1000LibraryMissingText().isEmpty());
}

TEST(VendorLibraries, AFullLengthMessageKeepsItsTerminatorInTheBuffer)
{
    static_assert(sizeof(PtbMessageBuffer) == 33);
    PtbMessageBuffer buffer{};
    // Filled with 'x' so that the 0 at the end can only come from the 33 bytes copied below.
    buffer.fill('x');
    const char message[] = "T 0001 01 09:15:02.3456 00     X"; // 32 characters
    static_assert(sizeof(message) == 33);
    std::memcpy(buffer.data(), message, sizeof(message)); // the characters and the 0 byte
    EXPECT_EQ(PtbMessageText(buffer), QString::fromLatin1(message));

    PtbMessageBuffer unterminated{};
    unterminated.fill('y');
    EXPECT_EQ(PtbMessageText(unterminated), QString(32, u'y')); // never read past 32

    PtbMessageBuffer shortMessage{};
    // Five bytes with a 0 in the middle: the text ends there and "cd" is dropped.
    std::memcpy(shortMessage.data(), "ab\0cd", 5);
    EXPECT_EQ(PtbMessageText(shortMessage), "ab");
}

TEST(VendorLibraries, DisplayAndPrinterLinesFitTheirBuffers)
{
    // Cut to 24 characters, with the 0 byte at index 24.
    const PtbLineBuffer line = PtbLine(QStringLiteral("A line of more than twenty-four characters"));
    EXPECT_EQ(QByteArray(line.data()), QByteArray("A line of more than twen"));
    EXPECT_EQ(line[24], '\0');
    // The u-umlaut becomes the single Latin-1 byte FC, not two UTF-8 bytes.
    EXPECT_EQ(QByteArray(PtbLine(QStringLiteral("Zürich")).data()), QByteArray("Z\xFCrich"));

    // The line feed counts: 1 + 6 + 17 spaces makes 24.
    EXPECT_EQ(PtbDisplayLine(QStringLiteral("Bib 12")), QStringLiteral("\nBib 12") + QString(17, u' '));
    EXPECT_EQ(PtbDisplayLine(QString(30, u'9')).size(), 24);

    const PtbClockRecord clock = PtbClockOf(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 59)));
    EXPECT_EQ(clock, (PtbClockRecord{25, 2, 3, 14, 5, 255}));
}

TEST(VendorLibraries, TheSynchronisationTextAlwaysEndsInsideItsBuffer)
{
    // Of 250 characters 201 stay, leaving index 201 for the 0 byte.
    const Srt1000SyncText full = Srt1000SyncTextOf(QString(250, u'7'));
    EXPECT_EQ(QByteArray(full.data()), QByteArray(201, '7'));
    EXPECT_EQ(full[201], '\0');
    const Srt1000SyncText time = Srt1000SyncTextOf(QStringLiteral("7:5:00"));
    EXPECT_EQ(QByteArray(time.data()), QByteArray("7:5:00"));

    Srt1000Text text{};
    // Copies 13 characters without a terminator; the zeroed buffer ends the text.
    std::memcpy(text.data(), "12:00:01.250X", 13);
    EXPECT_EQ(Srt1000TextOf(text), "12:00:01.250X");
    Srt1000Text filled{};
    filled.fill('z');
    EXPECT_EQ(Srt1000TextOf(filled).size(), 22);
}

} // namespace
