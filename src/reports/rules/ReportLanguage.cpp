/*
 * Turns fixed English report texts into French by exact lookup in two constant tables, one for the
 * text form and one for the graphic form. Three hash indexes are built from them at first use and
 * then kept: the text rows, the graphic rows without the title-only ones, and the full graphic
 * rows. The Language overloads return the result, trying the graphic index first in graphic form
 * and then the text index; the LanguageGraphics pair rewrites its argument and reports a hit.
 * These four leave the text alone unless French is selected, while the table and key queries
 * ignore the language.
 */
#include "reports/rules/ReportLanguage.h"

#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/ReportContext.h"

#include <QHash>

namespace pistora {

namespace {

// Passed to Guarded, with a number, by the two Language overloads and the two LanguageGraphics
// functions. The table and key queries further down run without a guard.
constexpr const char *Module = "Print";

// The text table: the capitals of the text reports, including the padded column headings. Both
// "LADIES" and "WOMEN" give "FÉMININ".
const QList<LanguageRowType> TextRows = {
    {QStringLiteral("DOWNHILL"), QStringLiteral("DESCENTE")},
    {QStringLiteral("SLALOM"), QStringLiteral("SLALOM")},
    {QStringLiteral("GIANT SLALOM"), QStringLiteral("SLALOM GÉANT")},
    {QStringLiteral("SUPER G"), QStringLiteral("SUPER G")},
    {QStringLiteral("ALPINE COMBINED"), QStringLiteral("SUPERCOMBINÉ")},
    {QStringLiteral("MEN"), QStringLiteral("MASCULIN")},
    {QStringLiteral("LADIES"), QStringLiteral("FÉMININ")},
    {QStringLiteral("WOMEN"), QStringLiteral("FÉMININ")},
    {QStringLiteral("TECHNICAL DATA"), QStringLiteral("DONNÉES TECHNIQUES")},
    {QStringLiteral("TD"), QStringLiteral("DT")},
    {QStringLiteral("REFEREE"), QStringLiteral("ARBITRE")},
    {QStringLiteral("CHIEF OF RACE"), QStringLiteral("DIR. D'ÉPREUVE")},
    {QStringLiteral("COURSE"), QStringLiteral("PISTE")},
    {QStringLiteral("START"), QStringLiteral("DÉPART")},
    {QStringLiteral("FINISH"), QStringLiteral("ARRIVÉE")},
    {QStringLiteral("VERTICAL DROP"), QStringLiteral("DÉNIVELLATION")},
    {QStringLiteral("1st RUN"), QStringLiteral("1e MANCHE")},
    {QStringLiteral("2nd RUN"), QStringLiteral("2e MANCHE")},
    {QStringLiteral("GATES/DIR CHANGES"), QStringLiteral("PORTES/VIRAGES")},
    {QStringLiteral("START TIME"), QStringLiteral("HEURE DE DÉPART")},
    {QStringLiteral("WEATHER"), QStringLiteral("MÉTÉO")},
    {QStringLiteral("SNOW"), QStringLiteral("NEIGE")},
    {QStringLiteral("S"), QStringLiteral("D")},
    {QStringLiteral("F"), QStringLiteral("A")},
    {QStringLiteral("UNOFFICIAL PENALTY"), QStringLiteral("PÉNALITÉ PROVISOIRE")},
    {QStringLiteral("OFFICIAL RESULTS"), QStringLiteral("RÉSULTATS OFFICIELS")},
    {QStringLiteral("UNOFFICIAL RESULTS"), QStringLiteral("RÉSULTATS PROVISOIRES")},
    {QStringLiteral("HOMOLOG.Nr."), QStringLiteral("No HOMOLOGATION")},
    {QStringLiteral(" ST"), QStringLiteral(" ST")},
    {QStringLiteral("CLUB/YR"), QStringLiteral(" NAT/AN")},
    {QStringLiteral(" NAT/YR"), QStringLiteral(" NAT/AN")},
    {QStringLiteral("COMPETITOR"), QStringLiteral("CONCURRENT")},
    {QStringLiteral("competitor"), QStringLiteral("concurrent")},
    {QStringLiteral("PL"), QStringLiteral("RG")},
    {QStringLiteral("DID NOT START"), QStringLiteral("ABSENCES (DNS)")},
    {QStringLiteral("DID NOT FINISH"), QStringLiteral("ABANDONS (DNF)")},
    {QStringLiteral("DISQUALIFIED"), QStringLiteral("DISQUALIFICATIONS (DSQ)")},
    {QStringLiteral("DID NOT START 1st RUN"), QStringLiteral("ABSENTS (DNS) MANCHE 1")},
    {QStringLiteral("DID NOT FINISH 1st RUN"), QStringLiteral("ABANDONS (DNF) MANCHE 1")},
    {QStringLiteral("DISQUALIFIED 1st RUN"), QStringLiteral("DISQUALIFIÉS MANCHE 1")},
    {QStringLiteral("DID NOT START 2nd RUN"), QStringLiteral("ABSENTS (DNS) MANCHE 2")},
    {QStringLiteral("DID NOT FINISH 2nd RUN"), QStringLiteral("ABANDONS (DNF) MANCHE 2")},
    {QStringLiteral("DISQUALIFIED 2nd RUN"), QStringLiteral("DISQUALIFIÉS MANCHE 2")},
    {QStringLiteral("DID NOT QUALIFY FOR THE SECOND RUN"), QStringLiteral("NON QUALIFIÉ POUR LA 2e MANCHE")},
    {QStringLiteral("TECHNICAL DELEGATE"), QStringLiteral("DÉLÉGUÉ TECHNIQUE")},
    {QStringLiteral(" THE BEST 10 AT FINISH:"), QStringLiteral(" LES 10 MEILLEURS A L'ARRIVÉE:")},
    {QStringLiteral(" THE BEST 5 AT START:"), QStringLiteral(" LES 5 MEILLEURS AU DÉPART:")},
    {QStringLiteral("TOTALS"), QStringLiteral("TOTAUX")},
    {QStringLiteral("(C)  RACE POINTS OF CORRESPONDING COMPETITORS"), QStringLiteral("(C)  POINTS DE COURSES DES CONCURRENTS CORRESPONDANTS")},
    {QStringLiteral("CALCULATED PENALTY "), QStringLiteral("PÉNALITÉ CALCULÉE  ")},
    {QStringLiteral("ROUNDED"), QStringLiteral("ARRONDI")},
    {QStringLiteral("PENALTY APPLIED:   "), QStringLiteral("PÉNALITÉ APPLIQUÉE:")},
    {QStringLiteral("      ST   BIB  COMPETITOR-----------------------------                 "), QStringLiteral("    Séq.    No  CONCURRENT-----------------------------                 ")},
    {QStringLiteral("      NO    NO  SURNAME+NAME                CLS  NAT/CLUB /YR            "), QStringLiteral("  DÉPART   BIB  NOM et PRÉNOM              NIV   NAT/CLUB /AN             ")},
    {QStringLiteral("      NO    NO  SURNAME+NAME                CLS  NAT/YR                  "), QStringLiteral("  DÉPART   BIB  NOM et PRÉNOM              NIV   NAT/AN                   ")},
    {QStringLiteral("      NO    NO  SURNAME+NAME                        NAT/CLUB             "), QStringLiteral("  DÉPART   BIB  NOM et PRÉNOM                       NAT/CLUB              ")},
    {QStringLiteral("      NO    NO  SURNAME+NAME                        NAT                  "), QStringLiteral("  DÉPART   BIB  NOM et PRÉNOM                       NAT                   ")},
    {QStringLiteral("  SEED"), QStringLiteral("ORDRE DE")},
    {QStringLiteral("ORDRE DE"), QStringLiteral("ORDRE DE")},
    {QStringLiteral("START LIST"), QStringLiteral("LISTE DE DÉPART")},
    {QStringLiteral("START LIST - 1st RUN"), QStringLiteral("LISTE DE DÉPART - 1ere MANCHE")},
    {QStringLiteral("LISTE DE DÉPART - 1ere MANCHE"), QStringLiteral("LISTE DE DÉPART - 1ere MANCHE")},
    {QStringLiteral("START LIST - 2nd RUN"), QStringLiteral("LISTE DE DÉPART - 2e MANCHE")},
    {QStringLiteral("LISTE DE DÉPART - 2e MANCHE"), QStringLiteral("LISTE DE DÉPART - 2e MANCHE")},
    {QStringLiteral("SURNAME+NAME  "), QStringLiteral("NOM et PRÉNOM ")},
    {QStringLiteral("TIME    TIME   TOTAL    RACE"), QStringLiteral(" 1e      2e    TEMPS  POINTS")},
    {QStringLiteral("1stRUN  2ndRUN    TIME  POINTS"), QStringLiteral("MANCHE  MANCHE   TOTAL  COURSE")},
    {QStringLiteral(" ST  BIB  COMPETITOR------------------------------    TIME      TIME        TOTAL"), QStringLiteral("Séq.  No  CONCURRENT------------------------------     1e        2e         TEMPS")},
    {QStringLiteral(" NO   NO  SURNAME+NAME                 CLS  NAT/YR   1st RUN   2nd RUN       TIME"), QStringLiteral("DÉP  BIB  NOM et PRÉNOM                NIV  NAT/AN   MANCHE    MANCHE       TOTAL")},
    {QStringLiteral("ASSISTANT REF"), QStringLiteral("ARBITRE-ADJOINT")},
    {QStringLiteral("LENGTH"), QStringLiteral("LONGUEUR")},
    {QStringLiteral("CATEGORY ADDER"), QStringLiteral("VALEUR DE CATÉGORIE")},
    {QStringLiteral("CORRECTION VALUE"), QStringLiteral("VALEUR DE CORRECTION")},
    {QStringLiteral("NUMBER OF GATES"), QStringLiteral("PORTES")},
    {QStringLiteral("NAT/CLUB        FINAL      RACE"), QStringLiteral("NAT/CLUB        TEMPS      RACE")},
    {QStringLiteral("FINAL"), QStringLiteral("TEMPS")},
    {QStringLiteral("      TIME"), QStringLiteral("     FINAL")},
    {QStringLiteral("     CODE    COMPETITOR"), QStringLiteral("     CODE    CONCURRENT")},
    {QStringLiteral(" NAT/CLUB        FINAL      RACE"), QStringLiteral(" NAT/CLUB        TEMPS     POINTS")},
    {QStringLiteral("TIME    POINTS"), QStringLiteral("FINAL   COURSE")},
    {QStringLiteral("COURSE SETTER"), QStringLiteral("TRACEUR")},
    {QStringLiteral("FORERUNNERS"), QStringLiteral("OUVREURS")},
};

// The graphic table: the mixed-case labels of the graphic layout. "1" and "2" are the run-count
// fragments of the graphic title block.
const QList<LanguageRowType> GraphicRows = {
    {QStringLiteral("Name"), QStringLiteral("Nom")},
    {QStringLiteral("DOWNHILL"), QStringLiteral("DESCENTE")},
    {QStringLiteral("SLALOM"), QStringLiteral("SLALOM")},
    {QStringLiteral("GIANT"), QStringLiteral("SLALOM SLALOM GÉANT")},
    {QStringLiteral("SUPER-G"), QStringLiteral("SUPER-G")},
    {QStringLiteral("ALPINE"), QStringLiteral("COMBINED COMBINÉ ALPIN")},
    {QStringLiteral("2"), QStringLiteral("RUN DOWNHILL DH - 2 MANCHES"), true},
    {QStringLiteral("1"), QStringLiteral("RUN GIANT SLALOM SL GÉANT - 1 MANCHE"), true},
    {QStringLiteral("Saturday"), QStringLiteral("Samedi")},
    {QStringLiteral("Sunday"), QStringLiteral("Dimanche")},
    {QStringLiteral("Monday"), QStringLiteral("Lundi")},
    {QStringLiteral("Tuesday"), QStringLiteral("Mardi")},
    {QStringLiteral("Wednesday"), QStringLiteral("Mercredi")},
    {QStringLiteral("Thursday"), QStringLiteral("Jeudi")},
    {QStringLiteral("Friday"), QStringLiteral("Vendredi")},
    {QStringLiteral("FIS Code"), QStringLiteral("Code FIS")},
    {QStringLiteral("FIS Points"), QStringLiteral("Points FIS")},
    {QStringLiteral("Seed Points"), QStringLiteral("Points")},
    {QStringLiteral("at"), QStringLiteral("à")},
    {QStringLiteral("Timing"), QStringLiteral("Chronométrage")},
    {QStringLiteral("Forerunners"), QStringLiteral("Ouvreurs")},
    {QStringLiteral("Run"), QStringLiteral("Manche")},
    {QStringLiteral("Run 1:"), QStringLiteral("Manche 1:")},
    {QStringLiteral("Run 2:"), QStringLiteral("Manche 2:")},
    {QStringLiteral("Conditions on course"), QStringLiteral("Conditions de piste")},
    {QStringLiteral("Legend:"), QStringLiteral("Légende:")},
    {QStringLiteral("Snow:"), QStringLiteral("Surface:")},
    {QStringLiteral("Temperature - Start:"), QStringLiteral("Température au depart:")},
    {QStringLiteral("Temperature - Finish:"), QStringLiteral("Température à l’arrivée:")},
    {QStringLiteral("Technical Delegate:"), QStringLiteral("Délégué(e) technique:")},
    {QStringLiteral("YB"), QStringLiteral("AN")},
    {QStringLiteral("POINTS LIST"), QStringLiteral("LISTE DE POINTS")},
    {QStringLiteral("St #"), QStringLiteral("Ord")},
    {QStringLiteral("Bib"), QStringLiteral("Dos")},
    {QStringLiteral("RUN 1"), QStringLiteral("MANCHE 1")},
    {QStringLiteral("Start Time"), QStringLiteral("Heure de départ")},
    {QStringLiteral("Race Information Run 1"), QStringLiteral("Informations de course Manche 1")},
    {QStringLiteral("Number of Competitors:"), QStringLiteral("Nombre de concurrents:")},
    {QStringLiteral("Number of NOCs:"), QStringLiteral("Nombre de NOC:")},
    {QStringLiteral("ST #"), QStringLiteral("ORD")},
    {QStringLiteral("Start Number"), QStringLiteral("N° Départ")},
    {QStringLiteral("Year of Birth"), QStringLiteral("Année Naiss.")},
    {QStringLiteral("Data Processing by"), QStringLiteral("Données traitées par")},
    {QStringLiteral("Technical Delegate"), QStringLiteral("Délégué(e) technique")},
    {QStringLiteral("Referee"), QStringLiteral("Arbitre")},
    {QStringLiteral("Chief of Race"), QStringLiteral("Directeur d'épreuve")},
    {QStringLiteral("Course Name"), QStringLiteral("Piste")},
    {QStringLiteral("Start Altitude"), QStringLiteral("Altitude du départ")},
    {QStringLiteral("Finish Altitude"), QStringLiteral("Altitude de l'arrivée")},
    {QStringLiteral("Vertical Drop"), QStringLiteral("Dénivellation")},
    {QStringLiteral("Course Setter"), QStringLiteral("Traceur")},
    {QStringLiteral("Gates/Turning Gates"), QStringLiteral("Portes/Changements de direction")},
    {QStringLiteral("Homologation Number"), QStringLiteral("Homologation")},
    {QStringLiteral("Include Club/Quota"), QStringLiteral("Inclure club/quota")},
    {QStringLiteral("Technical Data"), QStringLiteral("Données techniques")},
    {QStringLiteral("Race Information Run 2"), QStringLiteral("Informations de course Manche 2")},
    {QStringLiteral("CONDENSED START LIST"), QStringLiteral("LISTE DE DÉPART CONDENSÉE")},
    {QStringLiteral("RUN 2"), QStringLiteral("MANCHE 2")},
    {QStringLiteral("1st Run"), QStringLiteral("Manche 1")},
    {QStringLiteral("2nd Run"), QStringLiteral("Manche 2")},
    {QStringLiteral("ST #     Start Number          YB     Year of Birth"), QStringLiteral("ORD     N° Départ               AN     Année Naiss.")},
    {QStringLiteral("UNOFFICIAL RESULTS - 1st Run"), QStringLiteral("RÉSULTATS NON OFFICIELS Manche 1")},
    {QStringLiteral("WEATHER:"), QStringLiteral("MÉTÉO:")},
    {QStringLiteral("SNOW:"), QStringLiteral("SURFACE:")},
    {QStringLiteral("TEMP. S:"), QStringLiteral("TEMP. D:")},
    {QStringLiteral("Rank"), QStringLiteral("Rang")},
    {QStringLiteral("Time"), QStringLiteral("Heure")},
    {QStringLiteral("Diff."), QStringLiteral("Écart")},
    {QStringLiteral("YB     Year of Birth"), QStringLiteral("AN    Année Naiss.")},
    {QStringLiteral("NOT PERMITTED TO START RUN 1"), QStringLiteral("INTERDICTIONS DE DÉPART (NPS) MANCHE 1")},
    {QStringLiteral("NOT PERMITTED TO START RUN 2"), QStringLiteral("INTERDICTIONS DE DÉPART (NPS) MANCHE 2")},
    {QStringLiteral("DID NOT START RUN 1"), QStringLiteral("ABSENCES (DNS) MANCHE 1")},
    {QStringLiteral("DID NOT START 1st RUN"), QStringLiteral("ABSENCES (DNS) MANCHE 1")},
    {QStringLiteral("DID NOT FINISH RUN 1"), QStringLiteral("ABANDONS (DNF) MANCHE 1")},
    {QStringLiteral("DID NOT FINISH 1st RUN"), QStringLiteral("ABANDONS (DNF) MANCHE 1")},
    {QStringLiteral("DISQUALIFIED RUN 1"), QStringLiteral("DISQUALIFICATIONS (DSQ) MANCHE 1")},
    {QStringLiteral("DISQUALIFIED 1st RUN"), QStringLiteral("DISQUALIFICATIONS (DSQ) MANCHE 1")},
    {QStringLiteral("PENALTY CALCULATION"), QStringLiteral("CALCUL DE LA PÉNALITÉ")},
    {QStringLiteral("Best 5"), QStringLiteral("5 Meilleurs")},
    {QStringLiteral("Race Points"), QStringLiteral("Pts de course")},
    {QStringLiteral("UNOFFICIAL RESULTS - 2nd Run"), QStringLiteral("RÉSULTATS NON OFFICIELS Manche 2")},
    {QStringLiteral("DID NOT START RUN 2"), QStringLiteral("ABSENCES (DNS) MANCHE 2")},
    {QStringLiteral("DID NOT START 2nd RUN"), QStringLiteral("ABSENCES (DNS) MANCHE 2")},
    {QStringLiteral("DID NOT FINISH RUN 2"), QStringLiteral("ABANDONS (DNF) MANCHE 2")},
    {QStringLiteral("DID NOT FINISH 2nd RUN"), QStringLiteral("ABANDONS (DNF) MANCHE 2")},
    {QStringLiteral("DISQUALIFIED RUN 2"), QStringLiteral("DISQUALIFICATIONS (DSQ) MANCHE 2")},
    {QStringLiteral("DISQUALIFIED 2nd RUN"), QStringLiteral("DISQUALIFICATIONS (DSQ) MANCHE 2")},
    {QStringLiteral("Downhill"), QStringLiteral("Descente")},
    {QStringLiteral("Assistant Referee"), QStringLiteral("Arbitre adjoint")},
    {QStringLiteral("Race Information"), QStringLiteral("Informations de course")},
    {QStringLiteral("Course Length"), QStringLiteral("Distance")},
    {QStringLiteral("Applied Penalty"), QStringLiteral("Pénalité appliquée")},
    {QStringLiteral("Giant Slalom"), QStringLiteral("Slalom géant")},
    {QStringLiteral("FIS List #"), QStringLiteral("Liste FIS n°")},
    {QStringLiteral("Run 1"), QStringLiteral("Manche 1")},
    {QStringLiteral("Run 2"), QStringLiteral("Manche 2")},
    {QStringLiteral("NOT PERMITTED TO START 1st RUN"), QStringLiteral("INTERDICTIONS DE DÉPART (NPS) MANCHE 1")},
    {QStringLiteral("NOT PERMITTED TO START 2nd RUN"), QStringLiteral("INTERDICTIONS DE DÉPART (NPS) MANCHE 2")},
    {QStringLiteral("Class"), QStringLiteral("Catégorie")},
    {QStringLiteral("NOT PERMITTED TO START"), QStringLiteral("INTERDICTIONS DE DÉPART (NPS)")},
    {QStringLiteral("Alpine Combined"), QStringLiteral("Combiné alpin")},
    {QStringLiteral("COURSE LENGTH"), QStringLiteral("LONGUEUR")},
    {QStringLiteral("Created"), QStringLiteral("Créé")},
    {QStringLiteral("Best 10 at Finish"), QStringLiteral("10 meilleurs à l'arrivée")},
    {QStringLiteral("Best 5 at Start"), QStringLiteral("5 meilleurs au départ")},
    {QStringLiteral("TOTALS"), QStringLiteral("TOTAUX")},
    {QStringLiteral("Points of Best 5 at Start (B)"), QStringLiteral("Points des 5 meilleurs ayant pris le depart (B)")},
    {QStringLiteral("Points of Best 5 at Finish in Top 10 (A)"), QStringLiteral("Points des 5 meilleurs parmi les 10 premiers (A)")},
    {QStringLiteral("Race Points of Corresponding Competitors (C)"), QStringLiteral("Points de course de ces concurrents (C)")},
    {QStringLiteral("Calculated Penalty (A+B-C) : 10 =>"), QStringLiteral("Pénalité calculée (A+B-C) : 10 =>")},
    {QStringLiteral("Rounded"), QStringLiteral("Arrondi")},
    {QStringLiteral("Category Adder"), QStringLiteral("Valeur de catégorie")},
    {QStringLiteral("Correction Value (Z)"), QStringLiteral("Valeur de correction (Z)")},
    {QStringLiteral("Calculated Penalty"), QStringLiteral("Pénalité calculée")},
    {QStringLiteral("Penalty Applied"), QStringLiteral("Pénalité appliquée")},
};

// Builds a hash from English to French out of a table. With withTitleOnly false, rows flagged
// TitleOnly are left out, so their English text behaves as if it had no row. The hash holds copies
// of the strings and drops the row order and the flag; code that needs those has to walk the table
// itself.
QHash<QString, QString> IndexOf(const QList<LanguageRowType> &rows, bool withTitleOnly)
{
    // Starts empty, so an empty table gives an index in which each lookup misses and texts stay in
    // English.
    QHash<QString, QString> index;
    // The first row for an English text wins: QHash::insert would overwrite the earlier French, so
    // the contains test must stay in front of it. The flag is tested per row before that, so a
    // skipped title-only row does not block an ordinary row further down with the same English. In
    // the full index the same pair would resolve to whichever row stands first, which makes row
    // order matter when a key is repeated.
    for (const LanguageRowType &row : rows)
        if ((withTitleOnly || !row.TitleOnly) && !index.contains(row.English))
            index.insert(row.English, row.French);
    return index;
}

// The index behind the text form, and the fallback for graphic texts that have no graphic row.
// Passing true keeps every row; no text row carries the title-only flag at present, but one that
// did would still be found here.
const QHash<QString, QString> &TextIndex()
{
    // Built once, on the first call, and shared by later ones; the table is const, so the index
    // cannot go stale. TextRows is itself set up during program start, so the first call must come
    // after static initialisation, or the index would be built from a list that is not there yet
    // and kept that way.
    static const QHash<QString, QString> index = IndexOf(TextRows, true);
    return index;
}

// The graphic rows for ordinary labels, without the title-only rows "1" and "2". Without that
// exclusion a bare "1" sent through Language in graphic form, such as a number in a column, would
// come back as a whole event title.
const QHash<QString, QString> &GraphicIndex()
{
    // A separate static from the one in GraphicTitleIndex, because the two differ in content: this
    // one misses on "2", the other finds it.
    static const QHash<QString, QString> index = IndexOf(GraphicRows, false);
    return index;
}

// The complete graphic table, title-only rows included. LanguageGraphicsTitle and
// IsGraphicLanguageKey use it; Language does not.
const QHash<QString, QString> &GraphicTitleIndex()
{
    // Same rule as for the other two indexes: filled on the first call and unchanged afterwards,
    // so a new row belongs in the table and needs no further registration.
    static const QHash<QString, QString> index = IndexOf(GraphicRows, true);
    return index;
}

// Replaces text by its French and returns true, or returns false and leaves text exactly as it
// was. Translated relies on the second half: after a miss in the graphic index it searches the
// text index with the same, still English, string. True means that a row exists, not that the text
// changed; "SLALOM" is a hit that maps to itself.
bool LookUp(const QHash<QString, QString> &index, QString &text)
{
    // The match is exact in case, blanks and punctuation. "RUN 1", "Run 1" and "Run 1:" are three
    // different keys, and the heading "TIME" is found only with its six leading blanks, giving
    // "FINAL" with five, so both fill ten columns. Changing the padding of a heading in a report
    // therefore means changing the key in the table too.
    const auto found = index.constFind(text);
    if (found == index.constEnd())
        return false;
    // Written only after a hit, which is what keeps the argument intact on a miss.
    text = found.value();
    return true;
}

// Shared by both Language overloads, which differ just in where the graphic flag comes from. In
// graphic form the graphic wording takes precedence: "DISQUALIFIED 1st RUN" becomes
// "DISQUALIFICATIONS (DSQ) MANCHE 1", but "DISQUALIFIÉS MANCHE 1" in text form.
QString Translated(const QString &text, bool graphic)
{
    // English is the language of the keys, so outside French the text goes back unchanged and no
    // index is consulted.
    if (!ReportInFrench())
        return text;
    // A working copy, since LookUp writes into its argument and the caller's text is const.
    QString translated = text;
    // Returning at once keeps a French result from being looked up again as if it were an English
    // key. A miss falls through: "START LIST" has no graphic row, so in graphic form it still
    // becomes "LISTE DE DÉPART" through the text index. The reverse does not hold; "Bib" has a
    // graphic row only and stays "Bib" in text form.
    if (graphic && LookUp(GraphicIndex(), translated))
        return translated;
    // The result is ignored on purpose: on a miss translated still holds the original, so names,
    // numbers and other texts without a row pass through as they are.
    LookUp(TextIndex(), translated);
    return translated;
}

} // namespace

// Hands out the rows themselves in table order, not the index, and regardless of the report
// language. The reference stays valid for the life of the program, so callers need no copy.
const QList<LanguageRowType> &LanguageTextTable()
{
    return TextRows;
}

// As above for the graphic rows. The title-only rows are included, so a caller that wants what
// Language would apply has to check TitleOnly itself.
const QList<LanguageRowType> &LanguageGraphicTable()
{
    return GraphicRows;
}

// The single switch for all translation here. The setting is read afresh on each call, and the
// indexes do not depend on it, so a change takes effect with the next text; one made halfway
// through a report would leave it in two languages.
bool ReportInFrench()
{
    // Any value other than 1 means English.
    return ProgramDefaults.ReportLanguage == 1;
}

// For code that has a report context: the form comes from that context, not from the global
// GraphicReportMode.
QString Language(const ReportContext &context, const QString &text)
{
    // The untouched text is given to Guarded as the fallback, so a failed translation costs the
    // French wording but not the text itself.
    return Guarded(Module, 604, text, [&] { return Translated(text, context.Graphic); });
}

// For callers without a context. The form is taken from the global GraphicReportMode at the moment
// of the call, so that has to be set before the first text of a graphic report is translated.
QString Language(const QString &text)
{
    return Guarded(Module, 601, text, [&] { return Translated(text, GraphicReportMode); });
}

// Translates in place from the ordinary graphic rows, with no fallback to the text table: "START
// LIST" gives false here although Language in graphic form translates it.
bool LanguageGraphics(QString &text)
{
    // False covers both an English report and a text without a row; in either case text is
    // unchanged and can be printed as it stands. The language test comes first so that an English
    // report skips the lookup.
    return Guarded(Module, 602, false, [&] { return ReportInFrench() && LookUp(GraphicIndex(), text); });
}

// The variant for the title block, the one translation path that reaches the title-only rows. A
// "2" is replaced here, while LanguageGraphics returns false for it. Use it just for title
// fragments, since a plain number 1 or 2 would be replaced as well.
bool LanguageGraphicsTitle(QString &text)
{
    return Guarded(Module, 603, false, [&] { return ReportInFrench() && LookUp(GraphicTitleIndex(), text); });
}

// Tells whether the text table has a row for exactly this text, in English reports too. Rows that
// map a text to itself count, such as "ORDRE DE".
bool IsLanguageKey(const QString &text)
{
    return TextIndex().contains(text);
}

// Checks against the full graphic table, so "1" and "2" are keys here. A true result is therefore
// no promise that Language or LanguageGraphics will translate the text.
bool IsGraphicLanguageKey(const QString &text)
{
    return GraphicTitleIndex().contains(text);
}

} // namespace pistora
