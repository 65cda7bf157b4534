#pragma once

// What the program asks of the Summit SRT1000 library beyond single calls: reading one timer
// record, and synchronising the devices' clocks.

#include <QString>
#include <QtGlobal>

namespace pistora {

class Srt1000Library;

// Reads the next timer record (a timer poll: request 1). It reads timers, not keypads, whatever
// its name says: the keypad log polls the keypads itself, with request 0. DeviceNum is 0 when no
// record came or its time text could not be read; such a record is dropped, quietly, as this runs
// inside the set-up's poll, and the refusal is recorded in the error trace. Otherwise InputNum is
// the device's input and time the time of day in ms.
void CheckKeyPads(Srt1000Library &library, qint32 &DeviceNum, qint32 &InputNum, qint32 &time);

// Synchronises the devices: method 0 to the computer's clock, 1 to start from the text's time at
// the next input. The text is cut so that its 0 byte fits the library's buffer.
void SyncTimers(Srt1000Library &library, qint32 Method, const QString &text);

// The raw input of an SRT1000 device and input: device 1 inputs 1..8 give 1..8, device 2 inputs
// 1..4 give 9..12, devices 3..6 input 1 give 13..16; 0 for any other.
int Srt1000RawInput(qint32 device, qint32 input);

} // namespace pistora
