/*
 * Lets the user pick fields, their order, the delimiter, quoting and the time format for a range
 * of competitors, and writes them to a text file. FormShow fills the controls from the global
 * ExportSettings, and from then on the controls lead: Layout turns them into what the preview and
 * the file are built from, while dialogSettings turns them into settings. Moving a field or
 * changing a format option refreshes the preview. Load, Clear and Button2 go the other way round,
 * replacing ExportSettings and running FormShow to rebuild everything. OKButtonClick stores the
 * choices as defaults only after the file was written.
 */
#include "entries/windows/ExportForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/FileUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/records/ImportExportSettings.h"
#include "entries/rules/ExportSettingsFile.h"
#include "entries/rules/ImportSettingsFile.h"
#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

// GuardedVoid gets this name together with a number that differs for each guarded method here.
const char *const Module = "Export";

// Captions and patterns alternate, separated by bars. OKButtonClick adds .csv to a name without a
// suffix, so the CSV entry has to stay first for the two to agree.
const QString ExportFileFilter = QStringLiteral("CSV File (*.csv)|*.csv|Any File (*.*)|*.*");

// The parent owns the button, so callers keep a plain pointer and do not delete it. An empty hint
// leaves the button without a tooltip.
QPushButton *Button(const QString &caption, const char *name, QWidget *parent, const QString &hint = QString())
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QCheckBox *Check(const QString &caption, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Single selection fits the move buttons, which act on currentRow alone.
QListWidget *List(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

// Builds and connects the controls but leaves both lists and the preview empty, because Start,
// Fini and ExportSettings are not read until the dialog is shown.
TExportForm::TExportForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Competitors"));

    Label1 = new QLabel(QStringLiteral("This Export will write the competitors to a text file, 1 line per person"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    NumberLabel = new QLabel(this);
    NumberLabel->setObjectName(QStringLiteral("NumberLabel"));
    QFont bold = NumberLabel->font();
    bold.setBold(true);
    NumberLabel->setFont(bold);

    Available = List("Available", this);
    ToExport = List("ToExport", this);
    Right1Button = Button(QStringLiteral(">"), "Right1Button", this,
                          QStringLiteral("Copy the highlighted field to the Export column"));
    RightAllButton = Button(QStringLiteral(">>"), "RightAllButton", this, QStringLiteral("Copy all to Export column"));
    Left1Button = Button(QStringLiteral("<"), "Left1Button", this,
                         QStringLiteral("Remove the highlighted field from the Export column"));
    LeftAllButton = Button(QStringLiteral("<<"), "LeftAllButton", this, QStringLiteral("Remove all from Export column"));
    UpButton = Button(QStringLiteral("Up"), "UpButton", this);
    DownButton = Button(QStringLiteral("Down"), "DownButton", this);
    auto *orderNote = new QLabel(QStringLiteral("To change the order of the fields \nbeing exported click on the field \n"
                                                "name and use the up/down \nbuttons to move."),
                                 this);
    orderNote->setObjectName(QStringLiteral("Label4"));

    DelimiterRadio = new TRadioGroup(QStringLiteral("Delimiter"), this);
    DelimiterRadio->setObjectName(QStringLiteral("DelimiterRadio"));
    // The position of an item is also its stored value: dialogSettings writes 1 for Tab and 0 for
    // anything else, so the order must not change.
    DelimiterRadio->SetItems({QStringLiteral("Comma"), QStringLiteral("Tab")});
    DelimiterRadio->SetItemIndex(0);
    TextQuoted = Check(QStringLiteral("Text fields quoted"), "TextQuoted", this);
    HeaderLine = Check(QStringLiteral("Include a header line"), "HeaderLine", this);
    UTF8CheckBox = Check(QStringLiteral("Encode file in UTF-8"), "UTF8CheckBox", this);
    // A box without an edit part: only the four formats can be chosen.
    TimeFormatCombo = PlaceListCombo(this, "TimeFormatCombo", 0, 0, 220,
                                     {QStringLiteral("h:mm:ss.hh   (default)"), QStringLiteral("h:mm:ss.t     (to 1/10)"),
                                      QStringLiteral("h:mm:ss"), QStringLiteral("sss.hh         (number format)")});
    LoadButton = Button(QStringLiteral("Load Settings"), "LoadButton", this);
    SaveButton = Button(QStringLiteral("Save Settings"), "SaveButton", this);
    ClearButton = Button(QStringLiteral("Clear"), "ClearButton", this);
    Button2 = Button(QStringLiteral("set to Export System B Times"), "Button2", this);

    PreviewBox = new QGroupBox(QStringLiteral("Preview"), this);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    PreviewMemo = new QPlainTextEdit(PreviewBox);
    PreviewMemo->setObjectName(QStringLiteral("PreviewMemo"));
    PreviewMemo->setReadOnly(true);
    // Without wrapping, a long exported line stays on one row, and the fixed-width font below
    // keeps characters in step from row to row.
    PreviewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    PreviewMemo->setFont(fixed);
    auto *previewLayout = new QVBoxLayout(PreviewBox);
    previewLayout->addWidget(PreviewMemo);

    OKButton = Button(QStringLiteral("OK"), "OKButton", this);
    CancelButton = Button(QStringLiteral("Cancel"), "CancelButton", this);
    // Enter presses OK unless another button has the focus.
    OKButton->setDefault(true);

    auto *availableColumn = new QVBoxLayout;
    availableColumn->addWidget(new QLabel(QStringLiteral("Available Fields"), this));
    availableColumn->addWidget(Available);
    auto *moveColumn = new QVBoxLayout;
    moveColumn->addStretch(1);
    for (QPushButton *b : {Right1Button, RightAllButton, Left1Button, LeftAllButton})
        moveColumn->addWidget(b);
    moveColumn->addStretch(1);
    auto *exportColumn = new QVBoxLayout;
    exportColumn->addWidget(new QLabel(QStringLiteral("Fields to Export"), this));
    exportColumn->addWidget(ToExport);
    auto *orderColumn = new QVBoxLayout;
    orderColumn->addStretch(1);
    orderColumn->addWidget(UpButton);
    orderColumn->addWidget(DownButton);
    orderColumn->addWidget(orderNote);
    orderColumn->addStretch(1);
    auto *options = new QVBoxLayout;
    options->addWidget(DelimiterRadio);
    options->addWidget(TextQuoted);
    options->addWidget(HeaderLine);
    options->addWidget(UTF8CheckBox);
    options->addWidget(new QLabel(QStringLiteral("Format of Times:"), this));
    options->addWidget(TimeFormatCombo);
    options->addSpacing(8);
    for (QPushButton *b : {LoadButton, SaveButton, ClearButton, Button2})
        options->addWidget(b);
    options->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(availableColumn, 2);
    lists->addLayout(moveColumn);
    lists->addLayout(exportColumn, 2);
    lists->addLayout(orderColumn);
    lists->addLayout(options, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(NumberLabel);
    layout->addLayout(lists, 3);
    layout->addWidget(PreviewBox, 1);
    layout->addLayout(buttons);
    resize(900, 640);

    connect(Right1Button, &QPushButton::clicked, this, &TExportForm::Right1ButtonClick);
    connect(RightAllButton, &QPushButton::clicked, this, &TExportForm::RightAllButtonClick);
    connect(Left1Button, &QPushButton::clicked, this, &TExportForm::Left1ButtonClick);
    connect(LeftAllButton, &QPushButton::clicked, this, &TExportForm::LeftAllButtonClick);
    connect(UpButton, &QPushButton::clicked, this, &TExportForm::UpButtonClick);
    connect(DownButton, &QPushButton::clicked, this, &TExportForm::DownButtonClick);
    // UTF8CheckBox has no handler here: the encoding decides the bytes of the file and is no part
    // of the Layout the preview is built from.
    connect(DelimiterRadio, &TRadioGroup::Click, this, &TExportForm::DelimiterRadioClick);
    // setChecked does not emit clicked, so filling the check boxes in FormShow does not reach the
    // handler.
    connect(TextQuoted, &QCheckBox::clicked, this, &TExportForm::DelimiterRadioClick);
    connect(HeaderLine, &QCheckBox::clicked, this, &TExportForm::DelimiterRadioClick);
    // currentIndexChanged is emitted for setCurrentIndex too, which is why TimeFormatComboChange
    // has to look at filling_.
    connect(TimeFormatCombo, &QComboBox::currentIndexChanged, this, &TExportForm::TimeFormatComboChange);
    connect(LoadButton, &QPushButton::clicked, this, &TExportForm::LoadButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TExportForm::SaveButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TExportForm::ClearButtonClick);
    connect(Button2, &QPushButton::clicked, this, &TExportForm::Button2Click);
    connect(OKButton, &QPushButton::clicked, this, &TExportForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. Running FormShow for them would refill the controls from ExportSettings and lose
// choices that are not stored yet.
void TExportForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

QStringList TExportForm::Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Cuts the range to the positions that exist. With Start 5, Fini 20 and 12 competitors the last
// position is 12, giving 12 - 5 + 1 = 8. The initial Start 1 and Fini 0 give 0, and a range wholly
// past the end is held at 0 instead of going negative.
int TExportForm::competitorCount() const
{
    const int last = qMin(Fini, CurrentHalf().NumberComps);
    return qMax(0, last - qMax(Start, 1) + 1);
}

// Overwrites whatever the controls held. A caller that wants the user's current choices to count
// must first bring them into ExportSettings, as ClearButtonClick and Button2Click do by starting
// from dialogSettings.
void TExportForm::FormShow()
{
    GuardedVoid(Module, 301, [this] {
        const int n = competitorCount();
        NumberLabel->setText(QString::number(n) + Plural(QStringLiteral(" Competitor"), n) + QStringLiteral(" to Export"));
        setWindowTitle(QStringLiteral("Export ") + QString::number(n) + Plural(QStringLiteral(" Competitor"), n));
        // Holds back the change handlers while the controls are set one after another. Otherwise
        // the preview would be built from a half-filled dialog; it is built once at the end
        // instead.
        filling_ = true;
        DelimiterRadio->SetItemIndex(ExportSettings.Delimiter == 1 ? 1 : 0);
        TextQuoted->setChecked(ExportSettings.QuotedTextFields);
        HeaderLine->setChecked(ExportSettings.IncludeHeaderLine);
        // A format from ExportTimeFormats upwards has no entry in the combo. It is reset in
        // ExportSettings itself, not just on the control, so the next FormShow does not warn about
        // it again.
        if (ExportSettings.TimeFormat >= ExportTimeFormats) {
            ThePrompts().warning(QStringLiteral("The time format ") + QString::number(ExportSettings.TimeFormat) +
                                 QStringLiteral(" of the export settings is not known\r\r"
                                                "Times will be exported as h:mm:ss.hh"));
            ExportSettings.TimeFormat = 0;
        }
        // A negative format passes the check above and becomes the first entry without a warning.
        TimeFormatCombo->setCurrentIndex(qMax(0, ExportSettings.TimeFormat));
        UTF8CheckBox->setChecked(ExportSettings.ExportUTF8);
        filling_ = false;
        // The order matters: the saved columns are taken out of the full field list, and the
        // preview reads the finished ToExport list.
        ExportFieldNames();
        ShowSavedExportColumns();
        RefreshExportPreview();
    });
}

// Empties both lists before offering the full set of fields again. The pistora:: prefix is needed
// because this method hides the free function of the same name.
void TExportForm::ExportFieldNames()
{
    Available->clear();
    ToExport->clear();
    Available->addItems(pistora::ExportFieldNames());
}

// Walks the saved names in their stored order, which becomes the order of the exported columns.
// Available must hold the full field list by then. A name not found there, such as one saved
// twice, is still added to ToExport, so no saved column is dropped here.
void TExportForm::ShowSavedExportColumns()
{
    GuardedVoid(Module, 302, [this] {
        for (const QString &name : ExportSettings.ExportColumn) {
            const QList<QListWidgetItem *> found = Available->findItems(name, Qt::MatchExactly);
            // takeItem gives up the list's ownership of the row, so it has to be deleted here.
            if (!found.isEmpty())
                delete Available->takeItem(Available->row(found.first()));
            ToExport->addItem(name);
        }
    });
}

// Builds a new ExportType from the controls and leaves the global ExportSettings alone, so it can
// feed a settings file or serve as the starting point for other settings.
ExportType TExportForm::dialogSettings() const
{
    ExportType settings;
    settings.Delimiter = DelimiterRadio->ItemIndex() == 1 ? 1 : 0;
    settings.QuotedTextFields = TextQuoted->isChecked();
    settings.IncludeHeaderLine = HeaderLine->isChecked();
    // currentIndex is -1 when nothing is selected; that counts as the first format.
    settings.TimeFormat = qMax(0, TimeFormatCombo->currentIndex());
    for (const QString &item : Items(ToExport))
        settings.ExportColumn << TrimWhiteSpace(item);
    settings.ExportUTF8 = UTF8CheckBox->isChecked();
    return settings;
}

// The assignment comes before SaveDefaults so that the defaults are saved with the new choices in
// place.
void TExportForm::StoreExportSettings()
{
    GuardedVoid(Module, 303, [this] {
        ExportSettings = dialogSettings();
        SaveDefaults();
    });
}

// Reads the controls afresh on each call, so the preview and the file follow the same choices.
// Unlike dialogSettings it passes the field names untrimmed and adds the range. RankingsByHeat
// comes from the window state, as no control here sets it.
ExportLayout TExportForm::Layout() const
{
    ExportLayout layout;
    layout.Separator = ExportSeparator(DelimiterRadio->ItemIndex());
    layout.Quoted = TextQuoted->isChecked();
    layout.Header = HeaderLine->isChecked();
    layout.TimeFormat = qMax(0, TimeFormatCombo->currentIndex());
    layout.Columns = Items(ToExport);
    layout.Start = Start;
    layout.Fini = Fini;
    layout.RankingsByHeat = WindowState().RankingsByHeat;
    return layout;
}

// Builds a whole Layout for a single line. RefreshExportPreview and OKButtonClick take one Layout
// for all their lines instead.
QString TExportForm::ExportCompetitorLine(int position) const
{
    return pistora::ExportCompetitorLine(Layout(), position);
}

QString TExportForm::BuildExportHeaderLine() const
{
    return pistora::BuildExportHeaderLine(Layout());
}

void TExportForm::RefreshExportPreview()
{
    GuardedVoid(Module, 304, [this] {
        const ExportLayout layout = Layout();
        PreviewBox->setTitle(layout.Separator == u'\t'
                                 ? QStringLiteral("Preview (columns with tabs may not line up in preview)")
                                 : QStringLiteral("Preview"));
        PreviewMemo->setPlainText(ExportPreviewLines(layout).join(u'\n'));
    });
}

// Asks for the target, settles overwriting, builds the bytes, writes them and stores the settings,
// in that order. The early exits also call accept, so the dialog closes when the chooser is
// dismissed, an overwrite is declined or the write fails. On those paths StoreExportSettings is
// not reached and the saved defaults stay as they were.
void TExportForm::OKButtonClick()
{
    GuardedVoid(Module, 305, [this] {
        QString name =
            ThePrompts().chooseSaveFile(QStringLiteral("Export to . . ."), ExportFolderToOffer(), ExportFileFilter, QString());
        if (TrimWhiteSpace(name).isEmpty()) {
            accept();
            return;
        }
        // A name without an extension gets the one of the first filter.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".csv");
        // Taken after the extension was added, so the checks below look at the file that will be
        // written: results becomes results.csv, while results.txt keeps its suffix.
        const QFileInfo target(name);
        if (target.exists()) {
            if (!ThePrompts().confirmYesNo(name + QStringLiteral(" already exists\r\rDo you want to overwrite this file ?"))) {
                accept();
                return;
            }
            // Overwriting a file kept read-only is a second decision, never a silent one.
            // The owner's write bit is the file's read-only mark, also for a user who may write
            // regardless.
            if (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner)) {
                if (!ThePrompts().confirmYesNo(name + QStringLiteral(" is read-only\r\rDo you want to overwrite it anyway ?"))) {
                    accept();
                    return;
                }
                // A file that cannot be made writable ends the export before any bytes are built.
                if (!EnsureFileWritable(name)) {
                    accept();
                    return;
                }
            }
        }
        // Set once the overwrite questions are settled but before the write, so the chosen folder
        // is remembered even when writing fails.
        LastExportFolder = target.absolutePath();
        const ExportLayout layout = Layout();
        QByteArray bytes;
        QString error;
        // The content is complete in memory before the file is touched. If ExportFileBytes fails,
        // the || skips WriteFileSafely and an existing file keeps its content.
        if (!ExportFileBytes(layout, UTF8CheckBox->isChecked(), bytes) || !WriteFileSafely(name, bytes, &error)) {
            ThePrompts().error(QStringLiteral("File Error writing to Export File\r\r") + name);
            accept();
            return;
        }
        // Counts the competitors of the range and not the lines, so a header line does not raise
        // the number.
        const int n = competitorCount();
        ThePrompts().information(QString::number(n) + Plural(QStringLiteral(" competitor"), n) +
                                 QStringLiteral(" written to:\r\r") + name);
        StoreExportSettings();
        accept();
    });
}

// Saves what the controls show now, including changes not yet in ExportSettings, and leaves the
// global settings as they are.
void TExportForm::SaveButtonClick()
{
    GuardedVoid(Module, 306, [this] {
        EnsureExportSettingsFolder();
        SaveSettingsFileAs(QStringLiteral("Save Export Settings"), ExportSettingsFolder(), ExportSettingsFilter,
                           ExportSettingsExtension, ExportRoot, ExportSettingsElements(dialogSettings()),
                           QStringLiteral("Unable to Save Export Settings File"));
    });
}

// Without lines from the chooser nothing changes. Otherwise the loaded settings replace
// ExportSettings at once, not only on OK, because FormShow takes its values from there.
void TExportForm::LoadButtonClick()
{
    GuardedVoid(Module, 307, [this] {
        EnsureExportSettingsFolder();
        QStringList lines;
        if (!ChooseSettingsFileLines(QStringLiteral("Open Export Settings"), ExportSettingsFolder(), ExportSettingsFilter,
                                     lines))
            return;
        ExportSettings = ExportSettingsFromLines(lines);
        FormShow();
    });
}

// The cleared settings are derived from the controls and not from the older ExportSettings, so
// options changed since the last FormShow are what it starts from.
void TExportForm::ClearButtonClick()
{
    GuardedVoid(Module, 308, [this] {
        if (!ThePrompts().confirmOkCancel(QStringLiteral("This will clear 'Fields to Export' and set the\r"
                                                         "'Available Fields' back to their default order.\r\rContinue?")))
            return;
        ExportSettings = ClearedExportSettings(dialogSettings());
        FormShow();
    });
}

// Starts from the controls like ClearButtonClick, but asks no question first.
void TExportForm::Button2Click()
{
    GuardedVoid(Module, 309, [this] {
        ExportSettings = SystemBExportSettings(dialogSettings());
        FormShow();
    });
}

// Appends the text to the target and deletes the source row, so a field is in one list or the
// other. A row of -1, which currentRow gives when nothing is current, is ignored. The preview is
// left to the caller, so that moving many fields refreshes it once.
void TExportForm::moveItem(QListWidget *from, QListWidget *to, int row)
{
    if (row < 0 || row >= from->count())
        return;
    to->addItem(from->item(row)->text());
    delete from->takeItem(row);
    // Keeps the highlight in place so that repeated clicks move one field after another. Taking
    // row 2 out of three rows leaves two, and qMin(2, 1) highlights the new last row.
    if (from->count() > 0)
        from->setCurrentRow(qMin(row, from->count() - 1));
}

void TExportForm::Right1ButtonClick()
{
    moveItem(Available, ToExport, Available->currentRow());
    RefreshExportPreview();
}

// Taking row 0 each time keeps the order of the fields, and the loop ends because each move
// shortens the list by one.
void TExportForm::RightAllButtonClick()
{
    while (Available->count() > 0)
        moveItem(Available, ToExport, 0);
    RefreshExportPreview();
}

// A field that is taken back goes to the end of Available, not to its former place.
void TExportForm::Left1ButtonClick()
{
    moveItem(ToExport, Available, ToExport->currentRow());
    RefreshExportPreview();
}

void TExportForm::LeftAllButtonClick()
{
    while (ToExport->count() > 0)
        moveItem(ToExport, Available, 0);
    RefreshExportPreview();
}

// Moves the current field by one place, with offset -1 for up and 1 for down. Nothing happens
// without a current row or at the end of the list the field would leave.
void TExportForm::swapWithNeighbour(int offset)
{
    const int row = ToExport->currentRow();
    const int other = row + offset;
    if (row < 0 || other < 0 || other >= ToExport->count())
        return;
    // The target index holds in both directions although the list is one shorter in between. With
    // A, B, C and B moved down, taking row 1 leaves A, C, and inserting at 2 gives A, C, B.
    QListWidgetItem *item = ToExport->takeItem(row);
    ToExport->insertItem(other, item);
    // The highlight follows the field, so further clicks keep moving the same one.
    ToExport->setCurrentRow(other);
    RefreshExportPreview();
}

void TExportForm::UpButtonClick()
{
    swapWithNeighbour(-1);
}

void TExportForm::DownButtonClick()
{
    swapWithNeighbour(1);
}

// Shared by the delimiter, the quoting box and the header box, since each of them changes the text
// of the preview.
void TExportForm::DelimiterRadioClick()
{
    if (!filling_)
        RefreshExportPreview();
}

void TExportForm::TimeFormatComboChange()
{
    if (!filling_)
        RefreshExportPreview();
}

} // namespace pistora
