/*
 * Builds and shows the help on two fixed-width text packets. TextOutputHelpButtonClick opens the
 * form modally, and the form takes its text from ScoreboardTextFormatsText, which has FieldTable
 * lay out each format. Only field lengths are written down; numbers, start columns and packet
 * lengths are counted from them. The fields are listed here by hand, so a change to the packets
 * sent must be repeated in these tables.
 */
#include "hardware/windows/TimerLinkHelpForm.h"

#include "core/base/ErrorTrace.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

// One row of a format table. The length alone moves the columns on; nothing checks that the
// example has that many characters, so keep the two equal.
struct FormatField {
    const char *description;
    int length;
    const char *justification;
    const char *example;
};

// Numbers the fields and works out their start columns, counted from 1. Text Output 1 begins with
// lengths 4, 20 and 3, so its fields start at columns 1, 5 and 25, and the time follows at 28. The
// carriage return is added as the last field, so callers must not list it.
QString FieldTable(std::initializer_list<FormatField> fields)
{
    QString text = QStringLiteral("  No.  Col  Len  Description            Justify  Example\n");
    int column = 1;
    int number = 0;
    for (const FormatField &f : fields) {
        // Positive widths align to the right and negative ones to the left, which lines the rows
        // up in a fixed font. The arg calls are chained, so a description containing a percent
        // sign and a digit would be taken for a place marker by the next call.
        text += QStringLiteral("  %1  %2  %3  %4 %5  '%6'\n")
                    .arg(++number, 3)
                    .arg(column, 3)
                    .arg(f.length, 3)
                    .arg(QString::fromLatin1(f.description), -22)
                    .arg(QString::fromLatin1(f.justification), -7)
                    .arg(QString::fromLatin1(f.example));
        column += f.length;
    }
    text += QStringLiteral("  %1  %2    1  Carriage return (13 decimal)\n").arg(++number, 3).arg(column, 3);
    // After the loop the column is one past the last field. That is the place of the carriage
    // return and so also the packet length with it included.
    text += QStringLiteral("  Packet length: %1 characters\n").arg(column);
    return text;
}

} // namespace

QString ScoreboardTextFormatsText()
{
    QString text;
    text += QStringLiteral(
        "The text outputs for scoreboards are designed for the ALGE RTNM scoreboard, but they may be used\n"
        "for other purposes too (another board, a video system, an announcer's program).\n"
        "\n"
        "There are two formats:\n"
        "  Format 1 mimics the format of World Cup events: the competitor's time, the difference to the\n"
        "  leader, the leader and the time to beat, and the rank.\n"
        "  Format 2 shows both runs and the combined time, each with its rank.\n"
        "\n"
        "Each packet ends with a carriage return (CR, 13 decimal). While a competitor is on course the\n"
        "running time is sent once a second in the same layout.\n"
        "\n"
        "Text Output 1\n");
    // The lengths add up to 96, so the table puts the carriage return at column 97 and gives a
    // packet length of 97.
    text += FieldTable({{"Bib", 4, "right", "  12"},
                        {"Name (Last, First)", 20, "left", "SMITH, John         "},
                        {"Nation / team", 3, "left", "USA"},
                        {"Time", 11, "right", "    1:05.43"},
                        {"Difference to leader", 8, "right", "   +0.52"},
                        {"Blanks", 10, "-", "          "},
                        {"Leader's name", 20, "left", "JONES, Mary         "},
                        {"Time to beat", 11, "right", "    1:04.91"},
                        {"Rank", 4, "right", "   2"},
                        {"Club (first run only)", 5, "left", "RMSC "}});
    // The 92 is typed in, not counted: 96 less the 5 of the club field, plus the carriage return.
    // It must be changed by hand when a length above changes.
    text += QStringLiteral("  After the 2nd run the time and difference are those of the combined time, and the\n"
                           "  packet ends with the carriage return after the rank (92 characters).\n");
    text += QStringLiteral("\nText Output 2\n");
    // These lengths add up to 79, so the carriage return falls on column 80.
    text += FieldTable({{"Bib", 4, "right", "  12"},
                        {"Name (Last, First)", 20, "left", "SMITH, John         "},
                        {"Team", 5, "left", "USA  "},
                        {"Class", 5, "left", "U16  "},
                        {"1st run time", 10, "right", "   1:05.43"},
                        {"1st run rank", 5, "right", "    2"},
                        {"2nd run time", 10, "right", "   1:06.10"},
                        {"2nd run rank", 5, "right", "    4"},
                        {"Combined time", 10, "right", "   2:11.53"},
                        {"Combined rank", 5, "right", "    3"}});
    text += QStringLiteral("\nA run without a time is sent as blanks in its time and rank fields.\n");
    return text;
}

TScoreboardTextFormatsForm::TScoreboardTextFormatsForm(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("ScoreboardTextFormatsForm"));
    setWindowTitle(QStringLiteral("Scoreboard Text Formats"));
    setModal(true);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    FormatsText = new QPlainTextEdit(this);
    FormatsText->setObjectName(QStringLiteral("FormatsText"));
    FormatsText->setReadOnly(true);
    // Wrapped rows or a proportional font would break the table's alignment, so both are ruled out
    // here.
    FormatsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    FormatsText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FormatsText->setPlainText(ScoreboardTextFormatsText());
    layout->addWidget(FormatsText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(760, 560);
}

void TextOutputHelpButtonClick(QWidget *parent)
{
    GuardedVoid(Module, 2501, [parent] {
        TScoreboardTextFormatsForm form(parent);
        form.exec();
    });
}

} // namespace pistora
