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
    Label15 = label(this, QStringLiteral("USSA Number"), "Label15");
    grid->addWidget(Label15, 0, 2);
    Label121 = label(this, QStringLiteral("USSA Number"), "Label121");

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
        {"Technical Delegate", &ComboBox6, "ComboBox6", &Edit14, "Edit14", 8, &SpeedButton4, "SpeedButton4"},
        {"Referee", &ComboBox7, "ComboBox7", &Edit15, "Edit15", 8, &SpeedButton5, "SpeedButton5"},
        {"Assistant Ref", &ComboBox8, "ComboBox8", &Edit16, "Edit16", 8, &SpeedButton6, "SpeedButton6"},
        {"Chief of Race", &ComboBox9, "ComboBox9", &Edit17, "Edit17", 8, &SpeedButton7, "SpeedButton7"},
        {"Chief of Course", &ComboBox10, "ComboBox10", &Edit18, "Edit18", 8, &SpeedButton8, "SpeedButton8"},
        {"Start Referee", &ComboBox11, "ComboBox11", &Edit19, "Edit19", 8, &SpeedButton9, "SpeedButton9"},
        {"Finish Referee", &ComboBox12, "ComboBox12", &Edit20, "Edit20", 8, &SpeedButton10, "SpeedButton10"},
        {"Course Setter 1", &ComboBox13, "ComboBox13", &Edit21, "Edit21", 8, &SpeedButton11, "SpeedButton11"},
        {"Course Setter 2", &ComboBox14, "ComboBox14", &Edit22, "Edit22", 8, &SpeedButton12, "SpeedButton12"},
        {"Race Administrator", &ComboBox15, "ComboBox15", &Edit23, "Edit23", 8, &SpeedButton13, "SpeedButton13"},
        {"Chief of T + C", &ComboBox16, "ComboBox16", &Edit24, "Edit24", 8, &SpeedButton14, "SpeedButton14"},
        {"Packet Assembler", &ComboBox18, "ComboBox18", &Edit26, "Edit26", 14, &SpeedButton16, "SpeedButton16"},
    };
    int row = 1;
    for (const OfficialSpec &o : officials) {
        grid->addWidget(label(this, QString::fromLatin1(o.caption)), row, 0);
        *o.name = nameBox(this, o.nameName);
        grid->addWidget(*o.name, row, 1);
        *o.number = edit(this, o.numberName, o.numberLength);
        grid->addWidget(*o.number, row, 2);
        if (o.name == &ComboBox6) {
            Edit2 = edit(this, "Edit2", 4);
            grid->addWidget(label(this, QStringLiteral("TD FIS Number")), row, 4);
            grid->addWidget(Edit2, row, 5);
        }
        if (o.name == &ComboBox18)
            grid->addWidget(label(this, QStringLiteral("Phone #")), row, 4);
        *o.copy = copyButton(this, o.copyName, copyHint);
        grid->addWidget(*o.copy, row, 3);
        ++row;
    }

    // The jury of a cross-country race.
    JuryLabel1 = label(this, QStringLiteral("Jury Member #1"));
    grid->addWidget(JuryLabel1, row, 0);
    ComboBox19 = nameBox(this, "ComboBox19");
    grid->addWidget(ComboBox19, row, 1);
    Edit6 = edit(this, "Edit6", 8);
    grid->addWidget(Edit6, row, 2);
    SpeedButton27 = copyButton(this, "SpeedButton27", copyHint);
    grid->addWidget(SpeedButton27, row, 3);
    ++row;
    JuryLabel2 = label(this, QStringLiteral("Jury Member #2"));
    grid->addWidget(JuryLabel2, row, 0);
    ComboBox50 = nameBox(this, "ComboBox50");
    grid->addWidget(ComboBox50, row, 1);
    Edit68 = edit(this, "Edit68", 8);
    grid->addWidget(Edit68, row, 2);
    SpeedButton28 = copyButton(this, "SpeedButton28", copyHint);
    grid->addWidget(SpeedButton28, row, 3);
    ++row;

    grid->addWidget(label(this, QStringLiteral("Format should be:   Last, First     (NAT)")), row, 0, 1, 3);
    ++row;
    CopyOfficialsButton = copyButton(this, "CopyOfficialsButton", QStringLiteral("Copy from other gender"));
    grid->addWidget(CopyOfficialsButton, row, 0);
    grid->addWidget(label(this, QStringLiteral("Copy all settings for this screen from other gender")), row, 1, 1, 3);
    ++row;
    grid->setRowStretch(row, 1);

    // The judges, to the right of the officials.
    constexpr int jc = 7;
    grid->setColumnMinimumWidth(6, 20);
    grid->addWidget(label(this, QStringLiteral("Judges")), 0, jc + 1);
    grid->addWidget(Label121, 0, jc + 2);
    grid->addWidget(label(this, QStringLiteral("Judge Function")), 0, jc + 4);
    HeadJudgeLabel = label(this, QStringLiteral("Head"));
    grid->addWidget(HeadJudgeLabel, 1, jc);
    ComboBox49 = nameBox(this, "ComboBox49");
    grid->addWidget(ComboBox49, 1, jc + 1);
    Edit64 = edit(this, "Edit64", 8);
    grid->addWidget(Edit64, 1, jc + 2);
    SpeedButton26 = copyButton(this, "SpeedButton26", copyHint);
    grid->addWidget(SpeedButton26, 1, jc + 3);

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
        JudgeLabels << l;
        grid->addWidget(l, jrow, jc);
        *j.name = nameBox(this, j.nameName);
        grid->addWidget(*j.name, jrow, jc + 1);
        *j.number = edit(this, j.numberName, 8);
        grid->addWidget(*j.number, jrow, jc + 2);
        *j.copy = copyButton(this, j.copyName, copyHint);
        grid->addWidget(*j.copy, jrow, jc + 3);
        QLabel *fl = label(this, caption);
        JudgeFunctionLabels << fl;
        grid->addWidget(fl, jrow, jc + 4);
        *j.function = edit(this, j.functionName, 20);
        grid->addWidget(*j.function, jrow, jc + 5);
        *j.copyFunction = copyButton(this, j.copyFunctionName, copyHint);
        grid->addWidget(*j.copyFunction, jrow, jc + 6);
        ++jrow;
    }

    // The look-up panel floats over the tab at the place the handlers give it.
    OfficialLookupPanel = new QFrame(this);
    OfficialLookupPanel->setObjectName(QStringLiteral("OfficialLookupPanel"));
    OfficialLookupPanel->setFrameShape(QFrame::Box);
    OfficialLookupPanel->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(OfficialLookupPanel);
    panelLayout->addWidget(label(OfficialLookupPanel, QStringLiteral("Officials")));
    OfficialsListBox = new QListWidget(OfficialLookupPanel);
    OfficialsListBox->setObjectName(QStringLiteral("OfficialsListBox"));
    OfficialsListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The typing stays in the name box; the list is worked by the box's arrow keys or a click.
    OfficialsListBox->setFocusPolicy(Qt::NoFocus);
    panelLayout->addWidget(OfficialsListBox);
    auto *panelHelp = label(OfficialLookupPanel,
                            QStringLiteral("Click to select or use  up and down arrow to choose and [Ctrl] [Enter] to accept"));
    panelHelp->setWordWrap(true);
    panelLayout->addWidget(panelHelp);
    OfficialLookupPanel->resize(520, 260);
    OfficialLookupPanel->hide();
}

QList<TOfficialsTab::PersonRow> TOfficialsTab::OfficialRows() const
{
    return {{ComboBox6, Edit14, SpeedButton4},   {ComboBox7, Edit15, SpeedButton5},
            {ComboBox8, Edit16, SpeedButton6},   {ComboBox9, Edit17, SpeedButton7},
            {ComboBox10, Edit18, SpeedButton8},  {ComboBox11, Edit19, SpeedButton9},
            {ComboBox12, Edit20, SpeedButton10}, {ComboBox13, Edit21, SpeedButton11},
            {ComboBox14, Edit22, SpeedButton12}, {ComboBox15, Edit23, SpeedButton13},
            {ComboBox16, Edit24, SpeedButton14}, {ComboBox18, Edit26, SpeedButton16}};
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
    boxes << ComboBox19 << ComboBox50 << ComboBox49;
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
    if (nameBox == ComboBox19)
        return Edit6;
    if (nameBox == ComboBox50)
        return Edit68;
    if (nameBox == ComboBox49)
        return Edit64;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return r.NumberBox;
    return nullptr;
}

bool TOfficialsTab::IsJudgeNameBox(const QComboBox *nameBox) const
{
    if (!nameBox)
        return false;
    if (nameBox == ComboBox49)
        return true;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return true;
    return false;
}

} // namespace pistora
