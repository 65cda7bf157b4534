/*
 * Builds and runs the dialog that works out an electronic equivalent time for missed competitors
 * from the times of reference competitors. Screen holds the entries and the rules: a choice made
 * or a field left is stored there, then ComputeAndShowEET has Screen recompute and copies the
 * returned view onto the controls. Rows are numbered with the references first and the missed ones
 * after them, and KindOf and IndexOf turn that number into the kind and index Screen is given.
 * build fills Rows in the constructor, before any refresh can use it, and the first values appear
 * when the window is shown.
 */
#include "timing/windows/EETForm.h"

#include "core/base/ErrorTrace.h"
#include "core/results/EETCompute.h"
#include "core/base/Prompts.h"
#include "core/ports/WindowState.h"
#include "widgets/TabControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes with a number to GuardedVoid; the numbers in this file differ from call to call, so a new
// handler needs one of its own.
const char *const Module = "EETForm";

// The place of a row in the window's order (references 1-5, the missed rows, references 6-10),
// which numbers its controls.
int ShownOrder(int row)
{
    // With ten references, row 5 stays 5, row 6 becomes 9 and row 10 becomes 13, while the missed
    // rows 11 to 13 fill the gap as 6 to 8.
    if (row <= 5)
        return row;
    if (row <= EETReferenceCount)
        return row + 3;
    return row - EETReferenceCount + 5;
}

EETRowKind KindOf(int row)
{
    return row <= EETReferenceCount ? EETRowKind::Good : EETRowKind::Missed;
}

// Both kinds count from 1: row 10 is reference 10, row 11 is missed row 1.
int IndexOf(int row)
{
    return row <= EETReferenceCount ? row : row - EETReferenceCount;
}

// Writes only a changed text, because setText on a QLineEdit moves the cursor and drops the
// selection and undo history even when the text is the same.
void SetText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void SetText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// Anything not flagged negative is blue, so a zero without the flag is blue too.
QString SignColour(bool negative)
{
    return negative ? QStringLiteral("color: red;") : QStringLiteral("color: blue;");
}

} // namespace

// Only the controls are made here; their contents wait for showEvent, so the owner can still set
// PrintWorksheet after construction.
TEETForm::TEETForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EETForm"));
    setWindowTitle(QStringLiteral("EET (Electronic Equivalent Time)"));
    build();
    resize(662, 592);
}

// Creation order matters as well as layout: Qt's default tab order follows it, and Enter uses that
// order to reach the next field.
void TEETForm::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *step1 = new QGroupBox(QStringLiteral("Step 1"), this);
    step1->setObjectName(QStringLiteral("Step1Box"));
    auto *stepLayout = new QHBoxLayout(step1);
    auto *label2 = new QLabel(QStringLiteral("Please select from these options first!"), step1);
    label2->setObjectName(QStringLiteral("Label2"));
    stepLayout->addWidget(label2);
    // Takes the member pointer by reference, so the call itself sets RunRadio and the others.
    auto group = [&](TRadioGroup *&radio, const char *name, const QString &caption, const QStringList &items) {
        radio = new TRadioGroup(caption, step1);
        radio->setObjectName(QString::fromLatin1(name));
        radio->SetItems(items);
        stepLayout->addWidget(radio);
    };
    group(RunRadio, "RunRadio", QStringLiteral("Run"), {QStringLiteral("1"), QStringLiteral("2")});
    group(NumEETsRadio, "NumEETsRadio", QStringLiteral("Number of EETs needed"),
          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    group(EETTypeRadio, "EETTypeRadio", QStringLiteral("EET Type"),
          {QStringLiteral("Elapsed Time"), QStringLiteral("Start Time of Day"), QStringLiteral("Finish Time of Day")});
    group(SourceRadio, "SourceRadio", QStringLiteral("Source"), {QStringLiteral("Hand Times"), QStringLiteral("System B")});
    // The doubled ampersand shows as one; a single one would be taken as a shortcut mark.
    group(InputDataRadio, "InputDataRadio", QStringLiteral("Based On"),
          {QStringLiteral("Start && Fin TOD"), QStringLiteral("Elapsed")});
    outer->addWidget(step1);
    // Copies the pointers, so it has to come after the group calls that set them.
    const std::pair<TRadioGroup *, void (EETScreen::*)(int)> choices[] = {
        {RunRadio, &EETScreen::SetRun},         {NumEETsRadio, &EETScreen::SetNumEETs},
        {EETTypeRadio, &EETScreen::SetEETType}, {SourceRadio, &EETScreen::SetSource},
        {InputDataRadio, &EETScreen::SetInputData},
    };
    // The handler outlives this local array, so it captures its own copies of the pointer and the
    // setter; the names of a structured binding are copied through initialisers.
    for (const auto &[radio, set] : choices)
        connect(radio, &TRadioGroup::Click, this, [this, radio = radio, set = set] {
            GuardedVoid(Module, 201, [&] {
                (Screen.*set)(radio->ItemIndex());
                ComputeAndShowEET();
            });
        });

    auto *box = new QGroupBox(QStringLiteral("EET"), this);
    box->setObjectName(QStringLiteral("EETBox"));
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(1);
    // Headings sit in grid row 0. Those kept in members are the ones ComputeAndShowEET hides or
    // retitles; the rest stay as built.
    auto head = [&](const QString &text, int column, const char *name = nullptr) {
        auto *label = new QLabel(text, box);
        if (name)
            label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, 0, column);
        return label;
    };
    head(QStringLiteral("Bib"), 1);
    head(QStringLiteral("Start#"), 2);
    Label9 = head(QStringLiteral("Start TOD"), 3, "Label9");
    Label10 = head(QStringLiteral("Finish TOD"), 4, "Label10");
    Label11 = head(QStringLiteral("Elapsed"), 5, "Label11");
    Label12 = head(QStringLiteral("Electronic Time"), 6, "Label12");
    head(QStringLiteral("Difference"), 7);
    grid->addWidget(new QLabel(QStringLiteral("10 Before"), box), 1, 0);
    // The event filter is installed here, so Enter moves on only from these fields, not from the
    // radio groups or buttons.
    auto edit = [&](int number) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QStringLiteral("Edit%1").arg(number));
        e->installEventFilter(this);
        return e;
    };
    auto label = [&](int number) {
        auto *l = new QLabel(box);
        l->setObjectName(QStringLiteral("Label%1").arg(number));
        return l;
    };
    for (int row = 1; row <= EETRowCount; ++row) {
        const int d = ShownOrder(row);
        // The missed rows sit below the total and the average.
        const int line = d <= 5 ? d : d <= 8 ? d + 9 : d - 3;
        RowControls &c = Rows[row];
        c.Bib = edit(d);
        c.StartNumber = label(24 + d);
        c.StartTOD = edit(13 + d);
        c.FinishTOD = edit(26 + d);
        c.Elapsed = edit(39 + d);
        grid->addWidget(c.Bib, line, 1);
        grid->addWidget(c.StartNumber, line, 2);
        grid->addWidget(c.StartTOD, line, 3);
        grid->addWidget(c.FinishTOD, line, 4);
        grid->addWidget(c.Elapsed, line, 5);
        // Reference rows get Electronic and Difference, missed rows get EET and Arrow.
        // ComputeAndShowEET tells the two apart by whether Electronic is set.
        if (KindOf(row) == EETRowKind::Good) {
            c.Electronic = edit(52 + d);
            c.Electronic->setReadOnly(true);
            c.Difference = label(12 + row);
            grid->addWidget(c.Electronic, line, 6);
            grid->addWidget(c.Difference, line, 7);
        } else {
            c.EET = label(38 + IndexOf(row));
            c.Arrow = label(4 + IndexOf(row));
            grid->addWidget(c.EET, line, 6);
            grid->addWidget(c.Arrow, line, 7);
        }
        // The handler captures the row number and looks the control up in Rows when it runs, so
        // Rows must keep its numbering for the life of the window.
        connect(c.Bib, &QLineEdit::editingFinished, this, [this, row] {
            GuardedVoid(Module, 202, [&] {
                Screen.StoreEETBib(KindOf(row), IndexOf(row), Rows[row].Bib->text());
                ComputeAndShowEET();
            });
        });
        connect(c.StartTOD, &QLineEdit::editingFinished, this, [this, row] { storeTime(row, EETTimeField::Start, Rows[row].StartTOD); });
        connect(c.FinishTOD, &QLineEdit::editingFinished, this, [this, row] { storeTime(row, EETTimeField::Finish, Rows[row].FinishTOD); });
        connect(c.Elapsed, &QLineEdit::editingFinished, this, [this, row] { storeTime(row, EETTimeField::Elapsed, Rows[row].Elapsed); });
    }
    grid->addWidget(new QLabel(QStringLiteral("============"), box), 11, 6);
    grid->addWidget(new QLabel(QStringLiteral("Total"), box), 12, 5);
    Label45 = label(45);
    grid->addWidget(Label45, 12, 7);
    grid->addWidget(new QLabel(QStringLiteral("Average"), box), 13, 5);
    Label24 = label(24);
    grid->addWidget(Label24, 13, 7);
    grid->addWidget(new QLabel(QStringLiteral("Missed"), box), 14, 0);
    grid->addWidget(new QLabel(QStringLiteral("(Step 2)"), box), 15, 0);
    outer->addWidget(box);

    Message1Label = new QLabel(
        QStringLiteral("Please fill in the selections above before filling in anything on this section !"), this);
    Message1Label->setObjectName(QStringLiteral("Message1Label"));
    Message2Label =
        new QLabel(QStringLiteral("Time entry fields will become available as needed data is filled in . . ."), this);
    Message2Label->setObjectName(QStringLiteral("Message2Label"));
    auto *label47 = new QLabel(QStringLiteral("When entering data it's not 'accepted' until leaving the field.  Press "
                                              "[Tab] or [Enter] to move to the next field."),
                               this);
    label47->setObjectName(QStringLiteral("Label47"));
    PrecisionLable =
        new QLabel(QStringLiteral("All times and calculations for Start and Finish TOD EETs are to 1/1000 second"), this);
    PrecisionLable->setObjectName(QStringLiteral("PrecisionLable"));
    for (QLabel *l : {Message1Label, Message2Label, label47, PrecisionLable})
        outer->addWidget(l);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter pressed outside the edit fields could click a button of the dialog, OK
        // among them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("Print"));
    SpeedButton1->setEnabled(false);
    SpeedButton22 = button("SpeedButton22", QStringLiteral("How to Enter Times Quickly"));
    buttons->addStretch(1);
    ApplyButton = button("ApplyButton", QStringLiteral("&Apply EET to Competitor(s)"));
    ApplyButton->setEnabled(false);
    BitBtn1 = button("BitBtn1", QStringLiteral("OK"));
    outer->addLayout(buttons);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        GuardedVoid(Module, 210, [this] {
            // Computes a fresh view for the worksheet instead of reading the controls.
            // Screen.Forms is still as the last refresh left it.
            if (PrintWorksheet)
                PrintWorksheet(Screen.ComputeAndShowEET());
        });
    });
    connect(SpeedButton22, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
    // Only closes the window; entries went to Screen as their fields were left, and competitors
    // are changed through Apply.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
}

// Shared by the three time columns; the row supplies the kind and index, and the caller names the
// column.
void TEETForm::storeTime(int row, EETTimeField what, QLineEdit *edit)
{
    GuardedVoid(Module, 203, [&] {
        // A read-only field holds a computed value, which must not be stored as if the user had
        // typed it.
        if (edit->isReadOnly())
            return;
        Screen.StoreEETTime(KindOf(row), what, edit->text(), IndexOf(row));
        ComputeAndShowEET();
    });
}

// Runs after every stored change and at each show. It overwrites all fields with Screen's version,
// so a typed text stays only in the form Screen returns it.
void TEETForm::ComputeAndShowEET()
{
    GuardedVoid(Module, 204, [this] {
        // Set before the computation and read anew each time, so a change in the single course
        // window counts from the next refresh on.
        Screen.Forms = ForerunnerFormsWhile(WindowState().SingleCourseShowing, WindowState().SingleCourseRun);
        const EETView view = Screen.ComputeAndShowEET();
        RunRadio->SetItemIndex(view.Run);
        NumEETsRadio->SetItemIndex(view.NumEETs);
        EETTypeRadio->SetItemIndex(view.EETType);
        SourceRadio->SetItemIndex(view.Source);
        InputDataRadio->SetItemIndex(view.InputData);
        for (int row = 1; row <= EETRowCount; ++row) {
            const EETRowView &v = view.Rows[row];
            RowControls &c = Rows[row];
            SetText(c.Bib, v.Bib);
            SetText(c.StartNumber, v.StartNumber);
            SetText(c.StartTOD, v.StartTOD);
            SetText(c.FinishTOD, v.FinishTOD);
            SetText(c.Elapsed, v.Elapsed);
            c.Bib->setVisible(v.BibShown);
            c.StartNumber->setVisible(v.StartNumberShown);
            c.StartTOD->setVisible(v.StartTODShown);
            c.FinishTOD->setVisible(v.FinishTODShown);
            c.Elapsed->setVisible(v.ElapsedShown);
            // Read-only comes before disabling: disabling the focused field moves the focus and
            // can emit editingFinished, which storeTime then ignores. Disabling also takes the
            // field out of the tab order, so Enter skips it.
            c.Elapsed->setReadOnly(!view.ElapsedEditable);
            c.Elapsed->setEnabled(view.ElapsedEditable);
            // Relies on Electronic staying null in missed rows; setting it there would lead to
            // their null Difference label.
            if (c.Electronic) {
                SetText(c.Electronic, v.Electronic);
                c.Electronic->setVisible(v.ElectronicShown);
                SetText(c.Difference, v.Difference);
                c.Difference->setStyleSheet(SignColour(v.DifferenceNegative));
            } else {
                SetText(c.EET, v.EET);
                SetText(c.Arrow, v.Arrow);
                c.EET->setVisible(v.EETShown);
                // The arrow has no flag of its own and follows the EET beside it.
                c.Arrow->setVisible(v.EETShown);
            }
        }
        SetText(Label45, view.TotalText);
        Label45->setStyleSheet(SignColour(view.TotalNegative));
        SetText(Label24, view.AverageText);
        Label24->setStyleSheet(SignColour(view.AverageNegative));
        ApplyButton->setEnabled(view.ApplyEnabled);
        ApplyButton->setText(view.ApplyCaption);
        InputDataRadio->setVisible(view.BasedOnShown);
        PrecisionLable->setVisible(view.PrecisionShown);
        SetText(Label12, view.ElectronicHead);
        Label9->setVisible(view.StartHeadShown);
        Label10->setVisible(view.FinishHeadShown);
        Label11->setVisible(view.ElapsedHeadShown);
        Message1Label->setVisible(view.MessagesShown);
        Message2Label->setVisible(view.MessagesShown);
    });
}

void TEETForm::ApplyButtonClick()
{
    GuardedVoid(Module, 205, [this] {
        Screen.ApplyButtonClick();
        // Applying can change what the view reports, so the window, with the Apply button's
        // caption and state, is refreshed at once.
        ComputeAndShowEET();
    });
}

void TEETForm::HelpButtonClick()
{
    ThePrompts().information(EETEntryHelpText());
}

void TEETForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Subtracting half the window's size from the screen's centre gives the top left corner. At
    // 662 by 592 on a free area of 1920 by 1040 from the origin, 959,519 less 330,295 gives
    // 629,224.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Checked at each show, so a PrintWorksheet set while the window is open enables the button
    // only at the next one.
    SpeedButton1->setEnabled(bool(PrintWorksheet));
    ComputeAndShowEET();
}

bool TEETForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on as Tab does, which commits the field left; it makes no sound.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Losing the focus makes the field emit editingFinished, which stores it. Returning
            // true keeps the key from the field and the dialog, so Enter does not commit a second
            // time.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pistora
