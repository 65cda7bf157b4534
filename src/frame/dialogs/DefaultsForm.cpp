// The Defaults dialog: what a new race starts with, and the officials list chosen at once.

#include "frame/dialogs/DefaultsForm.h"

#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"
#include "frame/dialogs/HelpForms.h"

#include "core/base/ErrorTrace.h"
#include "frame/rules/OfficialLookup.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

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

// Passed to the guard calls together with a number that differs from method to method, 101 to 111,
// so a report can be tied to one of them.
constexpr const char *Module = "Defaults";

// A maxLength of 0 or less leaves the typed length unlimited.
QLineEdit *edit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        LimitTypedLength(e, maxLength);
    return e;
}

// A factor field: digits only.
QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    // Six digits at most can be typed, so 999999 is the largest typed value and fits the qint32
    // that number returns.
    QLineEdit *e = edit(parent, name, 6);
    // The pattern also matches empty text, so a box may be left blank, but it takes no minus sign
    // or decimal point. The validator is a child of the box and is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// A list box: chosen from its items only, but it shows any stored name.
QComboBox *listBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Editable with a read-only line edit is what lets the box show a name that is not among its
    // items: a plain combo box could show only an item, while this one still accepts no typing.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    box->setMinimumContentsLength(20);
    return box;
}

// Selects the item that equals the text, case included, or no item (-1) when there is none. The
// text is written afterwards in both cases because setCurrentIndex changes the line edit. With
// items "A" and "B" and the text "C", the index is -1 and the box shows "C".
void showText(QComboBox *box, const QString &text)
{
    // Keeps index and text signals of the box from firing while the program, not the user, changes
    // it.
    const QSignalBlocker blocker(box);
    const int index = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (QLineEdit *edit = box->lineEdit())
        ShowEditText(edit, text);
    else
        box->setEditText(text);
}

// Replaces the items but keeps what the box shows, even if the new items lack it. A stored list
// name thus survives a refill with lists that do not include it.
void setItems(QComboBox *box, const QStringList &items)
{
    const QSignalBlocker blocker(box);
    // Must be read before clear, which empties the box.
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    showText(box, text);
}

// Stored values are shown whole: the boxes' limits are for typing.
void setNumber(QLineEdit *e, qint64 value)
{
    ShowEditText(e, QString::number(value));
}

// Counterpart of setNumber. The text is parsed as 64 bits and then narrowed to the 32 bits of the
// stored factors.
qint32 number(const QLineEdit *e)
{
    return qint32(StrToInt64Safe(e->text()));
}

const QString CanadianNote = QStringLiteral(
    "You may see buttons with a yellow/red question mark and 'CAN'\rin some areas of the software. Click these "
    "for instructions specific\rto Canadian users");

} // namespace

// Builds the Header, Factors and Officials pages first and connects the handlers last, since
// OfficialRows and the connections need the boxes to exist. No values are loaded here;
// WriteDefaultsForm puts them in.
TDefaultsForm::TDefaultsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DefaultsForm"));
    setWindowTitle(QStringLiteral("Defaults"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Defaults will be used when a New Race is created"), this));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages, 1);

    // Header.
    auto *header = new QWidget(pages);
    header->setObjectName(QStringLiteral("TabSheetHeader"));
    auto *hg = new QGridLayout(header);
    // Each row holds the address of a member pointer, so the loop below can create the box and
    // store it in its member. A new text field needs a row here and a line in both
    // WriteDefaultsForm and ReadDefaultsForm.
    const struct {
        const char *caption;
        QLineEdit **edit;
        const char *name;
        int maxLength;
    } headerFields[] = {
        {"Governing Body", &governingBodyEdit, "Edit42", 40},
        {"Gov Body Abrev.", &listBodyEdit, "Edit43", 4},
        {"Country (3 chars)", &countryEdit, "Edit44", 3},
        {"State", &stateEdit, "Edit45", 2},
        {"Division", &divisionEdit, "Edit46", 30},
        {"Club Name", &clubEdit, "Edit47", 50},
        {"Ski Area Name", &skiAreaEdit, "Edit48", 50},
    };
    // The counter runs on after the loop: the seven fields take rows 0 to 6, timing row 7 and the
    // two buttons row 8, with the stretch in row 9 pushing them all to the top.
    int row = 0;
    for (const auto &f : headerFields) {
        hg->addWidget(new QLabel(QString::fromLatin1(f.caption), header), row, 0);
        *f.edit = edit(header, f.name, f.maxLength);
        hg->addWidget(*f.edit, row, 1);
        ++row;
    }
    hg->addWidget(new QLabel(QStringLiteral("Timing"), header), row, 0);
    timingEquipmentBox = new QComboBox(header);
    timingEquipmentBox->setObjectName(QStringLiteral("ComboBox6"));
    // Unlike the list boxes of the next page, this one can be typed into, so equipment outside the
    // list is possible. NoInsert keeps typed names from being added to the items.
    timingEquipmentBox->setEditable(true);
    timingEquipmentBox->setInsertPolicy(QComboBox::NoInsert);
    timingEquipmentBox->addItems(
        {QStringLiteral("ALGE TDC 8000/8001"), QStringLiteral("ALGE S4"), QStringLiteral("ALGE TIMY"),
         QStringLiteral("ALGE S3"), QStringLiteral("ALGE COMET"), QStringLiteral("ALGE TDC 4000"),
         QStringLiteral("TAG-Heuer PTB 605"), QStringLiteral("TAG-Heuer 520"), QStringLiteral("TAG-Heuer 705"),
         QStringLiteral("TAG-Heuer 650"), QStringLiteral("TAG-Heuer 505"), QStringLiteral("Summit Systems SRT 1000"),
         QStringLiteral("Microgate REI 2"), QStringLiteral("Microgate RaceTime 2")});
    hg->addWidget(timingEquipmentBox, row, 1);
    ++row;
    usSettingsButton = new QPushButton(QStringLiteral("Set to U.S. Settings"), header);
    usSettingsButton->setObjectName(QStringLiteral("USSettingsButton"));
    canadianSettingsButton = new QPushButton(QStringLiteral("Set to Canadian Settings"), header);
    canadianSettingsButton->setObjectName(QStringLiteral("CanadianSettingsButton"));
    hg->addWidget(usSettingsButton, row, 0);
    hg->addWidget(canadianSettingsButton, row, 1);
    hg->setRowStretch(row + 1, 1);
    pages->addTab(header, QStringLiteral("Header"));

    // Factors and lists.
    auto *factors = new QWidget(pages);
    factors->setObjectName(QStringLiteral("TabSheetFactors"));
    auto *fg = new QGridLayout(factors);
    fg->addWidget(new QLabel(QStringLiteral("F Factors"), factors), 0, 1);
    nationalMaxSeedLabel = new QLabel(QStringLiteral("USSA"), factors);
    nationalMaxSeedLabel->setObjectName(QStringLiteral("Label20"));
    fg->addWidget(nationalMaxSeedLabel, 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("FIS"), factors), 0, 3);
    const char *disciplines[] = {"Downhill", "Slalom", "Giant Slalom", "Super-G", "Alpine Combined", "Kinder Kombi"};
    // The object names are spelled out because they do not run on: the last two disciplines have
    // numbers outside the sequence of the first four.
    const char *fNames[] = {"Edit27", "Edit28", "Edit29", "Edit30", "Edit49", "Edit52"};
    const char *nNames[] = {"Edit31", "Edit32", "Edit33", "Edit34", "Edit50", "Edit53"};
    const char *fisNames[] = {"Edit35", "Edit36", "Edit37", "Edit38", "Edit51", "Edit54"};
    // The tables count from 0 but the box arrays from 1, to match the factor arrays. Downhill is d
    // = 0, box index 1 and grid row 1; Kinder Kombi is d = 5, index 6 and row 6.
    for (int d = 0; d < 6; ++d) {
        fg->addWidget(new QLabel(QString::fromLatin1(disciplines[d]), factors), d + 1, 0);
        fValueEdits[d + 1] = numberEdit(factors, fNames[d]);
        fg->addWidget(fValueEdits[d + 1], d + 1, 1);
        nationalMaxSeedEdits[d + 1] = numberEdit(factors, nNames[d]);
        fg->addWidget(nationalMaxSeedEdits[d + 1], d + 1, 2);
        fisMaxSeedEdits[d + 1] = numberEdit(factors, fisNames[d]);
        fg->addWidget(fisMaxSeedEdits[d + 1], d + 1, 3);
    }
    fg->addWidget(new QLabel(QStringLiteral("Category Adder"), factors), 7, 0);
    // The three adders go in grid rows 8 to 10 under their heading in row 7. The page's stretch
    // row is therefore 11, and a fourth adder would need that moved.
    const struct {
        const char *caption;
        QLineEdit **edit;
        const char *name;
    } adders[] = {{"Nor Am Level", &norAmAdderEdit, "Edit39"},
                  {"National Champs", &nationalChampsAdderEdit, "Edit40"},
                  {"Other FIS", &otherFISAdderEdit, "Edit41"}};
    for (int i = 0; i < 3; ++i) {
        fg->addWidget(new QLabel(QString::fromLatin1(adders[i].caption), factors), 8 + i, 0);
        *adders[i].edit = numberEdit(factors, adders[i].name);
        fg->addWidget(*adders[i].edit, 8 + i, 1);
    }
    fg->addWidget(new QLabel(QStringLiteral("Points Lists"), factors), 0, 5);
    nationalListLabel = new QLabel(QStringLiteral("USSA"), factors);
    nationalListLabel->setObjectName(QStringLiteral("Label41"));
    fg->addWidget(nationalListLabel, 1, 5);
    fg->addWidget(new QLabel(QStringLiteral("FIS"), factors), 1, 6);
    fg->addWidget(new QLabel(QStringLiteral("Men"), factors), 2, 4);
    fg->addWidget(new QLabel(QStringLiteral("Women"), factors), 3, 4);
    nationalMenListBox = listBox(factors, "DefaultsPointsUSSAMenCombo");
    nationalWomenListBox = listBox(factors, "ComboBox2");
    fisMenListBox = listBox(factors, "ComboBox3");
    fisWomenListBox = listBox(factors, "ComboBox4");
    fg->addWidget(nationalMenListBox, 2, 5);
    fg->addWidget(fisMenListBox, 2, 6);
    fg->addWidget(nationalWomenListBox, 3, 5);
    fg->addWidget(fisWomenListBox, 3, 6);
    fg->addWidget(new QLabel(QStringLiteral("Officials"), factors), 4, 4);
    officialsListBox = listBox(factors, "ComboBox5");
    fg->addWidget(officialsListBox, 4, 5);
    auto *note = new QLabel(QStringLiteral("Officials list is not considered a 'default' item but is here for convenience"),
                            factors);
    note->setWordWrap(true);
    fg->addWidget(note, 5, 5, 1, 2);
    fg->addWidget(new QLabel(QStringLiteral("Para"), factors), 6, 4);
    paraListBox = listBox(factors, "ParaPointsListDropDown");
    fg->addWidget(paraListBox, 6, 5);
    loadListsButton = new QPushButton(QStringLiteral("Load Points Lists"), factors);
    loadListsButton->setObjectName(QStringLiteral("LoadPointsListsButton"));
    fg->addWidget(loadListsButton, 7, 5);
    paraListInfoButton = new QPushButton(QStringLiteral("How to load FIS Para Points List"), factors);
    paraListInfoButton->setObjectName(QStringLiteral("ParaPointsListInfoButton"));
    fg->addWidget(paraListInfoButton, 8, 5);
    canadianListsHelpButton = new QPushButton(QStringLiteral("CAN"), factors);
    canadianListsHelpButton->setObjectName(QStringLiteral("CanPointsHelpButton"));
    fg->addWidget(canadianListsHelpButton, 2, 7);
    fg->setRowStretch(11, 1);
    pages->addTab(factors, QStringLiteral("Factors/Lists..."));

    // Officials.
    auto *officials = new QWidget(pages);
    officials->setObjectName(QStringLiteral("TabSheetOfficials"));
    auto *og = new QGridLayout(officials);
    numberColumnLabel = new QLabel(QStringLiteral("USSA Number"), officials);
    numberColumnLabel->setObjectName(QStringLiteral("Label15"));
    og->addWidget(numberColumnLabel, 0, 2);
    // Works like the header table, with two boxes per person. The last row stores a phone box in
    // its number column, which is why it allows 14 characters instead of 8.
    const struct {
        const char *caption;
        QLineEdit **name;
        const char *nameName;
        QLineEdit **number;
        const char *numberName;
        int numberLength;
    } people[] = {
        {"Technical Delegate", &tdNameEdit, "Edit1", &tdNumberEdit, "Edit14", 8},
        {"Refree", &refereeNameEdit, "Edit2", &refereeNumberEdit, "Edit15", 8},
        {"Assistant Ref", &assistantRefNameEdit, "Edit3", &assistantRefNumberEdit, "Edit16", 8},
        {"Chief of Race", &chiefOfRaceNameEdit, "Edit4", &chiefOfRaceNumberEdit, "Edit17", 8},
        {"Chief of Course", &chiefOfCourseNameEdit, "Edit5", &chiefOfCourseNumberEdit, "Edit18", 8},
        {"Start Referee", &startRefereeNameEdit, "Edit6", &startRefereeNumberEdit, "Edit19", 8},
        {"Finish Referee", &finishRefereeNameEdit, "Edit7", &finishRefereeNumberEdit, "Edit20", 8},
        {"Course Setter 1", &courseSetterOneNameEdit, "Edit8", &courseSetterOneNumberEdit, "Edit21", 8},
        {"Course Setter 2", &courseSetterTwoNameEdit, "Edit9", &courseSetterTwoNumberEdit, "Edit22", 8},
        {"Race Administrator", &raceAdminNameEdit, "Edit10", &raceAdminNumberEdit, "Edit23", 8},
        {"Chief of T + C", &chiefOfTCNameEdit, "Edit11", &chiefOfTCNumberEdit, "Edit24", 8},
        {"Packet Assembler", &packetAssemblerNameEdit, "Edit13", &packetAssemblerPhoneEdit, "Edit26", 14},
    };
    // Starts at 1 because row 0 holds the heading of the number column.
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
    // After the twelve people row is 13, so row - 1 puts this caption beside the packet assembler
    // in row 12, whose second box holds a phone number.
    og->addWidget(new QLabel(QStringLiteral("Phone #"), officials), row - 1, 3);
    og->setRowStretch(row, 1);
    // The panel is a child of the page but not in its layout, so it floats over the boxes without
    // moving them. The filled background stops the boxes beneath from showing through.
    lookupPanel = new QFrame(officials);
    lookupPanel->setObjectName(QStringLiteral("OfficialLookupPanel"));
    lookupPanel->setFrameShape(QFrame::Box);
    lookupPanel->setAutoFillBackground(true);
    auto *pl = new QVBoxLayout(lookupPanel);
    lookupList = new QListWidget(lookupPanel);
    lookupList->setObjectName(QStringLiteral("DefOfficialsListBox"));
    lookupList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A click on the list must leave the focus in the name box. Otherwise the exit handler of the
    // box would run before the clicked line is accepted, and typing could not go on.
    lookupList->setFocusPolicy(Qt::NoFocus);
    pl->addWidget(lookupList);
    auto *help =
        new QLabel(QStringLiteral("Click to select or use  up and down arrow to choose and [Ctrl] [Enter] to accept"),
                   lookupPanel);
    help->setWordWrap(true);
    pl->addWidget(help);
    // A fixed place measured from the page's corner; starting at x = 300, it stays clear of the
    // left part of the page.
    lookupPanel->setGeometry(300, 20, 520, 240);
    lookupPanel->hide();
    pages->addTab(officials, QStringLiteral("Officials"));

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Handlers.
    connect(usSettingsButton, &QPushButton::clicked, this, [this] { applyUSSettings(); });
    connect(canadianSettingsButton, &QPushButton::clicked, this, [this] { applyCanadianSettings(); });
    // textChanged also fires for setText, so the U.S. and Canadian buttons update the captions
    // just as typing does.
    connect(listBodyEdit, &QLineEdit::textChanged, this, [this](const QString &t) { lgbChanged(t); });
    // activated reports a choice by the user only, so filling the box or showing a stored name
    // does not reload the lists.
    connect(officialsListBox, &QComboBox::activated, this, [this] { chooseOfficialsList(); });
    connect(loadListsButton, &QPushButton::clicked, this, [this] {
        // The callback is optional; without it the button does nothing.
        if (OpenLoadPointsLists)
            OpenLoadPointsLists();
    });
    connect(paraListInfoButton, &QPushButton::clicked, this, [this] {
        TParaPointsListInfoForm info(this);
        info.exec();
    });
    connect(canadianListsHelpButton, &QPushButton::clicked, this, [this] {
        TCanPointsHelpForm help(this);
        help.exec();
    });
    connect(lookupList, &QListWidget::itemClicked, this, [this] { acceptLookup(); });
    // Connects the twelve name boxes to one shared lookup panel: entering a box makes it the
    // target, typing refreshes the matches, keys move through them and leaving the box formats the
    // name. The pointer is captured by value, because the row reference is gone after the loop
    // step.
    for (const PersonRow &r : OfficialRows()) {
        QLineEdit *name = r.NameBox;
        OnEnter(name, [this, name] { beginLookup(name); });
        OnExit(name, [this, name] { finishNameEntry(name); });
        OnKeyPress(name, [this](QKeyEvent *e) { return lookupKeyPress(e); });
        // textEdited fires for typing but not for setText. With textChanged, accepting a line or
        // formatting the name would search again and could reopen the panel.
        connect(name, &QLineEdit::textEdited, this, [this] { showLookupMatches(); });
        // Entering a number box ends the lookup, so the panel does not stay over the page.
        OnEnter(r.NumberBox, [this] { lookupPanel->hide(); });
    }
    // OK and Cancel lie outside the page, so they need their own handler to put the panel away.
    for (QAbstractButton *b : buttons->buttons())
        OnEnter(b, [this] { lookupPanel->hide(); });
    pages->setCurrentIndex(0);
}

// Pairs name and number boxes in the order that WriteDefaultsForm and ReadDefaultsForm rely on:
// index i here and in DefaultsOfficials must mean the same person, from the technical delegate at
// 0 to the packet assembler at 11. A row moved in one list alone would store a name under another
// office.
QList<TDefaultsForm::PersonRow> TDefaultsForm::OfficialRows() const
{
    return {{tdNameEdit, tdNumberEdit},
            {refereeNameEdit, refereeNumberEdit},
            {assistantRefNameEdit, assistantRefNumberEdit},
            {chiefOfRaceNameEdit, chiefOfRaceNumberEdit},
            {chiefOfCourseNameEdit, chiefOfCourseNumberEdit},
            {startRefereeNameEdit, startRefereeNumberEdit},
            {finishRefereeNameEdit, finishRefereeNumberEdit},
            {courseSetterOneNameEdit, courseSetterOneNumberEdit},
            {courseSetterTwoNameEdit, courseSetterTwoNumberEdit},
            {raceAdminNameEdit, raceAdminNumberEdit},
            {chiefOfTCNameEdit, chiefOfTCNumberEdit},
            {packetAssemblerNameEdit, packetAssemblerPhoneEdit}};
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

// Copies the given defaults into the boxes; ReadDefaultsForm is the way back. Texts and numbers go
// in through the helpers that show stored values whole, even if they are longer than the typing
// limits.
void TDefaultsForm::WriteDefaultsForm(const DefaultsType &d)
{
    GuardedVoid(Module, 101, [&] {
        const HeaderDataType &h = d.Header;
        ShowEditText(governingBodyEdit, h.GoverningBody);
        ShowEditText(listBodyEdit, h.LGB);
        ShowEditText(countryEdit, h.Country);
        ShowEditText(stateEdit, h.State);
        ShowEditText(divisionEdit, h.Division);
        ShowEditText(clubEdit, h.ClubName);
        ShowEditText(skiAreaEdit, h.SkiAreaName);
        showText(timingEquipmentBox, h.TimingEquipment);
        const FFactorsDataType &f = d.FFactors;
        // The factor arrays are used from 1 to 6, in the discipline order of the page.
        for (int i = 1; i <= 6; ++i) {
            setNumber(fValueEdits[i], f.FNumber[i]);
            setNumber(nationalMaxSeedEdits[i], f.USSAMaxSeed[i]);
            setNumber(fisMaxSeedEdits[i], f.FISMaxSeed[i]);
        }
        setNumber(norAmAdderEdit, f.CategoryAdder[1]);
        setNumber(nationalChampsAdderEdit, f.CategoryAdder[2]);
        setNumber(otherFISAdderEdit, f.CategoryAdder[3]);
        // The slots of SeedListUsed are 1 national men, 2 national women, 3 FIS men, 4 FIS women
        // and 5 officials. ReadDefaultsForm and chooseOfficialsList use the same numbers.
        showText(nationalMenListBox, f.SeedListUsed[1]);
        showText(nationalWomenListBox, f.SeedListUsed[2]);
        showText(fisMenListBox, f.SeedListUsed[3]);
        showText(fisWomenListBox, f.SeedListUsed[4]);
        showText(officialsListBox, f.SeedListUsed[5]);
        const QList<PersonRow> rows = OfficialRows();
        for (int i = 0; i < rows.size(); ++i) {
            // The table holds pointers to members, so this picks the official at index i out of
            // the given data.
            const OfficialType &o = d.Officials.*DefaultsOfficials[i];
            ShowEditText(rows[i].NameBox, o.Name);
            // The packet assembler's second box shows the phone number, which is kept outside the
            // official's own record; the others show their USSANum.
            ShowEditText(rows[i].NumberBox, rows[i].NumberBox == packetAssemblerPhoneEdit ? d.Officials.PacketAssemblerPhone
                                                                                     : o.USSANum);
        }
    });
}

// Copies the boxes back into d and then saves. Until this runs, edits to the header, factor and
// official boxes exist on screen only, including what the U.S. and Canadian buttons filled in.
void TDefaultsForm::ReadDefaultsForm(DefaultsType &d)
{
    GuardedVoid(Module, 102, [&] {
        HeaderDataType &h = d.Header;
        h.GoverningBody = governingBodyEdit->text();
        h.LGB = listBodyEdit->text();
        h.Country = countryEdit->text();
        h.State = stateEdit->text();
        h.Division = divisionEdit->text();
        h.ClubName = clubEdit->text();
        h.SkiAreaName = skiAreaEdit->text();
        h.TimingEquipment = timingEquipmentBox->currentText();
        FFactorsDataType &f = d.FFactors;
        for (int i = 1; i <= 6; ++i) {
            f.FNumber[i] = number(fValueEdits[i]);
            f.USSAMaxSeed[i] = number(nationalMaxSeedEdits[i]);
            f.FISMaxSeed[i] = number(fisMaxSeedEdits[i]);
        }
        f.CategoryAdder[1] = number(norAmAdderEdit);
        f.CategoryAdder[2] = number(nationalChampsAdderEdit);
        f.CategoryAdder[3] = number(otherFISAdderEdit);
        // Slots 1 to 4 only: the officials list in slot 5 was already stored by
        // chooseOfficialsList at the moment it was picked.
        f.SeedListUsed[1] = nationalMenListBox->currentText();
        f.SeedListUsed[2] = nationalWomenListBox->currentText();
        f.SeedListUsed[3] = fisMenListBox->currentText();
        f.SeedListUsed[4] = fisWomenListBox->currentText();
        const QList<PersonRow> rows = OfficialRows();
        for (int i = 0; i < rows.size(); ++i) {
            OfficialType &o = d.Officials.*DefaultsOfficials[i];
            o.Name = rows[i].NameBox->text();
            // Mirrors the case in WriteDefaultsForm, so a phone number does not end up as the
            // packet assembler's USSANum.
            if (rows[i].NumberBox == packetAssemblerPhoneEdit)
                d.Officials.PacketAssemblerPhone = packetAssemblerPhoneEdit->text();
            else
                o.USSANum = rows[i].NumberBox->text();
        }
        // Saving comes last, after the boxes have been copied. A SaveDefaultsFile callback, when
        // set, takes the place of SaveDefaults; neither is passed d.
        if (SaveDefaultsFile)
            SaveDefaultsFile();
        else
            SaveDefaults();
    });
}

// Refills the drop-downs after the available lists have changed. The names shown stay as they are,
// and the officials box does not trigger a reload, because setItems emits no user choice.
void TDefaultsForm::ShowPointsListChoiceItems(const PointsListChoicesType &choices)
{
    GuardedVoid(Module, 103, [&] {
        setItems(nationalMenListBox, choices.NationalMen);
        setItems(nationalWomenListBox, choices.NationalWomen);
        setItems(fisMenListBox, choices.FISMen);
        setItems(fisWomenListBox, choices.FISWomen);
        setItems(officialsListBox, choices.Officials);
        setItems(paraListBox, choices.Para);
    });
}

// Computes the maximum seed points in a scratch object and copies just the national column to the
// boxes. The stored defaults, F factors and FIS column stay untouched, whatever else
// SetMaxSeedPoints fills in.
void TDefaultsForm::showNationalMaxSeed(const QString &listBody)
{
    auto factors = std::make_unique<FFactorsDataType>();
    SetMaxSeedPoints(*factors, listBody);
    for (int i = 1; i <= 6; ++i)
        setNumber(nationalMaxSeedEdits[i], factors->USSAMaxSeed[i]);
}

// Overwrites three header boxes and the national seed column. Changing the list body box also runs
// lgbChanged, so the captions follow. State, division, club and the chosen lists are left alone.
void TDefaultsForm::applyUSSettings()
{
    GuardedVoid(Module, 104, [&] {
        countryEdit->setText(QStringLiteral("USA"));
        governingBodyEdit->setText(QStringLiteral("U.S. SKI & SNOWBOARD"));
        listBodyEdit->setText(QStringLiteral("NAT"));
        // Must be the same code as in the list body box, or the seed points would belong to
        // another body than the captions name.
        showNationalMaxSeed(QStringLiteral("NAT"));
    });
}

// Same steps as applyUSSettings with the Canadian values, followed by a note. The note comes last,
// when the boxes already show the new settings.
void TDefaultsForm::applyCanadianSettings()
{
    GuardedVoid(Module, 105, [&] {
        countryEdit->setText(QStringLiteral("CAN"));
        governingBodyEdit->setText(QStringLiteral("ALPINE CANADA ALPIN"));
        listBodyEdit->setText(QStringLiteral("ACA"));
        showNationalMaxSeed(QStringLiteral("ACA"));
        ThePrompts().information(CanadianNote);
    });
}

// Typing "ACA" makes the two column captions "ACA" and the officials heading "ACA Number". This
// affects display only; the stored code is read from the box later.
void TDefaultsForm::lgbChanged(const QString &text)
{
    nationalMaxSeedLabel->setText(text);
    nationalListLabel->setText(text);
    numberColumnLabel->setText(text + QStringLiteral(" Number"));
}

// Takes effect at once and not on OK, so Cancel does not undo it.
void TDefaultsForm::chooseOfficialsList()
{
    GuardedVoid(Module, 106, [&] {
        // Stored before the reload, so code that reads the setting during ReloadLists finds the
        // new name.
        ProgramDefaults.FFactors.SeedListUsed[5] = officialsListBox->currentText();
        if (ReloadLists)
            ReloadLists();
    });
}

// The same dialog object can be shown more than once. Clearing the target and the panel keeps a
// lookup from the previous showing out of the new one.
void TDefaultsForm::showEvent(QShowEvent *event)
{
    lookupTarget = nullptr;
    lookupNumber = nullptr;
    lookupPanel->hide();
    QDialog::showEvent(event);
}

// Remembers which box the shared panel serves and which number box belongs to it.
// showLookupMatches and acceptLookup work on this pair, so it has to be set before either can do
// anything.
void TDefaultsForm::beginLookup(QLineEdit *nameBox)
{
    GuardedVoid(Module, 107, [&] {
        lookupTarget = nameBox;
        // Cleared first, so a name box without a row would get no partner rather than the previous
        // one.
        lookupNumber = nullptr;
        for (const PersonRow &r : OfficialRows())
            if (r.NameBox == nameBox)
                lookupNumber = r.NumberBox;
    });
}

// Runs on each typed change and searches the officials list for the text of the target box. The
// result is one of three: unchanged, which leaves the list and its selection alone; no lines,
// which hides the panel; or new lines, which replace the old ones.
void TDefaultsForm::showLookupMatches()
{
    GuardedVoid(Module, 108, [&] {
        if (!lookupTarget)
            return;
        const OfficialMatchesType matches = FindOfficialMatches(lookupTarget->text(), OfficialsList);
        if (matches.Unchanged)
            return;
        lookupList->clear();
        if (matches.Lines.isEmpty()) {
            lookupPanel->hide();
            return;
        }
        lookupList->addItems(matches.Lines);
        // Selecting the first line at once means Ctrl+Enter can accept it without an arrow key.
        lookupList->setCurrentRow(0);
        lookupPanel->show();
        // Brings the panel in front of the boxes it overlaps.
        lookupPanel->raise();
    });
}

// Returns true for keys it has dealt with. Arrow keys count only while matches are on show;
// otherwise they are left to the box.
bool TDefaultsForm::lookupKeyPress(QKeyEvent *event)
{
    return Guarded(Module, 109, false, [&] {
        // isHidden looks at the panel's own state, whereas isVisible would also depend on its
        // parents being on screen.
        const bool shown = !lookupPanel->isHidden() && lookupList->count() > 0;
        QListWidget *list = lookupList;
        if (shown && event->key() == Qt::Key_Up) {
            // Stops at the first line instead of wrapping round: row 0 gives max(0, -1) = 0.
            list->setCurrentRow(std::max(0, list->currentRow() - 1));
            return true;
        }
        if (shown && event->key() == Qt::Key_Down) {
            // Stops at the last line: with 3 matches and row 2 selected, min(2, 3) stays at 2.
            list->setCurrentRow(std::min(list->count() - 1, list->currentRow() + 1));
            return true;
        }
        if (IsEnterKey(event->key())) {
            // Plain Enter does not accept a match; only Enter together with Ctrl does.
            if (shown && (event->modifiers() & Qt::ControlModifier))
                acceptLookup();
            // Enter never closes the dialog from a name box.
            return true;
        }
        return false;
    });
}

// Reached by a click on a line or by Ctrl+Enter. It splits the line into name and number, fills
// the target pair and moves on to the number box.
void TDefaultsForm::acceptLookup()
{
    GuardedVoid(Module, 110, [&] {
        lookupPanel->hide();
        // Without a target or a selected line the panel is merely closed.
        if (!lookupTarget || !lookupList->currentItem())
            return;
        // The country comes from the stored program defaults, so a country typed in this dialog
        // but not yet read back has no influence.
        const AcceptedOfficialType accepted =
            AcceptOfficialLine(lookupList->currentItem()->text(), ProgramDefaults.Header.Country);
        // The packet assembler's partner box holds a phone number, which must not be overwritten
        // with the official's number.
        if (lookupNumber && lookupNumber != packetAssemblerPhoneEdit)
            lookupNumber->setText(accepted.Number);
        lookupTarget->setText(accepted.Name);
        // Has to follow setText: moving the focus leaves the name box, and finishNameEntry then
        // works on the accepted name instead of the half-typed one.
        if (lookupNumber)
            lookupNumber->setFocus(Qt::OtherFocusReason);
    });
}

// Formats the name with the stored default country when its box is left, whether it was typed by
// hand or taken from the list. Setting the text here does not start a new search.
void TDefaultsForm::finishNameEntry(QLineEdit *nameBox)
{
    GuardedVoid(Module, 111, [&] {
        nameBox->setText(FormatOfficialWithNation(nameBox->text(), ProgramDefaults.Header.Country));
    });
}

// A fixed help text with an OK button, opened by the CAN button beside the points lists. It reads
// and changes no settings.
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
    // The paragraphs are single long lines, so without wrapping the window would become as wide as
    // the longest.
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace pistora
