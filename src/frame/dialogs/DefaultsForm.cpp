// The Defaults dialog, and the main window's Defaults command and points-list choice boxes.

#include "frame/dialogs/DefaultsForm.h"

#include "frame/widgets/FieldHooks.h"
#include "frame/dialogs/HelpForms.h"
#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/ports/MainView.h"
#include "frame/rules/OfficialLookup.h"
#include "frame/rules/PointsListChoice.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"
#include "core/ports/WindowState.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace pistora {

namespace {

constexpr const char *Module = "Defaults";

QLineEdit *edit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A factor field: digits only.
QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    QLineEdit *e = edit(parent, name, 6);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// A list box: chosen from its items only, but it shows any stored name.
QComboBox *listBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    box->setMinimumContentsLength(20);
    return box;
}

void showText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    const int index = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    box->setEditText(text);
}

void setItems(QComboBox *box, const QStringList &items)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    showText(box, text);
}

void setNumber(QLineEdit *e, qint64 value)
{
    e->setText(QString::number(value));
}

qint32 number(const QLineEdit *e)
{
    return qint32(StrToInt64Safe(e->text()));
}

const QString CanadianNote = QStringLiteral(
    "You may see buttons with a yellow/red question mark and 'CAN'\rin some areas of the software. Click these "
    "for instructions specific\rto Canadian users");

} // namespace

TDefaultsForm::TDefaultsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DefaultsForm"));
    setWindowTitle(QStringLiteral("Defaults"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Defaults will be used when a New Race is created"), this));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // Header.
    auto *header = new QWidget(PageControl1);
    header->setObjectName(QStringLiteral("TabSheetHeader"));
    auto *hg = new QGridLayout(header);
    const struct {
        const char *caption;
        QLineEdit **edit;
        const char *name;
        int maxLength;
    } headerFields[] = {
        {"Governing Body", &Edit42, "Edit42", 40}, {"Gov Body Abrev.", &Edit43, "Edit43", 4},
        {"Country (3 chars)", &Edit44, "Edit44", 3}, {"State", &Edit45, "Edit45", 2},
        {"Division", &Edit46, "Edit46", 30},       {"Club Name", &Edit47, "Edit47", 50},
        {"Ski Area Name", &Edit48, "Edit48", 50},
    };
    int row = 0;
    for (const auto &f : headerFields) {
        hg->addWidget(new QLabel(QString::fromLatin1(f.caption), header), row, 0);
        *f.edit = edit(header, f.name, f.maxLength);
        hg->addWidget(*f.edit, row, 1);
        ++row;
    }
    hg->addWidget(new QLabel(QStringLiteral("Timing"), header), row, 0);
    ComboBox6 = new QComboBox(header);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    ComboBox6->setEditable(true);
    ComboBox6->setInsertPolicy(QComboBox::NoInsert);
    ComboBox6->addItems({QStringLiteral("ALGE TDC 8000/8001"), QStringLiteral("ALGE S4"), QStringLiteral("ALGE TIMY"),
                         QStringLiteral("ALGE S3"), QStringLiteral("ALGE COMET"), QStringLiteral("ALGE TDC 4000"),
                         QStringLiteral("TAG-Heuer PTB 605"), QStringLiteral("TAG-Heuer 520"),
                         QStringLiteral("TAG-Heuer 705"), QStringLiteral("TAG-Heuer 650"),
                         QStringLiteral("TAG-Heuer 505"), QStringLiteral("Summit Systems SRT 1000"),
                         QStringLiteral("Microgate REI 2"), QStringLiteral("Microgate RaceTime 2")});
    hg->addWidget(ComboBox6, row, 1);
    ++row;
    USSettingsButton = new QPushButton(QStringLiteral("Set to U.S. Settings"), header);
    USSettingsButton->setObjectName(QStringLiteral("USSettingsButton"));
    CanadianSettingsButton = new QPushButton(QStringLiteral("Set to Canadian Settings"), header);
    CanadianSettingsButton->setObjectName(QStringLiteral("CanadianSettingsButton"));
    hg->addWidget(USSettingsButton, row, 0);
    hg->addWidget(CanadianSettingsButton, row, 1);
    hg->setRowStretch(row + 1, 1);
    PageControl1->addTab(header, QStringLiteral("Header"));

    // Factors and lists.
    auto *factors = new QWidget(PageControl1);
    factors->setObjectName(QStringLiteral("TabSheetFactors"));
    auto *fg = new QGridLayout(factors);
    fg->addWidget(new QLabel(QStringLiteral("F Factors"), factors), 0, 1);
    Label20 = new QLabel(QStringLiteral("USSA"), factors);
    Label20->setObjectName(QStringLiteral("Label20"));
    fg->addWidget(Label20, 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("FIS"), factors), 0, 3);
    const char *disciplines[] = {"Downhill", "Slalom", "Giant Slalom", "Super-G", "Alpine Combined", "Kinder Kombi"};
    QLineEdit **fValues[] = {&Edit27, &Edit28, &Edit29, &Edit30, &Edit49, &Edit52};
    const char *fNames[] = {"Edit27", "Edit28", "Edit29", "Edit30", "Edit49", "Edit52"};
    QLineEdit **national[] = {&Edit31, &Edit32, &Edit33, &Edit34, &Edit50, &Edit53};
    const char *nNames[] = {"Edit31", "Edit32", "Edit33", "Edit34", "Edit50", "Edit53"};
    QLineEdit **fis[] = {&Edit35, &Edit36, &Edit37, &Edit38, &Edit51, &Edit54};
    const char *fisNames[] = {"Edit35", "Edit36", "Edit37", "Edit38", "Edit51", "Edit54"};
    for (int d = 0; d < 6; ++d) {
        fg->addWidget(new QLabel(QString::fromLatin1(disciplines[d]), factors), d + 1, 0);
        *fValues[d] = numberEdit(factors, fNames[d]);
        fg->addWidget(*fValues[d], d + 1, 1);
        *national[d] = numberEdit(factors, nNames[d]);
        fg->addWidget(*national[d], d + 1, 2);
        *fis[d] = numberEdit(factors, fisNames[d]);
        fg->addWidget(*fis[d], d + 1, 3);
    }
    fg->addWidget(new QLabel(QStringLiteral("Category Adder"), factors), 7, 0);
    const struct {
        const char *caption;
        QLineEdit **edit;
        const char *name;
    } adders[] = {{"Nor Am Level", &Edit39, "Edit39"}, {"National Champs", &Edit40, "Edit40"}, {"Other FIS", &Edit41, "Edit41"}};
    for (int i = 0; i < 3; ++i) {
        fg->addWidget(new QLabel(QString::fromLatin1(adders[i].caption), factors), 8 + i, 0);
        *adders[i].edit = numberEdit(factors, adders[i].name);
        fg->addWidget(*adders[i].edit, 8 + i, 1);
    }
    fg->addWidget(new QLabel(QStringLiteral("Points Lists"), factors), 0, 5);
    Label41 = new QLabel(QStringLiteral("USSA"), factors);
    Label41->setObjectName(QStringLiteral("Label41"));
    fg->addWidget(Label41, 1, 5);
    fg->addWidget(new QLabel(QStringLiteral("FIS"), factors), 1, 6);
    fg->addWidget(new QLabel(QStringLiteral("Men"), factors), 2, 4);
    fg->addWidget(new QLabel(QStringLiteral("Women"), factors), 3, 4);
    DefaultsPointsUSSAMenCombo = listBox(factors, "DefaultsPointsUSSAMenCombo");
    ComboBox2 = listBox(factors, "ComboBox2");
    ComboBox3 = listBox(factors, "ComboBox3");
    ComboBox4 = listBox(factors, "ComboBox4");
    fg->addWidget(DefaultsPointsUSSAMenCombo, 2, 5);
    fg->addWidget(ComboBox3, 2, 6);
    fg->addWidget(ComboBox2, 3, 5);
    fg->addWidget(ComboBox4, 3, 6);
    fg->addWidget(new QLabel(QStringLiteral("Officials"), factors), 4, 4);
    ComboBox5 = listBox(factors, "ComboBox5");
    fg->addWidget(ComboBox5, 4, 5);
    auto *note = new QLabel(QStringLiteral("Officials list is not considered a 'default' item but is here for convenience"),
                            factors);
    note->setWordWrap(true);
    fg->addWidget(note, 5, 5, 1, 2);
    fg->addWidget(new QLabel(QStringLiteral("Para"), factors), 6, 4);
    ParaPointsListDropDown = listBox(factors, "ParaPointsListDropDown");
    fg->addWidget(ParaPointsListDropDown, 6, 5);
    LoadPointsListsButton = new QPushButton(QStringLiteral("Load Points Lists"), factors);
    LoadPointsListsButton->setObjectName(QStringLiteral("LoadPointsListsButton"));
    fg->addWidget(LoadPointsListsButton, 7, 5);
    ParaPointsListInfoButton = new QPushButton(QStringLiteral("How to load FIS Para Points List"), factors);
    ParaPointsListInfoButton->setObjectName(QStringLiteral("ParaPointsListInfoButton"));
    fg->addWidget(ParaPointsListInfoButton, 8, 5);
    CanPointsHelpButton = new QPushButton(QStringLiteral("CAN"), factors);
    CanPointsHelpButton->setObjectName(QStringLiteral("CanPointsHelpButton"));
    fg->addWidget(CanPointsHelpButton, 2, 7);
    fg->setRowStretch(11, 1);
    PageControl1->addTab(factors, QStringLiteral("Factors/Lists..."));

    // Officials.
    auto *officials = new QWidget(PageControl1);
    officials->setObjectName(QStringLiteral("TabSheetOfficials"));
    auto *og = new QGridLayout(officials);
    Label15 = new QLabel(QStringLiteral("USSA Number"), officials);
    Label15->setObjectName(QStringLiteral("Label15"));
    og->addWidget(Label15, 0, 2);
    const struct {
        const char *caption;
        QLineEdit **name;
        const char *nameName;
        QLineEdit **number;
        const char *numberName;
        int numberLength;
    } people[] = {
        {"Technical Delegate", &Edit1, "Edit1", &Edit14, "Edit14", 8},
        {"Refree", &Edit2, "Edit2", &Edit15, "Edit15", 8},
        {"Assistant Ref", &Edit3, "Edit3", &Edit16, "Edit16", 8},
        {"Chief of Race", &Edit4, "Edit4", &Edit17, "Edit17", 8},
        {"Chief of Course", &Edit5, "Edit5", &Edit18, "Edit18", 8},
        {"Start Referee", &Edit6, "Edit6", &Edit19, "Edit19", 8},
        {"Finish Referee", &Edit7, "Edit7", &Edit20, "Edit20", 8},
        {"Course Setter 1", &Edit8, "Edit8", &Edit21, "Edit21", 8},
        {"Course Setter 2", &Edit9, "Edit9", &Edit22, "Edit22", 8},
        {"Race Administrator", &Edit10, "Edit10", &Edit23, "Edit23", 8},
        {"Chief of T + C", &Edit11, "Edit11", &Edit24, "Edit24", 8},
        {"Packet Assembler", &Edit13, "Edit13", &Edit26, "Edit26", 14},
    };
    row = 1;
    for (const auto &p : people) {
        og->addWidget(new QLabel(QString::fromLatin1(p.caption), officials), row, 0);
        *p.name = edit(officials, p.nameName, 26);
        (*p.name)->setToolTip(QStringLiteral("Last, First (NAT)   or pick from list as last name is entered"));
        og->addWidget(*p.name, row, 1);
        *p.number = edit(officials, p.numberName, p.numberLength);
        og->addWidget(*p.number, row, 2);
        ++row;
    }
    og->addWidget(new QLabel(QStringLiteral("Phone #"), officials), row - 1, 3);
    og->setRowStretch(row, 1);
    OfficialLookupPanel = new QFrame(officials);
    OfficialLookupPanel->setObjectName(QStringLiteral("OfficialLookupPanel"));
    OfficialLookupPanel->setFrameShape(QFrame::Box);
    OfficialLookupPanel->setAutoFillBackground(true);
    auto *pl = new QVBoxLayout(OfficialLookupPanel);
    DefOfficialsListBox = new QListWidget(OfficialLookupPanel);
    DefOfficialsListBox->setObjectName(QStringLiteral("DefOfficialsListBox"));
    DefOfficialsListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    DefOfficialsListBox->setFocusPolicy(Qt::NoFocus);
    pl->addWidget(DefOfficialsListBox);
    auto *help = new QLabel(
        QStringLiteral("Click to select or use  up and down arrow to choose and [Ctrl] [Enter] to accept"),
        OfficialLookupPanel);
    help->setWordWrap(true);
    pl->addWidget(help);
    OfficialLookupPanel->setGeometry(300, 20, 520, 240);
    OfficialLookupPanel->hide();
    PageControl1->addTab(officials, QStringLiteral("Officials"));

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Handlers.
    connect(USSettingsButton, &QPushButton::clicked, this, [this] { SetToUSSettingsClick(); });
    connect(CanadianSettingsButton, &QPushButton::clicked, this, [this] { SetToCanadianSettingsClick(); });
    connect(Edit43, &QLineEdit::textChanged, this, [this](const QString &t) { lgbChanged(t); });
    connect(ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Change(); });
    connect(LoadPointsListsButton, &QPushButton::clicked, this, [this] {
        if (OpenLoadPointsLists)
            OpenLoadPointsLists();
    });
    connect(ParaPointsListInfoButton, &QPushButton::clicked, this, [this] {
        TParaPointsListInfoForm info(this);
        info.exec();
    });
    connect(CanPointsHelpButton, &QPushButton::clicked, this, [this] {
        TCanPointsHelpForm help(this);
        help.exec();
    });
    connect(DefOfficialsListBox, &QListWidget::itemClicked, this, [this] { AcceptLookup(); });
    for (const PersonRow &r : OfficialRows()) {
        QLineEdit *name = r.NameBox;
        OnEnter(name, [this, name] { NameBoxEnter(name); });
        OnExit(name, [this, name] { NameBoxExit(name); });
        OnKeyPress(name, [this](QKeyEvent *e) { return NameBoxKeyPress(e); });
        connect(name, &QLineEdit::textEdited, this, [this] { NameBoxChange(); });
        OnEnter(r.NumberBox, [this] { OfficialLookupPanel->hide(); });
    }
    for (QAbstractButton *b : Buttons->buttons())
        OnEnter(b, [this] { OfficialLookupPanel->hide(); });
    PageControl1->setCurrentIndex(0);
}

QList<TDefaultsForm::PersonRow> TDefaultsForm::OfficialRows() const
{
    return {{Edit1, Edit14}, {Edit2, Edit15},  {Edit3, Edit16},  {Edit4, Edit17},
            {Edit5, Edit18}, {Edit6, Edit19},  {Edit7, Edit20},  {Edit8, Edit21},
            {Edit9, Edit22}, {Edit10, Edit23}, {Edit11, Edit24}, {Edit13, Edit26}};
}

namespace {

// The officials of the page, in the order of OfficialRows (the packet assembler last).
OfficialType OfficialsDataType::*const DefaultsOfficials[] = {
    &OfficialsDataType::TD,         &OfficialsDataType::Ref,        &OfficialsDataType::AsstRef,
    &OfficialsDataType::ChiefOfRace, &OfficialsDataType::ChiefOfCrs, &OfficialsDataType::StartRef,
    &OfficialsDataType::FinishRef,  &OfficialsDataType::CrsSetter1, &OfficialsDataType::CrsSetter2,
    &OfficialsDataType::RaceAdmin,  &OfficialsDataType::ChiefOfTC,  &OfficialsDataType::PacketAssembler,
};

} // namespace

void TDefaultsForm::WriteDefaultsForm(const DefaultsType &d)
{
    GuardedVoid(Module, 4765, [&] {
        const HeaderDataType &h = d.Header;
        Edit42->setText(h.GoverningBody);
        Edit43->setText(h.LGB);
        Edit44->setText(h.Country);
        Edit45->setText(h.State);
        Edit46->setText(h.Division);
        Edit47->setText(h.ClubName);
        Edit48->setText(h.SkiAreaName);
        showText(ComboBox6, h.TimingEquipment);
        const FFactorsDataType &f = d.FFactors;
        QLineEdit *fValues[] = {Edit27, Edit28, Edit29, Edit30, Edit49, Edit52};
        QLineEdit *national[] = {Edit31, Edit32, Edit33, Edit34, Edit50, Edit53};
        QLineEdit *fis[] = {Edit35, Edit36, Edit37, Edit38, Edit51, Edit54};
        for (int i = 1; i <= 6; ++i) {
            setNumber(fValues[i - 1], f.FNumber[i]);
            setNumber(national[i - 1], f.USSAMaxSeed[i]);
            setNumber(fis[i - 1], f.FISMaxSeed[i]);
        }
        setNumber(Edit39, f.CategoryAdder[1]);
        setNumber(Edit40, f.CategoryAdder[2]);
        setNumber(Edit41, f.CategoryAdder[3]);
        showText(DefaultsPointsUSSAMenCombo, f.SeedListUsed[1]);
        showText(ComboBox2, f.SeedListUsed[2]);
        showText(ComboBox3, f.SeedListUsed[3]);
        showText(ComboBox4, f.SeedListUsed[4]);
        showText(ComboBox5, f.SeedListUsed[5]);
        const QList<PersonRow> rows = OfficialRows();
        for (int i = 0; i < rows.size(); ++i) {
            const OfficialType &o = d.Officials.*DefaultsOfficials[i];
            rows[i].NameBox->setText(o.Name);
            rows[i].NumberBox->setText(rows[i].NumberBox == Edit26 ? d.Officials.PacketAssemblerPhone : o.USSANum);
        }
    });
}

void TDefaultsForm::ReadDefaultsForm(DefaultsType &d)
{
    GuardedVoid(Module, 4766, [&] {
        HeaderDataType &h = d.Header;
        h.GoverningBody = Edit42->text();
        h.LGB = Edit43->text();
        h.Country = Edit44->text();
        h.State = Edit45->text();
        h.Division = Edit46->text();
        h.ClubName = Edit47->text();
        h.SkiAreaName = Edit48->text();
        h.TimingEquipment = ComboBox6->currentText();
        FFactorsDataType &f = d.FFactors;
        const QLineEdit *fValues[] = {Edit27, Edit28, Edit29, Edit30, Edit49, Edit52};
        const QLineEdit *national[] = {Edit31, Edit32, Edit33, Edit34, Edit50, Edit53};
        const QLineEdit *fis[] = {Edit35, Edit36, Edit37, Edit38, Edit51, Edit54};
        for (int i = 1; i <= 6; ++i) {
            f.FNumber[i] = number(fValues[i - 1]);
            f.USSAMaxSeed[i] = number(national[i - 1]);
            f.FISMaxSeed[i] = number(fis[i - 1]);
        }
        f.CategoryAdder[1] = number(Edit39);
        f.CategoryAdder[2] = number(Edit40);
        f.CategoryAdder[3] = number(Edit41);
        f.SeedListUsed[1] = DefaultsPointsUSSAMenCombo->currentText();
        f.SeedListUsed[2] = ComboBox2->currentText();
        f.SeedListUsed[3] = ComboBox3->currentText();
        f.SeedListUsed[4] = ComboBox4->currentText();
        const QList<PersonRow> rows = OfficialRows();
        for (int i = 0; i < rows.size(); ++i) {
            OfficialType &o = d.Officials.*DefaultsOfficials[i];
            o.Name = rows[i].NameBox->text();
            if (rows[i].NumberBox == Edit26)
                d.Officials.PacketAssemblerPhone = Edit26->text();
            else
                o.USSANum = rows[i].NumberBox->text();
        }
        if (SaveDefaultsFile)
            SaveDefaultsFile();
        else
            SaveDefaults();
    });
}

void TDefaultsForm::ShowPointsListChoiceItems(const PointsListChoicesType &choices)
{
    GuardedVoid(Module, 4767, [&] {
        setItems(DefaultsPointsUSSAMenCombo, choices.NationalMen);
        setItems(ComboBox2, choices.NationalWomen);
        setItems(ComboBox3, choices.FISMen);
        setItems(ComboBox4, choices.FISWomen);
        setItems(ComboBox5, choices.Officials);
        setItems(ParaPointsListDropDown, choices.Para);
    });
}

void TDefaultsForm::showNationalMaxSeed(const QString &listBody)
{
    auto factors = std::make_unique<FFactorsDataType>();
    SetMaxSeedPoints(*factors, listBody);
    QLineEdit *national[] = {Edit31, Edit32, Edit33, Edit34, Edit50, Edit53};
    for (int i = 1; i <= 6; ++i)
        setNumber(national[i - 1], factors->USSAMaxSeed[i]);
}

void TDefaultsForm::SetToUSSettingsClick()
{
    GuardedVoid(Module, 4785, [&] {
        Edit44->setText(QStringLiteral("USA"));
        Edit42->setText(QStringLiteral("U.S. SKI & SNOWBOARD"));
        Edit43->setText(QStringLiteral("NAT"));
        showNationalMaxSeed(QStringLiteral("NAT"));
    });
}

void TDefaultsForm::SetToCanadianSettingsClick()
{
    GuardedVoid(Module, 4786, [&] {
        Edit44->setText(QStringLiteral("CAN"));
        Edit42->setText(QStringLiteral("ALPINE CANADA ALPIN"));
        Edit43->setText(QStringLiteral("ACA"));
        showNationalMaxSeed(QStringLiteral("ACA"));
        ThePrompts().information(CanadianNote);
    });
}

void TDefaultsForm::lgbChanged(const QString &text)
{
    Label20->setText(text);
    Label41->setText(text);
    Label15->setText(text + QStringLiteral(" Number"));
}

void TDefaultsForm::ComboBox5Change()
{
    GuardedVoid(Module, 4782, [&] {
        ProgramDefaults.FFactors.SeedListUsed[5] = ComboBox5->currentText();
        if (ReloadLists)
            ReloadLists();
    });
}

void TDefaultsForm::showEvent(QShowEvent *event)
{
    LookupTarget = nullptr;
    LookupNumber = nullptr;
    OfficialLookupPanel->hide();
    QDialog::showEvent(event);
}

void TDefaultsForm::NameBoxEnter(QLineEdit *nameBox)
{
    GuardedVoid(Module, 4790, [&] {
        LookupTarget = nameBox;
        LookupNumber = nullptr;
        for (const PersonRow &r : OfficialRows())
            if (r.NameBox == nameBox)
                LookupNumber = r.NumberBox;
    });
}

void TDefaultsForm::NameBoxChange()
{
    GuardedVoid(Module, 4791, [&] {
        if (!LookupTarget)
            return;
        const OfficialMatchesType matches = FindOfficialMatches(LookupTarget->text(), OfficialsList);
        if (matches.Unchanged)
            return;
        DefOfficialsListBox->clear();
        if (matches.Lines.isEmpty()) {
            OfficialLookupPanel->hide();
            return;
        }
        DefOfficialsListBox->addItems(matches.Lines);
        DefOfficialsListBox->setCurrentRow(0);
        OfficialLookupPanel->show();
        OfficialLookupPanel->raise();
    });
}

bool TDefaultsForm::NameBoxKeyPress(QKeyEvent *event)
{
    return Guarded(Module, 4792, false, [&] {
        const bool shown = !OfficialLookupPanel->isHidden() && DefOfficialsListBox->count() > 0;
        QListWidget *list = DefOfficialsListBox;
        if (shown && event->key() == Qt::Key_Up) {
            list->setCurrentRow(std::max(0, list->currentRow() - 1));
            return true;
        }
        if (shown && event->key() == Qt::Key_Down) {
            list->setCurrentRow(std::min(list->count() - 1, list->currentRow() + 1));
            return true;
        }
        if (IsEnterKey(event->key())) {
            if (shown && (event->modifiers() & Qt::ControlModifier))
                AcceptLookup();
            // Enter never closes the dialog from a name box.
            return true;
        }
        return false;
    });
}

void TDefaultsForm::AcceptLookup()
{
    GuardedVoid(Module, 4793, [&] {
        OfficialLookupPanel->hide();
        if (!LookupTarget || !DefOfficialsListBox->currentItem())
            return;
        const AcceptedOfficialType accepted =
            AcceptOfficialLine(DefOfficialsListBox->currentItem()->text(), ProgramDefaults.Header.Country);
        if (LookupNumber && LookupNumber != Edit26)
            LookupNumber->setText(accepted.Number);
        LookupTarget->setText(accepted.Name);
        if (LookupNumber)
            LookupNumber->setFocus(Qt::OtherFocusReason);
    });
}

void TDefaultsForm::NameBoxExit(QLineEdit *nameBox)
{
    GuardedVoid(Module, 4794, [&] {
        nameBox->setText(FormatOfficialWithNation(nameBox->text(), ProgramDefaults.Header.Country));
    });
}

TCanPointsHelpForm::TCanPointsHelpForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CanPointsHelpForm"));
    setWindowTitle(QStringLiteral("Alpine Points Lists for Canadian Resort and Clubs"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("Canadian points may come as one file that holds both men and women: choose that file "
                       "in both the men's and the women's national drop-downs.\n\n"
                       "FIS points are fetched with 'Load Points Lists' from the US server.\n\n"
                       "Canadian points are fetched through the download option from the FTP site that your "
                       "provincial federation provides.\n\n"
                       "Once a list is loaded, select it in the drop-downs for the race."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// ---- The main window's side ----

namespace {

QComboBox *mainBox(const TMainForm &form, const char *name)
{
    // The dialog has boxes of the same names; only the tabs' own count.
    return form.PageControl1 ? form.PageControl1->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
}

const char *const MainListBoxes[] = {"PointsListUSSAMenCombo", "PointsListUSSAWomenCombo", "PointsListFISMenCombo",
                                     "PointsListFISWomenCombo", "PointsListOfficialsCombo", "ParaPointsListDropDown"};

PointsListBoxesType readMainBoxes(const TMainForm &form)
{
    PointsListBoxesType b;
    QString *fields[] = {&b.NationalMen, &b.NationalWomen, &b.FISMen, &b.FISWomen, &b.Officials, &b.Para};
    for (int i = 0; i < 6; ++i)
        if (QComboBox *box = mainBox(form, MainListBoxes[i]))
            *fields[i] = box->currentText();
    return b;
}

} // namespace

void TMainForm::Defaults1Click()
{
    GuardedVoid("Main", 4764, [&] {
        if (!DefaultsForm) {
            DefaultsForm = new TDefaultsForm(this);
            DefaultsForm->ReloadLists = [this] { LoadPointsLists(); };
            DefaultsForm->OpenLoadPointsLists = [this] {
                if (QAction *a = Action(QStringLiteral("LoadPointsLists1")); a && a->isEnabled())
                    a->trigger();
            };
        }
        // The lists found in the points-list folder may have changed since the last opening.
        DefaultsForm->ShowPointsListChoiceItems(PointsListChoices);
        if (QAction *a = Action(QStringLiteral("LoadPointsLists1")))
            DefaultsForm->LoadPointsListsButton->setEnabled(a->isEnabled());
        DefaultsForm->WriteDefaultsForm(ProgramDefaults);
        if (DefaultsForm->exec() == QDialog::Accepted)
            DefaultsForm->ReadDefaultsForm(ProgramDefaults);
    });
}

void TMainForm::ShowPointsListChoices()
{
    GuardedVoid("Main", 4769, [&] {
        PointsListBoxesType boxes = readMainBoxes(*this);
        ShowPointsListChoicesInto(CurrentHalf().NonComp, ProgramDefaults, boxes);
        const QString *fields[] = {&boxes.NationalMen, &boxes.NationalWomen, &boxes.FISMen,
                                   &boxes.FISWomen,    &boxes.Officials,     &boxes.Para};
        for (int i = 0; i < 6; ++i)
            if (QComboBox *box = mainBox(*this, MainListBoxes[i]))
                showText(box, *fields[i]);
    });
}

void TMainForm::StorePointsListChoice()
{
    GuardedVoid("Main", 4770, [&] { StorePointsListChoiceFrom(readMainBoxes(*this), CurrentHalf().NonComp); });
}

namespace {

// After a national or FIS list was chosen: offers the reload of the competitors' points when the
// list chosen for the half on screen is a real one.
void OfferReload(TMainForm &form, const char *menBox, const char *womenBox)
{
    const int half = Race.CurrentSex;
    QComboBox *box = mainBox(form, half == 2 ? womenBox : menBox);
    if (!box || !OffersReloadFromLists(CurrentHalf().NumberComps, box->currentText()))
        return;
    if (ThePrompts().confirmYesNo(ReloadFromListsQuestion()))
        if (QAction *a = form.Action(QStringLiteral("ReloadFromSeedList1")); a && a->isEnabled())
            a->trigger();
}

} // namespace

void TMainForm::PointsListUSSAMenComboChange(bool womensBox)
{
    GuardedVoid("Main", 4774, [&] {
        (void)womensBox;
        StorePointsListChoice();
        LoadPointsLists();
        OfferReload(*this, "PointsListUSSAMenCombo", "PointsListUSSAWomenCombo");
    });
}

void TMainForm::PointsListFISMenComboChange(bool womensBox)
{
    GuardedVoid("Main", 4776, [&] {
        (void)womensBox;
        StorePointsListChoice();
        LoadPointsLists();
        OfferReload(*this, "PointsListFISMenCombo", "PointsListFISWomenCombo");
    });
}

void TMainForm::ParaPointsListDropDownChange()
{
    GuardedVoid("Main", 4778, [&] {
        StorePointsListChoice();
        LoadPointsLists();
    });
}

void TMainForm::PointsListOfficialsComboChange()
{
    GuardedVoid("Main", 4780, [&] {
        QComboBox *box = mainBox(*this, "PointsListOfficialsCombo");
        if (!box)
            return;
        StoreOfficialsListChoice(box->currentText(), CurrentHalf().NonComp, ProgramDefaults);
        LoadPointsLists();
        SaveDefaults();
    });
}

} // namespace pistora

namespace pistora {

void TMainForm::ShowPointsListChoiceItems()
{
    GuardedVoid("Main", 4768, [&] {
        if (DefaultsForm)
            DefaultsForm->ShowPointsListChoiceItems(PointsListChoices);
        const QStringList *lists[] = {&PointsListChoices.NationalMen, &PointsListChoices.NationalWomen,
                                      &PointsListChoices.FISMen,      &PointsListChoices.FISWomen,
                                      &PointsListChoices.Officials,   &PointsListChoices.Para};
        for (int i = 0; i < 6; ++i)
            if (QComboBox *box = mainBox(*this, MainListBoxes[i]))
                setItems(box, *lists[i]);
    });
}

void InstallDefaultsHandlers(TMainForm &form)
{
    TMainForm *f = &form;
    form.SetCommand(QStringLiteral("Defaults1"), [f] { f->Defaults1Click(); });
    const struct {
        const char *name;
        std::function<void()> handler;
    } boxes[] = {
        {"PointsListUSSAMenCombo", [f] { f->PointsListUSSAMenComboChange(false); }},
        {"PointsListUSSAWomenCombo", [f] { f->PointsListUSSAMenComboChange(true); }},
        {"PointsListFISMenCombo", [f] { f->PointsListFISMenComboChange(false); }},
        {"PointsListFISWomenCombo", [f] { f->PointsListFISMenComboChange(true); }},
        {"ParaPointsListDropDown", [f] { f->ParaPointsListDropDownChange(); }},
        {"PointsListOfficialsCombo", [f] { f->PointsListOfficialsComboChange(); }},
    };
    for (const auto &b : boxes)
        if (QComboBox *box = mainBox(form, b.name))
            QObject::connect(box, &QComboBox::activated, f, [h = b.handler] { h(); });
    if (auto *button = form.PageControl1->findChild<QAbstractButton *>(QStringLiteral("ParaPointsListInfoButton")))
        QObject::connect(button, &QAbstractButton::clicked, f, [f] {
            TParaPointsListInfoForm info(f);
            info.exec();
        });
    if (auto *button = form.PageControl1->findChild<QAbstractButton *>(QStringLiteral("CanadianPointsHelpButton")))
        QObject::connect(button, &QAbstractButton::clicked, f, [f] {
            TCanPointsHelpForm help(f);
            help.exec();
        });
    if (auto *button = form.PageControl1->findChild<QAbstractButton *>(QStringLiteral("LoadPointsListButton")))
        QObject::connect(button, &QAbstractButton::clicked, f, [f] {
            if (QAction *a = f->Action(QStringLiteral("LoadPointsLists1")); a && a->isEnabled())
                a->trigger();
        });
}

} // namespace pistora
