/*
 * Lets the user set the shared report options and stores them in the global ReportOptions. Ask
 * runs the whole cycle: SetChoices hides the groups the report doesn't need, exec shows the
 * dialog, showEvent calls FormShow to load ReportOptions into the controls, and on OK
 * ChosenOptions reads the controls back. Hidden groups are loaded and read like visible ones, so
 * their settings pass through unchanged.
 */
#include "reports/windows/ReportOptionsForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "ReportOptions";

// The height is a minimum, so a panel can still grow when its controls need more room. The layout
// made here is the one AddTo puts its controls into, so a panel has to come from NewPanel before
// AddTo can use it.
QWidget *NewPanel(QWidget *parent, const char *name, int height)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setMinimumHeight(height);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 4, 12, 4);
    return panel;
}

template <typename T>
T *AddTo(QWidget *panel, const char *name, const QString &caption)
{
    auto *control = new T(caption, panel);
    control->setObjectName(QString::fromLatin1(name));
    panel->layout()->addWidget(control);
    return control;
}

} // namespace

TReportOptionsForm::TReportOptionsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportOptionsForm"));
    setWindowTitle(QStringLiteral("Report Options"));

    // Qt makes radio buttons exclusive among those with the same parent. Each pair therefore needs
    // a panel of its own; with one common parent, all six would form a single group and only one
    // could be checked.
    Panel6 = NewPanel(this, "Panel6", OfficialsPanelHeight);
    UnofficialResults = AddTo<QRadioButton>(Panel6, "UnofficialResults", QStringLiteral("Unofficial"));
    OfficialResults = AddTo<QRadioButton>(Panel6, "OfficialResults", QStringLiteral("Official"));
    Panel5 = NewPanel(this, "Panel5", NumberPanelHeight);
    StartNumberOnResults = AddTo<QRadioButton>(Panel5, "StartNumberOnResults", QStringLiteral("Start number on results"));
    BibNumberOnResults = AddTo<QRadioButton>(Panel5, "BibNumberOnResults", QStringLiteral("Bib number on results"));
    ClubPanel = NewPanel(this, "ClubPanel", ClubPanelHeight);
    NatYearOnResults = AddTo<QRadioButton>(ClubPanel, "NatYearOnResults", QStringLiteral("Nat/Year on results"));
    ClubYearOnResults = AddTo<QRadioButton>(ClubPanel, "ClubYearOnResults", QStringLiteral("Club/Year on results"));
    Panel4 = NewPanel(this, "Panel4", IncludePanelHeight);
    IncludeUSSAResults = AddTo<QCheckBox>(Panel4, "IncludeUSSAResults", QStringLiteral("USSA"));
    IncludeFISResults = AddTo<QCheckBox>(Panel4, "IncludeFISResults", QStringLiteral("FIS"));
    Panel3 = NewPanel(this, "Panel3", PenaltyPanelHeight);
    IncludePenaltyReport = AddTo<QCheckBox>(Panel3, "IncludePenaltyReport", QStringLiteral("Include Penalty Report"));
    ClubFISPanel = NewPanel(this, "ClubFISPanel", ClubFISPanelHeight);
    ClubOnFIS = AddTo<QCheckBox>(ClubFISPanel, "ClubOnFIS", QStringLiteral("Include Club on FIS Results"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    noteLabel = new QLabel(QStringLiteral("(if you don't see an expected menu option pull this menu longer)"), Panel1);
    noteLabel->setWordWrap(true);
    okButton = new QPushButton(QStringLiteral("OK"), Panel1);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), Panel1);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    auto *bar = new QVBoxLayout(Panel1);
    bar->addWidget(noteLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    bar->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *panel : {Panel6, Panel5, ClubPanel, Panel4, Panel3, ClubFISPanel})
        layout->addWidget(panel);
    // The stretch takes up spare height, which keeps the button bar at the bottom when groups are
    // hidden or the window is pulled longer.
    layout->addStretch();
    layout->addWidget(Panel1);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, ReportOptionsFullHeight);
}

// The values fill ReportChoicesType by position and are all bool, so swapping two of them still
// compiles but shows the wrong groups.
void TReportOptionsForm::SetChoices(bool wantOfficials, bool wantNumber, bool wantInclude, bool wantPenalty,
                                    bool wantClub, bool wantClubFIS)
{
    SetChoices(ReportChoicesType{wantOfficials, wantNumber, wantInclude, wantPenalty, wantClub, wantClubFIS});
}

// May be called before the dialog is shown, as Ask does: setVisible on a child then only decides
// whether it appears together with its parent.
void TReportOptionsForm::SetChoices(const ReportChoicesType &choices)
{
    GuardedVoid(Module, 201, [&] {
        Panel3->setVisible(choices.WantPenalty);
        Panel4->setVisible(choices.WantInclude);
        Panel5->setVisible(choices.WantNumber);
        Panel6->setVisible(choices.WantOfficials);
        ClubPanel->setVisible(choices.WantClub);
        ClubFISPanel->setVisible(choices.WantClubFIS);
        designHeight_ = ReportOptionsHeight(choices);
        // The layout has to be recalculated now, because otherwise minimumSizeHint could still
        // count panels that were just hidden. The larger height wins: a design height of 250 with
        // controls that need 280 gives a window of 280, while designHeight_ stays 250.
        layout()->activate();
        resize(width(), std::max(designHeight_, minimumSizeHint().height()));
    });
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored. Reloading then would throw away what the user has changed but not yet confirmed.
void TReportOptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TReportOptionsForm::FormShow()
{
    GuardedVoid(Module, 202, [&] {
        IncludeUSSAResults->setText(CurrentHeader().LGB);
        // Checking one button of a pair unchecks the other, so only the wanted one is set. Setting
        // the other to false would not do, since Qt keeps the checked button of an exclusive group
        // checked.
        const ReportOptionsType &o = ReportOptions;
        (o.OfficialResults ? OfficialResults : UnofficialResults)->setChecked(true);
        (o.BibNumberOnResults ? BibNumberOnResults : StartNumberOnResults)->setChecked(true);
        (o.ClubYearOnResults ? ClubYearOnResults : NatYearOnResults)->setChecked(true);
        IncludeUSSAResults->setChecked(o.IncludeUSSAResults);
        IncludeFISResults->setChecked(o.IncludeFISResults);
        IncludePenaltyReport->setChecked(o.IncludePenaltyReport);
        ClubOnFIS->setChecked(o.ClubOnFIS);
    });
}

// isChecked doesn't depend on visibility, so a hidden group returns the value FormShow gave it.
// Every option the form edits must be both loaded there and read here, or OK would reset it to its
// default.
ReportOptionsType TReportOptionsForm::ChosenOptions() const
{
    ReportOptionsType o;
    o.OfficialResults = OfficialResults->isChecked();
    o.BibNumberOnResults = BibNumberOnResults->isChecked();
    o.ClubYearOnResults = ClubYearOnResults->isChecked();
    o.IncludeUSSAResults = IncludeUSSAResults->isChecked();
    o.IncludeFISResults = IncludeFISResults->isChecked();
    o.IncludePenaltyReport = IncludePenaltyReport->isChecked();
    o.ClubOnFIS = ClubOnFIS->isChecked();
    return o;
}

// ReportOptions is written only after OK. Cancel leaves it alone, and since the next showing
// reloads the controls from it, abandoned changes don't come back.
bool TReportOptionsForm::Ask(const ReportChoicesType &choices)
{
    return Guarded(Module, 203, false, [&] {
        SetChoices(choices);
        if (exec() != QDialog::Accepted)
            return false;
        ReportOptions = ChosenOptions();
        return true;
    });
}

} // namespace pistora
