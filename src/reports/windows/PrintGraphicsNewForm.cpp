/*
 * Collects the options for a graphic report, then builds that report, uploads it if asked and
 * previews it. Showing the form fills its widgets from the race header, the report title and the
 * saved condensed settings; from then on the widgets hold the choices, and Choices() reads them
 * back as one value. Generate copies the logos into the header, saves the race and closes the form
 * through done(), which can refuse. GenerateReport reads the widgets again and works on the shared
 * GraphicReport(), so the title and CondensedNum have to be set before the form is shown. The
 * setters at the end pass layout calls on to that same shared report.
 */
#include "reports/windows/PrintGraphicsNewForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/records/ReportSettings.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/RefereeReport.h"
#include "reports/windows/GraphicReportPreviewForm.h"
#include "reports/windows/GraphicReportUpload.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

// These tables count from 0 while logos count from 1, so logo 1 takes entry 0. The widget arrays
// of the form are indexed by the logo number itself.
const char *const LogoCaptions[GraphicLogoCount] = {"Top (640 x 80)", "Bottom Center (200 x 30)", "Bottom Right (200 x 30)"};
const char *const LoadCaptions[GraphicLogoCount] = {"Load Top Graphic", "Load Bottom Center Graphic",
                                                    "Load Bottom Right Graphic"};
// In field order: the box for field f takes caption f - 1, so "Start #" belongs to field 1 and
// "Seed Points" to field 8. Reordering the captions alone would label the boxes wrongly, because
// ticks are stored by field number.
const char *const CondensedCaptions[CondensedFieldCount] = {
    "Start #", "Year of Birth", "Club", "Nation", "Class", "1st Run Result", "1st Run Result with Rank (counts as 2)",
    "Seed Points"};

// The picture formats the program can print.
const QString GraphicFileFilter =
    QStringLiteral("Graphics (*.png *.jpg *.jpeg *.bmp *.ico)|*.png;*.jpg;*.jpeg;*.bmp;*.ico");

// Returns a reference into the header, so the same helper serves for reading and for assigning. A
// number other than 1 or 2 gives the third logo; callers keep to 1..GraphicLogoCount.
QString &graphicName(HeaderDataType &header, int logo)
{
    return logo == 1 ? header.Graphic1Name : logo == 2 ? header.Graphic2Name : header.Graphic3Name;
}

bool &graphicChecked(HeaderDataType &header, int logo)
{
    return logo == 1 ? header.Graphic1Checked : logo == 2 ? header.Graphic2Checked : header.Graphic3Checked;
}

// Compares canonical paths, so links, ".." parts and relative spellings of one folder count as the
// same. Qt gives an empty canonical path for a folder that does not exist; the emptiness test
// keeps two missing folders from comparing equal.
bool sameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// Clears a flag on every way out of the scope.
class FlagScope {
public:
    // Holds a reference, so the flag must outlive the scope. The destructor sets false rather than
    // the earlier value, so scopes on one flag must not be nested: the inner one would clear it
    // for the outer.
    explicit FlagScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }

private:
    bool &flag_;
};

} // namespace

const QString TPrintGraphicsNewForm::GraphicMissingText = QStringLiteral(
    "Either a graphic has not been selected or the file can't be found!\r\rPlease use the Load button to load a graphic file");

const QString TPrintGraphicsNewForm::TooManyFieldsText =
    QStringLiteral("Too many fields selected for this condensed report!\r\rPlease correct before continuing");

const QString TPrintGraphicsNewForm::AboutGraphicsText = QStringLiteral(
    "There are 4 graphics locations on a report. Three are user\rselectable and the fourth is preset to Quorvel's "
    "logo.\r\rThe user selectable logos may be any of the following\rgraphics formats: .bmp  .jpg  .png  .ico  .wmf  "
    ".emf\r\rThey are as follows:\r\rAcross the top  - 640 x 80 pixels\rBottom Left     - preset to Quorvel\rBottom "
    "Center   - 200 x 30 pixels\rBottom Right    - 200 x 30 pixels\r\rThe ideal size for the graphic is shown on the "
    "selection form.\rUsing a graphic smaller will simply result in not all the space\rbeing utilized. A larger graphic "
    "will automatically be shrunk\rproportionally. Graphics will not be distorted when being made\rto fit the "
    "space.\r\rAny graphic, especially the large graphic at the top, may be a\rcombination of multiple images or "
    "logos.\r\rThe software always works from a specific folder for graphics.\rThis folder is:  /Quorvel/Pistora/Report "
    "Graphics\r\rIf a graphic is selected from another location it will first be\rcopied into this folder and then used "
    "from there.\r\rGraphics are not stored with a race. So, if a race is moved to\ranother computer the graphics files "
    "need to be moved too.\rOtherwise reports will simply not include the missing graphic(s).\r\rThere are buttons to "
    "save the current configuration as the default,\rand to load from the current default. This makes it a simple "
    "process\rto use the same set of graphics for multiple races.");

TPrintGraphicsNewForm::TPrintGraphicsNewForm(TGraphicsReportProgressForm &progress, QWidget *parent)
    : QDialog(parent), progress_(progress)
{
    setObjectName(QStringLiteral("PrintGraphicsNewForm"));
    setWindowTitle(QStringLiteral("Report Options"));
    GraphicReportMode = false;

    TitleLabel = new QLabel(QStringLiteral("Report Title (max 20 characters):"), this);
    ZVNameEdit = new QLineEdit(this);
    ZVNameEdit->setObjectName(QStringLiteral("ZVNameEdit"));
    LimitTypedLength(ZVNameEdit, 20);
    ZVStatusLabel = new QLabel(this);
    ZVStatusLabel->setObjectName(QStringLiteral("ZVStatusLabel"));
    ZVStatusLabel->setWordWrap(true);
    // Upload and zebra striping are ticked once, here; FormShow does not touch them, so a change
    // made by the user lasts for the life of the form.
    UploadCheckBox = new QCheckBox(QStringLiteral("Upload the Report"), this);
    UploadCheckBox->setObjectName(QStringLiteral("UploadCheckBox"));
    UploadCheckBox->setChecked(true);
    ZebraStripingCheckBox = new QCheckBox(QStringLiteral("Highlight alternating data rows (called \"zebra striping\")"), this);
    ZebraStripingCheckBox->setObjectName(QStringLiteral("ZebraStripingCheckBox"));
    ZebraStripingCheckBox->setChecked(true);

    auto *graphics = new QGroupBox(QStringLiteral("Graphics"), this);
    auto *graphicsGrid = new QGridLayout(graphics);
    for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
        GraphicCheckBox[logo] = new QCheckBox(QString::fromLatin1(LogoCaptions[logo - 1]), graphics);
        GraphicCheckBox[logo]->setObjectName(QStringLiteral("GraphicCheckBox%1").arg(logo));
        GraphicLabel[logo] = new QLabel(GraphicNotAvailable, graphics);
        GraphicLabel[logo]->setObjectName(QStringLiteral("GraphicLabel%1").arg(logo));
        LoadButton[logo] = new QPushButton(QStringLiteral("Load"), graphics);
        LoadButton[logo]->setObjectName(QStringLiteral("LoadButton%1").arg(logo));
        graphicsGrid->addWidget(GraphicCheckBox[logo], logo - 1, 0);
        graphicsGrid->addWidget(GraphicLabel[logo], logo - 1, 1);
        graphicsGrid->addWidget(LoadButton[logo], logo - 1, 2);
        // Bound to clicked, which Qt emits for the user's action and not for setChecked. The
        // handler can therefore take the tick away again without calling itself.
        connect(GraphicCheckBox[logo], &QCheckBox::clicked, this, [this, logo] { GraphicCheckBoxClick(logo); });
        connect(LoadButton[logo], &QPushButton::clicked, this, [this, logo] { LoadGraphicFile(logo); });
    }
    graphicsGrid->setColumnStretch(1, 1);
    LoadDefaultsButton = new QPushButton(QStringLiteral("Load defaults"), graphics);
    SaveDefaultButton = new QPushButton(QStringLiteral("Save as default"), graphics);
    AboutGraphicsButton = new QPushButton(QStringLiteral("About Graphics - please read"), graphics);
    auto *graphicButtons = new QHBoxLayout;
    graphicButtons->addWidget(LoadDefaultsButton);
    graphicButtons->addWidget(SaveDefaultButton);
    graphicButtons->addStretch();
    graphicButtons->addWidget(AboutGraphicsButton);
    graphicsGrid->addLayout(graphicButtons, GraphicLogoCount, 0, 1, 3);

    OptionsPanel = new QGroupBox(this);
    OptionsPanel->setObjectName(QStringLiteral("OptionsPanel"));
    ReportIsLabel = new QLabel(QStringLiteral("Report is:"), OptionsPanel);
    OfficialRadio = new QRadioButton(QStringLiteral("Official"), OptionsPanel);
    OfficialRadio->setObjectName(QStringLiteral("OfficialResults"));
    UnofficialRadio = new QRadioButton(QStringLiteral("Unofficial"), OptionsPanel);
    UnofficialRadio->setObjectName(QStringLiteral("UnofficialResults"));
    // The two radio buttons share a parent, so Qt keeps them exclusive. Choices() reads only the
    // Official one; ticking Unofficial here makes a new form start as not official.
    UnofficialRadio->setChecked(true);
    IncludeDSQsCheckBox = new QCheckBox(QStringLiteral("Include DSQs"), OptionsPanel);
    IncludeDNFsCheckBox = new QCheckBox(QStringLiteral("Include DNFs"), OptionsPanel);
    IncludeDNSsCheckBox = new QCheckBox(QStringLiteral("Include DNSs"), OptionsPanel);
    auto *options = new QGridLayout(OptionsPanel);
    options->addWidget(ReportIsLabel, 0, 0);
    options->addWidget(OfficialRadio, 0, 1);
    options->addWidget(UnofficialRadio, 0, 2);
    options->addWidget(IncludeDSQsCheckBox, 1, 0);
    options->addWidget(IncludeDNFsCheckBox, 1, 1);
    options->addWidget(IncludeDNSsCheckBox, 1, 2);

    CondensedPanel = new QGroupBox(this);
    CondensedPanel->setObjectName(QStringLiteral("CondensedPanel"));
    Label7 = new QLabel(CondensedPanel);
    Label7->setObjectName(QStringLiteral("Label7"));
    auto *condensed = new QGridLayout(CondensedPanel);
    condensed->addWidget(Label7, 0, 0, 1, 2);
    for (int f = 1; f <= CondensedFieldCount; ++f) {
        CondensedCheckBox[f] = new QCheckBox(QString::fromLatin1(CondensedCaptions[f - 1]), CondensedPanel);
        CondensedCheckBox[f]->setObjectName(QStringLiteral("CondensedCheckBox%1").arg(f));
        // Two boxes to a row below the label in row 0: field 1 goes to row 1, column 0, field 2 to
        // row 1, column 1, and field 8 to row 4, column 1. The count label, the hint and the
        // heading edit rely on this, as they start at row 5.
        condensed->addWidget(CondensedCheckBox[f], 1 + (f - 1) / 2, (f - 1) % 2);
        connect(CondensedCheckBox[f], &QCheckBox::clicked, this, &TPrintGraphicsNewForm::CondensedCheckBoxClick);
    }
    CondensedCountLabel = new QLabel(CondensedPanel);
    CondensedCountLabel->setObjectName(QStringLiteral("CondensedCountLabel"));
    NumberOnFirstPageLabel = new QLabel(
        QStringLiteral("Number displayed on the 1st page:") +
            QStringLiteral("  2 columns: 82 / 90,  3 columns: 123 / 135  (with / without the top graphic)"),
        CondensedPanel);
    NumberOnFirstPageLabel->setWordWrap(true);
    CondensedStartListEdit = new QLineEdit(DefaultCondensedStartListHeading, CondensedPanel);
    CondensedStartListEdit->setObjectName(QStringLiteral("CondensedStartListEdit"));
    condensed->addWidget(CondensedCountLabel, 5, 0, 1, 2);
    condensed->addWidget(NumberOnFirstPageLabel, 6, 0, 1, 2);
    condensed->addWidget(CondensedStartListEdit, 7, 0, 1, 2);

    GenerateButton = new QPushButton(QStringLiteral("Generate Report"), this);
    GenerateButton->setObjectName(QStringLiteral("GenerateButton"));
    // Pressing Enter in the form generates the report unless another button takes the key.
    GenerateButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GenerateButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel);
    layout->addWidget(ZVNameEdit);
    layout->addWidget(ZVStatusLabel);
    layout->addWidget(UploadCheckBox);
    layout->addWidget(ZebraStripingCheckBox);
    layout->addWidget(graphics);
    layout->addWidget(OptionsPanel);
    layout->addWidget(CondensedPanel);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, GraphicOptionsBaseHeight);

    // The preview is a replaceable function, called by both report commands once the pages are
    // prepared. They test it first, so an empty function simply means that nothing is shown.
    ShowPreview = [this](const PreparedReportType &report, const ReportPdfInfoType &info, const QString &exportName) {
        showPreviewWindow(report, info, exportName);
    };

    connect(LoadDefaultsButton, &QPushButton::clicked, this, &TPrintGraphicsNewForm::LoadDefaultsButtonClick);
    connect(SaveDefaultButton, &QPushButton::clicked, this, &TPrintGraphicsNewForm::SaveDefaultButtonClick);
    connect(AboutGraphicsButton, &QPushButton::clicked, this, &TPrintGraphicsNewForm::AboutGraphicsButtonClick);
    connect(GenerateButton, &QPushButton::clicked, this, &TPrintGraphicsNewForm::GenerateButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintGraphicsNewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. Running FormShow then would overwrite the choices the user has made but not yet
    // generated with those of the header.
    if (!event->spontaneous())
        FormShow();
}

// Fits the form to the report about to be made and loads the current race's logos. The visibility
// set here is more than looks: Choices() and done() read it to decide which options count.
void TPrintGraphicsNewForm::FormShow()
{
    GuardedVoid(Module, 801, [&] {
        // The title edit is also the input that selects the panels, so the caller must have filled
        // it before showing the form. A title containing "Condensed" additionally loads the
        // condensed boxes.
        const QString title = ZVNameEdit->text();
        const GraphicOptionsPanelsType panels = GraphicOptionsPanels(title, CurrentHeader());
        OptionsPanel->setVisible(panels.OptionsPanel);
        // An initializer list in a range loop needs one element type; the casts bring the label
        // and the radio buttons to their common base.
        for (QWidget *w : {static_cast<QWidget *>(ReportIsLabel), static_cast<QWidget *>(OfficialRadio),
                           static_cast<QWidget *>(UnofficialRadio)})
            w->setVisible(panels.ReportIs);
        for (QCheckBox *box : {IncludeDSQsCheckBox, IncludeDNFsCheckBox, IncludeDNSsCheckBox})
            box->setVisible(panels.IncludeBoxes);
        CondensedPanel->setVisible(panels.CondensedPanel);
        if (title.contains(QStringLiteral("Condensed")))
            SetUpCondensedOptions();
        FormHeight = panels.Height;
        resize(width(), FormHeight);

        QDir().mkpath(ReportGraphicsDirectory());
        HeaderDataType &header = CurrentHeader();
        for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
            GraphicLabel[logo]->setText(GraphicLabelText(graphicName(header, logo)));
            // Setting the tick emits toggled even though it emits no clicked. The blocker keeps a
            // mere refresh from looking like a change to anything connected to the box.
            const QSignalBlocker quiet(GraphicCheckBox[logo]);
            GraphicCheckBox[logo]->setChecked(graphicChecked(header, logo));
        }
        ZVStatusLabel->setText(ZentrovaUploadStatusText(CurrentHalf().NonComp.RTData));
        QDir().mkpath(ReportsDirectory());
    });
}

// Runs after Qt has already changed the box. Unticking needs no test; a tick stays only if the
// file named by the label exists, otherwise the user is told and the tick is removed.
void TPrintGraphicsNewForm::GraphicCheckBoxClick(int logo)
{
    GuardedVoid(Module, 802, [&] {
        if (!GraphicCheckBox[logo]->isChecked())
            return;
        if (!ReportGraphicExists(GraphicNameOfLabel(GraphicLabel[logo]->text()))) {
            ThePrompts().information(GraphicMissingText);
            GraphicCheckBox[logo]->setChecked(false);
        }
    });
}

// Picks a picture for one logo and makes sure it lies in the report graphics folder, since only
// the bare file name is kept. The label and the tick are set last, so cancelling, refusing to
// replace or a failed copy leaves the earlier choice as it was.
void TPrintGraphicsNewForm::LoadGraphicFile(int logo)
{
    GuardedVoid(Module, 803, [&] {
        const QString folder = ReportGraphicsDirectory();
        QDir().mkpath(folder);
        const QString chosen =
            ThePrompts().chooseOpenFile(QString::fromLatin1(LoadCaptions[logo - 1]), folder, GraphicFileFilter);
        if (chosen.isEmpty())
            return;
        const QFileInfo file(chosen);
        const QString name = file.fileName();
        // The name is joined to the graphics folder below and later stored in the header, so it is
        // tested before either use.
        if (!IsPlainFileName(name)) {
            ThePrompts().warning(QStringLiteral("A report graphic cannot have this file name:\r\r") + name +
                                 QStringLiteral("\r\rPlease rename the file and load it again."));
            return;
        }
        // A file picked from the graphics folder itself skips this block. Otherwise it would be
        // found as its own existing target, and the user would be asked to replace it with itself.
        if (!sameFolder(file.absolutePath(), folder)) {
            const QString target = ReportGraphicPath(name);
            // A graphic of the same name may be another race's logo: never replaced unasked.
            if (QFileInfo::exists(target) &&
                !ThePrompts().confirmYesNo(QStringLiteral("A graphic named ") + name +
                                           QStringLiteral(" is already in the report graphics folder.\r\r"
                                                          "Replace it with the file you chose?")))
                return;
            QString error;
            // The chosen file is read from its own place and stays there; from here on the form
            // refers to the copy by name.
            if (!CopyFileSafely(chosen, target, &error)) {
                ThePrompts().error(QStringLiteral("The graphic could not be copied into the report graphics folder.\r\r") +
                                   error);
                return;
            }
            ThePrompts().information(
                QStringLiteral("Since your file (") + name +
                QStringLiteral(") was opened from a different location \rthan the folder for report graphics it has "
                               "been copied into the \rreport graphics folder and will be accessed from there.\r\r") +
                target);
        }
        // Only the form changes here. The race header receives the name when Generate is clicked,
        // so cancelling the form leaves the race's logos alone.
        GraphicLabel[logo]->setText(name);
        GraphicCheckBox[logo]->setChecked(true);
    });
}

// Copies the default logo names into the form, not into the race. The tick follows the name: with
// defaults for logos 1 and 3 only, those two are ticked and logo 2 is unticked, even if it had a
// graphic before. With no default name at all the form stays unchanged.
void TPrintGraphicsNewForm::LoadDefaultsButtonClick()
{
    GuardedVoid(Module, 804, [&] {
        HeaderDataType &defaults = ProgramDefaults.Header;
        bool any = false;
        for (int logo = 1; logo <= GraphicLogoCount; ++logo)
            any = any || !graphicName(defaults, logo).isEmpty();
        if (!any) {
            ThePrompts().information(QStringLiteral("There are no default graphics saved!"));
            return;
        }
        for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
            // A reference to the stored default; nothing in this loop writes through it.
            const QString &name = graphicName(defaults, logo);
            GraphicLabel[logo]->setText(GraphicLabelText(name));
            GraphicCheckBox[logo]->setChecked(!name.isEmpty());
        }
        ThePrompts().information(QStringLiteral("All 3 graphics names have been loaded from the defaults."));
    });
}

// The counterpart of loading the defaults. It refuses when no label names a graphic, so an empty
// form cannot wipe the saved set. The ticks are not stored, as loading derives them from the
// names.
void TPrintGraphicsNewForm::SaveDefaultButtonClick()
{
    GuardedVoid(Module, 805, [&] {
        bool any = false;
        for (int logo = 1; logo <= GraphicLogoCount; ++logo)
            any = any || GraphicLabel[logo]->text() != GraphicNotAvailable;
        if (!any) {
            ThePrompts().information(QStringLiteral("There are no graphics loaded!"));
            return;
        }
        // All three slots are assigned, not just the filled ones, so the saved set matches the
        // form and no older default lingers in a slot.
        for (int logo = 1; logo <= GraphicLogoCount; ++logo)
            graphicName(ProgramDefaults.Header, logo) = GraphicNameOfLabel(GraphicLabel[logo]->text());
        if (SaveDefaults())
            ThePrompts().information(QStringLiteral("Saved."));
        else
            ThePrompts().error(QStringLiteral("The defaults file could not be saved."));
    });
}

void TPrintGraphicsNewForm::AboutGraphicsButtonClick()
{
    GuardedVoid(Module, 806, [&] { ThePrompts().information(AboutGraphicsText); });
}

// Takes a snapshot of the widgets without changing anything. It is read afresh for counting, for
// storing the condensed fields and for making the report, so a change in a widget counts from the
// next call on.
GraphicReportOptionsType TPrintGraphicsNewForm::Choices() const
{
    GraphicReportOptionsType o;
    o.ReportTitle = ZVNameEdit->text();
    o.CondensedNum = CondensedNum;
    o.UploadReport = UploadCheckBox->isChecked();
    o.ZebraStriping = ZebraStripingCheckBox->isChecked();
    o.Official = OfficialRadio->isChecked();
    // isHidden is used because isVisible is false for every child of a closed form, and the
    // choices are still needed then. It reports only a widget's own hiding, so the panel has to be
    // asked as well as the box.
    o.IncludeBoxesVisible = !IncludeDSQsCheckBox->isHidden() && !OptionsPanel->isHidden();
    o.IncludeDSQs = IncludeDSQsCheckBox->isChecked();
    o.IncludeDNFs = IncludeDNFsCheckBox->isChecked();
    o.IncludeDNSs = IncludeDNSsCheckBox->isChecked();
    for (int f = 1; f <= CondensedFieldCount; ++f)
        o.Condensed.Ticked[f] = CondensedCheckBox[f]->isChecked();
    // Visibility travels with the ticks because a hidden box can still be ticked; the counting and
    // storing rules receive both.
    o.Condensed.FirstRunResultVisible = !CondensedCheckBox[CondensedFirstRunResult]->isHidden();
    o.Condensed.FirstRunRankVisible = !CondensedCheckBox[CondensedFirstRunRank]->isHidden();
    for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
        o.GraphicName[logo] = GraphicNameOfLabel(GraphicLabel[logo]->text());
        o.GraphicChecked[logo] = GraphicCheckBox[logo]->isChecked();
    }
    o.CondensedStartListHeading = CondensedStartListEdit->text();
    return o;
}

// Publishes the choices, puts the shared report's bands into their starting state and records the
// logos with the race. The header must be filled before SaveRace, or the file would keep the
// previous logos. The report itself is not made here; that is GenerateReport's work.
void TPrintGraphicsNewForm::GenerateButtonClick()
{
    GuardedVoid(Module, 807, [&] {
        GraphicReportOptions = Choices();
        progress_.show();
        GraphicReport().SetJuryBandVisible(true);
        GraphicReport().SetBottomBands(false, true);
        HeaderDataType &header = CurrentHeader();
        for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
            graphicName(header, logo) = GraphicNameOfLabel(GraphicLabel[logo]->text());
            graphicChecked(header, logo) = GraphicCheckBox[logo]->isChecked();
        }
        // Through the one save path: a race file that was read only in part is never saved over.
        SaveRace();
        accept();
    });
}

// Both accept and reject end up here, which makes it the one place to hold the form open.
// Returning without calling the base class leaves the form standing with its choices intact. Only
// acceptance is tested, so Cancel works with too many fields ticked, and a count exactly at the
// maximum passes.
void TPrintGraphicsNewForm::done(int result)
{
    if (result == QDialog::Accepted && !CondensedPanel->isHidden() && CountCondensedFields() > MaxCondensedFields()) {
        progress_.hide();
        ThePrompts().information(TooManyFieldsText);
        return;
    }
    // The base class closes the form first; the timer below then runs when control is back in an
    // event loop.
    QDialog::done(result);
    if (result == QDialog::Accepted) {
        // The progress window waits for GenerateReport; a command that ends without one (its
        // report refused or failed) must not leave it standing.
        QTimer::singleShot(0, this, [this] {
            // A report that has started runs event loops of its own, for a prompt or a wait, and
            // this timer may fire inside one of them. The flag is set by then, so the progress
            // window stays until GenerateReport hides it.
            if (!generating_)
                progress_.hide();
        });
    }
}

// ---- The condensed panel ----

int TPrintGraphicsNewForm::MaxCondensedFields() const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function that takes the report number.
    return pistora::MaxCondensedFields(CondensedNum);
}

int TPrintGraphicsNewForm::CountCondensedFields() const
{
    // Counts from the widgets as they are now, so ticks and visibility must be up to date before
    // the call.
    return pistora::CountCondensedFields(Choices().Condensed);
}

// Shows the stored fields of the selected condensed report. Visibility is set first, then the
// ticks and then the count, because the count reads both from the boxes.
void TPrintGraphicsNewForm::SetUpCondensedOptions()
{
    GuardedVoid(Module, 808, [&] {
        // Whatever happens below, the boxes are never left in their setting state.
        FlagScope setting(SettingOptions);
        // Keeps the index into the stored settings within 1..4: 0 becomes 1 and 7 becomes 4. The
        // click handler tests the unclamped number instead, so with a number out of range boxes
        // are shown but nothing is stored.
        const int n = std::clamp(CondensedNum, 1, 4);
        const CondensedFieldsType fields = CondensedFieldsOf(n, ReportSettings.ReportCRS[n]);
        CondensedCheckBox[CondensedFirstRunResult]->setVisible(fields.FirstRunResultVisible);
        CondensedCheckBox[CondensedFirstRunRank]->setVisible(fields.FirstRunRankVisible);
        Label7->setText(CondensedFieldsLabel(n));
        for (int f = 1; f <= CondensedFieldCount; ++f) {
            const QSignalBlocker quiet(CondensedCheckBox[f]);
            CondensedCheckBox[f]->setChecked(fields.Ticked[f]);
        }
        ShowCondensedFieldCount(CountCondensedFields());
    });
}

// Red marks any count other than the exact maximum. With a maximum of 5, both 4 and 6 turn red,
// but only 6 stops the form from closing; too few fields is a hint, not an error.
void TPrintGraphicsNewForm::ShowCondensedFieldCount(int n)
{
    GuardedVoid(Module, 809, [&] {
        CondensedCountLabel->setText(CondensedFieldCountText(n));
        CondensedCountLabel->setStyleSheet(n == MaxCondensedFields() ? QString() : QStringLiteral("color: red;"));
    });
}

// Each click updates the count and writes the selection to the defaults at once, so cancelling the
// form does not take it back. The count is shown even when the tests below prevent storing.
void TPrintGraphicsNewForm::CondensedCheckBoxClick()
{
    GuardedVoid(Module, 810, [&] {
        ShowCondensedFieldCount(CountCondensedFields());
        if (SettingOptions || CondensedNum < 1 || CondensedNum > 4)
            return;
        // The setting must be in place before SaveDefaults, which takes no arguments and is the
        // call that stores it.
        ReportSettings.ReportCRS[CondensedNum] = CondensedFieldsText(Choices().Condensed);
        SaveDefaults();
    });
}

// ---- The report ----

void TPrintGraphicsNewForm::GenerateReport()
{
    // The upload waits with the window running; a second report meanwhile would share the table.
    if (generating_) {
        ThePrompts().information(QStringLiteral("A graphic report is still being made.\r\rPlease wait until it is "
                                                "done, then make this report again."));
        return;
    }
    // Comes after the test above on purpose: a refused call must return before such a scope
    // exists, or its destructor would clear the flag of the report still running. The flag stays
    // set until this method returns, including while the preview is open.
    FlagScope generating(generating_);
    GuardedVoid(Module, 811, [&] {
        // After Generate the window is usually up already; this covers a report made without going
        // through that button.
        if (!progress_.isVisible())
            progress_.show();
        const GraphicReportOptionsType choices = Choices();
        // The logos go into the shared report before its pages are prepared, since the PDF and the
        // preview are both made from the prepared result.
        ApplyGraphicLogos(GraphicReport(), choices.GraphicName, choices.GraphicChecked);
        const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), choices.ZebraStriping);
        progress_.ShowGenerated();

        const SexType &half = CurrentHalf();
        // A copy, like the title below. Events run during the prompts and the wait, and the race
        // ID used for the path and for the upload stays the same throughout.
        const RTDataType rt = half.NonComp.RTData;
        const QString title = choices.ReportTitle;
        const ReportPdfInfoType info = GraphicReportPdfInfo(half, title);
        if (GraphicReportUploads(rt, choices.UploadReport, title)) {
            progress_.ShowUploading();
            const QString path = GraphicUploadPdfPath(rt.RTRaceID, title);
            QString error;
            // The file must exist before it can be sent, so a failed write skips the upload.
            // Neither failure ends the report: the user is warned and the preview still follows.
            if (!WriteGraphicReportPdf(path, prepared, info, &error)) {
                progress_.ShowUploaded(false);
                ThePrompts().warning(GraphicUploadFailedText(QStringLiteral("The PDF of the report could not be written:\r") +
                                                                 path + QStringLiteral("\r") + error,
                                                             QString()));
            } else {
                const GraphicUploadResultType upload = UploadGraphicPdf(rt.RTRaceID, title, path);
                progress_.ShowUploaded(upload.Uploaded);
                // The pause leaves the success message on screen long enough to be read; after a
                // failure the warning itself holds the display.
                if (upload.Uploaded)
                    waitWithEvents(UploadDoneWaitMs);
                else
                    ThePrompts().warning(GraphicUploadFailedText(upload.Failure, path));
            }
        }
        // Rows that did not fit do not stop the report. The user is told before the preview opens,
        // and after any upload has been tried.
        if (GraphicReportData.LinesLeftOut > 0)
            ThePrompts().warning(RowsLeftOutMessage(GraphicReportData.LinesLeftOut));

        const QString exportName = GraphicExportPdfPath(half.NonComp.Header.RaceName, Race.CurrentSex, title);
        if (ShowPreview)
            ShowPreview(prepared, info, exportName);
    });
    // Outside the guarded block, so the window goes away whether the upload succeeded, failed or
    // was not wanted.
    progress_.hide();
}

// Makes the referee report for one run on a template of its own, so the shared report keeps its
// contents and the generating flag is not involved. It is only previewed here, with no upload
// step, and neither the logos nor the options of the form are applied.
void TPrintGraphicsNewForm::RefereeReport(int runNum)
{
    GuardedVoid(Module, 812, [&] {
        // Anything but OK, including closing the question, ends the command before a template is
        // made.
        if (ThePrompts().ask(RefereeReportQuestion, PromptKind::Information, {PromptButton::Ok, PromptButton::Cancel},
                             PromptButton::Ok) != PromptButton::Ok)
            return;
        TBandedReport form = MakeRefereeReportTemplate();
        // Filling returns messages for the user instead of failing; they are shown one after
        // another and the report goes on to the preview regardless.
        for (const QString &message : FillRefereeReport(form, runNum))
            ThePrompts().information(message);
        const PreparedReportType prepared = PrepareReport(form, {});
        const SexType &half = CurrentHalf();
        const QString title = QStringLiteral("Referee Report Run ") + QString::number(runNum);
        if (ShowPreview)
            ShowPreview(prepared, GraphicReportPdfInfo(half, title),
                        GraphicExportPdfPath(half.NonComp.Header.RaceName, Race.CurrentSex, title));
    });
}

void TPrintGraphicsNewForm::showPreviewWindow(const PreparedReportType &report, const ReportPdfInfoType &info,
                                              const QString &exportName)
{
    // The preview lives on the stack, and exec blocks until it is closed, so the report and the
    // info passed in stay alive for as long as it is open. Its parent is this form's parent,
    // because this form may already be closed.
    TGraphicReportPreviewForm preview(report, info, exportName, parentWidget());
    preview.exec();
}

// Zero or a negative time returns at once without running any events.
void TPrintGraphicsNewForm::waitWithEvents(int ms)
{
    if (ms <= 0)
        return;
    // A wait that keeps the window painted and the timers running; the user cannot start
    // anything meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Keys and clicks are held back, not dropped: Qt delivers them once events are processed
    // normally again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// ---- The setters ----

void TPrintGraphicsNewForm::SetHeaderField(const QString &fieldName, const QString &s, bool visible)
{
    // This setter and those after it up to SetField hold no state of their own. They change the
    // shared report, so they take effect only if called before GenerateReport prepares the pages.
    GraphicReport().SetHeaderField(fieldName, s, visible);
}

void TPrintGraphicsNewForm::SetVisible(const QString &fieldName, bool visible)
{
    GraphicReport().SetVisible(fieldName, visible);
}

void TPrintGraphicsNewForm::SetLineVisible(const QString &fieldName, bool visible)
{
    GraphicReport().SetLineVisible(fieldName, visible);
}

void TPrintGraphicsNewForm::SetRaceData(int fieldNum, const QString &a, const QString &b, const QString &c, bool visible)
{
    GraphicReport().SetRaceData(fieldNum, a, b, c, visible);
}

void TPrintGraphicsNewForm::SetAlpineCombinedFields(const QString &fieldName, double left, double width, bool visible)
{
    GraphicReport().SetAlpineCombinedFields(fieldName, left, width, visible);
}

void TPrintGraphicsNewForm::SetForNumRuns(int n)
{
    GraphicReport().SetForNumRuns(n);
}

void TPrintGraphicsNewForm::SetJuryBandVisible(bool v)
{
    GraphicReport().SetJuryBandVisible(v);
}

void TPrintGraphicsNewForm::SetBottomBands(bool tdVisible, bool othersVisible)
{
    GraphicReport().SetBottomBands(tdVisible, othersVisible);
}

// The item and the left position are passed on by reference, so whatever the shared report changes
// in them reaches the caller, who can carry both from one field to the next.
void TPrintGraphicsNewForm::SetField(int &item, int &leftPos, int width, int padding, bool bold, QChar justify,
                                     const QString &s)
{
    GraphicReport().SetField(item, leftPos, width, padding, bold, justify, s);
}

void TPrintGraphicsNewForm::SaveStyleItem(int styleNum, int item, int left, int width, bool bold, QChar justify)
{
    // Without the qualifier the call would find this member, which takes the same arguments, and
    // would call itself without end.
    GuardedVoid(Module, 813, [&] { pistora::SaveStyleItem(styleNum, item, left, width, bold, justify); });
}

void TPrintGraphicsNewForm::SetReportStyle(int n)
{
    GraphicReport().SetReportStyle(n);
}

} // namespace pistora
