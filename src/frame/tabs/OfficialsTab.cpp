#include "frame/tabs/OfficialsTab.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const QString NameHint = QStringLiteral("Last, First (NAT)   or pick from list as last name is entered");

QComboBox *nameBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Enter moves on; it never adds the text to the box's own list (the history is saved on exit).
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(26);
    box->setToolTip(NameHint);
    box->setMinimumContentsLength(26);
    return box;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

QToolButton *copyButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("<"));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TOfficialsTab::TOfficialsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetOfficials"));
    auto *grid = new QGridLayout(this);
    const QString copyHint = QStringLiteral("Copy from other sex");

    // Column captions.
    grid->addWidget(label(this, QStringLiteral("Name")), 0, 1);
    officialsNumberCaption = label(this, QStringLiteral("USSA Number"), "Label15");
    grid->addWidget(officialsNumberCaption, 0, 2);
    judgesNumberCaption = label(this, QStringLiteral("USSA Number"), "Label121");

    // The officials, in tab order. Widgets are created in the order Enter moves through them.
    struct OfficialSpec {
        const char *caption;
        QComboBox **name;
        const char *nameName;
        QLineEdit **number;
        const char *numberName;
        int numberLength;
        QToolButton **copy;
        const char *copyName;
    };
    const OfficialSpec officials[] = {
        {"Technical Delegate", &tdNameBox, "ComboBox6", &tdNumberEdit, "Edit14", 8, &tdCopyButton, "SpeedButton4"},
        {"Referee", &refereeNameBox, "ComboBox7", &refereeNumberEdit, "Edit15", 8, &refereeCopyButton, "SpeedButton5"},
        {"Assistant Ref", &assistantRefNameBox, "ComboBox8", &assistantRefNumberEdit, "Edit16", 8,
         &assistantRefCopyButton, "SpeedButton6"},
        {"Chief of Race", &chiefOfRaceNameBox, "ComboBox9", &chiefOfRaceNumberEdit, "Edit17", 8, &chiefOfRaceCopyButton,
         "SpeedButton7"},
        {"Chief of Course", &chiefOfCourseNameBox, "ComboBox10", &chiefOfCourseNumberEdit, "Edit18", 8,
         &chiefOfCourseCopyButton, "SpeedButton8"},
        {"Start Referee", &startRefereeNameBox, "ComboBox11", &startRefereeNumberEdit, "Edit19", 8,
         &startRefereeCopyButton, "SpeedButton9"},
        {"Finish Referee", &finishRefereeNameBox, "ComboBox12", &finishRefereeNumberEdit, "Edit20", 8,
         &finishRefereeCopyButton, "SpeedButton10"},
        {"Course Setter 1", &courseSetterOneNameBox, "ComboBox13", &courseSetterOneNumberEdit, "Edit21", 8,
         &courseSetterOneCopyButton, "SpeedButton11"},
        {"Course Setter 2", &courseSetterTwoNameBox, "ComboBox14", &courseSetterTwoNumberEdit, "Edit22", 8,
         &courseSetterTwoCopyButton, "SpeedButton12"},
        {"Race Administrator", &raceAdminNameBox, "ComboBox15", &raceAdminNumberEdit, "Edit23", 8, &raceAdminCopyButton,
         "SpeedButton13"},
        {"Chief of T + C", &chiefOfTCNameBox, "ComboBox16", &chiefOfTCNumberEdit, "Edit24", 8, &chiefOfTCCopyButton,
         "SpeedButton14"},
        {"Packet Assembler", &packetAssemblerNameBox, "ComboBox18", &packetAssemblerPhoneEdit, "Edit26", 14,
         &packetAssemblerCopyButton, "SpeedButton16"},
    };
    int row = 1;
    for (const OfficialSpec &o : officials) {
        grid->addWidget(label(this, QString::fromLatin1(o.caption)), row, 0);
        *o.name = nameBox(this, o.nameName);
        grid->addWidget(*o.name, row, 1);
        *o.number = edit(this, o.numberName, o.numberLength);
        grid->addWidget(*o.number, row, 2);
        if (o.name == &tdNameBox) {
            tdFISNumberEdit = edit(this, "Edit2", 4);
            grid->addWidget(label(this, QStringLiteral("TD FIS Number")), row, 4);
            grid->addWidget(tdFISNumberEdit, row, 5);
        }
        if (o.name == &packetAssemblerNameBox)
            grid->addWidget(label(this, QStringLiteral("Phone #")), row, 4);
        *o.copy = copyButton(this, o.copyName, copyHint);
        grid->addWidget(*o.copy, row, 3);
        ++row;
    }

    // The jury of a cross-country race.
    juryOneLabel = label(this, QStringLiteral("Jury Member #1"));
    grid->addWidget(juryOneLabel, row, 0);
    juryOneNameBox = nameBox(this, "ComboBox19");
    grid->addWidget(juryOneNameBox, row, 1);
    juryOneNumberEdit = edit(this, "Edit6", 8);
    grid->addWidget(juryOneNumberEdit, row, 2);
    juryOneCopyButton = copyButton(this, "SpeedButton27", copyHint);
    grid->addWidget(juryOneCopyButton, row, 3);
    ++row;
    juryTwoLabel = label(this, QStringLiteral("Jury Member #2"));
    grid->addWidget(juryTwoLabel, row, 0);
    juryTwoNameBox = nameBox(this, "ComboBox50");
    grid->addWidget(juryTwoNameBox, row, 1);
    juryTwoNumberEdit = edit(this, "Edit68", 8);
    grid->addWidget(juryTwoNumberEdit, row, 2);
    juryTwoCopyButton = copyButton(this, "SpeedButton28", copyHint);
    grid->addWidget(juryTwoCopyButton, row, 3);
    ++row;

    grid->addWidget(label(this, QStringLiteral("Format should be:   Last, First     (NAT)")), row, 0, 1, 3);
    ++row;
    copyOfficialsButton = copyButton(this, "CopyOfficialsButton", QStringLiteral("Copy from other gender"));
    grid->addWidget(copyOfficialsButton, row, 0);
    grid->addWidget(label(this, QStringLiteral("Copy all settings for this screen from other gender")), row, 1, 1, 3);
    ++row;
    grid->setRowStretch(row, 1);

    // The judges, to the right of the officials.
    constexpr int jc = 7;
    grid->setColumnMinimumWidth(6, 20);
    grid->addWidget(label(this, QStringLiteral("Judges")), 0, jc + 1);
    grid->addWidget(judgesNumberCaption, 0, jc + 2);
    grid->addWidget(label(this, QStringLiteral("Judge Function")), 0, jc + 4);
    headJudgeLabel = label(this, QStringLiteral("Head"));
    grid->addWidget(headJudgeLabel, 1, jc);
    headJudgeNameBox = nameBox(this, "ComboBox49");
    grid->addWidget(headJudgeNameBox, 1, jc + 1);
    headJudgeNumberEdit = edit(this, "Edit64", 8);
    grid->addWidget(headJudgeNumberEdit, 1, jc + 2);
    headJudgeCopyButton = copyButton(this, "SpeedButton26", copyHint);
    grid->addWidget(headJudgeCopyButton, 1, jc + 3);

    struct JudgeSpec {
        const char *letter;
        QComboBox **name;
        const char *nameName;
        QLineEdit **number;
        const char *numberName;
        QLineEdit **function;
        const char *functionName;
        QToolButton **copy;
        const char *copyName;
        QToolButton **copyFunction;
        const char *copyFunctionName;
    };
    const JudgeSpec judges[] = {
        {"A", &ComboBox34, "ComboBox34", &Edit54, "Edit54", &Edit59, "Edit59", &SpeedButton3, "SpeedButton3",
         &SpeedButton21, "SpeedButton21"},
        {"B", &ComboBox35, "ComboBox35", &Edit55, "Edit55", &Edit60, "Edit60", &SpeedButton17, "SpeedButton17",
         &SpeedButton22, "SpeedButton22"},
        {"C", &ComboBox36, "ComboBox36", &Edit56, "Edit56", &Edit61, "Edit61", &SpeedButton18, "SpeedButton18",
         &SpeedButton23, "SpeedButton23"},
        {"D", &ComboBox37, "ComboBox37", &Edit57, "Edit57", &Edit62, "Edit62", &SpeedButton19, "SpeedButton19",
         &SpeedButton24, "SpeedButton24"},
        {"E", &ComboBox38, "ComboBox38", &Edit58, "Edit58", &Edit63, "Edit63", &SpeedButton20, "SpeedButton20",
         &SpeedButton25, "SpeedButton25"},
        {"F", &ComboBox1, "ComboBox1", &Edit79, "Edit79", &Edit80, "Edit80", &SpeedButton31, "SpeedButton31",
         &SpeedButton32, "SpeedButton32"},
    };
    int jrow = 2;
    for (const JudgeSpec &j : judges) {
        const QString caption = QStringLiteral("- %1 -").arg(QLatin1String(j.letter));
        QLabel *l = label(this, caption);
        judgeLabels << l;
        grid->addWidget(l, jrow, jc);
        *j.name = nameBox(this, j.nameName);
        grid->addWidget(*j.name, jrow, jc + 1);
        *j.number = edit(this, j.numberName, 8);
        grid->addWidget(*j.number, jrow, jc + 2);
        *j.copy = copyButton(this, j.copyName, copyHint);
        grid->addWidget(*j.copy, jrow, jc + 3);
        QLabel *fl = label(this, caption);
        judgeFunctionLabels << fl;
        grid->addWidget(fl, jrow, jc + 4);
        *j.function = edit(this, j.functionName, 20);
        grid->addWidget(*j.function, jrow, jc + 5);
        *j.copyFunction = copyButton(this, j.copyFunctionName, copyHint);
        grid->addWidget(*j.copyFunction, jrow, jc + 6);
        ++jrow;
    }

    // The look-up panel floats over the tab at the place the handlers give it.
    lookupPanel = new QFrame(this);
    lookupPanel->setObjectName(QStringLiteral("OfficialLookupPanel"));
    lookupPanel->setFrameShape(QFrame::Box);
    lookupPanel->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(lookupPanel);
    panelLayout->addWidget(label(lookupPanel, QStringLiteral("Officials")));
    lookupList = new QListWidget(lookupPanel);
    lookupList->setObjectName(QStringLiteral("OfficialsListBox"));
    lookupList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The typing stays in the name box; the list is worked by the box's arrow keys or a click.
    lookupList->setFocusPolicy(Qt::NoFocus);
    panelLayout->addWidget(lookupList);
    auto *panelHelp =
        label(lookupPanel,
              QStringLiteral("Click to select or use  up and down arrow to choose and [Ctrl] [Enter] to accept"));
    panelHelp->setWordWrap(true);
    panelLayout->addWidget(panelHelp);
    lookupPanel->resize(520, 260);
    lookupPanel->hide();
}

QList<TOfficialsTab::PersonRow> TOfficialsTab::OfficialRows() const
{
    return {{tdNameBox, tdNumberEdit, tdCopyButton},
            {refereeNameBox, refereeNumberEdit, refereeCopyButton},
            {assistantRefNameBox, assistantRefNumberEdit, assistantRefCopyButton},
            {chiefOfRaceNameBox, chiefOfRaceNumberEdit, chiefOfRaceCopyButton},
            {chiefOfCourseNameBox, chiefOfCourseNumberEdit, chiefOfCourseCopyButton},
            {startRefereeNameBox, startRefereeNumberEdit, startRefereeCopyButton},
            {finishRefereeNameBox, finishRefereeNumberEdit, finishRefereeCopyButton},
            {courseSetterOneNameBox, courseSetterOneNumberEdit, courseSetterOneCopyButton},
            {courseSetterTwoNameBox, courseSetterTwoNumberEdit, courseSetterTwoCopyButton},
            {raceAdminNameBox, raceAdminNumberEdit, raceAdminCopyButton},
            {chiefOfTCNameBox, chiefOfTCNumberEdit, chiefOfTCCopyButton},
            {packetAssemblerNameBox, packetAssemblerPhoneEdit, packetAssemblerCopyButton}};
}

QList<TOfficialsTab::JudgeRow> TOfficialsTab::JudgeRows() const
{
    return {{ComboBox34, Edit54, Edit59, SpeedButton3, SpeedButton21},
            {ComboBox35, Edit55, Edit60, SpeedButton17, SpeedButton22},
            {ComboBox36, Edit56, Edit61, SpeedButton18, SpeedButton23},
            {ComboBox37, Edit57, Edit62, SpeedButton19, SpeedButton24},
            {ComboBox38, Edit58, Edit63, SpeedButton20, SpeedButton25},
            {ComboBox1, Edit79, Edit80, SpeedButton31, SpeedButton32}};
}

QList<QComboBox *> TOfficialsTab::LookupNameBoxes() const
{
    QList<QComboBox *> boxes;
    for (const PersonRow &r : OfficialRows())
        boxes << r.NameBox;
    boxes << juryOneNameBox << juryTwoNameBox << headJudgeNameBox;
    for (const JudgeRow &r : JudgeRows())
        boxes << r.NameBox;
    return boxes;
}

QLineEdit *TOfficialsTab::NumberBoxOf(const QComboBox *nameBox) const
{
    if (!nameBox)
        return nullptr;
    for (const PersonRow &r : OfficialRows())
        if (r.NameBox == nameBox)
            return r.NumberBox;
    if (nameBox == juryOneNameBox)
        return juryOneNumberEdit;
    if (nameBox == juryTwoNameBox)
        return juryTwoNumberEdit;
    if (nameBox == headJudgeNameBox)
        return headJudgeNumberEdit;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return r.NumberBox;
    return nullptr;
}

bool TOfficialsTab::IsJudgeNameBox(const QComboBox *nameBox) const
{
    if (!nameBox)
        return false;
    if (nameBox == headJudgeNameBox)
        return true;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return true;
    return false;
}

} // namespace pistora
