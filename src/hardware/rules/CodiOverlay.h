#pragma once

// The CODI video character generator: running time, time to beat and place laid over the
// television picture. Commands are short texts between backslashes ("\" separates fields, "\\"
// ends a command), built by plain functions; CodiOverlay owns the port and sends each command
// only when the port has more than 100 bytes free.

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace pistora {

class SerialPort;
struct SexType;

// The overlay layout and the single-course screen's freeze settings as the window holds them:
// positions and font as typed, the colour as its item ("1 White" .. "8 Black").
struct CodiSettings {
    QString TextColor = QStringLiteral("1 White");
    QString Font = QStringLiteral("1");
    QString TimeX = QStringLiteral("430"), TimeY = QStringLiteral("400");
    QString ToBeatX = QStringLiteral("542"), ToBeatY = QStringLiteral("360");
    QString PlaceX = QStringLiteral("450"), PlaceY = QStringLiteral("320");
    int FreezeTime = 5;
    int ToBeatTime = 3;
    int FreezeInterval = 0; // 0 = none
    int FreezeIntervalB = 0;
    int FreezeSpeed = 0;
    int FreezeIntervalTime = 3;
};

QStringList CodiColorNames();
// Copies the settings to and from the defaults: a stored 0 keeps the setting, a setting of 0 is
// not stored.
void CodiSettingsFromDefaults(CodiSettings &settings);
void CodiSettingsToDefaults(const CodiSettings &settings);

// hhmmsscc of a time in ms (thousandths dropped).
QString CodiTimeText(qint64 ms);

// The reset, sent before the three field definitions.
QString CodiResetCommand();
// The running-time field, field 2 (time to beat, right-aligned) and field 3 (place).
QStringList CodiFieldDefinitions(const CodiSettings &settings);
QString CodiSetCountFromCommands(qint64 ms);
QString CodiStartCountCommand();
// Stops the clock at T with the place and the difference to ToBeat (0 = none) in field 2.
QString CodiStopAtCommands(qint64 ms, const QString &place, qint64 toBeatMs, int precision);
// The difference d in field 2: "+" or "-" and the run time, "0.00" for none.
QString CodiDifferenceCommand(qint64 d, int precision);
// A run time without blanks, as the race core formats it.
QString CodiRunTime(qint64 ms, int precision);
QString CodiShowSpeedCommands(const QString &speed);

// The run time of run `resultWanted` of the competitor, other than the one at `whoIAm`, with the
// smallest run time of run `runNumber` (the first in list order on a tie); 0 when none has one.
qint32 CodiToBeat(const SexType &half, int whoIAm, int runNumber, int resultWanted);

class CodiOverlay : public QObject {
    Q_OBJECT

public:
    explicit CodiOverlay(QObject *parent = nullptr);
    ~CodiOverlay() override;

    SerialPort *Port = nullptr; // 9600 8N1
    CodiSettings Settings;
    // The precision of the differences and times to beat (the race's, 100 unless set).
    int Precision = 100;

    bool ChoosePort(int number, QStringList *conflicts = nullptr);
    int PortNumber() const;

    // The reset at once, the field definitions 300 ms later (a single-shot timer, never a wait).
    void ResetButtonClick();
    void SetCodiCountFromTime(qint64 ms);
    void StartCodiPrimaryCount();
    void CodiCountFrom(qint64 ms);
    void CodiStopAt(qint64 ms, const QString &place, qint64 toBeatMs);
    void CodiDisplayTimeToBeat(qint64 ms);
    void CodiClearTimeToBeat();
    void CodiClearPlace();
    void CodiShowSpeed(const QString &speed);

    // The test buttons.
    void StartTestCount();
    void StopTestCount();

    QTimer *ResetTimer = nullptr;

private:
    // Sends the text in one write when the port has room.
    bool send(const QString &commands);
};

} // namespace pistora
