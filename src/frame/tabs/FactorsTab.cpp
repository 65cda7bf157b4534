/*
 * Builds the page in two coordinate areas of one wrapping panel: the factor fields on the panel
 * itself and the points-list choices on the panel's own column. The factor fields line up through
 * ColumnLeft(), which turns a column number into a left edge. Controls that depend on the kind of
 * race are created here too but start hidden, so their pointers are valid from construction on.
 * The panel is spread last, once both areas are filled.
 */
#include "frame/tabs/FactorsTab.h"

#include "widgets/TabControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr int Column0 = 230; // left of the first discipline column
constexpr int ColumnStep = 90;

// Left edge of a column counted from 1, not 0: code 1 gives 230, code 2 gives 320 and code 6 gives
// 680. The range is not checked, and code 0 would give 140, among the row captions.
int ColumnLeft(int code)
{
    return Column0 + (code - 1) * ColumnStep;
}

} // namespace

TFactorsTab::TFactorsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetFactors"));
    // The member is a plain QWidget pointer, so this local keeps the full type for the Column()
    // and Spread() calls further down.
    auto *panel = new TWrappingPanel(this);
    factorsPanel = panel;
    factorsPanel->setObjectName(QStringLiteral("FactorsListsPanel"));
    auto *layout = new QVBoxLayout(this);
    // Without margins the panel fills the whole tab.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(factorsPanel);
    QWidget *p = factorsPanel;

    // A heading and the fields under it are tied together by nothing but the same ColumnLeft()
    // number, so these numbers must agree with the codes in the loop below.
    downhillLabel = PlaceLabel(p, "Label22", QStringLiteral("Downhill"), ColumnLeft(1), 8);
    slalomLabel = PlaceLabel(p, "Label23", QStringLiteral("Slalom"), ColumnLeft(2), 8);
    giantSlalomLabel = PlaceLabel(p, "Label24", QStringLiteral("Giant Slalom"), ColumnLeft(3), 8);
    superGLabel = PlaceLabel(p, "Label25", QStringLiteral("Super-G"), ColumnLeft(4), 8);
    combinedLabel = PlaceLabel(p, "Label169", QStringLiteral("Alpine Combined"), ColumnLeft(5), 8);
    kinderKombiLabel = PlaceLabel(p, "Label170", QStringLiteral("Kinder Kombi"), ColumnLeft(6), 8);

    fValuesLabel = PlaceLabel(p, "Label17", QStringLiteral("F Factors"), 8, 32);
    maxSeedLabel = PlaceLabel(p, "Label18", QStringLiteral("Max Seed Points for Penalty Calc."), 8, 58);
    nationalMaxSeedLabel = PlaceLabel(p, "Label20", QStringLiteral("USSA"), 180, 80);
    fisMaxSeedLabel = PlaceLabel(p, "Label21", QStringLiteral("FIS"), 180, 106);

    // Object names by discipline, in code order. They do not run on after the fourth entry, and
    // the fifth is Edit83 in the national row but Edit82 in the FIS row, so they are listed rather
    // than computed.
    const char *const fNames[] = {"Edit28", "Edit29", "Edit30", "Edit31", "Edit81", "Edit89"};
    const char *const nationalNames[] = {"Edit32", "Edit33", "Edit34", "Edit35", "Edit83", "Edit90"};
    const char *const fisNames[] = {"Edit36", "Edit37", "Edit38", "Edit39", "Edit82", "Edit91"};
    for (int code = 1; code <= 6; ++code) {
        // The name arrays count from 0 and the edit arrays from 1. For code 3 the name is
        // fNames[2], "Edit30", and the left edge is 410.
        fValueEdits[code] = PlaceEdit(p, fNames[code - 1], ColumnLeft(code), 32, 60, 4);
        nationalMaxSeedEdits[code] = PlaceEdit(p, nationalNames[code - 1], ColumnLeft(code), 80, 60, 4);
        fisMaxSeedEdits[code] = PlaceEdit(p, fisNames[code - 1], ColumnLeft(code), 106, 60, 4);
    }

    // From here on ColumnLeft() serves for spacing alone. The number is no discipline code: Sprint
    // stands at 320, in the Slalom column, without belonging to slalom. The adders below do the
    // same.
    massStartFValueLabel = PlaceLabel(p, "Label142", QStringLiteral("Mass Start"), ColumnLeft(1), 140);
    sprintFValueLabel = PlaceLabel(p, "Label143", QStringLiteral("Sprint"), ColumnLeft(2), 140);
    otherFValueLabel = PlaceLabel(p, "Label144", QStringLiteral("Other"), ColumnLeft(3), 140);
    massStartFValueEdit = PlaceEdit(p, "Edit69", ColumnLeft(1), 162, 60, 4);
    sprintFValueEdit = PlaceEdit(p, "Edit70", ColumnLeft(2), 162, 60, 4);
    otherFValueEdit = PlaceEdit(p, "Edit71", ColumnLeft(3), 162, 60, 4);

    categoryAdderLabel = PlaceLabel(p, "Label19", QStringLiteral("Category Adder"), 8, 200);
    norAmAdderLabel = PlaceLabel(p, "Label29", QStringLiteral("Nor Am Level"), ColumnLeft(1), 200);
    nationalChampsAdderLabel = PlaceLabel(p, "Label30", QStringLiteral("National Champs"), ColumnLeft(2), 200);
    otherFISAdderLabel = PlaceLabel(p, "Label31", QStringLiteral("Other FIS"), ColumnLeft(3), 200);
    norAmAdderEdit = PlaceEdit(p, "Edit40", ColumnLeft(1), 222, 60, 2);
    nationalChampsAdderEdit = PlaceEdit(p, "Edit41", ColumnLeft(2), 222, 60, 2);
    otherFISAdderEdit = PlaceEdit(p, "Edit42", ColumnLeft(3), 222, 60, 4);
    ssaAdderLabel = PlaceLabel(p, "SSAAdderLabel", QStringLiteral("SSA Adder"), ColumnLeft(4), 200);
    ssaAdderEdit = PlaceEdit(p, "SSAAdderEdit", ColumnLeft(4), 222, 60, 4);
    // Column 4 starts at 500, so the button starts at 564, just right of the 60-wide field, and
    // with its width of 24 ends at 588, short of the next column at 590.
    ssaAdderHelpButton = PlaceButton(p, "SSAAdderSpeedButton", QStringLiteral("?"), ColumnLeft(4) + 64, 220, 24);
    // A child hidden explicitly stays hidden when its parent is shown, so these three appear only
    // after a show() of their own.
    ssaAdderLabel->hide();
    ssaAdderEdit->hide();
    ssaAdderHelpButton->hide();

    // The lists: the panel's column, beside the factors or under them.
    constexpr int ListLeft = 0;
    // Coordinates start afresh here: positions are relative to this column, not to the factors
    // panel, so a top of 52 is unrelated to the rows above.
    QWidget *lists = panel->Column();
    lists->setObjectName(QStringLiteral("PointsListsColumn"));
    pointsListsCaption = PlaceLabel(lists, "Label40", QStringLiteral("Alpine Points List used for this Race"), ListLeft, 8);
    nationalListLabel = PlaceLabel(lists, "Label41", QStringLiteral("USSA"), ListLeft + 70, 30);
    fisListLabel = PlaceLabel(lists, "Label42", QStringLiteral("FIS"), ListLeft + 240, 30);
    menListLabel = PlaceLabel(lists, "Label43", QStringLiteral("Men"), ListLeft, 52);
    womenListLabel = PlaceLabel(lists, "Label44", QStringLiteral("Women"), ListLeft, 78);
    nationalMenListBox = PlacePickCombo(lists, "PointsListUSSAMenCombo", ListLeft + 70, 52, 160);
    nationalWomenListBox = PlacePickCombo(lists, "PointsListUSSAWomenCombo", ListLeft + 70, 78, 160);
    fisMenListBox = PlacePickCombo(lists, "PointsListFISMenCombo", ListLeft + 240, 52, 160);
    fisWomenListBox = PlacePickCombo(lists, "PointsListFISWomenCombo", ListLeft + 240, 78, 160);
    officialsListLabel = PlaceLabel(lists, "Label45", QStringLiteral("Officials"), ListLeft, 110);
    officialsListBox = PlacePickCombo(lists, "PointsListOfficialsCombo", ListLeft + 70, 110, 160);
    usedThroughoutLabel = PlaceLabel(lists, "Label69", QStringLiteral("used throughout"), ListLeft + 240, 110);
    freeskiListsLabel =
        PlaceLabel(lists, "FreeskiPointsLabelOne", QStringLiteral("Freeski races use the FIS lists"), ListLeft, 130);
    freeskiListsLabelTwo = PlaceLabel(lists, "FreeskiPointsLabelTwo", QStringLiteral("chosen above"), ListLeft, 200);
    // The first freeski line (top 130) and the para row (top 140) are given nearly the same place.
    // Both start hidden, and showing them together would make them collide.
    freeskiListsLabel->hide();
    freeskiListsLabelTwo->hide();
    paraListLabel = PlaceLabel(lists, "ParaPointsListLabel", QStringLiteral("FIS Para"), ListLeft, 140);
    paraListBox = PlacePickCombo(lists, "ParaPointsListDropDown", ListLeft + 70, 140, 160);
    paraListInfoButton = PlaceButton(lists, "ParaPointsListInfoButton", QStringLiteral("How to load FIS Para Points List"),
                                     ListLeft + 240, 140);
    paraListLabel->hide();
    paraListBox->hide();
    paraListInfoButton->hide();
    aboutListsLabel = PlaceLabel(lists, "Label138", QStringLiteral("About Points Lists:"), ListLeft, 232);
    downloadListsButton =
        PlaceButton(lists, "LoadPointsListButton", QStringLiteral("Download Points Lists"), ListLeft + 70, 230, 160);
    // Stands to the right of the FIS men's list, which starts at 240 and is 160 wide, leaving a
    // gap of 10.
    canadianListsHelpButton = PlaceButton(lists, "CanadianPointsHelpButton", QStringLiteral("CAN"), ListLeft + 410, 52, 44);
    canadianListsHelpButton->hide();

    uscsaListLabel = PlaceLabel(lists, "USCSALabel1", QStringLiteral("USCSA Competitor List:"), ListLeft, 270);
    uscsaListDateLabel = PlaceLabel(lists, "USCSALabel2", QString(), ListLeft + 140, 270, 120);
    uscsaDownloadButton =
        PlaceButton(lists, "USCSADownloadButton", QStringLiteral("Download USCSA Competitor List"), ListLeft, 294);
    uscsaDownloadHelpButton = PlaceButton(lists, "USCSADownloadHelpButton", QStringLiteral("?"), ListLeft + 240, 294, 24);
    // The casts give the braced list a single element type; with labels and buttons mixed, the
    // loop could not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(uscsaListLabel), static_cast<QWidget *>(uscsaListDateLabel),
                       static_cast<QWidget *>(uscsaDownloadButton), static_cast<QWidget *>(uscsaDownloadHelpButton)})
        w->hide();

    // Back on the factors panel, not in the lists column.
    copyFactorsButton = PlaceButton(p, "CopyFactorsListsButton", QStringLiteral("Copy"), 8, 300, 50,
                                    QStringLiteral("Copy from other gender"));
    // No member keeps this label; it can be reached only through its parent or its object name.
    PlaceLabel(p, "CopyFactorsLabel", QStringLiteral("Copy all settings for this screen from other gender"), 64, 302);

    // Further texts for labels that already carry one. They are handed over before Spread() runs.
    MayShow(pointsListsCaption,
            {QStringLiteral("Snowboard Points List used for this Race"),
             QStringLiteral("Cross Country Points List used for this Race"),
             QStringLiteral("Masters Points List used for this Race"), QStringLiteral("Freeski Points List used for this Race")});
    MayShow(nationalListLabel, {QStringLiteral("WWWW")});
    MayShow(nationalMaxSeedLabel, {QStringLiteral("WWWW")});
    // Stays last, after the controls of both areas have been placed.
    panel->Spread();
}

} // namespace pistora
