/*
 * Builds the command texts for the character generator and sends them over a serial port. The free
 * functions only make strings or read the race; the CodiOverlay methods call them with Settings
 * and Precision and pass the result to send, which drops it when the port is closed or short of
 * room. After a reset the field definitions follow from a timer. Settings pass to and from
 * ProgramDefaults through a separate pair of functions.
 */
#include "hardware/rules/CodiOverlay.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimingLog.h"

#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "CodiControl";

constexpr qint64 CodiMinFree = 100;
constexpr int ResetWaitMs = 300;

QString TwoDigits(qint64 n)
{
    // Two is the least width, not a limit: 7 gives "07", but 100 stays "100".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

int NumberOf(const QString &text)
{
    // Text that is not a whole number becomes 0, which Restore later reads as nothing stored.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Restore(QString &setting, qint32 stored)
{
    if (stored != 0)
        setting = QString::number(stored);
}

void Restore(int &setting, qint32 stored)
{
    if (stored != 0)
        setting = stored;
}

} // namespace

QStringList CodiColorNames()
{
    return {QStringLiteral("1 White"), QStringLiteral("2 Magenta"), QStringLiteral("3 Blue"),
            QStringLiteral("4 Cyan"),  QStringLiteral("5 Yellow"),  QStringLiteral("6 Green"),
            QStringLiteral("7 Red"),   QStringLiteral("8 Black")};
}

void CodiSettingsFromDefaults(CodiSettings &s)
{
    const DefaultsType &d = ProgramDefaults;
    // The item is found by its leading digit, so 3 selects "3 Blue". A number that matches no item
    // leaves the colour as it was.
    if (d.CodiTextColor != 0)
        for (const QString &name : CodiColorNames())
            if (name.startsWith(QString::number(d.CodiTextColor)))
                s.TextColor = name;
    Restore(s.Font, d.CodiFont);
    Restore(s.TimeX, d.CodiTimeX);
    Restore(s.TimeY, d.CodiTimeY);
    Restore(s.ToBeatX, d.CodiToBeatX);
    Restore(s.ToBeatY, d.CodiToBeatY);
    Restore(s.PlaceX, d.CodiPlaceX);
    Restore(s.PlaceY, d.CodiPlaceY);
    Restore(s.FreezeTime, d.CodiFreezeTime);
    Restore(s.ToBeatTime, d.CodiToBeatTime);
    Restore(s.FreezeInterval, d.CodiFreezeInterval);
    Restore(s.FreezeIntervalB, d.CodiFreezeIntervalB);
    Restore(s.FreezeSpeed, d.CodiFreezeSpeed);
    Restore(s.FreezeIntervalTime, d.CodiFreezeIntervalTime);
}

void CodiSettingsToDefaults(const CodiSettings &s)
{
    DefaultsType &d = ProgramDefaults;
    // Only the digit is kept, which is what CodiSettingsFromDefaults matches on.
    d.CodiTextColor = NumberOf(s.TextColor.left(1));
    d.CodiFont = NumberOf(s.Font);
    d.CodiTimeX = NumberOf(s.TimeX);
    d.CodiTimeY = NumberOf(s.TimeY);
    d.CodiToBeatX = NumberOf(s.ToBeatX);
    d.CodiToBeatY = NumberOf(s.ToBeatY);
    d.CodiPlaceX = NumberOf(s.PlaceX);
    d.CodiPlaceY = NumberOf(s.PlaceY);
    d.CodiFreezeTime = s.FreezeTime;
    d.CodiToBeatTime = s.ToBeatTime;
    d.CodiFreezeInterval = s.FreezeInterval;
    d.CodiFreezeIntervalB = s.FreezeIntervalB;
    d.CodiFreezeSpeed = s.FreezeSpeed;
    d.CodiFreezeIntervalTime = s.FreezeIntervalTime;
}

QString CodiTimeText(qint64 t)
{
    // A negative time is shown as zero. For 3723456 ms the parts are 1 hour, 2 minutes, 3 seconds
    // and 45 hundredths, giving "01020345".
    if (t < 0)
        t = 0;
    return TwoDigits(t / 3600000) + TwoDigits((t % 3600000) / 60000) + TwoDigits((t % 60000) / 1000) +
           TwoDigits((t % 1000) / 10);
}

QString CodiResetCommand()
{
    return QStringLiteral("\\SR\\\\");
}

QStringList CodiFieldDefinitions(const CodiSettings &s)
{
    const QString colour = s.TextColor.left(1);
    const QString look = QStringLiteral("\\") + colour + QStringLiteral("\\") + s.Font;
    return {QStringLiteral("\\ES\\") + s.TimeX + QStringLiteral("\\") + s.TimeY + look +
                QStringLiteral("\\MM:SS.TS\\0\\1\\\\"),
            // The generator takes field 2's position after a comma.
            QStringLiteral("\\DT\\2\\1,") + s.ToBeatX + QStringLiteral("\\") + s.ToBeatY + look +
                QStringLiteral("\\R\\\\"),
            QStringLiteral("\\DT\\3\\") + s.PlaceX + QStringLiteral("\\") + s.PlaceY + look + QStringLiteral("\\L\\\\")};
}

QString CodiSetCountFromCommands(qint64 ms)
{
    return QStringLiteral("\\EE\\\\\\ET\\") + CodiTimeText(ms) + QStringLiteral("\\\\\\ED\\1\\1\\\\");
}

QString CodiStartCountCommand()
{
    return QStringLiteral("\\EB\\1\\1\\\\");
}

QString CodiRunTime(qint64 ms, int precision)
{
    return FormatTimeMs(ms, 12, precision).trimmed();
}

QString CodiDifferenceCommand(qint64 d, int precision)
{
    // The sign is put on here and the formatter gets a positive value: -3290 becomes "-" and the
    // run time of 3290. Zero has a fixed text whatever the precision.
    QString text;
    if (d > 0)
        text = QStringLiteral("+") + CodiRunTime(d, precision);
    else if (d < 0)
        text = QStringLiteral("-") + CodiRunTime(-d, precision);
    else
        text = QStringLiteral("0.00");
    return QStringLiteral("\\TU\\2\\") + text + QStringLiteral("\\\\");
}

QString CodiStopAtCommands(qint64 ms, const QString &place, qint64 toBeatMs, int precision)
{
    // The two commands with 0 come first and the one with 1 last, with all field changes between
    // them.
    QString out = QStringLiteral("\\ED\\0\\1\\\\\\EB\\0\\1\\\\");
    // A positive difference means slower than the time to beat. With no time to beat, field 2 is
    // not written.
    if (toBeatMs != 0)
        out += CodiDifferenceCommand(ms - toBeatMs, precision);
    out += QStringLiteral("\\ET\\") + CodiTimeText(ms) + QStringLiteral("\\\\");
    // A single blank means no place and leaves field 3 alone; an empty text is not the same and
    // writes six blanks. Other places are cut or padded on the left to six characters, so "(89)"
    // gets two blanks in front.
    if (place != QStringLiteral(" "))
        out += QStringLiteral("\\TU\\3\\") + place.left(6).rightJustified(6, QLatin1Char(' ')) + QStringLiteral("\\\\");
    out += QStringLiteral("\\ED\\1\\1\\\\");
    return out;
}

QString CodiShowSpeedCommands(const QString &speed)
{
    // The speed goes where CodiStopAtCommands puts the time, so it takes the place of the clock's
    // digits.
    return QStringLiteral("\\ED\\0\\1\\\\\\EB\\0\\1\\\\\\ET\\") + speed + QStringLiteral("\\\\\\ED\\1\\1\\\\");
}

qint32 CodiToBeat(const SexType &half, int whoIAm, int runNumber, int resultWanted)
{
    return Guarded(Module, 101, qint32(0), [&] {
        int best = 0;
        qint32 bestTime = 0;
        for (int p = 1; p <= half.NumberComps; ++p) {
            if (p == whoIAm)
                continue;
            const qint32 t = RunTimeMs(half.Comp[p], runNumber);
            // Positions start at 1, so best 0 means none found yet. The strict comparison keeps
            // the earlier competitor on a tie, and times of 0 or less do not count.
            if (t > 0 && (best == 0 || t < bestTime))
                best = p, bestTime = t;
        }
        // The leader is chosen by runNumber but the time returned is from resultWanted, so it need
        // not be the smallest of that run.
        return best == 0 ? qint32(0) : RunTimeMs(half.Comp[best], resultWanted);
    });
}

CodiOverlay::CodiOverlay(QObject *parent) : QObject(parent)
{
    Port = new SerialPort(QStringLiteral("CODI"), this);
    SerialSettings settings;
    settings.DtrRtsOff = true;
    Port->SetSettings(settings);
    ResetTimer = new QTimer(this);
    ResetTimer->setObjectName(QStringLiteral("CodiResetTimer"));
    ResetTimer->setSingleShot(true);
    ResetTimer->setTimerType(Qt::PreciseTimer); // the generator needs its full 300 ms
    ResetTimer->setInterval(ResetWaitMs);
    // Settings is read when the timer fires, so a change made during the wait is included. Each
    // definition is sent on its own and checks for room on its own.
    connect(ResetTimer, &QTimer::timeout, this, [this] {
        GuardedVoid(Module, 102, [this] {
            for (const QString &definition : CodiFieldDefinitions(Settings))
                send(definition);
        });
    });
}

CodiOverlay::~CodiOverlay() = default;

bool CodiOverlay::send(const QString &commands)
{
    // At least 101 bytes must be free. A refused text is not queued or tried again, and the
    // methods here ignore the false. Commands joined in one text are sent or dropped together.
    if (!Port->IsOpen() || Port->FreeTxSpace() <= CodiMinFree)
        return false;
    return Port->WriteText(commands);
}

bool CodiOverlay::ChoosePort(int number, QStringList *conflicts)
{
    return Guarded(Module, 103, false, [&] { return ChooseOutputPort(*Port, number, conflicts); });
}

int CodiOverlay::PortNumber() const
{
    return Port->PortNumber();
}

void CodiOverlay::ResetButtonClick()
{
    GuardedVoid(Module, 104, [&] {
        send(CodiResetCommand());
        // The timer starts even if the reset was not sent. Another click during the wait restarts
        // it, so the definitions go out once, 300 ms after the last click.
        ResetTimer->start();
    });
}

void CodiOverlay::SetCodiCountFromTime(qint64 ms)
{
    GuardedVoid(Module, 105, [&] { send(CodiSetCountFromCommands(ms)); });
}

void CodiOverlay::StartCodiPrimaryCount()
{
    GuardedVoid(Module, 106, [&] { send(CodiStartCountCommand()); });
}

void CodiOverlay::CodiCountFrom(qint64 ms)
{
    GuardedVoid(Module, 107, [&] {
        // The value must be loaded before the count starts. These are two separate sends, so one
        // can be dropped without the other.
        SetCodiCountFromTime(ms);
        StartCodiPrimaryCount();
    });
}

void CodiOverlay::CodiStopAt(qint64 ms, const QString &place, qint64 toBeatMs)
{
    GuardedVoid(Module, 108, [&] { send(CodiStopAtCommands(ms, place, toBeatMs, Precision)); });
}

void CodiOverlay::CodiDisplayTimeToBeat(qint64 ms)
{
    GuardedVoid(Module, 109, [&] {
        // A time of 0 leaves field 2 as it is; CodiClearTimeToBeat is the call that blanks it.
        if (ms != 0)
            send(QStringLiteral("\\TU\\2\\") + CodiRunTime(ms, Precision) + QStringLiteral("\\\\"));
    });
}

void CodiOverlay::CodiClearTimeToBeat()
{
    // The field is cleared by writing a single blank into it.
    GuardedVoid(Module, 110, [&] { send(QStringLiteral("\\TU\\2\\ \\\\")); });
}

void CodiOverlay::CodiClearPlace()
{
    GuardedVoid(Module, 111, [&] { send(QStringLiteral("\\TU\\3\\ \\\\")); });
}

void CodiOverlay::CodiShowSpeed(const QString &speed)
{
    GuardedVoid(Module, 112, [&] { send(CodiShowSpeedCommands(speed)); });
}

void CodiOverlay::StartTestCount()
{
    GuardedVoid(Module, 113, [&] {
        // The test count starts from 2:03.40.
        SetCodiCountFromTime(123400);
        StartCodiPrimaryCount();
    });
}

void CodiOverlay::StopTestCount()
{
    // Stops at 2:34.56 against 2:37.85, so field 2 shows a lead of 3.29 seconds with a minus sign,
    // which exercises the time, the difference and the place in one send.
    GuardedVoid(Module, 114, [&] { CodiStopAt(154560, QStringLiteral("(89)"), 157850); });
}

} // namespace pistora
