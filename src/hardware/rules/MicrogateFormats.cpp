/*
 * Turns results and times into the bytes a Microgate board receives, in two stages. The result and
 * time routines lay out plain texts whose digits keep their columns; the command routines put a
 * display letter or a pixel position before such a text and end in MicrogateFrame, which closes
 * the payload with its checksum. A routine that fills several fields returns their frames one
 * behind the other in a single array, so the caller must write that array unchanged.
 */
#include "hardware/rules/MicrogateFormats.h"

#include "core/base/Cp1252.h"
#include "core/base/TextUtils.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTypes.h"

namespace pistora {

namespace {

constexpr char ESC = 27;
constexpr char ETX = 3;
constexpr char STX = 2;
constexpr int TextWidth = 20;
constexpr int RowHeight = 16;

QString W(qint64 v, int w)
{
    return PadLeft(QString::number(v), w);
}

QString Z(qint64 v, int w)
{
    return BoardZeroPad(v, w);
}

QByteArray Bytes(const QString &text)
{
    return ToCp1252(text);
}

QByteArray Framed(const QString &payload)
{
    return MicrogateFrame(Bytes(payload));
}

} // namespace

// The sum covers ESC, payload and ETX but not itself. For the payload "Ar": 27 + 65 = 92, + 114 =
// 206, less 128 = 78, + 3 = 81, so the last byte is 81. While the bytes are below 128 the sum
// stays below 128 too; higher bytes can leave it above, yet within one byte.
QByteArray MicrogateFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 3);
    frame += ESC;
    frame += payload;
    frame += ETX;
    int sum = 0;
    for (const char c : std::as_const(frame)) {
        // Where char is signed, the gap byte 255 would count as -1 without the cast.
        sum += quint8(c);
        if (sum >= 128)
            sum -= 128;
        // Two bytes 255 in one payload would carry the sum past one byte.
        if (sum >= 256)
            sum -= 128;
    }
    frame += char(sum);
    return frame;
}

QString MicrotabScrollWidth(const QString &boardsWide)
{
    const QString wide = boardsWide.trimmed();
    if (wide == QLatin1String("2"))
        return QStringLiteral("18");
    if (wide == QLatin1String("3"))
        return QStringLiteral("27");
    return QStringLiteral("09");
}

QString MicrotabScrollSpeed(const QString &hundreds)
{
    return BoardZeroPad(hundreds.trimmed().toInt(), 2);
}

QByteArray MicrotabTextLine(const QString &text)
{
    return Framed(QStringLiteral("AS00") + PadRight(text, TextWidth));
}

QByteArray MicrotabBoardText(QChar letter, const QString &text)
{
    return Framed(QString(letter) + QStringLiteral("S00") + PadRight(text, TextWidth));
}

QByteArray MicroGraphSBString(int lineNum, const QString &text)
{
    return Framed(QString(QChar(64 + lineNum)) + QStringLiteral("S00") + PadRight(text, TextWidth));
}

QByteArray MicrotabScrollMessage(const QString &text, const MicrotabScroll &scroll)
{
    // Width and Speed go in as they are, so both must already have two characters: the defaults
    // give "AO00", "09", "0", "01" and then the text.
    return MicrotabResetA() + Framed(QStringLiteral("AO00") + scroll.Width + QStringLiteral("0") + scroll.Speed +
                                     text + QStringLiteral("   "));
}

QByteArray MicrotabBoardScroll(QChar letter, const QString &text, const MicrotabScroll &scroll)
{
    if (letter == QLatin1Char('A'))
        return MicrotabScrollMessage(text, scroll);
    // No reset goes out for these letters; a caller that needs the display stopped first sends
    // MicrotabBoardReset itself.
    return Framed(QString(letter) + QStringLiteral("O00") + scroll.Width + QStringLiteral("0") + scroll.Speed + text +
                  QStringLiteral("   "));
}

QByteArray MicrotabResetA()
{
    return Framed(QStringLiteral("Ar"));
}

// The upper-case R differs from the "Ar" of MicrotabResetA, so the two are not interchangeable for
// display A.
QByteArray MicrotabBoardReset(QChar letter)
{
    return Framed(QString(letter) + QStringLiteral("R"));
}

// Each coordinate is one byte followed by a zero byte, so x and y must lie within 0..255. The
// zeros are appended as single characters because a C string would end at the first of them.
QByteArray MicroGraphGraphicalSBString(int x, int y, const QString &text)
{
    QByteArray payload("@S");
    payload += char(x);
    payload += '\0';
    payload += char(y);
    payload += '\0';
    payload += '\0';
    payload += STX;
    payload += Bytes(text);
    return MicrogateFrame(payload);
}

QByteArray MicroGraphBibTimeRank(int type, int board, const QString &bib, const QString &rank, const QString &time)
{
    // On Micrograph2High board 2 starts at row 3 (y = 32), which leaves row 2 for the name of
    // board 1; on other types it takes row 2 (y = 16).
    const int row = type == BoardKind::Micrograph2High && board == 2 ? 3 : board;
    const int y = (row - 1) * RowHeight;
    // The blanks are one character longer than the fields written below: 4, 8 and 3 against 3, 7
    // and 2.
    if (bib.isEmpty() && rank.isEmpty() && time.isEmpty())
        return MicroGraphGraphicalSBString(0, y, Blanks(4)) + MicroGraphGraphicalSBString(40, y, Blanks(8)) +
               MicroGraphGraphicalSBString(107, y, Blanks(3));
    return MicroGraphGraphicalSBString(0, y, PadRight(bib, 3)) + MicroGraphGraphicalSBString(40, y, PadRight(time, 7)) +
           MicroGraphGraphicalSBString(107, y, PadLeft(rank, 2));
}

QByteArray MicroGraphNameRow(int board, const QString &name)
{
    return MicroGraphGraphicalSBString(0, (2 * board - 1) * RowHeight, PadRight(name, TextWidth));
}

QByteArray MicroGraphRowString(int type, int row, int rank, const QString &bib, const QString &name,
                               const QString &time, bool runningTime)
{
    const int y = (row - 1) * RowHeight;
    const int shownRank = qMin(rank, 99);
    QByteArray out = MicroGraphGraphicalSBString(0, y, shownRank == 0 ? Blanks(2) : PadRight(QString::number(shownRank), 2));
    out += MicroGraphGraphicalSBString(26, y, PadLeft(bib, 3));
    const bool wide = type == BoardKind::Micrograph2High2Wide;
    if (wide)
        out += MicroGraphGraphicalSBString(60, y, PadRight(name, TextWidth));
    const QChar gap = BoardByte(255);
    // Trimming drops the caller's padding, so the length tells the form: "9.87" has 4 characters
    // and "45.67" has 5, and both are filled to the 7 of "1:23.45".
    QString t = time.trimmed();
    if (!t.contains(QLatin1Char('.'))) {
        t = QStringLiteral(" ") + t + QStringLiteral("  ");
    } else {
        if (t.size() == 4)
            t = QStringLiteral(" ") + gap + QStringLiteral(" ") + t;
        else if (t.size() == 5)
            t = QStringLiteral(" ") + gap + t;
        // Cuts the point and two decimals: " ÿ45.00" keeps " ÿ45". A running time must therefore
        // arrive with two decimals, as MicroGraphWideTime gives it, or digits of the seconds would
        // be lost.
        if (runningTime)
            t = t.left(qMax(0, t.size() - 3)) + gap + QStringLiteral("  ");
    }
    out += MicroGraphGraphicalSBString(wide ? 199 : 71, y, t);
    return out;
}

QString MicrotabResultText(int type, const QString &bib, int place, qint64 ms, const MicrotabCompetitor &c,
                           bool numericOnly)
{
    const BoardTime t = SplitBoardTime(ms);
    QString text = PadRight(bib, 4);
    // Seconds without minutes are not padded here: bib "12", place 3 and 5430 ms read "12  5.43
    // (3)  ", while 65430 ms read "12  1:05.43 (3)  ".
    if (type == BoardKind::MicrogateDisplay2) {
        text += t.Minutes == 0 ? QString::number(t.Seconds)
                               : QString::number(t.Minutes) + QStringLiteral(":") + Z(t.Seconds, 2);
        text += QStringLiteral(".") + Z(t.Hundredths, 2);
        if (place > 0)
            text += QStringLiteral(" (") + QString::number(place) + QStringLiteral(")  ");
        if (!numericOnly && c.Found)
            text += QStringLiteral("  ") + c.Name;
        return text;
    }
    if (t.Minutes != 0)
        text += QString::number(t.Minutes) + QStringLiteral(":");
    text += Z(t.Seconds, 2) + QStringLiteral(".") + Z(t.Hundredths, 2) + QStringLiteral(" (") + QString::number(place) +
            QStringLiteral(")  ");
    // numericOnly leaves out the name but keeps the combined result; a combined rank of 0 leaves
    // its brackets empty.
    if (c.Found) {
        if (!c.CombinedResult.isEmpty())
            text += c.CombinedResult.trimmed() + QStringLiteral(" (") +
                    (c.CombinedRank == 0 ? QString() : QString::number(c.CombinedRank)) + QStringLiteral(")  ");
        if (!numericOnly)
            text += c.Name;
    }
    return text;
}

QString MicrotabRunningText(const QString &bib, qint64 elapsedMs)
{
    // The colon stays even below one minute, so the seconds keep their column: 5000 ms end in "
    // :05".
    const BoardTime t = SplitBoardTime(elapsedMs);
    return PadRight(bib, 4) + (t.Minutes == 0 ? QStringLiteral("  ") : W(t.Minutes, 2)) + QStringLiteral(":") +
           Z(t.Seconds, 2);
}

// The three forms are 7 characters wide up to 99 minutes. From 10 minutes on the second decimal
// gives way to the extra digit: 754567 ms give "12:34.5", 83450 ms "1:23.45" and 45670 ms "
// 45.67".
QString MicroGraphResultTime(qint64 ms)
{
    const BoardTime t = SplitBoardTime(ms);
    if (t.Minutes >= 10)
        return W(t.Minutes, 2) + QStringLiteral(":") + Z(t.Seconds, 2) + QStringLiteral(".") +
               QString::number(t.Thousandths / 100);
    if (t.Minutes >= 1)
        return W(t.Minutes, 1) + QStringLiteral(":") + Z(t.Seconds, 2) + QStringLiteral(".") + Z(t.Hundredths, 2);
    return QStringLiteral("  ") + W(t.Seconds, 2) + QStringLiteral(".") + Z(t.Hundredths, 2);
}

// Blanks stand in for the decimals, so the text stays as wide as that of MicroGraphResultTime.
QString MicroGraphRunningTime(qint64 elapsedMs)
{
    const BoardTime t = SplitBoardTime(elapsedMs);
    if (t.Minutes >= 10)
        return W(t.Minutes, 2) + QStringLiteral(":") + Z(t.Seconds, 2) + QStringLiteral(". ");
    if (t.Minutes >= 1)
        return W(t.Minutes, 1) + QStringLiteral(":") + Z(t.Seconds, 2) + QStringLiteral(".  ");
    return QStringLiteral("  ") + W(t.Seconds, 2) + QStringLiteral(".  ");
}

QString MicroGraphWideTime(qint64 ms, bool running)
{
    const BoardTime t = SplitBoardTime(ms);
    const QString head = t.Minutes != 0 ? W(t.Minutes, 2) + QStringLiteral(":") + Z(t.Seconds, 2)
                                        : Blanks(3) + W(t.Seconds, 2);
    return head + QStringLiteral(".") + (running ? QStringLiteral("00") : Z(t.Hundredths, 2));
}

} // namespace pistora
