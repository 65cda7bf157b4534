/*
 * Lets the user pick the optional columns of the condensed report and keeps the choice as a
 * default. Ask runs the dialog; showing it triggers FormShow, which loads the five optional boxes
 * from the current options. OK stores them, saves the defaults and only then accepts, while Cancel
 * closes without storing. The caller gets just accepted or not from Ask and finds the selection in
 * the stored options.
 */
#include "reports/windows/CondensedReportOptionsForm.h"

#include "core/base/ErrorTrace.h"
#include "core/files/DefaultsFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "CondensedReportOptions";

QCheckBox *NewBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TCondensedReportOptionsForm::TCondensedReportOptionsForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("CondensedReportOptionsForm"));
    setWindowTitle(QStringLiteral("Condensed Report Options"));
    fieldsNote = new QLabel(QStringLiteral("Select which information is to be included on the report. Selecting too "
                                           "many fields will reduce the space available for the name (especially 2nd "
                                           "run start list)."),
                            this);
    fieldsNote->setWordWrap(true);
    standardNote = new QLabel(
        QStringLiteral("This is not a standard report format. Do not include this as part of a race packet!"), this);
    standardNote->setWordWrap(true);
    StartNumberBox = NewBox(this, "CheckBox1", QStringLiteral("Start #"));
    BibBox = NewBox(this, "CheckBox2", QStringLiteral("Bib #"));
    NameBox = NewBox(this, "CheckBox7", QStringLiteral("Name"));
    FirstRunResultBox = NewBox(this, "CheckBox8", QStringLiteral("1st Run Result"));
    // These four columns are shown ticked and locked for information only; ChosenOptions does not
    // read them.
    for (QCheckBox *always : {StartNumberBox, BibBox, NameBox, FirstRunResultBox}) {
        always->setChecked(true);
        always->setEnabled(false);
    }
    ClassBox = NewBox(this, "CheckBox3", QStringLiteral("Class"));
    YearOfBirthBox = NewBox(this, "CheckBox4", QStringLiteral("Year of Birth"));
    TeamBox = NewBox(this, "CheckBox5", QStringLiteral("Team/Area/Nation"));
    ClubBox = NewBox(this, "CheckBox6", QStringLiteral("Club/Quota"));
    SeedPointsBox = NewBox(this, "CheckBox9", QStringLiteral("Seed Points"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fieldsNote);
    auto *boxes = new QGridLayout;
    const QList<QCheckBox *> order = {StartNumberBox, BibBox, NameBox, FirstRunResultBox, ClassBox,
                                      YearOfBirthBox, TeamBox, ClubBox, SeedPointsBox};
    // Fills the grid column by column with five boxes in each: index 4 (Class) lands in row 4,
    // column 0, and index 6 (Team) in row 1, column 1.
    for (int i = 0; i < order.size(); ++i)
        boxes->addWidget(order[i], i % 5, i / 5);
    layout->addLayout(boxes);
    layout->addWidget(standardNote);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // The save step is held in a member that can be replaced or emptied; BitBtn1Click tests it
    // before calling.
    SaveDefaults = [] { SaveDefaultsFile(); };
    // OK is not wired straight to accept, because the options must be stored before the dialog
    // closes.
    connect(okButton, &QPushButton::clicked, this, &TCondensedReportOptionsForm::BitBtn1Click);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TCondensedReportOptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program reloads the boxes. One sent by the window system, such as
    // after minimising, would otherwise overwrite ticks not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TCondensedReportOptionsForm::FormShow()
{
    GuardedVoid(Module, 101, [&] {
        // Reloading at each opening discards ticks left behind by an earlier Cancel.
        const CondensedOptionsType o = CondensedOptions();
        ClassBox->setChecked(o.Class);
        YearOfBirthBox->setChecked(o.YearOfBirth);
        TeamBox->setChecked(o.Team);
        ClubBox->setChecked(o.Club);
        SeedPointsBox->setChecked(o.SeedPoints);
    });
}

CondensedOptionsType TCondensedReportOptionsForm::ChosenOptions() const
{
    // The values are matched by position, so this order must follow the field order of
    // CondensedOptionsType.
    return {ClassBox->isChecked(), YearOfBirthBox->isChecked(), TeamBox->isChecked(), ClubBox->isChecked(),
            SeedPointsBox->isChecked()};
}

void TCondensedReportOptionsForm::BitBtn1Click()
{
    GuardedVoid(Module, 102, [&] {
        // The options are set before the save, so that the defaults are written after the new
        // choice is in place.
        SetCondensedOptions(ChosenOptions());
        if (SaveDefaults)
            SaveDefaults();
        accept();
    });
}

bool TCondensedReportOptionsForm::Ask(bool showFirstRunResult)
{
    return Guarded(Module, 103, false, [&] {
        // Visibility is set on every call because the box keeps its state between calls on the
        // same window.
        FirstRunResultBox->setVisible(showFirstRunResult);
        return exec() == QDialog::Accepted;
    });
}

} // namespace pistora
