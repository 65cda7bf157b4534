/*
 * Works out the shape of the report options window from a report title and race header, decides
 * whether a report is uploaded, and converts the condensed-list field choices to and from text.
 * The functions keep no state and work from their arguments. CondensedFieldsOf takes the
 * visibility of the run-1 boxes from the two Offered rules, and CountCondensedFields then relies
 * on those flags.
 */
#include "reports/rules/GraphicReportOptions.h"

#include "core/model/RaceData.h"

namespace pistora {

GraphicOptionsPanelsType GraphicOptionsPanels(const QString &title, const HeaderDataType &header)
{
    GraphicOptionsPanelsType panels;
    const bool condensed = title.contains(QStringLiteral("Condensed"));
    if (title == QStringLiteral("Run 1 Results") || title == QStringLiteral("Run 2 Results") ||
        title == QStringLiteral("Race Results")) {
        panels.OptionsPanel = true;
        panels.ReportIs = true;
        panels.Height = GraphicOptionsBaseHeight + GraphicOptionsPanelHeight;
    } else if (title == QStringLiteral("Run 2 Start List") || title == QStringLiteral("Run 2 Condensed St")) {
        // Without the include boxes the two titles part ways: the start list keeps the base height
        // of 409, while the condensed one still gets its field panel, 409 + 176 = 585. With them
        // the heights are 486 and 662.
        panels.IncludeBoxes = header.RaceType == 5 || header.RaceLevel == u'U';
        if (panels.IncludeBoxes) {
            panels.OptionsPanel = true;
            panels.CondensedPanel = title == QStringLiteral("Run 2 Condensed St");
            panels.Height = GraphicOptionsBaseHeight + GraphicOptionsPanelHeight +
                            (panels.CondensedPanel ? CondensedPanelHeight : 0);
        } else if (condensed) {
            panels.CondensedPanel = true;
            panels.Height = GraphicOptionsBaseHeight + CondensedPanelHeight;
        }
    } else if (condensed) {
        panels.CondensedPanel = true;
        panels.Height = GraphicOptionsBaseHeight + CondensedPanelHeight;
    }
    return panels;
}

QString ZentrovaUploadStatusText(const RTDataType &rt)
{
    // Registration is tested first, so an unregistered race gets this message even when RTDontSend
    // is also set.
    if (rt.RTRaceID == 0)
        return QStringLiteral("The race is not currently registered with Zentrova - So, the report will not be uploaded");
    if (rt.RTDontSend)
        return QStringLiteral("The race is registered but \"Send Data\" is not checked - So, the report will not be uploaded");
    return QStringLiteral("If checked below the report will be uploaded automatically...");
}

bool GraphicReportUploads(const RTDataType &rt, bool uploadTicked, const QString &title)
{
    // The first two tests mirror ZentrovaUploadStatusText and must stay in step with it. A title
    // of spaces alone counts as empty.
    return rt.RTRaceID != 0 && !rt.RTDontSend && uploadTicked && !title.trimmed().isEmpty();
}

int MaxCondensedFields(int condensedNum)
{
    return condensedNum == 2 || condensedNum == 4 ? 1 : 3;
}

int CountCondensedFields(const CondensedFieldsType &fields)
{
    int n = 0;
    for (int f : {CondensedStartNumber, CondensedYearOfBirth, CondensedClub, CondensedNation, CondensedClass,
                  CondensedSeedPoints})
        if (fields.Ticked[f])
            ++n;
    if (fields.FirstRunResultVisible && fields.Ticked[CondensedFirstRunResult])
        ++n;
    // Rank takes two places: on list 3, club and rank ticked together give 3, the whole limit of
    // that list.
    if (fields.FirstRunRankVisible && fields.Ticked[CondensedFirstRunRank])
        n += 2;
    return n;
}

bool FirstRunResultOffered(int condensedNum)
{
    return condensedNum > 2;
}

bool FirstRunRankOffered(int condensedNum)
{
    return condensedNum == 3;
}

QString CondensedFieldsLabel(int condensedNum)
{
    const int max = MaxCondensedFields(condensedNum);
    return QStringLiteral("On this report, other than Bib and Name you may select ") + QString::number(max) + u' ' +
           (max == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
}

QString CondensedFieldCountText(int n)
{
    return QString::number(n) + QStringLiteral(" selected");
}

CondensedFieldsType CondensedFieldsOf(int condensedNum, const QString &stored)
{
    CondensedFieldsType fields;
    fields.FirstRunResultVisible = FirstRunResultOffered(condensedNum);
    fields.FirstRunRankVisible = FirstRunRankOffered(condensedNum);
    // Ticks are numbered from 1, characters from 0. A stored tick for a box that is not offered is
    // kept, so it survives the way back to text although CountCondensedFields ignores it.
    for (int f = 1; f <= CondensedFieldCount; ++f)
        fields.Ticked[f] = f <= stored.size() && stored[f - 1] == u'Y';
    return fields;
}

QString CondensedFieldsText(const CondensedFieldsType &fields)
{
    QString text;
    for (int f = 1; f <= CondensedFieldCount; ++f)
        text += fields.Ticked[f] ? u'Y' : u'N';
    return text;
}

QString GraphicLabelText(const QString &name)
{
    return name.isEmpty() ? GraphicNotAvailable : name;
}

QString GraphicNameOfLabel(const QString &label)
{
    return label == GraphicNotAvailable ? QString() : label;
}

} // namespace pistora
