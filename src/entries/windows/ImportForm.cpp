/*
 * Imports competitors from a comma or tab separated file after the user has said how it is laid
 * out and what each column is used for. Once the window is shown, FormShow asks for the file,
 * fills the controls from the global ImportSettings, checks the encoding and builds the column
 * table and preview. Uses picked in FieldDefine are copied to row 1 of Preview, and that row is
 * what StoreImportSettings and the import read. Changing a format option reads the file again.
 * filling_ marks changes made by code, and CloseWanted with Timer1 closes the dialog when the file
 * is of no use.
 */
#include "entries/windows/ImportForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/FileUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/ports/WindowState.h"
#include "core/records/ImportExportSettings.h"
#include "entries/rules/CompetitorImport.h"
#include "entries/rules/DelimitedText.h"
#include "entries/rules/ImportFields.h"
#include "entries/rules/ImportSettingsFile.h"
#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "Import";

const QString ImportFileFilter =
    QStringLiteral("CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|Any File (*.*)|*.*");
// Two heading rows, the column number and its use, plus the rows of file data: 2 + 5 = 7.
// PreviewDataRows has to change along with it.
constexpr int PreviewRows = 7;
constexpr int PreviewDataRows = 5;
// The import reads the uses back from the preview, so a use must fit into this many characters to
// come back whole.
constexpr int MaxShownUse = 99;
// The readers of a use in Preview trim it, so this indent does not get into the settings or the
// import.
const QString UseIndent = QStringLiteral("   ");

// The "Used for:" cells are edited through a drop-down of the column uses only.
class ColumnUseDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->addItems(ImportColumnUses());
        box->setMaxVisibleItems(20);
        // A pick takes effect at once, not when the cell is left.
        connect(box, &QComboBox::activated, this, [this, box] {
            // createEditor is const, while emitting the delegate's signals needs a non-const
            // object.
            auto *self = const_cast<ColumnUseDelegate *>(this);
            // The commit has to come first, because closing the editor discards the box and the
            // picked text with it.
            Q_EMIT self->commitData(box);
            Q_EMIT self->closeEditor(box);
        });
        return box;
    }
    // setCurrentIndex does not emit activated, so loading the cell's text does not commit and
    // close the box. findText gives -1 for a text that is not in the list, and qMax turns that
    // into the first entry.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        box->setCurrentIndex(qMax(0, box->findText(index.data().toString())));
    }
    // Writing to the model makes the table emit itemChanged, which carries the pick on to
    // FieldDefineSetEditText.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

QLabel *WrappedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton *Button(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Sets up the controls without a file: FieldDefine has no rows and Preview no columns until
// DefineImportColumns has counted them. The stored ImportSettings are not applied until FormShow.
TImportForm::TImportForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportForm"));
    setWindowTitle(QStringLiteral("Import"));

    auto *step1 = WrappedLabel(QStringLiteral("Step 1"), "Label3", this);
    auto *step1Text = WrappedLabel(QStringLiteral("Set the items below to define the format of the file. View the "
                                                  "general layout in the preview at the bottom of the screen."),
                                   "Label4", this);
    auto *step2 = WrappedLabel(QStringLiteral("Step 2"), "Label5", this);
    auto *step2Text = WrappedLabel(QStringLiteral("Define what each column in the file is used for by clicking on a "
                                                  "cell in the 'Used for' column and selecting from the dropdown. A "
                                                  "'--' means the column will be ignored"),
                                   "Label6", this);
    QFont bold = step1->font();
    bold.setBold(true);
    step1->setFont(bold);
    step2->setFont(bold);

    SeparatorRadioGroup = new TRadioGroup(QString(), this);
    SeparatorRadioGroup->setObjectName(QStringLiteral("SeparatorRadioGroup"));
    // showSettings selects item 1 for a stored Delimiter of 1, and StoreImportSettings saves the
    // index as it is, so the order of the items must stay.
    SeparatorRadioGroup->SetItems({QStringLiteral("Comma Separated"), QStringLiteral("Tab Separated")});
    SeparatorRadioGroup->SetItemIndex(0);

    auto *linesBox = new QGroupBox(QStringLiteral("Lines to ignore"), this);
    linesBox->setObjectName(QStringLiteral("LinesGroupBox"));
    LinesToIgnore = new QSpinBox(linesBox);
    LinesToIgnore->setObjectName(QStringLiteral("LinesToIgnore"));
    // showSettings limits the stored value to the same 0 to 100; the two ranges belong together.
    LinesToIgnore->setRange(0, 100);
    // Only the arrows change it.
    if (auto *edit = LinesToIgnore->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    auto *linesRow = new QHBoxLayout;
    linesRow->addWidget(new QLabel(QStringLiteral("Ignore the first"), linesBox));
    linesRow->addWidget(LinesToIgnore);
    linesRow->addWidget(new QLabel(QStringLiteral("lines"), linesBox));
    linesRow->addStretch(1);
    auto *linesLayout = new QVBoxLayout(linesBox);
    linesLayout->addLayout(linesRow);
    linesLayout->addWidget(WrappedLabel(
        QStringLiteral("Often there are lines at the top of a file before the data begins. If so use this to "
                       "ignore as many lines as needed. Make sure the first line of real data shows up in the "
                       "preview below"),
        "HintLabel", linesBox));

    DuplicatesRadio = new TRadioGroup(QStringLiteral("How to handle duplicates:"), this);
    DuplicatesRadio->setObjectName(QStringLiteral("DuplicatesRadio"));
    // The index is stored as ImportSettings.Overwrite and compared with ReplaceDuplicates in
    // OKButtonClick, so the order of these texts carries meaning.
    DuplicatesRadio->SetItems({QStringLiteral("Don't overwrite when find a duplicate"),
                               QStringLiteral("Update (only change imported fields)"), QStringLiteral("Replace")});
    DuplicatesRadio->SetItemIndex(0);

    auto *detectBox = new QGroupBox(QStringLiteral("How should duplicates be detected?"), this);
    detectBox->setObjectName(QStringLiteral("DetectGroupBox"));
    DuplicatesByBibRadio = new QRadioButton(QStringLiteral("by Bib"), detectBox);
    DuplicatesByBibRadio->setObjectName(QStringLiteral("DuplicatesByBibRadio"));
    DuplicatesByBibRadio->setChecked(true);
    DuplicatesByNumberRadio = new QRadioButton(QStringLiteral("by USSA or FIS number"), detectBox);
    DuplicatesByNumberRadio->setObjectName(QStringLiteral("DuplicatesByNumberRadio"));
    auto *detectLayout = new QVBoxLayout(detectBox);
    detectLayout->addWidget(DuplicatesByBibRadio);
    detectLayout->addWidget(DuplicatesByNumberRadio);

    UTF8CheckBox = new QCheckBox(QStringLiteral("File is UTF-8 Encoded"), this);
    UTF8CheckBox->setObjectName(QStringLiteral("UTF8CheckBox"));

    FieldDefine = new QTableWidget(0, 2, this);
    FieldDefine->setObjectName(QStringLiteral("FieldDefine"));
    FieldDefine->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Used for:")});
    FieldDefine->verticalHeader()->hide();
    FieldDefine->horizontalHeader()->setStretchLastSection(true);
    FieldDefine->setItemDelegateForColumn(1, new ColumnUseDelegate(FieldDefine));
    // CurrentChanged opens the drop-down as soon as a cell becomes current; the other two triggers
    // open it again on a cell that already is.
    FieldDefine->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::DoubleClicked);
    FieldDefine->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    previewBox->setObjectName(QStringLiteral("PreviewGroupBox"));
    Preview = new QTableWidget(PreviewRows, 0, previewBox);
    Preview->setObjectName(QStringLiteral("Preview"));
    // The table's own headers are hidden because rows 0 and 1 serve as headings.
    Preview->horizontalHeader()->hide();
    Preview->verticalHeader()->hide();
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(Preview);

    LoadButton = Button(QStringLiteral("Load Settings"), "LoadButton", this);
    SaveButton = Button(QStringLiteral("Save Settings"), "SaveButton", this);
    SpeedButton1 = Button(QStringLiteral("Clear All Columns"), "SpeedButton1", this);
    OKButton = Button(QStringLiteral("OK"), "OKButton", this);
    CancelButton = Button(QStringLiteral("Cancel"), "CancelButton", this);
    OKButton->setDefault(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);

    auto *left = new QVBoxLayout;
    left->addWidget(step1);
    left->addWidget(step1Text);
    left->addWidget(SeparatorRadioGroup);
    left->addWidget(linesBox);
    left->addWidget(UTF8CheckBox);
    left->addWidget(DuplicatesRadio);
    left->addWidget(detectBox);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(step2);
    right->addWidget(step2Text);
    right->addWidget(FieldDefine, 1);
    right->addWidget(SpeedButton1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LoadButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(previewBox, 2);
    layout->addLayout(buttons);
    resize(860, 680);

    connect(SeparatorRadioGroup, &TRadioGroup::Click, this, &TImportForm::SeparatorRadioGroupClick);
    // valueChanged is emitted for setValue too, so LinesToIgnoreChange has to tell the user's
    // changes from those of showSettings.
    connect(LinesToIgnore, &QSpinBox::valueChanged, this, &TImportForm::LinesToIgnoreChange);
    connect(UTF8CheckBox, &QCheckBox::clicked, this, &TImportForm::UTF8CheckBoxClick);
    // itemChanged also fires for cells written by code, which filling_ filters out. Table rows
    // count from 0 but file columns from 1, so a pick in row 2 is passed on as column 3.
    connect(FieldDefine, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!filling_ && item->column() == 1)
            FieldDefineSetEditText(item->row() + 1, item->text());
    });
    connect(LoadButton, &QPushButton::clicked, this, &TImportForm::LoadButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TImportForm::SaveButtonClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TImportForm::SpeedButton1Click);
    connect(OKButton, &QPushButton::clicked, this, &TImportForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &TImportForm::Timer1Timer);
}

void TImportForm::showEvent(QShowEvent *event)
{
    // The zero timer fires when control is back in the event loop, after this event was handled.
    // shown_ is tested again inside, because two show events may each have queued a call before
    // the first one ran.
    QDialog::showEvent(event);
    // The file dialog opens once the window stands.
    if (!shown_)
        QTimer::singleShot(0, this, [this] {
            if (!shown_)
                FormShow();
        });
}

// accept and reject both come through here. Stopping the timer keeps a pending closeSoon from
// rejecting a dialog that has already closed.
void TImportForm::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

// Leaves the calling method time to finish: the dialog is rejected from the event loop about 10 ms
// later. CloseWanted is set at once, so showColumnsAndPreview can skip the preview in the
// meantime.
void TImportForm::closeSoon()
{
    CloseWanted = true;
    Timer1->start();
}

void TImportForm::Timer1Timer()
{
    Timer1->stop();
    reject();
}

QChar TImportForm::separator() const
{
    return ImportSeparator(SeparatorRadioGroup->ItemIndex());
}

// Takes the dialog from choosing a file to the finished preview. A dismissed chooser or a locked
// file ends in closeSoon, since there is nothing to set up without a file that can be read.
void TImportForm::FormShow()
{
    // Set before the chooser opens, so another call queued by showEvent does not ask for a second
    // file.
    shown_ = true;
    GuardedVoid(Module, 501, [this] {
        FileName = ThePrompts().chooseOpenFile(QStringLiteral("Import from..."), ImportFolderToOffer(), ImportFileFilter);
        if (FileName.isEmpty()) {
            closeSoon();
            return;
        }
        if (IsFileLocked(FileName)) {
            ThePrompts().warning(FileName + QStringLiteral("\r\rFile is locked by another application!"));
            closeSoon();
            return;
        }
        LastImportFolder = QFileInfo(FileName).absolutePath();
        // Setting the line count would otherwise run the preview before the encoding box is set
        // and the columns are known.
        filling_ = true;
        (ImportSettings.OverwriteMethod != 0 ? DuplicatesByNumberRadio : DuplicatesByBibRadio)->setChecked(true);
        showSettings();
        filling_ = false;
        // Has to come before the columns are counted, because it may switch UTF8CheckBox, and that
        // box decides how the lines are decoded.
        CheckFileEncoding();
        showColumnsAndPreview();
    });
}

// Brings stored values into the range the controls can show: LinesToIgnore 250 becomes 100 and -3
// becomes 0, a Delimiter other than 1 becomes comma, and an Overwrite outside 0 to 2 becomes
// DontOverwrite. Both callers set filling_ around the call.
void TImportForm::showSettings()
{
    SeparatorRadioGroup->SetItemIndex(ImportSettings.Delimiter == 1 ? 1 : 0);
    LinesToIgnore->setValue(qBound(0, ImportSettings.LinesToIgnore, 100));
    DuplicatesRadio->SetItemIndex(ImportSettings.Overwrite >= 0 && ImportSettings.Overwrite <= 2 ? ImportSettings.Overwrite
                                                                                                  : int(DontOverwrite));
    UTF8CheckBox->setChecked(ImportSettings.UTF8);
}

// The columns come first, because the preview rows are cut to NumColumns. CloseWanted means the
// file could not be used; the user has been told, so the file is not read again.
void TImportForm::showColumnsAndPreview()
{
    DefineImportColumns();
    if (!CloseWanted)
        ImportCompetitors(1);
}

// Counts the columns of the file and rebuilds FieldDefine and the two heading rows of Preview to
// match. Uses already in the table win over ImportSettings, so picks survive a change of separator
// or encoding. An unreadable file or one without columns is reported and closes the dialog.
void TImportForm::DefineImportColumns()
{
    GuardedVoid(Module, 502, [this] {
        QStringList lines;
        if (!ReadTextFileLines(FileName, UTF8CheckBox->isChecked(), lines)) {
            ThePrompts().error(QStringLiteral("File Error reading Import File to define columns\r\r") + FileName);
            closeSoon();
            return;
        }
        // The ignored lines are dropped before counting, so title lines above the data have no say
        // in the number of columns.
        NumColumns = CountImportColumns(LinesAfter(lines, LinesToIgnore->value()), separator());
        if (NumColumns == 0) {
            ThePrompts().error(QStringLiteral("File is empty or doesn't contain any data"));
            closeSoon();
            return;
        }
        // The former value is put back at the end instead of false, so a caller that is itself
        // filling stays protected.
        const bool wasFilling = filling_;
        filling_ = true;
        // Read before setRowCount, because the rows it adds have no items yet and must take their
        // use from the settings.
        const int existing = FieldDefine->rowCount();
        FieldDefine->setRowCount(NumColumns);
        Preview->setColumnCount(NumColumns);
        // With 3 rows in the table, 4 stored uses and 5 columns in the file, columns 1 to 3 keep
        // the use shown, column 4 takes ColumnUse[3] and column 5 gets IgnoredColumnUse.
        for (int n = 1; n <= NumColumns; ++n) {
            QString use;
            if (n <= existing && FieldDefine->item(n - 1, 1))
                use = FieldDefine->item(n - 1, 1)->text();
            else
                use = n <= ImportSettings.ColumnUse.size() ? ImportSettings.ColumnUse[n - 1] : IgnoredColumnUse;
            auto *key = new QTableWidgetItem(QStringLiteral("Column %1").arg(n));
            // Enabled but not editable, so no drop-down opens on the column's name.
            key->setFlags(Qt::ItemIsEnabled);
            FieldDefine->setItem(n - 1, 0, key);
            FieldDefine->setItem(n - 1, 1, new QTableWidgetItem(use));
            setPreviewCell(n - 1, 0, QStringLiteral("  Column %1").arg(n));
            setPreviewCell(n - 1, 1, UseIndent + use.left(MaxShownUse));
        }
        filling_ = wasFilling;
    });
}

// Creates the cell on first use and afterwards changes only its text, so the bold font and shading
// of rows 0 and 1 are set once. Both indexes count from 0, with the column first, the reverse of
// QTableWidget's order.
void TImportForm::setPreviewCell(int col, int row, const QString &text)
{
    QTableWidgetItem *item = Preview->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (row < 2) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setBackground(Preview->palette().button());
        }
        Preview->setItem(row, col, item);
    }
    item->setText(text);
}

// A cell that was not created yet reads as empty text.
QString TImportForm::Cells(int col, int row) const
{
    const QTableWidgetItem *item = Preview->item(row, col);
    return item ? item->text() : QString();
}

// Takes the column number from 1, as the user sees it, and gives empty text when the table has no
// such row.
QString TImportForm::ColumnUseOf(int n) const
{
    const QTableWidgetItem *item = FieldDefine->item(n - 1, 1);
    return item ? item->text() : QString();
}

// Brings the table and the preview to the same use for file column n, counted from 1. Column
// numbers outside 1 to NumColumns and an empty use are ignored.
void TImportForm::FieldDefineSetEditText(int n, const QString &use)
{
    GuardedVoid(Module, 503, [&] {
        if (n < 1 || n > NumColumns || use.isEmpty())
            return;
        // After a pick in the drop-down the cell already holds the text and this is skipped. It
        // matters for direct calls, where filling_ keeps setText from calling back into this
        // method through itemChanged.
        if (QTableWidgetItem *item = FieldDefine->item(n - 1, 1); item && item->text() != use) {
            const bool wasFilling = filling_;
            filling_ = true;
            item->setText(use);
            filling_ = wasFilling;
        }
        // The preview text carries the indent, so it is trimmed before comparing. This copy makes
        // the pick count, as the import takes its uses from here.
        if (use != TrimWhiteSpace(Cells(n - 1, 1)))
            setPreviewCell(n - 1, 1, UseIndent + use.left(MaxShownUse));
    });
}

// Mode 1 fills the data rows of the preview and changes no competitors; any other mode runs the
// import with the dialog's choices. The preview returns true even when the file cannot be read and
// then stays blank, while the import returns the result of RunCompetitorImport.
bool TImportForm::ImportCompetitors(int mode)
{
    return Guarded(Module, 504, true, [&] {
        if (mode == 1) {
            // The old rows are blanked first, because the file may now give fewer than five rows
            // and the rest would keep stale text.
            for (int row = 2; row < PreviewRows; ++row)
                for (int col = 0; col < Preview->columnCount(); ++col)
                    setPreviewCell(col, row, QString());
            QStringList lines;
            if (!ReadTextFileLines(FileName, UTF8CheckBox->isChecked(), lines))
                return true;
            const QList<QStringList> rows =
                ImportPreviewRows(LinesAfter(lines, LinesToIgnore->value()), separator(), NumColumns, PreviewDataRows);
            // The first data row goes below the two headings, so rows 0 to 4 of the result land in
            // table rows 2 to 6. Each result row must hold at least NumColumns entries.
            for (int r = 0; r < rows.size(); ++r)
                for (int col = 0; col < NumColumns; ++col)
                    setPreviewCell(col, r + 2, rows[r][col]);
            return true;
        }
        ImportRunOptions options;
        options.FileName = FileName;
        options.UTF8 = UTF8CheckBox->isChecked();
        options.Separator = separator();
        options.LinesToIgnore = LinesToIgnore->value();
        options.ByNumber = DuplicatesByNumberRadio->isChecked();
        options.Overwrite = DuplicatesRadio->ItemIndex();
        // The uses come from row 1 of the preview, not from FieldDefine, and trimming removes the
        // indent. Their position in the list is the position of the column in the file.
        for (int col = 0; col < NumColumns; ++col)
            options.ColumnUse << TrimWhiteSpace(Cells(col, 1));
        const WindowStateType &state = WindowState();
        options.Forms = ForerunnerFormsWhile(state.SingleCourseShowing, state.SingleCourseRun);
        options.KnownUSCSANumber = KnownUSCSANumber;
        return RunCompetitorImport(options);
    });
}

// Copies all choices into the global ImportSettings before SaveDefaults runs. The uses are taken
// from the preview row, the same source the import uses, so the stored settings and the import
// agree.
void TImportForm::StoreImportSettings()
{
    GuardedVoid(Module, 505, [this] {
        ImportSettings.Delimiter = SeparatorRadioGroup->ItemIndex();
        ImportSettings.LinesToIgnore = LinesToIgnore->value();
        ImportSettings.OverwriteMethod = DuplicatesByBibRadio->isChecked() ? 0 : 1;
        ImportSettings.Overwrite = DuplicatesRadio->ItemIndex();
        QStringList uses;
        for (int col = 0; col < FieldDefine->rowCount(); ++col)
            uses << TrimWhiteSpace(Cells(col, 1));
        ImportSettings.ColumnUse = uses;
        ImportSettings.UTF8 = UTF8CheckBox->isChecked();
        SaveDefaults();
    });
}

// Declining the question for Replace leaves the dialog open with nothing stored. The settings are
// stored before the import runs, so they are kept even when it fails; the dialog then stays open
// for another try.
void TImportForm::OKButtonClick()
{
    GuardedVoid(Module, 506, [this] {
        if (DuplicatesRadio->ItemIndex() == ReplaceDuplicates && !ConfirmReplaceImport())
            return;
        StoreImportSettings();
        if (ImportCompetitors(2))
            accept();
    });
}

// Storing comes first because the file is written from ImportSettings. The choices thus become the
// program's defaults too, even when the user then names no file.
void TImportForm::SaveButtonClick()
{
    GuardedVoid(Module, 507, [this] {
        StoreImportSettings();
        EnsureImportSettingsFolder();
        SaveSettingsFileAs(QStringLiteral("Save Import Settings"), ImportSettingsFolder(), ImportSettingsFilter,
                           ImportSettingsExtension, QStringLiteral("ImportOptions"), ImportSettingsElements(ImportSettings),
                           QStringLiteral("Unable to Save Import Settings File"));
    });
}

// Replaces ImportSettings by the loaded ones and reads the import file again with them. Without
// lines from the chooser the dialog stays as it was.
void TImportForm::LoadButtonClick()
{
    GuardedVoid(Module, 508, [this] {
        EnsureImportSettingsFolder();
        QStringList lines;
        if (!ChooseSettingsFileLines(QStringLiteral("Open Import Settings"), ImportSettingsFolder(), ImportSettingsFilter,
                                     lines))
            return;
        ImportSettings = ImportSettingsFromLines(lines);
        filling_ = true;
        showSettings();
        // Empties the table so that DefineImportColumns finds no existing rows and takes the uses
        // from the loaded settings. Otherwise the earlier picks would win.
        FieldDefine->setRowCount(0);
        filling_ = false;
        CheckFileEncoding();
        showColumnsAndPreview();
    });
}

// Marks all columns as ignored. filling_ keeps each cell from being handled on its own;
// DefineImportColumns then finds the new uses in the table and copies them to the preview in one
// go. The data rows stay, as the file's format has not changed.
void TImportForm::SpeedButton1Click()
{
    GuardedVoid(Module, 509, [this] {
        filling_ = true;
        for (int row = 0; row < FieldDefine->rowCount(); ++row)
            if (QTableWidgetItem *item = FieldDefine->item(row, 1))
                item->setText(IgnoredColumnUse);
        filling_ = false;
        DefineImportColumns();
    });
}

// A different separator can change the number of columns, so the columns are counted again and not
// just the preview refreshed.
void TImportForm::SeparatorRadioGroupClick()
{
    if (!filling_)
        showColumnsAndPreview();
}

// The encoding is checked first, because the answer may switch the box back, and the file is then
// read with the final setting.
void TImportForm::UTF8CheckBoxClick()
{
    CheckFileEncoding();
    SeparatorRadioGroupClick();
}

// Tests the whole file against the encoding the box claims. If that fails but the other one fits,
// the user is offered the switch; if neither fits, there is only a warning and the box stays. For
// example, with the box ticked and a file that reads as text only without UTF-8, answering Yes
// clears the box.
void TImportForm::CheckFileEncoding()
{
    GuardedVoid(Module, 510, [this] {
        QByteArray bytes;
        // A file that cannot be read is reported by the column count that follows.
        if (FileName.isEmpty() || !ReadWholeFile(FileName, &bytes))
            return;
        const bool utf8 = UTF8CheckBox->isChecked();
        if (IsTextInEncoding(bytes, utf8))
            return;
        if (!IsTextInEncoding(bytes, !utf8)) {
            ThePrompts().warning(WrongEncodingText(FileName, utf8, false));
            return;
        }
        if (!ThePrompts().confirmYesNo(WrongEncodingText(FileName, utf8, true), PromptButton::Yes))
            return;
        const bool wasFilling = filling_;
        // The callers read the columns and the preview themselves afterwards, so the switch made
        // here must not start another round.
        filling_ = true;
        UTF8CheckBox->setChecked(!utf8);
        filling_ = wasFilling;
    });
}

// Refreshes the data rows only and keeps the columns and their uses. Before FormShow has run there
// is no file to read, hence the test of shown_.
void TImportForm::LinesToIgnoreChange()
{
    if (!filling_ && shown_)
        ImportCompetitors(1);
}

} // namespace pistora
