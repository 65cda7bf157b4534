#pragma once

// The Summit Systems SRT1000 timer library (xc_timer_dll.dll on Windows): the calls the program
// makes and what it relies on. Up to nine SRT1000 devices (timers and judges' keypads) share one
// serial line; the library owns the port, polls the devices and queues their records. Where the
// library does not exist (every Linux machine), AbsentSrt1000Library stands in: it delivers no
// record, and the set-up tells the user that the library is missing.

#include <QString>
#include <QtGlobal>

#include <array>

namespace pistora {

// One of the ten texts of a record: 8-bit, 0-ended, in 22 bytes.
inline constexpr int Srt1000TextBytes = 22;
using Srt1000Text = std::array<char, Srt1000TextBytes>;

// The time text handed to a synchronisation: 202 bytes, of which at most 201 carry text so that
// the 0 byte always fits.
inline constexpr int Srt1000SyncBytes = 202;
using Srt1000SyncText = std::array<char, Srt1000SyncBytes>;

// One record, as the library fills its 17 out-fields (all zeroed before each call). Fields 2 and
// 4 to 6 are not read.
struct Srt1000Record {
    qint32 Request = 0; // 1: a timer poll, 0: a keypad poll
    qint32 Field2 = 0;
    qint32 Device = 0; // the device number; keypad 1 is the head judge
    qint32 Field4 = 0;
    qint32 Field5 = 0;
    qint32 Field6 = 0;
    qint32 Input = 0;                      // the device's input number
    std::array<Srt1000Text, 10> Texts{};   // fields 8..17

    // Field 10: a keypad's score; field 14: a keypad's bib; field 15: a timer input's time of day
    // ("h:mm:ss.ttt" and one more character).
    Srt1000Text &Field(int field) { return Texts[size_t(field - 8)]; }
    const Srt1000Text &Field(int field) const { return Texts[size_t(field - 8)]; }
};

class Srt1000Library {
public:
    virtual ~Srt1000Library();

    // Whether the library is there at all.
    virtual bool Present() const = 0;
    virtual void dll_initialize_dll_task(qint32 &status, Srt1000Text &text) = 0;
    // 1..9 devices to poll.
    virtual void dll_set_number_of_timers(qint32 count) = 0;
    virtual void dll_set_comm_port(qint32 port) = 0;
    virtual void dll_start_communicating_with_timers() = 0;
    // Clears the devices' memories and sets their clocks to 0.
    virtual void dll_reset_timers() = 0;
    // Method 0: to the computer's clock; 1: start from the text's time at the next input.
    virtual void dll_synch_timers(qint32 method, const Srt1000SyncText &text) = 0;
    // 1 when a record was delivered.
    virtual qint32 dll_get_next_timer_record(Srt1000Record &record) = 0;
};

// The stand-in where the library does not exist: no device answers and no record ever comes.
class AbsentSrt1000Library : public Srt1000Library {
public:
    bool Present() const override { return false; }
    void dll_initialize_dll_task(qint32 &status, Srt1000Text &) override { status = 0; }
    void dll_set_number_of_timers(qint32) override {}
    void dll_set_comm_port(qint32) override {}
    void dll_start_communicating_with_timers() override {}
    void dll_reset_timers() override {}
    void dll_synch_timers(qint32, const Srt1000SyncText &) override {}
    qint32 dll_get_next_timer_record(Srt1000Record &) override { return 0; }
};

// The library in force; installing nullptr restores the stand-in. The caller keeps ownership.
Srt1000Library &TheSrt1000Library();
void InstallSrt1000Library(Srt1000Library *library);

// A record text up to its 0 byte, in the code page.
QString Srt1000TextOf(const Srt1000Text &text);
// The synchronisation buffer of a text: its first 201 bytes in the code page, the rest zero.
Srt1000SyncText Srt1000SyncTextOf(const QString &text);

// What the set-up tells the user when the SRT1000 is chosen but its library is missing.
QString Srt1000LibraryMissingText();

} // namespace pistora
