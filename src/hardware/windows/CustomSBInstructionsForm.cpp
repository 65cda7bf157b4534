/*
 * Holds the help text for the custom scoreboard's templates and the modal dialog that shows it.
 * The constructor puts the text into a read-only view once, and nothing changes it afterwards. The
 * text is laid out by hand with line ends and spaces, and the view is set up to keep that layout.
 */
#include "hardware/windows/CustomSBInstructionsForm.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

// The text states field names, width limits and escape forms, so a change to how templates are
// evaluated has to be followed here. The adjacent literals join into one string at compile time;
// each line needs its own line end, or it runs into the next.
QString CustomSBInstructionsText()
{
    // The worked examples must stay consistent when edited. In the two-competitor page the data
    // line is 3 + 1 + 4 + 1 + 8 = 17 characters before '#13.', which is why the alternate is a
    // blank field of 17. Likewise "RACER, A" is exactly the 8 characters of [FULLNAME,L,8].
    return QStringLiteral(
        "CUSTOM SCOREBOARD\n"
        "\n"
        "The custom scoreboard sends text of your own design to any device that reads characters: on\n"
        "the serial port chosen here and/or as UDP datagrams to the IP address and port given.\n"
        "\n"
        "Display Competitor: \"Elapsed / Time to Scoreboard\" is sent every second while a competitor\n"
        "is on course (the elapsed time in whole seconds) and at the finish (the result time).\n"
        "\"Clear Scoreboard\" is sent whenever the scoreboard is blanked.\n"
        "\n"
        "Display Leader Board Data: a page of the current standings is sent every \"Seconds to\n"
        "Freeze each page\" seconds. A page is \"Start of output\", then \"Data for each competitor\"\n"
        "once for each of the \"Number competitors per page\" places, then \"End of output\". A place\n"
        "without a result gets \"Alternate for each competitor\" instead, so that every page has\n"
        "the same length (for example blanks of the same width as the data). When the places run\n"
        "out the pages start again at the leader.\n"
        "Example with two competitors per page:\n"
        "  Start of output:               '#2.'\n"
        "  Data for each competitor:      [RANK1,R,3]+' '+[BIB,R,4]+' '+[RESULT1,R,8]+'#13.'\n"
        "  Alternate for each competitor: [' ',L,17]+'#13.'\n"
        "  End of output:                 '#3.'\n"
        "\n"
        "SPECIAL CHARACTERS\n"
        "  #nnn.   the character with the decimal code nnn (1 to 3 digits): #13. is a carriage return\n"
        "  $hh.    the character with the hexadecimal code hh (1 to 3 digits): $0D.$0A. is CR LF\n"
        "\n"
        "WRITING A TEMPLATE\n"
        "  'text'            text in single quotes is sent as it is\n"
        "  a + b             joins two texts: 'Bib '+BIB\n"
        "  a ++ b            adds two numbers: '1'++'2' gives 3\n"
        "  [item,J,N]        the item in a field of N characters (1 to 200), J = L (left),\n"
        "                    R (right) or C (centred); a longer value is cut to N\n"
        "  [item,J,N,S]      the same, starting at the S-th character of the value\n"
        "Quotes protect + , and [ : 'a+b' is one text.\n"
        "\n"
        "DATA OF THE COMPETITOR\n"
        "  BIB, CLASS, TEAM, FULLNAME, FIRSTNAME, LASTNAME, HEADER1 (the race name)\n"
        "  RESULT1, RESULT2       run result (time or status)\n"
        "  RANK1, RANK2           rank in the run\n"
        "  (RANK1)                the rank in brackets; blanks of the field's width without one\n"
        "  RANKTEXT1              the rank as 1st, 2nd, 3rd ...\n"
        "  RESULTTOTAL, RANKTOTAL, (RANKTOTAL), RANKTOTALTEXT   the combined result and rank\n"
        "  TIME                   the time being shown, right-aligned in 10\n"
        "\n"
        "EXAMPLES for bib 12, RACER, Ann\n"
        "  [BIB,R,4]                gives   12\n"
        "  [FULLNAME,L,8]           gives RACER, A\n"
        "  ['Hello World',L,4,2]    gives ello\n"
        "  '#13.'+[BIB,L,3]+[TIME,R,16]+'#13.'   a carriage return, the bib and the time, a carriage return\n"
        "\n"
        "A mistake in a template is shown once and nothing more is sent until the template is\n"
        "corrected. \"Send Test Data\" sends the time template with the time 1:23:45.678 for the\n"
        "first competitor, or the clear template.\n");
}

// The view and the button are children of the dialog and go with it, so a caller may keep the
// dialog on the stack.
TCustomSBInstructionsForm::TCustomSBInstructionsForm(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("CustomSBInstructionsForm"));
    setWindowTitle(QStringLiteral("Custom Scoreboard Instructions"));
    // exec makes a dialog modal in any case; this keeps it so for show as well.
    setModal(true);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    InstructionsText = new QPlainTextEdit(this);
    InstructionsText->setObjectName(QStringLiteral("InstructionsText"));
    InstructionsText->setReadOnly(true);
    // Wrapping would break the indented tables and examples, so a long line scrolls sideways
    // instead.
    InstructionsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The explanations are aligned with spaces, which line up only in a font of equal character
    // widths.
    InstructionsText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Plain text is shown as written, so the quotes, # and $ of the examples appear exactly as
    // they must be typed.
    InstructionsText->setPlainText(CustomSBInstructionsText());
    layout->addWidget(InstructionsText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // accept ends exec and hides the dialog.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Only the starting size; the size grip lets the user enlarge it.
    resize(760, 560);
}

} // namespace pistora
