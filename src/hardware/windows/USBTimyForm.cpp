/*
 * Builds two modal dialogs: the control window of a USB timer link and a short guide page of
 * links. The control window keeps no link state of its own. Its buttons pass clicks and the typed
 * text to the link, and the link's Changed signal makes ShowState copy devices, enabled flags,
 * progress and logs back into the widgets. Web pages are opened through the shared help page
 * table, and both the state refresh and the link handlers run inside GuardedVoid.
 */
#include "hardware/windows/USBTimyForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/TimerHelpPages.h"
#include "hardware/rules/UsbTimer.h"
#include "widgets/Application.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes with a number into the GuardedVoid calls below. The numbers 201 to 205 are used at one
// place each, so a new guarded step needs a number of its own.
const char *const Module = "USBTimy";

// Returns the widget with its own type, so creating, naming and storing it in a field fit in one
// expression.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The text is replaced only when it differs, because setPlainText resets the cursor and the scroll
// position. The state is shown again on every Changed signal, so an unconditional write would pull
// a reader back to the top of a log that had not moved. Lines "a" and "b" are compared as one text
// with a line feed between them.
void ShowLines(QPlainTextEdit *memo, const QStringList &lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
}

// The link target is only a placeholder: QLabel emits linkActivated for it, and the connected
// handler decides what opens. Escaping keeps characters such as an ampersand in the caption from
// being read as markup.
QLabel *LinkLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

// The link is held by reference, so it must outlive the window. The widgets are built first, then
// connected, and the state is shown last, since ShowState uses the combo box, buttons, progress
// bar and memos without checking for null.
TUSBTimyForm::TUSBTimyForm(TimyUsbLink &link, QWidget *parent) : QDialog(parent), Link(link)
{
    setObjectName(QStringLiteral("USBTimyForm"));
    setWindowTitle(QStringLiteral("USB Timy Control - courtesy of ALGE"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("If this isn't working, and you haven't already, you have to install the "
                                                "driver from ALGE:"),
                                 this),
                      0, 0, 1, 4);
    Label8 = Named(LinkLabel(QStringLiteral("click here for Timy USB driver"), this), "Label8");
    connect(Label8, &QLabel::linkActivated, this, [this] { Label8Click(); });
    layout->addWidget(Label8, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("(bottom left link on ALGE web page)"), this), 1, 2, 1, 2);

    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    PickWithMouseOnly(ComboBox1);
    Open = Named(new QPushButton(QStringLiteral("Open"), this), "Open");
    Close = Named(new QPushButton(QStringLiteral("Close"), this), "Close");
    layout->addWidget(ComboBox1, 2, 0);
    layout->addWidget(Open, 2, 1);
    layout->addWidget(Close, 2, 2);
    SendCommand = Named(new QPushButton(QStringLiteral("Send Command"), this), "SendCommand");
    CommandEdit = Named(new QLineEdit(QStringLiteral("NSF?"), this), "CommandEdit");
    WithCR = Named(new QCheckBox(QStringLiteral("With CR"), this), "WithCR");
    layout->addWidget(SendCommand, 3, 0);
    layout->addWidget(CommandEdit, 3, 1);
    layout->addWidget(WithCR, 3, 2);
    Flash = Named(new QPushButton(QStringLiteral("Flash"), this), "Flash");
    FlashFileEdit = Named(new QLineEdit(QStringLiteral("Timy.bin"), this), "FlashFileEdit");
    Search = Named(new QPushButton(QStringLiteral("Search"), this), "Search");
    layout->addWidget(Flash, 4, 0);
    layout->addWidget(FlashFileEdit, 4, 1);
    layout->addWidget(Search, 4, 2);
    FlashState = Named(new QPushButton(QStringLiteral("Flash State"), this), "FlashState");
    ConnectionState = Named(new QPushButton(QStringLiteral("Connection State"), this), "ConnectionState");
    TimyLog = Named(new QPushButton(QStringLiteral("Timy Log OFF"), this), "TimyLog");
    layout->addWidget(FlashState, 5, 0);
    layout->addWidget(ConnectionState, 5, 1);
    layout->addWidget(TimyLog, 5, 2);
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    layout->addWidget(ProgressBar1, 6, 0, 1, 4);

    // Each row holds the address of a member pointer, so the loop below both creates the memo and
    // stores it in its field. The recent flag changes the caption only; nothing here shortens the
    // lines.
    const struct {
        QPlainTextEdit **memo;
        const char *name;
        const char *caption;
        bool recent;
    } memos[] = {{&Messages, "Messages", "Messages:", false},
                 {&RawChunk, "RawChunk", "Raw Chunk:", true},
                 {&USBInput, "USBInput", "OnUSBInput:", true},
                 {&ErrorMemo, "ErrorMemo", "Errors:", false}};
    int column = 0;
    for (const auto &m : memos) {
        QString caption = QString::fromLatin1(m.caption);
        if (m.recent)
            caption += QStringLiteral(" (30 most recent lines)");
        layout->addWidget(new QLabel(caption, this), 7, column);
        *m.memo = Named(new QPlainTextEdit(this), m.name);
        (*m.memo)->setReadOnly(true);
        // The column moves on only after the memo is placed, so the caption in row 7 and its memo
        // in row 8 share a column, from 0 for Messages to 3 for ErrorMemo.
        layout->addWidget(*m.memo, 8, column++);
    }

    connect(Open, &QPushButton::clicked, this, [this] { Link.OpenClick(); });
    connect(Close, &QPushButton::clicked, this, [this] { Link.CloseClick(); });
    // The edit and the check box are read at the moment of the click. The CR choice is passed as a
    // flag and the text goes on unchanged.
    connect(SendCommand, &QPushButton::clicked, this,
            [this] { Link.SendCommandClick(CommandEdit->text(), WithCR->isChecked()); });
    connect(TimyLog, &QPushButton::clicked, this, [this] { Link.TimyLogClick(); });
    connect(Flash, &QPushButton::clicked, this, [this] { Link.FlashClick(FlashFileEdit->text()); });
    connect(Search, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(FlashState, &QPushButton::clicked, this, [this] { Link.FlashStateClick(); });
    connect(ConnectionState, &QPushButton::clicked, this, [this] { Link.ConnectionStateClick(); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // showing the state does not write the selection back to the link.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) { Link.SelectedDevice = index; });
    // With this window as the context object, Qt drops the connection when the window is
    // destroyed, so a later Changed cannot reach deleted widgets.
    connect(&Link, &TimyUsbLink::Changed, this, [this] { ShowState(); });
    ShowState();
}

void TUSBTimyForm::ShowState()
{
    GuardedVoid(Module, 201, [this] {
        {
            // The inner braces end the blocker's life, so the combo box signals again as soon as
            // the list and the selection are set.
            const QSignalBlocker quiet(ComboBox1);
            if (ComboBox1->count() != Link.Devices.size()) {
                ComboBox1->clear();
                ComboBox1->addItems(Link.Devices);
            }
            // Must follow the refill, because clear() drops the selection and addItems then picks
            // the first entry. With two devices and SelectedDevice at 1, the second would
            // otherwise not be shown.
            ComboBox1->setCurrentIndex(Link.SelectedDevice);
        }
        Open->setEnabled(Link.OpenEnabled);
        Close->setEnabled(Link.CloseEnabled);
        SendCommand->setEnabled(Link.SendCommandEnabled);
        Flash->setEnabled(Link.FlashEnabled);
        TimyLog->setText(Link.LogOn ? QStringLiteral("Timy Log ON") : QStringLiteral("Timy Log OFF"));
        ProgressBar1->setVisible(Link.ProgressVisible);
        ProgressBar1->setValue(Link.Progress);
        ShowLines(Messages, Link.Messages);
        ShowLines(RawChunk, Link.RawChunk);
        ShowLines(USBInput, Link.USBInput);
        ShowLines(ErrorMemo, Link.ErrorMemo);
    });
}

void TUSBTimyForm::SearchClick()
{
    GuardedVoid(Module, 202, [this] {
        const QString file = ThePrompts().chooseOpenFile(QStringLiteral("Firmware"), QString(),
                                                         QStringLiteral("Firmware (*.bin)"));
        // An empty file name leaves the edit as it was. A chosen file is only entered here;
        // flashing starts with the Flash button, which reads the edit.
        if (!file.isEmpty())
            FlashFileEdit->setText(file);
    });
}

void TUSBTimyForm::Label8Click()
{
    GuardedVoid(Module, 203, [] { OpenLink(TimerHelpPages().TimyDriverDownload); });
}

// Needs no link: the dialog is one tab of text and links, and its click handlers look up their
// address when used.
TTIMY3GuideForm::TTIMY3GuideForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TIMY3GuideForm"));
    setWindowTitle(QStringLiteral("TIMY3 Quickstart Guide"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1);
    auto *intro = new QWidget(PageControl1);
    auto *text = new QVBoxLayout(intro);
    const auto paragraph = [&](const QString &s) {
        auto *label = new QLabel(s, intro);
        label->setWordWrap(true);
        text->addWidget(label);
    };
    paragraph(QStringLiteral("The pages of the TIMY3 Quickstart Guide, by ALGE-TIMING, are not shown in this version; "
                             "open the guide itself:"));
    auto *guide = LinkLabel(QStringLiteral("click here"), intro);
    guide->setObjectName(QStringLiteral("GuideLink"));
    connect(guide, &QLabel::linkActivated, this,
            [] { GuardedVoid(Module, 204, [] { OpenLink(TimerHelpPages().TimyQuickstartGuide); }); });
    text->addWidget(guide);
    paragraph(QStringLiteral("Please follow this guide exactly if connecting to an ALGE TIMY timer, especially if the "
                             "timer won't communicate with the software."));
    // The guide's driver installers are Windows programs: a Timy on this system needs no driver
    // of ours and none is started from the data folder.
    paragraph(QStringLiteral("The programs the guide refers to (TimyUSBDriver.exe and comf.exe) are Windows programs "
                             "and are not offered here."));
    // Each row pairs a caption with a pointer to a member of the help page table, so one loop can
    // serve all the links. A further link needs only another row.
    const struct {
        const char *caption;
        QString TimerHelpPagesType::*page;
    } links[] = {{"Timing dealer", &TimerHelpPagesType::TimingDealer},
                 {"ALGE-TIMING", &TimerHelpPagesType::TimerMaker},
                 {"ALGE-TIMING FAQ", &TimerHelpPagesType::TimerMakerFAQ}};
    for (const auto &l : links) {
        auto *label = LinkLabel(QString::fromLatin1(l.caption), intro);
        // The member pointer is copied into the lambda because the loop variable and the table are
        // gone by the time of a click. The address itself is read from the table only then.
        connect(label, &QLabel::linkActivated, this,
                [page = l.page] { GuardedVoid(Module, 205, [page] { OpenLink(TimerHelpPages().*page); }); });
        text->addWidget(label);
    }
    // The stretch takes up the spare height, which keeps the paragraphs and links together at the
    // top of the tab.
    text->addStretch(1);
    PageControl1->addTab(intro, QStringLiteral("Introduction"));
    PageControl1->setCurrentIndex(0);
}

} // namespace pistora
